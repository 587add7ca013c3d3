/*
 * Runs a histogram pane, in which bars stand on an axis of bins and are measured against a count
 * axis on the left. The constructor builds both axes and one render set. From then on most
 * settings are handed to the first render set, which owns the counting, and they have little or no
 * effect while there is none. Axis range and geometry changes go through Relayout, which counts,
 * labels and then rebuilds the separator lines that paint draws later. Measurement changes and
 * wheel zooms are pushed on the undo stack instead of being applied directly. Load depends on a
 * marker attribute that Save writes.
 */
#include "CrossPlatform/graph/VNPlotAreaHistogram.h"

#include "CrossPlatform/graph/VNRedoUndoHistogramRenderSetMeasurementChange.h"
#include "CrossPlatform/graph/VNRenderSetHistogram.h"
#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "CrossPlatform/scope/VNHistogramAxis.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleHistogram.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZUndoPlotAreaMouseWheelZoom.h"
#include "_OrvikGUILib/CrossPlatform/renderers/VNTwoDimensionDataRenderHistogram.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"

#include <QDomElement>
#include <QGraphicsSceneWheelEvent>
#include <QLoggingCategory>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace {
Q_LOGGING_CATEGORY(histogramPaneLog, "velmarin.graph.histogrampane")

constexpr int HistogramCountAxisName = 10192;
// The text behind this id is a pattern: SetNormalizeData fills its place marker with the plain
// count name through arg, so a translation has to keep the marker.
constexpr int HistogramNormalizedCountAxisName = 11048;
}

// This string is part of the saved file format. If it changed, Load would no longer find the
// marker in files already saved and would give them auto scaling behaviour 3.
const QString VNPlotAreaHistogram::KeepDataInViewKey = QStringLiteral("PlotAreaHistogramKeepDataInViewFix");

VNPlotAreaHistogram::VNPlotAreaHistogram(
    QGraphicsItem* parent, IPlotAreaOwner* owner, ZData::IDataBundle* independentSourceProvider)
    : VNPlotArea(parent, owner, nullptr, independentSourceProvider)
{
    SetAutoScalingBehaviorWhenDataPointChanges(1);
    mAutoScalingBehaviorWhenDataPointChanges = 1;
    mAutoScalingBehaviorWhenNewDataSetAdded = 1;

    // The independent axis has to be a VNHistogramAxis. GetHistogramAxis casts to that type and
    // returns null for any other, and then neither RendererCreated nor Load could name the
    // measurement on it.
    RemoveIndependentAxis();
    auto* axis = new VNHistogramAxis(this, this, this, this);
    SetIndependentAxis(axis);
    axis->SetRange(mRangeStart, mRangeEnd);

    if (ZLinearAxis* countAxis = VNPlotArea::CreateLinearAxis(false)) {
        InsertAxis(countAxis, LeftAxis, 0);
        // The cast is sound because a virtual call made during this constructor cannot reach an
        // override in a further derived class, so it runs the CreateRenderSet below, which builds
        // a VNRenderSetHistogram.
        auto* renderSet = static_cast<VNRenderSetHistogram*>(CreateRenderSet());
        renderSet->SetDependentAxis(countAxis);
        AddRenderSet(renderSet);
        countAxis->SetOwner(this);
        // 0 to 10 is just the starting view. The limits that follow hold the bottom at zero, since
        // a count cannot be negative, and leave the top open for any number of samples.
        countAxis->SetRange(0, 10);
        countAxis->SetLowerLimit(0.0);
        countAxis->SetHasUpperLimit(false);
        countAxis->SetHasLowerLimit(true);
        countAxis->ScrollMode() = 1;
        // The count axis names what it counts, not the measurement its bars are made of.
        if (ZDataSelectorGraphicsItem* selector = countAxis->GetDataSelector()) {
            selector->SetShowName(ZData::NamingConventionID::CustomName);
            countAxis->SetCustomName(ZResourceManager::GetString(HistogramCountAxisName));
            selector->SetParameterEditMode(true);
            selector->SetNameEditMode(false);
            // A count has no unit, whatever the measured values carry.
            selector->SetUnitsSuppressed(true);
            countAxis->SetShowCustomName(true);
        }
    }

    mShowDataPoints = false;
    ShowDataPointsChanged();
    SetShowMajorGridLines(false);
    SetShowMinorGridLines(false);
    setAttribute(Qt::WA_NoSystemBackground);
    mValueFormat.SetSNLowerExponent(-4);
    mValueFormat.SetSNUpperExponent(4);
    mValueFormat.SetOutputFormatMode(ZNumberFormatter::FixedDecimalsMode);
    mShowOriginLine = false;
    // The source provider is optional. Without one the pane starts with no measurement chosen
    // here.
    if (independentSourceProvider)
        SetIndependentMeasurement(independentSourceProvider->GetInputToken(0));
}

