/*
 * Draws one statistic of a histogram as a coloured line between two grey ones and keeps a text
 * label tied to it. The constructor registers with both axes and hands the line and the label tool
 * to the layerer. Axis changes and resizes then lead to UpdateLayout, which recomputes the lines,
 * moves the label's anchor sideways and rewrites its text. SetValue, SetPosition,
 * SetPositionFromValue and SetNegate just store, so UpdateLayout must follow them. The axis
 * pointers are raw and are cleared when an axis reports that it was removed or destroyed.
 */
#include "_OrvikGUILib/CrossPlatform/renderers/VNHistogramStatsRenderer.h"

#include "_OrvikGUILib/CrossPlatform/graphtools/ZAnnotationToolBase.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolLine.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/renderers/VNTwoDimensionDataRenderHistogram.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphVisualLayerer.h"
#include "framework/core/language/ZResourceManager.h"

#include <QGraphicsSceneResizeEvent>
#include <QPainter>
#include <QPalette>

#include <limits>

namespace {

// An unusable value becomes NaN, which goes on to the axis conversion and the formatter in place
// of a number that looks real.
double ValueOrNaN(const ZDataValue& value)
{
    return value.IsUsable() ? value.GetValue() : std::numeric_limits<double>::quiet_NaN();
}

// Shows or hides one part of the label tool.
void SetPartShown(ZSmartToolBox* part, bool shown)
{
    if (!part)
        return;
    part->SetShow(shown);
    part->update();
}

} // namespace

// Sets up the parts but leaves the lines and the label text to the first UpdateLayout.
VNHistogramStatsRenderer::VNHistogramStatsRenderer(QGraphicsItem* parent,
    VNTwoDimensionDataRenderHistogram* owner, ZGraphVisualLayerer* layerer, ZLinearAxis* xAxis,
    ZPlotArea* plotArea, const QString& name, const ZDataValue& value, const QColor& colour,
    const QFont& font, const ZNumberFormatter& formatter)
    : QGraphicsWidget(parent)
    , ZGraphVisualLayeringManagedElement(layerer)
    , mFont(font)
    , mName(name)
    , mValue(value)
    , mColour(colour)
    , mFormatter(formatter)
    , mPlotArea(plotArea)
    , mOwner(owner)
{
    setAttribute(Qt::WA_NoSystemBackground);
    FollowAxis(xAxis);
    mHorizontalAxis = xAxis;
    if (plotArea) {
        // The vertical axis is not passed in but looked up as the plot area's first left axis; it
        // stays null without a plot area.
        mVerticalAxis = plotArea->GetAxis(ZPlotArea::LeftAxis, 0);
        FollowAxis(mVerticalAxis);
    }
    QPalette transparent = palette();
    transparent.setColor(QPalette::Window, Qt::transparent);
    setPalette(transparent);

    QPointF anchor(15, 300);
    // The starting height is a fraction of the vertical axis range turned into pixels; 300 remains
    // only if there is no such axis.
    if (mVerticalAxis)
        anchor.setY(mVerticalAxis->ValueToPixel(LabelHeightValue()));
    QGraphicsObject* parentObject = parent ? parent->toGraphicsObject() : nullptr;
    mLabelTool
        = new ZAnnotationToolBase(parentObject, plotArea, QSizeF(10, 10), anchor, QPointF(30, 10), this);
    ZAttachableAnnotation* annotation = mLabelTool->GetAnnotation();
    ZSmartToolBox* box = annotation->GetBox();
    annotation->mShowBox = true;
    SetPartShown(box, true);
    // Focused and unfocused fills are the same opaque colour, so focus does not change the label's
    // fill.
    box->mFocusedFillColor = box->mNotFocusedFillColor = colour;
    box->mFocusedAlpha = box->mNotFocusedAlpha = 255;
    box->mAllowResizing = false;
    annotation->mShowAnchor = false;
    SetPartShown(annotation->GetAnchor(), false);
    mLabelTool->SetLayer(LabelLayer);
    mLabelTool->SetLayerer(layerer);
    if (layerer) {
        layerer->AddItem(mLabelTool);
        layerer->AddItem(this);
    }
}

