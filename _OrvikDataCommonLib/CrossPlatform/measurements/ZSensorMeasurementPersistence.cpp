// ZSensorMeasurement: its keys in the experiment document.
#include "_OrvikDataCommonLib/CrossPlatform/data/source/DataSourceElementNames.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/SensorMeasurementElementNames.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZSensorMeasurement.h"

#include "framework/core/xml/XmlHelpers.h"

#include <QDebug>
#include <QDomElement>

#include <cmath>

namespace SensorNames = SensorMeasurementElementNames;

void ZSensorMeasurement::SaveSourceSettings(QDomElement& element)
{
    ZDataMeasurement::SaveSourceSettings(element);
    if (element.isNull())
        return;
    element.setAttribute(SensorNames::ChannelIDName, GetChannelIDName());
    XmlWriteBoolAttribute(element, SensorNames::ShowChannelIDName, mShowChannelIdName);
    XmlWriteBoolAttribute(element, SensorNames::UserChangedOutputFormatMode, mUserChangedOutputFormatMode);
    XmlWriteBoolAttribute(element, SensorNames::UserChangedDigitsCount, mUserChangedDigitsCount);
    // Without a hardware measurement there is nothing the names could differ from.
    ZData::ISensorHardware::Measurement facts;
    if (ReadMeasurement(facts)) {
        // The three difference marks are written only when true. A missing mark therefore means
        // either that the name equals the hardware's or that no hardware could be read when
        // saving.
        if (GetLongName() != facts.mName)
            XmlWriteBoolAttribute(element, SensorNames::LongNameDiffers, true);
        if (GetShortName() != facts.mShortName)
            XmlWriteBoolAttribute(element, SensorNames::ShortNameDiffers, true);
        if (GetSymbolName() != facts.mSymbol)
            XmlWriteBoolAttribute(element, SensorNames::SymbolNameDiffers, true);
    }
    // Written only for a virtual copy. On loading, the presence of this attribute is what makes
    // the measurement one.
    if (IsVirtualCopy())
        element.setAttribute(SensorNames::RealSensorMeasurementID, mRealSensorMeasurementId.toString());
}

void ZSensorMeasurement::LoadSourceSettings(QDomElement& element)
{
    // Base unit and generic type are remembered before the base loads, because loading may replace
    // them. The old type is put back further down for a real measurement, and the old unit goes
    // into the change notice.
    const int32_t baseUnit = GetBaseUnit();
    const int32_t genericType = GetGenericType();
    ZDataMeasurement::LoadSourceSettings(element);
    if (element.isNull())
        return;

    ZData::ISensorHardware::Sensor sensor;
    // Some interfaces name their channels themselves; a saved name would be stale.
    if (!(ReadSensor(sensor) && sensor.mHasInterface && sensor.mInterfaceNamesChannels))
        SetChannelIDName(element.attribute(SensorNames::ChannelIDName));
    XmlReadBoolAttribute(element, SensorNames::ShowChannelIDName, mShowChannelIdName);

    ZData::ISensorHardware::Measurement facts;
    // Decides how missing keys are treated below: only a bound measurement can compare its format
    // with the hardware's. Unbound, the two user-changed flags keep their values when their keys
    // are missing.
    const bool bound = ReadMeasurement(facts);
    // Without its hardware nothing else names it: the saved names stand until it is bound.
    if (!bound)
        KeepSavedNames(element);
    // Files written before the two keys existed: a format that differs from the hardware's was the
    // user's.
    if (!XmlReadBoolAttribute(element, SensorNames::UserChangedOutputFormatMode, mUserChangedOutputFormatMode)
        && bound)
        mUserChangedOutputFormatMode = facts.mOutputFormatMode != 1;
    // The precision is rounded before it is compared with the whole digit count. A precision of
    // 2.0 gives 2, so a format loaded with 3 digits counts as changed by the user and one with 2
    // digits does not.
    if (!XmlReadBoolAttribute(element, SensorNames::UserChangedDigitsCount, mUserChangedDigitsCount) && bound)
        mUserChangedDigitsCount = std::lround(facts.mPrecision) != GetNumberFormatter().GetDigits();

    if (element.hasAttribute(SensorNames::RealSensorMeasurementID)) {
        const QString text = element.attribute(SensorNames::RealSensorMeasurementID);
        // Text that is not a valid id gives a null QUuid, so IsVirtualCopy stays false and the
        // measurement is treated as a real one. The warning shows at most 64 characters of the
        // text.
        mRealSensorMeasurementId = QUuid(text);
        if (mRealSensorMeasurementId.isNull())
            qWarning() << "ZSensorMeasurement::LoadSourceSettings : malformed"
                       << SensorNames::RealSensorMeasurementID << text.left(64);
    }

    // The check below needs the real measurement's id, so it has to follow the block above. A
    // virtual copy or a user-configurable measurement keeps the generic type just loaded.
    const bool userConfigurable = IsUserConfigurableMeasurement();
    // A sensor measurement keeps its hardware's generic type.
    if (GetGenericType() != genericType && !IsVirtualCopy() && !userConfigurable)
        StoreGenericType(genericType);
    if (!userConfigurable)
        return;
    // Loading has already replaced the unit, so listeners are told here, with the remembered unit
    // as the old value.
    if (GetBaseUnit() != baseUnit) {
        ZData::ZUnitChangedEventArgs args(baseUnit, GetBaseUnit(), 0);
        FireBaseUnitChanged(args);
    }
    ZData::ISensorHardware* hardware = ZData::ISensorHardware::Current();
    // From here on the loaded choices are written back to the hardware measurement, so that it
    // matches the document.
    hardware->SetMeasType(*mHardwareMeasurement, GetGenericType(), GetCustomGenericTypeString());
    // The unit text is sent only when the unit is custom and a text exists; otherwise the unit
    // number is sent.
    if (GetBaseUnit() == CustomUnit && HasCustomUnitString())
        hardware->SetCustomUnit(*mHardwareMeasurement, GetUnitName());
    else
        hardware->SetUnit(*mHardwareMeasurement, GetBaseUnit());
}

void ZSensorMeasurement::KeepSavedNames(const QDomElement& element)
{
    namespace Names = DataSourceElementNames;
    // Only empty names are filled in. The base has loaded by the time this runs, so a name that it
    // or an earlier step supplied wins over the attribute.
    if (GetLongName().isEmpty())
        StoreLongName(element.attribute(Names::LongName));
    if (GetShortName().isEmpty())
        StoreShortName(element.attribute(Names::ShortName));
    if (GetSymbolName().isEmpty())
        StoreSymbolName(element.attribute(Names::SymbolName));
    if (GetMeasurementName().isEmpty())
        SetMeasurementName(element.attribute(Names::MeasurementName));
}