VNPlotAreaHistogram::~VNPlotAreaHistogram() = default;

// Returns a new render set that already uses the pane's font. The caller has to attach it, as the
// constructor does with SetDependentAxis and AddRenderSet.
ZRenderSet* VNPlotAreaHistogram::CreateRenderSet()
{
    auto* renderSet = new VNRenderSetHistogram(this, nullptr);
    renderSet->SetFont(ZPlotAreaAppearanceControl::mFont);
    return renderSet;
}

// The axis argument is ignored because the change applies to the first render set whichever axis
// asked for it. The command receives both tokens and the data source name, and nothing is altered
// here directly, so the change stays on the undo stack.
void VNPlotAreaHistogram::RequestMeasurementChange(
    ZLinearAxis*, const ZDataToken& newToken, const ZDataToken& extraToken)
{
    const QList<ZRenderSet*>& renderSets = GetRenderSets();
    ZUndoStack* stack = ZUndoStack::Instance();
    if (renderSets.isEmpty() || !stack) {
        qCWarning(histogramPaneLog) << "no render set or undo stack for a measurement change; ignored";
        return;
    }
    stack->Push(new VNRedoUndoHistogramRenderSetMeasurementChange(
        renderSets.first(), newToken, extraToken, ZRenderSet::GetDataSourceName(newToken)));
}

// The base class goes first so that the renderer is set up before the axis is looked at. The axis
// is renamed only when the run token has an id and that id differs from the one in the axis
// bundle; a null id would otherwise replace a good name with an empty one.
void VNPlotAreaHistogram::RendererCreated(const ZDataToken& runToken, bool notify)
{
    VNPlotArea::RendererCreated(runToken, notify);
    VNHistogramAxis* axis = GetHistogramAxis();
    ZData::IDataBundle* bundle = axis ? axis->GetBundle() : nullptr;
    if (bundle && !runToken.GetEUID().isNull() && bundle->GetInputToken(0).GetEUID() != runToken.GetEUID())
        axis->NameMeasurement(runToken);
}

// Most methods here reach the render set through this lookup. It gives null both for an empty list
// and for a first entry of another type, so each caller has to test the result.
VNRenderSetHistogram* VNPlotAreaHistogram::GetHistogramRenderSet() const
{
    const QList<ZRenderSet*>& renderSets = GetRenderSets();
    return renderSets.isEmpty() ? nullptr : dynamic_cast<VNRenderSetHistogram*>(renderSets.first());
}

VNHistogramAxis* VNPlotAreaHistogram::GetHistogramAxis() const
{
    return qobject_cast<VNHistogramAxis*>(GetIndependentAxis());
}

ZLinearAxis* VNPlotAreaHistogram::GetCountAxis() const
{
    QVector<ZLinearAxis*> axes;
    GetDependentAxes(axes);
    return axes.isEmpty() ? nullptr : axes.first();
}

