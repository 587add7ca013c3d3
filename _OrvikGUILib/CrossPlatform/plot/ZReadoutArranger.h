#pragma once
#include "_OrvikGUILib/CrossPlatform/plot/model/ZReadoutLayout.h"

#include <QRectF>
#include <QVector>

class IArrangedReadout;
class QGraphicsItem;
class ZDataArea;
class ZPlotArea;

// Places a plot's legend and movable read-outs together, by ZReadoutLayout, from what each says it needs
// and the points the plot draws: whatever asks for it (a box shown, grown or moved with its value, the
// plot resized or rescaled, its runs changed) gets one arrangement of all of them on the next turn of the
// event loop, before the plot is painted. The read-outs are found in the plot's items, so that one that
// leaves it is left out. Owned by its plot area. Main thread only.
class ZReadoutArranger
{
public:
    explicit ZReadoutArranger(ZPlotArea& plotArea);

    // The item (a read-out's box) is placed by the read-out while it stands in the plot.
    static void MarkAsReadout(QGraphicsItem& item, IArrangedReadout* readout);
    static void Unmark(QGraphicsItem& item);
    // A box drawn over the data (a selected range) that read-outs keep clear of where there is room.
    static void MarkAsYielding(QGraphicsItem& item);
    static bool IsReadout(const QGraphicsItem& item);
    static bool IsYielding(const QGraphicsItem& item);

    // The arranger of the plot the item stands in; null outside a plot.
    static ZReadoutArranger* Of(const QGraphicsItem* item);
    // An arrangement of the plot the item stands in, on the next turn; nothing outside a plot.
    static void RequestFor(const QGraphicsItem* item);

    void Request();
    bool IsPending() const { return mPending; }
    // At once; printing, every read-out but the legend stays where it shows, and the legend is placed
    // with the size the sheet gives it.
    void ArrangeNow(bool printing = false);

private:
    void CollectReadouts(const QGraphicsItem& item, QVector<IArrangedReadout*>& readouts,
        QVector<QRectF>& yielding, const ZDataArea& area) const;
    QVector<QRectF> DrawnPoints(const ZDataArea& area) const;

    ZPlotArea& mPlotArea;
    bool mPending = false;
    bool mArranging = false;
    // What the last arrangement was asked and answered: the same question is not worked out again.
    ZReadoutLayout::Input mAsked;
    QVector<ZReadoutLayout::Place> mAnswer;
    bool mAnswered = false;
};