VNHistogramStatsRenderer::~VNHistogramStatsRenderer()
{
    // The layerer and the axes hold pointers to this object, so it signs off from them before
    // anything is deleted.
    if (ZGraphVisualLayerer* layerer = GetLayerer())
        layerer->RemoveItem(this);
    ForgetAxis(mHorizontalAxis);
    ForgetAxis(mVerticalAxis);
    // The member is emptied before the delete, so a ReleaseAnnotation call during the teardown
    // finds no tool to handle.
    if (ZAnnotationToolBase* tool = std::exchange(mLabelTool, nullptr)) {
        if (ZGraphVisualLayerer* layerer = tool->GetLayerer())
            layerer->RemoveItem(tool);
        tool->GetAnnotation()->ForgetObjectOwner();
        delete tool;
    }
}

void VNHistogramStatsRenderer::FollowAxis(ZLinearAxis* axis)
{
    if (axis)
        axis->AddCustomer(this);
}

void VNHistogramStatsRenderer::ForgetAxis(ZLinearAxis* axis)
{
    if (!axis)
        return;
    // The members are cleared before RemoveCustomer, so a callback from the axis finds nothing
    // left to forget. If one axis fills both roles, both members are cleared here and the
    // destructor's second call stops at the null check.
    if (axis == mHorizontalAxis)
        mHorizontalAxis = nullptr;
    if (axis == mVerticalAxis)
        mVerticalAxis = nullptr;
    axis->RemoveCustomer(this);
}

double VNHistogramStatsRenderer::LabelHeightValue() const
{
    if (!mVerticalAxis)
        return 1.0;
    const double minimum = mVerticalAxis->GetMinimum();
    const double maximum = mVerticalAxis->GetMaximum();
    // At the default fraction of 0.7, an axis from 0 to 50 gives 35 and one from -10 to 10 gives
    // 4.
    return minimum + (maximum - minimum) * mLabelHeightFraction;
}

void VNHistogramStatsRenderer::SetLabelFont(const QFont& font)
{
    mFont = font;
    UpdateLayout();
}

void VNHistogramStatsRenderer::SetShown(bool shown)
{
    setVisible(shown);
    if (mLabelTool) {
        ZAttachableAnnotation* annotation = mLabelTool->GetAnnotation();
        mLabelTool->SetShow(shown);
        annotation->mShowBox = shown;
        SetPartShown(annotation->GetBox(), shown);
        annotation->mShowLine = shown;
        if (ZSmartToolLine* line = annotation->GetLine()) {
            line->SetShow(shown);
            if (shown)
                line->UpdateGeometry();
            line->update();
        }
        // The leader ends at an anchor that is never drawn.
        annotation->mShowAnchor = false;
        SetPartShown(annotation->GetAnchor(), false);
        // Forced, so the anchor returns to its standard height even if it had been moved elsewhere
        // within the data area.
        if (shown)
            ReanchorLabel(true);
    }
    update();
}

void VNHistogramStatsRenderer::UpdateLayout()
{
    // Without the horizontal axis, the owner or the owner's dependent axis, the lines keep their
    // last place and only the label text is refreshed.
    if (mHorizontalAxis && mOwner && mOwner->GetDependentAxis()) {
        // mPosition counts only after SetPositionFromValue(false); by default the line stands at
        // the statistic's own value.
        const double x = mPositionFromValue ? ValueOrNaN(mValue) : mPosition;
        const QPointF pixel(mHorizontalAxis->ValueToPixel(x), 0);
        // The axis pixel is taken as a parent coordinate, while paint draws in this item's own
        // coordinates.
        const double px = parentItem() ? mapFromParent(pixel).x() : pixel.x();
        double top = 0.0;
        double bottom = 0.0;
        if (mPlotArea && mPlotArea->GetDataArea()) {
            const QRectF area = mPlotArea->GetDataArea()->rect();
            top = area.top();
            bottom = area.bottom();
        }
        prepareGeometryChange();
        // For px = 120 the lines stand at 120, 117 and 123. Without a data area, top and bottom
        // are both 0 and each line shrinks to a point.
        mCentreLine = QLineF(px, top, px, bottom);
        mLeftLine = QLineF(px - 3, top, px - 3, bottom);
        mRightLine = QLineF(px + 3, top, px + 3, bottom);
        if (mLabelTool) {
            ZAttachableAnnotation* annotation = mLabelTool->GetAnnotation();
            // The present y is passed back unchanged, so the label follows the statistic sideways
            // at its own height; ReanchorLabel does the reverse.
            annotation->SetAnchorValue(QPointF(x, annotation->GetAnchorValue().y()), true, true);
        }
        update();
    }
    UpdateLabel();
}

