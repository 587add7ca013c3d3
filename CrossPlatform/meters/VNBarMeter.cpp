/*
 * Puts a bar meter on a graphics scene and routes the user's changes through the undo stack. The
 * Create functions supply the run selector, renderer, columns and axes as the program's own types,
 * and Initialize wires them up. Slots for inserting, removing and clearing columns and for
 * changing units or runs push a command instead of changing the meter directly; ApplyRunChange
 * calls the base class without pushing one. GetMetaData describes the meter's properties as XML.
 * ShowDropIndicator stores a target column and side, from which paint and
 * GetDropIndicatorTriangles work out the same marker.
 */
#include "CrossPlatform/meters/VNBarMeter.h"

#include "CrossPlatform/graph/VNLinearAxis.h"
#include "CrossPlatform/meters/VNBarMeterColumn.h"
#include "CrossPlatform/meters/VNBarMeterDataSelectorProxy.h"
#include "CrossPlatform/meters/VNBarMeterRenderer.h"
#include "CrossPlatform/meters/VNChangeBarMeterColumnUnitCommand.h"
#include "CrossPlatform/meters/VNChangeBarMeterDataSetCommand.h"
#include "CrossPlatform/meters/VNClearBarMeterColumnDataCommand.h"
#include "CrossPlatform/meters/VNInsertBarMeterColumnCommand.h"
#include "CrossPlatform/meters/VNMoveBarMeterColumnCommand.h"
#include "CrossPlatform/meters/VNRemoveBarMeterColumnCommand.h"
#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "CrossPlatform/propertyadapters/PropertyDataSelectorAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/meters/QWY_ArrowHead.h"
#include "_OrvikGUILib/CrossPlatform/plot/UndoLinearAxisChange.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VNDataSelector.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VelmarinAppearance.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextElement.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"

#include <QCursor>
#include <QGraphicsLinearLayout>
#include <QGraphicsSceneDragDropEvent>
#include <QMimeData>
#include <QPainter>

namespace {
constexpr int BarMeterSelectorFlags = 4;
constexpr int BarMeterZoomText = 11439;
constexpr int BarMeterScaleToFitText = 11403;
constexpr int BarMeterStatisticNames[] = { 10188, 10189, 10190, 10191, 10192 };
constexpr int BarMeterRecording = 2;
constexpr int BarMeterMonitoring = 4;
// The drop indicator: its line is 3 units thick, 2 before the edge and 1 after it.
constexpr double IndicatorBefore = 2.0;
constexpr double IndicatorThickness = 3.0;

// One end marker of the drop line: where its tip stands, its rotation in degrees, and the sizes
// HeadOf passes to the arrow head.
struct Triangle
{
    QPointF mTip;
    double mAngle;
    double mHalfWidth;
    double mLength;
};
} // namespace

VNBarMeter::VNBarMeter(QGraphicsItem* parent)
    : ZDataBarMeter(parent)
{
    // Called from this constructor and not from a base one, so virtual calls made during setup
    // reach the Create overrides of this class.
    Initialize();
}

VNBarMeter::~VNBarMeter()
{
    // The selectors were connected to this object in ConfigureAxisSelector. The links are cut
    // first so that no selector signal reaches the slots of a meter that is being taken down.
    for (ZLinearAxis* axis : { mVerticalAxis, mHorizontalAxis })
        if (ZDataSelectorGraphicsItem* selector = GetAxisSelector(axis))
            disconnect(selector, nullptr, this, nullptr);
    // The adapter was built with the proxy, so it is deleted before it.
    delete mSelectorAdapter;
    mSelectorAdapter = nullptr;
    delete mSelectorProxy;
    mSelectorProxy = nullptr;
}

QObject* VNBarMeter::Create()
{
    return new VNBarMeter(nullptr);
}

