/*
 * Lays out a set of bar columns with their value axis and bar area, fits the axis range to the
 * newest values and decides when the bars are repainted. InitializeFramework has to run first: it
 * asks the derived class for the first column, two axes, the bar area and the run selector.
 * Columns call back through UpdateBars when their data change and the axes through the customer
 * methods, and both paths end in a repaint of the bar area. During collection
 * OnExperimentControlEvent cuts the columns off from data changes and lets the refresh timer drive
 * instead. The flag mHorizontal picks the axis that layout, fitting and zooming work on.
 */
#include "_OrvikGUILib/CrossPlatform/meters/ZDataBarMeter.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/meters/ZDataBarMeterColumn.h"
#include "_OrvikGUILib/CrossPlatform/meters/ZDataBarMeterRenderer.h"
#include "_OrvikGUILib/CrossPlatform/meters/ZUndoBarMeterMouseWheelZoom.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextElement.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QDomDocument>
#include <QGraphicsAnchorLayout>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QKeyEvent>

#include <cmath>

namespace {
constexpr int BarMeterRecordingState = 2;
constexpr int BarMeterMonitoringState = 4;
constexpr int BarMeterIdleState = 0;
constexpr int BarMeterManualMode = 2;
// Zooming the other way uses the reciprocal, so the factors of one notch up and one notch down
// multiply to 1.
constexpr double BarMeterZoomStep = 1.1;
// Free space added beyond the outermost value, as a share of the range: 0 to 200 gets 10.
constexpr double BarMeterPadShare = 0.05;
// A wheel event that arrives while another is handled does nothing.
bool sHandlingWheel = false;
} // namespace

// No child items are made here: the Create methods are pure virtual and a base constructor cannot
// reach the derived class, so that work waits for InitializeFramework. The timer is set up but not
// started.
ZDataBarMeter::ZDataBarMeter(QGraphicsItem* parent)
    : QGraphicsWidget(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
    mRefreshTimer.SetInterval(RefreshIntervalMs);
    mRefreshTimer.Elapsed.AddHandler(ZTwoArgDelegate(this, &ZDataBarMeter::OnRefreshTimer));
}

// Cuts the ties to timer, columns and axes while the meter's own members still exist; the base
// class deletes the remaining child items only afterwards.
ZDataBarMeter::~ZDataBarMeter()
{
    mRefreshTimer.Stop();
    // Child items go after this part of the meter: none of them may call back into it.
    for (QGraphicsItem* child : childItems())
        if (QGraphicsObject* object = child->toGraphicsObject())
            disconnect(object, nullptr, this, nullptr);
    // The list is emptied before the columns are deleted, so a call such as GetColumnCount or
    // GetColumnValue during their destruction meets no half-deleted column.
    const QList<ZDataBarMeterColumn*> columns = mColumns;
    mColumns.clear();
    qDeleteAll(columns);
    // The axes outlive this destructor body and must not report to a customer that is already
    // gone. Either is null if AxisDestroyed came first or InitializeFramework never ran.
    for (ZLinearAxis* axis : { mVerticalAxis, mHorizontalAxis })
        if (axis)
            axis->RemoveCustomer(this);
    // The axes and the bar area are child items and go with the meter.
    if (mBarArea)
        mBarArea->SetAxis(nullptr);
}

// Registering as a customer is what brings in the axis callbacks; the destructor undoes it.
void ZDataBarMeter::AdoptAxis(ZLinearAxis* axis)
{
    if (!axis)
        return;
    axis->AddCustomer(this);
    axis->SetShowMajorDivisions(true);
    axis->SetShowMinorDivisions(false);
}

