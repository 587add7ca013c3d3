#pragma once
#include "CrossPlatform/calibration/CalibrationHelper.h"

#include <QUuid>

#include <functional>

// A cuvette reading waiting for its sample to settle; whole wherever the model is made or ended.
struct CalibrationHelper::CuvetteReading
{
    QUuid mInstrument;
    bool mBlank = false;
    bool mTransmittance = false;
    std::function<void(bool)> mDone;
};
