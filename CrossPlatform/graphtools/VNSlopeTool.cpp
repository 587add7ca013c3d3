/*
 * Shows the slope of a plotted run at one data row, as a short line through the point and a text
 * with value and unit. PlaceOnPoint binds the tool to the bundle, row and vertical axis of the run
 * under the pointer. From then on RecomputeSlope reads the row, ComputeSlope takes the slope
 * between two rows around it, SetLineCenter moves the annotation and UpdateSlopeLine works out the
 * pixels that paint draws. Bundle and axis events lead back into this path, while mSuspended holds
 * refreshing and painting back until the tool returns.
 */
#include "CrossPlatform/graphtools/VNSlopeTool.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZBundleDataChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputUnitChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSymbolChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/SmartToolGeometry.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZMouseReleaseEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolLine.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZReadoutArranger.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSetAggregator.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRendererInputDefinition.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphVisualLayerer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextElement.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolFloatingButtonItem.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QGraphicsScene>
#include <QPainter>
#include <QPen>
#include <QtDebug>

#include <cmath>

const char* const VNSlopeTool::ElementName = "SlopeTool";

namespace {

// All three parts have to agree: the same ids with another unit type count as different data, so
// AttachToBundle then binds anew.
bool SameData(const ZDataToken& a, const ZDataToken& b)
{
    return a.GetEUID() == b.GetEUID() && a.GetDataSetID() == b.GetDataSetID()
        && a.GetUnitType() == b.GetUnitType();
}

// Cuts both coordinates towards zero, to whole pixels: (12.9, -3.7) becomes (12, -3). Infinity and
// NaN pass through, and paint tests for them before it draws.
QPointF Truncated(const QPointF& point)
{
    return QPointF(std::trunc(point.x()), std::trunc(point.y()));
}

bool IsFinitePoint(const QPointF& point)
{
    return std::isfinite(point.x()) && std::isfinite(point.y());
}

QString UnitNameOfAxis(ZLinearAxis* axis)
{
    return axis ? ZHWResourceInfo::Instance().GetUnitName(axis->GetMeasurementKind()) : QString();
}

bool SlopeToolIsOpeningExperiment()
{
    const IWorkspace* workspace = GetCurrentWorkspace();
    return workspace && workspace->IsLoadingExperiment();
}

} // namespace

// Builds the annotation, places its two boxes and only then subscribes to them, so the moves made
// while placing do not reach this tool's handlers. Unless the tool is being restored, it starts
// switched off while the nearest data point is looked up.
VNSlopeTool::VNSlopeTool(
    QGraphicsWidget* parent, ZPlotArea* plotArea, ZGraphVisualLayerer* layerer, int toolIndex, bool restoring)
    : ZGraphTool(parent, plotArea, ToolLayer)
    , mPlotArea(plotArea)
    , mPendingFirstPlacement(!restoring)
    , mToolIndex(toolIndex)
{
    setFlag(ItemSendsGeometryChanges);
    connect(this, &VNSlopeTool::SignalPropertiesTriggered, this, &VNSlopeTool::SlotPropertiesTriggered);
    connect(this, &VNSlopeTool::SignalDeleteRequested, this, &VNSlopeTool::SlotDeleteSlopeTool);
    // The parts are laid out inside the tool, so it covers the data area from the start.
    ResizeToToolArea();

    mSlopeToolAnnotation
        = new ZAttachableAnnotation(this, plotArea, QSizeF(100, 100), QPointF(100, 100), QPointF(0, 0), this);
    ZAttachableAnnotation* annotation = mSlopeToolAnnotation;
    ZSmartToolBox* textBox = annotation->GetBox();
    ZSmartToolBox* anchorBox = annotation->GetAnchor();

    annotation->Activate();
    annotation->SetBoxSize(QSizeF(80, 40));
    anchorBox->mSize = QSizeF(80, 40);
    anchorBox->resize(80, 40);
    annotation->MoveBy(0, QPointF());
    // Both boxes frame the tool's own drawing: no fill of their own.
    textBox->SetFillTransparent(true);
    anchorBox->SetFillTransparent(true);
    textBox->mShowText = true;
    anchorBox->mDrawBorder = false;
    anchorBox->UpdateBorderLines();
    // The box is not drawn: the leader line reaches the point the slope is read at, and later
    // read-outs keep clear of that point while the plot has room.
    annotation->mLineEndsAtAnchorCentre = true;
    ZReadoutArranger::MarkAsYielding(*anchorBox);
    mRenderer = plotArea ? plotArea->GetHoverMarker() : nullptr;

    const QRectF area = parent ? QRectF(QPointF(0, 0), parent->size()) : QRectF();
    anchorBox->setPos(PlaceToolBox(mToolIndex + 1, area, anchorBox->size(), 100));
    textBox->setPos(anchorBox->geometry().bottomRight());
    annotation->OnAnchorMoved(0, QPointF());
    annotation->GetLine()->UpdateGeometry();

    if (mPendingFirstPlacement) {
        // The base's SetShow is called by name, so the override in this class, which detaches the
        // axes and hides the item, does not run here.
        ZSmartToolBase::SetShow(false);
        annotation->Deactivate();
        if (ZRenderSetAggregator* aggregator = plotArea ? plotArea->GetRenderSetAggregator() : nullptr)
            aggregator->BeginFindNearestAt(anchorBox->mapToScene(anchorBox->rect().center()), this, nullptr);
    }
    SubscribeToAnnotation();
    if (ZRenderSetAggregator* aggregator = plotArea ? plotArea->GetRenderSetAggregator() : nullptr) {
        aggregator->SetOwner(this);
        ResizeToToolArea();
    }

    textBox->SetText(QString(), mFont);
    mNumberFormatter.SetSNLowerExponent(-4);
    mNumberFormatter.SetSNUpperExponent(4);
    mNumberFormatter.SetOutputFormatMode(ZNumberFormatter::SignificantFiguresMode);
    mNumberFormatter.SetSignificantFigures(mSignificantFigures);

    UpdateText();
    show();
    // The tool covers the whole data area, so it takes no mouse buttons itself; otherwise it would
    // catch clicks meant for what lies below it. Dragging goes through the anchor box.
    setAcceptedMouseButtons(Qt::NoButton);
    setFlags(QGraphicsItem::ItemClipsToShape);

    mLastUsedPoint = annotation->GetAnchorValue();
    ResetLine();

    annotation->setObjectName(ZResourceManager::GetString(11368));
    SetLayerer(layerer);
    if (layerer)
        layerer->AddItem(this);

    if (!SlopeToolIsOpeningExperiment())
        ShowFloatingButtons();
}

