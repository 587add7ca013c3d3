#pragma once
#include <QByteArray>
#include <QString>
#include <QUuid>
#include <QVector>

// What a row of the trial filter tree stands for, and a filter result: a parameter (kind 1) or a
// group of trials sharing a value (kind 0). Rows keep it under Qt::UserRole as stream bytes whose
// trial list ends with a 0, so trial 0 cannot be carried.
struct TrialFilterRecord
{
    static constexpr quint32 ParameterKind = 1;
    static constexpr quint32 ValueKind = 0;

    quint32 mKind = ValueKind;
    QUuid mId;
    QVector<int> mTrials;

    // The id of a result that combines several parameters.
    static const QUuid& MarkerId();

    QByteArray ToBytes() const;
    // Empty or short bytes give kind 0, a null id and no trials.
    static TrialFilterRecord FromBytes(const QByteArray& bytes);
    // Same id: other's trials are appended; else the id becomes the marker and only the trials that
    // other holds stay, in this record's order.
    void Merge(const TrialFilterRecord& other);
    // "", "Trial 3" or "Trials #1,#3".
    static QString TrialListText(const QVector<int>& trials);
};
