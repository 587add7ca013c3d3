/*
 * Runs a stack of FFT panes as one widget: it creates and configures them, divides the height
 * among them and passes user commands on. A setting is stored in a field and then pushed to the
 * existing panes, while CreatePlotAreaInstance reads the same fields, so later panes start alike.
 * Command signals reach their slots through ConnectProperties, and most slots look up the active
 * FFT pane and do nothing without one. Changes to the shown data come together in DataSetsChanged,
 * which rebuilds the lists before it tells the property UI. Changes to the stack of panes go
 * through undo commands.
 */
#include "CrossPlatform/scope/VNSpectralAnalyzer.h"

#include "CrossPlatform/graph/UndoPlotAreaCreate.h"
#include "CrossPlatform/graph/UndoPlotAreaRemove.h"
#include "CrossPlatform/graph/VNLinearAxis.h"
#include "CrossPlatform/graph/VNPlotAreaFFT.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundleFFT.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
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
#include <QtDebug>

#include <algorithm>

namespace {

// Height left free between two neighbouring panes, in the item's own coordinates.
constexpr double SpectrumPlotAreaGap = 3.0;
// Resource ids of the statistics' names. Their order is that of the checks set in the constructor.
constexpr int SpectrumStatisticNames[] = { 10188, 10189 };
constexpr int SpectrumInactiveBinNames[] = { 11140, 11141, 11142 };

} // namespace

// The new display has no parent item, so the caller owns it until it is given one.
QObject* VNSpectralAnalyzer::Create()
{
    return new VNSpectralAnalyzer(nullptr);
}

// Bases are built in the order of the class declaration, so the ZGraphVisualLayerer part does not
// exist yet when VNSmartToolOwner receives its pointer; that constructor may store the pointer but
// not call through it.
VNSpectralAnalyzer::VNSpectralAnalyzer(QGraphicsItem* parent)
    : QGraphicsWidget(parent)
    , VNMultiPlotAreaDisplay(true)
    , VNSmartToolOwner(static_cast<ZGraphVisualLayerer*>(this))
{
    // The array has no initialiser of its own, so it is filled before anything can read a flag.
    mCommandFlags.fill(true);
    QStringList inactive;
    for (int id : SpectrumInactiveBinNames)
        inactive << ZResourceManager::GetString(id);
    mInactiveBinColorStyle = ZListType(1, inactive);

    // The in-class defaults for sampling, normalisation and sample count are set by now, so a pane
    // built here can read them.
    VNPlotArea* first = CreatePlotArea(0, true);
    if (auto* fft = dynamic_cast<VNPlotAreaFFT*>(first)) {
        // Only this first pane gets the starting range of 0 to 100000 here.
        if (ZLinearAxis* frequency = fft->GetIndependentAxis())
            frequency->SetRange(0, 100000);
    }
    if (IGUIAppearance* appearance = VelmarinAppearance::Instance()) {
        // Naming this object as the receiver lets Qt drop the connection when the display is
        // destroyed.
        connect(
            appearance, &IGUIAppearance::UpdateFontAppearance, this, &VNSpectralAnalyzer::UpdateAppearance);
        SetBaseFont(appearance->GetDisplayFont());
    }
    for (int id : SpectrumStatisticNames)
        mStatistics.mNames << ZResourceManager::GetString(id);
    // The checks go by the position of the names: the first starts off, the second on.
    mStatistics.mChecks[0] = false;
    mStatistics.mChecks[1] = true;
    mStatistics.mState = false;
    setAcceptDrops(true);
    SetDropsAccepted(true);
    SetSeveralPlotAreasFlag(true);
    // Besides leaving move mode, this call sets the command flags from the mode, so they agree
    // from the start.
    OnActivateMoveMode(false);
    // Passing the field to its own setter hands the list built above to the colour strategy.
    SetInactiveBinColorStyle(mInactiveBinColorStyle);
    // The base keeps its own fill setting, which has to be told the default held in mFillBins.
    VNMultiRunDisplay::SetFillBins(mFillBins);

    // Qt sends key events only to focusable items, and the delete command looks at the focused
    // item.
    setFlag(QGraphicsItem::ItemIsFocusable, true);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(false);
    setAttribute(Qt::WA_NoSystemBackground);
    ConnectProperties();
    setObjectName(QStringLiteral("VNSpectralAnalyzer"));
}

