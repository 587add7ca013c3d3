#pragma once

#include <cstdint>

class ZDataSource;

// The calculated kinds a saved experiment's data-source entries make, one row per source type: each
// makes an empty source of its kind, which then loads the entry. Null for a type that is not a kind
// of this table.
ZDataSource* MakeCalculatedSourceForLoading(int32_t sourceType);
