/*
 * Turns user actions and data-set notifications into changes on a vertical stack of histogram
 * panes. Settings such as normalisation and bin mode are stored in members and handed on to panes,
 * so the display can answer property reads even while it holds no pane. Bin-width requests take
 * another path: they are checked against the bin cap, wrapped in an undo command and come back
 * through SetBinWidthValue, which stores and spreads the width. Notifications from panes meet in
 * DataSetsChanged, where a number decides how much is refreshed.
 */
#include "CrossPlatform/scope/VNHistogramDisplay.h"

#include "CrossPlatform/graph/UndoPlotAreaCreate.h"
#include "CrossPlatform/graph/VNPlotAreaHistogram.h"
#include "CrossPlatform/graph/VNRenderSetHistogram.h"
#include "CrossPlatform/scope/UndoRedoHistogramAxisScaleTranslate.h"
#include "CrossPlatform/scope/VNHistogramAxis.h"
#include "CrossPlatform/scope/VNRedoUndoBinWidth.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleHistogram.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNumberedObjectID.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/UndoLinearAxisChange.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRendererInputDefinition.h"
#include "_OrvikGUILib/CrossPlatform/widgets/IGUIAppearance.h"
#include "_OrvikGUILib/CrossPlatform/widgets/SnapshotDataSetCreation.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VelmarinAppearance.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/constants/NamespaceKeys.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"

#include <QGraphicsScene>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QPainter>
#include <QtDebug>

#include <cmath>

namespace {
Q_LOGGING_CATEGORY(histogramDisplayLog, "velmarin.scope.histogram")

constexpr double HistogramPlotAreaGap = 3.0;
// Text ids in check-list order. An item shares its position with StatisticCodesOfItems, so the two
// tables must be reordered or extended together.
constexpr int HistogramStatisticNames[] = { 10202, 10190, 10194, 10191, 10204 };
// The code a pane gets for each check-list item: with only items 0 and 2 checked, StatisticCodes
// returns 5 and 7.
constexpr int StatisticCodesOfItems[] = { 5, 2, 7, 3, 4 };
// The position is the button index that ApplyBinMode turns into the bin mode, so swapping two ids
// would put the labels on the wrong modes.
constexpr int HistogramBinModeNames[] = { 12160, 12156, 12158 };
constexpr int HistogramInactiveBinNames[] = { 11140, 11141, 11142 };

} // namespace

QObject* VNHistogramDisplay::Create()
{
    // The new display has no parent item, so the caller owns it until it is given one.
    return new VNHistogramDisplay(nullptr);
}

