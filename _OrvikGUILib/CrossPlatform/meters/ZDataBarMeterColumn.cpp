/*
 * Connects one measurement to one bar: a data bundle supplies the newest value, the colour and the
 * statistics on its input 0, and a selector and a text show and change them. InitializeBundle has
 * to come before SetUpDataSelector, which hands the bundle to the selector. Data changes and
 * statistics arrive as bundle events and go on to the owner, while user requests and dropped
 * tokens arrive as selector signals and end in a new bundle input. PlaceChildren positions
 * selector and text for both orientations.
 */
#include "_OrvikGUILib/CrossPlatform/meters/ZDataBarMeterColumn.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataRead.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStatsEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/meters/IBarMeterColumnOwner.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextElement.h"
#include "framework/constants/DisplayConstants.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/ui/IUserAsker.h"

#include <QApplication>
#include <QCursor>
#include <QDrag>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QMimeData>
#include <QPainter>

#include <cmath>
#include <limits>

namespace {
// The index of the statistic that is a count and is shown as a whole number, not the number of
// statistics.
constexpr int ColumnStatisticCount = 4;
// Status of GetColour without a data set; being non-zero, it makes the meter's GetColumnValue
// return false.
constexpr int ColumnNoDataSet = 8;
constexpr double ColumnTextMinimumWidth = 24.0;
constexpr double ColumnTextMinimumHeight = 18.0;
constexpr double ColumnChildMargin = 2.0;

// A count as a whole number; not-a-number and out-of-range values count as 0.
QString CountText(const ZDataValue& value)
{
    const double number = value.IsUsable() ? std::trunc(value.GetValue()) : 0.0;
    // The largest qint64 rounds up to 2^63 as a double, which no longer fits, so the comparison
    // has to be strict to keep the cast defined. 12.9 gives 12.
    const bool fits = std::isfinite(number) && std::fabs(number) < double(std::numeric_limits<qint64>::max());
    return QString::number(fits ? qint64(number) : qint64(0));
}
} // namespace

// The text exists from here on and is used without a null test elsewhere; bundle and selector come
// later and may stay null. The owner may be null too, so its uses are guarded.
ZDataBarMeterColumn::ZDataBarMeterColumn(QGraphicsItem* parent, IBarMeterColumnOwner* owner)
    : QGraphicsWidget(parent)
    , mOwner(owner)
{
    setAttribute(Qt::WA_NoSystemBackground);
    mStatisticsText = new ZTextElement(this);
    mStatisticsText->SetText(QString());
    mStatisticsText->hide();
    mStatisticsText->setObjectName(QStringLiteral("Statistics"));
    mStatisticsText->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    mStatisticsText->SetDisplayFlag(false);
    mStatisticsText->SetAutoFitFont(true);
    mStatisticsText->SetAutoFitText(true);
}

// Releases in the order of use: the selector lets go of the bundle, the handlers come off, and
// only then is the bundle deleted.
ZDataBarMeterColumn::~ZDataBarMeterColumn()
{
    // The selector goes with the child items, after this part of the column: it must not call back.
    if (mSelector) {
        disconnect(mSelector, nullptr, this, nullptr);
        mSelector->SetData(0, nullptr);
    }
    // The repository owns the bundle and may have dropped it or be gone itself, in which case the
    // pointer must not be followed.
    if (BundleAlive()) {
        mBundle->DataStatsChanged.RemoveHandler(
            ZTwoArgDelegate(this, &ZDataBarMeterColumn::OnStatisticsChanged));
        SetDataChangesFollowed(false);
        ZDataRepository::Instance()->DeleteBundle(mBundle);
    }
    mBundle = nullptr;
}

bool ZDataBarMeterColumn::BundleAlive() const
{
    ZDataRepository* repository = ZDataRepository::Instance();
    return mBundle && repository && repository->HoldsBundle(mBundle);
}

// A further call does nothing. Without a repository the bundle stays null and the column behaves
// as one without data.
void ZDataBarMeterColumn::InitializeBundle()
{
    if (mBundle)
        return;
    if (ZDataRepository* repository = ZDataRepository::Instance())
        mBundle = repository->CreateBundle1D(this);
    if (!mBundle)
        return;
    // A one-column bundle reports the changes of its rows only once opened: the bar follows through
    // them the rows that come after a Stop, and the Stop's trim.
    mBundle->Open();
    mBundle->DataStatsChanged.AddHandler(ZTwoArgDelegate(this, &ZDataBarMeterColumn::OnStatisticsChanged));
    SetDataChangesFollowed(true);
}

