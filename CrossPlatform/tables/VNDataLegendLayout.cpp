/*
 * Lays out the legend's sections, keeps the legend inside the data area and handles scrolling,
 * dragging, painting, saving and its place among the read-outs. A section's size change leads to
 * UpdateGeometry, which takes the size from ComputeLayout, applies it and then pulls the legend
 * back inside. mLayoutInProgress marks the legend's own steps, so the size handlers do not start
 * another layout from them. mUserPosition keeps the place chosen by dragging apart from pos(),
 * which may be a place forced by the area. An active print layout suspends the screen's layout.
 */
#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/tables/VNDataLegend.h"
#include "CrossPlatform/tables/VNDataLegendContent.h"
#include "CrossPlatform/tables/VNDataLegendHeader.h"
#include "CrossPlatform/tables/VNDataLegendIndexTable.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZReadoutArranger.h"
#include "framework/core/geometry/GeometryHelpers.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDomElement>
#include <QGraphicsProxyWidget>
#include <QGraphicsSceneEvent>
#include <QPainter>
#include <QScrollBar>
#include <cmath>

namespace {

// Shared by every legend: a wheel event that arrives while one is being handled does nothing.
bool gLegendWheelBusy = false;

// A saved coordinate that is not a finite number reads as 0.
double FiniteOrZero(double value)
{
    return std::isfinite(value) ? value : 0.0;
}

} // namespace

// ---- geometry ----

QRectF VNDataLegend::GetDataAreaRect() const
{
    ZDataArea* dataArea = mPlotArea ? mPlotArea->GetDataArea() : nullptr;
    if (!dataArea)
        return QRectF();
    // The legend's pos() is in its parent's coordinates, so the area is mapped there before the
    // two are compared.
    QGraphicsItem* frame = parentItem();
    return frame ? dataArea->mapRectToItem(frame, dataArea->rect()) : dataArea->geometry();
}

// Only the height is reduced; the top stays the area's. An area 200 high with a header of 20
// leaves 200 - (20 + 3) - 7 = 170 for the rows.
QRectF VNDataLegend::GetMaximumSectionRect() const
{
    QRectF area = GetDataAreaRect();
    if (area.isNull())
        return QRectF();
    double height = area.height();
    // The rows begin below the header and its gap: the legend's frame ends with them inside the area.
    if (mHeader && mHeader->isVisibleTo(this))
        height -= mHeader->GetGridRect().height() + mHeaderGap;
    height -= rect().top() + mTopMargin;
    area.setHeight(std::max(0.0, height));
    return area;
}

// Without a data area the room is 0, and so is the result.
double VNDataLegend::GetSectionHeight(double rowsHeight) const
{
    const double most = GetMaximumSectionRect().height();
    if (rowsHeight <= most)
        return std::max(0.0, rowsHeight);
    // Rows that do not all fit show whole: the scroll bar steps by rows, and no row's symbol stands
    // half out of the frame.
    const double row = mContent ? mContent->GetRowHeight(0) : 0.0;
    // With room for 170 and rows of 20, floor(170 / 20) = 8 rows give 160, and the remaining 10
    // stay unused. Rows of varying height, or room for less than one row, take all the room
    // instead.
    if (mContent && !mContent->HasVariableRowHeights() && row > 0.0 && most >= row)
        return std::floor(most / row) * row;
    return std::max(0.0, most);
}

// The empty corner above the index and left of the header. It is one less in each direction
// because drawRect with a thin pen covers one pixel more than the rectangle's size.
QRectF VNDataLegend::GetCornerRect() const
{
    const QRectF index = mIndexTable->geometry();
    const QRectF header = mHeader->geometry();
    return QRectF(index.x(), header.y(), index.width() - 1.0, header.height() - 1.0);
}