// Takes back the registrations with layerer, aggregator, bundle and annotation while the members
// they need still exist. The aggregator's owner is reset to the plot area only if it is still this
// tool, so one that took over later keeps the role.
VNSlopeTool::~VNSlopeTool()
{
    // The focus leaving and the buttons going would otherwise call this tool's slots from the base
    // destructors, after its own members are gone.
    if (QGraphicsScene* scene = this->scene())
        disconnect(scene, &QGraphicsScene::focusItemChanged, this, &VNSlopeTool::OnFocusItemChanged);
    ClearFloatingButtons();
    SetLayerer(nullptr);
    if (mPlotArea) {
        if (ZRenderSetAggregator* aggregator = mPlotArea->GetRenderSetAggregator()) {
            aggregator->ForgetReceiver(this);
            if (aggregator->GetOwner() == this)
                aggregator->SetOwner(mPlotArea.data());
        }
    }
    UnsubscribeFromBundle();
    UnsubscribeFromAnnotation();
    delete mSlopeToolAnnotation.data();
    delete mNearestPointTool.data();
}

// Each handler added here is removed in UnsubscribeFromAnnotation with the same object and method;
// a new handler needs a line in both.
void VNSlopeTool::SubscribeToAnnotation()
{
    ZAttachableAnnotation* annotation = mSlopeToolAnnotation;
    if (!annotation)
        return;
    ZSmartToolBox* anchorBox = annotation->GetAnchor();
    ZSmartToolBox* textBox = annotation->GetBox();
    // The tool moves the annotation itself, after its own look at the move.
    anchorBox->DraggedBy.RemoveHandler(ZTwoArgDelegate(annotation, &ZAttachableAnnotation::OnAnchorMoved));
    anchorBox->DraggedBy.AddHandler(ZTwoArgDelegate(this, &VNSlopeTool::OnAnchorBoxMoved));
    anchorBox->PressedAt.AddHandler(ZOneArgDelegate(this, &VNSlopeTool::OnPressedAt));
    anchorBox->MouseReleased.AddHandler(ZTwoArgDelegate(this, &VNSlopeTool::OnAnchorBoxReleased));
    anchorBox->ContextMenuRequested.AddHandler(ZTwoArgDelegate(this, &VNSlopeTool::OnBoxContextMenu));
    anchorBox->MousePressed.AddHandler(ZOneArgDelegate(this, &VNSlopeTool::OnAnchorBoxPressed));
    annotation->AxisRangeChangedEvent.AddHandler(ZOneArgDelegate(this, &VNSlopeTool::OnAxisNotification));
    annotation->AxisScrolled.AddHandler(ZOneArgDelegate(this, &VNSlopeTool::OnAxisNotification));
    annotation->AxisUnitChangedEvent.AddHandler(ZOneArgDelegate(this, &VNSlopeTool::OnAxisNotification));
    annotation->AxisMeasurementChangedEvent.AddHandler(
        ZOneArgDelegate(this, &VNSlopeTool::OnIgnoredAxisNotification));
    anchorBox->FocusChanged.AddHandler(ZOneArgDelegate(this, &VNSlopeTool::OnBoxFocusChanged));
    textBox->FocusChanged.AddHandler(ZOneArgDelegate(this, &VNSlopeTool::OnBoxFocusChanged));
    textBox->Moved.AddHandler(ZTwoArgDelegate(this, &VNSlopeTool::OnTextBoxMoved));
    textBox->MouseReleased.AddHandler(ZTwoArgDelegate(this, &VNSlopeTool::OnTextBoxReleased));
}