VNSpectralAnalyzer::~VNSpectralAnalyzer()
{
    // The plot areas call back while they go; this part must still answer them.
    ClearPlotAreas();
}

// A command property names a signal as its NOTIFY, and raising that signal runs the slot linked
// here. A new command needs the property, the signal, the slot and a line in this list.
void VNSpectralAnalyzer::ConnectProperties()
{
    // UniqueConnection keeps a second call from making a command run twice. Qt supports it for
    // member functions but not for lambdas, so the slots passed in must stay member functions.
    const auto link
        = [this](auto signal, auto slot) { connect(this, signal, this, slot, Qt::UniqueConnection); };
    link(&VNSpectralAnalyzer::NotifyAutoScale, &VNSpectralAnalyzer::OnAutoScale);
    link(&VNSpectralAnalyzer::NotifyCreateSmartTool, &VNSpectralAnalyzer::OnCreateSmartTool);
    link(&VNSpectralAnalyzer::NotifyCreateSnapshot, &VNSpectralAnalyzer::OnCreateSnapshot);
    link(&VNSpectralAnalyzer::NotifyRunSelector, &VNSpectralAnalyzer::OnRunSelector);
    link(&VNSpectralAnalyzer::NotifyAddNewTrace, &VNSpectralAnalyzer::OnAddNewTrace);
    link(&VNSpectralAnalyzer::NotifyAnalysisProperties, &VNSpectralAnalyzer::OnAnalysisProperties);
    link(&VNSpectralAnalyzer::NotifyCreateAnnotation, &VNSpectralAnalyzer::OnCreateAnnotation);
    link(&VNSpectralAnalyzer::NotifyPropManModeIncreaseBins, &VNSpectralAnalyzer::OnPropManModeIncreaseBins);
    link(&VNSpectralAnalyzer::NotifyPropManModeDecreaseBins, &VNSpectralAnalyzer::OnPropManModeDecreaseBins);
    link(&VNSpectralAnalyzer::NotifyDeleteActiveElement, &VNSpectralAnalyzer::OnDeleteActiveElement);
    link(&VNSpectralAnalyzer::NotifyInsertPlotArea, &VNSpectralAnalyzer::OnInsertPlotArea);
}

// The pane receives the current settings as it is built, which is what keeps a pane added later in
// line with those that got them through the setters. A new display-wide setting has to be applied
// here as well as in its setter.
VNPlotArea* VNSpectralAnalyzer::CreatePlotAreaInstance(
    QGraphicsItem* parent, IPlotAreaOwner* owner, ZData::IDataBundle* bundle, bool flag)
{
    auto* plotArea = new VNPlotAreaFFT(parent, owner, this, flag, bundle, mAutomaticSampling, mNormalize);
    // The display sets the geometry of all panes together in LayoutPlotAreas, so a pane must not
    // arrange itself.
    plotArea->SetLaysOutItself(false);
    plotArea->SetFont(GetDisplayFont());
    // The pane is given behaviour 2 while the state of the data set checklist is on, otherwise 1.
    plotArea->SetBehaviorWhenNewDataSetAdded(GetAvailableDataSets().mState ? 2 : 1);
    plotArea->SetLargestSampleSize(unsigned(mMaxPossibleNumberOfSamples));
    if (flag) {
        if (ZLinearAxis* magnitude = plotArea->GetAxis(ZPlotArea::LeftAxis, 0)) {
            // The pane's axes stop at 0; the magnitudes keep a margin below and above the unit.
            magnitude->SetLowerLimit(-0.2);
            // The range follows the limit, because its start of -0.2 lies below the former limit
            // of 0.
            magnitude->SetRange(-0.2, 1.2);
        }
    }
    plotArea->SetMajorGridLineColor(QColor(Qt::lightGray));
    plotArea->SetMinorGridLineColor(QColor(Qt::lightGray));
    plotArea->SetShowMinorGridLines(false);
    return plotArea;
}

ZData::IDataBundle* VNSpectralAnalyzer::CreateDataBundle()
{
    // The cast picks one base of this multiply inherited object as the bundle's host. The result
    // is null when there is no repository.
    ZDataRepository* repository = ZDataRepository::Instance();
    return repository ? repository->CreateBundleFFT(static_cast<VNMultiPlotAreaDisplay*>(this)) : nullptr;
}

