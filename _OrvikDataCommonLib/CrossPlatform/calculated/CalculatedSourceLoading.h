#pragma once

#include <cstdint>

class ZDataMeasurement;
class ZDataSource;

// The calculated kinds a saved experiment's data-source entries make, one row per source type: each
// makes an empty source of its kind, which then loads the entry. Null for a type that is not a kind
// of this table.
ZDataSource* MakeCalculatedSourceForLoading(int32_t sourceType);

// The same for the measurements whose rows users and tools write (user-entered, sense-and-control,
// configurable and video-analysis kinds).
ZDataMeasurement* MakeWrittenSourceForLoading(int32_t sourceType);
