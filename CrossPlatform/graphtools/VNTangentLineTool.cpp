/*
 * Draws a tangent line through an anchor point the user can drag and, while attached to a run,
 * also an opposite line, a midline and a ring at their crossing point, whose coordinates a second
 * box shows. SetBundle ties the tool to one run and subscribes to its changes; OnBundleDeleted
 * lets go again. mAssociated is the switch between the two states: the texts, the painting and the
 * result box all depend on it. Handlers added to the annotations and the bundle must be removed
 * before either side goes, which the destructor does in a fixed order.
 */
#include "CrossPlatform/graphtools/VNTangentLineTool.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolLine.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSetAggregator.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRendererInputDefinition.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphVisualLayerer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextElement.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZLocaleSettings.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"

#include <QCursor>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPen>
#include <QtDebug>

#include <cmath>

const char* const VNTangentLineTool::ElementName = "TangentLineTool";

namespace {

// False for NaN as well as for plus or minus infinity in either coordinate, so one bad coordinate
// rules out the whole point.
bool IsFiniteTangentPoint(const QPointF& point)
{
    return std::isfinite(point.x()) && std::isfinite(point.y());
}

// Gives the focused and unfocused states the same alpha, so the fill does not change with the
// focus. The callers use 255 for opaque text boxes and 0 for anchors whose fill is not seen.
void SetTangentFillAlpha(ZSmartToolBase* part, int alpha)
{
    part->mFocusedAlpha = alpha;
    part->mNotFocusedAlpha = alpha;
}

} // namespace

// Builds both annotations, then hooks their events, then joins the layerer. SubscribeToAnnotations
// passes over an annotation that is null, so it has to run after both have been created. The plot
// area and the layerer may be null.
VNTangentLineTool::VNTangentLineTool(
    QGraphicsWidget* parent, ZPlotArea* plotArea, ZGraphVisualLayerer* layerer)
    : ZGraphTool(parent, plotArea, ToolKind)
    , mPlotArea(plotArea)
{
    connect(this, &VNTangentLineTool::SignalPropertiesTriggered, this,
        &VNTangentLineTool::SlotPropertiesTriggered);
    connect(this, &VNTangentLineTool::SignalDeleteRequested, this,
        &VNTangentLineTool::SlotDeleteTangentMethodTool);
    ResizeToDataArea();

    mMainAnnotation
        = new ZAttachableAnnotation(this, plotArea, QSizeF(100, 100), QPointF(100, 100), QPointF(0, 0), this);
    ZAttachableAnnotation* main = mMainAnnotation;
    ZSmartToolBox* textBox = main->GetBox();
    ZSmartToolBox* anchorBox = main->GetAnchor();
    // Puts the text box 50 to the left of the anchor and 100 above it, as y grows downwards in
    // scene items.
    textBox->setPos(anchorBox->pos() + QPointF(-50, -100));
    main->Activate();
    main->SetBoxColors(Qt::white, Qt::white);
    SetTangentFillAlpha(textBox, 255);
    main->SetBoxSize(QSizeF(80, 40));
    textBox->mActiveBorderColor = Qt::gray;
    textBox->mInactiveBorderColor = Qt::lightGray;
    textBox->mShowText = true;
    main->GetLine()->SetShow(false);
    main->SetLineColors(Qt::gray, Qt::lightGray);
    // The anchor's fill is made fully transparent below, so the cursor set on it is what tells the
    // user that this 20 by 20 area can be dragged.
    anchorBox->mSize = QSizeF(20, 20);
    anchorBox->resize(20, 20);
    SetTangentFillAlpha(anchorBox, 0);
    anchorBox->setCursor(Qt::SizeAllCursor);
    main->setObjectName(ZResourceManager::GetString(11368));
    mSlope = 0;

    // The tool's own number format. UpdateTexts falls back on it when there is no bundle, and
    // prefers it to the bundle's formats once SetSignificantFigures has been called.
    mNumberFormatter.SetOutputFormatMode(ZNumberFormatter::SignificantFiguresMode);
    mNumberFormatter.SetSNLowerExponent(-4);
    mNumberFormatter.SetSNUpperExponent(4);

    // The tool takes over the plot area's aggregator here; the destructor hands it back to the
    // plot area, but only if the tool still owns it by then.
    if (ZRenderSetAggregator* aggregator = plotArea ? plotArea->GetRenderSetAggregator() : nullptr)
        aggregator->SetOwner(this);
    ResizeToDataArea();

    mResultAnnotation
        = new ZAttachableAnnotation(this, plotArea, QSizeF(100, 100), QPointF(100, 100), QPointF(0, 0), this);
    ZAttachableAnnotation* result = mResultAnnotation;
    // The result box has nothing to show until the tool is attached to a run; UpdateTexts brings
    // it up when there is a crossing point to report.
    result->Deactivate();
    result->SetBoxColors(Qt::white, Qt::white);
    SetTangentFillAlpha(result->GetBox(), 255);
    result->GetBox()->mActiveBorderColor = Qt::lightGray;
    result->GetBox()->mInactiveBorderColor = Qt::lightGray;
    result->GetBox()->mShowText = true;
    result->GetBox()->SetText(QString(), mFont);
    ZSmartToolBox* resultAnchor = result->GetAnchor();
    resultAnchor->mSize = QSizeF(15, 15);
    resultAnchor->resize(15, 15);
    SetTangentFillAlpha(resultAnchor, 0);
    result->GetLine()->mFocusedWidth = 2;
    result->GetLine()->mNotFocusedWidth = 2;
    SubscribeToAnnotations();

    // The tool is as large as the data area, so accepting buttons would make it take presses meant
    // for the items below it. The user works with the annotation boxes, which are items of their
    // own.
    setAcceptedMouseButtons(Qt::NoButton);
    // Clips what paint draws to the item's shape, so tangents calculated beyond the edge do not
    // run across the rest of the graph. setFlags replaces the whole set of flags, so one added
    // before this call would be lost.
    setFlags(QGraphicsItem::ItemClipsToShape);
    mLastUsedPoint = main->GetAnchorValue();
    UpdateFreeGeometry();
    setObjectName(ZResourceManager::GetString(11368));
    SetLayerer(layerer);
    if (layerer)
        layerer->AddItem(this);
    UpdateTexts();
}

