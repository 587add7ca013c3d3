/*
 * Packs a trial record into bytes and back, combines two records by union or intersection
 * depending on their ids, and words a trial list for display.
 */
#include "CrossPlatform/controlbar/TrialFilterRecord.h"

#include "framework/core/language/ZResourceManager.h"

#include <QDataStream>
#include <QIODevice>
#include <QSet>

namespace {
constexpr int SingleTrialTextId = 10166;
} // namespace

const QUuid& TrialFilterRecord::MarkerId()
{
    static const QUuid marker(QStringLiteral("{5d0c3e62-8f4b-4f7e-9a3c-2b1e6f0d7a41}"));
    return marker;
}

// Trials 3 and 5 become kind, id, 3, 5, 0; a 0 in the list is skipped because it would end the
// reading early.
QByteArray TrialFilterRecord::ToBytes() const
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << mKind << mId;
    for (int trial : mTrials)
        if (trial != 0)
            stream << qint32(trial);
    stream << qint32(0);
    return bytes;
}

TrialFilterRecord TrialFilterRecord::FromBytes(const QByteArray& bytes)
{
    TrialFilterRecord record;
    if (bytes.isEmpty())
        return record;
    QDataStream stream(bytes);
    stream >> record.mKind >> record.mId;
    if (stream.status() != QDataStream::Ok)
        return TrialFilterRecord();
    for (;;) {
        qint32 trial = 0;
        stream >> trial;
        // A list cut short without its closing 0 keeps the trials read so far, whereas an
        // incomplete kind or id yields an empty record.
        if (stream.status() != QDataStream::Ok || trial == 0)
            break;
        record.mTrials.append(trial);
    }
    return record;
}

void TrialFilterRecord::Merge(const TrialFilterRecord& other)
{
    // Trials 1, 2, 3 merged with 3, 1 give 1, 2, 3, 3, 1 under equal ids, duplicates kept, and 1,
    // 3 under different ones.
    if (other.mId == mId) {
        mTrials += other.mTrials;
        return;
    }
    mId = MarkerId();
    // A set keeps the intersection linear in the trials, not quadratic.
    const QSet<int> held(other.mTrials.cbegin(), other.mTrials.cend());
    QVector<int> kept;
    kept.reserve(mTrials.size());
    for (int trial : mTrials)
        if (held.contains(trial))
            kept.append(trial);
    mTrials = kept;
}

QString TrialFilterRecord::TrialListText(const QVector<int>& trials)
{
    if (trials.isEmpty())
        return QString();
    if (trials.size() == 1)
        return ZResourceManager::GetString(SingleTrialTextId).arg(trials.first());
    QString text = QStringLiteral("Trials #%1").arg(trials.first());
    for (int i = 1; i < trials.size(); ++i)
        text += QStringLiteral(",#%1").arg(trials[i]);
    return text;
}
