/*
 * Draws a histogram as a list of pixel rectangles and lays its statistics over it as marker lines
 * and a count box. The bars are handed in one by one and stay until the drawing is reset, while
 * painting only reads them. Statistics come either from the bundle, when switches, font or active
 * state change, or as an arriving complete record; both ways end in UpdateStatisticValues. Lines
 * and box are made when first needed and afterwards mostly shown or hidden, and this renderer
 * deletes them. The switches are kept apart from the visibility, so an inactive histogram
 * remembers what to show.
 */
#include "_OrvikGUILib/CrossPlatform/renderers/VNTwoDimensionDataRenderHistogram.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleHistogram.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStatsEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAnnotationToolBase.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolLine.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/VNHistogramStatsRenderer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphVisualLayerer.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDomDocument>
#include <QDomElement>
#include <QPainter>
#include <QtDebug>

#include <limits>

const QString VNTwoDimensionDataRenderHistogram::PropertiesElement
    = QStringLiteral("HistogramRendererProperties");

namespace {

// These names are written into saved files. A switch whose name is not found on loading reads as
// off, so renaming one loses that setting in existing files.
const QString StatsShowKey = QStringLiteral("HistogramRendererPropertiesStatsShow");
const QString StatsMostProbableKey = QStringLiteral("HistogramRendererPropertiesStatsMostProbable");
const QString StatsMeanKey = QStringLiteral("HistogramRendererPropertiesStatsMean");
const QString StatsRmsKey = QStringLiteral("HistogramRendererPropertiesStatsRMS");
const QString StatsStdKey = QStringLiteral("HistogramRendererPropertiesStatsSTD");
const QString StatsTotalCountKey = QStringLiteral("HistogramRendererPropertiesStatsTotalCount");

constexpr int MeanText = 11497;
constexpr int RmsText = 10201;
constexpr int StandardDeviationText = 11499;
constexpr int MostProbableText = 10202;
constexpr int LabelText = 11421;
constexpr int CountText = 10204;
constexpr int TotalCountText = 10205;

QGraphicsItem* DataAreaOf(ZPlotArea* plotArea)
{
    return plotArea ? plotArea->GetDataArea() : nullptr;
}

// Tests the slot before reading it, because a record may hold fewer statistics than the index
// asked for.
bool Usable(const ZStatisticsRecord& record, int statistic)
{
    return statistic < record.mStatistics.size() && record.mStatistics.at(statistic).IsValid();
}

// Gives NaN for a slot that is absent or not usable, so callers test with Usable first where a
// number must not reach a line's position.
double Statistic(const ZStatisticsRecord& record, int statistic)
{
    return statistic < record.mStatistics.size() && record.mStatistics.at(statistic).IsUsable()
        ? record.mStatistics.at(statistic).GetValue()
        : std::numeric_limits<double>::quiet_NaN();
}

// An attribute that is missing or cannot be read counts as off: the value is used only when the
// read succeeded.
bool ReadSwitch(const QDomElement& element, const QString& name)
{
    bool value = false;
    return XmlReadBoolAttribute(element, name, value) && value;
}

} // namespace

VNTwoDimensionDataRenderHistogram::VNTwoDimensionDataRenderHistogram(ZPlotArea* histogramPlotArea,
    ZData::IDataBundle2D* bundle, ZGraphVisualLayerer* layerer, ITwoDimensionDataRendererOwner* owner,
    ICurveFitDisplayItemOwner* curveFitOwner, ZLinearAxis* xAxis, ZLinearAxis* yAxis, ZPlotArea* plotArea,
    ZTwoDimensionDataRenderAggregator* aggregator, bool scrollOnStart, bool show)
    : VNTwoDimensionDataRender(DataAreaOf(plotArea), bundle, owner, curveFitOwner, xAxis, yAxis, plotArea,
        aggregator, scrollOnStart, show)
    , ZGraphVisualLayeringManagedElement(layerer)
    , mHistogramPlotArea(histogramPlotArea)
    , mHistogramXAxis(xAxis)
{
    mCountFormatter.SetOutputFormatMode(1);
    mCountFormatter.SetFixedDecimals(0);
    // Each setting is written to its field and then followed by its change hook. This runs after
    // the base's constructor has taken over the owner's stored appearance, so the values set here
    // win over it.
    mConnectingLineStyle = 5;
    ConnectingLineStyleChanged();
    mShowConnectingLines = true;
    ShowConnectingLinesChanged();
    mUseSolidLine = true;
    UseSolidLineChanged();
    mShowDataPoints = true;
    ShowDataPointsChanged();
    mShowDataSymbol = true;
    ShowDataSymbolChanged();
    if (layerer)
        layerer->AddItem(this);
}