// The flag mirrors whether the handler is attached, so a repeated request neither adds it twice
// nor removes it twice. The meter turns this off while its timer drives the repaints.
void ZDataBarMeterColumn::SetDataChangesFollowed(bool follow)
{
    if (!mBundle || follow == mFollowingDataChanges)
        return;
    const auto handler = ZTwoArgDelegate(this, &ZDataBarMeterColumn::OnBundleDataChanged);
    if (follow)
        mBundle->BundleDataChanged.AddHandler(handler);
    else
        mBundle->BundleDataChanged.RemoveHandler(handler);
    mFollowingDataChanges = follow;
}

// The selector changes nothing by itself: its requests come back as signals, and the slots below
// write them to the bundle. A null selector is allowed and leaves the column with its text alone.
void ZDataBarMeterColumn::SetUpDataSelector()
{
    mSelector = CreateDataSelector();
    if (!mSelector)
        return;
    mSelector->SetEditPermission(true);
    mSelector->SetData(0, mBundle);
    mSelector->SetShowUnits(false);
    mSelector->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    connect(mSelector, &ZDataSelectorGraphicsItem::UserRequestMeasurementChange, this,
        &ZDataBarMeterColumn::SlotUserRequestMeasurementChange);
    connect(mSelector, &ZDataSelectorGraphicsItem::UserRequestUnitChange, this,
        &ZDataBarMeterColumn::SlotUserRequestUnitChange);
    connect(mSelector, &ZDataSelectorGraphicsItem::SizeChanged, this,
        &ZDataBarMeterColumn::SlotSelectorSizeChanged);
    PlaceChildren(mOwner && mOwner->IsHorizontal(), false);
}

// Input 0 is the one the column works with; the meter counts its data columns by this test.
bool ZDataBarMeterColumn::HasDataSource() const
{
    return mBundle && mBundle->HasInputDataSource(0);
}

bool ZDataBarMeterColumn::IsSpecialSource() const
{
    return mBundle && mBundle->IsInputSourceFlagged(0);
}

// Returns 0 on success, otherwise a status, and sets the text only on success. Success does not
// promise a number: an unusable value also returns 0 and is formatted as not-a-number, so callers
// test IsUsable as well, as ScaleToFit does.
int ZDataBarMeterColumn::ReadLatestValue(ZDataValue& value, QString& text) const
{
    ZData::IDataRead* reader = mBundle ? mBundle->GetInputDataRead(0) : nullptr;
    if (!reader)
        return int(ZData::NoDataConnection);
    const uint32_t result = reader->GetLastValue(value);
    if (result != 0)
        return int(result);
    text
        = mBundle->GetInputNumberFormatter(0).FormatValue(value.IsUsable() ? value.GetValue() : std::nan(""));
    return 0;
}

int ZDataBarMeterColumn::GetColour(QColor& colour) const
{
    ZData::IDataInfo* dataSet = mBundle ? mBundle->GetInputDataInfo(0) : nullptr;
    if (!dataSet)
        return ColumnNoDataSet;
    // The mask drops the top byte, so 0x80FF0000 becomes 0x00FF0000; QColor built from a QRgb
    // ignores alpha, and the bar colour is opaque.
    colour = QColor(QRgb(dataSet->GetSymbol().GetColor() & 0x00FFFFFFu));
    return 0;
}

void ZDataBarMeterColumn::RefreshSelectorText()
{
    if (mSelector)
        mSelector->SetData(0, mBundle);
}

// Shows the statistic the owner has selected and hides the text when there is none or the record
// is too short for the index. The owner gets the record in either case.
void ZDataBarMeterColumn::OnStatisticsChanged(ZData::IDataBundle&, ZData::ZDataStatsEventArgs& args)
{
    int index = -1;
    const QList<ZPhysicalQuantity>& values = args.mRecord.mStatistics;
    if (mOwner && mOwner->GetSelectedStatistic(index) && index >= 0 && index < values.size()) {
        const ZDataValue& value = values.at(index);
        QString text;
        if (index == ColumnStatisticCount)
            text = CountText(value);
        else if (mBundle)
            text = mBundle->GetInputNumberFormatter(0).FormatValue(
                value.IsUsable() ? value.GetValue() : std::nan(""));
        mStatisticsText->SetText(text);
        mStatisticsText->show();
        // The font is fitted once the new text is in place, and the position follows from the
        // resulting size. Only the text moves; the selector stays where it is.
        mStatisticsText->RefitFont();
        PlaceChildren(mOwner->IsHorizontal(), true);
    } else {
        mStatisticsText->hide();
    }
    if (mOwner)
        mOwner->OnColumnStatistics(args.mRecord);
}

