/*
 * Defines the data model's shared strings and default variants. The const entries are fixed; the
 * others begin as defaults, placeholders or empty texts and can be overwritten at run time, so
 * code should read them when needed instead of keeping an early copy.
 */
#include "framework/constants/DataModelNames.h"

namespace DataModelXmlNames {
const QString NamespaceElement = QStringLiteral("namespace");
const QString NamespaceNameAttribute = QStringLiteral("name");
const QString NameIdElement = QStringLiteral("nameID");
const QString NameIdValueAttribute = QStringLiteral("value");
const QString SensorNameElement = QStringLiteral("SensorName");
const QString SensorNameValueAttribute = QStringLiteral("value");
const QString SensorElement = QStringLiteral("sensor");
const QString SensorIndexAttribute = QStringLiteral("index");
}

namespace DataTokenMimeFormats {
const QString DataTokenMimeFormat = QStringLiteral("ZDataToken");
const QString DataTokenIndMimeFormat = QStringLiteral("ZDataTokenInd");
}

namespace DataModelNames {
const QString ValueCacheFilePrefix = QStringLiteral("Z_");
const QString NoneName = QStringLiteral("None");

// A rate of 50 with the unit Hz gives "50 Hz".
QString SamplingRateTextPattern = QStringLiteral("%1 %2");
QString HoursUnitName;
QString DaysUnitName;
// Number 3 gives "Set3" here and "UED3" with the next pattern.
QString DataSetNamePattern = QStringLiteral("Set%1");
QString UserEnteredDataSetNamePattern = QStringLiteral("UED%1");
QMap<int, QString> SummaryTextPatterns;
QString SummaryProtectCharacters;
QString SummaryProtectPattern;

QString FrequencyMeasurementName = QStringLiteral("!Frequency!");
QString AutoRunName = QStringLiteral("!Auto!");
// All four start with the same placeholder, so only the array position tells them apart.
QString TimeMeasurementNames[TimeMeasurementNameCount] = { QStringLiteral("!Time!"), QStringLiteral("!Time!"),
    QStringLiteral("!Time!"), QStringLiteral("!Time!") };
QString TimeSymbolName = QStringLiteral("!t!");

}

namespace DataModelValues {
// Holds a double, so this variant is valid, unlike DefaultInvalidVariant, which is
// default-constructed and returns false from isValid().
const QVariant DefaultZeroVariant(0.0);
const QVariant DefaultSecondZeroVariant(0.0);
const QVariant DefaultInvalidVariant;
}