void VNSlopeTool::UnsubscribeFromAnnotation()
{
    ZAttachableAnnotation* annotation = mSlopeToolAnnotation;
    if (!annotation)
        return;
    if (ZSmartToolBox* anchorBox = annotation->GetAnchor()) {
        anchorBox->DraggedBy.RemoveHandler(ZTwoArgDelegate(this, &VNSlopeTool::OnAnchorBoxMoved));
        anchorBox->PressedAt.RemoveHandler(ZOneArgDelegate(this, &VNSlopeTool::OnPressedAt));
        anchorBox->MouseReleased.RemoveHandler(ZTwoArgDelegate(this, &VNSlopeTool::OnAnchorBoxReleased));
        anchorBox->ContextMenuRequested.RemoveHandler(ZTwoArgDelegate(this, &VNSlopeTool::OnBoxContextMenu));
        anchorBox->MousePressed.RemoveHandler(ZOneArgDelegate(this, &VNSlopeTool::OnAnchorBoxPressed));
        anchorBox->FocusChanged.RemoveHandler(ZOneArgDelegate(this, &VNSlopeTool::OnBoxFocusChanged));
    }
    if (ZSmartToolBox* textBox = annotation->GetBox()) {
        textBox->FocusChanged.RemoveHandler(ZOneArgDelegate(this, &VNSlopeTool::OnBoxFocusChanged));
        textBox->Moved.RemoveHandler(ZTwoArgDelegate(this, &VNSlopeTool::OnTextBoxMoved));
        textBox->MouseReleased.RemoveHandler(ZTwoArgDelegate(this, &VNSlopeTool::OnTextBoxReleased));
    }
    annotation->AxisRangeChangedEvent.RemoveHandler(ZOneArgDelegate(this, &VNSlopeTool::OnAxisNotification));
    annotation->AxisScrolled.RemoveHandler(ZOneArgDelegate(this, &VNSlopeTool::OnAxisNotification));
    annotation->AxisUnitChangedEvent.RemoveHandler(ZOneArgDelegate(this, &VNSlopeTool::OnAxisNotification));
    annotation->AxisMeasurementChangedEvent.RemoveHandler(
        ZOneArgDelegate(this, &VNSlopeTool::OnIgnoredAxisNotification));
}

ZAttachableAnnotation* VNSlopeTool::GetAnnotation() const
{
    return mSlopeToolAnnotation.data();
}

ZAttachableAnnotation* VNSlopeTool::GetNearestPointTool() const
{
    return mNearestPointTool.data();
}

ZSmartToolBox* VNSlopeTool::GetTextBox() const
{
    return mSlopeToolAnnotation ? mSlopeToolAnnotation->GetBox() : nullptr;
}

ZSmartToolBox* VNSlopeTool::GetAnchorBox() const
{
    return mSlopeToolAnnotation ? mSlopeToolAnnotation->GetAnchor() : nullptr;
}

QString VNSlopeTool::GetText() const
{
    const ZSmartToolBox* box = GetTextBox();
    if (!box || box->GetTextElements().isEmpty())
        return QString();
    return box->GetTextElements().first()->GetText();
}

QGraphicsWidget* VNSlopeTool::ToolParentWidget() const
{
    return mPlotArea ? mPlotArea->GetDataArea() : nullptr;
}

void VNSlopeTool::ResizeToToolArea()
{
    if (QGraphicsWidget* area = ToolParentWidget())
        setGeometry(QRectF(QPointF(0, 0), area->size()));
}

// Tells whether a remembered renderer still belongs to the plot. Its address is compared with the
// owners of the plot's current render inputs and is not dereferenced, so a pointer kept from
// earlier can be checked before use. A renderer the plot no longer lists gives null.
ZTwoDimensionDataRender* VNSlopeTool::LiveRenderer(ZTwoDimensionDataRender* renderer) const
{
    if (!renderer || !mPlotArea)
        return nullptr;
    ZPlotArea::InputDefinitionLists lists;
    mPlotArea->CollectRenderInputsAll(lists);
    for (const auto& list : lists) {
        for (const ZTwoDimensionDataRendererInputDefinition& input : list) {
            if (input.GetOwner() == renderer)
                return renderer;
        }
    }
    return nullptr;
}

// The slope

void VNSlopeTool::SetInterval(int interval)
{
    const int clamped = qBound(MinimumInterval, interval, MaximumInterval);
    if (clamped != interval)
        qWarning().noquote() << "VNSlopeTool: interval" << interval << "clamped to" << clamped;
    mInterval = clamped;
    // The row stays the same, so the line centre does too: a fresh slope and text are enough.
    // Without a valid slope the new interval waits for the next computation.
    if (mSlopeValid && mBundle) {
        ComputeSlope(mBundle, mLastUsedIndex, mInterval);
        UpdateText();
    }
}

void VNSlopeTool::SetSignificantFigures(int figures)
{
    const int clamped = qBound(MinimumSignificantFigures, figures, MaximumSignificantFigures);
    if (clamped != figures)
        qWarning().noquote() << "VNSlopeTool: significant figures" << figures << "clamped to" << clamped;
    // From now on UpdateText uses the tool's own figures instead of copying the bundle's format.
    mOverrideNumberFormatter = true;
    mSignificantFigures = clamped;
    mNumberFormatter.SetSignificantFigures(clamped);
    UpdateText();
}

// Picks the two rows the slope is taken between, with first below second on success. With 100 rows
// and interval 5, index 50 gives 45 and 55, index 97 gives 92 and 99, and index 2 gives 2 and 7.
// On false, first and second keep their old values.
bool VNSlopeTool::ChooseRows(int index, int interval, int rowCount, int& first, int& second)
{
    if (index < 0 || index >= rowCount || interval < 1)
        return false;
    // In 64 bits: no interval overflows the row arithmetic.
    const qint64 low = qint64(index) - interval;
    const qint64 high = qint64(index) + interval;
    if (low >= 0 && high < rowCount) {
        first = int(low);
        second = int(high);
    } else if (low >= 0) {
        first = int(low);
        second = rowCount - 1;
    } else if (high < rowCount) {
        // Near the start the first row is the point itself.
        first = index;
        second = int(high);
    } else {
        // The interval reaches past both ends, so the whole data is used: index 1 of 4 rows with
        // interval 5 gives 0 and 3. A single row offers no second point.
        if (rowCount < 2)
            return false;
        first = 0;
        second = rowCount - 1;
    }
    return true;
}

