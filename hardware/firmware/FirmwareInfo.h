#pragma once
#include <array>
#include <cstdint>

// One firmware component of a device, as its firmware entry lists it: its kind (29 is the USB bridge),
// the installed version, a reference version and the version of the file the program carries, each as
// major, minor and two more numbers.
struct FirmwareInfo
{
    using Version = std::array<int32_t, 4>;

    int32_t mKind = 0;
    Version mInstalled {};
    Version mReference {};
    Version mAvailable {};
};