void VNBarMeter::Initialize()
{
    ZCommand::RegisterMetaType();
    ZListWithStateType::RegisterMetaType();
    InitializeFramework();
    ConfigureAxisSelector(mVerticalAxis);
    ConfigureAxisSelector(mHorizontalAxis);
    IGUIAppearance* appearance = VelmarinAppearance::Instance();
    if (appearance)
        connect(
            appearance, &IGUIAppearance::UpdateFontAppearance, this, &VNBarMeter::SlotUpdateFontAppearance);
    setObjectName(QStringLiteral("VNBarMeter"));
    setAcceptDrops(true);
    auto* layout = new QGraphicsLinearLayout(Qt::Vertical);
    layout->setSpacing(1);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addItem(mHeader);
    layout->addStretch();
    setLayout(layout);
    if (mRunSelector)
        mRunSelector->setCursor(Qt::PointingHandCursor);

    ZListWithStateType choice;
    for (int i = 0; i < 3; ++i)
        choice.Append(ZResourceManager::GetString(BarMeterStatisticNames[i]));
    // The index is set while the list holds three names, so it is 2 and points at the third; the
    // two names appended afterwards do not take part in that calculation.
    choice.SetIndex(choice.GetNames().size() - 1);
    for (int i = 3; i < 5; ++i)
        choice.Append(ZResourceManager::GetString(BarMeterStatisticNames[i]));
    choice.mState = false;
    mStatisticsChoice = choice;

    connect(this, &VNBarMeter::SignalScaleToFit, this, &VNBarMeter::SlotScaleToFit);
    connect(this, &VNBarMeter::SignalInsertColumn, this, &VNBarMeter::SlotInsertColumn);
    connect(this, &VNBarMeter::SignalRemoveColumn, this, &VNBarMeter::SlotRemoveColumn);
    connect(this, &VNBarMeter::SignalClearMeasurements, this, &VNBarMeter::SlotClearMeasurements);

    // ResetSelectorAdapter hands the proxy to the adapter, so the proxy has to exist first.
    mSelectorProxy = new VNBarMeterDataSelectorProxy(this);
    ResetSelectorAdapter();
    Renumber();
}

void VNBarMeter::ResetSelectorAdapter()
{
    // Deleting null has no effect, so the first call from Initialize needs no special case.
    // mRunSelector is read afresh, so a later call binds the adapter to the selector of that
    // moment.
    delete mSelectorAdapter;
    mSelectorAdapter = new PropertyDataSelectorAdapter(mRunSelector, mSelectorProxy);
}

ZDataSelectorGraphicsItem* VNBarMeter::CreateRunSelector()
{
    return new VNDataSelector(this, BarMeterSelectorFlags);
}

ZDataBarMeterRenderer* VNBarMeter::CreateRenderer()
{
    // The pointer is kept as well as returned, because RefreshBars, SetShowDigitalReadout and
    // UpdateAppearance use it; they accept null for calls that come before this one.
    mRenderer = new VNBarMeterRenderer(this, this);
    return mRenderer;
}

ZDataBarMeterColumn* VNBarMeter::CreateColumn()
{
    return new VNBarMeterColumn(this, this, mDragIdentity);
}

ZLinearAxis* VNBarMeter::CreateAxis(bool horizontal)
{
    // The product axis brings the measurement selector that names the bars' quantity and unit; it
    // stands outside any graph pane.
    auto* axis = new VNLinearAxis(this, this, this, nullptr, horizontal);
    axis->CreateMeasurementSelector();
    if (ZDataSelectorGraphicsItem* selector = axis->GetDataSelector())
        selector->SetNameEditMode(false);
    return axis;
}

ZDataSelectorGraphicsItem* VNBarMeter::GetAxisSelector(ZLinearAxis* axis) const
{
    return axis ? axis->GetDataSelector() : nullptr;
}

// Prepares an axis selector as a chooser of quantity and unit: its requests come to this meter's
// slots, and it starts hidden. An axis without a selector is left alone.
void VNBarMeter::ConfigureAxisSelector(ZLinearAxis* axis)
{
    ZDataSelectorGraphicsItem* selector = GetAxisSelector(axis);
    if (!selector)
        return;
    selector->SetShowName(0);
    selector->SetEditPermission(false);
    if (auto* product = qobject_cast<VNDataSelector*>(selector))
        product->SetAddMeasurementSubmenuEnabled(false);
    connect(selector, &ZDataSelectorGraphicsItem::UserRequestMeasurementChange, this,
        &VNBarMeter::SlotUserRequestMeasurementChangeOnAxis);
    connect(selector, &ZDataSelectorGraphicsItem::UserRequestUnitChange, this,
        &VNBarMeter::SlotUserRequestUnitChangeOnAxis);
    selector->hide();
}

