/*
 * Sets up the wavelength variable of spectra entirely in its constructor: names and symbol from
 * the catalog, three fixed decimals, fixed unit and generic type.
 */
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZWavelengthMeasurement.h"

#include "hardware/catalog/ZHWResourceInfo.h"

ZWavelengthMeasurement::ZWavelengthMeasurement(
    const QUuid& euid, ZIndependentMeasurement* master, ZDataBundle* bundle)
    : ZIndependentMeasurementFace(
        euid, ZData::IIndependentMeasurement::WavelengthKind, true, true, master, bundle)
{
    const ZHWResourceInfo& catalog = ZHWResourceInfo::Instance();
    const QString name = catalog.TranslateMeasurementString(QStringLiteral("Wavelength"));
    ZDataSource::SetMeasurementName(name);
    StoreLongName(name);
    StoreShortName(name);
    StoreSymbolName(catalog.TranslateSymbolString(QStringLiteral("wavelen")));
    // The current format is copied, changed and stored back, so its other settings stay as they
    // were.
    ZNumberFormatter format = ZDataMeasurement::GetNumberFormatter();
    format.SetFixedDecimals(3);
    ZDataMeasurement::SetNumberFormatter(format);
    StoreUnits(WavelengthUnit, WavelengthUnit);
    SetDataGroup(DataGroupRun);
    StoreGenericType(WavelengthGenericType);
}

ZWavelengthMeasurement::~ZWavelengthMeasurement()
{
    // Called here because virtual calls still reach this class; once this body ends, they would
    // reach only the base classes.
    PrepareDestruction();
}

QString ZWavelengthMeasurement::GetMeasurementName() const
{
    // A follower shows its master's long name; without a master its own is used.
    const ZIndependentMeasurement* master = GetReferenceMeasurement();
    return master ? master->GetLongName() : ZDataSource::GetLongName();
}