// Places the sections and returns the frame they need; the caller applies the size. It also shows
// or hides the scroll bar and may move the legend through KeepInsideDataArea, so it is more than a
// query.
QRectF VNDataLegend::ComputeLayout()
{
    // The sections stay as the screen had them while a sheet prints.
    if (mPrint.active)
        return rect();
    QRectF index;
    QRectF header;
    QRectF content;
    QRectF bar;
    QRectF result(0.0, 0.0, 0.0, 0.0);
    // Visibility is asked relative to the legend: isVisible() would be false for every section of
    // a hidden legend, and its layout would collapse.
    const bool indexShown = mIndexTable->isVisibleTo(this);
    const bool headerShown = mHeader->isVisibleTo(this);
    const bool contentShown = mContent->isVisibleTo(this);
    if (contentShown)
        content = mContent->GetPreferredRect();
    if (headerShown)
        header = mHeader->GetGridRect();
    if (indexShown)
        index = mIndexTable->GetPreferredRect();
    if (mScrollBarProxy->isVisibleTo(this))
        bar = mScrollBarProxy->geometry();

    double x = rect().left() + mLeftMargin;
    double y = rect().top() + mTopMargin;
    // Each section shown later overwrites the frame's right and bottom edges set by the one
    // before. An index 60 wide runs from 7 to 67, so the header begins at 70; a header 20 high
    // ends at 27, which moves the index and the content down to 30.
    if (indexShown) {
        index.moveTo(x, y);
        x = index.right() + mIndexGap;
        result.setRight(index.right() + mRightMargin);
        result.setBottom(index.bottom() + mBottomMargin);
    }
    if (headerShown) {
        header.moveTo(x, y);
        y = header.bottom() + mHeaderGap;
        index.moveTop(y);
        result.setRight(header.right() + mRightMargin);
        result.setBottom(header.bottom() + mBottomMargin);
    }
    if (contentShown) {
        content.moveTo(x, y);
        x = content.right() + mScrollBarGap;
        result.setRight(content.right() + mRightMargin);
        // Both sections must end at the same height to show the same rows, so the content takes
        // the index's bottom edge, and so does the frame.
        if (indexShown) {
            content.setBottom(index.bottom());
            result.setBottom(index.bottom());
        } else {
            const double bottom = std::min(GetDataAreaRect().bottom(), content.bottom() + mBottomMargin);
            content.setBottom(bottom);
            result.setBottom(bottom);
        }
        // The bar is needed only when the rows are higher than the space they got: ten rows of 20
        // in a content of 160 show it, eight do not.
        mScrollBarProxy->setVisible(mContent->GetGridRect().height() > content.height());
        mScrollBar->setVisible(mScrollBarProxy->isVisible());
    }
    if (mScrollBarProxy->isVisibleTo(this)) {
        bar.moveTo(x, y);
        // The content is widened over the gap to meet the bar.
        content.setRight(bar.left());
        bar.setBottom(content.bottom());
        // A bar that was hidden when its geometry was read above has no width yet, so it starts
        // with 15.
        if (bar.width() <= 0.0)
            bar.setWidth(15.0);
        result.setRight(bar.right() + mRightMargin);
    }
    if (!KeepInsideDataArea()) {
        mScrollBarProxy->show();
        mScrollBar->show();
    }
    if (headerShown)
        mHeader->setGeometry(header);
    if (indexShown)
        mIndexTable->setGeometry(index);
    if (contentShown) {
        // The content gets its new size first, as the scroll bar is then updated for the rows that
        // fit in it.
        mContent->setGeometry(content);
        mContent->UpdateScrollBar();
    }
    if (mScrollBarProxy->isVisibleTo(this)) {
        if (bar.width() <= 0.0)
            bar.setWidth(15.0);
        mScrollBarProxy->setGeometry(bar);
    }

    // A lower limit for the frame's width, from the preferred widths of the parts shown. For a
    // header alone, 100 wide at a left edge of 7, it is 100 + 14 = 114.
    int minimum = 0;
    if (contentShown) {
        minimum = int(mContent->GetPreferredRect().width());
        if (indexShown)
            minimum = int(mIndexTable->GetPreferredRect().width() + minimum);
        if (mScrollBarProxy->isVisibleTo(this))
            minimum += mScrollBar->width();
    } else if (headerShown) {
        minimum = int(mHeader->GetGridRect().width() + int(2.0 * header.left()));
    }
    if (result.width() < minimum)
        result.setWidth(minimum);
    return result;
}