// Undoes the links from the outside in: layerer, aggregator, bundle, annotation events, and last
// the annotations themselves.
VNTangentLineTool::~VNTangentLineTool()
{
    SetLayerer(nullptr);
    if (mPlotArea) {
        if (ZRenderSetAggregator* aggregator = mPlotArea->GetRenderSetAggregator()) {
            // The aggregator belongs to the plot area's side and can outlive the tool, so it must
            // not keep a receiver that is about to go.
            aggregator->ForgetReceiver(this);
            // Ownership goes back only if it is still this tool's. If another object has become
            // the owner in the meantime, it stays the owner.
            if (aggregator->GetOwner() == this)
                aggregator->SetOwner(mPlotArea.data());
        }
    }
    UnsubscribeFromBundle();
    // Has to come before the deletes, so that nothing the annotations raise while they are torn
    // down can reach a half-destroyed tool. Deleting a null pointer does nothing, so an annotation
    // already released needs no check.
    UnsubscribeFromAnnotations();
    delete mMainAnnotation.data();
    delete mResultAnnotation.data();
    delete mNearestPointTool.data();
}

// UnsubscribeFromAnnotations mirrors this list, so a handler added here needs its removal there
// too.
void VNTangentLineTool::SubscribeToAnnotations()
{
    if (ZAttachableAnnotation* main = mMainAnnotation) {
        ZSmartToolBox* anchorBox = main->GetAnchor();
        ZSmartToolBox* textBox = main->GetBox();
        // The tool moves the annotation itself, after its own look at the move.
        anchorBox->DraggedBy.RemoveHandler(ZTwoArgDelegate(main, &ZAttachableAnnotation::OnAnchorMoved));
        anchorBox->DraggedBy.AddHandler(ZTwoArgDelegate(this, &VNTangentLineTool::OnAnchorMoved));
        anchorBox->MousePressed.AddHandler(ZOneArgDelegate(this, &VNTangentLineTool::OnAnchorMousePress));
        anchorBox->PressedAt.AddHandler(ZOneArgDelegate(this, &VNTangentLineTool::OnAnchorPressPosition));
        anchorBox->MouseReleased.AddHandler(ZTwoArgDelegate(this, &VNTangentLineTool::OnAnchorMouseRelease));
        textBox->Moved.AddHandler(ZTwoArgDelegate(this, &VNTangentLineTool::OnTextBoxMovedBy));
        for (ZSmartToolBox* box : { textBox, anchorBox }) {
            box->ContextMenuRequested.AddHandler(ZTwoArgDelegate(this, &VNTangentLineTool::OnBoxContextMenu));
            box->FocusChanged.AddHandler(ZOneArgDelegate(this, &VNTangentLineTool::OnBoxFocusChanged));
        }
    }
    // The result's anchor gets no handlers, as the user moves only its text box; the crossing
    // point sets where the line leads.
    if (ZAttachableAnnotation* result = mResultAnnotation) {
        ZSmartToolBox* textBox = result->GetBox();
        textBox->Moved.AddHandler(ZTwoArgDelegate(this, &VNTangentLineTool::OnTextBoxMovedBy));
        textBox->ContextMenuRequested.AddHandler(ZTwoArgDelegate(this, &VNTangentLineTool::OnBoxContextMenu));
        textBox->FocusChanged.AddHandler(ZOneArgDelegate(this, &VNTangentLineTool::OnBoxFocusChanged));
    }
    for (ZAttachableAnnotation* annotation : { mMainAnnotation.data(), mResultAnnotation.data() }) {
        if (!annotation)
            continue;
        // Range, scroll and unit changes share one handler, while a change of measurement goes to
        // a separate one. Both annotations are hooked, since each follows axes of its own.
        annotation->AxisRangeChangedEvent.AddHandler(
            ZOneArgDelegate(this, &VNTangentLineTool::OnAnnotationAxisChanged));
        annotation->AxisScrolled.AddHandler(
            ZOneArgDelegate(this, &VNTangentLineTool::OnAnnotationAxisChanged));
        annotation->AxisUnitChangedEvent.AddHandler(
            ZOneArgDelegate(this, &VNTangentLineTool::OnAnnotationAxisChanged));
        annotation->AxisMeasurementChangedEvent.AddHandler(
            ZOneArgDelegate(this, &VNTangentLineTool::OnIgnoredAxisNotification));
    }
}

