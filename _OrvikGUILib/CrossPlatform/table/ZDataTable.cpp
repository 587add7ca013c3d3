/*
 * Assembles a table from separate sections and keeps them aligned. CreateContent comes first,
 * since the header, the index and the statistics rows are made on demand and only once content
 * exists. Changes of visibility or size lead to UpdateLayout, at once or through a posted event,
 * and that method alone places the sections. The scroll bar's value moves content and index by the
 * same row step. Printing uses the same layout: BeginPrintLayout saves the screen state and
 * rescales, EndPrintLayout restores it.
 */
#include "_OrvikGUILib/CrossPlatform/table/ZDataTable.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundlenD.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/table/ITableExpressionEditor.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataHeaderTable.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataStatsHeaderTable.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataStatsTable.h"
#include "_OrvikGUILib/CrossPlatform/table/ZIndexTable.h"
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportColumnMoveData.h"
#include "_OrvikGUILib/CrossPlatform/table/ZUpdateLayoutEvent.h"
#include "_OrvikGUILib/CrossPlatform/widgets/IGUIAppearance.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VelmarinAppearance.h"
#include "framework/core/events/ZOneArgDelegate.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneWheelEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace {
// One wheel turn at a time, across every table.
bool gForwardingWheel = false;
} // namespace

ZDataTable::ZDataTable(QGraphicsItem* parent)
    : QGraphicsWidget(parent)
{
    mScrollBar = new QScrollBar(Qt::Vertical);
    mScrollBar->setObjectName(QStringLiteral("EmbeddedVerticalScrollBar"));
    mScrollBar->setFocusPolicy(Qt::NoFocus);
    mScrollBarProxy = new QGraphicsProxyWidget(this);
    // The bar starts hidden, and OnVerticalScrollRangeChanged shows it once its range spans more
    // than one value. The proxy takes ownership of the bar and is itself a child of the table, so
    // the destructor deletes neither.
    mScrollBarProxy->hide();
    mScrollBarProxy->setWidget(mScrollBar);
    mScrollBarProxy->setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_NoSystemBackground);
    // A table squeezed below its header and statistics rows must not draw them over its neighbours.
    setFlag(ItemClipsChildrenToShape);
    connect(mScrollBar, &QScrollBar::rangeChanged, this, &ZDataTable::OnVerticalScrollRangeChanged);
    connect(mScrollBar, &QScrollBar::valueChanged, this, &ZDataTable::OnVerticalScrollValueChanged);
}

ZDataTable::~ZDataTable()
{
    // Unsubscribed before anything is deleted, so that no size change during the teardown can post
    // a layout to a table that is going away.
    for (ZTableSection* section :
        std::initializer_list<ZTableSection*> { mHeader, mStats, mIndex, mStatsHeader })
        if (section)
            Watch(section, false);
    // The sections linked to the content as neighbours go before the content itself. Deleting them
    // here, not in the base class, also ensures that they are gone before the bundle is.
    delete mHeader;
    delete mStats;
    delete mIndex;
    delete mStatsHeader;
    delete mContent;
    mHeader = nullptr;
    mStats = nullptr;
    mIndex = nullptr;
    mStatsHeader = nullptr;
    mContent = nullptr;
    // Comes after the sections, because the statistics rows take their handlers off their bundle
    // when destroyed. The repository may already have dropped the bundle, hence the question
    // before the deletion.
    ZDataRepository* repository = ZDataRepository::Instance();
    if (mBundle && repository && repository->HoldsBundle(mBundle))
        repository->DeleteBundle(mBundle);
}

void ZDataTable::Watch(ZTableSection* section, bool watch)
{
    const ZOneArgDelegate handler(this, &ZDataTable::OnSectionSizeChanged);
    if (watch)
        section->SizeChangedEvent.AddHandler(handler);
    else
        section->SizeChangedEvent.RemoveHandler(handler);
}

// ---- construction ----