VNHistogramDisplay::VNHistogramDisplay(QGraphicsItem* parent)
    : QGraphicsWidget(parent)
    , VNMultiPlotAreaDisplay(false)
    , VNSmartToolOwner(static_cast<ZGraphVisualLayerer*>(this))
{
    // The array has no default initialiser; until this fill its values are indeterminate.
    mCommandFlags.fill(true);
    for (int id : HistogramStatisticNames)
        mStatistics.mNames << ZResourceManager::GetString(id);
    for (int item = 0; item < int(std::size(HistogramStatisticNames)); ++item)
        mStatistics.mChecks[item] = true;
    // The items start checked while the overall state is off. SetStatistics passes state and codes
    // separately, so flipping the state alone keeps the selection.
    mStatistics.mState = false;
    mStatistics.mIndex = -1;
    QStringList modes;
    for (int id : HistogramBinModeNames)
        modes << ZResourceManager::GetString(id);
    mBinModeStyle = ZButtonGroupType(0, modes);
    QStringList inactive;
    for (int id : HistogramInactiveBinNames)
        inactive << ZResourceManager::GetString(id);
    mInactiveBinColorStyle = ZListType(1, inactive);

    // Has to come before the first pane, which is built on this bundle. Without a repository the
    // bundle stays null and the pane is handed null.
    if (ZDataRepository* repository = ZDataRepository::Instance())
        mHistogramBundle = repository->CreateBundleHistogram(static_cast<VNMultiPlotAreaDisplay*>(this));
    if (IGUIAppearance* appearance = VelmarinAppearance::Instance())
        SetDisplayFont(appearance->GetDisplayFont());
    // A virtual call made during construction runs this class's version; an override in a subclass
    // would not be reached.
    VNPlotArea* first = CreatePlotAreaInstance(this, this, mHistogramBundle, true);
    if (auto* histogram = dynamic_cast<VNPlotAreaHistogram*>(first)) {
        histogram->SetFont(GetDisplayFont());
        // From here on FirstHistogramPlotArea finds the pane, which the settings applied further
        // down rely on.
        InsertPlotArea(histogram, 0);
        if (ZLinearAxis* bins = histogram->GetIndependentAxis())
            bins->SetRange(0, 10);
        histogram->SetShowBinSeparators(mShowBinSeparatorLines);
        histogram->Relayout(false, false);
        histogram->SetVisualLayerer(this);
    } else {
        // The pane was created as a child item of the display; left alive it would stay on screen
        // without being in mPlotAreas.
        delete first;
    }
    LayoutPlotAreas();
    setAcceptDrops(true);
    SetDropsAccepted(true);
    SetSeveralPlotAreasFlag(true);
    OnActivateMoveMode(false);

    setFlag(QGraphicsItem::ItemIsFocusable, true);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(false);
    setAttribute(Qt::WA_NoSystemBackground);
    ConnectProperties();
    setObjectName(QStringLiteral("VNHistogramDisplay"));
    if (IGUIAppearance* appearance = VelmarinAppearance::Instance())
        connect(
            appearance, &IGUIAppearance::UpdateFontAppearance, this, &VNHistogramDisplay::UpdateAppearance);
    // Finds the pane through mPlotAreas, so it can only have an effect after the insertion above.
    // The same holds for the repaint in the colour setter that follows.
    ApplyBinMode();
    SetInactiveBinColorStyle(mInactiveBinColorStyle);
    VNMultiRunDisplay::SetFillBins(mFillBins);
}

VNHistogramDisplay::~VNHistogramDisplay()
{
    // The plot areas call back while they go; this part must still answer them.
    ClearPlotAreas();
    // Released after the panes, because they were built with this pointer. The repository made the
    // bundle, so it is also the one to delete it; if there is none any more, only the pointer is
    // cleared.
    if (mHistogramBundle) {
        if (ZDataRepository* repository = ZDataRepository::Instance())
            repository->DeleteBundle(mHistogramBundle);
        mHistogramBundle = nullptr;
    }
}

void VNHistogramDisplay::ConnectProperties()
{
    // Unique connections let this slot run more than once: a repeated call adds no second
    // connection, so a command such as halving the bin width still runs once per signal.
    connect(this, &VNHistogramDisplay::NotifyAutoScale, this, &VNHistogramDisplay::OnAutoScale,
        Qt::UniqueConnection);
    connect(this, &VNHistogramDisplay::NotifyCreateSmartTool, this, &VNHistogramDisplay::OnCreateSmartTool,
        Qt::UniqueConnection);
    connect(this, &VNHistogramDisplay::NotifyAddNewTrace, this, &VNHistogramDisplay::OnAddNewTrace,
        Qt::UniqueConnection);
    connect(this, &VNHistogramDisplay::NotifySnapShot, this, &VNHistogramDisplay::OnSnapShot,
        Qt::UniqueConnection);
    connect(this, &VNHistogramDisplay::NotifyCreateAnnotation, this, &VNHistogramDisplay::OnCreateAnnotation,
        Qt::UniqueConnection);
    connect(this, &VNHistogramDisplay::NotifyDeleteActiveElement, this,
        &VNHistogramDisplay::OnDeleteActiveElement, Qt::UniqueConnection);
    connect(this, &VNHistogramDisplay::NotifyInsertPlotArea, this, &VNHistogramDisplay::OnInsertPlotArea,
        Qt::UniqueConnection);
    connect(this, &VNHistogramDisplay::NotifyDecreaseNumberOfBins, this,
        &VNHistogramDisplay::OnDecreaseNumberOfBins, Qt::UniqueConnection);
    connect(this, &VNHistogramDisplay::NotifyIncreaseNumberOfBins, this,
        &VNHistogramDisplay::OnIncreaseNumberOfBins, Qt::UniqueConnection);
}