// Not reached while SetDataChangesFollowed is off, which spares a repaint for each new row during
// collection.
void ZDataBarMeterColumn::OnBundleDataChanged(ZData::IDataBundle&, ZData::ZBundleDataChangedEventArgs&)
{
    if (mOwner)
        mOwner->UpdateBars();
}

// Called with one token for all columns. A column with the same source and unit type takes it as
// it is; another looks up the data set of that run for its own source, so a run chosen through the
// first column does not replace the measurements of the others.
void ZDataBarMeterColumn::SetRun(const ZDataToken& token)
{
    if (!mBundle)
        return;
    const ZDataToken current = mBundle->GetInputToken(0);
    if (current.GetEUID() == token.GetEUID() && current.GetUnitType() == token.GetUnitType()) {
        mBundle->SetInput(0, token);
        return;
    }
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!repository || !mBundle->HasInputDataSource(0))
        return;
    // The data set of that run when the column's source has one, else the source itself.
    ZDataToken own = repository->GetDataSetToken(current.GetEUID(), token.GetDataSetID());
    // No token was found for the source, so the column keeps its present input.
    if (own.GetEUID().isNull())
        return;
    // The looked-up token need not carry the unit the column shows, so that unit is put back
    // before the input changes.
    own.SetUnitType(current.GetUnitType());
    mBundle->SetInput(0, own);
}

void ZDataBarMeterColumn::SetHorizontalLayout(bool horizontal)
{
    if (mSelector)
        mSelector->ApplyOrientation(horizontal ? Qt::Vertical : Qt::Horizontal, false);
    // A turn of -90 degrees makes the text read upwards; PlaceChildren relies on this angle for
    // its horizontal positions.
    mStatisticsText->setRotation(horizontal ? -90.0 : 0.0);
    PlaceChildren(horizontal, false);
}

// In the vertical layout the selector sits centred at the top and the text centred at the bottom:
// in an area of 100 by 40 a text of 60 by 18 goes to 20, 20. With statisticsOnly the selector
// keeps its width limit and place.
void ZDataBarMeterColumn::PlaceChildren(bool horizontal, bool statisticsOnly)
{
    const QRectF area = rect();
    const QSizeF hint = mStatisticsText->effectiveSizeHint(Qt::PreferredSize);
    const QSizeF text(
        std::max(ColumnTextMinimumWidth, hint.width()), std::max(ColumnTextMinimumHeight, hint.height()));
    // The hint is raised to 24 by 18 at least, and the positions below use this same size.
    mStatisticsText->resize(text);
    // The selector tells of its new size; that must not come back here.
    const bool blocked = mSelector && mSelector->blockSignals(true);
    if (!statisticsOnly && mSelector)
        mSelector->setMaximumWidth(horizontal ? area.height() : area.width());
    // Puts back the earlier state instead of plain false, so a caller that had the signals blocked
    // keeps them blocked.
    if (mSelector)
        mSelector->blockSignals(blocked);
    if (!horizontal) {
        if (!statisticsOnly && mSelector) {
            mSelector->setPos(
                area.center().x() - mSelector->size().width() / 2.0, area.top() + ColumnChildMargin);
        }
        mStatisticsText->setPos(
            area.center().x() - text.width() / 2.0, area.bottom() - ColumnChildMargin - text.height());
        return;
    }
    if (!statisticsOnly && mSelector) {
        mSelector->setPos(
            area.left() + ColumnChildMargin, area.center().y() + mSelector->size().width() / 2.0);
    }
    // Turned by -90 degrees, the text extends up and to the right from its position, so that point
    // is its lower left corner. In an area of 40 by 100 a text of 60 by 18 is placed at 20, 80 and
    // covers 20 to 38 across and 20 to 80 down.
    mStatisticsText->setPos(
        area.right() - ColumnChildMargin - text.height(), area.center().y() + text.width() / 2.0);
}

// Choices made in the selector and tokens dropped on the column both arrive here.
void ZDataBarMeterColumn::SlotUserRequestMeasurementChange(IDataSelector*, ZDataToken& token)
{
    if (mBundle)
        mBundle->SetInput(0, token);
}

void ZDataBarMeterColumn::SlotUserRequestUnitChange(IDataSelector*, ZData::UnitType::Enum unit)
{
    if (mBundle)
        mBundle->SetInputUnit(0, int(unit));
}