void ZDataTable::CreateContent()
{
    // The bundle is made first, so that the content factory can already reach it through
    // GetDataBundle.
    mBundle = CreateDataBundle();
    mContent = CreateContentTable();
    if (mContent)
        mContent->SetScrollBar(mScrollBar);
}

void ZDataTable::ShowHeader(bool show)
{
    // The first call makes the header even when show is false; later calls only switch it. Before
    // CreateContent there is nothing to link it to, so the call makes no header.
    if (!mHeader && mContent) {
        mHeader = CreateHeaderTable();
        mHeader->setObjectName(QStringLiteral("ColumnHeader"));
        mHeader->SetColumnNeighbour(mContent, true);
        Watch(mHeader, true);
    }
    if (mHeader)
        mHeader->setVisible(show);
    UpdateLayout();
}

void ZDataTable::ShowIndex(bool show, bool useRowNumberMap)
{
    if (!mIndex && mContent) {
        mIndex = CreateIndexTable();
        mIndex->setObjectName(QStringLiteral("IndexColumn"));
        mIndex->SetRowNeighbour(mContent, true);
        Watch(mIndex, true);
    }
    if (mIndex) {
        // Applied at each call, not only at creation, so a second ShowIndex can change the
        // numbering of an index that is already shown.
        mIndex->SetUseRowNumberMap(useRowNumberMap);
        mIndex->setVisible(show);
    }
    UpdateLayout();
}

void ZDataTable::CreateStatisticsSections()
{
    if (!mStats && mContent) {
        mStats = CreateStatsTable();
        mStats->SetColumnNeighbour(mContent, false);
        // Both sections start hidden, so a display can make and fill them early without the layout
        // giving them room; ShowStatistics reveals them.
        mStats->hide();
        Watch(mStats, true);
    }
    if (!mStatsHeader) {
        mStatsHeader = CreateStatsHeaderTable();
        mStatsHeader->hide();
        Watch(mStatsHeader, true);
    }
}

void ZDataTable::ShowStatistics(bool show)
{
    const bool shown = mStats && mStats->isVisible();
    if (shown == show)
        return;
    CreateStatisticsSections();
    if (mStats)
        mStats->setVisible(show);
    if (mStatsHeader)
        mStatsHeader->setVisible(show);
    UpdateLayout();
}

void ZDataTable::SetExpressionEditor(ITableExpressionEditor* editor)
{
    mExpressionEditor = editor;
    UpdateLayout();
}

void ZDataTable::SetCornerText(const QString& text)
{
    mCornerText = text;
    // Zero marks the size as not measured yet. The next paint measures it, as only there are the
    // corner's width and the painter's font at hand.
    mCornerFontSize = 0.0;
    update();
}

bool ZDataTable::IsHeaderVisible() const
{
    return mHeader && mHeader->isVisible();
}

bool ZDataTable::IsIndexVisible() const
{
    return mIndex && mIndex->isVisible();
}

bool ZDataTable::IsStatisticsVisible() const
{
    return mStats && mStats->isVisible();
}

bool ZDataTable::IsStatisticsHeaderVisible() const
{
    return mStatsHeader && mStatsHeader->isVisible();
}

bool ZDataTable::IsScrollBarShown() const
{
    // Visibility is asked relative to the table, so a bar that is switched on counts as shown, and
    // gets its width in the layout, even while the table itself is hidden.
    return mScrollBarProxy->isVisibleTo(this);
}

void ZDataTable::OnDataTokenDropped(const ZDataToken&)
{
}

void ZDataTable::OnSectionSizeChanged(ZTableSection&)
{
    PostLayout();
}

void ZDataTable::PostLayout()
{
    // Posted, not called, because UpdateLayout itself resizes sections and can so bring about this
    // very notification. The layout in progress finishes first and the event loop starts the next
    // one. The event queue takes ownership of the event.
    QCoreApplication::postEvent(this, new ZUpdateLayoutEvent);
    update();
}

void ZDataTable::customEvent(QEvent* event)
{
    if (event->type() == ZUpdateLayoutEvent::EventType())
        UpdateLayout();
}