// Builds the parts in the order they depend on each other: column, axes, bar area, run selector.
// Each factory may return null, and the set-up goes on without that part. A second call would
// append another column and make new axes; the flag at the end guards the control subscription
// alone.
void ZDataBarMeter::InitializeFramework()
{
    if (ZDataBarMeterColumn* first = CreateColumn())
        mColumns.append(first);
    mVerticalAxis = CreateAxis(false);
    AdoptAxis(mVerticalAxis);
    mHorizontalAxis = CreateAxis(true);
    AdoptAxis(mHorizontalAxis);
    // mHorizontal starts as false, so the vertical axis is the visible one and the bar area is
    // bound to it; SetHorizontalLayout swaps both.
    if (mHorizontalAxis)
        mHorizontalAxis->hide();
    mBarArea = CreateRenderer();
    if (mBarArea)
        mBarArea->SetAxis(mVerticalAxis);

    mHeader = new QGraphicsWidget(this);
    mHeader->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    mRunSelector = CreateRunSelector();
    if (mRunSelector) {
        mRunSelector->SetRunEditMode(true);
        mRunSelector->SetEditPermission(true);
        // The selector reads its run from the first column's bundle, which is why that column has
        // to exist by now.
        mRunSelector->SetData(0, mColumns.isEmpty() ? nullptr : mColumns.first()->GetBundle());
        mRunSelector->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        connect(mRunSelector, &ZDataSelectorGraphicsItem::UserRequestRunChange, this,
            &ZDataBarMeter::SlotUserRequestRunChange);
    }
    mStatisticsText = new ZTextElement(this);
    mStatisticsText->SetText(QString());
    mStatisticsText->hide();
    mStatisticsText->setObjectName(QStringLiteral("Statistics"));
    mStatisticsText->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Minimum);
    mStatisticsText->SetDisplayFlag(false);

    mAnchorLayout = new QGraphicsAnchorLayout;
    mAnchorLayout->setContentsMargins(1, 1, 1, 1);
    mAnchorLayout->setSpacing(0);
    if (mRunSelector)
        mAnchorLayout->addCornerAnchors(mRunSelector, Qt::TopRightCorner, mAnchorLayout, Qt::TopRightCorner);
    // Only the horizontal centre is anchored, so the title keeps to the middle whatever width the
    // run selector takes on the right.
    mAnchorLayout->addAnchor(
        mStatisticsText, Qt::AnchorHorizontalCenter, mAnchorLayout, Qt::AnchorHorizontalCenter);
    mHeader->setLayout(mAnchorLayout);

    if (!mSubscribedToControl) {
        ZExperimentControl::Instance()->StateChanged.AddHandler(
            ZTwoArgDelegate(this, &ZDataBarMeter::OnExperimentControlEvent));
        mSubscribedToControl = true;
    }
}

// An index outside the list gives null, so callers may pass an unchecked one, as GetColumnValue
// does.
ZDataBarMeterColumn* ZDataBarMeter::GetColumn(int index) const
{
    return index >= 0 && index < mColumns.size() ? mColumns.at(index) : nullptr;
}

bool ZDataBarMeter::HasColumnData() const
{
    return GetDataColumnCount() > 0;
}

// A column without a source on its input 0 still gets a stripe in LayoutColumns but does not count
// here.
int ZDataBarMeter::GetDataColumnCount() const
{
    return int(std::count_if(mColumns.begin(), mColumns.end(),
        [](const ZDataBarMeterColumn* column) { return column->HasDataSource(); }));
}

// The result follows the colour lookup alone; the status of the reading is not passed on.
bool ZDataBarMeter::GetColumnValue(int index, ZDataValue& value, QString& text, QColor& colour) const
{
    const ZDataBarMeterColumn* column = GetColumn(index);
    if (!column)
        return false;
    column->ReadLatestValue(value, text);
    return column->GetColour(colour) == 0;
}

// Leaves index untouched when nothing is chosen, so a caller tests the result or presets the
// index, as the column does with -1.
bool ZDataBarMeter::GetSelectedStatistic(int& index) const
{
    if (!mStatisticsChoice.mState)
        return false;
    index = mStatisticsChoice.GetIndex();
    return true;
}

void ZDataBarMeter::UpdateBars()
{
    RepaintBarArea();
}

// Qt gathers update requests until control returns to the event loop, so several columns reporting
// in one go cost one repaint.
void ZDataBarMeter::RepaintBarArea()
{
    if (mBarArea)
        mBarArea->update();
}

QString ZDataBarMeter::GetZoomUndoText() const
{
    return QStringLiteral("ZBM Mousewheel Zoom");
}

