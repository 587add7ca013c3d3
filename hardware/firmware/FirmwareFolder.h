#pragma once
#include <QString>

// The firmware folder beside the program. File names in the firmware table and in the procedures
// differ in case from the shipped files, and Linux file names are case-sensitive: every open of a
// firmware file resolves its name here. Any thread.
class FirmwareFolder
{
public:
    // The firmware folder, ending in "/".
    static QString GetPath();
    // The path of a file in the firmware folder (a bare name) or at a path: the exact name when it
    // exists, else the first file of its folder whose name equals it without regard to case, else
    // the path unchanged (so that opening it fails).
    static QString FindFirmwareFile(const QString& name);
};