void ZDataTable::resizeEvent(QGraphicsSceneResizeEvent* event)
{
    QGraphicsWidget::resizeEvent(event);
    UpdateLayout();
}

void ZDataTable::showEvent(QShowEvent* event)
{
    QGraphicsWidget::showEvent(event);
    UpdateLayout();
}

// ---- layout ----

void ZDataTable::UpdateLayout()
{
    if (!mContent)
        return;
    const double w = size().width();
    const double h = size().height();
    const double s = IsScrollBarShown() ? mScrollBar->sizeHint().width() : 0.0;
    const bool rightToLeft = QGuiApplication::layoutDirection() == Qt::RightToLeft;

    double a = 0.0;
    if (IsIndexVisible())
        a = mIndex->RequiredWidth();
    if (IsStatisticsHeaderVisible())
        a = std::max(a, mStatsHeader->RequiredWidth());
    // The side columns swap with the reading direction. With a width of 400, labels of 50 and a
    // bar of 16, the content is 334 wide in both cases; it starts at 50 from left to right and at
    // 16 from right to left.
    const double left = rightToLeft ? s : a;
    const double right = rightToLeft ? a : s;

    double top = 0.0;
    if (mExpressionEditor && mExpressionEditor->IsEditorVisible()) {
        const int editorHeight = mExpressionEditor->EditorHeight();
        mExpressionEditor->SetEditorGeometry(rightToLeft ? int(s) : 0, 0, int(w - s), editorHeight);
        top = editorHeight + 1;
    }
    double headerHeight = 0.0;
    if (IsHeaderVisible()) {
        mHeader->setGeometry(QRectF(left, top, w - left - right, mHeader->size().height()));
        // Read back after the placing, since the header's height may depend on the width it has
        // just been given.
        headerHeight = mHeader->size().height();
        top += headerHeight;
    }
    double bottom = 0.0;
    if (IsStatisticsVisible()) {
        // Never above the header: in a table too short for both the statistics give way.
        const double statsHeight = mStats->size().height();
        // With a height of 100, a top of 40 and statistics of 80, the statistics would start at
        // 20; they are held at 40, bottom becomes 60 and the content gets a height of 0.
        const double statsTop = std::max(top, h - statsHeight);
        mStats->setGeometry(QRectF(left, statsTop, w - left - right, statsHeight));
        bottom = h - statsTop;
    }
    mContent->setGeometry(QRectF(left, top, w - left - right, std::max(0.0, h - bottom - top)));
    // The header follows its columns, which the content's new width may have stretched.
    if (mHeader && IsHeaderVisible() && mHeader->size().height() != headerHeight) {
        // A header that grows from 20 to 32 moves the content down by 12 and takes the same 12
        // from its height. Without this second placing the header would cover the first rows.
        top += mHeader->size().height() - headerHeight;
        mContent->setGeometry(QRectF(left, top, w - left - right, std::max(0.0, h - bottom - top)));
    }
    if (IsScrollBarShown()) {
        mScrollBarProxy->resize(s, h - top);
        mScrollBarProxy->setPos(rightToLeft ? 0.0 : w - s, top);
    }
    const double g = rightToLeft ? w - a : 0.0;
    // Read from the content after its last placing, so that the row numbers share its top and
    // height and the statistics labels begin exactly where it ends.
    const QRectF content = mContent->geometry();
    if (IsIndexVisible())
        mIndex->setGeometry(QRectF(g, content.top(), a, content.height()));
    if (IsStatisticsHeaderVisible())
        mStatsHeader->setGeometry(QRectF(g, content.bottom(), a, mStatsHeader->size().height()));
}

// ---- scrolling ----