VNTwoDimensionDataRenderHistogram::~VNTwoDimensionDataRenderHistogram()
{
    if (ZGraphVisualLayerer* layerer = GetLayerer())
        layerer->RemoveItem(this);
    // The member is cleared before the tool is deleted, and the annotation is told to forget its
    // owner. Otherwise the annotation's destructor would call back into ReleaseAnnotation of a
    // renderer that is being destroyed. The layerer lets go of the tool first, so that it keeps no
    // pointer to a deleted item.
    if (ZAnnotationToolBase* tool = std::exchange(mTotalCountTool, nullptr)) {
        if (ZGraphVisualLayerer* layerer = tool->GetLayerer())
            layerer->RemoveItem(tool);
        tool->GetAnnotation()->ForgetObjectOwner();
        delete tool;
    }
    for (VNHistogramStatsRenderer* line : { mMeanLine, mRmsLine, mStdPlusLine, mStdMinusLine })
        delete line;
    for (VNHistogramStatsRenderer* line : mMostProbableLines)
        delete line;
    mMostProbableLines.clear();
}

bool VNTwoDimensionDataRenderHistogram::AddPixelLocationRectangleToRenderedVectors(const QRectF& rectangle)
{
    try {
        // The point that stands for a bin is the middle of its bar's upper edge: a rectangle from
        // x 10 to 14 with its top at 50 gives (12, 50). Points and rectangles are added together,
        // one of each per bin.
        AppendDrawnPoint(QPointF(rectangle.center().x(), rectangle.top()));
        mBinRects.append(rectangle);
    } catch (const std::bad_alloc&) {
        qDebug() << " VNTwoDimensionDataRenderHistogram::AddPixelLocationRectangleToRenderedVectors failed";
        return false;
    }
    return true;
}

void VNTwoDimensionDataRenderHistogram::NotifyBinsLaidOut()
{
    BinsLaidOut.Raise(nullptr);
}

void VNTwoDimensionDataRenderHistogram::SetStatisticsOptions(
    bool show, bool mostProbable, bool mean, bool rms, bool standardDeviation, bool totalCount)
{
    // The switches are stored even while the histogram is inactive. Nothing is shown then, and
    // ActiveChanged applies them once it becomes active.
    mShowStatistics = show;
    mShowMostProbable = mostProbable;
    mShowMean = mean;
    mShowRms = rms;
    mShowStandardDeviation = standardDeviation;
    mShowTotalCount = totalCount;
    UpdateStatisticsOverlay(show && mActive);
}

void VNTwoDimensionDataRenderHistogram::RefreshStatisticsLayout()
{
    // Only the layout is done again, with the values the lines already hold; nothing is fetched.
    // The lines of switched-off statistics are left alone, since UpdateLine lays a line out when
    // it is shown again.
    if (!mShowStatistics)
        return;
    if (mShowMean && mMeanLine)
        mMeanLine->UpdateLayout();
    if (mShowRms && mRmsLine)
        mRmsLine->UpdateLayout();
    if (mShowStandardDeviation) {
        for (VNHistogramStatsRenderer* line : { mStdPlusLine, mStdMinusLine }) {
            if (line)
                line->UpdateLayout();
        }
    }
    if (mShowMostProbable) {
        for (VNHistogramStatsRenderer* line : mMostProbableLines)
            line->UpdateLayout();
    }
}

