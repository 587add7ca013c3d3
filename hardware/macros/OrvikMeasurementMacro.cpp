#include "hardware/macros/OrvikMeasurementMacro.h"

#include "hardware/macros/OrvikLinearConversion.h"
#include "hardware/macros/OrvikMacroConstant.h"
#include "hardware/macros/OrvikMacroLinearConv.h"
#include "hardware/macros/OrvikMacroNone.h"
#include "hardware/macros/OrvikMacroRaw.h"
#include "hardware/measurements/DatasheetAttributes.h"
#include "hardware/measurements/HardwareDatasheetNames.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include <QDebug>
#include <QDomElement>

namespace {

namespace Names = HardwareDatasheetNames;

// A raw entry of a size no kind reads keeps its size in the row, within this bound: a datasheet may
// not make a row longer than any device sends.
constexpr int32_t MaxUnreadDataSize = 4096;
constexpr int MaxChainLength = 1024;

OrvikMeasurementMacro* CreateRawAnalog(int32_t size)
{
    switch (size) {
    case 1:
        return new OrvikMacroRawAnalog1;
    case 2:
        return new OrvikMacroRawAnalog2;
    case 4:
        return new OrvikMacroRawAnalog4;
    default:
        return nullptr;
    }
}

OrvikMeasurementMacro* CreateRawDigital(int32_t size, bool twosComplement)
{
    switch (size) {
    case 0:
        return new OrvikMacroRawDigital0;
    case 1:
        return new OrvikMacroRawDigital1;
    case 2:
        return twosComplement ? static_cast<OrvikMeasurementMacro*>(new OrvikMacroRaw2sComp2)
                              : new OrvikMacroRawDigital2;
    case 4:
        return new OrvikMacroRawDigital4;
    case 5:
        return new OrvikMacroRawFloat4;
    case 8:
        return new OrvikMacroRawFloat8;
    default:
        return nullptr;
    }
}

OrvikMeasurementMacro* CreateUnreadRaw(int32_t size, int32_t inputClass)
{
    if (size < 0 || size > MaxUnreadDataSize) {
        qDebug() << "OrvikMeasurementMacro::Create : DataSize" << size << "out of range, taken as"
                 << qBound(0, size, MaxUnreadDataSize);
        size = qBound(0, size, MaxUnreadDataSize);
    }
    return new OrvikMacroNone(size, inputClass);
}

// The parts of a comma-separated list, empty parts skipped.
QStringList ListParts(const QDomElement& element, const QString& name)
{
    return element.attribute(name).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

} // namespace

OrvikMeasurementMacro::Block& OrvikMeasurementMacro::CurrentBlock()
{
    static Block block;
    return block;
}

OrvikMeasurementMacro* OrvikMeasurementMacro::Create(
    const QDomElement& element, OrvikMeasurement* measurement)
{
    const QString type = DatasheetText(element, Names::Type);
    const QString equation = DatasheetText(element, Names::Equation);
    const QString timerTest = DatasheetText(element, Names::TimerTest);
    if (!equation.isEmpty() || !timerTest.isEmpty()) {
        // Neither the equation language nor the timer tests are read by this program: the macro
        // stays without them and produces nothing.
        if (!equation.isEmpty())
            qDebug().noquote() << "Failed to parse macro equation '" + equation + "'";
        if (!timerTest.isEmpty())
            qDebug().noquote() << "Failed to parse timer test '" + timerTest + "'";
        auto* macro = new OrvikMeasurementMacro;
        macro->SetMeasurement(measurement);
        return macro;
    }
    OrvikMeasurementMacro* macro = nullptr;
    if (type == Names::DirectType) {
        macro = new OrvikMacroDirect4;
    } else if (type == Names::RawAnalogType) {
        const int32_t size = DatasheetInt(element, Names::DataSize);
        macro = CreateRawAnalog(size);
        if (!macro)
            macro = CreateUnreadRaw(size, RawAnalogClass);
    } else if (type == Names::RawDigitalType) {
        const int32_t size = DatasheetInt(element, Names::DataSize);
        macro = CreateRawDigital(size, DatasheetFlag(element, Names::TwosComp));
        if (!macro)
            macro = CreateUnreadRaw(size, RawDigitalClass);
    } else if (type == Names::LinearConvType) {
        macro = new OrvikMacroLinearConv;
    } else if (type == Names::ConstantType) {
        macro = new OrvikMacroConstant;
        macro->mValue = DatasheetDouble(element, Names::Value);
    } else {
        qDebug("Unrecognized measurement type '%s'", type.toUtf8().constData());
        macro = new OrvikMacroNone(0, ComputedClass);
    }
    macro->ReadCommonTail(element);
    macro->SetMeasurement(measurement);
    return macro;
}

OrvikMeasurementMacro::OrvikMeasurementMacro() = default;

OrvikMeasurementMacro::~OrvikMeasurementMacro() = default;

void OrvikMeasurementMacro::ReadCommonTail(const QDomElement& element)
{
    for (const QString& part : ListParts(element, Names::Inputs))
        mInputIds.append(DatasheetIntOf(part));
    const QStringList params = ListParts(element, Names::Params);
    if (params.size() > ParamCount)
        qDebug() << "OrvikMeasurementMacro::Create : Params beyond" << ParamCount
                 << "ignored:" << params.mid(ParamCount).join(QLatin1Char(','));
    for (int i = 0; i < params.size() && i < ParamCount; ++i)
        mParams[static_cast<std::size_t>(i)] = DatasheetDoubleOf(params[i]);
    const QStringList limits = ListParts(element, Names::Limits);
    if (limits.size() >= 2) {
        mLimitsOn = true;
        mLow = DatasheetDoubleOf(limits[0]);
        mHigh = DatasheetDoubleOf(limits[1]);
    }
}

void OrvikMeasurementMacro::SetMeasurement(OrvikMeasurement* measurement)
{
    mMeasurement = measurement;
    mBuffer.SetMeasurement(measurement);
}

int32_t OrvikMeasurementMacro::GetMeasurementId() const
{
    return mMeasurement ? mMeasurement->GetID() : -1;
}

void OrvikMeasurementMacro::Reset()
{
}

void OrvikMeasurementMacro::Compute()
{
    mHasValue = false;
}

void OrvikMeasurementMacro::SetEnabled(bool enabled)
{
    mDisabled = !enabled;
}

bool OrvikMeasurementMacro::IsPeriodic()
{
    return !mDisabled && InputsAll(&OrvikMeasurementMacro::IsPeriodic);
}

bool OrvikMeasurementMacro::IsOnSampleClock()
{
    return InputsAll(&OrvikMeasurementMacro::IsOnSampleClock);
}

bool OrvikMeasurementMacro::InputsAll(bool (OrvikMeasurementMacro::*test)())
{
    // Inputs may name one another in a circle (a datasheet fault); a macro met again on the way
    // answers false instead of asking round for ever.
    if (mVisiting)
        return false;
    mVisiting = true;
    bool all = true;
    for (OrvikMeasurementMacro* input : qAsConst(mInputs)) {
        if (input != this && !(input->*test)()) {
            all = false;
            break;
        }
    }
    mVisiting = false;
    return all;
}

void OrvikMeasurementMacro::Step()
{
    Compute();
    if (mInvert)
        mValue = -mValue;
    if (mHasValue && mLinearConversion)
        mValue = mLinearConversion->Apply(mValue);
    mValue -= mInvert ? -mZeroOffset : mZeroOffset;
    const bool singleReading = CurrentBlock().mSingleReading;
    const int32_t window = static_cast<int32_t>(mAveraging.size());
    if (mHasValue && !singleReading && window > 1) {
        mAveraging[mAveragingCount % window] = { mTime, mValue };
        ++mAveragingCount;
        if (mAveragingCount < window) {
            mHasValue = false;
            return;
        }
        double times = 0.0;
        double values = 0.0;
        for (const std::array<double, 2>& pair : qAsConst(mAveraging)) {
            times += pair[0];
            values += pair[1];
        }
        mTime = times / window;
        mValue = values / window;
    }
    if (mLimitsOn) {
        if (mValue < mLow)
            mValue = mLow;
        if (mValue > mHigh)
            mValue = mHigh;
    }
    if (mHasValue && !singleReading && mMeasurement && !mMeasurement->IsInternal())
        mBuffer.Push(mTime, mValue);
}

bool OrvikMeasurementMacro::ReloadConstant(const QDomElement& element)
{
    if (DatasheetText(element, Names::Type) != Names::ConstantType)
        return false;
    mValue = DatasheetDouble(element, Names::Value);
    return true;
}

void OrvikMeasurementMacro::SetBuffer(int32_t capacity, bool direct)
{
    mBuffer.Resize(capacity);
    mBuffer.SetDirectMode(direct);
}

bool OrvikMeasurementMacro::SetAveragingCount(int32_t count)
{
    if (count > 1)
        mAveraging.resize(count);
    else
        mAveraging.clear();
    return true;
}

void OrvikMeasurementMacro::SetLinearConversion(std::unique_ptr<OrvikLinearConversion> conversion)
{
    mLinearConversion = std::move(conversion);
}

OrvikMeasurement* OrvikMeasurementMacro::TraceLinearChain(double& scale, double& offset)
{
    double a = 1.0;
    double b = 0.0;
    OrvikMeasurementMacro* macro = this;
    // A chain longer than any sensor's list has gone round a circle of inputs.
    for (int steps = 0; !macro->mInputs.isEmpty(); ++steps) {
        auto* linear = dynamic_cast<OrvikMacroLinearConv*>(macro);
        if (!linear || steps > MaxChainLength)
            return nullptr;
        const double m = linear->mParams[0];
        const double c = linear->mParams[1];
        // x = a v + b feeds this macro, whose input is (x - c) / m.
        b = (b - c) / m;
        a = a / m;
        macro = macro->mInputs.first();
    }
    scale = a;
    offset = b;
    return macro->mMeasurement;
}
