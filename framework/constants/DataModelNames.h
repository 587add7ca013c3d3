#pragma once
#include <QMap>
#include <QString>
#include <QVariant>

// Saved-element names, mime formats, default names and patterns of the data model.
namespace DataModelXmlNames {
// The name factory's section: "namespace" elements named by "name", holding "nameID" with "value".
extern const QString NamespaceElement;
extern const QString NamespaceNameAttribute;
extern const QString NameIdElement;
extern const QString NameIdValueAttribute;
// Numbered sensor names: "SensorName" with "value", holding "sensor" with "index".
extern const QString SensorNameElement;
extern const QString SensorNameValueAttribute;
extern const QString SensorElement;
extern const QString SensorIndexAttribute;
}

namespace DataTokenMimeFormats {
extern const QString DataTokenMimeFormat;
extern const QString DataTokenIndMimeFormat;
}

namespace DataModelNames {
// Prefix of the value-cache file names.
extern const QString ValueCacheFilePrefix;
// Namespace of an identifier made without one; also the "no source" entry of source menus.
extern const QString NoneName;

// Language-dependent patterns and names; the start-up replaces them with the texts below.
extern QString SamplingRateTextPattern; // %1 number, %2 unit name
extern QString HoursUnitName; // empty: the catalog's name is used
extern QString DaysUnitName;
extern QString DataSetNamePattern; // %1 the data set's number
extern QString UserEnteredDataSetNamePattern;
extern QMap<int, QString> SummaryTextPatterns; // by summary kind 1 to 6
extern QString SummaryProtectCharacters;
extern QString SummaryProtectPattern; // %1 the text to protect

// Placeholder names that the repository's setters replace.
extern QString FrequencyMeasurementName;
extern QString AutoRunName;
constexpr int TimeMeasurementNameCount = 4;
extern QString TimeMeasurementNames[TimeMeasurementNameCount];
extern QString TimeSymbolName;

constexpr int SamplingRateTextPatternTextId = 10126;
constexpr int HoursUnitNameTextId = 20001;
constexpr int DaysUnitNameTextId = 20002;
constexpr int DataSetNamePatternTextId = 10180;
constexpr int UserEnteredDataSetNamePatternTextId = 10177;
constexpr int FirstSummaryKind = 1;
constexpr int LastSummaryKind = 6;
constexpr int FirstSummaryTextId = 11999; // kind 1; kinds 2 to 6 follow
constexpr int SummaryProtectCharactersTextId = 12723;
constexpr int SummaryProtectPatternTextId = 12724;
// The labels of quick calculations: a template with "%1" per kind, and the unit characters that make a
// unit wrapped before the template takes it.
constexpr int FirstQuickCalcKind = 1;
constexpr int LastQuickCalcKind = 6;
constexpr int FirstQuickCalcTemplateTextId = 12700; // kind 1; kinds 2 to 6 follow
constexpr int QuickCalcUnitOperatorsTextId = 12723;
constexpr int QuickCalcUnitWrapperTextId = 12724;
constexpr int AutoRunNameTextId = 11643;
}

namespace DataModelValues {
// Tolerance with which range ends are compared.
constexpr double RangeComparisonTolerance = 1e-9;
// Default values of the variant fields of a data bundle.
extern const QVariant DefaultZeroVariant;
extern const QVariant DefaultSecondZeroVariant;
extern const QVariant DefaultInvalidVariant;
}

using namespace DataModelXmlNames;
using namespace DataTokenMimeFormats;
using namespace DataModelNames;
using namespace DataModelValues;