// Painting

void VNTwoDimensionDataRenderHistogram::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setRenderHint(QPainter::Antialiasing, mAntialiasedDrawing);
    // The bars count as the connecting lines here, so switching those off leaves nothing to paint.
    if (!mShowConnectingLines)
        return;
    const Qt::PenStyle style = mUseSolidLine ? Qt::SolidLine : Qt::PenStyle(mLineStyle);
    const QColor colour = GetRenderColor();
    QColor outline = colour;
    QColor narrowBar = colour;
    // An inactive histogram under strategy 1 is outlined in the inactive colour, and its narrow
    // bars take that colour with the alpha of the render colour. Otherwise filled bars get a black
    // outline if the histogram is active or the strategy is 0. In the remaining cases the outline
    // keeps the render colour. The fill uses the render colour throughout, and the width of the
    // first bar decides for all of them whether they count as narrow.
    if (!mActive && mColorChoiceStrategy == 1) {
        outline = narrowBar = mInactiveLineColor;
        narrowBar.setAlpha(colour.alpha());
    } else if ((mActive || mColorChoiceStrategy == 0) && mFillDescenderOrRectangle) {
        outline = Qt::black;
    }
    painter->setBrush(mFillDescenderOrRectangle ? QBrush(colour, Qt::SolidPattern) : QBrush(Qt::NoBrush));
    // Bars too narrow to show their fill are drawn in their own colour rather than black.
    if (!mBinRects.isEmpty() && mBinRects.first().width() < NarrowBarWidth)
        outline = narrowBar;
    painter->setPen(QPen(QBrush(outline), mLineThicknessSetting, style, Qt::FlatCap, Qt::BevelJoin));
    if (!mBinRects.isEmpty())
        painter->drawRects(mBinRects.toVector());
}

// Statistics

ZNumberFormatter VNTwoDimensionDataRenderHistogram::GetStatisticsNumberFormatter() const
{
    // The histogrammed values' own format; the axis labels of the bins use the same.
    if (ZData::IDataBundle2D* bundle = GetBundle())
        return bundle->GetInputNumberFormatter(0);
    return ZNumberFormatter();
}

void VNTwoDimensionDataRenderHistogram::FetchStatistics()
{
    // Without a bundle, or with one that is no histogram, the cast gives null and the record
    // fetched last stays in place.
    if (auto* histogram = dynamic_cast<ZData::IDataBundleHistogram*>(GetBundle()))
        mStatistics = histogram->GetInputStatistics(0);
}

VNHistogramStatsRenderer* VNTwoDimensionDataRenderHistogram::CreateLine(int nameText, double initialValue)
{
    // The line becomes a child of the data area but is also deleted by this renderer's destructor.
    // It is not shown yet; that is left to the caller.
    ZPlotArea* plotArea = GetPlotArea();
    return new VNHistogramStatsRenderer(DataAreaOf(plotArea), this, GetLayerer(), mHistogramXAxis, plotArea,
        ZResourceManager::GetString(nameText), ZDataValue::MakeSet(initialValue), mBaseColor, mFont,
        GetStatisticsNumberFormatter());
}

void VNTwoDimensionDataRenderHistogram::UpdateLine(VNHistogramStatsRenderer*& line, bool show, bool switchOn,
    int nameText, double initialValue, int statistic, bool negate)
{
    // The line is passed by reference so that it can be made on first use. Once made it is only
    // hidden and shown again, never deleted here, so a statistic that was never switched on costs
    // no item.
    const bool shown = show && switchOn;
    if (line) {
        line->SetShown(shown);
        line->update();
    } else if (shown) {
        line = CreateLine(
            nameText, Usable(mStatistics, statistic) ? Statistic(mStatistics, statistic) : initialValue);
        // A deviation is a distance, not a place on the axis. Its lines are therefore cut loose
        // from their value, and UpdateStatisticValues sets their position from the mean.
        if (statistic == StandardDeviationStatistic) {
            line->SetPositionFromValue(false);
            line->SetNegate(negate);
        }
        line->SetShown(true);
    }
    if (shown)
        line->UpdateLayout();
}