// The annotation's own OnAnchorMoved, which SubscribeToAnnotations took off the anchor, is not put
// back: after this call, dragging the anchor moves nothing through these handlers.
void VNTangentLineTool::UnsubscribeFromAnnotations()
{
    if (ZAttachableAnnotation* main = mMainAnnotation) {
        ZSmartToolBox* anchorBox = main->GetAnchor();
        ZSmartToolBox* textBox = main->GetBox();
        if (anchorBox) {
            anchorBox->DraggedBy.RemoveHandler(ZTwoArgDelegate(this, &VNTangentLineTool::OnAnchorMoved));
            anchorBox->MousePressed.RemoveHandler(
                ZOneArgDelegate(this, &VNTangentLineTool::OnAnchorMousePress));
            anchorBox->PressedAt.RemoveHandler(
                ZOneArgDelegate(this, &VNTangentLineTool::OnAnchorPressPosition));
            anchorBox->MouseReleased.RemoveHandler(
                ZTwoArgDelegate(this, &VNTangentLineTool::OnAnchorMouseRelease));
        }
        if (textBox)
            textBox->Moved.RemoveHandler(ZTwoArgDelegate(this, &VNTangentLineTool::OnTextBoxMovedBy));
        for (ZSmartToolBox* box : { textBox, anchorBox }) {
            if (!box)
                continue;
            box->ContextMenuRequested.RemoveHandler(
                ZTwoArgDelegate(this, &VNTangentLineTool::OnBoxContextMenu));
            box->FocusChanged.RemoveHandler(ZOneArgDelegate(this, &VNTangentLineTool::OnBoxFocusChanged));
        }
    }
    if (ZAttachableAnnotation* result = mResultAnnotation) {
        if (ZSmartToolBox* textBox = result->GetBox()) {
            textBox->Moved.RemoveHandler(ZTwoArgDelegate(this, &VNTangentLineTool::OnTextBoxMovedBy));
            textBox->ContextMenuRequested.RemoveHandler(
                ZTwoArgDelegate(this, &VNTangentLineTool::OnBoxContextMenu));
            textBox->FocusChanged.RemoveHandler(ZOneArgDelegate(this, &VNTangentLineTool::OnBoxFocusChanged));
        }
    }
    for (ZAttachableAnnotation* annotation : { mMainAnnotation.data(), mResultAnnotation.data() }) {
        if (!annotation)
            continue;
        annotation->AxisRangeChangedEvent.RemoveHandler(
            ZOneArgDelegate(this, &VNTangentLineTool::OnAnnotationAxisChanged));
        annotation->AxisScrolled.RemoveHandler(
            ZOneArgDelegate(this, &VNTangentLineTool::OnAnnotationAxisChanged));
        annotation->AxisUnitChangedEvent.RemoveHandler(
            ZOneArgDelegate(this, &VNTangentLineTool::OnAnnotationAxisChanged));
        annotation->AxisMeasurementChangedEvent.RemoveHandler(
            ZOneArgDelegate(this, &VNTangentLineTool::OnIgnoredAxisNotification));
    }
}

ZAttachableAnnotation* VNTangentLineTool::GetAnnotation() const
{
    return mMainAnnotation.data();
}

ZAttachableAnnotation* VNTangentLineTool::GetResultAnnotation() const
{
    return mResultAnnotation.data();
}

ZAttachableAnnotation* VNTangentLineTool::GetNearestPointTool() const
{
    return mNearestPointTool.data();
}

ZSmartToolBox* VNTangentLineTool::GetTextBox() const
{
    // Null once the main annotation has been released, so callers check the box before they use
    // it. GetAnchorBox follows the same rule.
    return mMainAnnotation ? mMainAnnotation->GetBox() : nullptr;
}

