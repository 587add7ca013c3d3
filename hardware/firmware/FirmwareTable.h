#pragma once
#include "hardware/firmware/FirmwareInfo.h"

#include <QString>
#include <QVector>
#include <cstdint>

class QIODevice;

// Every firmware image the program can write: its firmware type (the key the inventory puts into each
// record), its file in the firmware folder and its display name, with the shipped and required
// versions that "versions.txt" gives. Lookups take the first row of a type. Main thread.
class FirmwareTable
{
public:
    struct Row
    {
        int32_t mFirmwareType;
        const char* mFileName;
        const char* mDisplayName;
        // Major in the upper 16 bits, minor in the lower; 0 until "versions.txt" gives one.
        uint32_t mShippedVersion;
        uint32_t mRequiredVersion;
    };

    static int GetRowCount();
    static const Row& GetRow(int index);
    // The first row of the type; null when there is none.
    static const Row* FindRow(int32_t firmwareType);
    // Empty / 0 when no row has the type.
    static QString GetDisplayName(int32_t firmwareType);
    static uint32_t GetShippedVersion(int32_t firmwareType);

    // Reads "versions.txt" of the firmware folder into the table, while the first row's shipped version
    // is still 0 (the upgrade manager's construction asks for it).
    static void LoadFirmwareVersions();
    // Each row takes the first line naming its file (without regard to case); other rows keep theirs.
    static void ReadVersions(QIODevice& file);
    // Completes records after an inventory with the file name, display name and the first two parts
    // of the shipped and required versions of their rows. Always true.
    static bool FillFromFirmwareTable(QVector<FirmwareInfo>& records);
    // The versions before any file was read (for a process that reads the file again).
    static void ResetVersions();
};