// Gives the panes equal heights with a gap between them. With a height of 306 and three panes, the
// gaps take 6, each pane gets 100, and the tops lie at 0, 103 and 206.
void VNSpectralAnalyzer::LayoutPlotAreas()
{
    const QRectF area = rect();
    // Without a size or panes there is nothing to divide. The show and resize events call this
    // again.
    if (area.isEmpty() || mPlotAreas.isEmpty())
        return;
    ComputeAxisBandWidths();
    const int count = mPlotAreas.size();
    // The gaps alone can exceed a very small height: 4 with three panes would give a negative
    // height, so it is held at 0.
    const double height = std::max(0.0, (area.height() - SpectrumPlotAreaGap * (count - 1)) / count);
    double top = area.top();
    for (int index = 0; index < count; ++index) {
        VNPlotArea* plotArea = mPlotAreas.at(index);
        // The first two flags mark the top and the bottom pane; a single pane is both.
        plotArea->SetEdgeFlags(index == 0, index == count - 1, true, true);
        plotArea->setGeometry(QRectF(area.left(), top, area.width(), height));
        plotArea->LayOut();
        top += height + SpectrumPlotAreaGap;
    }
}

// Adds the first pane's outer margin to both graph bounds, so bounds of 40 and 10 with a margin of
// 5 become 45 and 15. The first pane stands for all of them.
void VNSpectralAnalyzer::GetDataAreaInsets(double& left, double& right)
{
    GraphBounds(left, right);
    const double margin = mPlotAreas.isEmpty() ? 0.0 : mPlotAreas.first()->GetOuterMargin();
    left += margin;
    right += margin;
}

ZPlotArea* VNSpectralAnalyzer::GetActivePlotArea() const
{
    return ActivePlotArea();
}

// Null means either no active pane or one of another type, so callers must test the result.
VNPlotAreaFFT* VNSpectralAnalyzer::ActiveFFTPlotArea() const
{
    return dynamic_cast<VNPlotAreaFFT*>(ActivePlotArea());
}

QList<VNPlotAreaFFT*> VNSpectralAnalyzer::FFTPlotAreas() const
{
    QList<VNPlotAreaFFT*> panes;
    for (VNPlotArea* plotArea : mPlotAreas) {
        if (auto* fft = dynamic_cast<VNPlotAreaFFT*>(plotArea))
            panes << fft;
    }
    return panes;
}

// With one pane there is nothing to tell apart, and during a drag no pane counts as active.
bool VNSpectralAnalyzer::IsPlotAreaActive(const ZPlotArea* plotArea) const
{
    if (GetDragState() != 0 || mPlotAreas.size() < 2)
        return false;
    return plotArea == ActivePlotArea();
}

void VNSpectralAnalyzer::PlotAreaActivated(ZPlotArea* plotArea)
{
    // A pane that is not in the stack leaves the active index as it was.
    const int index = IndexOfPlotArea(plotArea);
    if (index < 0)
        return;
    mActiveIndex = index;
    // Both the pane that was active and the new one change their look, so all are repainted.
    for (VNPlotArea* each : qAsConst(mPlotAreas))
        each->update();
    RebuildAvailableLists();
}

void VNSpectralAnalyzer::EnterFastMonitor()
{
    if (VNPlotAreaFFT* plotArea = ActiveFFTPlotArea())
        plotArea->UpdateCapture();
}

void VNSpectralAnalyzer::SetManualMode(bool manual)
{
    // The field holds the opposite of the property. It is set before the signal, so a listener
    // that reads the property in reply gets the new value.
    mAutomaticSampling = !manual;
    emit UpdateProperties(true);
    ApplyManualModeToPlotAreas();
}

void VNSpectralAnalyzer::ApplyManualModeToPlotAreas()
{
    for (VNPlotAreaFFT* plotArea : FFTPlotAreas())
        plotArea->SetManualMode(mAutomaticSampling);
}

void VNSpectralAnalyzer::SetNormalizeData(bool normalize)
{
    // The stored value is also what CreatePlotAreaInstance gives to later panes.
    mNormalize = normalize;
    for (VNPlotAreaFFT* plotArea : FFTPlotAreas())
        plotArea->SetNormalization(normalize);
}