bool VNSlopeTool::IsRowOf(ZData::IDataBundle2D* bundle, int index)
{
    return bundle && index >= 0 && index < bundle->GetNumberOfRows();
}

// Succeeds only when the row exists, the bundle answers 0 and both values are usable. The data may
// have shrunk since an index was stored, so a stored row has to pass this check again.
bool VNSlopeTool::ReadRow(ZData::IDataBundle2D* bundle, int index, ZDataValue& x, ZDataValue& y)
{
    if (!IsRowOf(bundle, index))
        return false;
    if (bundle->GetRawDataAtIndex2D(index, x, y) != 0)
        return false;
    return x.IsUsable() && y.IsUsable();
}

// Stores the slope between the chosen rows and lays the line out around the present mLineCenter;
// moving the centre and, on success, updating the text are left to the caller. When the rows
// cannot be chosen or read it returns false and the earlier slope stays.
bool VNSlopeTool::ComputeSlope(ZData::IDataBundle2D* bundle, int index, int interval)
{
    if (!bundle)
        return false;
    int first = 0;
    int second = 0;
    if (!ChooseRows(index, qBound(MinimumInterval, interval, MaximumInterval), bundle->GetNumberOfRows(),
            first, second))
        return false;
    ZDataValue x1;
    ZDataValue y1;
    ZDataValue x2;
    ZDataValue y2;
    if (!ReadRow(bundle, first, x1, y1) || !ReadRow(bundle, second, x2, y2))
        return false;
    // Rows (1, 2) and (3, 8) give 6 / 2 = 3. Equal x values need no test beforehand: dividing
    // doubles by zero gives infinity or NaN, which the next check catches.
    const double slope = (y2.GetValue() - y1.GetValue()) / (x2.GetValue() - x1.GetValue());
    if (!std::isfinite(slope)) {
        // Equal x values: there is no slope to show, and no line.
        qInfo().noquote() << "VNSlopeTool: no finite slope at row" << index;
        mSlopeValid = false;
        mDrawLine = false;
        // The row is kept even without a slope, so a later change of the data tries it again.
        mLastUsedIndex = index;
        UpdateText();
        update();
        return false;
    }
    mSlope = slope;
    mSlopeValid = true;
    UpdateSlopeLine();
    mLastUsedIndex = index;
    // No owner display offers a receiver of the slope yet.
    return true;
}

// Works on the renderer's own bundle and remembers the renderer only after success, so a failed
// attempt does not change which run UpdateText takes the unit from.
bool VNSlopeTool::ComputeSlopeOnRenderer(ZTwoDimensionDataRender* renderer, int index, int interval)
{
    if (!renderer || !renderer->GetBundle())
        return false;
    if (!ComputeSlope(renderer->GetBundle(), index, interval))
        return false;
    mRenderer = renderer;
    return true;
}

// Geometry

bool VNSlopeTool::ValueToPixel(const QPointF& value, QPointF& pixel) const
{
    // Maps a data value to the tool's coordinates, with y on the anchor's vertical axis. It fails
    // without both axes or when the value or the result is not finite; in the last case pixel has
    // already been written.
    const ZAttachableAnnotation* annotation = mSlopeToolAnnotation;
    ZLinearAxis* horizontal = annotation ? annotation->GetHorizontalAxis() : nullptr;
    ZLinearAxis* vertical = annotation ? annotation->GetAnchorVerticalAxis() : nullptr;
    if (!horizontal || !vertical || !IsFinitePoint(value))
        return false;
    // The axes' pixels are the data area's coordinates, the tool's parent.
    pixel = mapFromParent(QPointF(horizontal->ValueToPixel(value.x()), vertical->ValueToPixel(value.y())));
    return IsFinitePoint(pixel);
}

// Turns slope and centre into the two pixel ends of the line and fits the anchor box around them.
// The direction comes from data values, the length from the size of the area, so zooming turns the
// line but hardly changes its length.
void VNSlopeTool::UpdateSlopeLine()
{
    ZAttachableAnnotation* annotation = mSlopeToolAnnotation;
    if (!annotation || !annotation->GetHorizontalAxis() || !annotation->GetAnchorVerticalAxis())
        return;
    if (!mSlopeValid) {
        mDrawLine = false;
        update();
        return;
    }
    ZLinearAxis* vertical = annotation->GetAnchorVerticalAxis();
    double x0 = 0;
    double x1 = 0;
    annotation->GetHorizontalRange(x0, x1);
    const double span = std::fabs(vertical->GetMaximum() - vertical->GetMinimum());
    QGraphicsWidget* area = ToolParentWidget();
    const QSizeF areaSize = area ? area->size() : size();

    const double cx = mLineCenter.x();
    const double cy = mLineCenter.y();
    QPointF p;
    QPointF q;
    // A level line never climbs by the span, and dividing by 0 would give points that ValueToPixel
    // rejects; the ends of the horizontal range serve instead.
    if (mSlope == 0) {
        p = QPointF(x1, cy);
        q = QPointF(x0, cy);
    } else {
        // Both points lie on the tangent, one vertical span below and above the centre: centre (5,
        // 0), slope 2 and span 10 give (0, -10) and (10, 10). Afterwards only their direction from
        // the centre counts.
        p = QPointF(cx - span / mSlope, cy - span);
        q = QPointF(cx + span / mSlope, cy + span);
    }
    QPointF pixelP;
    QPointF pixelQ;
    QPointF centre;
    if (!ValueToPixel(p, pixelP) || !ValueToPixel(q, pixelQ) || !ValueToPixel(mLineCenter, centre))
        return;
    const double lengthP = std::hypot(pixelP.x() - centre.x(), pixelP.y() - centre.y());
    const double lengthQ = std::hypot(pixelQ.x() - centre.x(), pixelQ.y() - centre.y());
    // A point that lands on the centre has length 0 and gives no direction to scale; the negated
    // comparison also rejects NaN.
    if (!(lengthP > 0) || !(lengthQ > 0) || !std::isfinite(lengthP) || !std::isfinite(lengthQ))
        return;
    // Each half gets 15 percent of the shorter side: an area of 400 by 210 gives 31.5, cut to 31,
    // so the whole line is about 62 pixels long at any slope.
    const int half = int(0.15 * std::min(areaSize.width(), areaSize.height()));
    mLinePoint2 = Truncated(centre + (pixelP - centre) * (half / lengthP));
    mLinePoint1 = Truncated(centre + (pixelQ - centre) * (half / lengthQ));
    mDrawLine = true;

    ZSmartToolBox* anchorBox = annotation->GetAnchor();
    // The lower limit of 10 keeps the box of a level or upright line from collapsing to nothing,
    // so it can still be grabbed.
    const double width = std::max(10, int(std::fabs(mLinePoint1.x() - mLinePoint2.x())));
    const double height = std::max(10, int(std::fabs(mLinePoint1.y() - mLinePoint2.y())));
    anchorBox->mSize = QSizeF(width, height);
    anchorBox->resize(width, height);
    // The box frames the line: centred on the point again after the resize, unless a drag holds it.
    if (!mSearching)
        anchorBox->setPos(mapToItem(anchorBox->parentItem(), centre) - QPointF(width / 2, height / 2));
    annotation->MoveBy(0, QPointF());
    anchorBox->update();
    update();
}