ZSmartToolBox* VNTangentLineTool::GetAnchorBox() const
{
    return mMainAnnotation ? mMainAnnotation->GetAnchor() : nullptr;
}

namespace {

// Joins the box's text elements with line breaks, one line for each element. A missing box and a
// box without elements both give an empty string.
QString TangentBoxText(const ZSmartToolBox* box)
{
    if (!box || box->GetTextElements().isEmpty())
        return QString();
    QStringList lines;
    for (const ZTextElement* element : box->GetTextElements())
        lines << element->GetText();
    return lines.join(QLatin1Char('\n'));
}

} // namespace

QString VNTangentLineTool::GetText() const
{
    return TangentBoxText(GetTextBox());
}

QString VNTangentLineTool::GetResultText() const
{
    return TangentBoxText(mResultAnnotation ? mResultAnnotation->GetBox() : nullptr);
}

QGraphicsWidget* VNTangentLineTool::DataAreaWidget() const
{
    return mPlotArea ? mPlotArea->GetDataArea() : nullptr;
}

// Keeps the tool at the origin of its parent with the data area's size. Without a data area the
// geometry stays as it was.
void VNTangentLineTool::ResizeToDataArea()
{
    if (QGraphicsWidget* area = DataAreaWidget())
        setGeometry(QRectF(QPointF(0, 0), area->size()));
}

// Tells whether a remembered renderer is still among the plot area's inputs. The pointer is only
// compared, never dereferenced, so it may refer to a renderer that has since been deleted; the
// result is then null.
ZTwoDimensionDataRender* VNTangentLineTool::LiveRenderer(ZTwoDimensionDataRender* renderer) const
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

// Finds the renderer whose input 1, the y data, has the token's EUID and data set ID. The unit is
// not compared, so the same data shown in another unit still matches. The first match wins, and a
// null EUID finds nothing.
ZTwoDimensionDataRender* VNTangentLineTool::FindRendererOfToken(const ZDataToken& token) const
{
    if (!mPlotArea || token.GetEUID().isNull())
        return nullptr;
    ZPlotArea::InputDefinitionLists lists;
    mPlotArea->CollectRenderInputsAll(lists);
    for (const auto& list : lists) {
        for (const ZTwoDimensionDataRendererInputDefinition& input : list) {
            ZTwoDimensionDataRender* renderer = input.GetOwner();
            ZData::IDataBundle2D* bundle = renderer ? renderer->GetBundle() : nullptr;
            if (!bundle)
                continue;
            const ZDataToken shown = bundle->GetInputToken(1);
            if (shown.GetEUID() == token.GetEUID() && shown.GetDataSetID() == token.GetDataSetID())
                return renderer;
        }
    }
    return nullptr;
}

// Settings of the tangent

void VNTangentLineTool::SetInterval(int interval)
{
    // An interval below 1 would never end the scans over the run.
    const int clamped = std::max(MinimumInterval, interval);
    if (clamped != interval)
        qWarning().noquote() << "VNTangentLineTool: interval" << interval << "raised to" << clamped;
    mInterval = clamped;
    // Without a valid slope there is no tangent to redo, so the new interval is only stored.
    // Otherwise the tangent is worked out again at the same row, so the point stays put and only
    // the slope and what follows from it can change.
    if (mSlopeValid && mBundle) {
        ComputeTangent(mBundle, mTangent.mRow, mInterval);
        UpdateTexts();
    }
}

void VNTangentLineTool::SetSignificantFigures(int figures)
{
    // Kept within 1 to 15: 0 becomes 1 and 20 becomes 15.
    mSignificantFigures = qBound(1, figures, 15);
    // From here on UpdateTexts stops using the bundle's formats, for x as well as y.
    mOverrideNumberFormatter = true;
    mNumberFormatter.SetSignificantFigures(mSignificantFigures);
    UpdateTexts();
}

// Scales the interval with the length of the run, rounding down: 1530 rows give 30 (2% is 30.6)
// and 5010 rows give 150 (3% is 150.3). Both limits are exclusive, so 4000 rows still use 2% and
// give 80, while 4001 give 120. Runs of up to 1000 rows return the interval passed in.
int VNTangentLineTool::AutomaticInterval(int rowCount, int interval)
{
    if (rowCount > 4000)
        return std::max(MinimumInterval, int(rowCount * 0.03));
    if (rowCount > 1000)
        return std::max(MinimumInterval, int(rowCount * 0.02));
    return interval;
}

// Texts