// Limits the selector to the column: a width of 150 in a vertical layout with a column 100 wide is
// capped at 100. Signals are blocked because the new limit can change the size and call this slot
// again.
void ZDataBarMeterColumn::SlotSelectorSizeChanged(ZDataSelectorGraphicsItem* selector, QSizeF size)
{
    if (!selector)
        return;
    const bool horizontal = mOwner && mOwner->IsHorizontal();
    const bool blocked = selector->blockSignals(true);
    // The selector lies along the column's height in the horizontal layout.
    selector->setMaximumWidth(std::min(size.width(), horizontal ? rect().height() : rect().width()));
    selector->blockSignals(blocked);
    PlaceChildren(horizontal, false);
}

bool ZDataBarMeterColumn::AcceptsDraggedToken(QGraphicsSceneDragDropEvent* event) const
{
    if (!mOwner)
        return false;
    // The count and the source together mean that this is the sole column with data. Its
    // measurement may be replaced by any other, since no second column is left that the new one
    // has to go with.
    if (mOwner->GetDataColumnCount() == 1 && HasDataSource())
        return true;
    ZDataToken token;
    const QMimeData* mime = event ? event->mimeData() : nullptr;
    return mime && token.ReadFromMimeData(*mime) && mOwner->AcceptsToken(token);
}

// Tells two kinds of drag apart: a column being moved, and a data token to be copied into this
// column. Only the token sets the highlight here; for a column, dragMoveEvent works out the side.
void ZDataBarMeterColumn::dragEnterEvent(QGraphicsSceneDragDropEvent* event)
{
    const QMimeData* mime = event->mimeData();
    if (!mime)
        return;
    if (mime->hasFormat(DisplayMimeFormats::BarMeterColumnFormat)) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
        update();
    } else if (mime->hasFormat(ZDataToken::MimeFormat) && AcceptsDraggedToken(event)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
        mDropHighlight = 1;
        update();
    }
}

void ZDataBarMeterColumn::dragMoveEvent(QGraphicsSceneDragDropEvent* event)
{
    const QMimeData* mime = event->mimeData();
    if (mime && mime->hasFormat(DisplayMimeFormats::BarMeterColumnFormat)) {
        event->setDropAction(Qt::MoveAction);
        mDropHighlight = GetDropSide(event);
        update();
        event->accept();
        return;
    }
    dragEnterEvent(event);
}

// Ends both signs of a drag, the frame of this column and the owner's indicator, for which -1 is
// an index no column has. Leaving and dropping both come through here.
void ZDataBarMeterColumn::ClearDropState()
{
    mDropHighlight = 0;
    if (mOwner)
        mOwner->ShowDropIndicator(-1, 0);
    update();
}

void ZDataBarMeterColumn::dragLeaveEvent(QGraphicsSceneDragDropEvent*)
{
    ClearDropState();
}

void ZDataBarMeterColumn::dropEvent(QGraphicsSceneDragDropEvent* event)
{
    const QMimeData* mime = event->mimeData();
    if (mime && mime->hasFormat(DisplayMimeFormats::BarMeterColumnFormat)) {
        HandleDrop(event);
    } else if (mime && mime->hasFormat(ZDataToken::MimeFormat) && AcceptsDraggedToken(event)) {
        ZDataToken token;
        // The drop is sent as the selector's own signal, so it takes the same path as a choice
        // made by hand; without a selector it has no effect.
        if (token.ReadFromMimeData(*mime) && mSelector)
            emit mSelector->UserRequestMeasurementChange(mSelector, token);
    }
    ClearDropState();
    event->accept();
}

// The event is left accepted, as Qt delivers it, so the column becomes the mouse grabber and
// receives the moves that may start a drag.
void ZDataBarMeterColumn::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    mPressPosition = event->pos();
}

void ZDataBarMeterColumn::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    // Small movements stay part of a click. With a drag distance of 10, a move by 6 and 3 adds up
    // to 9 and waits, while 6 and 5 make 11 and start the drag.
    if (int((event->pos() - mPressPosition).manhattanLength()) < QApplication::startDragDistance())
        return;
    QDrag* drag = new QDrag(this);
    drag->setMimeData(CreateDragMimeData());
    // ExecDrag has to be done with the drag when it returns, because the drag is deleted next
    // together with the mime data it owns.
    IUserAsker::Instance().ExecDrag(drag, Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    delete drag;
}

// Draws a dashed frame while mDropHighlight is 1 and nothing of its own otherwise.
void ZDataBarMeterColumn::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    QGraphicsWidget::paint(painter, option, widget);
    if (mDropHighlight != 1)
        return;
    painter->save();
    QPen pen(Qt::gray, 0, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin);
    // A cosmetic pen stays one pixel wide at any zoom of the view, and the inset of 1 below keeps
    // the line inside the column's own rectangle.
    pen.setCosmetic(true);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(rect().adjusted(1, 1, -1, -1));
    painter->restore();
}