// Puts back the drawing used without data: a black level line through the middle of an 80 by 40
// anchor box. Unlike UpdateSlopeLine it needs no axes, so the constructor can call it before a run
// is bound.
void VNSlopeTool::ResetLine()
{
    ZAttachableAnnotation* annotation = mSlopeToolAnnotation;
    if (!annotation)
        return;
    ZSmartToolBox* anchorBox = annotation->GetAnchor();
    anchorBox->mSize = QSizeF(80, 40);
    anchorBox->resize(80, 40);
    mDataColor = Qt::black;
    mSlope = 0;
    // The box's geometry is in its parent item's coordinates, the line in the tool's own. A mapped
    // box at (10, 100) gives a line from (10, 120) to (90, 120).
    const QRectF box = mapRectFromItem(anchorBox->parentItem(), anchorBox->geometry());
    const double middle = box.top() + (box.bottom() - box.top()) * 0.5;
    mLinePoint1 = Truncated(QPointF(box.left(), middle));
    mLinePoint2 = Truncated(QPointF(box.right(), middle));
    mDrawLine = true;
    update();
}

void VNSlopeTool::RefreshGeometry()
{
    // Lays out pixels only and computes no slope. A suspended tool is skipped; RestoreTool and
    // SetDeleted refresh it when it comes back.
    if (mSuspended)
        return;
    if (mAssociatedWithData)
        UpdateSlopeLine();
    else
        ResetLine();
}

void VNSlopeTool::SetLineCenter(const ZDataValue& x, const ZDataValue& y)
{
    ZAttachableAnnotation* annotation = mSlopeToolAnnotation;
    if (!annotation)
        return;
    const QPointF centre(x.GetValue(), y.GetValue());
    if (!IsFinitePoint(centre)) {
        qInfo().noquote() << "VNSlopeTool: a line centre that is not a number is ignored";
        return;
    }
    mLineCenter = centre;
    annotation->MoveBy(0, QPointF());
    annotation->SetAnchorValue(centre, true, true);
    UpdateText();
    annotation->MoveBy(0, QPointF());
    ShowFloatingButtons();
}

// The full refresh of slope, centre, text and line from the stored row. An early return leaves
// mDataChangedPending as it was, so if it was set, the next change of the bundle tries again.
void VNSlopeTool::RecomputeSlope()
{
    if (!mAssociatedWithData || !mBundle || mSuspended)
        return;
    ZDataValue x;
    ZDataValue y;
    if (!ReadRow(mBundle, mLastUsedIndex, x, y))
        return;
    if (!ComputeSlope(mBundle, mLastUsedIndex, mInterval))
        return;
    SetLineCenter(x, y);
    // ComputeSlope laid the line out around the old centre; now that the centre has moved, it has
    // to be done again.
    UpdateSlopeLine();
    mDataChangedPending = false;
}

// Differs from RecomputeSlope in taking the slope from the bundle of the remembered renderer,
// which must still be on the plot. The centre is read from mBundle here too.
void VNSlopeTool::RecomputeOnRenderer()
{
    ZTwoDimensionDataRender* renderer = LiveRenderer(mRenderer);
    if (!mAssociatedWithData || !mBundle || mSuspended || !renderer)
        return;
    ZDataValue x;
    ZDataValue y;
    if (!ReadRow(mBundle, mLastUsedIndex, x, y))
        return;
    if (!ComputeSlope(renderer->GetBundle(), mLastUsedIndex, mInterval))
        return;
    SetLineCenter(x, y);
    UpdateSlopeLine();
    mDataChangedPending = false;
}

// Read-out