// Returns false and keeps the old width when the new one is unusable. A true result means that the
// pane stored the width, even if there was no render set to pass it to.
bool VNPlotAreaHistogram::SetBinWidth(double width, bool recompute)
{
    // The finite test is needed beside the comparison because NaN <= 0.0 is false, so NaN would
    // pass the second test alone.
    if (!std::isfinite(width) || width <= 0.0) {
        qCWarning(histogramPaneLog) << "bin width" << width << "refused; it stays" << mBinWidth;
        return false;
    }
    mBinWidth = width;
    if (VNRenderSetHistogram* renderSet = GetHistogramRenderSet())
        renderSet->SetBinWidth(width, recompute);
    return true;
}

void VNPlotAreaHistogram::SetAutomaticBinWidth(bool on)
{
    if (VNRenderSetHistogram* renderSet = GetHistogramRenderSet())
        renderSet->SetAutomaticBinWidth(on);
}

// The clamp reads mRangeStart and mRangeEnd, so the loaded range must be in place before this is
// called. The clamped width still goes through the checks of SetBinWidth.
void VNPlotAreaHistogram::ApplyLoadedBinWidth(double width)
{
    SetBinWidth(VNRenderSetHistogram::ClampLoadedBinWidth(width, mRangeStart, mRangeEnd), true);
}

// Repairs values read from a file before they reach the render set. Bad input is logged and
// replaced instead of stopping the load, and the setters then run in an order that matters: range,
// width, label style.
void VNPlotAreaHistogram::ApplyLoadedSettings(
    double width, double rangeStart, double rangeEnd, int labelStyle)
{
    // The difference is tested as well because two finite ends can be too far apart: -1e308 and
    // 1e308 are both valid doubles, but their distance overflows to infinity. One bad end replaces
    // both, so a default end is not paired with a loaded one.
    if (!std::isfinite(rangeStart) || !std::isfinite(rangeEnd) || !std::isfinite(rangeEnd - rangeStart)) {
        qCWarning(histogramPaneLog) << "a loaded bin range of" << rangeStart << ".." << rangeEnd
                                    << "becomes the default range";
        rangeStart = DefaultRangeStart;
        rangeEnd = DefaultRangeEnd;
    }
    // Reversed ends are kept and exchanged, so 50 .. 10 becomes 10 .. 50. Equal ends pass
    // unchanged.
    if (rangeStart > rangeEnd)
        std::swap(rangeStart, rangeEnd);
    if (labelStyle < 0 || labelStyle > 3) {
        qCWarning(histogramPaneLog) << "an unknown label style" << labelStyle << "becomes 0";
        labelStyle = 0;
    }
    SetRangeStart(rangeStart);
    SetRangeEnd(rangeEnd);
    // Comes after both range setters because the width is clamped against the new range, not the
    // one the pane had before.
    ApplyLoadedBinWidth(width);
    SetLabelStyle(labelStyle);
}

void VNPlotAreaHistogram::SetRangeStart(double value)
{
    mRangeStart = value;
    if (VNRenderSetHistogram* renderSet = GetHistogramRenderSet())
        renderSet->SetRangeStart(value);
}

void VNPlotAreaHistogram::SetRangeEnd(double value)
{
    mRangeEnd = value;
    if (VNRenderSetHistogram* renderSet = GetHistogramRenderSet())
        renderSet->SetRangeEnd(value);
}

// Asks the render set and not mRangeStart. Without a render set the answer is NoRangeStart, even
// if SetRangeStart has stored a value.
double VNPlotAreaHistogram::GetRangeStart() const
{
    VNRenderSetHistogram* renderSet = GetHistogramRenderSet();
    return renderSet ? renderSet->GetRangeStart() : NoRangeStart;
}

double VNPlotAreaHistogram::GetRangeEnd() const
{
    const QList<ZRenderSet*>& renderSets = GetRenderSets();
    for (auto it = renderSets.crbegin(); it != renderSets.crend(); ++it) {
        if (auto* renderSet = dynamic_cast<VNRenderSetHistogram*>(*it))
            return renderSet->GetRangeEnd();
    }
    return NoRangeEnd;
}

