// ZSensorMeasurement: display names decorated with the channel-id name and the device id.
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZSensorMeasurement.h"

#include "framework/core/format/LabelTexts.h"

namespace {
// This and LabelWithSymbolName are bits of the flags argument and combine: 9 asks for both, and
// GetDisplayLabel then decorates the name first and adds the symbol name last. SymbolLabel is a
// value of the kind argument and is compared whole.
constexpr int32_t LabelDecorated = 1;
constexpr int32_t LabelWithSymbolName = 8;
constexpr int32_t SymbolLabel = 3;
// The interface whose first two ports form a pair that shares one channel name.
constexpr int32_t PairedPortInterface = 1057;
} // namespace

// Fields that cannot be read keep their false or empty defaults. The channel qualifier comes from
// the measurement, so it survives when the sensor cannot be read.
ZSensorMeasurement::NameContext ZSensorMeasurement::ReadNameContext() const
{
    NameContext context;
    ZData::ISensorHardware::Measurement facts;
    if (ReadMeasurement(facts))
        context.mChannelQualifier = facts.mChannelQualifier;
    ZData::ISensorHardware::Sensor sensor;
    if (!ReadSensor(sensor))
        return context;
    context.mHasDeviceId = sensor.mHasInterface && sensor.mHasDeviceId;
    context.mDeviceId = sensor.mDeviceId;
    // Ports count from 0 here, so the pair is ports 0 and 1.
    context.mPaired
        = sensor.mFirstHubPortInterfaceKind == PairedPortInterface && sensor.mFirstHubPortNumber < 2;
    context.mKindOnSeveralInterfaces = sensor.mKindOnSeveralInterfaces;
    return context;
}

QString ZSensorMeasurement::GetDisplayLongName() const
{
    const QString name = GetLongName();
    if (!mShowChannelIdName)
        return name;
    const NameContext context = ReadNameContext();
    // With a device id there are three outcomes: the device id alone when the channel name is
    // empty or the device id is preferred, channel name and device id together, or the channel
    // name alone for a pair on the only interface of its kind. The last case falls through to the
    // final return.
    if (context.mHasDeviceId) {
        if (mChannelIdName.isEmpty() || mPreferDeviceId)
            return JoinValueAndUnit(name, context.mDeviceId, true, context.mPaired);
        // A pair of ports on the only interface of its kind needs no device id.
        if (!context.mPaired || context.mKindOnSeveralInterfaces) {
            const QString withChannel = JoinValueAndUnit(name, mChannelIdName, false, context.mPaired);
            return JoinValueAndUnit(withChannel, context.mDeviceId, true, context.mPaired);
        }
    }
    return JoinValueAndUnit(name, mChannelIdName, context.mChannelQualifier, context.mPaired);
}

QString ZSensorMeasurement::GetDisplayShortName() const
{
    if (!mShowChannelIdName)
        return GetShortName();
    // The short name never gets the device id, so equal sensors on two interfaces can share a
    // short display name.
    return JoinValueAndUnit(GetShortName(), mChannelIdName, false, false);
}

QString ZSensorMeasurement::GetDisplaySymbolName() const
{
    if (!mShowChannelIdNameInSymbol)
        return GetSymbolName();
    return JoinValueAndUnit(GetSymbolName(), mChannelIdName, true, false);
}

QString ZSensorMeasurement::GetDisplayLabel(int32_t kind, int32_t flags) const
{
    QString text = GetNameOfKind(kind);
    // Decoration follows the flag alone and ignores mShowChannelIdName, so a caller can get a
    // decorated label while GetDisplayLongName returns the plain name.
    if (flags & LabelDecorated) {
        const NameContext context = ReadNameContext();
        if (!context.mHasDeviceId) {
            text = JoinValueAndUnit(
                text, mChannelIdName, kind == SymbolLabel || context.mChannelQualifier, context.mPaired);
        } else if (mChannelIdName.isEmpty() || mPreferDeviceId) {
            text = JoinValueAndUnit(text, context.mDeviceId, true, context.mPaired);
        } else {
            text = JoinValueAndUnit(text, mChannelIdName, false, context.mPaired);
            if (!context.mPaired || context.mKindOnSeveralInterfaces)
                text = JoinValueAndUnit(text, context.mDeviceId, true, context.mPaired);
        }
    }
    if (flags & LabelWithSymbolName)
        text = JoinValueAndUnitSimple(text, GetSymbolName(), kind == SymbolLabel);
    return text;
}

void ZSensorMeasurement::SetChannelIDName(const QString& name)
{
    // An unchanged name raises no notice, so setting it again does not make listeners refresh.
    if (name == mChannelIdName)
        return;
    mChannelIdName = name;
    FireSourceChanged();
}

void ZSensorMeasurement::SetShowChannelIDName(bool show)
{
    mShowChannelIdName = show;
    FireSourceChanged();
}

void ZSensorMeasurement::SetShowChannelIDNameInSymbol(bool show)
{
    if (show == mShowChannelIdNameInSymbol)
        return;
    // Taken before the flag changes, because GetDisplaySymbolName depends on it; read later, the
    // old and new names in the notice would be equal.
    const QString oldSymbol = GetDisplaySymbolName();
    mShowChannelIdNameInSymbol = show;
    ZData::ZNameChangedEventArgs args(
        oldSymbol, GetDisplaySymbolName(), ZData::ZNameChangedEventArgs::SymbolName);
    FireNameChanged(args);
}
