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
// Whether the camera enumeration and the movie player libraries of the video back end can be
// loaded. Each is probed once per process.
bool HasDirectShowDeviceEnum();
bool HasMediaFoundationPlayer();
