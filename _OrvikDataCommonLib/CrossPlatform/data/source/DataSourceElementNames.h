/*
 * Fixes the texts under which a data source's settings are stored, so that writing and reading
 * code can share one spelling. Changing a text means that settings saved under the old one are no
 * longer found by the new one, while renaming a constant affects only the source code. Constants
 * at namespace scope have internal linkage, so each source file that includes them gets its own
 * copies, built before the static objects defined later in that file.
 */
#pragma once

#include <QString>

// Attribute and element names of a data source's saved settings.
namespace DataSourceElementNames {
// QStringLiteral lays out the characters at compile time, so these copies need no heap allocation
// for their text.
const QString MeasurementIsVirtual = QStringLiteral("MeasurementIsVirtual");
const QString MeasurementName = QStringLiteral("MeasurementName");
const QString LongName = QStringLiteral("LongName");
const QString ShortName = QStringLiteral("ShortName");
const QString SymbolName = QStringLiteral("SymbolName");
const QString ShowMeasurementSymbol = QStringLiteral("ShowMeasurementSymbol");
const QString BaseUnit = QStringLiteral("BaseUnit");
const QString DefaultUnit = QStringLiteral("DefaultUnit");
const QString NamingConvention = QStringLiteral("NamingConvention");
const QString EUID = QStringLiteral("EUID");
const QString GenericType = QStringLiteral("GenericType");
const QString CustomGenMeasTypeString = QStringLiteral("CustomGenMeasTypeString");
const QString Visible = QStringLiteral("Visible");
const QString CustomUnitString = QStringLiteral("CustomUnitString");
const QString ShowUnits = QStringLiteral("ShowUnits");
const QString DefaultMinimumDisplayValue = QStringLiteral("DefaultMinimumDisplayValue");
const QString DefaultMaximumDisplayValue = QStringLiteral("DefaultMaximumDisplayValue");
const QString OwnDisplayRange = QStringLiteral("OwnDisplayRange");
const QString DefaultAccuracy = QStringLiteral("DefaultAccuracy");
const QString UsePreferredColor = QStringLiteral("UsePreferredColor");
const QString PreferredColor = QStringLiteral("PreferredColor");
const QString AccuracyType = QStringLiteral("AccuracyType");
const QString MinAccuracy = QStringLiteral("MinAccuracy");
const QString MaxAccuracy = QStringLiteral("MaxAccuracy");
// This text and the next start with "DataSource", which the names of the constants leave out.
const QString NumberFormatter = QStringLiteral("DataSourceNumberFormatter");
const QString Relationship = QStringLiteral("DataSourceRelationship");
const QString RelationshipType = QStringLiteral("RelationshipType");
const QString RelationshipDataSourceType = QStringLiteral("RelationshipDataSourceType");
const QString RelationshipDataSourceID = QStringLiteral("RelationshipDataSourceID");
} // namespace DataSourceElementNames
