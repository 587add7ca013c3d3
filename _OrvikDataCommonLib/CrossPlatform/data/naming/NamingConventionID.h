#pragma once
#include <cstdint>

namespace ZData {
// Which of a data source's names a label shows; sources, bundles and selectors share the values.
namespace NamingConventionID {
enum Enum : int32_t {
    GenericTypeName = 0,
    ShortName = 1,
    LongName = 2,
    SymbolName = 3,
    MeasurementName = 4,
    // A name kept by the selector instead of one of the source's.
    CustomName = 5
};
} // namespace NamingConventionID
} // namespace ZData