void VNSlopeTool::UpdateText()
{
    // The unit of the run the slope was taken on; the run under the pointer only without one.
    ZTwoDimensionDataRender* current = LiveRenderer(mRenderer);
    if (!current && mPlotArea)
        current = mPlotArea->GetHoverMarker();
    const QString yUnit = current ? UnitNameOfAxis(current->GetDependentAxis()) : QString();
    const QString xUnit = mPlotArea ? UnitNameOfAxis(mPlotArea->GetIndependentAxis()) : QString();
    // Both units go into one template, y alone stands by itself, x alone is paired with "1" in the
    // same template and wrapped in another, and with neither the unit stays empty.
    QString unit;
    if (!yUnit.isEmpty() && !xUnit.isEmpty())
        unit = ZResourceManager::GetString(11902).arg(yUnit, xUnit);
    else if (!yUnit.isEmpty())
        unit = yUnit;
    else if (!xUnit.isEmpty())
        unit = ZResourceManager::GetString(10153).arg(
            ZResourceManager::GetString(11902).arg(QStringLiteral("1"), xUnit));

    QString text;
    if (mAssociatedWithData && mSlopeValid) {
        // A copy, so that the bundle's format does not overwrite the tool's own settings, which
        // are needed again after SetSignificantFigures.
        ZNumberFormatter formatter(mNumberFormatter);
        if (mBundle && !mOverrideNumberFormatter)
            formatter.CopyFormat(mBundle->GetInputNumberFormatter(1));
        // One call fills both places: a unit holding "%2" stays as it is.
        text = ZResourceManager::GetString(11377).arg(formatter.FormatValue(mSlope), unit);
    } else {
        text = ZResourceManager::GetString(11378);
    }
    if (ZSmartToolBox* box = GetTextBox())
        box->SetText(text, mFont);
    UpdateMoveButtons();
}

// Painting

void VNSlopeTool::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (mSuspended || !mShown || !mDrawLine)
        return;
    if (!IsFinitePoint(mLinePoint1) || !IsFinitePoint(mLinePoint2))
        return;
    painter->save();
    const QColor colour = mAssociatedWithData ? mDataColor : QColor(Qt::black);
    // Solid in the run's colour when bound to data, dashed and black otherwise. The width 0 given
    // here is replaced below, depending on the focus.
    QPen pen(QBrush(colour), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    if (!mAssociatedWithData)
        pen.setStyle(Qt::DashLine);
    const bool focused = mSlopeToolAnnotation && mSlopeToolAnnotation->HasFocus();
    pen.setWidth(focused ? mFocusedLineWidth : mLineWidth);
    painter->setPen(pen);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->drawLine(mLinePoint1, mLinePoint2);
    painter->restore();
}

// Bundle

void VNSlopeTool::AttachToBundle(ZData::IDataBundle2D* bundle)
{
    if (!bundle)
        return;
    // The same data stays bound, through whichever bundle gave it first.
    if (mBundle && SameData(mBundle->GetInputToken(1), bundle->GetInputToken(1)))
        return;
    // Has to come before mBundle changes, because it removes the handlers from the bundle mBundle
    // points to.
    UnsubscribeFromBundle();
    mBundle = bundle;
    SubscribeToBundle(bundle);
    SetDataToken(bundle->GetInputToken(1));
}

void VNSlopeTool::SubscribeToBundle(ZData::IDataBundle2D* bundle)
{
    if (!bundle)
        return;
    bundle->BundleDataChanged.AddHandler(ZTwoArgDelegate(this, &VNSlopeTool::OnBundleDataChanged));
    bundle->InputNumberFormatterChanged.AddHandler(
        ZTwoArgDelegate(this, &VNSlopeTool::OnInputNumberFormatterChanged));
    bundle->InputUnitChanged.AddHandler(ZTwoArgDelegate(this, &VNSlopeTool::OnInputUnitChanged));
    bundle->BundleDeleted.AddHandler(ZTwoArgDelegate(this, &VNSlopeTool::OnBundleDeleted));
    // The data info is remembered so that UnsubscribeFromBundle takes the handler off this very
    // object, even if the bundle hands out another one by then. With a null info no symbol changes
    // arrive.
    mSubscribedInfo = bundle->GetInputDataInfo(1);
    if (mSubscribedInfo)
        mSubscribedInfo->SymbolChanged.AddHandler(ZTwoArgDelegate(this, &VNSlopeTool::OnDataSymbolChanged));
}

void VNSlopeTool::UnsubscribeFromBundle()
{
    if (!mBundle)
        return;
    mBundle->BundleDataChanged.RemoveHandler(ZTwoArgDelegate(this, &VNSlopeTool::OnBundleDataChanged));
    mBundle->InputNumberFormatterChanged.RemoveHandler(
        ZTwoArgDelegate(this, &VNSlopeTool::OnInputNumberFormatterChanged));
    mBundle->InputUnitChanged.RemoveHandler(ZTwoArgDelegate(this, &VNSlopeTool::OnInputUnitChanged));
    mBundle->BundleDeleted.RemoveHandler(ZTwoArgDelegate(this, &VNSlopeTool::OnBundleDeleted));
    if (mSubscribedInfo)
        mSubscribedInfo->SymbolChanged.RemoveHandler(
            ZTwoArgDelegate(this, &VNSlopeTool::OnDataSymbolChanged));
    mSubscribedInfo = nullptr;
}

// Unsubscribes before SetInput, so that a change it announces does not run this tool's handlers
// halfway through. Subscribing afterwards attaches to the data info that belongs to the new token.
void VNSlopeTool::RebindBundleToken(int input, const ZDataToken& token)
{
    if (!mBundle)
        return;
    ZData::IDataBundle2D* bundle = mBundle;
    UnsubscribeFromBundle();
    bundle->SetInput(input, token);
    mBundle = bundle;
    SubscribeToBundle(bundle);
}