VNBarMeterColumn* VNBarMeter::GetBarColumn(int index) const
{
    // The cast is unchecked and relies on the columns coming from CreateColumn, which makes a
    // VNBarMeterColumn. A null from GetColumn is passed on, so the callers here stay within the
    // bounds of mColumns.
    return static_cast<VNBarMeterColumn*>(GetColumn(index));
}

int VNBarMeter::GetSelectedColumnIndex() const
{
    for (int i = 0; i < mColumns.size(); ++i)
        if (GetBarColumn(i)->IsSelected())
            return i;
    return -1;
}

ZDataToken VNBarMeter::GetColumnDataToken(int index) const
{
    // A missing column and a column without a bundle both give an empty token, so callers need not
    // check for either first.
    const ZDataBarMeterColumn* column = GetColumn(index);
    return column && column->GetBundle() ? column->GetBundle()->GetInputToken(0) : ZDataToken();
}

void VNBarMeter::Renumber()
{
    // Each column holds its own position, so this has to run again after columns are inserted,
    // removed or moved.
    for (int i = 0; i < mColumns.size(); ++i)
        GetBarColumn(i)->SetColumnIndex(i);
}

QString VNBarMeter::GetZoomUndoText() const
{
    return ZResourceManager::GetString(BarMeterZoomText);
}

void VNBarMeter::RefreshBars()
{
    for (ZDataBarMeterColumn* column : mColumns)
        column->update();
    if (mRenderer)
        mRenderer->update();
}

void VNBarMeter::RefreshTick()
{
    const int state = ZExperimentControl::Instance()->GetState();
    if (state == BarMeterRecording || state == BarMeterMonitoring)
        RefreshBars();
}

void VNBarMeter::SetShowDigitalReadout(bool show)
{
    mShowDigitalReadout = show;
    if (mRenderer)
        mRenderer->SetShowDigitalReadout(show);
    update();
}

void VNBarMeter::SlotScaleToFit()
{
    ZLinearAxis* axis = GetActiveAxis();
    if (!axis)
        return;
    // The change object is made before the scaling and asked for the new state after it, so it
    // covers both sides of the step. The macro is already open when ScaleToFit runs, so anything
    // pushed there joins this change in one undo entry.
    auto* change = new UndoLinearAxisChange(axis, false, false);
    ZUndoStack* stack = ZUndoStack::Instance();
    stack->BeginMacro(ZResourceManager::GetString(BarMeterScaleToFitText));
    ScaleToFit(true);
    change->CaptureNewState();
    stack->Push(change);
    stack->EndMacro();
}

void VNBarMeter::SlotInsertColumn()
{
    const int selected = GetSelectedColumnIndex();
    ZUndoStack::Instance()->Push(
        new VNInsertBarMeterColumnCommand(this, selected >= 0 ? selected : GetColumnCount() - 1));
}

void VNBarMeter::SlotRemoveColumn()
{
    const int selected = GetSelectedColumnIndex();
    // The last column stays: a bar meter always has one.
    if (selected < 0 || GetColumnCount() < 2)
        return;
    // The column's token goes into the command while the column still exists; after the removal it
    // could not be read from the meter.
    ZUndoStack::Instance()->Push(
        new VNRemoveBarMeterColumnCommand(this, selected, GetColumnDataToken(selected)));
    emit UpdateProperties(true);
}

void VNBarMeter::SlotClearMeasurements()
{
    if (!HasColumnData())
        return;
    QList<QUuid> measurements;
    // One id for each column in order, so an id's place in the list is its column's index. A
    // column without a bundle gives the id of an empty token and does not shift the rest.
    for (int i = 0; i < mColumns.size(); ++i)
        measurements.append(GetColumnDataToken(i).GetEUID());
    ZUndoStack::Instance()->Push(new VNClearBarMeterColumnDataCommand(
        this, GetColumnDataToken(mConnectedBarIndex), measurements, mConnectedBarIndex));
    emit UpdateProperties(true);
}