void VNDataLegend::FitContentAndRelayout()
{
    mContent->FitSizeToGrid(true, true, false);
    UpdateGeometry();
}

void VNDataLegend::UpdateGeometry()
{
    if (mPrint.active)
        return;
    // Only the size is taken from the layout; the legend stays at its position. With the flag set,
    // resizeEvent lays out the sections for the new size instead of calling back into this method.
    const QRectF wanted = ComputeLayout();
    mLayoutInProgress = true;
    setGeometry(QRectF(pos(), wanted.size()));
    mLayoutInProgress = false;
    // A legend grown by a run or a name must not reach past the data area's edge.
    KeepInsideDataArea();

    const int rows = GetRowCount();
    // True when the content is scrolled, shows its last row and still has height left under it, as
    // after runs were removed or the area grew.
    if (size().height() > 0.0 && rows > 0 && mContent->GetLastVisibleRow(true) == rows - 1
        && mContent->GetVisibleRowCount() * mContent->GetRowHeight(0) < mContent->size().height()
        && mContent->GetScrollOffset() != 0.0) {
        // Every row fits again: back to the top.
        const int scrolled = int(-mContent->GetScrollOffset());
        // Zeroed before the scroll bar is updated: when the bar's new value reaches
        // OnVerticalScrollValueChanged, the difference is 0 and the rows are not scrolled a second
        // time.
        mScrollValue = 0;
        mContent->ScrollRows(scrolled);
        mIndexTable->ScrollRows(scrolled);
        mContent->UpdateScrollBar();
        // The items of the visible rows are shown again as the content paints them.
        HideCellItems();
    }
}

bool VNDataLegend::KeepInsideDataArea()
{
    const QRectF area = GetDataAreaRect();
    // The printed legend was placed for the sheet.
    if (area.isNull() || mPrint.active)
        return true;
    QRectF wanted(pos(), size());
    // Starts from the place chosen by dragging, not from the current one. A legend 100 wide
    // dragged to 300 stands at 150 in an area 250 wide that begins at 0, and goes back to 300 once
    // the area is 500 wide.
    if (mUserPlaced)
        wanted.moveTopLeft(mUserPosition);
    bool fits = true;
    if (wanted.height() > area.height()) {
        mScrollBarProxy->show();
        mScrollBar->show();
        fits = false;
    }
    const QRectF inside = ConstrainRectInRect(wanted, area);
    // Moved in as a layout step: the place the person chose stays kept, for an area that grows again.
    if (!FuzzyEqualPoints(inside.topLeft(), pos())) {
        // The old value is put back instead of false, because this may run inside a layout that
        // still needs the flag.
        const bool layout = mLayoutInProgress;
        mLayoutInProgress = true;
        setPos(inside.topLeft());
        mLayoutInProgress = layout;
    }
    // Where it stands among the pane's read-outs and points is the arrangement's.
    ZReadoutArranger::RequestFor(this);
    return fits;
}

void VNDataLegend::OnContentSizeChanged(ZTableSection&)
{
    if (mLayoutInProgress)
        return;
    // A content resized from outside the legend's own layout also drops the header's highlight.
    ClearHeaderHighlight();
    UpdateGeometry();
}

void VNDataLegend::OnHeaderSizeChanged(ZTableSection&)
{
    if (!mLayoutInProgress)
        UpdateGeometry();
}

void VNDataLegend::OnIndexSizeChanged(ZTableSection&)
{
    if (!mLayoutInProgress)
        UpdateGeometry();
}

// A resize by the legend's own layout only fits the sections to it. One from outside is followed
// by a full UpdateGeometry, so the legend ends at the size its sections need.
void VNDataLegend::resizeEvent(QGraphicsSceneResizeEvent* event)
{
    QGraphicsWidget::resizeEvent(event);
    if (mPrint.active)
        return;
    if (mLayoutInProgress)
        ComputeLayout();
    Resized.Raise(*this, rect());
    if (!mLayoutInProgress) {
        UpdateGeometry();
        KeepInsideDataArea();
    }
    // Grown by a run, it may lie on points or read-outs now.
    ZReadoutArranger::RequestFor(this);
}

