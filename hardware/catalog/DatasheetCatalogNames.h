/*
 * Holds the words of the catalog format as shared constants, so that ZDatasheetCatalog and other
 * readers spell them the same way. They are compared exactly, including case. Qt reports no error
 * for a name that is not found: an element lookup gives a null element and an attribute lookup an
 * empty string, so a changed constant shows up as missing data. Each inline constant is one object
 * across all the source files that include it.
 */
#pragma once
#include <QString>

// Element and attribute names of the datasheet catalog ("datasheets.xml") and of its per-language
// string files, and the names of the files and folders the catalog reads. Declared once here; the
// format is described in docs/catalog-format.md.
namespace DatasheetCatalogNames {

// Files and folders, relative to the resource folder.
inline const QString CatalogFileName = QStringLiteral("datasheets.xml");
inline const QString StringsFolder = QStringLiteral("Strings");
// Prefix, language code and suffix joined in that order give a name such as
// DatasheetStrings_enu.xml.
inline const QString StringFilePrefix = QStringLiteral("DatasheetStrings_");
inline const QString StringFileSuffix = QStringLiteral(".xml");
inline const QString DefaultLanguageCode = QStringLiteral("enu");
inline const QString DatasheetFolder = QStringLiteral("Datasheets");
inline const QString HardwareImageFolder = QStringLiteral("Images/Hardware");
inline const QString FirmwareFolder = QStringLiteral("Firmware");

// Catalog document.
inline const QString RootElement = QStringLiteral("Datasheets");
inline const QString GenericMeasurementsElement = QStringLiteral("GenericMeasurements");
inline const QString GenericMeasurementElement = QStringLiteral("GenericMeasurement");
inline const QString UnitsElement = QStringLiteral("Units");
inline const QString UnitGroupElement = QStringLiteral("UnitGroup");
inline const QString UnitElement = QStringLiteral("Unit");
inline const QString SensorGroupsElement = QStringLiteral("SensorGroups");
inline const QString InterfaceGroupsElement = QStringLiteral("InterfaceGroups");
inline const QString OutputGroupsElement = QStringLiteral("OutputGroups");
// Shared by the sensor, interface and output group lists, which differ in the attribute that holds
// their ids.
inline const QString GroupElement = QStringLiteral("Group");
inline const QString InterfacesElement = QStringLiteral("Interfaces");
inline const QString InterfaceElement = QStringLiteral("Interface");
inline const QString ChannelElement = QStringLiteral("Channel");
inline const QString OutputsElement = QStringLiteral("Outputs");
inline const QString OutputElement = QStringLiteral("Output");
inline const QString SensorsElement = QStringLiteral("Sensors");
inline const QString SensorElement = QStringLiteral("Sensor");
inline const QString MeasurementElement = QStringLiteral("Measurement");
inline const QString SupportedCmdElement = QStringLiteral("SupportedCmd");

// Read as a 32-bit integer; entries whose text is not a number are skipped while indexing.
inline const QString IdAttribute = QStringLiteral("ID");
inline const QString NameAttribute = QStringLiteral("Name");
// The key for translation; without a translator the tag itself is shown.
inline const QString NameTagAttribute = QStringLiteral("NameTag");
inline const QString ListNameTagAttribute = QStringLiteral("ListNameTag");
// Names a unit. Other attributes refer to units by this text and not by their number.
inline const QString TagAttribute = QStringLiteral("Tag");
inline const QString ScaleAttribute = QStringLiteral("Scale");
inline const QString OffsetAttribute = QStringLiteral("Offset");
// Holds a unit tag, which counts only if that unit belongs to the same group.
inline const QString DefaultAttribute = QStringLiteral("Default");
inline const QString USDefaultAttribute = QStringLiteral("USDefault");
// Read in two ways: as a numeric group ID on a generic measurement, and as a group name on a
// sensor's measurement.
inline const QString UnitGroupAttribute = QStringLiteral("UnitGroup");
// A comma-separated list of ids and ranges, such as "5,10-20"; the interface and output lists and
// Flags are parsed the same way.
inline const QString SensorIdsAttribute = QStringLiteral("SensorIDs");
inline const QString InterfaceIdsAttribute = QStringLiteral("InterfaceIDs");
inline const QString OutputIdsAttribute = QStringLiteral("OutputIDs");
inline const QString IconAttribute = QStringLiteral("Icon");
inline const QString ImageAttribute = QStringLiteral("Image");
inline const QString DiscoveryImageAttribute = QStringLiteral("DiscoveryImage");
inline const QString HitRectAttribute = QStringLiteral("HitRect");
inline const QString FlagsAttribute = QStringLiteral("Flags");
// A unit tag whose group is used when the measurement names no known unit group.
inline const QString UnitTypeAttribute = QStringLiteral("UnitType");
inline const QString DefaultUnitAttribute = QStringLiteral("DefaultUnit");
inline const QString USDefaultUnitAttribute = QStringLiteral("USDefaultUnit");
// Replaces "%1" in a measurement's name; 0 or absent leaves the name as it is.
inline const QString OrdinalAttribute = QStringLiteral("Ordinal");
inline const QString TypeAttribute = QStringLiteral("Type");
inline const QString ValueAttribute = QStringLiteral("Value");
inline const QString VisibleAttribute = QStringLiteral("Visible");
inline const QString InternalAttribute = QStringLiteral("Internal");
inline const QString MeasTypeAttribute = QStringLiteral("MeasType");
// A bit mask: bit n stands for gate code n, taken modulo 32.
inline const QString UKTimingMaskAttribute = QStringLiteral("UKTimingMask");
// A value of the Type attribute, not the name of an attribute.
inline const QString ConstantType = QStringLiteral("Constant");

// String file.
inline const QString StringsRootElement = QStringLiteral("DatasheetStrings");
inline const QString InterfaceStringsElement = QStringLiteral("InterfaceStrings");
inline const QString SensorStringsElement = QStringLiteral("SensorStrings");
inline const QString MeasurementStringsElement = QStringLiteral("MeasurementStrings");
inline const QString SymbolStringsElement = QStringLiteral("SymbolStrings");
inline const QString DescriptionStringsElement = QStringLiteral("DescriptionStrings");
inline const QString UnitStringsElement = QStringLiteral("UnitStrings");
inline const QString GenericMeasurementStringsElement = QStringLiteral("GenericMeasurementStrings");
inline const QString StringElement = QStringLiteral("String");

// Largest files the readers accept; both are far below these in practice.
constexpr qint64 MaxCatalogBytes = 16 * 1024 * 1024;
constexpr qint64 MaxStringFileBytes = 4 * 1024 * 1024;
// A sensor's binary datasheet as read from its memory.
constexpr int MaxBinaryDatasheetBytes = 64 * 1024;

} // namespace DatasheetCatalogNames
