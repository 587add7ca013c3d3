#pragma once
#include <QString>
#include <array>
#include <cstdint>

// One firmware image of a device with its three versions: the one running on the device, the lowest
// the device may keep (0.0: any version older than the shipped one is to be replaced) and the one
// shipped with the program. Copied by value; main thread.
struct FirmwareInfo
{
    // Major, minor, third and fourth part.
    using Version = std::array<int32_t, 4>;

    QString mName;
    QString mFileName;
    QString mBuildDate;
    int32_t mFirmwareType = 0;
    Version mCurrentVersion {};
    Version mRequiredVersion {};
    Version mShippedVersion {};
    // The part of the device that runs this image is in its boot loader.
    bool mBootMode = false;
    // Taken over Bluetooth LE with no USB connection.
    bool mWirelessOnly = false;
    // 1, 2 or 3: selects image file, image size and write procedure.
    int32_t mGeneration = 0;

    // Negative, 0 or positive as a is older than, equal to or newer than b; the first part that
    // differs decides.
    static int CompareVersions(const Version& a, const Version& b);
    bool IsOlderThanShipped() const;
    // False while no required version is set (0.0).
    bool MeetsRequiredVersion() const;
    // Older than the shipped image, unless a required version is set and the device meets it.
    bool IsUpgradeDue() const;

    void SetCurrentVersion(int32_t major, int32_t minor, int32_t third, int32_t fourth);
    void SetWirelessOnly(bool wirelessOnly) { mWirelessOnly = wirelessOnly; }
    // The current version against the shipped one.
    bool IsSameAsShipped() const;
    bool IsAtLeastShipped() const;
    bool IsNewerThanShipped() const;
    bool IsAtMostShipped() const;
    // The current version against a dotted version text ("2.1", "2.1.0.3").
    bool IsVersionEqualTo(const QString& version) const;
    bool IsVersionAtLeast(const QString& version) const;
    bool IsVersionGreaterThan(const QString& version) const;
    bool IsVersionAtMost(const QString& version) const;
    bool IsVersionLessThan(const QString& version) const;

    // The build date in the text part of a device's firmware information, from its first month name
    // on; a packed date and time ("Mar52019103000") is spread out ("Mar 5 2019 10:30:00"). Empty when
    // no month name occurs.
    static QString FormatBuildDate(const QString& text);
};
