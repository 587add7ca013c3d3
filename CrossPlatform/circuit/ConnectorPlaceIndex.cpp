#include "CrossPlatform/circuit/ConnectorPlaceIndex.h"

#include "CrossPlatform/circuit/Connector.h"

#include <cmath>

qint64 ConnectorPlaceIndex::CellOf(double coordinate)
{
    // A spot beyond any usable coordinate, or none at all, shares the outermost cell.
    constexpr double Bound = 1e12;
    if (!(coordinate > -Bound))
        return static_cast<qint64>(-Bound / CellSize);
    if (!(coordinate < Bound))
        return static_cast<qint64>(Bound / CellSize);
    return static_cast<qint64>(std::floor(coordinate / CellSize));
}

bool ConnectorPlaceIndex::Place(Connector* connector, const QPointF& position)
{
    if (!connector)
        return false;
    const quint64 cell = CellKey(CellOf(position.x()), CellOf(position.y()));
    const auto held = mCellOf.find(connector);
    const bool fresh = held == mCellOf.end();
    if (!fresh) {
        if (held.value().first == cell)
            return false;
        const auto from = mCells.find(held.value().first);
        if (from != mCells.end()) {
            from.value().removeOne(connector);
            if (from.value().isEmpty())
                mCells.erase(from);
        }
        held.value().first = cell;
    } else {
        mCellOf.insert(connector, { cell, connector });
    }
    mCells[cell].append(connector);
    return fresh;
}

void ConnectorPlaceIndex::Remove(const QObject* object)
{
    const auto held = mCellOf.find(object);
    if (held == mCellOf.end())
        return;
    const auto from = mCells.find(held.value().first);
    if (from != mCells.end()) {
        // Only addresses are compared: the connector may be half destroyed.
        QVector<Connector*>& connectors = from.value();
        for (int i = 0; i < connectors.size(); ++i) {
            if (static_cast<const QObject*>(connectors.at(i)) == object) {
                connectors.remove(i);
                break;
            }
        }
        if (connectors.isEmpty())
            mCells.erase(from);
    }
    mCellOf.erase(held);
}

QVector<Connector*> ConnectorPlaceIndex::Near(const QPointF& position, double reach) const
{
    QVector<Connector*> found;
    if (!std::isfinite(position.x()) || !std::isfinite(position.y()) || !(reach >= 0))
        return found;
    const qint64 left = CellOf(position.x() - reach);
    const qint64 right = CellOf(position.x() + reach);
    const qint64 top = CellOf(position.y() - reach);
    const qint64 bottom = CellOf(position.y() + reach);
    for (qint64 column = left; column <= right; ++column) {
        for (qint64 row = top; row <= bottom; ++row) {
            const auto cell = mCells.constFind(CellKey(column, row));
            if (cell != mCells.constEnd())
                found += cell.value();
        }
    }
    return found;
}

void ConnectorPlaceIndex::Clear()
{
    mCells.clear();
    mCellOf.clear();
}