void ZDataTable::BeginPrintLayout()
{
    if (mPrint.mActive || !mContent)
        return;
    // The screen state is taken before anything is changed. Setting mActive early also makes
    // OnVerticalScrollRangeChanged ignore range changes, which could otherwise bring the bar back
    // while the sheet is laid out.
    mPrint = PrintLayout();
    mPrint.mActive = true;
    mPrint.mScroll = mScrollBar->value();
    mPrint.mScrollBarShown = IsScrollBarShown();
    mPrint.mSize = size();
    mPrint.mTransform = transform();
    mScrollBar->setValue(mScrollBar->minimum());
    mScrollBarProxy->hide();
    // This pass gives the content the width of the hidden bar, so the heights measured next are
    // those of the sheet.
    UpdateLayout();
    const double rows = mContent->GetUsedRowCount();
    const double rowHeight = mContent->GetDefaultRowHeight();
    // The frame reaches down into the room the sheet has below it for the rows it would not show.
    auto* frame = dynamic_cast<QGraphicsWidget*>(parentItem());
    const double missing = rows * rowHeight - mContent->size().height();
    if (frame && missing > 0.0 && rowHeight > 0.0) {
        mPrint.mFrame = frame;
        mPrint.mFrameSize = frame->size();
        const double room = RoomBelow(*frame);
        if (room > 0.0)
            frame->resize(frame->size() + QSizeF(0.0, std::min(room, missing)));
    }
    // The scale at which the frame holds every row, not below the smallest.
    const double around = size().height() - mContent->size().height();
    const double wanted = around + rows * rowHeight;
    // Take 40 rows of 20 in a table 550 high, of which 50 lie outside the content: wanted is 850
    // and the scale 550 / 850, about 0.65. At 1200 wanted, the smallest scale of 0.5 applies and
    // some rows stay off the sheet.
    if (wanted > size().height() && rowHeight > 0.0)
        mPrint.mScale = std::max(SmallestPrintScale, size().height() / wanted);
    if (mPrint.mScale < 1.0) {
        setTransform(QTransform::fromScale(mPrint.mScale, mPrint.mScale), true);
        // The size is in the table's own units, so dividing by the scale keeps the area covered on
        // the page: 550 at a scale of 0.65 becomes about 850, drawn 550 high.
        resize(size() / mPrint.mScale);
    }
    UpdateLayout();
}

double ZDataTable::RoomBelow(const QGraphicsWidget& frame) const
{
    QGraphicsScene* page = frame.scene();
    if (!page)
        return 0.0;
    const QRectF placed = frame.sceneBoundingRect();
    // A little clear of whatever stands below, as the page's own margin keeps it from the edge.
    constexpr double Gap = 4.0;
    double bottom = page->sceneRect().bottom() - Gap;
    for (QGraphicsItem* other : page->items()) {
        // Only visible top-level widgets count as obstacles. Child items are left out because they
        // belong to a parent, the frame's own table among them.
        if (other == &frame || other->parentItem() || !other->isVisible() || !other->isWidget())
            continue;
        const QRectF taken = other->sceneBoundingRect();
        // Must start at or below the frame's lower edge, with one unit of tolerance, and overlap
        // it sideways. For a frame ending at 500, a neighbour starting at 700 leaves 196 after the
        // gap; one standing beside the frame has no effect.
        if (taken.top() >= placed.bottom() - 1.0 && taken.left() < placed.right()
            && taken.right() > placed.left())
            bottom = std::min(bottom, taken.top() - Gap);
    }
    return std::max(0.0, bottom - placed.bottom());
}

void ZDataTable::EndPrintLayout()
{
    if (!mPrint.mActive)
        return;
    const PrintLayout printed = mPrint;
    // Cleared before the restoring starts, so that the range changes it causes are handled as on
    // the screen again. The values needed are in the copy.
    mPrint = PrintLayout();
    setTransform(printed.mTransform);
    // The frame is held by a guarded pointer and reads as null if it was deleted in the meantime.
    if (printed.mFrame)
        printed.mFrame->resize(printed.mFrameSize);
    resize(printed.mSize);
    mScrollBarProxy->setVisible(printed.mScrollBarShown);
    UpdateLayout();
    // Comes last because a scroll bar clamps its value to the current range, which may suit the
    // old position only once the content has its screen size back.
    mScrollBar->setValue(printed.mScroll);
}