void VNTwoDimensionDataRenderHistogram::UpdateStatisticsOverlay(bool show)
{
    // The lines that exist already get fresh values before they are shown. The copy keeps the
    // record being applied unchanged should mStatistics be fetched anew meanwhile.
    // UpdateStatisticValues does nothing while mShowStatistics is off, so show may be true only
    // when that switch is on, as the callers here ensure.
    if (show) {
        FetchStatistics();
        UpdateStatisticValues(ZStatisticsRecord(mStatistics));
    }
    UpdateLine(mMeanLine, show, mShowMean, MeanText, 1.1, MeanStatistic, false);
    UpdateLine(mRmsLine, show, mShowRms, RmsText, 1.3, RmsStatistic, false);
    UpdateLine(mStdPlusLine, show, mShowStandardDeviation, StandardDeviationText, 1.5,
        StandardDeviationStatistic, false);
    UpdateLine(mStdMinusLine, show, mShowStandardDeviation, StandardDeviationText, 1.5,
        StandardDeviationStatistic, true);
    // Here an empty list of values also counts as a difference and removes the lines that are
    // left, whereas UpdateStatisticValues keeps them when a record brings no values.
    if (show && mShowMostProbable && int(mMostProbableLines.size()) != mStatistics.mValues.size()) {
        RebuildMostProbableLines(mStatistics.mValues);
        SetMostProbableValues(mStatistics.mValues);
    }
    for (VNHistogramStatsRenderer* line : mMostProbableLines) {
        line->SetShown(show && mShowMostProbable);
        if (show && mShowMostProbable)
            line->UpdateLayout();
    }
    if (mTotalCountTool) {
        ZSmartToolBox* box = mTotalCountTool->GetAnnotation()->GetBox();
        mTotalCountTool->GetAnnotation()->mShowBox = show && mShowTotalCount;
        box->SetShow(show && mShowTotalCount);
        box->update();
    } else {
        if (!show)
            return;
        if (mShowTotalCount)
            CreateTotalCountTool();
    }
    // The second pass is for what was made just above: new deviation lines have no position from
    // the mean until it runs.
    if (show) {
        FetchStatistics();
        UpdateStatisticValues(ZStatisticsRecord(mStatistics));
    }
}

QString VNTwoDimensionDataRenderHistogram::TotalCountLabel(int nameText) const
{
    return ZResourceManager::GetString(LabelText).arg(ZResourceManager::GetString(nameText),
        ZNumberFormatter(mCountFormatter).FormatValue(Statistic(mStatistics, TotalCountStatistic)));
}

void VNTwoDimensionDataRenderHistogram::CreateTotalCountTool()
{
    ZPlotArea* plotArea = GetPlotArea();
    QGraphicsItem* dataArea = DataAreaOf(plotArea);
    QGraphicsObject* parent = dataArea ? dataArea->toGraphicsObject() : nullptr;
    // The tool gets this renderer as owner of its annotation, which is how ReleaseAnnotation
    // learns that the annotation is going. Of the annotation only the box is used; anchor and line
    // are hidden below.
    mTotalCountTool
        = new ZAnnotationToolBase(parent, plotArea, QSizeF(10, 10), QPointF(1, 1), QPointF(1, 1), this);
    ZAttachableAnnotation* annotation = mTotalCountTool->GetAnnotation();
    mTotalCountTool->SetShow(false);
    annotation->mShowBox = annotation->mShowAnchor = annotation->mShowLine = false;
    annotation->GetAnchor()->SetShow(false);
    annotation->GetLine()->SetShow(false);
    ZSmartToolBox* box = annotation->GetBox();
    annotation->mShowBox = true;
    box->SetShow(true);
    box->SetText(
        Usable(mStatistics, TotalCountStatistic) ? TotalCountLabel(TotalCountText) : QStringLiteral(" "),
        mCountFont);
    box->mFocusedFillColor = box->mNotFocusedFillColor = mBaseColor;
    box->mFocusedAlpha = box->mNotFocusedAlpha = 255;
    box->mAllowResizing = false;
    annotation->mIgnoreAxesChanges = true;
    mTotalCountTool->SetLayer(CountBoxLayer);
    mTotalCountTool->SetLayerer(GetLayerer());
    if (ZGraphVisualLayerer* layerer = GetLayerer())
        layerer->AddItem(mTotalCountTool);

    // Boxes of several series stack down the left edge, one per serial number.
    double height = box->size().height();
    if (box->mDrawBorder)
        height += 2 * 1.0;
    // With a box 20 high and a border, height is 22, so series 0 stands at y 10, series 1 at 42
    // and series 2 at 74. A series whose place would lie below the data area keeps the box where
    // it was made.
    const double y = mSerialNumber * (height + 10) + 10;
    if (dataArea && y < dataArea->boundingRect().height()) {
        box->setPos(10, y);
        annotation->MoveBy(0, QPointF(0, 0));
    }
}