QString VNTangentLineTool::FormatPointText(ZNumberFormatter x, ZNumberFormatter y) const
{
    const ZAttachableAnnotation* main = mMainAnnotation;
    ZLinearAxis* horizontal = main ? main->GetHorizontalAxis() : nullptr;
    ZLinearAxis* vertical = main ? main->GetAnchorVerticalAxis() : nullptr;
    QString xText = x.FormatValue(mTangent.mThrough.x());
    QString yText = y.FormatValue(mTangent.mThrough.y());
    QString xLabel = horizontal ? horizontal->GetAxisLabel() : QString();
    QString yLabel = vertical ? vertical->GetAxisLabel() : QString();
    // Right-to-left text with Western digits needs direction marks, or the bidirectional layout
    // may move signs and separators to the wrong side of a number. The marks have no width; they
    // keep each number left to right and each label right to left.
    const bool marks = ZLocaleSettings::IsRightToLeft() && ZLocaleSettings::UsesWesternDigits();
    if (marks) {
        const QChar leftToRight(0x200E);
        const QChar rightToLeft(0x200F);
        xText.prepend(leftToRight);
        yText.prepend(leftToRight);
        xLabel.prepend(rightToLeft);
        yLabel.prepend(rightToLeft);
    }
    // The four values go in through one arg call, which replaces the places in a single pass.
    // Chained calls would also replace a "%1" that happens to stand in an axis label.
    QString text = ZResourceManager::GetString(11276).arg(xText, xLabel, yText, yLabel);
    if (marks)
        text.prepend(QChar(0x200F));
    return text;
}

// Writes the result box (y line first, then x) and the text box from mCrossingPoint and mTangent.
// Call it after either of them, the font or the number format has changed.
void VNTangentLineTool::UpdateTexts()
{
    // A free tool has no crossing point, so the result box is hidden and the text box keeps the
    // text it has.
    if (!mAssociated) {
        if (mResultAnnotation)
            mResultAnnotation->Deactivate();
        return;
    }
    ZNumberFormatter xFormat(mNumberFormatter);
    ZNumberFormatter yFormat(mNumberFormatter);
    // Input 0 is x and input 1 is y, here and in the names read below.
    if (mBundle && !mOverrideNumberFormatter) {
        xFormat = mBundle->GetInputNumberFormatter(0);
        yFormat = mBundle->GetInputNumberFormatter(1);
    }
    const QString xLabel = mBundle ? mBundle->GetInputName(0, 0, 0) : QString();
    const QString yLabel = mBundle ? mBundle->GetInputName(1, 0, 0) : QString();
    const QString result = ZResourceManager::GetString(13088) + QLatin1Char('\n')
        + ZResourceManager::GetString(13089).arg(yLabel, yFormat.FormatValue(mCrossingPoint.y()))
        + QLatin1Char('\n')
        + ZResourceManager::GetString(13089).arg(xLabel, xFormat.FormatValue(mCrossingPoint.x()));
    if (ZAttachableAnnotation* annotation = mResultAnnotation) {
        ZSmartToolBox* box = annotation->GetBox();
        box->SetText(result, mFont);
        // An earlier call made while the tool was free may have hidden the box, so it is shown
        // again once it has its new text.
        if (!box->isVisible()) {
            box->SetShow(true);
            box->update();
        }
    }
    if (ZSmartToolBox* box = GetTextBox())
        box->SetText(FormatPointText(xFormat, yFormat), mFont);
}

// Moves the anchor to a point given in data values. A NaN or infinite coordinate is ignored as a
// whole, and the tangent keeps its last point.
void VNTangentLineTool::SetMainPoint(double x, double y)
{
    ZAttachableAnnotation* main = mMainAnnotation;
    if (!main || !std::isfinite(x) || !std::isfinite(y))
        return;
    mTangent.mThrough = QPointF(x, y);
    main->MoveBy(0, QPointF());
    main->SetAnchorValue(mTangent.mThrough, true, true);
    UpdateTexts();
    main->MoveBy(0, QPointF());
}

// Painting

