#pragma once
#include <QString>
#include <QStringList>

// Names of the values of the data model's enumerations, indexed by value; entries past the named
// ones are empty, and a value outside a table has no name.
namespace DataModelNameTables {
extern const QStringList DataErrorNames; // 18 entries
extern const QStringList CurveFitTypeNames; // 19 entries
extern const QStringList DataChangeReasonNames; // 13 entries
extern const QStringList DataChangeTypeNames; // 9 entries
extern const QStringList FrameModeNames; // 3 entries
extern const QStringList AlignmentModeNames; // 4 entries

QString DataErrorName(int code);
QString CurveFitTypeName(int code);
QString DataChangeReasonName(int code);
QString DataChangeTypeName(int code);
QString FrameModeName(int code);
QString AlignmentModeName(int code);
}

using namespace DataModelNameTables;