void VNTwoDimensionDataRenderHistogram::SetLineValue(VNHistogramStatsRenderer* line, double value)
{
    line->SetValue(ZDataValue::MakeSet(value));
    line->UpdateLayout();
    line->update();
}

void VNTwoDimensionDataRenderHistogram::UpdateStatisticValues(const ZStatisticsRecord& record)
{
    if (!mShowStatistics)
        return;
    const bool meanUsable = Usable(record, MeanStatistic);
    const double mean = Statistic(record, MeanStatistic);
    if (mMeanLine && meanUsable)
        SetLineValue(mMeanLine, mean);
    // The root mean square stands on the side of the mean.
    if (mRmsLine && Usable(record, RmsStatistic) && meanUsable) {
        // A root mean square has no sign of its own: with a mean of -2 and a value of 3 the line
        // goes to -3, with a mean of 2 to 3.
        const double rms = Statistic(record, RmsStatistic);
        SetLineValue(mRmsLine, mean < 0 ? -rms : rms);
    }
    if (Usable(record, StandardDeviationStatistic) && mMeanLine && meanUsable && mStdPlusLine
        && mStdMinusLine) {
        const double deviation = Statistic(record, StandardDeviationStatistic);
        SetLineValue(mStdPlusLine, deviation);
        SetLineValue(mStdMinusLine, deviation);
        // Both lines carry the deviation as their value but stand around the mean: mean 10 and
        // deviation 2 give two lines with value 2, at 12 and at 8. Each needs another layout after
        // its position is set, since SetLineValue laid it out for the old one.
        mStdPlusLine->SetPosition(mean + deviation);
        mStdPlusLine->UpdateLayout();
        mStdMinusLine->SetPosition(mean - deviation);
        mStdMinusLine->UpdateLayout();
    }
    if (mShowMostProbable && !record.mValues.isEmpty()) {
        const bool rebuild = int(mMostProbableLines.size()) != record.mValues.size();
        if (rebuild)
            RebuildMostProbableLines(record.mValues);
        SetMostProbableValues(record.mValues);
        // Statistics that arrive from the bundle do not pass through UpdateStatisticsOverlay, so
        // lines added by the rebuild have to be shown here.
        if (rebuild) {
            for (VNHistogramStatsRenderer* line : mMostProbableLines) {
                if (!line->isVisible())
                    line->SetShown(true);
            }
        }
    }
    if (mTotalCountTool && mShowTotalCount) {
        const QString label
            = ZResourceManager::GetString(LabelText).arg(ZResourceManager::GetString(CountText),
                ZNumberFormatter(mCountFormatter).FormatValue(Statistic(record, TotalCountStatistic)));
        mTotalCountTool->GetAnnotation()->GetBox()->SetText(label, mCountFont);
    }
}

