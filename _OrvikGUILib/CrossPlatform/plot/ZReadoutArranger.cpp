/*
 * Folds requests into one queued ArrangeNow, which walks the plot's items for marked boxes, asks
 * each read-out to describe its own, adds the drawn points, lets ZReadoutLayout work out the
 * places and hands them back. The marks live in the items' own data, so no list of read-outs is
 * kept here. Boxes, yielding ranges and points are all given in the data area's coordinates.
 * mPending keeps a second call from being queued, mArranging keeps a box's own move from asking
 * again, and the last screen question is kept with its answer to save layout work.
 */
#include "_OrvikGUILib/CrossPlatform/plot/ZReadoutArranger.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikGUILib/CrossPlatform/plot/IArrangedReadout.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"

#include <QGraphicsItem>
#include <QMetaObject>
#include <QPointer>
#include <QVariant>

#include <algorithm>

namespace {

// The item data that carries a read-out (its owner, as a pointer) or marks a yielding box.
constexpr int ReadoutKey = 0x52454144;
constexpr int YieldingKey = ReadoutKey + 1;

// A run of more rows than this draws a line rather than points one can lose under a box; its rows are
// not read at each arrangement.
constexpr int MostPointRows = 2000;

// A field that the layout reads but this comparison leaves out would let ArrangeNow reuse places
// worked out for another question, so a new field of Box belongs here too.
bool SameBox(const ZReadoutLayout::Box& a, const ZReadoutLayout::Box& b)
{
    return a.mKey == b.mKey && a.mKind == b.mKind && a.mSize == b.mSize && a.mWish == b.mWish
        && a.mStays == b.mStays && a.mAvoidsPoints == b.mAvoidsPoints
        && a.mAvoidsYielding == b.mAvoidsYielding && a.mScales == b.mScales && a.mOwnPoint == b.mOwnPoint;
}

bool SameQuestion(const ZReadoutLayout::Input& a, const ZReadoutLayout::Input& b)
{
    // The sizes are compared first because the loop below indexes both lists with one counter.
    // Order counts: the same boxes in another order are a new question, since places answer them
    // by index.
    if (a.mArea != b.mArea || a.mGap != b.mGap || a.mYielding != b.mYielding || a.mPoints != b.mPoints
        || a.mBoxes.size() != b.mBoxes.size())
        return false;
    for (int i = 0; i < a.mBoxes.size(); ++i) {
        if (!SameBox(a.mBoxes[i], b.mBoxes[i]))
            return false;
    }
    return true;
}

IArrangedReadout* ReadoutOf(const QGraphicsItem& item)
{
    const QVariant carried = item.data(ReadoutKey);
    // The pointer was stored as a void* made from an IArrangedReadout*, so it must be cast back to
    // exactly that type.
    return carried.isValid() ? static_cast<IArrangedReadout*>(carried.value<void*>()) : nullptr;
}

} // namespace

ZReadoutArranger::ZReadoutArranger(ZPlotArea& plotArea)
    : mPlotArea(plotArea)
{
}

// The item holds a bare pointer and does not own the read-out, which must outlive the mark or be
// unmarked first.
void ZReadoutArranger::MarkAsReadout(QGraphicsItem& item, IArrangedReadout* readout)
{
    item.setData(ReadoutKey, QVariant::fromValue(static_cast<void*>(readout)));
}

void ZReadoutArranger::Unmark(QGraphicsItem& item)
{
    item.setData(ReadoutKey, QVariant());
    item.setData(YieldingKey, QVariant());
}

void ZReadoutArranger::MarkAsYielding(QGraphicsItem& item)
{
    // A tool's box that yields (a range) is no read-out the arrangement places.
    item.setData(ReadoutKey, QVariant());
    item.setData(YieldingKey, true);
}

bool ZReadoutArranger::IsReadout(const QGraphicsItem& item)
{
    return ReadoutOf(item) != nullptr;
}

bool ZReadoutArranger::IsYielding(const QGraphicsItem& item)
{
    return item.data(YieldingKey).toBool();
}

// Starts at the item itself and climbs its parents, so the nearest plot area answers, and a plot
// area passed in gives its own arranger.
ZReadoutArranger* ZReadoutArranger::Of(const QGraphicsItem* item)
{
    // A plot area being taken down is no longer one: its items are not arranged meanwhile.
    for (const QGraphicsItem* at = item; at; at = at->parentItem()) {
        if (auto* plotArea = dynamic_cast<const ZPlotArea*>(at))
            return &const_cast<ZPlotArea*>(plotArea)->GetReadoutArranger();
    }
    return nullptr;
}

void ZReadoutArranger::RequestFor(const QGraphicsItem* item)
{
    if (ZReadoutArranger* arranger = Of(item))
        arranger->Request();
}