// Switches every histogram bundle of the render set and then renames the count axis to match.
// Renderers whose bundle is of another kind, or missing, are passed over.
void VNPlotAreaHistogram::SetNormalizeData(bool normalize)
{
    mNormalize = normalize;
    VNRenderSetHistogram* renderSet = GetHistogramRenderSet();
    if (!renderSet)
        return;
    for (ZTwoDimensionDataRender* renderer : renderSet->GetRenderers()) {
        if (auto* bundle = dynamic_cast<ZData::IDataBundleHistogram*>(renderer->GetBundle()))
            bundle->SetNormalization(normalize);
    }
    ZLinearAxis* countAxis = renderSet->GetDependentAxis();
    if (countAxis && countAxis->GetDataSelector()) {
        const QString count = ZResourceManager::GetString(HistogramCountAxisName);
        countAxis->SetCustomName(
            normalize ? ZResourceManager::GetString(HistogramNormalizedCountAxisName).arg(count) : count);
    }
}

// Turns a list of statistic ids into separate flags. The flags start as false on each call, so an
// id left out of the list switches its statistic off. For example, 2, 4 and 9 give mean and total
// count, and 9 is ignored as unknown.
void VNPlotAreaHistogram::SetStatistics(bool showStatistics, const QVector<int>& statisticIds)
{
    bool mean = false;
    bool standardDeviation = false;
    bool totalCount = false;
    bool mostProbable = false;
    bool rms = false;
    for (int id : statisticIds) {
        switch (id) {
        case 2:
            mean = true;
            break;
        case 3:
            standardDeviation = true;
            break;
        case 4:
            totalCount = true;
            break;
        case 5:
            mostProbable = true;
            break;
        case 7:
            rms = true;
            break;
        default:
            break;
        }
    }
    // The argument order differs from the order of the ids above. All of these are bool, so the
    // compiler would not notice two of them being exchanged.
    if (VNRenderSetHistogram* renderSet = GetHistogramRenderSet())
        renderSet->SetStatistics(showStatistics, mostProbable, mean, rms, standardDeviation, totalCount);
}

void VNPlotAreaHistogram::SetBinModeStyle(int style)
{
    VNRenderSetHistogram* renderSet = GetHistogramRenderSet();
    if (!renderSet)
        return;
    renderSet->SetBinModeStyle(style);
    ComputeVerticalBinGridlines();
    renderSet->RecomputeBundles();
    // The recompute can change the number and place of the bins, so the lines have to be built
    // from its result.
    ComputeVerticalBinGridlines();
}

void VNPlotAreaHistogram::SetLabelStyle(int style)
{
    VNRenderSetHistogram* renderSet = GetHistogramRenderSet();
    if (!renderSet)
        return;
    // The style must be set before Relabel, which builds the labels from it, and the axis is
    // repainted last so that it shows the new ones.
    renderSet->SetLabelStyle(style);
    renderSet->Relabel();
    if (VNHistogramAxis* axis = renderSet->GetHistogramAxis())
        axis->update();
}

// The common path after a change of axis range, axis geometry or separator visibility. Counting
// comes first because the labels and the separator lines both depend on the resulting bins. The
// two flags are passed on to CountBins unchanged.
void VNPlotAreaHistogram::Relayout(bool first, bool rescaleCounts)
{
    if (VNRenderSetHistogram* renderSet = GetHistogramRenderSet()) {
        renderSet->CountBins(first, rescaleCounts);
        renderSet->Relabel();
    }
    ComputeVerticalBinGridlines();
    update();
}

void VNPlotAreaHistogram::RecomputeBins()
{
    if (VNRenderSetHistogram* renderSet = GetHistogramRenderSet())
        renderSet->RecomputeBundles();
    update();
}