void VNSlopeTool::OnBundleDeleted(ZData::IDataBundle&, ZData::ZDataBundleDeletedEventArgs&)
{
    // The pointer would dangle: the tool stays where it is, off its bundle.
    UnsubscribeFromBundle();
    // Slope and line are not cleared: without a bundle the recomputing methods return early, and
    // UpdateText uses the tool's own format.
    mBundle = nullptr;
    mBundleAtPress = nullptr;
}

// Change type 3 leads to a refresh unless mSearching is set. Once mDataChangedPending is set any
// type does, which makes up for a refresh that failed earlier.
void VNSlopeTool::OnBundleDataChanged(ZData::IDataBundle&, ZData::ZBundleDataChangedEventArgs& arguments)
{
    if ((!mSearching && arguments.mChangeType == 3) || mDataChangedPending)
        RecomputeSlope();
}

void VNSlopeTool::OnInputUnitChanged(ZData::IDataBundle&, ZData::ZInputUnitChangedEventArgs& arguments)
{
    if (mBundle) {
        SetDataToken(mBundle->GetInputToken(arguments.mInput));
        ZDataValue x;
        ZDataValue y;
        // The row may read differently in the new unit, so the centre is replaced before
        // ComputeSlope lays the line out around it.
        if (ReadRow(mBundle, mLastUsedIndex, x, y))
            mLineCenter = QPointF(x.GetValue(), y.GetValue());
        ComputeSlope(mBundle, mLastUsedIndex, mInterval);
    }
    // Stays set if the refresh below cannot read the row yet, so the next data change of any type
    // completes it; a successful refresh clears it.
    mDataChangedPending = true;
    RefreshGeometry();
    RecomputeSlope();
    ResizeToToolArea();
}

// The new format reaches the text through SetLineCenter and UpdateText. If the remembered renderer
// has left the plot, the text stays as it was.
void VNSlopeTool::OnInputNumberFormatterChanged(
    ZData::IDataBundle&, ZData::ZInputNumberFormatterChangedEventArgs&)
{
    RecomputeOnRenderer();
}

void VNSlopeTool::OnDataSymbolChanged(ZData::IDataInfo&, ZData::ZDataSymbolChangedEventArgs& arguments)
{
    mDataColor = QColor::fromRgb(arguments.mSymbol.GetColor());
    update();
}

// Scrolling, a new range or a new axis unit moves pixels, not the stored slope, so the line is
// laid out again without reading the data.
void VNSlopeTool::OnAxisNotification(int*)
{
    RefreshGeometry();
    if (mSlopeToolAnnotation)
        mSlopeToolAnnotation->MoveBy(0, QPointF());
    ResizeToToolArea();
}

void VNSlopeTool::OnTextBoxMoved(QGraphicsWidget&, const QPointF&)
{
    Repaint();
}

void VNSlopeTool::OnTextBoxReleased(bool&, ZMouseReleaseEventArgs&)
{
    ShowFloatingButtons();
}

// The graph-tool operations

bool VNSlopeTool::OwnsItem(QGraphicsItem* item)
{
    return mSlopeToolAnnotation && mSlopeToolAnnotation->OwnsItem(item);
}

void VNSlopeTool::CollectPropertyObjects(QList<QPair<QObject*, bool>>& objects)
{
    objects.append(qMakePair(static_cast<QObject*>(this), true));
}

void VNSlopeTool::SetFont(const QFont& font)
{
    mFont = font;
    UpdateText();
}

bool VNSlopeTool::HasFocus() const
{
    const ZSmartToolBox* textBox = GetTextBox();
    const ZSmartToolBox* anchorBox = GetAnchorBox();
    return (textBox && textBox->hasFocus()) || (anchorBox && anchorBox->hasFocus());
}

// Hides the tool if the token is its own. With mSuspended set, paint, RefreshGeometry and
// RecomputeSlope return at once until RestoreTool clears it.
void VNSlopeTool::SuspendTool(const ZDataToken& token)
{
    if (!MatchesIdentity(token))
        return;
    if (mSlopeToolAnnotation) {
        mSlopeToolAnnotation->DetachAxes();
        mSlopeToolAnnotation->Deactivate();
    }
    hide();
    mSuspended = true;
}

void VNSlopeTool::RestoreTool(const ZDataToken& token)
{
    if (!MatchesIdentity(token))
        return;
    if (mSlopeToolAnnotation) {
        mSlopeToolAnnotation->ReattachAxes();
        mSlopeToolAnnotation->Activate();
    }
    show();
    // Has to be cleared before RecomputeSlope, which would otherwise return at once; that call
    // brings in data changes missed in the meantime.
    mSuspended = false;
    RecomputeSlope();
}

// Reacts only to the tool's own data. Data that is available is bound again and gives the line its
// colour back; otherwise the line turns dark grey while slope and text stay.
void VNSlopeTool::SetDataActive(const ZDataToken& token, bool available, bool)
{
    if (!mBundle || !SameData(token, GetDataToken()))
        return;
    if (available) {
        RebindBundleToken(1, GetDataToken());
        if (ZData::IDataInfo* info = mBundle ? mBundle->GetInputDataInfo(1) : nullptr)
            mDataColor = QColor::fromRgb(info->GetColor());
    } else {
        mDataColor = Qt::darkGray;
    }
    update();
}