VNPlotArea* VNHistogramDisplay::CreatePlotAreaInstance(
    QGraphicsItem* parent, IPlotAreaOwner* owner, ZData::IDataBundle* bundle, bool)
{
    // The parent item owns the pane. The unnamed last parameter has no influence on what is built.
    auto* plotArea = new VNPlotAreaHistogram(parent, owner, bundle);
    // Stacked plot areas take their horizontal margins from the display, so that they line up.
    plotArea->SetLaysOutItself(false);
    plotArea->SetFont(GetDisplayFont());
    plotArea->SetBehaviorWhenNewDataSetAdded(GetAddsNewDataSets() ? 2 : 1);
    plotArea->SetMajorGridLineColor(QColor(Qt::lightGray));
    plotArea->SetMinorGridLineColor(QColor(Qt::lightGray));
    plotArea->SetShowMinorGridLines(false);
    plotArea->SetOriginColor(QColor(QStringLiteral("indigo")));
    // A new pane starts from the display's stored width; the automatic flag set next tells it
    // whether to take a width from its data instead.
    plotArea->SetBinWidth(mBinWidth, false);
    plotArea->SetAutomaticBinWidth(mBinWidthAutomatic);
    return plotArea;
}

double VNHistogramDisplay::GetBinWidth() const
{
    // In automatic mode the stored width can differ from the one in use: with mBinWidth at 1.0 and
    // a first pane that took 0.25, the result is 0.25. With no histogram pane first in the list,
    // the stored width is the answer.
    const VNPlotAreaHistogram* first = mBinWidthAutomatic ? FirstHistogramPlotArea() : nullptr;
    return first ? first->GetBinWidth() : mBinWidth;
}

void VNHistogramDisplay::SetBinWidthAutomatic(bool on)
{
    // Only the flag is stored and passed on. Nothing is recounted or laid out here, so a caller
    // that wants the change to show must do that itself.
    mBinWidthAutomatic = on;
    for (VNPlotArea* each : qAsConst(mPlotAreas)) {
        if (auto* plotArea = dynamic_cast<VNPlotAreaHistogram*>(each))
            plotArea->SetAutomaticBinWidth(on);
    }
}

void VNHistogramDisplay::LayoutPlotAreas()
{
    // A display without size or panes has nothing to divide; showEvent and resizeEvent come back
    // here once there is an area.
    const QRectF area = rect();
    if (area.isEmpty() || mPlotAreas.isEmpty())
        return;
    // Runs before the loop, so that the widths are settled when the first pane is laid out.
    ComputeAxisBandWidths();
    const int count = mPlotAreas.size();
    // The gaps lie only between panes: a height of 306 with three panes gives (306 - 2 * 3) / 3 =
    // 100 each, at offsets 0, 103 and 206. The lower limit of 0 keeps the height from going
    // negative when the gaps alone exceed the area.
    const double height = std::max(0.0, (area.height() - HistogramPlotAreaGap * (count - 1)) / count);
    double top = area.top();
    for (int index = 0; index < count; ++index) {
        VNPlotArea* plotArea = mPlotAreas.at(index);
        // The first two flags mark the top and the bottom pane. A single pane is both; the middle
        // one of three is neither.
        plotArea->SetEdgeFlags(index == 0, index == count - 1, true, true);
        plotArea->setGeometry(QRectF(area.left(), top, area.width(), height));
        plotArea->LayOut();
        // Comes after setGeometry and LayOut, so the histogram is arranged for its new size. The
        // false in second place leaves the count scale as it is.
        if (auto* histogram = dynamic_cast<VNPlotAreaHistogram*>(plotArea))
            histogram->Relayout(false, false);
        top += height + HistogramPlotAreaGap;
    }
}

void VNHistogramDisplay::GetDataAreaInsets(double& left, double& right)
{
    // Sets both values first; the first pane's outer margin is then added to each side. Bounds of
    // 40 and 10 with a margin of 5 give 45 and 15. Since one margin serves all panes, their data
    // areas line up.
    GraphBounds(left, right);
    const double margin = mPlotAreas.isEmpty() ? 0.0 : mPlotAreas.first()->GetOuterMargin();
    left += margin;
    right += margin;
}