void VNBarMeter::SlotUserRequestUnitChangeOnAxis(IDataSelector*, ZData::UnitType::Enum unit)
{
    ZUndoStack::Instance()->Push(new VNChangeBarMeterColumnUnitCommand(this, mUnitTypeConstraint, int(unit)));
}

void VNBarMeter::SlotUserRequestRunChange(IDataSelector*, ZDataToken& token)
{
    ZUndoStack::Instance()->Push(
        new VNChangeBarMeterDataSetCommand(this, GetColumnDataToken(mConnectedBarIndex), token));
}

void VNBarMeter::ApplyRunChange(const ZDataToken& token)
{
    // The base version is named explicitly below: a plain call to SlotUserRequestRunChange would
    // come back to the override above and push another command. The copy is needed because that
    // function takes its token by non-const reference.
    ZDataToken run = token;
    ZDataBarMeter::SlotUserRequestRunChange(nullptr, run);
}

void VNBarMeter::ChangeColumnUnit(int, int oldUnit, int newUnit)
{
    // The first argument is ignored: the command gets the meter and the two units, so the change
    // is not tied to one column.
    ZUndoStack::Instance()->Push(new VNChangeBarMeterColumnUnitCommand(this, oldUnit, newUnit));
}

void VNBarMeter::SelectColumn(int index)
{
    for (int i = 0; i < mColumns.size(); ++i) {
        VNBarMeterColumn* column = GetBarColumn(i);
        // Selection is single. Columns already in the wanted state are skipped, so moving it from
        // column 1 to column 3 updates those two only, and an index outside the range clears it.
        if (column->IsSelected() == (i == index))
            continue;
        column->SetSelected(i == index);
        column->update();
    }
}

void VNBarMeter::ShowDropIndicator(int index, int side)
{
    mDropTargetIndex = index;
    mDropSide = side;
    update();
}

void VNBarMeter::MoveColumn(int from, int to)
{
    ZUndoStack::Instance()->Push(new VNMoveBarMeterColumnCommand(this, from, to, GetColumnDataToken(from)));
}

QString VNBarMeter::GetMetaData(const QString& propertyName)
{
    struct Entry
    {
        const char* mName;
        int mDisplay;
        int mTip;
        int mWhatsThis;
        int mFacing;
        const char* mIcon;
        int mCheckable; // -1 not set
    };
    // A 0 under mWhatsThis or a -1 under mCheckable means the setter is not called at all, which
    // differs from setting an empty text or false. RemoveColumn carries 0 under mCheckable, so it
    // is explicitly set as not checkable.
    static const Entry entries[] = {
        { "AutoScale", 10839, 13279, 10841, 2, "BarMeter_LiveScale.ico", 1 },
        { "ScaleToFit", 10836, 13280, 10838, 6, "BarMeter_ScaleToFit.ico", -1 },
        { "InsertColumn", 13281, 13282, 0, 2, "BarMeter_AddBar.ico", -1 },
        { "RemoveColumn", 13283, 13284, 0, 2, "BarMeter_RemoveBar.ico", 0 },
        { "ShowDigitalReadout", 13285, 13286, 0, 2, "display_Digits.ico", 0 },
        { "Statistics", 10822, 10823, 10824, 2, "general_Statistics.ico", 1 },
        { "UseHorizontalLayout", 13287, 13288, 0, 2, "BarMeter_ToggleLayout.ico", 0 },
        { "ClearMeasurements", 13289, 13290, 0, 2, "BarMeter_ResetBars.ico", 0 },
    };
    ZPropertyMetaData data(propertyName);
    for (const Entry& entry : entries) {
        if (propertyName != QLatin1String(entry.mName))
            continue;
        data.SetDisplayName(ZResourceManager::GetString(entry.mDisplay));
        data.SetToolTip(ZResourceManager::GetString(entry.mTip));
        if (entry.mWhatsThis)
            data.SetWhatsThis(ZResourceManager::GetString(entry.mWhatsThis));
        data.SetFacing(entry.mFacing);
        data.SetIcon(QString::fromLatin1(entry.mIcon));
        if (entry.mCheckable >= 0)
            data.SetCheckable(entry.mCheckable != 0);
        if (propertyName == QLatin1String("AutoScale")) {
            data.SetSplitButton(false);
            data.SetUserControlledUndoCommand(true);
        } else if (propertyName == QLatin1String("Statistics")) {
            data.SetSplitButton(true);
            data.SetMenuSeperatorAfter(true);
        }
        // These states follow the column count and data guards in SlotRemoveColumn and
        // SlotClearMeasurements. Statistics gets no enabled state here.
        if (propertyName == QLatin1String("RemoveColumn"))
            data.SetEnabled(GetColumnCount() > 1);
        else if (propertyName == QLatin1String("ClearMeasurements"))
            data.SetEnabled(HasColumnData());
        else if (propertyName != QLatin1String("Statistics"))
            data.SetEnabled(true);
        return data.ToXml();
    }
    // A name outside the table still gives XML, with nothing set but the name.
    return ZPropertyMetaData(propertyName).ToXml();
}