void ZReadoutArranger::Request()
{
    // Asked while it places the boxes, by a box it moved: what it placed is what it was asked.
    if (mPending || mArranging)
        return;
    mPending = true;
    // The plot area can be gone when its turn comes. The guarded pointer is then null, and the
    // arranger, which the plot area owns, is reached through it rather than through a captured
    // this.
    const QPointer<ZPlotArea> plotArea(&mPlotArea);
    QMetaObject::invokeMethod(
        &mPlotArea,
        [plotArea] {
            if (plotArea)
                plotArea->GetReadoutArranger().ArrangeNow();
        },
        Qt::QueuedConnection);
}

void ZReadoutArranger::CollectReadouts(const QGraphicsItem& item, QVector<IArrangedReadout*>& readouts,
    QVector<QRectF>& yielding, const ZDataArea& area) const
{
    for (const QGraphicsItem* child : item.childItems()) {
        if (!child->isVisible())
            continue;
        // A marked box ends the descent, so marks on its children are not seen. This mark is
        // tested first: an item carrying both counts as a read-out.
        if (IArrangedReadout* readout = ReadoutOf(*child)) {
            readouts << readout;
            continue;
        }
        if (IsYielding(*child)) {
            yielding << area.mapRectFromItem(child, child->boundingRect());
            continue;
        }
        CollectReadouts(*child, readouts, yielding, area);
    }
}

QVector<QRectF> ZReadoutArranger::DrawnPoints(const ZDataArea& area) const
{
    QVector<QRectF> points;
    const QRectF inside(QPointF(), area.size());
    for (ZRenderSet* renderSet : mPlotArea.GetRenderSets()) {
        for (ZTwoDimensionDataRender* renderer : renderSet->GetRenderers()) {
            if (!renderer || !renderer->isVisible() || !renderer->GetBasicProperties().mShowRenderer)
                continue;
            ZData::IDataBundle2D* bundle = renderer->GetBundle();
            // A run that records is drawn as it comes: boxes do not move out of its way meanwhile.
            if (!bundle || bundle->IsAnyInputCollecting())
                continue;
            const int rows = bundle->GetNumberOfValidRows();
            // A run of 2000 valid rows is still read; one of 2001 adds no points.
            if (rows <= 0 || rows > MostPointRows)
                continue;
            // The square to keep clear is the symbol plus one pixel on each side, and at least 8
            // wide: symbol size 4 gives 8, size 10 gives 12. A size 10 point at (50, 40) thus
            // covers 44 to 56 across and 34 to 46 down.
            const double side = std::max(6, renderer->GetBasicProperties().mDataSymbolSize) + 2.0;
            for (int row = 0; row < rows; ++row) {
                ZDataValue x;
                ZDataValue y;
                QPointF pixel;
                if (bundle->GetRawDataAtIndex2D(row, x, y) != 0 || !renderer->MapToPixels(x, y, pixel))
                    continue;
                const QPointF at = area.mapFromItem(renderer, pixel);
                if (inside.contains(at))
                    points << QRectF(at.x() - side / 2.0, at.y() - side / 2.0, side, side);
            }
        }
    }
    return points;
}

void ZReadoutArranger::ArrangeNow(bool printing)
{
    // Cleared before the early return, so that a call that finds no usable area does not block
    // later requests.
    mPending = false;
    ZDataArea* area = mPlotArea.GetDataArea();
    if (mArranging || !area || area->size().isEmpty())
        return;
    mArranging = true;
    QVector<IArrangedReadout*> readouts;
    ZReadoutLayout::Input input;
    input.mArea = QRectF(QPointF(), area->size());
    CollectReadouts(mPlotArea, readouts, input.mYielding, *area);
    // Runs index for index with input.mBoxes: a read-out that declines to be described enters
    // neither list, so places[i] belongs to described[i].
    QVector<IArrangedReadout*> described;
    for (IArrangedReadout* readout : readouts) {
        ZReadoutLayout::Box box;
        if (!readout->DescribeReadout(*area, printing, box))
            continue;
        // The sheet shows the read-outs where the screen does; only the legend takes its printed size.
        if (printing && box.mKind != ZReadoutLayout::Legend)
            box.mStays = true;
        input.mBoxes << box;
        described << readout;
    }
    // With no box to place, the rows need not be read.
    if (!input.mBoxes.isEmpty())
        input.mPoints = DrawnPoints(*area);
    QVector<ZReadoutLayout::Place> places;
    // Printing neither uses nor replaces the remembered answer, so the next screen arrangement is
    // still compared with the last screen question.
    if (!printing && mAnswered && SameQuestion(input, mAsked)) {
        places = mAnswer;
    } else {
        places = ZReadoutLayout::Compute(input);
        if (!printing) {
            mAsked = input;
            mAnswer = places;
            mAnswered = true;
        }
    }
    for (int i = 0; i < described.size(); ++i) {
        if (!printing || input.mBoxes[i].mKind == ZReadoutLayout::Legend)
            described[i]->PlaceReadout(*area, places[i]);
    }
    mArranging = false;
}
