#pragma once
#include <QPair>
#include <QString>

// What the start-up and the video code need to know of the operating system. The record is filled
// once, on first use on the main thread, and copied out afterwards.
struct OSVersionInfo
{
    int mMajorVersion = -1; // -1 until filled
    int mMinorVersion = 0;
    int mBuildNumber = 0;
    QString mSystemName; // kernel name, e.g. "Linux"
    QString mServicePack; // the kernel release text
    int mServicePackMajor = 0;
    int mServicePackMinor = 0;
};

OSVersionInfo GetOSVersionInfo();
// (major, minor) of the kernel.
QPair<int, int> GetWindowsVersion();
QPair<int, int> GetServicePackVersion();
// Editions without media features do not exist here: always false.
bool IsWindowsN();
// Whether the camera enumeration library of the video back end can be loaded; probed once per
// process.
bool HasDirectShowDeviceEnum();
// Whether the program holds the movie frame source, so that movie players can be made.
bool HasMediaFoundationPlayer();
// For the video library, as it is loaded: the frame source is linked in.
void RegisterMovieFrameSource();