ZPlotArea* VNHistogramDisplay::GetActivePlotArea() const
{
    return ActivePlotArea();
}

VNPlotAreaHistogram* VNHistogramDisplay::FirstHistogramPlotArea() const
{
    // Only entry 0 is considered: if that is another kind of pane, the result is null even when a
    // histogram pane follows.
    return mPlotAreas.isEmpty() ? nullptr : dynamic_cast<VNPlotAreaHistogram*>(mPlotAreas.first());
}

VNPlotAreaHistogram* VNHistogramDisplay::ActiveHistogramPlotArea() const
{
    // A null pointer or another kind of pane both come out of the cast as null, so callers need a
    // single check.
    return dynamic_cast<VNPlotAreaHistogram*>(ActivePlotArea());
}

void VNHistogramDisplay::SetNormalizeData(bool normalize)
{
    mNormalize = normalize;
    if (VNPlotAreaHistogram* plotArea = FirstHistogramPlotArea()) {
        // The pane must know the new mode before it recounts, and the bins must be recounted
        // before the layout rescales the count axis to them.
        plotArea->SetNormalizeData(normalize);
        plotArea->RecomputeBins();
        plotArea->Relayout(false, true);
    }
}

void VNHistogramDisplay::SetStatistics(const ZCheckListWithStateType& statistics)
{
    // Kept even without a pane, so GetStatistics returns what was last set.
    mStatistics = statistics;
    if (VNPlotAreaHistogram* plotArea = FirstHistogramPlotArea())
        plotArea->SetStatistics(mStatistics.mState, StatisticCodes());
}

QVector<int> VNHistogramDisplay::StatisticCodes() const
{
    QVector<int> codes;
    for (int item = 0; item < int(std::size(StatisticCodesOfItems)); ++item) {
        // A missing check counts as unchecked, so a list with fewer entries than the table is
        // accepted.
        if (mStatistics.mChecks.value(item, false))
            codes << StatisticCodesOfItems[item];
    }
    return codes;
}

void VNHistogramDisplay::SetFillBins(bool fill)
{
    // The value is kept here for GetFillBins, and the base class is told separately. Both steps
    // are needed for the property and the panes to agree.
    mFillBins = fill;
    VNMultiRunDisplay::SetFillBins(fill);
}

void VNHistogramDisplay::SetInactiveBinColorStyle(const ZListType& style)
{
    mInactiveBinColorStyle = style;
    SetColorStrategy(style);
    // The strategy affects colours only, so a repaint is enough and the bins are not recounted.
    for (VNPlotArea* plotArea : qAsConst(mPlotAreas))
        plotArea->update();
}

ZListType VNHistogramDisplay::GetLabelStyle() const
{
    VNPlotAreaHistogram* plotArea = ActiveHistogramPlotArea();
    VNHistogramAxis* axis = plotArea ? plotArea->GetHistogramAxis() : nullptr;
    // Without an active histogram pane or its axis, the list has no entries and -1 as its index.
    return axis ? axis->GetLabelStyleList() : ZListType(-1, {});
}

void VNHistogramDisplay::SetLabelStyle(const ZListType& style)
{
    VNPlotAreaHistogram* plotArea = ActiveHistogramPlotArea();
    // The style lives in the axis and not in the display, so without an active histogram pane the
    // call has no effect.
    if (VNHistogramAxis* axis = plotArea ? plotArea->GetHistogramAxis() : nullptr)
        axis->SetLabelStyle(style);
}

void VNHistogramDisplay::SetBinModeStyle(const ZButtonGroupType& style)
{
    mBinModeStyle = style;
    ApplyBinMode();
}

void VNHistogramDisplay::ApplyBinMode()
{
    const int index = mBinModeStyle.GetIndex();
    // Index 0 and 1 map to themselves and everything else to 2, so an index of -1 or 7 also gives
    // mode 2.
    mBinMode = index == 0 ? 0 : (index == 1 ? 1 : 2);
    if (VNPlotAreaHistogram* plotArea = FirstHistogramPlotArea()) {
        plotArea->SetBinModeStyle(mBinMode);
        plotArea->Relayout(false, true);
    }
}

