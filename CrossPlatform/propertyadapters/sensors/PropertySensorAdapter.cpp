#include "CrossPlatform/propertyadapters/sensors/PropertySensorAdapter.h"

#include "CrossPlatform/pages/PageToolManager.h"
#include "CrossPlatform/propertyadapters/commands/ConfigureISEMeasurementSensorCommand.h"
#include "CrossPlatform/propertyadapters/sensors/MeasurementColorWalk.h"
#include "CrossPlatform/propertyadapters/sensors/UndoRestoreParam1.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/manager/ISensor.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/SensorConstantEventArgs.h"
#include "hardware/manager/events/SensorEventArgs.h"
#include "hardware/measurements/IMeasurement.h"

#include <QtDebug>

namespace {

constexpr int GainTexts[] = { 10635, 10636, 10637, 10638 };
constexpr int LinearScaleTexts[] = { 10662, 10663, 10664, 10665, 10666, 10667 };
constexpr int CustomScaleIndex = 5;
// Metres per full rotation of the preset scales.
constexpr double PresetDistances[] = { 0.0789, 0.03, 0.09, 0.15, 0.175 };
constexpr int HighResolution = 1440;
constexpr int LowResolution = 360;
constexpr int AlternateButtonText = 13116;
constexpr int CalibrationToolIndex = 2;
constexpr int CapSensorWithClearedText = 2049;
constexpr int TwoRangeSensor = 2031;

QStringList Texts(const int* ids, int count)
{
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts << ZResourceManager::GetString(ids[i]);
    return texts;
}

QStringList GainTextsFor(int maxGain)
{
    switch (maxGain) {
    case 1:
        return Texts(GainTexts, 1);
    case 10:
        return Texts(GainTexts, 2);
    case 100:
        return Texts(GainTexts, 3);
    case 1000:
        return Texts(GainTexts, 4);
    default:
        return {};
    }
}

// The property of constant 1 to 4: "SensorParam" and its number.
const char* ParamName(int number)
{
    static const char* const names[] = { "SensorParam1", "SensorParam2", "SensorParam3", "SensorParam4" };
    return names[number - 1];
}

} // namespace

PropertySensorAdapter::PropertySensorAdapter(Korvel::ISensor* sensor)
    : mSensor(sensor)
{
    setProperty("supportsAlternateButton", true);
    if (!mSensor)
        return;
    BuildGains();
    if (mSensor->HasResolutionSetting()) {
        mResolution.SetNames({ ZResourceManager::GetString(10660), ZResourceManager::GetString(10661) });
        if (mSensor->GetResolution() == LowResolution)
            mResolution.SetIndex(0);
        else if (mSensor->GetResolution() == HighResolution)
            mResolution.SetIndex(1);
    }
    if (mSensor->HasRotationPresets()) {
        mLinearScale.SetNames(Texts(LinearScaleTexts, 6));
        const int index = mSensor->GetRotationPresetIndex();
        mRotationDistance = mSensor->GetRotationDistance();
        if (index >= 0 && index < CustomScaleIndex) {
            mLinearScale.SetIndex(index);
        } else {
            mLinearScale.SetIndex(CustomScaleIndex);
            mCustomScaleChosen = true;
            mCustomRotationDistance = mRotationDistance;
        }
    }
    BuildConstantChoices();
    if (mSensor->SupportsZeroOnStart())
        mZeroOnStart = mSensor->GetZeroOnStart();
    if (mSensor->CanChangeSign())
        mChangeSign = mSensor->IsSignChanged();
    mTurnedOn = mSensor->IsUserTurnedOn();
    connect(this, &PropertySensorAdapter::SignalZeroSensorPressed, this,
        &PropertySensorAdapter::SlotZeroSensorPressed);
    connect(this, &PropertySensorAdapter::SignalUnzeroSensorPressed, this,
        &PropertySensorAdapter::SlotUnzeroSensorPressed);
    connect(this, &PropertySensorAdapter::SignalRestoreSensorParam, this,
        &PropertySensorAdapter::SlotRestoreSensorParam);
    mDefaultRateText = RateText(mSensor->GetDefaultSamplePeriod());
    if (OrvikHardware* hub = OrvikHardware::Instance()) {
        hub->OnSensorTurnedOn.AddHandler(ZTwoArgDelegate(this, &PropertySensorAdapter::OnSensorTurnedOn));
        hub->OnSensorTurnedOff.AddHandler(ZTwoArgDelegate(this, &PropertySensorAdapter::OnSensorTurnedOff));
        hub->OnSensorRangeChanged.AddHandler(ZTwoArgDelegate(this, &PropertySensorAdapter::OnSensorChanged));
    }
}

