/*
 * Writes a four-part version as text, reads it back and orders two versions by their first
 * differing part.
 */
#include "framework/core/platform/VersionNumber.h"

#include <QStringList>

QString VersionNumber::ToString() const
{
    return QStringLiteral("%1.%2.%3.%4").arg(mMajor).arg(mMinor).arg(mBuild).arg(mRevision);
}

int VersionNumber::Compare(const VersionNumber& other) const
{
    // Part by part rather than packed into 16-bit fields, so parts above 65535 still order rightly.
    const quint32 mine[] = { mMajor, mMinor, mBuild, mRevision };
    const quint32 theirs[] = { other.mMajor, other.mMinor, other.mBuild, other.mRevision };
    for (int i = 0; i < 4; ++i) {
        if (mine[i] != theirs[i])
            return mine[i] < theirs[i] ? -1 : 1;
    }
    return 0;
}

VersionNumber ParseVersionText(const QString& text)
{
    VersionNumber version;
    quint32* parts[] = { &version.mMajor, &version.mMinor, &version.mBuild, &version.mRevision };
    const QStringList fields = text.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    for (int i = 0; i < 4 && i < fields.size(); ++i) {
        bool ok = false;
        // A number too large for 32 bits fails like a stray letter does: "1.2b.3" becomes 1.0.3.0.
        const uint value = fields.at(i).toUInt(&ok, 10);
        *parts[i] = ok ? value : 0;
    }
    return version;
}
