#pragma once
#include <QMap>
#include <QString>

// Constants of the experiment repository and its text export.
namespace RepositoryConstants {
// Written after the last column of every exported line.
extern const QString ExportRecordEnd;
// Name of imported and new user-entered data sets; localised at start-up.
extern QString DefaultDataSetName;
constexpr int DefaultDataSetNameTextId = 10179;
// One device's entry in the sampling-rates run parameter: %1 device name, %2 rate text.
extern QString ParameterLabelFormat;
// Texts shown in place of the values 0 to 4 of the enumerated run parameter.
extern QMap<int, QString> ParameterValueTexts;
}

using namespace RepositoryConstants;