void VNHistogramStatsRenderer::UpdateLabel()
{
    // Negation touches the text alone: a value of 4.2 reads as -4.2 while the line still stands at
    // 4.2.
    double value = ValueOrNaN(mValue);
    if (mNegate)
        value = -value;
    const QString text = mFormatter.FormatValue(value);
    mLabel
        = ZResourceManager::GetString(11421).arg(mName, 0, QLatin1Char(' ')).arg(text, 0, QLatin1Char(' '));
    if (mLabelTool)
        mLabelTool->GetAnnotation()->GetBox()->SetText(mLabel, mFont);
}

void VNHistogramStatsRenderer::ReanchorLabel(bool force)
{
    if (!mLabelTool || !mPlotArea || !mPlotArea->GetDataArea())
        return;
    ZAttachableAnnotation* annotation = mLabelTool->GetAnnotation();
    if (!force) {
        // The parts sit in the tool, which covers the data area from its corner.
        const QRectF area = mPlotArea->GetDataArea()->rect();
        // The whole rectangle has to lie inside, so a box that sticks out by one pixel already
        // counts as having left.
        if (area.contains(annotation->GetBox()->geometry())
            && area.contains(annotation->GetAnchor()->geometry()))
            return;
    }
    annotation->SetAnchorValue(QPointF(annotation->GetAnchorValue().x(), LabelHeightValue()), true, true);
}

void VNHistogramStatsRenderer::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setFont(mFont);
    // The centre line reaches 1.5 to either side and the grey ones cover 2 to 4, which leaves half
    // a pixel between them.
    painter->setPen(QPen(QBrush(mColour), 3.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->drawLine(mCentreLine);
    painter->setPen(QPen(QBrush(Qt::darkGray), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->drawLine(mLeftLine);
    painter->drawLine(mRightLine);
    painter->restore();
}

void VNHistogramStatsRenderer::resizeEvent(QGraphicsSceneResizeEvent* event)
{
    QGraphicsWidget::resizeEvent(event);
    if (QGraphicsWidget* parent = parentWidget()) {
        // setGeometry can raise another resize event; the comparison ends that cycle once the
        // sizes agree.
        if (geometry() != parent->rect())
            setGeometry(parent->rect());
    }
    UpdateLayout();
}

void VNHistogramStatsRenderer::AxisRangeChanged(ZLinearAxis* axis)
{
    // All three axis change notices end here. The label's height depends on the vertical axis
    // alone, so a change of the horizontal one does not pin it anew.
    UpdateLayout();
    if (axis && axis == mVerticalAxis)
        ReanchorLabel(false);
}

void VNHistogramStatsRenderer::AxisGeometryChanged(ZLinearAxis* axis)
{
    AxisRangeChanged(axis);
}

void VNHistogramStatsRenderer::AxisRangeChangedByUser(ZLinearAxis* axis)
{
    AxisRangeChanged(axis);
}

void VNHistogramStatsRenderer::AxisRemoved(ZLinearAxis* axis)
{
    if (axis && (axis == mHorizontalAxis || axis == mVerticalAxis))
        ForgetAxis(axis);
}

void VNHistogramStatsRenderer::AxisDestroyed(ZLinearAxis* axis)
{
    // The axis is going away, so unlike AxisRemoved this drops the pointers without calling
    // RemoveCustomer on it.
    if (axis == mHorizontalAxis)
        mHorizontalAxis = nullptr;
    if (axis == mVerticalAxis)
        mVerticalAxis = nullptr;
}

void VNHistogramStatsRenderer::CollectDependentElements(
    std::vector<ZGraphVisualLayeringManagedElement*>& elements)
{
    if (mLabelTool)
        elements.push_back(mLabelTool);
}

ZGraphVisualLayeredItem VNHistogramStatsRenderer::GetLayeredItem()
{
    return ZGraphVisualLayeredItem(LineLayer, this);
}

void VNHistogramStatsRenderer::ReleaseAnnotation(ZAttachableAnnotation*)
{
    if (mLabelTool) {
        if (ZGraphVisualLayerer* layerer = mLabelTool->GetLayerer())
            layerer->RemoveItem(mLabelTool);
    }
    // The tool is not deleted here, and clearing the pointer keeps the destructor from deleting it
    // as well.
    mLabelTool = nullptr;
}