QVariant VNDataLegend::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // A hidden legend describes no read-out box, so showing or hiding it changes what the
    // arrangement has to place.
    if (change == ItemVisibleHasChanged)
        ZReadoutArranger::RequestFor(this);
    if (change != ItemPositionChange)
        return QGraphicsWidget::itemChange(change, value);
    // Qt sends this change before the move and uses the returned value as the position, so with a
    // data area each setPos ends inside it. A position that is not finite is replaced by the
    // current one.
    const QRectF area = GetDataAreaRect();
    QPointF wanted = value.toPointF();
    if (!std::isfinite(wanted.x()) || !std::isfinite(wanted.y()))
        wanted = pos();
    if (area.isNull())
        return wanted;
    const QRectF inside = ConstrainRectInRect(QRectF(wanted, size()), area);
    if (!FuzzyEqualPoints(inside.topLeft(), wanted))
        return inside.topLeft();
    return QGraphicsWidget::itemChange(change, wanted);
}

// ---- scrolling ----

void VNDataLegend::OnVerticalScrollValueChanged(int value)
{
    // The bar counts downwards while ScrollRows takes the opposite sign: going from 2 to 5 scrolls
    // by -3. Content and index scroll by the same number, which keeps each name beside its
    // symbols.
    const int rows = mScrollValue - value;
    mScrollValue = value;
    if (rows == 0)
        return;
    mContent->ScrollRows(rows);
    HideCellItems();
    mIndexTable->ScrollRows(rows);
    update();
}

void VNDataLegend::wheelEvent(QGraphicsSceneWheelEvent* event)
{
    // The bar clamps its value to its range, so a step beyond the first or last row changes
    // nothing.
    if (gLegendWheelBusy)
        return;
    gLegendWheelBusy = true;
    // One row per event, whatever the delta.
    if (event->orientation() == Qt::Vertical && mScrollBarProxy->isVisibleTo(this))
        mScrollBar->setValue(mScrollBar->value() + (event->delta() < 0 ? 1 : -1));
    // Accepted even without a scroll bar, so turning the wheel over the legend does not reach the
    // items beneath it.
    event->accept();
    update();
    gLegendWheelBusy = false;
}

// ---- pressing and dragging ----

void VNDataLegend::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // Other buttons start no drag, but the press is still accepted after the base class had it, so
    // it goes no further.
    if (!(event->buttons() & Qt::LeftButton)) {
        QGraphicsWidget::mousePressEvent(event);
        event->accept();
        return;
    }
    ClearHeaderHighlight();
    mDragging = true;
    mPressPosition = event->pos();
    mPressItemPosition = pos();
    event->accept();
    // A press on the empty corner clears the cell selection.
    if (mContent->isVisibleTo(this) && GetCornerRect().contains(event->pos()))
        mContent->ClearSelection(true);
    // Raised last, when the drag state and the selection are already up to date for the handlers.
    LegendPressed.Raise(*this);
}

void VNDataLegend::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (!mDragging) {
        QGraphicsWidget::mouseMoveEvent(event);
        return;
    }
    setCursor(Qt::ClosedHandCursor);
    // Moves by the pointer's distance from the pressed point, in the parent's coordinates. Pressed
    // at (10, 10) with the pointer now at (14, 12), the legend moves by (4, 2) and the pressed
    // point is under the pointer again.
    setPos(pos() + mapToParent(event->pos()) - mapToParent(mPressPosition));
    // Dragged, it stays where the teacher put it, and the read-outs keep clear of it.
    mUserPlaced = true;
    // Read back after setPos, because itemChange may have held the legend at the area's edge; the
    // place kept is the one reached.
    mUserPosition = pos();
    ZReadoutArranger::RequestFor(this);
    event->accept();
}

void VNDataLegend::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (mDragging)
        setCursor(Qt::OpenHandCursor);
    else
        QGraphicsWidget::mouseReleaseEvent(event);
    // A press released without a move leaves mUserPlaced as it was, so a mere click does not pin
    // the legend.
    mDragging = false;
    event->accept();
    update();
}

