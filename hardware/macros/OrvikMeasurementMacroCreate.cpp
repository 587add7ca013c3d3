// The choice of a macro's kind from its datasheet entry, and the attributes every kind reads.
#include "hardware/macros/OrvikMeasurementMacro.h"

#include "hardware/macros/OrvikMacro2InCombo.h"
#include "hardware/macros/OrvikMacro2InVector.h"
#include "hardware/macros/OrvikMacro3InVector.h"
#include "hardware/macros/OrvikMacroAbsorbance.h"
#include "hardware/macros/OrvikMacroCITemperature.h"
#include "hardware/macros/OrvikMacroCalc.h"
#include "hardware/macros/OrvikMacroConstant.h"
#include "hardware/macros/OrvikMacroCustomTimer.h"
#include "hardware/macros/OrvikMacroDerivative.h"
#include "hardware/macros/OrvikMacroLinearConv.h"
#include "hardware/macros/OrvikMacroNone.h"
#include "hardware/macros/OrvikMacroPeriod.h"
#include "hardware/macros/OrvikMacroRate.h"
#include "hardware/macros/OrvikMacroRaw.h"
#include "hardware/macros/OrvikMacroRotaryPos.h"
#include "hardware/macros/OrvikMacroSelect.h"
#include "hardware/macros/OrvikMacroSimpleCal.h"
#include "hardware/macros/OrvikMacroTemperature.h"
#include "hardware/macros/OrvikMacroUSoundPos.h"
#include "hardware/macros/OrvikTimerTests.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/DatasheetAttributes.h"
#include "hardware/measurements/HardwareDatasheetNames.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include <QDebug>
#include <QDomElement>

