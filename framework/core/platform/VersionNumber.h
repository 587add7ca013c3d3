#pragma once
#include <QString>
#include <QtGlobal>

// A four-part program version (major, minor, build, revision). A plain value; any thread.
struct VersionNumber
{
    quint32 mMajor = 0;
    quint32 mMinor = 0;
    quint32 mBuild = 0;
    quint32 mRevision = 0;

    // "%1.%2.%3.%4" in decimal.
    QString ToString() const;

    // Parts compare as numbers, major first (so 1.2.0.0 < 1.10.0.0).
    int Compare(const VersionNumber& other) const;
    bool operator==(const VersionNumber& other) const { return Compare(other) == 0; }
    bool operator!=(const VersionNumber& other) const { return Compare(other) != 0; }
    bool operator<(const VersionNumber& other) const { return Compare(other) < 0; }
    bool operator>(const VersionNumber& other) const { return Compare(other) > 0; }
    bool operator<=(const VersionNumber& other) const { return Compare(other) <= 0; }
    bool operator>=(const VersionNumber& other) const { return Compare(other) >= 0; }
};

// Splits at "." (empty parts dropped) and reads the first four parts as decimal numbers, major
// first; a missing or malformed part is 0. Never fails.
VersionNumber ParseVersionText(const QString& text);
