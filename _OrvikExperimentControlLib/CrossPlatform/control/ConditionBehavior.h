#pragma once

#include <QString>

#include <cstdint>

namespace Conditions {
// What a condition tests; the names are the texts of saved conditions.
enum ConditionBehavior : int32_t {
    None = 0,
    Immediate = 1,
    PositiveEdge = 2,
    NegativeEdge = 3,
    IsAbove = 4,
    IsBelow = 5,
    Equals = 6
};

// "***Bad value***" for a code outside the table.
QString ConditionBehaviorName(int32_t behavior);
// One of the seven names gives its code; any other text is read as an integer (0 when it is none).
int32_t ConditionBehaviorFromText(const QString& text);
} // namespace Conditions
