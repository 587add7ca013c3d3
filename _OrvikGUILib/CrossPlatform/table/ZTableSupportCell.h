#pragma once
#include <QHash>
#include <cstdint>

namespace ZTableSupport {
// The key of every cell, column and row table of a table section: -1 is no cell, -2 marks the
// whole-column keys (-2, column) and whole-row keys (row, -2). A plain value; any thread.
struct Cell
{
    int32_t row = -1;
    int32_t column = -1;

    Cell() = default;
    Cell(int32_t r, int32_t c)
        : row(r)
        , column(c)
    {
    }
    bool IsValid() const { return row >= 0 && column >= 0; }
    bool operator==(const Cell& other) const { return row == other.row && column == other.column; }
    bool operator!=(const Cell& other) const { return !(*this == other); }
};

// The widest column the key rule row * 500 + column keeps apart from the next row.
constexpr int MaxColumns = 500;

// row * 500 + column in wrapping 32-bit arithmetic.
inline uint qHash(const Cell& cell, uint seed = 0)
{
    const uint32_t key = uint32_t(cell.row) * 500u + uint32_t(cell.column);
    return uint(key) ^ seed;
}

// A block of moved columns: first to last (inclusive) goes in front of column `to`, numbered
// before the move.
struct ColumnMoveInfo
{
    int first = -1;
    int last = -1;
    int to = -1;
};
} // namespace ZTableSupport