bool VNHistogramDisplay::BinWidthFits(double width) const
{
    // Rejects NaN, infinity, zero and negative widths before the division below. This also catches
    // a doubled width that overflowed to infinity and a halved one that underflowed to 0.
    if (!std::isfinite(width) || width <= 0.0)
        return false;
    // The binned extent of every data set shown, at its current width.
    for (VNPlotArea* plotArea : mPlotAreas) {
        for (ZRenderSet* renderSet : plotArea->GetRenderSets()) {
            for (ZTwoDimensionDataRender* renderer : renderSet->GetRenderers()) {
                auto* bundle = dynamic_cast<ZData::IDataBundleHistogram*>(renderer->GetBundle());
                // Bundles of another type and those without rows have no binned extent to test.
                if (!bundle || bundle->GetNumberOfRows() <= 0)
                    continue;
                // Rows times width is the range now covered: 10 bins of width 1.0 span 10, so a
                // new width of 0.5 would need 20 bins. That quotient is compared with the cap, and
                // one data set above it is enough to refuse the width.
                const double span = bundle->GetNumberOfRows() * bundle->GetBinWidth();
                if (std::isfinite(span) && span / width > VNRenderSetHistogram::MaximumBinCount)
                    return false;
            }
        }
    }
    return true;
}

void VNHistogramDisplay::PushBinWidth(double newWidth, double oldWidth, int textId)
{
    // The test precedes the creation of the command, so a refused width leaves neither an undo
    // step nor a changed setting.
    if (!BinWidthFits(newWidth)) {
        qCWarning(histogramDisplayLog)
            << "a bin width of" << newWidth << "is no finite width above 0 or passes the bin cap; it stays"
            << oldWidth;
        return;
    }
    auto* command = new VNRedoUndoBinWidth(this, newWidth, oldWidth);
    command->setText(ZResourceManager::GetString(textId));
    ZUndoStack::PushOrRun(command);
}

void VNHistogramDisplay::OnDecreaseNumberOfBins()
{
    for (VNPlotArea* each : qAsConst(mPlotAreas)) {
        if (auto* plotArea = dynamic_cast<VNPlotAreaHistogram*>(each)) {
            // The pane's own width is the starting point, since in automatic mode mBinWidth need
            // not be the one in use.
            const double width = plotArea->GetBinWidth();
            // Twice the width gives about half the bins: a range of 10 goes from 10 bins of width
            // 1 to 5 of width 2. The return limits this to one undo step, however many panes there
            // are; SetBinWidthValue then serves them all.
            PushBinWidth(2 * width, width, DecreaseBinsText);
            return;
        }
    }
}

void VNHistogramDisplay::OnIncreaseNumberOfBins()
{
    for (VNPlotArea* each : qAsConst(mPlotAreas)) {
        if (auto* plotArea = dynamic_cast<VNPlotAreaHistogram*>(each)) {
            const double width = plotArea->GetBinWidth();
            // Half the width doubles the bins, so repeated calls end at the bin cap, where
            // PushBinWidth refuses.
            PushBinWidth(width / 2, width, IncreaseBinsText);
            return;
        }
    }
}

void VNHistogramDisplay::SetBinWidth(const ZDoubleType& value)
{
    VNPlotAreaHistogram* plotArea = FirstHistogramPlotArea();
    if (!plotArea)
        return;
    const double width = plotArea->GetBinWidth();
    // Wider bins mean fewer of them: from 2 to 5 takes the decrease text, from 5 to 2 the increase
    // text. An equal width also takes the increase text.
    PushBinWidth(value.mNumber, width, width < value.mNumber ? DecreaseBinsText : IncreaseBinsText);
}

void VNHistogramDisplay::SetBinWidthValue(double width)
{
    // A width a person chose stays, whatever the data.
    SetBinWidthAutomatic(false);
    // Stored before the signal below is emitted. With the automatic mode already off, a listener
    // that reads BinWidth back gets this new value.
    mBinWidth = width;
    ApplyBinWidth();
    emit UpdateProperty(this, "BinWidth", false);
    update();
}