namespace {

namespace MacroNames = HardwareDatasheetNames;

// A raw entry of a size no kind reads keeps its size in the row, within this bound: a datasheet may
// not make a row longer than any device sends.
constexpr int32_t MaxUnreadDataSize = 4096;

// Sizes are matched exactly, so 3 or 8 gives nullptr rather than the nearest kind. The null is a
// signal to CreateKind, which then builds a placeholder of the same size through CreateUnreadRaw.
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

// Sizes 4 and 5 pick different kinds, so the number acts as a selector here and must not be
// rounded or compared as a range. Sizes such as 3, 6 and 7 answer nullptr, which CreateKind turns
// into a placeholder.
OrvikMeasurementMacro* CreateRawDigital(int32_t size, bool twosComplement)
{
    switch (size) {
    case 0:
        return new OrvikMacroRawDigital0;
    case 1:
        return new OrvikMacroRawDigital1;
    case 2:
        // The two's complement choice counts for size 2 alone; the other sizes ignore it. One
        // branch is cast to the base pointer so that both branches of the conditional meet in one
        // type.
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

// The placeholder takes the entry's size and class without reading a value. A size of 3 is kept as
// 3, -1 becomes 0 and 5000 becomes 4096; the limit 4096 itself passes without a message.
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
    // Skipping closes the gap: "5,,7" gives two parts, with 7 at position 1 and not 2. A list
    // whose positions matter therefore has to write out each value. A missing attribute gives an
    // empty list.
    return element.attribute(name).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

// Answers 0 when there is no measurement or it has no sensor. Neither id list below contains 0, so
// such a macro gets the ordinary behaviour: no delay and no skipped rows.
int SensorIdOf(OrvikMeasurement* measurement)
{
    OrvikSensor* sensor = measurement ? measurement->GetOrvikSensor() : nullptr;
    return sensor ? sensor->GetSensorID() : 0;
}

// Sensors that report each calibrated value one row late.
bool DelaysCalibration(int sensorId)
{
    return sensorId == 207 || sensorId == 21013;
}

// Sensors that send a row of 0 counts when nothing moved.
bool SkipsZeroCounts(int sensorId)
{
    return sensorId == 207 || sensorId == 21013 || sensorId == 2050;
}

// The point flags belong to this kind alone, so they are read here and not in ReadCommonTail,
// which adds the shared attributes afterwards.
OrvikMeasurementMacro* CreateSimpleCal(const QDomElement& element, bool sensorStored, bool delay)
{
    auto* macro = new OrvikMacroSimpleCal(sensorStored, delay);
    macro->SetPointFlags(DatasheetText(element, MacroNames::CalFlags));
    return macro;
}

OrvikMeasurementMacro* CreateDerivative(const QDomElement& element)
{
    // A missing attribute defaults to 1, so an entry is hidden only by an explicit 0. It still
    // yields an object, of size 0, because Create uses the result without a null check.
    if (DatasheetInt(element, MacroNames::Visible, QStringLiteral("1")) == 0)
        return new OrvikMacroNone(0, OrvikMeasurementMacro::ComputedClass);
    // The flag is set when the measurement type contains the acceleration word anywhere in its
    // text, compared with case.
    return new OrvikMacroDerivative(
        DatasheetText(element, MacroNames::MeasType).contains(MacroNames::AccelerationWord));
}

} // namespace

// Answers a new object and never null, since an unknown type also ends in a placeholder. The steps
// after CreateKind depend on that.
OrvikMeasurementMacro* OrvikMeasurementMacro::Create(
    const QDomElement& element, OrvikMeasurement* measurement)
{
    const QString equation = DatasheetText(element, MacroNames::Equation);
    const QString timerTest = DatasheetText(element, MacroNames::TimerTest);
    // An equation or a timer test wins over the type. Such an entry returns here, so its type,
    // inputs, params and limits are not read.
    if (!equation.isEmpty() || !timerTest.isEmpty())
        return CreateComputed(equation, timerTest, measurement);
    OrvikMeasurementMacro* macro = CreateKind(element, measurement);
    macro->ReadCommonTail(element);
    macro->SetMeasurement(measurement);
    // This has to follow ReadCommonTail, which fills mParams from the datasheet; earlier, the
    // divider would be taken from the initial value of mParams[0]. The cast also accepts classes
    // derived from the temperature macro.
    if (auto* temperature = dynamic_cast<OrvikMacroTemperature*>(macro))
        temperature->SetDivider(temperature->mParams[0]);
    return macro;
}

// Builds a plain base-class macro that can carry an equation, timer tests or both, as the two
// texts are handled independently.
OrvikMeasurementMacro* OrvikMeasurementMacro::CreateComputed(
    const QString& equation, const QString& timerTest, OrvikMeasurement* measurement)
{
    auto* macro = new OrvikMeasurementMacro;
    if (!equation.isEmpty()) {
        auto calc = std::make_unique<OrvikMacroCalc>();
        calc->SetSensor(measurement ? measurement->GetOrvikSensor() : nullptr);
        // An equation that does not compile is logged and dropped, and calc is freed with its
        // scope. The macro is still returned, with mEquation left unset.
        if (calc->Compile(equation))
            macro->mEquation = std::move(calc);
        else
            qDebug().noquote() << "Failed to parse macro equation '" + equation + "'";
    }
    if (!timerTest.isEmpty()) {
        macro->mTimerTests = std::make_unique<OrvikTimerTests>();
        // The text is read in pairs of a letter and a parameter. "B0U0" waits for a blocked and
        // then an unblocked edge on channel index 0; with edges at 1.00 and 1.25 the default
        // result is the interval 0.25.
        macro->mTimerTests->SetTests(timerTest);
    }
    // Last: the measurement is handed on to the timer tests as well.
    macro->SetMeasurement(measurement);
    return macro;
}

// Compares the type text exactly, case included, and sets only what is peculiar to the chosen
// kind. Create must still run the common tail and set the measurement before the macro is
// complete.
OrvikMeasurementMacro* OrvikMeasurementMacro::CreateKind(
    const QDomElement& element, OrvikMeasurement* measurement)
{
    const QString type = DatasheetText(element, MacroNames::Type);
    if (type == MacroNames::DirectType)
        return new OrvikMacroDirect4;
    if (type == MacroNames::RawAnalogType) {
        const int32_t size = DatasheetInt(element, MacroNames::DataSize);
        OrvikMeasurementMacro* macro = CreateRawAnalog(size);
        // The class passed on keeps an unread entry among the analog ones, as its digital
        // counterpart below does for digital entries.
        return macro ? macro : CreateUnreadRaw(size, RawAnalogClass);
    }
    if (type == MacroNames::RawDigitalType) {
        const int32_t size = DatasheetInt(element, MacroNames::DataSize);
        OrvikMeasurementMacro* macro = CreateRawDigital(size, DatasheetFlag(element, MacroNames::TwosComp));
        return macro ? macro : CreateUnreadRaw(size, RawDigitalClass);
    }
    // Only user calibrations can be delayed by sensor id; the factory branch passes false whatever
    // the sensor.
    if (type == MacroNames::UserCalibrationType)
        return CreateSimpleCal(element, false, DelaysCalibration(SensorIdOf(measurement)));
    if (type == MacroNames::FactoryCalibrationType)
        return CreateSimpleCal(element, true, false);
    if (type == MacroNames::RateType)
        return new OrvikMacroRate;
    if (type == MacroNames::USoundPosType)
        return new OrvikMacroUSoundPos;
    if (type == MacroNames::RotaryPosType)
        return new OrvikMacroRotaryPos(SkipsZeroCounts(SensorIdOf(measurement)));
    if (type == MacroNames::DerivativeType)
        return CreateDerivative(element);
    if (type == MacroNames::AbsorbanceType)
        return new OrvikMacroAbsorbance;
    if (type == MacroNames::LinearConvType)
        return new OrvikMacroLinearConv;
    if (type == MacroNames::TemperatureType)
        return new OrvikMacroTemperature;
    if (type == MacroNames::CITemperatureType)
        return new OrvikMacroCITemperature;
    if (type == MacroNames::PeriodType)
        return new OrvikMacroPeriod;
    if (type == MacroNames::TwoInputComboType)
        return new OrvikMacro2InCombo;
    if (type == MacroNames::TwoInputVectorType)
        return new OrvikMacro2InVector;
    if (type == MacroNames::ThreeInputVectorType)
        return new OrvikMacro3InVector;
    if (type == MacroNames::CustomTimerType)
        return new OrvikMacroCustomTimer;
    if (type == MacroNames::SelectType)
        return new OrvikMacroSelect;
    // The constant comes from its own attribute and not from Params, so it is stored here.
    if (type == MacroNames::ConstantType) {
        auto* macro = new OrvikMacroConstant;
        macro->mValue = DatasheetDouble(element, MacroNames::Value);
        return macro;
    }
    // The temporary byte array lives until the end of this statement, so its pointer is valid for
    // the call.
    qDebug("Unrecognized measurement type '%s'", type.toUtf8().constData());
    // Size 0 makes the placeholder claim no bytes of the row, and the computed class keeps it
    // apart from the raw entries.
    return new OrvikMacroNone(0, ComputedClass);
}

// Inputs are appended without a limit, while params fill a fixed array and those not given keep
// their initial values.
void OrvikMeasurementMacro::ReadCommonTail(const QDomElement& element)
{
    for (const QString& part : ListParts(element, MacroNames::Inputs))
        mInputIds.append(DatasheetIntOf(part));
    const QStringList params = ListParts(element, MacroNames::Params);
    if (params.size() > ParamCount)
        qDebug() << "OrvikMeasurementMacro::Create : Params beyond" << ParamCount
                 << "ignored:" << params.mid(ParamCount).join(QLatin1Char(','));
    for (int i = 0; i < params.size() && i < ParamCount; ++i)
        mParams[static_cast<std::size_t>(i)] = DatasheetDoubleOf(params[i]);
    const QStringList limits = ListParts(element, MacroNames::Limits);
    // Limits need both ends: "5" alone leaves them off, while "0,5,9" gives 0 and 5 and ignores
    // the 9.
    if (limits.size() >= 2) {
        mLimitsOn = true;
        mLow = DatasheetDoubleOf(limits[0]);
        mHigh = DatasheetDoubleOf(limits[1]);
    }
}
