#pragma once

#include <QUuid>

#include <cstdint>

class ZDataSet;
class ZUserEnteredDataMeasurement;

namespace ZData {
class IDataMeasurement;
}

// How a calculated measurement finds its inputs and the data sets a run reads of them. Main thread only.
namespace CalculationInputLookup {
// The measurement of that EUID in the repository; null when there is none.
ZData::IDataMeasurement* FindInputMeasurement(const QUuid& euid);
// A table of values typed in that keeps no data set per run: its numbered data sets are matched to runs.
ZUserEnteredDataMeasurement* UntrackedTable(ZData::IDataMeasurement* input);
// The table's data set of the run's number, else its newest one numbered below it.
ZDataSet* TableDataSetForRun(ZData::IDataMeasurement& table, int32_t number);
} // namespace CalculationInputLookup