void VNTwoDimensionDataRenderHistogram::RebuildMostProbableLines(const QList<double>& values)
{
    // Lines that still fit are kept, and only the difference is deleted or added. When more values
    // tie than the cap allows, the callers see differing counts every time, but a second rebuild
    // then finds nothing to change.
    const int wanted = std::min(int(values.size()), MaximumMostProbableLines);
    while (int(mMostProbableLines.size()) > wanted) {
        delete mMostProbableLines.back();
        mMostProbableLines.pop_back();
    }
    // The number of renderers only gives new lines a starting value, 7.4 for three renderers. Both
    // callers set the real values directly afterwards.
    int renderers = 0;
    ZPlotArea* plotArea = GetPlotArea();
    if (plotArea && !plotArea->GetRenderSets().isEmpty())
        renderers = plotArea->GetRenderSets().first()->GetRenderers().size();
    // However many bins tie, the lines stop at the cap.
    while (int(mMostProbableLines.size()) < wanted)
        mMostProbableLines.push_back(CreateLine(MostProbableText, 1.8 * renderers + 2));
}

void VNTwoDimensionDataRenderHistogram::SetMostProbableValues(const QList<double>& values)
{
    // Values beyond the capped number of lines are not shown: with three lines and five values,
    // the first three are used.
    const int count = std::min(int(mMostProbableLines.size()), int(values.size()));
    for (int i = 0; i < count; ++i)
        SetLineValue(mMostProbableLines[size_t(i)], values.at(i));
}

// Overrides of the base renderer

ZDataToken VNTwoDimensionDataRenderHistogram::GetDataToken() const
{
    // The histogram is known by the data set it counts, the bundle's first input, and has a null
    // token while it has no bundle.
    ZData::IDataBundle2D* bundle = GetBundle();
    return bundle ? bundle->GetInputToken(0) : ZDataToken::Null();
}

void VNTwoDimensionDataRenderHistogram::StatisticsArrived(const ZData::ZDataStatsEventArgs& args)
{
    // Partial records are ignored, so lines and count box stay at the last complete statistics
    // while a calculation is under way.
    if (args.mRecord.mComplete)
        UpdateStatisticValues(ZStatisticsRecord(args.mRecord));
}

void VNTwoDimensionDataRenderHistogram::ApplyFontToOverlays()
{
    mCountFont = mFont;
    for (VNHistogramStatsRenderer* line : { mMeanLine, mRmsLine, mStdPlusLine, mStdMinusLine }) {
        if (line)
            line->SetLabelFont(mFont);
    }
    for (VNHistogramStatsRenderer* line : mMostProbableLines)
        line->SetLabelFont(mFont);
    // The count box takes its font along with its text, so the values are applied again to bring
    // the new font into it.
    FetchStatistics();
    UpdateStatisticValues(ZStatisticsRecord(mStatistics));
}

void VNTwoDimensionDataRenderHistogram::OnBundleDataChanged(
    ZData::IDataBundle& bundle, ZData::ZBundleDataChangedEventArgs&)
{
    // The base's handler is not called. A change only asks for a repaint of the bars already held,
    // and only for this renderer's own bundle while the renderer is shown.
    if (&bundle == static_cast<ZData::IDataBundle*>(GetBundle()) && mShowRenderer)
        update();
}

void VNTwoDimensionDataRenderHistogram::OnInputDataSetDeleted(
    ZData::IDataBundle& bundle, ZData::ZInputDataSetDeletedEventArgs& args)
{
    // The flag is up exactly while the base handles the deletion, so that code reached from there
    // can tell this case from others. The undeletion below works the same way.
    mHandlingDataSetDelete = true;
    VNTwoDimensionDataRender::OnInputDataSetDeleted(bundle, args);
    mHandlingDataSetDelete = false;
}

void VNTwoDimensionDataRenderHistogram::OnInputDataSetUndeleted(
    ZData::IDataBundle& bundle, ZData::ZInputDataSetChangedEventArgs& args)
{
    mHandlingDataSetUndelete = true;
    VNTwoDimensionDataRender::OnInputDataSetUndeleted(bundle, args);
    mHandlingDataSetUndelete = false;
}