void VNTangentLineTool::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (mRemoved || !mDrawLine)
        return;
    // Each line is tested on its own, so an end point that could not be worked out drops that line
    // and leaves the others.
    const auto finite = [](const QPointF& a, const QPointF& b) {
        return IsFiniteTangentPoint(a) && IsFiniteTangentPoint(b);
    };
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    // The run's colour is used only while the tool is attached; a free tool is black and, further
    // down, dashed. It also stays black if the attached run has no valid colour.
    const QColor colour = mAssociated && mDataColor.isValid() ? mDataColor : QColor(Qt::black);
    const bool focused = mMainAnnotation && mMainAnnotation->HasFocus();
    QPen pen(QBrush(colour, Qt::SolidPattern), focused ? mFocusedLineWidth : mLineWidth, Qt::SolidLine,
        Qt::SquareCap, Qt::BevelJoin);
    if (!mAssociated)
        pen.setStyle(Qt::DashLine);
    painter->setPen(pen);
    if (finite(mTangentStartPixel, mTangentEndPixel))
        painter->drawLine(mTangentStartPixel, mTangentEndPixel);
    if (mAssociated) {
        if (finite(mOppositeStartPixel, mOppositeEndPixel))
            painter->drawLine(mOppositeStartPixel, mOppositeEndPixel);
        if (finite(mMidlineStartPixel, mMidlineEndPixel))
            painter->drawLine(mMidlineStartPixel, mMidlineEndPixel);
        if (IsFiniteTangentPoint(mCrossingPixel)) {
            // The gradient runs from 10 above the crossing point to 10 below it, which is exactly
            // the height of the ring with radius 10, so the shading covers it from top to bottom.
            QLinearGradient gradient(QPointF(mCrossingPixel.x(), mCrossingPixel.y() - 10),
                QPointF(mCrossingPixel.x(), mCrossingPixel.y() + 10));
            gradient.setColorAt(0, QColor(197, 197, 197));
            gradient.setColorAt(1, QColor(166, 166, 166));
            painter->setBrush(Qt::NoBrush);
            painter->setPen(QPen(QBrush(gradient), 4));
            painter->drawEllipse(mCrossingPixel, 10, 10);
            if (ZAttachableAnnotation* result = mResultAnnotation) {
                ZSmartToolBox* box = result->GetBox();
                // The box has its own coordinates, so its centre is mapped into the tool's before
                // the connecting line is drawn. The line follows the box when it is moved, because
                // OnTextBoxMoved asks for a repaint.
                const QPointF centre = mapFromItem(box, box->rect().center());
                painter->setPen(QPen(QBrush(Qt::lightGray), 1, Qt::SolidLine, Qt::RoundCap));
                painter->drawLine(centre, mCrossingPixel);
            }
        }
    }
    painter->restore();
}

// Bundle

void VNTangentLineTool::SetBundle(ZData::IDataBundle2D* bundle)
{
    // A null bundle is ignored and does not detach the tool; that is left to OnBundleDeleted.
    if (!bundle)
        return;
    if (mBundle) {
        const ZDataToken current = mBundle->GetInputToken(1);
        const ZDataToken next = bundle->GetInputToken(1);
        // The same data, data set and unit type count as no change, so the tool stays with the
        // bundle it has. A change of unit alone is enough to bind again.
        if (current.GetEUID() == next.GetEUID() && current.GetDataSetID() == next.GetDataSetID()
            && current.GetUnitType() == next.GetUnitType())
            return;
        UnsubscribeFromBundle();
    }
    mBundle = bundle;
    SubscribeToBundle(bundle);
    SetDataToken(bundle->GetInputToken(1));
}

void VNTangentLineTool::SubscribeToBundle(ZData::IDataBundle2D* bundle)
{
    if (!bundle)
        return;
    bundle->BundleDataChanged.AddHandler(ZTwoArgDelegate(this, &VNTangentLineTool::OnBundleDataChanged));
    bundle->InputNumberFormatterChanged.AddHandler(
        ZTwoArgDelegate(this, &VNTangentLineTool::OnBundleFormatChanged));
    bundle->InputUnitChanged.AddHandler(ZTwoArgDelegate(this, &VNTangentLineTool::OnBundleUnitChanged));
    bundle->BundleDeleted.AddHandler(ZTwoArgDelegate(this, &VNTangentLineTool::OnBundleDeleted));
    // The info is remembered so that UnsubscribeFromBundle takes the handler off this same object,
    // even if input 1 of the bundle refers to another one by then.
    mSubscribedInfo = bundle->GetInputDataInfo(1);
    if (mSubscribedInfo)
        mSubscribedInfo->SymbolChanged.AddHandler(
            ZTwoArgDelegate(this, &VNTangentLineTool::OnDataSymbolChanged));
}

// Removes the handlers but leaves mBundle set, so the caller decides whether to clear, replace or
// subscribe again. With no bundle it does nothing, so it must run before mBundle is cleared.
void VNTangentLineTool::UnsubscribeFromBundle()
{
    if (!mBundle)
        return;
    mBundle->BundleDataChanged.RemoveHandler(ZTwoArgDelegate(this, &VNTangentLineTool::OnBundleDataChanged));
    mBundle->InputNumberFormatterChanged.RemoveHandler(
        ZTwoArgDelegate(this, &VNTangentLineTool::OnBundleFormatChanged));
    mBundle->InputUnitChanged.RemoveHandler(ZTwoArgDelegate(this, &VNTangentLineTool::OnBundleUnitChanged));
    mBundle->BundleDeleted.RemoveHandler(ZTwoArgDelegate(this, &VNTangentLineTool::OnBundleDeleted));
    if (mSubscribedInfo)
        mSubscribedInfo->SymbolChanged.RemoveHandler(
            ZTwoArgDelegate(this, &VNTangentLineTool::OnDataSymbolChanged));
    mSubscribedInfo = nullptr;
}