// Both bounds start at 0, so zero is always part of the fitted range and the argument is not read.
// With values 20 and 80 and no lock, low is 0, high is 80, the pad is 4 and the axis runs from -4
// to 84. An axis with both locks set is left alone.
void ZDataBarMeter::ScaleToFit(bool)
{
    ZLinearAxis* axis = GetActiveAxis();
    if (!axis || (axis->IsTranslationLocked() && axis->IsScalingLocked()) || !HasColumnData())
        return;
    double low = 0.0;
    double high = 0.0;
    bool changed = false;
    for (const ZDataBarMeterColumn* column : mColumns) {
        ZDataValue value;
        QString text;
        // A read can succeed and still give an unusable value, so both are tested before the
        // number may move a bound.
        if (!column->GetBundle() || column->ReadLatestValue(value, text) != 0 || !value.IsUsable())
            continue;
        const double number = value.GetValue();
        if (number < low) {
            low = number;
            changed = true;
        } else if (number > high) {
            high = number;
            changed = true;
        }
    }
    // With no usable value, or nothing but zeros, low and high are equal; setting them would
    // collapse the axis to an empty range.
    if (!changed)
        return;
    const double minimum = axis->GetMinimum();
    const double span = axis->GetMaximum() - minimum;
    // A translation lock holds the lower end: with a minimum of 10 and a high of 110 the upper end
    // becomes 115. A high at or below the minimum would turn the range round, so it changes
    // nothing.
    if (axis->IsTranslationLocked()) {
        if (high > minimum)
            axis->SetRange(minimum, high + BarMeterPadShare * (high - minimum));
    } else if (axis->IsScalingLocked()) {
        // A scaling lock keeps the span and moves the upper end to the highest value: a span of 50
        // and a high of 80 give 30 to 80.
        axis->SetRange(high - span, high);
    } else {
        const double pad = BarMeterPadShare * (high - low);
        axis->SetRange(low - pad, high + pad);
    }
}

// Follows the lock rules of ScaleToFit with bounds from the caller. Without locks, padding goes
// only to an end that moved, otherwise repeated calls would push the other end outwards as well: 0
// to 100 with only the high changed gives 0 to 105. Under a scaling lock neither flag matters.
void ZDataBarMeter::ExpandAxisRange(
    ZLinearAxis* axis, double low, double high, bool lowChanged, bool highChanged)
{
    if (!axis)
        return;
    const double minimum = axis->GetMinimum();
    const double span = axis->GetMaximum() - minimum;
    if (axis->IsTranslationLocked()) {
        if (high > minimum)
            axis->SetRange(minimum, highChanged ? high + BarMeterPadShare * (high - minimum) : high);
    } else if (axis->IsScalingLocked()) {
        axis->SetRange(high - span, high);
    } else {
        const double pad = BarMeterPadShare * (high - low);
        axis->SetRange(lowChanged ? low - pad : low, highChanged ? high + pad : high);
    }
}

// Vertical layout: axis on the left, bars beside it, column strips below. Horizontal layout:
// strips on the left, bars beside them, axis below. The lower limits of 0 keep a meter smaller
// than its header and strip from producing negative sizes.
void ZDataBarMeter::LayoutColumns()
{
    const double width = size().width();
    const double height = size().height();
    // At least 1, so the stripe divisions below stay defined with an empty column list.
    const int count = std::max(1, int(mColumns.size()));
    const QRectF work(0.0, HeaderHeight, width, std::max(0.0, height - HeaderHeight));
    if (!mHorizontal) {
        const double thickness = mVerticalAxis ? mVerticalAxis->GetRequiredThickness() : 0.0;
        const double barHeight = std::max(0.0, work.height() - ColumnStrip);
        if (mVerticalAxis)
            mVerticalAxis->setGeometry(QRectF(0.0, HeaderHeight, thickness, barHeight));
        if (mBarArea)
            mBarArea->setGeometry(
                QRectF(thickness, HeaderHeight, std::max(0.0, width - thickness), barHeight));
        // The strips divide exactly the width of the bar area: a width of 340 with an axis 40
        // thick and three columns gives stripes of 100, starting at 40, 140 and 240.
        const double stripe = std::max(0.0, width - thickness) / count;
        for (int i = 0; i < mColumns.size(); ++i) {
            mColumns.at(i)->setGeometry(
                QRectF(thickness + i * stripe, HeaderHeight + barHeight, stripe, ColumnStrip));
            mColumns.at(i)->PlaceChildren(false, false);
        }
    } else {
        const double thickness = mHorizontalAxis ? mHorizontalAxis->GetRequiredThickness() : 0.0;
        const double barHeight = std::max(0.0, work.height() - thickness);
        const double barWidth = std::max(0.0, width - ColumnStrip);
        if (mHorizontalAxis)
            mHorizontalAxis->setGeometry(QRectF(ColumnStrip, work.bottom() - thickness, barWidth, thickness));
        if (mBarArea)
            mBarArea->setGeometry(QRectF(ColumnStrip, HeaderHeight, barWidth, barHeight));
        const double stripe = barHeight / count;
        for (int i = 0; i < mColumns.size(); ++i) {
            mColumns.at(i)->setGeometry(QRectF(0.0, HeaderHeight + i * stripe, ColumnStrip, stripe));
            mColumns.at(i)->PlaceChildren(true, false);
        }
    }
    RepaintBarArea();
}