void VNPlotAreaHistogram::RefreshLabelTexts(VNHistogramAxis* axis)
{
    if (VNRenderSetHistogram* renderSet = GetHistogramRenderSet())
        renderSet->RefreshLabelTexts(axis);
}

// Adds up one bin over the visible renderers; hidden ones do not count. Without a render set the
// total is 0.
double VNPlotAreaHistogram::GetTotalCountAtBin(unsigned bin) const
{
    VNRenderSetHistogram* renderSet = GetHistogramRenderSet();
    if (!renderSet)
        return 0.0;
    double total = 0.0;
    for (ZTwoDimensionDataRender* renderer : renderSet->GetRenderers()) {
        auto* bundle = dynamic_cast<ZData::IDataBundleHistogram*>(renderer->GetBundle());
        if (!renderer->mShowRenderer || !bundle)
            continue;
        ZDataValue x;
        ZDataValue count;
        // A bin that cannot be read adds NaN, which carries through the sum: 5, a failed read and
        // 3 give NaN, not 8. The caller can thus tell an incomplete total from a real one.
        const bool read = bundle->GetBinCountAtIndex(int(bin), x, count) == ZData::NoError && count.IsSet();
        total += read ? count.GetValue() : std::nan("");
    }
    return total;
}

// Rebuilds the separator lines that paint draws. The list is cleared before any early return, so
// switching the separators off, or losing the render set or axis, leaves no old lines on screen.
void VNPlotAreaHistogram::ComputeVerticalBinGridlines()
{
    mVerticalGridlines.clear();
    ZDataArea* dataArea = GetDataArea();
    VNRenderSetHistogram* renderSet = GetHistogramRenderSet();
    if (!dataArea || !mShowBinSeparators || !renderSet)
        return;
    const int bins = renderSet->GetBinCount();
    VNTwoDimensionDataRenderHistogram* renderer = renderSet->GetFirstRenderer();
    auto* axis = renderer ? qobject_cast<VNHistogramAxis*>(renderer->GetIndependentAxis()) : nullptr;
    if (!axis)
        return;
    const QRectF area = dataArea->geometry();
    const float top = float(area.top());
    const float bottom = float(area.bottom());
    try {
        mVerticalGridlines.reserve(bins + 1);
        // The loop includes the index equal to the bin count because n bins have n + 1 edges: 4
        // bins give 5 lines, for indexes 0 to 4, the last closing the fourth bin.
        for (int i = 0; i <= bins; ++i) {
            // The edge is taken in the data area's coordinates and mapped to this item's, in which
            // paint draws. The top and bottom come from geometry(), which is already in the
            // coordinates of the data area's parent.
            const double x = mapFromItem(dataArea, axis->GetBinRect(i).bottomLeft()).x();
            mVerticalGridlines.append(QLineF(x, bottom, x, top));
        }
    } catch (const std::bad_alloc&) {
        qDebug() << "ComputeVerticalBinGridlines  mVerticalGridlines.push_back fails xval"
                 << mVerticalGridlines.size();
    }
}

void VNPlotAreaHistogram::SetShowBinSeparators(bool show)
{
    mShowBinSeparators = show;
    Relayout(false, false);
}

void VNPlotAreaHistogram::SetShowOriginLine(bool show)
{
    mShowOriginLine = show;
    // GetMetaData enables the origin colour only while the origin line is shown, so the property
    // has to be announced as changed for its editor to follow.
    emit UpdateProperty(this, "OriginColorHistogram", true);
    update();
}

void VNPlotAreaHistogram::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setRenderHint(QPainter::Antialiasing, true);
    if (mVerticalGridlines.isEmpty() || !GetDataArea())
        return;
    QPen pen(QColor(Qt::lightGray), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    // A cosmetic pen keeps the lines at the same width on screen whatever scale the view applies.
    pen.setCosmetic(true);
    painter->setPen(pen);
    painter->drawLines(mVerticalGridlines);
}