bool VNBarMeter::ApplyDroppedData(const QMimeData* data)
{
    ZDataToken token;
    const int selected = GetSelectedColumnIndex();
    // The order of the tests matters: the token must be read from the data before FitsColumn looks
    // at it, and a selection is needed because the drop goes to the selected column.
    if (!data || !token.ReadFromMimeData(*data) || selected < 0 || !FitsColumn(selected, token))
        return false;
    ZUndoStack* stack = ZUndoStack::Instance();
    // An index that moves during ChangeColumnMeasurement shows that a command was pushed. Inside
    // an open macro the index is not relied on, and the drop counts as taken.
    const int before = stack->ActiveIndex();
    ChangeColumnMeasurement(selected, GetColumnDataToken(selected), token);
    // Only a recorded change counts as taken.
    return stack->ActiveIndex() != before || stack->IsInMacro();
}

void VNBarMeter::SetRespondToNewDataSets(bool respond)
{
    for (ZDataBarMeterColumn* column : mColumns)
        if (column->GetBundle())
            column->GetBundle()->SetTrackNewDataSets(respond);
}

void VNBarMeter::SetPartsFlag(bool flag)
{
    for (ZDataBarMeterColumn* column : mColumns)
        if (column->GetBundle())
            column->GetBundle()->SetAuxiliaryFlag(flag);
}

void VNBarMeter::ConnectToDataToken(const ZDataToken& token)
{
    ZDataToken run = token;
    // Goes by the slot and not by ApplyRunChange, so connecting to a token can be undone.
    SlotUserRequestRunChange(nullptr, run);
}

void VNBarMeter::GetPropertyObjects(QList<QPair<QObject*, bool>>& objects)
{
    objects.append({ this, true });
    objects.append({ mSelectorAdapter, true });
}

void VNBarMeter::UpdateAppearance()
{
    IGUIAppearance* appearance = VelmarinAppearance::Instance();
    if (!appearance)
        return;
    const QFont font = appearance->GetDisplayFont();
    setFont(font);
    for (ZDataBarMeterColumn* column : mColumns)
        column->ApplyFontAppearance();
    if (mRunSelector)
        mRunSelector->setFont(font);
    if (mRenderer)
        mRenderer->SetReadoutFont(font);
}

void VNBarMeter::dragEnterEvent(QGraphicsSceneDragDropEvent* event)
{
    const QMimeData* mime = event->mimeData();
    event->setAccepted(
        mime && mime->hasFormat(ZDataToken::MimeFormat) && ZDataToken::CanDecodeMeasurement(*mime));
}

void VNBarMeter::dragMoveEvent(QGraphicsSceneDragDropEvent* event)
{
    dragEnterEvent(event);
}

void VNBarMeter::dropEvent(QGraphicsSceneDragDropEvent* event)
{
    // The columns take measurements; a drop beside them changes nothing.
    event->setAccepted(false);
}

