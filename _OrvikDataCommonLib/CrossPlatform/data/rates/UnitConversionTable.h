#pragma once

#include <QHash>

#include <cstdint>

// A fixed table of conversion functions keyed by (from unit, to unit). Filled once before main runs and
// only read afterwards, without a lock.
class UnitConversionTable
{
public:
    using Function = double (*)(double);

    void Add(int32_t from, int32_t to, Function function) { mFunctions[Key(from, to)] = function; }
    Function Find(int32_t from, int32_t to) const { return mFunctions.value(Key(from, to), nullptr); }

private:
    static quint64 Key(int32_t from, int32_t to)
    {
        return (quint64(uint32_t(from)) << 32) | uint32_t(to);
    }

    QHash<quint64, Function> mFunctions;
};
