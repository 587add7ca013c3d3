#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZPhysicalQuantity.h"

#include <QHash>

#include <cmath>

#include <cstdint>

// A fixed table of conversion functions keyed by (from unit, to unit). Filled once before main runs and
// only read afterwards, without a lock.
class UnitConversionTable
{
public:
    using Function = double (*)(double);

    void Add(int32_t from, int32_t to, Function function) { mFunctions[Key(from, to)] = function; }
    Function Find(int32_t from, int32_t to) const { return mFunctions.value(Key(from, to), nullptr); }

    // Converts the quantity into the unit as a set, valid value (an imaginary one becomes NaN); false,
    // with the quantity unchanged, when the table has no such conversion.
    bool Convert(ZPhysicalQuantity& quantity, int32_t unit) const
    {
        const Function function = Find(quantity.GetUnit(), unit);
        if (!function)
            return false;
        const double x = quantity.IsImaginary() ? std::nan("") : quantity.GetValue();
        static_cast<ZDataValue&>(quantity) = ZDataValue::MakeSet(function(x));
        quantity.SetUnit(unit);
        quantity.SetValidFlag(true);
        return true;
    }

private:
    static quint64 Key(int32_t from, int32_t to) { return (quint64(uint32_t(from)) << 32) | uint32_t(to); }

    QHash<quint64, Function> mFunctions;
};