void VNHistogramDisplay::ApplyBinWidth()
{
    for (VNPlotArea* each : qAsConst(mPlotAreas)) {
        auto* plotArea = dynamic_cast<VNPlotAreaHistogram*>(each);
        if (!plotArea)
            continue;
        // The width is set before the relayout, which rescales the counts to the new bins.
        plotArea->SetBinWidth(mBinWidth, true);
        plotArea->Relayout(false, true);
        // Stacked counts build on the other data sets' counts: a second pass once all are binned.
        if (mBinModeStyle.GetIndex() == 2) {
            plotArea->RecomputeBins();
            plotArea->Relayout(false, true);
        }
    }
    update();
}

void VNHistogramDisplay::SetShowBinSeparatorLines(bool show)
{
    mShowBinSeparatorLines = show;
    if (VNPlotAreaHistogram* plotArea = FirstHistogramPlotArea())
        plotArea->SetShowBinSeparators(show);
}

void VNHistogramDisplay::ScaleToFit()
{
    VNPlotAreaHistogram* plotArea = ActiveHistogramPlotArea();
    // Checked before the macro is opened, so that no empty macro lands on the undo stack.
    if (!plotArea) {
        update();
        return;
    }
    ZUndoStack* undo = ZUndoStack::Instance();
    // Bundles the changes into one undo step. BeginMacro and EndMacro must stay paired, so no
    // return may be added between them.
    if (undo)
        undo->BeginMacro(ZResourceManager::GetString(ScaleToFitText));
    if (VNHistogramAxis* axis = plotArea->GetHistogramAxis())
        ZUndoStack::PushOrRun(
            new UndoRedoHistogramAxisScaleTranslate(axis, 1.0, false, axis->GetBarGap(), axis->GetOffset()));
    if (ZLinearAxis* bins = plotArea->GetIndependentAxis()) {
        auto* change = new UndoLinearAxisChange(bins, false, false);
        change->CaptureNewState();
        ZUndoStack::PushOrRun(change);
    }
    // Runs inside the macro, after the bin axis changes, so the scaling works with the axes as
    // those commands leave them.
    plotArea->ApplyAutoScale(true, true);
    for (VNPlotArea* each : qAsConst(mPlotAreas))
        each->ApplyAutoScale(true, true);
    if (undo)
        undo->EndMacro();
    update();
}

void VNHistogramDisplay::OnAutoScale()
{
    if (VNPlotAreaHistogram* plotArea = ActiveHistogramPlotArea())
        plotArea->RequestAutoScale();
}

void VNHistogramDisplay::OnSnapShot()
{
    const QString text = ZResourceManager::GetString(SnapshotText);
    ZPlotArea::InputDefinitionLists inputs;
    // The inputs of all panes are gathered first, so the whole display ends up in a single
    // snapshot step.
    for (VNPlotArea* plotArea : qAsConst(mPlotAreas))
        plotArea->CollectRendererInputs(inputs, true);
    QList<QUuid> snapshots;
    for (const auto& renderSetInputs : qAsConst(inputs)) {
        for (const ZTwoDimensionDataRendererInputDefinition& input : renderSetInputs) {
            ZData::IDataBundle2D* bundle = input.GetDataBundle();
            if (!bundle) {
                qInfo() << "ZTwoDimensionDataRendererInputDefinition Bundle is Empty";
                continue;
            }
            const ZNumberedObjectID number = ZNumberedObjectID::Create(HistogramSnapshotNamespace);
            // Starts as the null id and is filled by CreateSnapshot; still null afterwards means
            // that no snapshot was made. With three inputs, one lacking a bundle and one left
            // null, the list holds one id.
            QUuid made;
            bundle->CreateSnapshot(made, number.GetNumber(), ZResourceManager::GetString(10178));
            if (!made.isNull())
                snapshots << made;
        }
    }
    // Nothing was taken: no undo step.
    if (snapshots.isEmpty())
        return;
    ZUndoStack::PushOrRun(new SnapshotDataSetCreation(text, HistogramSnapshotGroup, snapshots));
}

void VNHistogramDisplay::OnCreateSmartTool()
{
    if (VNPlotAreaHistogram* plotArea = ActiveHistogramPlotArea())
        CreateToolWithUndo(2, plotArea, QVariant());
}