// The flag changes first, because LayoutColumns, GetActiveAxis and the columns' IsHorizontal calls
// read it. The value axis then changes places by copying its state from the old axis to the new
// one, which needs both to exist.
bool ZDataBarMeter::SetHorizontalLayout(bool horizontal)
{
    if (horizontal == mHorizontal)
        return false;
    mHorizontal = horizontal;
    for (ZDataBarMeterColumn* column : mColumns)
        column->SetHorizontalLayout(horizontal);
    LayoutColumns();

    ZLinearAxis* from = horizontal ? mVerticalAxis : mHorizontalAxis;
    ZLinearAxis* to = horizontal ? mHorizontalAxis : mVerticalAxis;
    if (from && to) {
        // The input token is carried over apart from the saved state and set after Load, so it has
        // the last word on what the new axis's bundle shows.
        ZDataToken token;
        if (ZData::IDataBundle* bundle = from->GetBundle())
            token = bundle->GetInputToken(from->GetBundleInput());
        QDomDocument document;
        QDomElement state = document.createElement(QStringLiteral("state"));
        document.appendChild(state);
        from->Save(state);
        to->Load(state);
        if (ZData::IDataBundle* bundle = to->GetBundle())
            bundle->SetInput(to->GetBundleInput(), token);
        from->hide();
        to->show();
        if (mBarArea)
            mBarArea->SetAxis(to);
    }
    for (ZDataBarMeterColumn* column : mColumns)
        column->RefreshSelectorText();
    // The second pass is needed because the loaded state and the refreshed selectors can ask for
    // other sizes than those the first pass used.
    LayoutColumns();
    return true;
}

// Nothing is returned here: each column picks up statistics in its own DataStatsChanged handler
// and hands them to OnColumnStatistics.
void ZDataBarMeter::RefreshStatistics()
{
    for (ZDataBarMeterColumn* column : mColumns)
        if (ZData::IDataBundle* bundle = column->GetBundle())
            bundle->RequestInputStatistics(0);
}

// The same token goes to each column; SetRun there keeps the column's own measurement and takes
// just the run from it.
void ZDataBarMeter::SlotUserRequestRunChange(IDataSelector*, ZDataToken& token)
{
    if (GetDataColumnCount() == 0)
        return;
    for (ZDataBarMeterColumn* column : mColumns)
        column->SetRun(token);
}

// Switches between two sources of repaints, data changes and the timer. The start is tested on
// each event, so a meter that gets its first data during a run can still join at a later event. In
// manual mode the columns go on following their data changes.
void ZDataBarMeter::OnExperimentControlEvent(
    ExperimentControls::IExperimentControl&, ExperimentControls::ZExperimentControlEventArgs& args)
{
    const bool collecting
        = args.NewState == BarMeterRecordingState || args.NewState == BarMeterMonitoringState;
    if (collecting && args.NewRecordingMode != BarMeterManualMode && !mRefreshTimer.IsActive()
        && HasColumnData()) {
        for (ZDataBarMeterColumn* column : mColumns)
            column->SetDataChangesFollowed(false);
        mRefreshTimer.Start();
        return;
    }
    if (args.NewState == BarMeterIdleState && mRefreshTimer.IsActive()) {
        mRefreshTimer.Stop();
        for (ZDataBarMeterColumn* column : mColumns)
            column->SetDataChangesFollowed(true);
        // The rows since the last refresh: the bars show the run as it ended.
        RefreshBars();
    }
}