void VNSlopeTool::SetShow(bool visible)
{
    if (mShown == visible)
        return;
    ClearFloatingButtons();
    ZSmartToolBase::SetShow(visible);
    if (visible) {
        if (mSlopeToolAnnotation) {
            mSlopeToolAnnotation->ReattachAxes();
            mSlopeToolAnnotation->Activate();
        }
        show();
        // Comes after the axes are attached again, because laying out the line needs them.
        RecomputeSlope();
    } else {
        if (mSlopeToolAnnotation) {
            mSlopeToolAnnotation->DetachAxes();
            mSlopeToolAnnotation->Deactivate();
        }
        hide();
    }
}

// Takes the tool off the scene without destroying it, or puts it back. Parent and geometry are
// saved on the way out because the way back needs them.
void VNSlopeTool::SetDeleted(bool deleted)
{
    mSuspended = deleted;
    if (deleted) {
        ClearFloatingButtons();
        mSavedParent = parentWidget();
        mSavedGeometry = geometry();
        // Clearing the parent only makes the tool a top-level item of the same scene, so it also
        // has to be removed from there. Setting the parent again later brings it back into the
        // parent's scene.
        setParentItem(nullptr);
        if (scene())
            scene()->removeItem(this);
    } else {
        setParentItem(mSavedParent.data());
        setGeometry(mSavedGeometry);
        mSuspended = false;
        if (mSlopeToolAnnotation) {
            mSlopeToolAnnotation->ReattachAxes();
            mSlopeToolAnnotation->Activate();
        }
        RecomputeSlope();
        show();
    }
    if (ZAttachableAnnotation* annotation = mSlopeToolAnnotation) {
        setVisible(!deleted);
        annotation->SetPartsVisible(!deleted);
        // The parts carry suspended flags of their own, which have to follow the tool's in both
        // directions.
        annotation->mSuspended = deleted;
        annotation->GetBox()->mSuspended = deleted;
        annotation->GetAnchor()->mSuspended = deleted;
        annotation->GetLine()->mSuspended = deleted;
    }
}

// Binds the tool to the run under the pointer, at the row the search found. The renderer comes
// from the plot's hover marker, not from the result, and without one nothing changes.
void VNSlopeTool::PlaceOnPoint(const ZData::ZFindNearestPointEventArgs& result)
{
    ZTwoDimensionDataRender* renderer = mPlotArea ? mPlotArea->GetHoverMarker() : nullptr;
    if (!renderer)
        return;
    ClearFloatingButtons();
    if (renderer->GetBundle())
        AttachToBundle(renderer->GetBundle());
    // These fields and the axes have to be set before RecomputeSlope: it returns early without
    // mAssociatedWithData or a bundle, reads row mLastUsedIndex, and maps the line over the
    // anchor's vertical axis.
    mAssociatedWithData = true;
    mDataColor = renderer->GetRenderColor();
    mRenderer = renderer;
    mNearestPointRenderer = renderer;
    mLastUsedIndex = result.mRow;
    BindVerticalAxes(renderer);
    RecomputeSlope();
}

// Text box and anchor get the same axis, that of the run, so its values are not placed on another
// run's scale.
void VNSlopeTool::BindVerticalAxes(ZTwoDimensionDataRender* renderer)
{
    ZLinearAxis* vertical = renderer ? renderer->GetDependentAxis() : nullptr;
    if (!vertical || !mSlopeToolAnnotation)
        return;
    mSlopeToolAnnotation->SetBoxVerticalAxis(vertical, true);
    mSlopeToolAnnotation->SetAnchorVerticalAxis(vertical, true);
}

void VNSlopeTool::RefreshFloatingButtons()
{
    ClearFloatingButtons();
    ShowFloatingButtons();
}

// Only forgets the pointer and deletes nothing; another annotation is ignored. GetTextBox and
// GetAnchorBox return null from then on.
void VNSlopeTool::ReleaseAnnotation(ZAttachableAnnotation* annotation)
{
    if (annotation == mSlopeToolAnnotation)
        mSlopeToolAnnotation = nullptr;
}

QVariant VNSlopeTool::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == ItemPositionHasChanged) {
        qDebug().noquote() << QStringLiteral("VNSlopeTool::itemChange") + QStringLiteral(" Position: ")
                           << value.toPointF();
    } else if (change == ItemVisibleHasChanged) {
        qDebug().noquote() << QStringLiteral("VNSlopeTool::itemChange") + QStringLiteral(" Visible: ")
                           << value.toBool();
        if (!value.toBool())
            qDebug().noquote() << QStringLiteral("VNSlopeTool::itemChange");
    }
    return ZGraphTool::itemChange(change, value);
}

// Names the text box alone; OnLayeringUpdate adds the other parts and therefore leaves this box
// out.
ZGraphVisualLayeredItem VNSlopeTool::GetLayeredItem()
{
    return ZGraphVisualLayeredItem(SlopeLayer, GetTextBox());
}

void VNSlopeTool::OnLayeringUpdate(std::vector<ZGraphVisualLayeredItem>& items)
{
    if (mSlopeToolAnnotation) {
        items.emplace_back(SlopeLayer, GetAnchorBox());
        items.emplace_back(SlopeLayer, mSlopeToolAnnotation->GetLine());
    }
    // This annotation is optional, and its text box is listed too, since GetLayeredItem names only
    // the slope's own.
    if (mNearestPointTool) {
        items.emplace_back(SlopeLayer, mNearestPointTool->GetBox());
        items.emplace_back(SlopeLayer, mNearestPointTool->GetAnchor());
        items.emplace_back(SlopeLayer, mNearestPointTool->GetLine());
    }
    items.emplace_back(SlopeLayer, this);
}