// The requested number only gives the direction of one step. From 2048, a request of 3000 leads to
// 4096 and a request of 2000 to 1024. Doubling and halving keep a power of two a power of two.
void VNSpectralAnalyzer::SetMaxPossibleNumberOfSamples(int samples)
{
    const int current = mMaxPossibleNumberOfSamples;
    int next = current;
    if (current < samples && samples < MostSamples)
        next = 2 * current;
    else if (samples < current && samples > LeastSamples)
        next = current / 2;
    mMaxPossibleNumberOfSamples = std::clamp(next, LeastSamples, MostSamples);
    // The value reached can differ from the one written, so the property UI has to read it again.
    emit UpdateProperty(this, "PropMaxPossibleNumberOfSamples", true);
    for (VNPlotAreaFFT* plotArea : FFTPlotAreas()) {
        plotArea->SetLargestSampleSize(unsigned(mMaxPossibleNumberOfSamples));
        plotArea->update();
    }
}

// Clamps first, then doubles from 16 while the next power still fits: 3000 gives 2048, 5 gives 16
// and 10000 gives 8192.
int VNSpectralAnalyzer::ClampLoadedSampleCount(int samples)
{
    int held = std::clamp(samples, LeastSamples, MostSamples);
    int power = LeastSamples;
    while (power * 2 <= held)
        power *= 2;
    held = power;
    // Only a value that had to be altered is logged.
    if (held != samples)
        qWarning() << "VNSpectralAnalyzer: a largest sample count of" << samples << "from the file becomes"
                   << held;
    return held;
}

void VNSpectralAnalyzer::SetFillBins(bool fill)
{
    // The property reads this field, while the base call passes the setting on, so both are
    // needed.
    mFillBins = fill;
    VNMultiRunDisplay::SetFillBins(mFillBins);
}

void VNSpectralAnalyzer::SetInactiveBinColorStyle(const ZListType& style)
{
    mInactiveBinColorStyle = style;
    // The strategy has to change before the repaint, so that the panes draw with the new colours.
    SetColorStrategy(style);
    for (VNPlotArea* plotArea : qAsConst(mPlotAreas))
        plotArea->update();
}

// Shared body of the two detail slots. It steps the active pane's size, has the pane take that
// size over and repaints it. The two property commands below use the pane's Push calls instead.
void VNSpectralAnalyzer::StepFFTDetail(bool increase)
{
    VNPlotAreaFFT* plotArea = ActiveFFTPlotArea();
    if (!plotArea)
        return;
    if (increase)
        plotArea->IncreaseSampleSize();
    else
        plotArea->DecreaseSampleSize();
    plotArea->TakeOverSampleSize();
    plotArea->update();
}

void VNSpectralAnalyzer::IncreaseFFTDetail()
{
    StepFFTDetail(true);
}

void VNSpectralAnalyzer::DecreaseFFTDetail()
{
    StepFFTDetail(false);
}

void VNSpectralAnalyzer::OnPropManModeIncreaseBins()
{
    if (VNPlotAreaFFT* plotArea = ActiveFFTPlotArea())
        plotArea->PushIncreaseSampleSize();
}

void VNSpectralAnalyzer::OnPropManModeDecreaseBins()
{
    if (VNPlotAreaFFT* plotArea = ActiveFFTPlotArea())
        plotArea->PushDecreaseSampleSize();
}

void VNSpectralAnalyzer::OnAutoScale()
{
    if (VNPlotAreaFFT* plotArea = ActiveFFTPlotArea())
        plotArea->RequestAutoScale();
}

// Puts the frequency axis change and the pane's automatic scaling into one macro, so that one undo
// takes back both. Data range collection ends here too, through DataRangesCollected.
void VNSpectralAnalyzer::ScaleToFit()
{
    VNPlotAreaFFT* plotArea = ActiveFFTPlotArea();
    if (plotArea) {
        ZUndoStack* undo = ZUndoStack::Instance();
        // The stack may be missing. The scaling is then still done, and EndMacro is skipped under
        // the same test so that the calls stay paired.
        if (undo)
            undo->BeginMacro(ZResourceManager::GetString(ScaleToFitText));
        if (ZLinearAxis* frequency = plotArea->GetIndependentAxis()) {
            auto* change = new UndoLinearAxisChange(frequency, false, false);
            change->CaptureNewState();
            ZUndoStack::PushOrRun(change);
        }
        plotArea->ApplyAutoScale(true, true);
        if (undo)
            undo->EndMacro();
    }
    update();
}