// Places the axes around the data rectangle: counts to its left, bins below it. The renderers are
// updated last because they depend on where the axes ended up.
void VNPlotAreaHistogram::PositionAxes(const QRectF& dataRect)
{
    if (ZLinearAxis* countAxis = GetCountAxis()) {
        QRectF geometry = dataRect;
        geometry.setRight(dataRect.left());
        // The right edge must be set before this, since the left edge is measured back from it.
        // With a data rectangle starting at 60 and a thickness of 40, the axis covers 20 to 60.
        geometry.setLeft(geometry.right() - countAxis->GetRequiredThickness());
        countAxis->setGeometry(geometry);
    }
    ZLinearAxis* axis = GetIndependentAxis();
    if (mShowIndependentAxis && axis) {
        QRectF geometry = dataRect;
        geometry.setTop(dataRect.bottom());
        geometry.setBottom(geometry.top() + axis->GetRequiredThickness());
        axis->setGeometry(geometry);
    }
    for (ZRenderSet* renderSet : GetRenderSets())
        renderSet->UpdateRendererGeometry();
}

void VNPlotAreaHistogram::AxisRangeChanged(ZLinearAxis* axis)
{
    VNPlotArea::AxisRangeChanged(axis);
    Relayout(false, false);
}

void VNPlotAreaHistogram::AxisGeometryChanged(ZLinearAxis*)
{
    Relayout(false, false);
}

// A range change made by the user lays out the bars and separator lines again without the
// CountBins and Relabel steps of Relayout.
void VNPlotAreaHistogram::AxisRangeChangedByUser(ZLinearAxis* axis)
{
    VNPlotArea::AxisRangeChangedByUser(axis);
    if (VNRenderSetHistogram* renderSet = GetHistogramRenderSet()) {
        renderSet->LayoutBars();
        ComputeVerticalBinGridlines();
        update();
    }
}

// Gives one fixed step for each wheel event, whatever its size. A usual notch of 120 gives 15
// after the division and so 1.1, while -120 gives 1 / 1.1, about 0.909. The two factors multiply
// to 1, so a notch up and a notch down cancel out.
double VNPlotAreaHistogram::WheelZoomFactor(int delta)
{
    return delta / 8 > 0 ? 1.1 : 1.0 / 1.1;
}

void VNPlotAreaHistogram::wheelEvent(QGraphicsSceneWheelEvent* event)
{
    ZUndoStack* stack = ZUndoStack::Instance();
    if (!stack) {
        // An ignored wheel event is offered by Qt to the items beneath, so the scroll is not
        // swallowed here.
        event->ignore();
        return;
    }
    const double factor = WheelZoomFactor(event->delta());
    // Modifier keys do not change what a histogram zooms: the counts, never the bins.
    stack->BeginMacro(DataAreaMouseWheelZoomText());
    stack->Push(new ZUndoPlotAreaMouseWheelZoom(this, true, false, factor, event->pos()));
    stack->EndMacro();
    event->accept();
}

void VNPlotAreaHistogram::keyPressEvent(QKeyEvent* event)
{
    // Calls ZPlotArea by name, which bypasses any key handling of VNPlotArea, the direct base
    // class.
    ZPlotArea::keyPressEvent(event);
}

void VNPlotAreaHistogram::Save(QDomNode& parent)
{
    // The base class has to write first, because the marker is set on the ZPlotArea element it
    // produces. If there is no such element, no marker is written.
    VNPlotArea::Save(parent);
    QDomElement element = parent.lastChildElement(QStringLiteral("ZPlotArea"));
    if (!element.isNull())
        element.setAttribute(KeepDataInViewKey, 1);
}

