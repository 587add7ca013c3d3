#pragma once
#include <QHash>
#include <QPair>
#include <QPointF>
#include <QVector>

class Connector;
class QObject;

// The connectors of one diagram by the cell of a coarse grid that their position lies in, so that
// the ones on or near a spot are found without walking all of them. Positions are whatever the
// owner gives; the owner places a connector again whenever it moves. An entry goes by the object's
// address, so it can be dropped while the connector is being destroyed.
class ConnectorPlaceIndex
{
public:
    static constexpr double CellSize = 20;

    // Places the connector at the position, moving it from where it was; true when it was not held.
    bool Place(Connector* connector, const QPointF& position);
    void Remove(const QObject* object);
    bool Contains(const QObject* object) const { return mCellOf.contains(object); }
    // The connector placed as the object; null when it is not held. Usable as a key only once the
    // object is being destroyed.
    Connector* Find(const QObject* object) const { return mCellOf.value(object).second; }
    // Every connector placed within reach of the position on both axes, with some farther ones;
    // in no particular order.
    QVector<Connector*> Near(const QPointF& position, double reach) const;
    void Clear();

private:
    static quint64 CellKey(qint64 column, qint64 row)
    {
        return (static_cast<quint64>(column) << 32) ^ (static_cast<quint64>(row) & 0xffffffffu);
    }
    static qint64 CellOf(double coordinate);

    QHash<quint64, QVector<Connector*>> mCells;
    QHash<const QObject*, QPair<quint64, Connector*>> mCellOf;
};