// Takes a snapshot of the data behind each renderer input in all panes, not only the active one,
// and records them together as one undo step.
void VNSpectralAnalyzer::OnCreateSnapshot()
{
    ZPlotArea::InputDefinitionLists inputs;
    for (VNPlotArea* plotArea : qAsConst(mPlotAreas))
        plotArea->CollectRendererInputs(inputs, true);
    QList<QUuid> snapshots;
    for (const auto& renderSetInputs : qAsConst(inputs)) {
        for (const ZTwoDimensionDataRendererInputDefinition& input : renderSetInputs) {
            ZData::IDataBundle2D* bundle = input.GetDataBundle();
            // An input without a bundle is skipped with a log line, and the remaining ones are
            // still taken.
            if (!bundle) {
                qInfo() << "ZTwoDimensionDataRendererInputDefinition Bundle is Empty";
                continue;
            }
            const ZNumberedObjectID number = ZNumberedObjectID::Create(FFTSnapshotNamespace);
            QUuid made;
            bundle->CreateSnapshot(made, number.GetNumber(), ZResourceManager::GetString(12825));
            // The id stays null when the bundle made no snapshot, and such an id must not enter
            // the undo step.
            if (!made.isNull())
                snapshots << made;
        }
    }
    // Nothing was taken: no undo step.
    if (snapshots.isEmpty())
        return;
    // The snapshots exist already, so the command is given their ids rather than the bundles.
    ZUndoStack::PushOrRun(
        new SnapshotDataSetCreation(ZResourceManager::GetString(SnapshotText), FFTSnapshotGroup, snapshots));
}

void VNSpectralAnalyzer::OnCreateSmartTool()
{
    // The kind passed here is 2; OnCreateAnnotation takes the same route with kind 1.
    if (VNPlotAreaFFT* plotArea = ActiveFFTPlotArea())
        CreateToolWithUndo(2, plotArea, QVariant());
}

void VNSpectralAnalyzer::OnCreateAnnotation()
{
    if (VNPlotAreaFFT* plotArea = ActiveFFTPlotArea())
        CreateToolWithUndo(1, plotArea, QVariant());
}

// A tool that has the focus goes first, and only if none was deleted does the focused axis come
// into question. Horizontal axes are left alone, and the pane may refuse through CanDeleteAxis.
void VNSpectralAnalyzer::OnDeleteActiveElement()
{
    QGraphicsScene* itemScene = scene();
    QGraphicsItem* focus = itemScene ? itemScene->focusItem() : nullptr;
    if (focus && DeleteToolOfItem(focus))
        return;
    auto* axis = qobject_cast<VNLinearAxis*>(focusWidget());
    VNPlotArea* plotArea = ActivePlotArea();
    if (axis && plotArea && !axis->IsHorizontal() && plotArea->CanDeleteAxis())
        plotArea->DeleteDependentAxis(axis);
}

void VNSpectralAnalyzer::OnAddNewTrace()
{
    // The null token creates the axis without a measurement.
    if (VNPlotAreaFFT* plotArea = ActiveFFTPlotArea())
        plotArea->CreateDependentAxisWithData(ZDataToken::Null(), plotArea->GetDefaultAxisUsage(0));
}

void VNSpectralAnalyzer::OnInsertPlotArea()
{
    // The new pane goes directly after the active one: with index 1 active it becomes index 2.
    ZUndoStack::PushOrRun(new UndoPlotAreaCreate(this, this, ActivePlotAreaIndex() + 1, true));
    if (mPlotAreas.size() > 1)
        SetSeveralPlotAreasFlag(true);
}

// Appends at the end, unlike OnInsertPlotArea, which goes by the active pane.
void VNSpectralAnalyzer::AddPlotArea()
{
    ZUndoStack* undo = ZUndoStack::Instance();
    if (undo)
        undo->BeginMacro(ZResourceManager::GetString(AppendPlotAreaText));
    ZUndoStack::PushOrRun(new UndoPlotAreaCreate(this, this, mPlotAreas.size(), true));
    // The tools' stacking order is set once the new pane is there, and inside the macro, so that
    // any step it pushes belongs to the same undo.
    SetToolsZValue();
    if (undo)
        undo->EndMacro();
    if (mPlotAreas.size() > 1)
        SetSeveralPlotAreasFlag(true);
}