void ZDataTable::OnVerticalScrollRangeChanged(int minimum, int maximum)
{
    // A sheet shows no scroll bar.
    if (mPrint.mActive)
        return;
    // Acting only on a real switch ends the cycle: showing the bar narrows the content, the new
    // layout may change the range again, and an unchanged answer posts nothing more.
    const bool shown = minimum != maximum;
    if (shown == IsScrollBarShown())
        return;
    mScrollBarProxy->setVisible(shown);
    PostLayout();
}

void ZDataTable::OnVerticalScrollValueChanged(int value)
{
    // The difference is old minus new, so scrolling from 2 to 5 gives -3. Content and index get
    // the same step, which keeps the row numbers beside their rows.
    const int rows = mLastScrollValue - value;
    mLastScrollValue = value;
    if (rows == 0)
        return;
    if (mContent)
        mContent->ScrollRows(rows);
    if (mIndex)
        mIndex->ScrollRows(rows);
}

void ZDataTable::wheelEvent(QGraphicsSceneWheelEvent* event)
{
    // An event the scroll bar leaves unhandled can travel back up to a table. The flag stops that
    // second round, which would otherwise forward the event without end.
    if (gForwardingWheel || event->orientation() != Qt::Vertical)
        return;
    gForwardingWheel = true;
    if (mContent)
        mContent->StopFollowingNewestRow();
    const QPoint position = event->pos().toPoint();
    // Held keys are not passed on, so Ctrl or Shift does not turn a wheel step into a page step.
    // The turn itself goes into the vertical angle delta.
    QWheelEvent forwarded(QPointF(position), QPointF(event->screenPos()), QPoint(), QPoint(0, event->delta()),
        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(mScrollBar, &forwarded);
    gForwardingWheel = false;
    event->accept();
}

void ZDataTable::OnAboutToPopupDataSelector()
{
    if (mContent && mContent->IsEditing())
        mContent->FinishCellEdit(true, false);
}

void ZDataTable::keyPressEvent(QKeyEvent* event)
{
    // Accepting keeps a key that reaches the table from going on to its parent item.
    event->accept();
}

void ZDataTable::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // An ignored press goes on to the item beneath, such as the frame around the table, and leaves
    // the table without the mouse grab.
    event->ignore();
}

void ZDataTable::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    event->ignore();
}

void ZDataTable::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    event->ignore();
}

// ---- painting ----

double ZDataTable::FitCornerFontSize(const QString& text, double width, QFont font)
{
    auto measure = [&](const QFont& f) {
        return QFontMetricsF(f).boundingRect(QRectF(), Qt::TextSingleLine, text).width();
    };
    double textWidth = measure(font);
    if (width > textWidth)
        return -1.0;
    double size = font.pointSizeF();
    while (size > 0.25) {
        // Halves while the text is more than twice too wide, then steps down by a quarter point.
        // If 10 points give a width of 100 and the space is 30, the size goes to 5, then 4.75 and
        // on to 2.75, where 27.5 fits; 3 points would give exactly 30, which does not count as
        // fitting.
        size = 2 * width < textWidth ? font.pointSizeF() / 2 : size - 0.25;
        if (size <= 0)
            break;
        font.setPointSizeF(size);
        textWidth = measure(font);
        if (width > textWidth)
            break;
    }
    return size;
}

