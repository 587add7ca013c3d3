#pragma once
#include <QMetaType>

namespace OrvikVideo {

// The camera controls a recorder's exposure object reads and sets. BacklightComp, Gain and Gamma
// have no automatic value of their own: their level value also addresses their automatic flag.
namespace ExposureParameters {
enum Enum {
    Exposure = 0,
    AutoExposure = 1,
    BacklightComp = 2,
    Brightness = 3,
    AutoBrightness = 4,
    Contrast = 5,
    AutoContrast = 6,
    Gain = 7,
    Gamma = 8,
    WhiteBalance = 9,
    AutoWhiteBalance = 10
};
constexpr int Count = 11;

// The seven control groups, in this order.
enum Group {
    ExposureGroup = 0,
    BacklightCompGroup = 1,
    BrightnessGroup = 2,
    ContrastGroup = 3,
    GainGroup = 4,
    GammaGroup = 5,
    WhiteBalanceGroup = 6
};
constexpr int GroupCount = 7;

// The group of a parameter; -1 for a value outside 0 to 10.
int GroupOf(int parameter);
// AutoExposure, AutoBrightness, AutoContrast and AutoWhiteBalance.
bool IsAutoParameter(int parameter);
} // namespace ExposureParameters

} // namespace OrvikVideo

Q_DECLARE_METATYPE(OrvikVideo::ExposureParameters::Enum)