// The last pane is never removed here.
void VNSpectralAnalyzer::RemovePlotArea(ZPlotArea* plotArea)
{
    if (mPlotAreas.size() > 1)
        ZUndoStack::PushOrRun(new UndoPlotAreaRemove(this, this, this, IndexOfPlotArea(plotArea)));
    // The count is read again after the command, so going from two panes to one clears the flag.
    if (mPlotAreas.size() < 2)
        SetSeveralPlotAreasFlag(false);
}

void VNSpectralAnalyzer::OnActivateMoveMode(bool newState)
{
    SetMoveMode(newState);
    // The mode is read back rather than taken from the argument, so the flags follow the mode
    // really in force.
    const bool moving = IsMoveMode();
    // While moving, only the move mode command stays available, since it is the way out;
    // afterwards all are available again.
    for (int flag = 0; flag < CommandFlagCount; ++flag)
        mCommandFlags[size_t(flag)] = flag == ActivateMoveModeFlag || !moving;
    emit UpdateProperties(true);
    update();
}

void VNSpectralAnalyzer::OnAnalysisProperties()
{
    if (IWorkspace* workspace = GetCurrentWorkspace())
        workspace->ShowItemPropertyDialog(
            this, { qMakePair<QObject*, int>(this, 1) }, sceneBoundingRect(), QUuid());
}

void VNSpectralAnalyzer::UpdateAppearance()
{
    if (IGUIAppearance* appearance = VelmarinAppearance::Instance())
        SetBaseFont(appearance->GetDisplayFont());
}

void VNSpectralAnalyzer::SetBaseFont(QFont baseFont)
{
    SetDisplayFont(baseFont);
    // Axis labels take a different amount of room in another font, so the panes are arranged
    // again.
    LayoutPlotAreas();
}

// Kinds 1 and 2, an input added or loaded, also refresh the graph tools. Kind 1 makes the UI build
// the checklist anew, while the others only update it.
void VNSpectralAnalyzer::DataSetsChanged(int kind, bool updateMetaData)
{
    // The lists must be current before the signals below, because a listener may read
    // AvailableDataSets at once.
    RebuildAvailableLists();
    if (kind <= 2)
        RefreshTools();
    if (kind == 1)
        emit ReinitializePropertyUI(this, "AvailableDataSets", false);
    else
        emit UpdateProperty(this, "AvailableDataSets", updateMetaData);
}

void VNSpectralAnalyzer::RenderSetInputAdded(ZPlotArea*, ZRenderSet*, const ZDataToken& token)
{
    // The bundle is connected first, so that the tools and the UI are refreshed with it in place.
    ConnectTimeSeriesBundle(token);
    DataSetsChanged(1, false);
}

// Until the pane takes the bundle, this method is responsible for it, so a path without an FFT
// pane has to give it back to the repository.
void VNSpectralAnalyzer::ConnectTimeSeriesBundle(const ZDataToken& token)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!repository)
        return;
    ZData::IDataBundle* bundle = repository->CreateBundle2D(static_cast<VNMultiPlotAreaDisplay*>(this));
    if (!bundle) {
        qWarning() << "VNSpectralAnalyzer: the repository made no time-series bundle for" << token.GetEUID();
        return;
    }
    bundle->SetInputDataSource(1, token.GetEUID());
    // The pane keeps the bundle in place of its last one; without an FFT pane nothing would.
    if (VNPlotAreaFFT* plotArea = ActiveFFTPlotArea()) {
        plotArea->ConnectSourceBundle(bundle);
        return;
    }
    repository->DeleteBundle(bundle);
}

void VNSpectralAnalyzer::NearestPointFound(ZPlotArea*, const ZData::ZFindNearestPointEventArgs& point, int)
{
    // The point goes to the active pane, whichever pane reported it.
    if (VNPlotArea* plotArea = ActivePlotArea())
        NotifyNearestPoint(plotArea, point);
}