// RefreshTick is empty in this class, so what a tick repaints is up to the derived display.
void ZDataBarMeter::OnRefreshTimer(ZTimer&, ZTimerElapsedEventArgs&)
{
    RefreshTick();
}

void ZDataBarMeter::ComputeGridlinesAndRepaint()
{
    if (!mBarArea)
        return;
    mBarArea->ComputeVerticalGridlines();
    mBarArea->update();
}

// The three axis callbacks do the same work whichever axis reports, since gridlines depend on
// range, geometry and divisions alike.
void ZDataBarMeter::AxisRangeChanged(ZLinearAxis*)
{
    ComputeGridlinesAndRepaint();
}

void ZDataBarMeter::AxisGeometryChanged(ZLinearAxis*)
{
    ComputeGridlinesAndRepaint();
}

void ZDataBarMeter::AxisDivisionsChanged(ZLinearAxis*)
{
    ComputeGridlinesAndRepaint();
}

void ZDataBarMeter::AxisDestroyed(ZLinearAxis* axis)
{
    // The axes are the meter's own children; only forget the one that goes first.
    if (axis == mVerticalAxis)
        mVerticalAxis = nullptr;
    if (axis == mHorizontalAxis)
        mHorizontalAxis = nullptr;
}

// Gives false until the axis pointer is stored, so an axis that reports while it is still being
// created starts no layout.
bool ZDataBarMeter::HorizontalAxisThicknessChanged(ZLinearAxis*, int)
{
    if (!mHorizontalAxis)
        return false;
    LayoutColumns();
    return true;
}

bool ZDataBarMeter::VerticalAxisThicknessChanged(ZLinearAxis*)
{
    if (!mVerticalAxis)
        return false;
    LayoutColumns();
    return true;
}

// The layout comes first, so the gridlines are computed for the new geometry of the bar area.
void ZDataBarMeter::resizeEvent(QGraphicsSceneResizeEvent* event)
{
    QGraphicsWidget::resizeEvent(event);
    LayoutColumns();
    ComputeGridlinesAndRepaint();
}

// Places children that were made after the last resize.
void ZDataBarMeter::showEvent(QShowEvent* event)
{
    QGraphicsWidget::showEvent(event);
    LayoutColumns();
}

// Accepting keeps the key from travelling on to the parent item.
void ZDataBarMeter::keyPressEvent(QKeyEvent* event)
{
    event->accept();
}

// An ignored press lets the scene offer it to the items underneath, and the meter does not become
// the mouse grabber.
void ZDataBarMeter::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    event->ignore();
}

void ZDataBarMeter::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    event->ignore();
}

void ZDataBarMeter::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    event->ignore();
}

void ZDataBarMeter::wheelEvent(QGraphicsSceneWheelEvent* event)
{
    if (sHandlingWheel || event->delta() == 0)
        return;
    // Shared by all meters, so there must be no return between here and the reset at the end, or
    // wheel zooming would stop everywhere.
    sHandlingWheel = true;
    event->accept();
    // Touchpads send small deltas: a step is made once they add up to a notch, in either direction.
    mWheelRemainder += event->delta();
    if (std::abs(mWheelRemainder) >= WheelNotch) {
        // Division and remainder both round towards zero, so the directions behave alike: three
        // deltas of 50 add up to 150, which gives 1 and leaves 30, and -150 gives -1 and leaves
        // -30.
        const int steps = (mWheelRemainder / 8) / 15;
        mWheelRemainder %= WheelNotch;
        const double factor = steps > 0 ? BarMeterZoomStep : 1.0 / BarMeterZoomStep;
        if (ZLinearAxis* axis = GetActiveAxis()) {
            // The zoom goes through the undo stack, with the pointer position in the meter's
            // coordinates. Without a stack nothing takes over the command, so it is deleted here.
            auto* command = new ZUndoBarMeterMouseWheelZoom(this, axis, factor, event->pos());
            if (ZUndoStack* stack = ZUndoStack::Instance())
                stack->Push(command);
            else
                delete command;
        }
    }
    sHandlingWheel = false;
}