void ZDataTable::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBrush(Qt::NoBrush);
    if (IsHeaderVisible() && IsIndexVisible()) {
        const QRectF corner(
            mIndex->pos().x(), mHeader->pos().y(), mIndex->size().width(), mHeader->size().height());
        painter->save();
        // Widened by the pixel the right and bottom lines take; switching clipping off instead
        // makes the raster engine's next fill far slower.
        // Bounded by the table, which a tall header in a squeezed table oversteps.
        painter->setClipRect(corner.adjusted(0.0, 0.0, 1.0, 1.0).intersected(rect()), Qt::ReplaceClip);
        painter->setPen(Qt::gray);
        painter->drawRect(corner);
        painter->restore();
        if (!mCornerText.isEmpty()) {
            // Zero means not measured, and a negative result means the painter's own font fits, so
            // the size is set only when positive.
            if (mCornerFontSize == 0.0)
                mCornerFontSize = FitCornerFontSize(mCornerText, corner.width(), painter->font());
            QFont font = painter->font();
            if (mCornerFontSize > 0)
                font.setPointSizeF(mCornerFontSize);
            painter->setFont(font);
            painter->setPen(Qt::black);
            painter->drawText(corner, Qt::AlignCenter, mCornerText);
        }
    }
    if (IsStatisticsVisible() && IsIndexVisible()) {
        painter->setPen(Qt::gray);
        painter->drawRect(
            QRectF(mIndex->pos().x(), mStats->pos().y(), mIndex->size().width(), mStats->size().height()));
    } else if (!IsIndexVisible() && IsStatisticsHeaderVisible() && mHeader) {
        // Without an index the empty area above the statistics labels is framed in one piece, from
        // the header's top down to the first label.
        const QRectF frame(mStatsHeader->pos().x(), mHeader->pos().y(), mStatsHeader->size().width(),
            mStatsHeader->pos().y() - mHeader->pos().y());
        painter->save();
        painter->setClipRect(frame.adjusted(0.0, 0.0, 1.0, 1.0).intersected(rect()), Qt::ReplaceClip);
        painter->setPen(Qt::gray);
        painter->drawRect(frame);
        painter->restore();
    }
    if (mDropHighlight) {
        painter->setBrush(Qt::NoBrush);
        if (IGUIAppearance* appearance = VelmarinAppearance::Instance())
            painter->setPen(appearance->GetHighlightPen());
        // Drawn one unit inside the edge, so that the line is not cut off at the table's border.
        painter->drawRect(rect().adjusted(1, 1, -1, -1));
    }
    painter->restore();
}

// ---- drag and drop ----

bool ZDataTable::IsOwnColumnDrag(const QGraphicsSceneDragDropEvent* event) const
{
    const ZTableSection* source = ZTableSupport::GetColumnDragSource();
    // The format alone does not tell whose column it is, so the drag's source section must also be
    // a descendant of this table.
    return event->mimeData()->hasFormat(ZTableSupport::ColumnMoveFormat()) && source && isAncestorOf(source);
}

void ZDataTable::dragEnterEvent(QGraphicsSceneDragDropEvent* event)
{
    if (IsOwnColumnDrag(event)) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
        return;
    }
    // The token is tested for a measurement once, on entry; the moves that follow check only the
    // format.
    if (event->mimeData()->hasFormat(ZDataToken::MimeFormat)
        && ZDataToken::CanDecodeMeasurement(*event->mimeData())) {
        mDropHighlight = true;
        event->setDropAction(Qt::CopyAction);
        event->accept();
        update();
        return;
    }
    event->ignore();
}

void ZDataTable::dragMoveEvent(QGraphicsSceneDragDropEvent* event)
{
    if (IsOwnColumnDrag(event)) {
        mDropHighlight = false;
        event->ignore();
        return;
    }
    if (event->mimeData()->hasFormat(ZDataToken::MimeFormat)) {
        event->setDropAction(Qt::CopyAction);
        mDropHighlight = true;
        event->accept();
        return;
    }
    event->ignore();
}

void ZDataTable::dragLeaveEvent(QGraphicsSceneDragDropEvent*)
{
    mDropHighlight = false;
    update();
}

void ZDataTable::dropEvent(QGraphicsSceneDragDropEvent* event)
{
    if (IsOwnColumnDrag(event)) {
        event->ignore();
        return;
    }
    if (event->mimeData()->hasFormat(ZDataToken::MimeFormat)) {
        ZDataToken token;
        if (token.ReadFromMimeData(*event->mimeData())) {
            OnDataTokenDropped(token);
            mDropHighlight = false;
            update();
        }
    }
    event->accept();
}