PropertySensorAdapter::~PropertySensorAdapter()
{
    if (OrvikHardware* hub = OrvikHardware::Instance()) {
        hub->OnSensorTurnedOn.RemoveHandler(ZTwoArgDelegate(this, &PropertySensorAdapter::OnSensorTurnedOn));
        hub->OnSensorTurnedOff.RemoveHandler(
            ZTwoArgDelegate(this, &PropertySensorAdapter::OnSensorTurnedOff));
        hub->OnSensorRangeChanged.RemoveHandler(
            ZTwoArgDelegate(this, &PropertySensorAdapter::OnSensorChanged));
    }
}

void PropertySensorAdapter::BuildGains()
{
    if (!mSensor->HasGainSetting())
        return;
    mGain = ZListType(mSensor->GetGain(), GainTextsFor(mSensor->GetMaxGain()));
    if (mGain.GetNames().isEmpty())
        mGain.SetIndex(-1);
    // The second input opens with its own gain, which the sensor keeps apart from the first.
    if (mSensor->GetInputCount() > 1)
        mGain2 = ZListType(mGain.GetNames().isEmpty() ? -1 : mSensor->GetGain2(), mGain.GetNames());
}

void PropertySensorAdapter::BuildConstantChoices()
{
    const QVector<Korvel::IMeasurement*> constants = Constants();
    for (int i = 0; i < ConstantCount && i < constants.size(); ++i) {
        QStringList names;
        QVector<double> values;
        bool hasCustom = false;
        constants[i]->GetRangeValues(names, values, hasCustom);
        if (names.isEmpty() || names.size() != values.size())
            continue;
        SensorConstantChoice& choice = mChoices[size_t(i)];
        choice.mList = ZListType(0, names);
        choice.mValues = values;
        choice.mHasCustom = hasCustom;
        const double current = constants[i]->GetConstantValue();
        bool matched = false;
        for (int k = 0; k < values.size(); ++k) {
            if (values[k] == current) {
                choice.mList.SetIndex(k);
                matched = true;
            }
        }
        if (!matched && hasCustom) {
            choice.mList.SetIndex(values.size() - 1);
            choice.mValues.last() = current;
        }
    }
}

QString PropertySensorAdapter::GetSensorName()
{
    return mSensor ? mSensor->GetName() : QString();
}

QString PropertySensorAdapter::GetSensorID()
{
    return mSensor ? QString::number(mSensor->GetSensorID()) : QString();
}

void PropertySensorAdapter::MarkChanged()
{
    if (mSensor)
        mSensor->SetUserModified(true);
}

void PropertySensorAdapter::Announce(const char* propertyName)
{
    emit UpdateProperty(this, propertyName, true);
}

void PropertySensorAdapter::SetSensorName(const QString& name)
{
    if (!mSensor)
        return;
    mSensor->SetName(name);
    MarkChanged();
}

void PropertySensorAdapter::SetChangeSign(bool change)
{
    mChangeSign = change;
    if (!mSensor)
        return;
    mSensor->SetChangeSign(change);
    MarkChanged();
}

void PropertySensorAdapter::SetZeroOnStart(bool zero)
{
    mZeroOnStart = zero;
    if (!mSensor)
        return;
    mSensor->SetZeroOnStart(zero);
    MarkChanged();
}