// Sets the bundle's input 1 again from the tool's own token. The handlers are off during SetInput,
// so the tool does not react to its own change, and subscribing afterwards picks up the data info
// that input 1 then has.
void VNTangentLineTool::RebindDependentInput()
{
    if (!mBundle)
        return;
    ZData::IDataBundle2D* bundle = mBundle;
    UnsubscribeFromBundle();
    bundle->SetInput(1, GetDataToken());
    mBundle = bundle;
    SubscribeToBundle(bundle);
}

void VNTangentLineTool::OnBundleDeleted(ZData::IDataBundle&, ZData::ZDataBundleDeletedEventArgs&)
{
    // A rebuilt render set frees its bundles: the tool lets go and shows itself free.
    qInfo().noquote() << "VNTangentLineTool: the run's bundle is going; the tool is free";
    // Comes first because it needs mBundle to find the events it has to leave.
    UnsubscribeFromBundle();
    // Every remembered bundle and renderer is dropped together, as the renderers may go with the
    // render set and a later press or drag must not use them.
    mBundle = nullptr;
    mPressBundle = nullptr;
    mAttachedRenderer = nullptr;
    mPressRenderer = nullptr;
    mLastAnswerRenderer = nullptr;
    // Both flags must be cleared before the calls below: UpdateTexts then hides the result box,
    // and the repaint draws only the dashed line. SetInterval also stops recalculating.
    mAssociated = false;
    mSlopeValid = false;
    DeleteNearestPointTool();
    // A removed tool is out of the scene, so its free line is not laid out.
    if (!mRemoved)
        UpdateFreeGeometry();
    UpdateTexts();
    update();
}

// The graph-tool operations

bool VNTangentLineTool::OwnsItem(QGraphicsItem* item)
{
    ZSmartToolBox* textBox = GetTextBox();
    ZSmartToolBox* anchorBox = GetAnchorBox();
    for (ZSmartToolBox* box : { textBox, anchorBox }) {
        if (box && (item == box || box->isAncestorOf(item)))
            return true;
    }
    return false;
}

void VNTangentLineTool::CollectPropertyObjects(QList<QPair<QObject*, bool>>& objects)
{
    objects.append(qMakePair(static_cast<QObject*>(this), true));
}

void VNTangentLineTool::SetFont(const QFont& font)
{
    mFont = font;
    UpdateTexts();
}

bool VNTangentLineTool::HasFocus() const
{
    const ZSmartToolBox* textBox = GetTextBox();
    const ZSmartToolBox* anchorBox = GetAnchorBox();
    return (textBox && textBox->hasFocus()) || (anchorBox && anchorBox->hasFocus());
}

// Takes the tool off its axes and hides it while its data is away; RestoreTool is the counterpart.
// A token for other data changes nothing.
void VNTangentLineTool::SuspendTool(const ZDataToken& token)
{
    if (!MatchesIdentity(token))
        return;
    if (mMainAnnotation) {
        mMainAnnotation->DetachAxes();
        mMainAnnotation->Deactivate();
    }
    hide();
}

void VNTangentLineTool::RestoreTool(const ZDataToken& token)
{
    if (!MatchesIdentity(token))
        return;
    if (mMainAnnotation) {
        // The axes are attached again before the parts are shown, in the reverse order of
        // SuspendTool.
        mMainAnnotation->ReattachAxes();
        mMainAnnotation->Activate();
    }
    show();
}

void VNTangentLineTool::SetDataActive(const ZDataToken& token, bool available, bool)
{
    if (!mBundle || !MatchesIdentity(token))
        return;
    if (available) {
        // The input is bound again first, because the colour is read from the data info that the
        // bundle has after that.
        RebindDependentInput();
        if (ZData::IDataInfo* info = mBundle ? mBundle->GetInputDataInfo(1) : nullptr)
            mDataColor = QColor::fromRgb(info->GetColor());
    } else {
        // Dark gray marks a run that is not available; the lines stay where they are.
        mDataColor = Qt::darkGray;
    }
    update();
}

void VNTangentLineTool::OnTextBoxMoved()
{
    update();
}

void VNTangentLineTool::OnTextBoxMovedBy(QGraphicsWidget&, const QPointF&)
{
    OnTextBoxMoved();
}

