#pragma once
#include <QString>

class ZDataSet;
class ZDataToken;
class ZDataValue;

// A diagnostic that compares two measurements, or two data sets, value by value within a tolerance and
// reports in fixed English lines; nothing in the user interface reaches it. Main thread.

// 0 when both are unset or they differ by less than epsilon (difference = |a - b| then); -1 when one
// alone is unset; -2 when either is not usable; -3 when they differ by epsilon or more.
int CompareDataValues(const ZDataValue& a, const ZDataValue& b, double epsilon, double& difference);
// Appends the comparison's lines to report; true when every value matches.
bool CompareDataSets(ZDataSet* a, ZDataSet* b, double epsilon, QString& report);
// The tokens' data sets (direct), or every data set of one measurement against its partner in the
// other; the report is shown through the user asker. True when everything matches.
bool CompareMeasurements(const ZDataToken& a, const ZDataToken& b, bool direct, double epsilon);