void PropertySensorAdapter::SetGain(const ZListType& value)
{
    mGain = value;
    if (!mSensor)
        return;
    mSensor->SetGain(value.GetIndex());
    MarkChanged();
}

void PropertySensorAdapter::SetGain2(const ZListType& value)
{
    mGain2 = value;
    if (!mSensor)
        return;
    mSensor->SetGain2(value.GetIndex());
    MarkChanged();
}

void PropertySensorAdapter::SetResolution(const ZListType& value)
{
    mResolution = value;
    if (mSensor)
        mSensor->SetResolution(value.GetIndex() != 0 ? HighResolution : LowResolution);
}

void PropertySensorAdapter::SetLinearScale(const ZListType& value)
{
    mLinearScale = value;
    const int index = value.GetIndex();
    if (index == CustomScaleIndex) {
        mCustomScaleChosen = true;
        if (mCustomRotationDistance != 0)
            SetRotationDistance(mCustomRotationDistance);
        Announce("RotationDistance");
        return;
    }
    if (index >= 0 && index < CustomScaleIndex)
        SetRotationDistance(PresetDistances[index]);
    mCustomScaleChosen = false;
    Announce("RotationDistance");
    MarkChanged();
}

void PropertySensorAdapter::SetRotationDistance(double distance)
{
    mRotationDistance = distance;
    if (mSensor) {
        mSensor->SetRotationDistance(distance);
        MarkChanged();
    }
    if (mLinearScale.GetIndex() == CustomScaleIndex)
        mCustomRotationDistance = distance;
}

void PropertySensorAdapter::SetSensorTurnedOn(bool on)
{
    mTurnedOn = on;
    if (!mSensor)
        return;
    mSensor->SetUserTurnedOn(on);
    MarkChanged();
}

QVector<Korvel::IMeasurement*> PropertySensorAdapter::Constants() const
{
    return mSensor ? mSensor->GetConstants() : QVector<Korvel::IMeasurement*>();
}

Korvel::IMeasurement* PropertySensorAdapter::Constant(int number) const
{
    return Constants().value(number - 1, nullptr);
}

double PropertySensorAdapter::ConstantValue(int number) const
{
    Korvel::IMeasurement* constant = Constant(number);
    return constant ? constant->GetConstantValue() : 0;
}

void PropertySensorAdapter::SetConstantChoice(int number, const ZListType& value)
{
    SensorConstantChoice& choice = mChoices[size_t(number - 1)];
    choice.mList = value;
    const int index = value.GetIndex();
    if (index < 0 || index >= choice.mValues.size())
        return;
    Korvel::IMeasurement* constant = Constant(number);
    if (!constant)
        return;
    constant->SetConstantValue(choice.mValues[index]);
    Announce(ParamName(number));
    MarkChanged();
}

void PropertySensorAdapter::SetConstant(int number, double value)
{
    Korvel::IMeasurement* constant = Constant(number);
    if (!constant)
        return;
    SensorConstantChoice& choice = mChoices[size_t(number - 1)];
    if (choice.IsCustomChosen() && choice.mList.GetNames().size() == choice.mValues.size())
        choice.mValues.last() = value;
    constant->SetConstantValue(value);
    MarkChanged();
    Announce(ParamName(number));
}

void PropertySensorAdapter::SetParam1(double value)
{
    if (!Constant(1))
        return;
    SetConstant(1, value);
    Announce("RestoreParam1");
}

int PropertySensorAdapter::GetConfiguredIseId() const
{
    if (!mSensor)
        return -1;
    for (Korvel::IMeasurement* measurement : mSensor->GetISEMeasurements()) {
        if (!measurement->IsInternal() && measurement->IsActive())
            return measurement->GetID();
    }
    return -1;
}

ZListType PropertySensorAdapter::GetISEConfiguration() const
{
    ZListType list;
    if (!mSensor)
        return list;
    const QVector<Korvel::IMeasurement*> measurements = mSensor->GetISEMeasurements();
    for (int i = 0; i < measurements.size(); ++i) {
        list.Append(measurements[i]->GetName(), measurements[i]->IsActive());
        if (!measurements[i]->IsInternal() && measurements[i]->IsActive())
            list.SetIndex(i);
    }
    return list;
}