void VNTwoDimensionDataRenderHistogram::ResetDrawing()
{
    VNTwoDimensionDataRender::ResetDrawing();
    // The rectangles go with the base's drawing; left behind, they would be painted along with the
    // bars laid out next.
    mBinRects.clear();
}

void VNTwoDimensionDataRenderHistogram::SaveBasicProperties(QDomElement& parent)
{
    VNTwoDimensionDataRender::SaveBasicProperties(parent);
    // A null element belongs to no document in which the child could be created.
    if (parent.isNull())
        return;
    QDomElement element = parent.ownerDocument().createElement(PropertiesElement);
    element.setAttribute(StatsShowKey, mShowStatistics ? 1 : 0);
    element.setAttribute(StatsMostProbableKey, mShowMostProbable ? 1 : 0);
    element.setAttribute(StatsMeanKey, mShowMean ? 1 : 0);
    element.setAttribute(StatsRmsKey, mShowRms ? 1 : 0);
    element.setAttribute(StatsStdKey, mShowStandardDeviation ? 1 : 0);
    element.setAttribute(StatsTotalCountKey, mShowTotalCount ? 1 : 0);
    parent.appendChild(element);
}

void VNTwoDimensionDataRenderHistogram::LoadBasicProperties(const QDomElement& parent)
{
    VNTwoDimensionDataRender::LoadBasicProperties(parent);
    const QDomElement element = parent.firstChildElement(PropertiesElement);
    // Older files without the element keep the switches the render set gave.
    if (element.isNull())
        return;
    // Once the element is there, it replaces all six switches; none keeps its former value. They
    // are then applied at once, if the histogram is active.
    mShowStatistics = ReadSwitch(element, StatsShowKey);
    mShowMostProbable = ReadSwitch(element, StatsMostProbableKey);
    mShowMean = ReadSwitch(element, StatsMeanKey);
    mShowRms = ReadSwitch(element, StatsRmsKey);
    mShowStandardDeviation = ReadSwitch(element, StatsStdKey);
    mShowTotalCount = ReadSwitch(element, StatsTotalCountKey);
    UpdateStatisticsOverlay(mShowStatistics && mActive);
}

void VNTwoDimensionDataRenderHistogram::ActiveChanged()
{
    VNTwoDimensionDataRender::ActiveChanged();
    // Losing the active state hides the statistics without touching the switches, so becoming
    // active again brings back the same selection. The restacking comes last, when lines and box
    // made by this call already exist and are among the dependent elements.
    UpdateStatisticsOverlay(mActive && mShowRenderer && mShowStatistics);
    if (mActive) {
        if (ZGraphVisualLayerer* layerer = GetLayerer())
            layerer->RestackItems(this);
    }
}

void VNTwoDimensionDataRenderHistogram::ReleaseAnnotation(ZAttachableAnnotation*)
{
    // The tool is on its way out by another hand, so it is only forgotten here, not deleted. This
    // renderer makes a single annotation, which is why the argument need not be compared. With the
    // pointer cleared, a later UpdateStatisticsOverlay can make a new tool.
    if (!mTotalCountTool)
        return;
    if (ZGraphVisualLayerer* layerer = mTotalCountTool->GetLayerer())
        layerer->RemoveItem(mTotalCountTool);
    mTotalCountTool = nullptr;
}

void VNTwoDimensionDataRenderHistogram::CollectDependentElements(
    std::vector<ZGraphVisualLayeringManagedElement*>& elements)
{
    // Only what exists is reported, since lines and box are made on demand; the lines in the most
    // probable list are never null.
    if (mTotalCountTool)
        elements.push_back(mTotalCountTool);
    for (VNHistogramStatsRenderer* line : { mMeanLine, mRmsLine, mStdPlusLine, mStdMinusLine }) {
        if (line)
            elements.push_back(line);
    }
    for (VNHistogramStatsRenderer* line : mMostProbableLines)
        elements.push_back(line);
}

ZGraphVisualLayeredItem VNTwoDimensionDataRenderHistogram::GetLayeredItem()
{
    return ZGraphVisualLayeredItem(RendererLayer, this);
}