void VNPlotAreaHistogram::Load(const QDomNode& parent)
{
    // Everything below must follow the base load: it needs the restored render set, and its fixed
    // fill, line and colour choices are meant to win over whatever was read.
    VNPlotArea::Load(parent);
    // The file keeps the measurement in the render set only; the bin axis names it again.
    VNRenderSetHistogram* renderSet = GetHistogramRenderSet();
    VNHistogramAxis* axis = GetHistogramAxis();
    const QList<ZDataToken> shown = renderSet ? renderSet->GetInputTokens() : QList<ZDataToken>();
    if (axis && !shown.isEmpty())
        axis->NameMeasurement(shown.first());
    mFillDescenderOrRectangle = false;
    FillDescenderOrRectangleChanged();
    mUseBlackForConnectingLine = false;
    UseBlackForConnectingLineChanged();
    mColorChoiceStrategy = 2;
    ColorChoiceStrategyChanged();
    const QDomElement element = parent.firstChildElement(QStringLiteral("ZPlotArea"));
    // Only the presence of the attribute counts; its value is not read.
    if (element.isNull() || !element.hasAttribute(KeepDataInViewKey)) {
        // Older files kept the data in view by another behaviour.
        SetAutoScalingBehaviorWhenDataPointChanges(3);
        mAutoScalingBehaviorWhenDataPointChanges = 3;
        mAutoScalingBehaviorWhenNewDataSetAdded = 3;
    }
}

// Describes a property for the user interface as XML. The table holds what differs from one
// property to the next, and extras is a set of bits, so an entry could combine several. Supporting
// another property of the same kind takes just one more row.
QString VNPlotAreaHistogram::GetMetaData(const QString& propertyName)
{
    enum Extra { None = 0, Checkable = 1, OriginEnabled = 2, Separators = 4, CommandEntry = 8 };
    struct Entry
    {
        const char* name;
        int display, toolTip, whatsThis;
        bool category;
        int facing;
        int extras;
    };
    static const Entry entries[] = {
        { "ShowMajorGridLinesHistogram", 12196, 12197, 12198, true, 5, None },
        { "MajorGridLineColorHistogram", 12199, 12200, 12201, true, 1, None },
        { "ShowMinorGridLinesHistogram", 12202, 12203, 12204, true, 5, None },
        { "MinorGridLineColorHistogram", 12205, 12206, 12207, true, 1, None },
        { "ShowOriginLine", 12211, 0, 12212, true, 1, None },
        { "OriginColorHistogram", 12208, 12209, 12210, true, 1, OriginEnabled },
        { "OpacityHistogram", 11247, 11248, 11249, true, 1, None },
        { "ShowLegendHistogram", 11250, 11251, 11252, true, 5, Checkable },
        { "ShowBinSeparatorLines", 12191, 12192, 12193, true, 5, Separators },
        { "PlotAreaPropertiesHistogram", 11450, 11451, 11452, false, 4, CommandEntry },
    };
    ZPropertyMetaData data(propertyName);
    const auto entry = std::find_if(std::begin(entries), std::end(entries),
        [&](const Entry& e) { return propertyName == QLatin1String(e.name); });
    // A name missing from the table is not an error: the result then carries nothing beyond the
    // name itself.
    if (entry == std::end(entries))
        return data.ToXml();
    data.SetDisplayName(ZResourceManager::GetString(entry->display));
    // An id of 0 means that the property has no tool tip, as with ShowOriginLine.
    if (entry->toolTip)
        data.SetToolTip(ZResourceManager::GetString(entry->toolTip));
    data.SetWhatsThis(ZResourceManager::GetString(entry->whatsThis));
    if (entry->category)
        data.SetCategory(ZResourceManager::GetString(11173));
    data.SetFacing(entry->facing);
    if (entry->extras & OriginEnabled)
        data.SetEnabled(mShowOriginLine);
    if (entry->extras & Checkable)
        data.SetCheckable(true);
    if (entry->extras & Separators) {
        data.SetShowDisplayName(false);
        data.SetUserControlledUndoCommand(false);
        data.SetEnabled(true);
    }
    if (entry->extras & CommandEntry) {
        data.SetMenuSeparatorBefore(true);
        data.SetIcon(QStringLiteral("general_Options.ico"));
    }
    return data.ToXml();
}
