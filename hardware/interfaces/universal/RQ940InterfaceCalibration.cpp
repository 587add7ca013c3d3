/*
 * Finds each converter's zero offset in volts, which trigger levels are later corrected with, and
 * decides which input span applies. Calibrate clears earlier results and branches on mIsRQ940: one
 * path computes the offsets from zero codes and tests a reference voltage to choose the span, the
 * other takes offsets stored in the device. When either path fails, the offsets stay at zero and
 * the narrow span stays selected.
 */
#include "hardware/interfaces/universal/RQ940Interface.h"

#include "hardware/transports/usb/RQ940Device.h"

#include <QDebug>
#include <QtEndian>

#include <cmath>
#include <cstring>

namespace {
// The converters' two test gains: the mid-scale voltage H and the span of each.
struct TestGain
{
    const char* name;
    double half;
    double span;
};
constexpr TestGain WideGain = { "0.24", 10.417, 20.833 };
constexpr TestGain NarrowGain = { "0.25", 10.0, 20.0 };
constexpr double CodeScale = 1.0 / 16384.0;
constexpr double LowestReference = 4.066;
constexpr double HighestReference = 4.126;
constexpr int ReferenceChannel = 15;
constexpr double StoredOffsetLimit = 0.1;
constexpr int OutputChannel = 8;
constexpr int OutputVoltageOffsetRegister = 19;

// Copying the bit pattern with memcpy avoids aliasing and alignment trouble, and the little-endian
// read gives the same value on any host.
double StoredDouble(const quint8* bytes)
{
    const quint64 bits = qFromLittleEndian<quint64>(bytes);
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
} // namespace

bool RQ940Interface::Calibrate()
{
    mZeroOffset[0] = 0.0;
    mZeroOffset[1] = 0.0;
    mWideSpan = false;
    return mIsRQ940 ? CalibrateRQ940() : CalibrateRQ620();
}

bool RQ940Interface::CalibrateRQ940()
{
    quint8 block[104] = {};
    quint8 reference[2] = {};
    int received = 0;
    if (!mDevice->ReadAdcCalibration(block)
        || !mDevice->ReadChannelData(ReferenceChannel, reference, 2, received) || received != 2) {
        qWarning("RQ940 Calibration failed");
        return false;
    }
    // Zero codes arrive in thousandths of a code, so a stored 8200000 means code 8200.
    const double zeroCodes[2]
        = { qFromLittleEndian<qint32>(block) / 1000.0, qFromLittleEndian<qint32>(block + 4) / 1000.0 };
    const double code = qFromLittleEndian<quint16>(reference);
    // The reference voltage measured at a test gain, with that gain's zero offsets.
    const auto measure = [this, &zeroCodes, code](const TestGain& gain) {
        // Voltage falls as the code rises. At the narrow gain a zero code of 8200 gives 10 - 8200
        // / 16384 * 20, an offset of about -0.0098 V.
        for (int converter = 0; converter < 2; ++converter)
            mZeroOffset[converter] = gain.half - zeroCodes[converter] * CodeScale * gain.span;
        const double reference = gain.half - code * CodeScale * gain.span - mZeroOffset[0];
        qInfo("Measured Vref at test gain of %s = %.03f", gain.name, reference);
        return reference;
    };
    const double wide = measure(WideGain);
    // With a zero code of 8192, reference code 4971 measures about 4.096 at the wide gain and is
    // accepted, while 4837 measures about 4.266 and is not.
    mWideSpan = wide > LowestReference && wide < HighestReference;
    // Called for its side effect: it replaces the wide gain's offsets, and the reference it
    // returns is not tested.
    if (!mWideSpan)
        measure(NarrowGain);
    for (int converter = 0; converter < 2; ++converter)
        qInfo("ADC%d Calibration: %.3f mv", converter, mZeroOffset[converter] * 1000.0);
    return true;
}

bool RQ940Interface::CalibrateRQ620()
{
    quint8 block[48] = {};
    if (!mDevice->ReadStoredCalibration(block)) {
        qWarning("Failed to read RQ620 calibration data");
        return false;
    }
    const double mux0 = StoredDouble(block + 16);
    const double mux1 = StoredDouble(block + 24);
    const double vout = StoredDouble(block + 32);
    const double iout = StoredDouble(block + 40);
    // The values are volts (amperes for Iout); shown in thousandths.
    qInfo("RQ620 calibration data: mux0=%.1fmV mux1=%.1fmV Vout=%.1fmV Iout=%.1fmV", mux0 * 1000.0,
        mux1 * 1000.0, vout * 1000.0, iout * 1000.0);
    // The four values are checked before one of them is used, so a rejected block leaves no
    // partial calibration.
    for (double value : { mux0, mux1, vout, iout }) {
        // Written so that NaN fails too.
        if (!(std::fabs(value) <= StoredOffsetLimit)) {
            qWarning("Invalid RQ620 calibration data");
            return false;
        }
    }
    mZeroOffset[0] = mux0;
    mZeroOffset[1] = mux1;
    // A negative offset goes out in two's complement: -0.03125 V becomes -31250 and is written as
    // 4294936046.
    const qint32 microvolts = qint32(vout * 1000000.0);
    if (!mDevice->SetRegister(OutputChannel, OutputVoltageOffsetRegister, quint32(microvolts)))
        qWarning("Failed to write RQ620 Vout calibration offset voltage");
    mOutputCurrentOffset = iout;
    return true;
}