namespace {
// Tips, directions and sizes of the two triangles at the ends of the indicator line.
QList<Triangle> IndicatorTriangles(bool horizontal, int side, bool first, bool last, const QRectF& area)
{
    // At the outer edge of the first or last column both triangles share one angle; between
    // columns their angles are 180 degrees apart. With horizontal and first set, the side before,
    // and an area from (0, 0) to (100, 20), the tips are (5, 0) and (95, 0), both at angle 0.
    const bool before = side == VNBarMeterColumn::DropBefore;
    if (horizontal) {
        const double y = before ? area.top() : area.bottom();
        const QPointF start(area.left(), y);
        const QPointF end(area.right(), y);
        if (first || last) {
            const double angle = first ? 0.0 : 180.0;
            return { { start + QPointF(5, 0), angle, 5, 6 }, { end + QPointF(-5, 0), angle, 5, 6 } };
        }
        return { { start + QPointF(6, 0), 90.0, 10, 6 }, { end + QPointF(-6, 0), -90.0, 10, 6 } };
    }
    const double x = before ? area.left() : area.right();
    const QPointF start(x, area.top());
    const QPointF end(x, area.bottom());
    if (first || last) {
        const double angle = first ? -90.0 : 90.0;
        return { { start + QPointF(0, 6), angle, 6, 6 }, { end + QPointF(0, -6), angle, 6, 6 } };
    }
    return { { start + QPointF(0, 6), 180.0, 6, 6 }, { end + QPointF(0, -6), 0.0, 6, 6 } };
}

QWY_ArrowHead HeadOf(const Triangle& triangle)
{
    return QWY_ArrowHead(triangle.mHalfWidth, triangle.mLength, triangle.mLength, 0.0, 0.0);
}
} // namespace

QList<QPolygonF> VNBarMeter::GetDropIndicatorTriangles() const
{
    const ZDataBarMeterColumn* target = GetColumn(mDropTargetIndex);
    if (mDropSide == 0 || !target)
        return {};
    // An edge counts as outer only when the side points away from the other columns: with three
    // columns, after column 2 is outer, but after column 1 is between two. paint repeats this
    // test, so both must change together.
    const bool first = mDropSide == VNBarMeterColumn::DropBefore && mDropTargetIndex == 0;
    const bool last = mDropSide == VNBarMeterColumn::DropAfter && mDropTargetIndex == GetColumnCount() - 1;
    QList<QPolygonF> shapes;
    for (const Triangle& triangle :
        IndicatorTriangles(mHorizontal, mDropSide, first, last, target->geometry())) {
        QTransform placement;
        // QTransform applies the later call first: the head is rotated about its own origin and
        // then moved to the tip. In the other order the offset would be rotated too.
        placement.translate(triangle.mTip.x(), triangle.mTip.y());
        placement.rotate(triangle.mAngle);
        shapes.append(placement.map(HeadOf(triangle).GetShape()));
    }
    return shapes;
}

void VNBarMeter::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const ZDataBarMeterColumn* target = GetColumn(mDropTargetIndex);
    if (mDropSide == 0 || !target)
        return;
    IGUIAppearance* appearance = VelmarinAppearance::Instance();
    const QRectF area = target->geometry();
    QRectF line;
    if (mHorizontal) {
        const double y = mDropSide == VNBarMeterColumn::DropBefore ? area.top() : area.bottom();
        // An edge at y 100 gives a line from 98 to 101, so it straddles the edge.
        line = QRectF(area.left(), y - IndicatorBefore, area.width(), IndicatorThickness);
    } else {
        const double x = mDropSide == VNBarMeterColumn::DropBefore ? area.left() : area.right();
        line = QRectF(x - IndicatorBefore, area.top(), IndicatorThickness, area.height());
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    // Without an appearance object the line is drawn with neither pen nor brush and leaves
    // nothing, while the triangles are still given a black outline colour.
    const QBrush brush = appearance ? appearance->GetHighlightBrush() : QBrush(Qt::NoBrush);
    painter->setBrush(brush);
    painter->drawRect(line);
    const QColor outline = appearance ? appearance->GetHighlightPen().color() : QColor(Qt::black);
    const bool first = mDropSide == VNBarMeterColumn::DropBefore && mDropTargetIndex == 0;
    const bool last = mDropSide == VNBarMeterColumn::DropAfter && mDropTargetIndex == GetColumnCount() - 1;
    for (const Triangle& triangle : IndicatorTriangles(mHorizontal, mDropSide, first, last, area))
        HeadOf(triangle).DrawPointerShape(painter, triangle.mTip, triangle.mAngle, outline, brush.color());
    painter->restore();
}