void PropertySensorAdapter::SetISEConfiguration(const ZListType& value)
{
    if (!mSensor)
        return;
    const int current = GetConfiguredIseId();
    const QVector<Korvel::IMeasurement*> measurements = mSensor->GetISEMeasurements();
    const int index = value.GetIndex();
    const int chosen = index >= 0 && index < measurements.size() ? measurements[index]->GetID() : -1;
    if (current < 0 || chosen < 0) {
        Announce("ISEConfiguration");
    } else {
        ZUndoStack::Instance()->Push(new ConfigureISEMeasurementSensorCommand(mSensor, current, chosen));
        mChosenIseId = chosen;
    }
    if (mShownIseId == mChosenIseId)
        emit SignalHideAlternateButton();
    else
        emit SignalShowAlternateButton(ZResourceManager::GetString(AlternateButtonText));
}

void PropertySensorAdapter::OnPropertiesClosed()
{
    ForgetDeviceReads();
    if (!mSensor)
        return;
    if (std::exchange(mAlternatePending, false)) {
        for (Korvel::IMeasurement* measurement : mSensor->GetISEMeasurements()) {
            if (measurement->GetID() != mChosenIseId)
                continue;
            PageToolManager* tools = PageToolManager::Instance();
            if (!tools || !tools->OpenTool(CalibrationToolIndex, measurement->GetEUID(), true, true))
                qDebug().noquote() << QStringLiteral("The calibration tool could not be opened for %1")
                                          .arg(measurement->GetEUID().toString());
            break;
        }
        return;
    }
    if (mSensor->GetSensorID() == CapSensorWithClearedText)
        mCapCoefficient.clear();
}

QColor PropertySensorAdapter::GetPreferredColor() const
{
    if (!mSensor)
        return QColor::fromRgba(QRgb(-1));
    return MeasurementColorWalk::CommonColor({ mSensor });
}

void PropertySensorAdapter::SetPreferredColor(const QColor& color)
{
    if (mSensor)
        MeasurementColorWalk::ApplyColor({ mSensor }, 13251, color);
}

void PropertySensorAdapter::SlotZeroSensorPressed()
{
    if (mSensor)
        mSensor->Zero();
}

void PropertySensorAdapter::SlotUnzeroSensorPressed()
{
    if (mSensor)
        mSensor->Unzero();
}

void PropertySensorAdapter::SlotRestoreSensorParam()
{
    ZUndoStack::Instance()->Push(new UndoRestoreParam1(mSensor));
    Announce("SensorParam1");
    Announce("RestoreParam1");
}

void PropertySensorAdapter::SlotAlternateButtonPressed()
{
    mAlternatePending = true;
}

void PropertySensorAdapter::OnSensorTurnedOn(Korvel::IKorvel&, Korvel::SensorEventArgs& args)
{
    if (mSensor && args.mSensor == mSensor)
        mTurnedOn = true;
}

void PropertySensorAdapter::OnSensorTurnedOff(Korvel::IKorvel&, Korvel::SensorEventArgs& args)
{
    if (mSensor && args.mSensor == mSensor)
        mTurnedOn = false;
}

void PropertySensorAdapter::OnSensorChanged(Korvel::IKorvel&, Korvel::SensorConstantEventArgs&)
{
    if (!mSensor || mSensor->GetSensorID() != TwoRangeSensor)
        return;
    Korvel::IMeasurement* first = Constant(1);
    if (!first)
        return;
    QStringList names;
    QVector<double> values;
    bool hasCustom = false;
    first->GetRangeValues(names, values, hasCustom);
    if (names.size() == 2 && mGain.GetNames().size() == 2) {
        QStringList texts = mGain.GetNames();
        texts[1] = names[1];
        mGain.SetNames(texts);
    }
}