// Acts on the first pane, not the active one. Text that is no valid UUID becomes a null id in Qt.
void VNSpectralAnalyzer::ShowMeasurement(const QString& sourceId)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    ZData::IDataSource* source = repository ? repository->GetDataSource(QUuid(sourceId)) : nullptr;
    if (mPlotAreas.isEmpty() || !source) {
        qWarning() << "VNSpectralAnalyzer: no pane or no measurement" << sourceId << "to show";
        return;
    }
    ZDataToken token = source->GetDataToken();
    // Clearing the data set id makes the token stand for the measurement as a whole instead of one
    // of its sets.
    token.SetDataSetID(QUuid());
    mPlotAreas.first()->ReplaceAxisMeasurement(1, token);
}

// Searches every renderer of every pane, since the same data set may be drawn more than once.
void VNSpectralAnalyzer::DataSetShownChanged(const ZDataToken& token, bool shown)
{
    for (VNPlotArea* plotArea : qAsConst(mPlotAreas)) {
        for (ZRenderSet* renderSet : plotArea->GetRenderSets()) {
            for (ZTwoDimensionDataRender* renderer : renderSet->GetRenderers()) {
                ZData::IDataBundle2D* bundle = renderer->GetBundle();
                // A locked renderer keeps its visibility whatever the checklist says.
                if (!bundle || renderer->isVisible() == shown || renderer->GetBasicProperties().mLockRenderer)
                    continue;
                const ZDataToken drawn = bundle->GetInputToken(1);
                // Both ids must match; the measurement alone would also switch its other data
                // sets.
                if (drawn.GetEUID() == token.GetEUID() && drawn.GetDataSetID() == token.GetDataSetID())
                    renderer->setVisible(shown);
            }
        }
    }
    // Sent even if no renderer changed, so that the checklist is brought up to date.
    DataSetsChanged(4, true);
}

// The order is that of the list handed back: focused tools, then the display, then its active
// pane.
void VNSpectralAnalyzer::GetPropertyObjects(QList<QPair<QObject*, bool>>& objects)
{
    CollectFocusedToolPropertyObjects(objects);
    objects.append({ this, true });
    if (VNPlotAreaFFT* plotArea = ActiveFFTPlotArea())
        objects.append({ plotArea, true });
}

void VNSpectralAnalyzer::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        // Accepting stops Qt from passing the arrow keys to the parent item; other keys are
        // ignored so that they do travel on.
        event->accept();
        update();
        return;
    }
    event->ignore();
}

void VNSpectralAnalyzer::keyReleaseEvent(QKeyEvent* event)
{
    ForwardKeyRelease(event);
}

void VNSpectralAnalyzer::showEvent(QShowEvent* event)
{
    QGraphicsWidget::showEvent(event);
    // An earlier layout may have returned early for want of a size.
    LayoutPlotAreas();
}

void VNSpectralAnalyzer::resizeEvent(QGraphicsSceneResizeEvent* event)
{
    QGraphicsWidget::resizeEvent(event);
    LayoutPlotAreas();
    // Comes after the layout, so that whoever is told finds the panes in their new places.
    NotifyLayoutChanged();
}

void VNSpectralAnalyzer::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // The shared mouse handling goes first, and Qt's own runs only for what it leaves, so that one
    // press is not handled twice. Move and release follow the same rule.
    if (!HandleMousePress(event))
        QGraphicsWidget::mousePressEvent(event);
}

void VNSpectralAnalyzer::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (!HandleMouseMove(event))
        QGraphicsWidget::mouseMoveEvent(event);
}

void VNSpectralAnalyzer::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (!HandleMouseRelease(event))
        QGraphicsWidget::mouseReleaseEvent(event);
}

void VNSpectralAnalyzer::dragEnterEvent(QGraphicsSceneDragDropEvent* event)
{
    if (!HandleDragEnter(event))
        event->ignore();
}

void VNSpectralAnalyzer::dragLeaveEvent(QGraphicsSceneDragDropEvent* event)
{
    HandleDragLeave(event);
}

void VNSpectralAnalyzer::dragMoveEvent(QGraphicsSceneDragDropEvent* event)
{
    if (!HandleDragMove(event))
        event->ignore();
}

void VNSpectralAnalyzer::dropEvent(QGraphicsSceneDragDropEvent* event)
{
    if (!HandleDrop(event))
        event->ignore();
}