// Takes the tool out of the scene without deleting it, so that the same object can be put back
// later with its parent and geometry.
void VNTangentLineTool::SetRemoved(bool removed)
{
    mRemoved = removed;
    if (removed) {
        // Must be read before setParentItem(nullptr), after which there is no parent left to
        // remember.
        mSavedParent = parentWidget();
        mSavedGeometry = geometry();
        DeleteNearestPointTool();
        // Clearing the parent leaves the item in the scene at top level, so it still has to be
        // removed from the scene itself.
        setParentItem(nullptr);
        if (scene())
            scene()->removeItem(this);
    } else {
        // Giving the item its parent back also returns it to the parent's scene.
        setParentItem(mSavedParent.data());
        setGeometry(mSavedGeometry);
        show();
    }
    if (ZAttachableAnnotation* main = mMainAnnotation) {
        setVisible(!removed);
        main->SetPartsVisible(!removed);
        // The flag is set on the annotation and on each of its parts, so all of them change state
        // together.
        main->mSuspended = removed;
        main->GetBox()->mSuspended = removed;
        main->GetAnchor()->mSuspended = removed;
        main->GetLine()->mSuspended = removed;
    }
    if (ZAttachableAnnotation* result = mResultAnnotation) {
        // On the way back the result box is shown only if the tool is still attached; the run may
        // have gone while the tool was removed.
        if (removed)
            result->Deactivate();
        else if (mAssociated)
            result->GetBox()->SetShow(true);
    }
}

// Puts the text box and the anchor on the renderer's y axis together, so both follow the same
// scale. Without a renderer or axis they keep the ones they have.
void VNTangentLineTool::BindVerticalAxes(ZTwoDimensionDataRender* renderer)
{
    ZLinearAxis* vertical = renderer ? renderer->GetDependentAxis() : nullptr;
    if (!vertical || !mMainAnnotation)
        return;
    mMainAnnotation->SetBoxVerticalAxis(vertical, true);
    mMainAnnotation->SetAnchorVerticalAxis(vertical, true);
}

// Only drops the pointer and deletes nothing. From then on GetTextBox and GetAnchorBox return
// null.
void VNTangentLineTool::ReleaseAnnotation(ZAttachableAnnotation* annotation)
{
    if (annotation == mMainAnnotation)
        mMainAnnotation = nullptr;
}

// Returns the text box as the tool's main item; the anchor, the lines, the nearest-point parts and
// the tool itself are added in OnLayeringUpdate, all on the same layer.
ZGraphVisualLayeredItem VNTangentLineTool::GetLayeredItem()
{
    return ZGraphVisualLayeredItem(ToolLayer, GetTextBox());
}

void VNTangentLineTool::OnLayeringUpdate(std::vector<ZGraphVisualLayeredItem>& items)
{
    if (mMainAnnotation) {
        items.emplace_back(ToolLayer, GetAnchorBox());
        items.emplace_back(ToolLayer, mMainAnnotation->GetLine());
    }
    if (mNearestPointTool) {
        items.emplace_back(ToolLayer, mNearestPointTool->GetBox());
        items.emplace_back(ToolLayer, mNearestPointTool->GetAnchor());
        items.emplace_back(ToolLayer, mNearestPointTool->GetLine());
    }
    items.emplace_back(ToolLayer, this);
}

void VNTangentLineTool::SlotPropertiesTriggered()
{
    IWorkspace* workspace = GetCurrentWorkspace();
    ZSmartToolBox* anchorBox = GetAnchorBox();
    if (!workspace || !anchorBox)
        return;
    // The anchor's geometry is in its parent's coordinates, so it is mapped from the parent item;
    // mapping from the anchor itself would add its position twice.
    workspace->ShowItemPropertyDialog(this, { qMakePair(static_cast<QObject*>(this), 1) },
        mapRectFromItem(anchorBox->parentItem(), anchorBox->geometry()), QUuid());
}

void VNTangentLineTool::SlotDeleteTangentMethodTool()
{
    RequestRemoval();
}

// Without a workspace there is no menu to show, so the event is ignored and can go on to the item
// below. Otherwise it is accepted and stops here.
void VNTangentLineTool::OnBoxContextMenu(QGraphicsSceneContextMenuEvent* event, ZSmartToolBox*)
{
    IWorkspace* workspace = GetCurrentWorkspace();
    if (!workspace) {
        if (event)
            event->ignore();
        return;
    }
    workspace->ShowPropertyContextMenu({ this });
    if (event)
        event->accept();
}

void VNTangentLineTool::OnBoxFocusChanged(QGraphicsWidget*)
{
    // Asks the main annotation instead of relying on the widget that raised the event, because the
    // focus may just have moved from the text box to the anchor. Focus on the result box does not
    // count.
    const bool focused = mMainAnnotation && mMainAnnotation->HasFocus();
    // The tool is restacked only when it gains focus; losing it leaves the order as it is.
    if (focused) {
        if (ZGraphVisualLayerer* layerer = GetLayerer())
            layerer->RestackItems(this);
    }
    ReportFocus(focused);
    update();
}