void VNHistogramDisplay::OnCreateAnnotation()
{
    if (VNPlotAreaHistogram* plotArea = ActiveHistogramPlotArea())
        CreateToolWithUndo(1, plotArea, QVariant());
}

void VNHistogramDisplay::OnDeleteActiveElement()
{
    QGraphicsScene* itemScene = scene();
    // An item that is in no scene has no focus item to ask for. The focus item belongs to the
    // scene, so it may also lie outside this display.
    if (QGraphicsItem* focus = itemScene ? itemScene->focusItem() : nullptr)
        DeleteToolOfItem(focus);
}

void VNHistogramDisplay::OnAddNewTrace()
{
    // A null token adds the axis without naming a data set.
    if (VNPlotAreaHistogram* plotArea = ActiveHistogramPlotArea())
        plotArea->CreateDependentAxisWithData(ZDataToken::Null(), plotArea->GetDefaultAxisUsage(0));
}

void VNHistogramDisplay::OnInsertPlotArea()
{
    // The index is one past the active pane, so the new pane comes right after it.
    ZUndoStack::PushOrRun(new UndoPlotAreaCreate(this, this, ActivePlotAreaIndex() + 1, true));
    // The size is read after the command was handed over, so that it can include the new pane.
    if (mPlotAreas.size() > 1)
        SetSeveralPlotAreasFlag(true);
}

void VNHistogramDisplay::OnActivateMoveMode(bool newState)
{
    SetMoveMode(newState);
    // The flags follow the mode the base class reports and not the requested value, so they stay
    // right if a request has no effect.
    const bool moving = IsMoveMode();
    mCommandFlags.fill(!moving);
    // Emitted after the flags have changed, so listeners that ask IsCommandEnabled see the new
    // state.
    emit UpdateProperties(true);
    update();
}

void VNHistogramDisplay::OnAnalysisProperties()
{
    if (IWorkspace* workspace = GetCurrentWorkspace())
        workspace->ShowItemPropertyDialog(
            this, { qMakePair<QObject*, int>(this, 1) }, sceneBoundingRect(), QUuid());
}

void VNHistogramDisplay::UpdateAppearance()
{
    if (IGUIAppearance* appearance = VelmarinAppearance::Instance())
        SetBaseFont(appearance->GetDisplayFont());
}

void VNHistogramDisplay::SetBaseFont(QFont baseFont)
{
    // The font has to be in place before the layout pass that follows.
    SetDisplayFont(baseFont);
    LayoutPlotAreas();
}

void VNHistogramDisplay::ConnectToDataToken(const ZDataToken& token)
{
    // The connection is requested first so that the refresh, which also rescales the counts, can
    // take the new data into account.
    RequestConnectionToDataToken(token);
    RefreshHistogram(true);
}

void VNHistogramDisplay::ShowMeasurement(const QString& sourceId)
{
    VNPlotAreaHistogram* plotArea = FirstHistogramPlotArea();
    ZDataRepository* repository = ZDataRepository::Instance();
    // Text that is no valid UUID becomes the null QUuid; a lookup that returns null ends in the
    // warning below with the display unchanged.
    ZData::IDataSource* source = repository ? repository->GetDataSource(QUuid(sourceId)) : nullptr;
    if (!plotArea || !source) {
        qCWarning(histogramDisplayLog) << "no histogram pane or no measurement" << sourceId << "to show";
        return;
    }
    ZDataToken token = source->GetDataToken();
    // The null id clears the data-set part, so the token names the measurement without tying the
    // axis to one data set.
    token.SetDataSetID(QUuid());
    plotArea->RequestMeasurementChange(plotArea->GetHistogramAxis(), token, ZDataToken());
    plotArea->Relayout(false, true);
}

void VNHistogramDisplay::RefreshHistogram(bool rescaleCounts)
{
    if (VNPlotAreaHistogram* plotArea = FirstHistogramPlotArea())
        plotArea->Relayout(false, rescaleCounts);
}