// ---- focus and painting ----

void VNDataLegend::focusInEvent(QFocusEvent* event)
{
    QGraphicsWidget::focusInEvent(event);
    mFocused = true;
    update();
    // Raised after mFocused is set, so a handler that asks HasFocusFrame gets the new state;
    // focusOutEvent keeps the same order.
    FocusChanged.Raise(*this, true);
}

void VNDataLegend::focusOutEvent(QFocusEvent* event)
{
    QGraphicsWidget::focusOutEvent(event);
    mFocused = false;
    update();
    FocusChanged.Raise(*this, false);
}

void VNDataLegend::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (mPrint.active) {
        PaintPrintLayout(painter);
        return;
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBackgroundMode(Qt::TransparentMode);
    painter->setPen(Qt::black);
    painter->setBrush(Qt::white);
    // The white frame is drawn first and the sections, as child items, are painted over it.
    painter->drawRect(rect());
    if (mHeader->isVisibleTo(this) && mIndexTable->isVisibleTo(this)) {
        painter->setPen(Qt::black);
        painter->setBrush(Qt::white);
        painter->drawRect(GetCornerRect());
    }
    if (mFocused) {
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(QColor(188, 202, 255, 180), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        // Drawn 2 inside the edge: the pen, 2 wide, reaches 1 to either side of its line and so
        // stays within the legend.
        painter->drawRect(rect().adjusted(2.0, 2.0, -2.0, -2.0));
    }
    painter->restore();
}

// ---- saved form ----

void VNDataLegend::Save(QDomElement& element) const
{
    XmlWriteBoolAttribute(element, QStringLiteral("LineGraphLegendVisible"), isVisible());
    XmlWriteBoolAttribute(element, QStringLiteral("LineGraphLegendUserPlaced"), mUserPlaced);
    // 17 significant digits bring a double back exactly when it is read.
    element.setAttribute(QStringLiteral("LineGraphLegendGeometryLeft"), QString::number(pos().x(), 'g', 17));
    element.setAttribute(QStringLiteral("LineGraphLegendGeometryTop"), QString::number(pos().y(), 'g', 17));
    element.setAttribute(
        QStringLiteral("LineGraphLegendGeometryWidth"), QString::number(geometry().width(), 'g', 17));
    element.setAttribute(
        QStringLiteral("LineGraphLegendGeometryHeight"), QString::number(geometry().height(), 'g', 17));
    QDomDocument document = element.ownerDocument();
    auto append = [&](const QString& name, const ZTableSupport::CellInfo& info) {
        QDomElement child = document.createElement(name);
        child.setAttribute(QStringLiteral("LGLDSHUserProvidedIdentifier"), info.tag);
        child.setAttribute(QStringLiteral("LGLDSHDataSourceIdentifier"), info.token.GetEUID().toString());
        child.setAttribute(QStringLiteral("LGLDSHDataSetIdentifier"), info.token.GetDataSetID().toString());
        element.appendChild(child);
    };
    // One element per column header, then the filled cells column by column; cells whose token has
    // no source are left out. Load reads none of these elements.
    for (int column = 0; column < GetColumnCount(); ++column)
        append(QStringLiteral("LineGraphLegendDataSourceHeaderElement"), mHeader->GetCellInfo(0, column));
    for (int column = 0; column < GetColumnCount(); ++column) {
        for (int row = 0; row < GetRowCount(); ++row) {
            const ZTableSupport::CellInfo info = mContent->GetCellInfo(row, column);
            if (!info.token.GetEUID().isNull())
                append(QStringLiteral("LineGraphLegendContentElement"), info);
        }
    }
}

void VNDataLegend::Load(const QDomElement& element)
{
    // Stays true for an element without the attribute, so the legend is then shown.
    bool visible = true;
    if (element.hasAttribute(QStringLiteral("LineGraphLegendVisible")))
        XmlReadBoolAttribute(element, QStringLiteral("LineGraphLegendVisible"), visible);
    const QStringList names = { QStringLiteral("LineGraphLegendGeometryLeft"),
        QStringLiteral("LineGraphLegendGeometryTop"), QStringLiteral("LineGraphLegendGeometryWidth"),
        QStringLiteral("LineGraphLegendGeometryHeight") };
    bool integers = false;
    element.attribute(names.first()).toInt(&integers);
    QVector<double> values;
    for (const QString& name : names) {
        const QString text = element.attribute(name);
        values << (integers ? double(text.toInt()) : FiniteOrZero(text.toDouble()));
    }
    // The size is the layout's; only the position is taken, as the place the person chose where they
    // dragged it (the pane may still be smaller than it was saved at, and keeps the legend inside until it
    // has its size). A legend nobody dragged, or one of a file of before, is placed by the arrangement.
    mUserPlaced = false;
    XmlReadBoolAttribute(element, QStringLiteral("LineGraphLegendUserPlaced"), mUserPlaced);
    // Kept as saved even if setPos below is held inside a smaller area, so KeepInsideDataArea can
    // return to it later.
    mUserPosition = QPointF(values[0], values[1]);
    const bool layout = mLayoutInProgress;
    mLayoutInProgress = true;
    setPos(mUserPosition);
    mLayoutInProgress = layout;
    setVisible(visible);
}

// ---- its place among the pane's read-outs ----

QPointF VNDataLegend::GetFirstPlace() const
{
    const QGraphicsItem* pane = parentItem();
    const QRectF frame = pane ? pane->boundingRect() : QRectF();
    // Leaves 80 free at the pane's right edge and 20 at its top: in a pane from 0 to 600, a legend
    // 120 wide stands at 600 - 200 = 400.
    return QPointF(frame.right() - (int(size().width()) + 80), frame.top() + 20);
}

// Fills the box the arrangement works with, its wish in the data area's coordinates. False, and
// the box untouched, when the legend has no pane or is hidden.
bool VNDataLegend::DescribeReadout(const ZDataArea& area, bool printing, ZReadoutLayout::Box& box) const
{
    const QGraphicsItem* pane = parentItem();
    if (!pane || !isVisible())
        return false;
    box.mKind = ZReadoutLayout::Legend;
    box.mKey = QStringLiteral("legend");
    box.mAvoidsYielding = false;
    if (printing && mPrint.active) {
        // The sheet's legend of every run, where the screen's stands when there is room, else nearby or
        // smaller.
        box.mSize = PrintSize(mPrint.blocks, mPrint.rowsPerBlock) * mPrint.fullScale;
        box.mWish = area.mapFromItem(pane, mPrint.screenGeometry.topLeft());
        return true;
    }
    box.mScales = { 1.0 };
    box.mSize = size();
    box.mStays = mUserPlaced || printing;
    // On the screen the wish is the dragged or the first place, not the current one. A legend
    // pushed aside by points can thus return when they are gone, instead of drifting from wherever
    // it was last put.
    box.mWish = area.mapFromItem(pane, printing ? pos() : (mUserPlaced ? mUserPosition : GetFirstPlace()));
    return true;
}

void VNDataLegend::PlaceReadout(const ZDataArea& area, const ZReadoutLayout::Place& place)
{
    QGraphicsItem* pane = parentItem();
    if (!pane)
        return;
    const QPointF at = pane->mapFromItem(&area, place.mTopLeft);
    if (mPrint.active) {
        // The arrangement's scale is relative to the size described, which already holds
        // fullScale: 0.8 with a place scaled by 0.5 draws at 0.4. The geometry uses the same
        // product, so frame and drawing agree.
        mPrint.scale = mPrint.fullScale * place.mScale;
        PlaceAs(QRectF(at, PrintSize(mPrint.blocks, mPrint.rowsPerBlock) * mPrint.scale));
        update();
        return;
    }
    if (FuzzyEqualPoints(at, pos()))
        return;
    // Sets the position without touching mUserPlaced or mUserPosition, so being placed by the
    // arrangement never counts as being dragged.
    const bool layout = mLayoutInProgress;
    mLayoutInProgress = true;
    setPos(at);
    mLayoutInProgress = layout;
}
