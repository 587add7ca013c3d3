/*
 * Gives the datasheet and saved-experiment strings one C++ name each, so that readers and writers
 * share a spelling. Strings the catalog also uses are not copied: they come in by a using
 * declaration where the name stays the same, or by a reference where it differs, so a change in
 * DatasheetCatalogNames carries over here. The remaining strings are inline constants, one object
 * for the whole program however many sources include the header. All are plain QStrings, so the
 * compiler cannot tell a macro kind from an attribute name or a saved key.
 */
#pragma once
#include "hardware/catalog/DatasheetCatalogNames.h"

#include <QString>

// Attribute names and words of a catalog sensor's datasheet as the sensor model, its measurements and
// their macros read them, and the keys under which measurements are saved in an experiment. Declared
// once here; the names the catalog reads too are the catalog's own.
namespace HardwareDatasheetNames {

// Macro kinds ("Type").
inline const QString DirectType = QStringLiteral("Direct");
inline const QString RawAnalogType = QStringLiteral("RawAnalog");
inline const QString RawDigitalType = QStringLiteral("RawDigital");
// The text is shorter than the constant's name: "UserCal" is a macro kind, not to be mixed up with
// the attribute "UserCalType" further down. The factory kind is shortened in the same way.
inline const QString UserCalibrationType = QStringLiteral("UserCal");
inline const QString FactoryCalibrationType = QStringLiteral("FactoryCal");
inline const QString RateType = QStringLiteral("Rate");
inline const QString USoundPosType = QStringLiteral("USoundPos");
inline const QString RotaryPosType = QStringLiteral("RotaryPos");
inline const QString DerivativeType = QStringLiteral("Derivative");
inline const QString AbsorbanceType = QStringLiteral("Absorbance");
inline const QString LinearConvType = QStringLiteral("LinearConv");
inline const QString TemperatureType = QStringLiteral("Temperature");
inline const QString CITemperatureType = QStringLiteral("CITemperature");
inline const QString PeriodType = QStringLiteral("Period");
inline const QString TwoInputComboType = QStringLiteral("TwoInputCombo");
inline const QString TwoInputVectorType = QStringLiteral("TwoInputVector");
inline const QString ThreeInputVectorType = QStringLiteral("ThreeInputVector");
inline const QString CustomTimerType = QStringLiteral("CustomTimer");
inline const QString SelectType = QStringLiteral("Select");
using DatasheetCatalogNames::ConstantType;
// A derivative measurement whose "MeasType" holds this word is a second derivative.
inline const QString AccelerationWord = QStringLiteral("Acceleration");

// Measurement entries.
inline const QString& Type = DatasheetCatalogNames::TypeAttribute;
// XML attribute names are case-sensitive, so a string here has to match the datasheet letter for
// letter. A misspelt one raises no error: the lookup just answers its fallback, which DatasheetInt
// turns into 0 when none is given.
inline const QString Equation = QStringLiteral("Equation");
inline const QString& Visible = DatasheetCatalogNames::VisibleAttribute;
inline const QString TimerTest = QStringLiteral("TimerTest");
inline const QString DataSize = QStringLiteral("DataSize");
inline const QString TwosComp = QStringLiteral("TwosComp");
inline const QString CalFlags = QStringLiteral("CalFlags");
inline const QString Inputs = QStringLiteral("Inputs");
inline const QString Params = QStringLiteral("Params");
inline const QString Limits = QStringLiteral("Limits");
// A reference to the catalog's string; the plural Values below is a separate attribute declared
// here.
inline const QString& Value = DatasheetCatalogNames::ValueAttribute;
inline const QString& Id = DatasheetCatalogNames::IdAttribute;
inline const QString& Name = DatasheetCatalogNames::NameAttribute;
inline const QString ShortName = QStringLiteral("ShortName");
inline const QString& NameTag = DatasheetCatalogNames::NameTagAttribute;
inline const QString ShortNameTag = QStringLiteral("ShortNameTag");
inline const QString SymbolTag = QStringLiteral("SymbolTag");
inline const QString Description = QStringLiteral("Description");
inline const QString& MeasType = DatasheetCatalogNames::MeasTypeAttribute;
inline const QString IndMeasType = QStringLiteral("IndMeasType");
inline const QString& UnitType = DatasheetCatalogNames::UnitTypeAttribute;
inline const QString IndUnitType = QStringLiteral("IndUnitType");
inline const QString& UnitGroup = DatasheetCatalogNames::UnitGroupAttribute;
inline const QString& DefaultUnit = DatasheetCatalogNames::DefaultUnitAttribute;
inline const QString IsISE = QStringLiteral("IsISE");
// A flag read through DatasheetFlag needs a number: "1" sets it, while "True", "0" or a missing
// attribute leaves it false.
inline const QString IsDefaultMeas = QStringLiteral("IsDefaultMeas");
inline const QString IsPreferredMeas = QStringLiteral("IsPreferredMeas");
inline const QString& Internal = DatasheetCatalogNames::InternalAttribute;
inline const QString InternalUnit = QStringLiteral("InternalUnit");
inline const QString ValidateCalInput = QStringLiteral("ValidateCalInput");
inline const QString Hidden = QStringLiteral("Hidden");
inline const QString IsPhotogateSpacing = QStringLiteral("IsPhotogateSpacing");
inline const QString StoreValueOnSensor = QStringLiteral("StoreValueOnSensor");
inline const QString OffsetZero = QStringLiteral("OffsetZero");
inline const QString& Ordinal = DatasheetCatalogNames::OrdinalAttribute;
// Belongs to the datasheet; the similar "ChangeSign" is the key saved with a measurement.
inline const QString CanChangeSign = QStringLiteral("CanChangeSign");
inline const QString UserCalType = QStringLiteral("UserCalType");
// The first part of "UserCalType".
inline const QString PolynomialCalibrationWord = QStringLiteral("Polynomial");
inline const QString YsiCalibrationWord = QStringLiteral("Ysi");
// Declared apart from the macro kind ConstantType, because this word is a part of "UserCalType"; a
// change to one does not reach the other.
inline const QString ConstantCalibrationWord = QStringLiteral("Constant");
inline const QString WarningLimitMin = QStringLiteral("WarningLimitMin");
inline const QString WarningLimitMax = QStringLiteral("WarningLimitMax");
// Spelled out in full, unlike the "Min" and "Max" endings of the warning and typical limits around
// it.
inline const QString Minimum = QStringLiteral("Minimum");
inline const QString Maximum = QStringLiteral("Maximum");
inline const QString TypicalMin = QStringLiteral("TypicalMin");
inline const QString TypicalMax = QStringLiteral("TypicalMax");
inline const QString Values = QStringLiteral("Values");
inline const QString RangeSettingsDigitsCounts = QStringLiteral("RangeSettingsDigitsCounts");
inline const QString HasCustom = QStringLiteral("HasCustom");
inline const QString CustomNameTag = QStringLiteral("CustomNameTag");
inline const QString IsRange = QStringLiteral("IsRange");
// An attribute name, whereas ConstantType is a macro kind; swapping the two compiles but finds
// nothing.
inline const QString ConstType = QStringLiteral("ConstType");
inline const QString CalibrationID = QStringLiteral("CalibrationID");
inline const QString OutputFormatMode = QStringLiteral("OutputFormatMode");
inline const QString Precision = QStringLiteral("Precision");
inline const QString Accuracy = QStringLiteral("Accuracy");
inline const QString PreferredColor = QStringLiteral("PreferredColor");
inline const QString SupportsTrigger = QStringLiteral("SupportsTrigger");
inline const QString& UKTimingMask = DatasheetCatalogNames::UKTimingMaskAttribute;

// Sensor entries.
using DatasheetCatalogNames::MeasurementElement;
using DatasheetCatalogNames::SensorElement;
using DatasheetCatalogNames::SupportedCmdElement;
// Size is looked up on a sensor entry, DataSize on a measurement entry.
inline const QString Size = QStringLiteral("Size");
inline const QString Class = QStringLiteral("Class");
inline const QString NumInputs = QStringLiteral("NumInputs");
inline const QString IsDigitalCounter = QStringLiteral("IsDigitalCounter");
inline const QString SupportsTareCmd = QStringLiteral("SupportsTareCmd");
inline const QString IsPhotogateTimer = QStringLiteral("IsPhotogateTimer");
// A different attribute from "ZeroOnStart" below; reading one tells nothing about the other.
inline const QString SupportsZeroOnStart = QStringLiteral("SupportsZeroOnStart");
inline const QString FirstSampleAtT1 = QStringLiteral("FirstSampleAtT1");
inline const QString SupportsRange = QStringLiteral("SupportsRange");
inline const QString SendZeroImmediately = QStringLiteral("SendZeroImmediately");
inline const QString DefaultRate = QStringLiteral("DefaultRate");
inline const QString MaxRate = QStringLiteral("MaxRate");
inline const QString MinRate = QStringLiteral("MinRate");
inline const QString MaxBurstRate = QStringLiteral("MaxBurstRate");
inline const QString MaxBurstSamples = QStringLiteral("MaxBurstSamples");
inline const QString Model = QStringLiteral("Model");
inline const QString Gain = QStringLiteral("Gain");
inline const QString SendResetCmd = QStringLiteral("SendResetCmd");
inline const QString ZeroOnRead = QStringLiteral("ZeroOnRead");
inline const QString ZeroOnStart = QStringLiteral("ZeroOnStart");
// Stands on the sensor entry, while IsDefaultMeas stands on a single measurement.
inline const QString NoDefaultMeas = QStringLiteral("NoDefaultMeas");

// Saved measurement keys.
inline const QString EuidKey = QStringLiteral("EUID");
inline const QString ConfiguredISEStateKey = QStringLiteral("ConfiguredISEState");
inline const QString ChangeSignKey = QStringLiteral("ChangeSign");
// A measurement's polynomial calibrations: one element per record inside the measurement's element
// (with "ID" and "Name"), the active record and the raw flag on the measurement's element.
inline const QString PolynomialCalElement = QStringLiteral("PolynomialCal");
inline const QString DateTimeKey = QStringLiteral("DateTime");
inline const QString DepUnitsKey = QStringLiteral("DepUnits");
// Differs from the datasheet's "IndUnitType": this key goes with one saved calibration record,
// that one with a measurement entry.
inline const QString IndUnitsKey = QStringLiteral("IndUnits");
inline const QString CoefficientsKey = QStringLiteral("Coefficients");
// Holds one record's id, where 0 to 3 are the records the sensor keeps and higher ids are user
// records. As 0 is a valid id, a missing key read as 0 looks the same as the sensor's first
// record.
inline const QString ActivePolynomialCalIdKey = QStringLiteral("ActivePolynomialCalID");
// Kept beside the active id and not in place of it, so setting the records aside for raw values
// need not lose which record was active.
inline const QString UseRawValuesKey = QStringLiteral("UseRawValues");

} // namespace HardwareDatasheetNames