void VNHistogramDisplay::DataSetsChanged(int kind)
{
    RebuildAvailableLists();
    RefreshTools();
    // Kind 0 has the property's editor built anew. The other kinds only update it, with the
    // metadata flag set for 3, 5 and 9.
    if (kind == 0)
        emit ReinitializePropertyUI(this, "AvailableDataSets", false);
    else
        emit UpdateProperty(this, "AvailableDataSets", kind == 3 || kind == 5 || kind == 9);
    // In mode 2 the counts build on one another, so after kind 5 the first pane needs a recount
    // before it is laid out again.
    if (kind == 5 && mBinMode == 2) {
        if (VNPlotAreaHistogram* plotArea = FirstHistogramPlotArea())
            plotArea->RecomputeBins();
    }
    // Kinds 3 and 9 skip the relayout. Of the rest, 0, 2, 4 and 5 rescale the counts, while 1, 6,
    // 7 and 8 keep the count scale.
    if (kind != 3 && kind != 9)
        RefreshHistogram(kind != 1 && kind < 6);
    update();
}

void VNHistogramDisplay::GetPropertyObjects(QList<QPair<QObject*, bool>>& objects)
{
    // The order of the list is a focused tool's objects, then the display, then the active pane.
    CollectFocusedToolPropertyObjects(objects);
    objects.append({ this, true });
    if (VNPlotAreaHistogram* plotArea = ActiveHistogramPlotArea())
        objects.append({ plotArea, true });
}

void VNHistogramDisplay::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    // The saved state keeps the clip and the brush from leaking into whatever is painted next with
    // this painter.
    painter->save();
    painter->setClipRect(rect());
    painter->setBrush(Qt::NoBrush);
    // The zones are inset by 5 on each side: a width of 200 leaves 190. The panes are child items
    // and paint themselves.
    PaintDropZones(painter, rect().adjusted(5, 5, -5, -5));
    painter->restore();
}

void VNHistogramDisplay::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        // Accepting Up and Down keeps these keys from travelling on to the parent item; other keys
        // are ignored so that it can handle them.
        event->accept();
        update();
        return;
    }
    event->ignore();
}

void VNHistogramDisplay::keyReleaseEvent(QKeyEvent* event)
{
    ForwardKeyRelease(event);
}

void VNHistogramDisplay::showEvent(QShowEvent* event)
{
    QGraphicsWidget::showEvent(event);
    LayoutPlotAreas();
}

void VNHistogramDisplay::resizeEvent(QGraphicsSceneResizeEvent* event)
{
    // The old width is needed at the end, where the axis is given both widths to adapt its scale.
    const double oldWidth = event->oldSize().width();
    QGraphicsWidget::resizeEvent(event);
    // The panes get their new geometry before the axis is told of the resize, so ApplyResize finds
    // its pane at the new size.
    LayoutPlotAreas();
    NotifyLayoutChanged();
    VNPlotAreaHistogram* plotArea = ActiveHistogramPlotArea();
    if (VNHistogramAxis* axis = plotArea ? plotArea->GetHistogramAxis() : nullptr)
        axis->ApplyResize(oldWidth, event->newSize().width());
}

void VNHistogramDisplay::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // The display's own handling goes first, and the default runs only for what it leaves. Move
    // and release follow the same pattern.
    if (!HandleMousePress(event))
        QGraphicsWidget::mousePressEvent(event);
}

void VNHistogramDisplay::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (!HandleMouseMove(event))
        QGraphicsWidget::mouseMoveEvent(event);
}

void VNHistogramDisplay::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (!HandleMouseRelease(event))
        QGraphicsWidget::mouseReleaseEvent(event);
}

void VNHistogramDisplay::dragEnterEvent(QGraphicsSceneDragDropEvent* event)
{
    event->ignore();
}

void VNHistogramDisplay::dragLeaveEvent(QGraphicsSceneDragDropEvent* event)
{
    HandleDragLeave(event);
}

void VNHistogramDisplay::dragMoveEvent(QGraphicsSceneDragDropEvent* event)
{
    // Ignoring an unhandled move tells the drag source that this position takes no drop.
    if (!HandleDragMove(event))
        event->ignore();
}

void VNHistogramDisplay::dropEvent(QGraphicsSceneDragDropEvent* event)
{
    event->ignore();
}
