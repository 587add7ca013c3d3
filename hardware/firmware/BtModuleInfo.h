#pragma once
#include <QByteArray>
#include <QtGlobal>

#include <array>

class TolvaneDevice;

// What an interface's classic Bluetooth module says of itself in its command firmware: the answers
// to "INFO" and "SET", its version and build, address and name. The caller binds it to the
// interface and keeps it for the calls it makes; the device is not owned.
struct BtModuleInfo
{
    static constexpr int TextBytes = 4096;
    static constexpr int MaxNameLength = 31;

    TolvaneDevice* mDevice = nullptr;
    // Zero-terminated.
    std::array<char, TextBytes> mText {};
    std::array<quint8, 6> mAddress {};
    QByteArray mAddressText;
    // Before WriteBtModuleSettings, the name to give the module.
    QByteArray mName;
    int mMajor = 0;
    int mMinor = 0;
    int mPatch = 0;
    int mBuild = 0;

    // (major × 100 + minor × 10 + patch) × 10000 + build.
    qint64 VersionNumber() const { return (mMajor * 100LL + mMinor * 10LL + mPatch) * 10000LL + mBuild; }
    // The value after the key in the text, blanks and tabs skipped, up to the line's end and at most
    // maxLength characters; empty when the key is absent (found tells which).
    QByteArray Value(const char* key, int maxLength, bool* found = nullptr) const;
};

// Reads the module's identity and settings into the record.
bool ReadBtModuleInfo(BtModuleInfo& info);
// Writes the fixed settings with the record's name, clears the module's pairings and checks that
// every setting took.
bool WriteBtModuleSettings(BtModuleInfo& info);
