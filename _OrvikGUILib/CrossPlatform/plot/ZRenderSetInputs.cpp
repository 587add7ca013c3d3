/*
 * Keeps a render set's inputs, stored as measurement-wide tokens, and the renderers drawn for
 * their runs. Adding an input stores its token, tells the plot area, subscribes to the data source
 * and then creates renderers for the runs that the run list or the plot area's behaviour picks; a
 * run that appears later comes in through OnDataSetAdded. Both ways lead to CreateRendererForRun,
 * which builds a bundle with the dependent data at input 1 and the independent data at input 0.
 * Input tokens, appearance records and renderers are held by plain pointers, so the removing
 * methods delete them, while detaching hands renderers over alive.
 */
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ISnapshotMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetAddedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/ITrialMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ISingleValueDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/IPlotAreaOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataRenderBasicProperties.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRedoUndoBasicPropertyChange.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRedoUndoRenderSetAddData.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRedoUndoRendererVisibilityChange.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZTwoDimensionDataRenderAggregator.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"

#include <QLoggingCategory>

#include <algorithm>
#include <utility>

namespace {
Q_LOGGING_CATEGORY(renderSetInputLog, "velmarin.plot.renderset")

constexpr int32_t CandidateDataSetFlags = 0x1000D;
constexpr int32_t CalibrationGroup = 1536;
constexpr int32_t FFTSnapshotGroup = 8;
constexpr int32_t SnapshotSourceType = 1010;
constexpr int32_t UserEnteredSourceType = 1001;
constexpr int32_t RunParameterSourceType = 1014;
constexpr int32_t TrialParameterSourceType = 1015;
// ShowLatestOnly and ShowAll are compared with the plot area's GetBehaviorWhenNewDataSetAdded.
// Under any other value AddRenderersForToken picks no run by itself.
constexpr int32_t ShowLatestOnly = 1;
constexpr int32_t ShowAll = 2;
constexpr int32_t ShowRendererKind = 1;
constexpr int ReasonInputsAdded = 2;

// Groups that the run rule shows when the measurement is added (group 8 see below).
bool IsOrdinaryCandidateGroup(int32_t group)
{
    switch (group) {
    case 1:
    case 2:
    case 3:
    case 7:
    case 10:
    case 11:
    case 12:
    case 2048:
    case 2049:
        return true;
    default:
        return false;
    }
}
} // namespace

// The inputs and the renderers made for their runs

void ZRenderSet::AddMeasurementUndoable(const ZDataToken& token)
{
    // A token that some renderer already uses pushes nothing, so the undo stack gets no step for
    // it.
    for (ZTwoDimensionDataRender* renderer : qAsConst(mRenderers)) {
        if (renderer->UsesDataToken(token, CompareModeFor(token)))
            return;
    }
    const QString name = GetDataSourceName(token);
    PushInMacro(ZRenderSetRedoUndoAddOrRemoveRenderer::DescribeChange(*this, token, name, true),
        new ZRedoUndoRenderSetAddData(this, token, name));
}

// Returns copies, so a caller can loop over the result while inputs are added or removed.
QList<ZDataToken> ZRenderSet::GetInputTokens() const
{
    QList<ZDataToken> tokens;
    for (const ZDataToken* input : mInputs)
        tokens.append(*input);
    return tokens;
}

// Stores a heap copy of the measurement-wide form, which RemoveInput deletes. Tokens whose wide
// forms agree in source, data set and unit type count as one input, and the second is refused with
// false; another unit type makes another input.
bool ZRenderSet::AddInputToken(const ZDataToken& token)
{
    ZDataToken wide;
    token.MakeMeasurementWide(wide);
    for (const ZDataToken* input : mInputs) {
        if (input->GetEUID() == wide.GetEUID() && input->GetDataSetID() == wide.GetDataSetID()
            && input->GetUnitType() == wide.GetUnitType())
            return false;
    }
    mInputs.append(new ZDataToken(wide));
    // An appearance record already kept for this source stays. Otherwise the null argument asks
    // for a fresh record copied from the plot area's properties.
    if (!mInputProperties.contains(wide.GetEUID()))
        SetRendererAppearance(wide.GetEUID(), nullptr);
    return true;
}

// The plot area hears only of inputs that were new, and it gets the token as passed in, not the
// wide form that was stored.
bool ZRenderSet::AddInputAndTell(const ZDataToken& token)
{
    if (!AddInputToken(token))
        return false;
    if (mPlotArea)
        mPlotArea->InputAdded(this, token);
    return true;
}

void ZRenderSet::AddInput(const ZDataToken& token, bool createRenderers, bool undoable)
{
    AddInputWithRunList(token, createRenderers, false, {}, undoable);
}

// Three cases: a wide token already displayed only tells the plot area; a single run of a
// displayed measurement is shown through its renderer or a new one; everything else becomes an
// input. createRenderers and the run list matter only in the third case, and undoable only in the
// second, where it covers showing and hiding existing renderers but not creating one.
void ZRenderSet::AddInputWithRunList(const ZDataToken& token, bool createRenderers, bool useRunList,
    QVector<ZAvailableDataSetListItem> runList, bool undoable)
{
    ZDataToken wide;
    token.MakeMeasurementWide(wide);
    if (token.IsMeasurementWide() && IsTokenDisplayed(token)) {
        if (mPlotArea)
            mPlotArea->InputAdded(this, token);
    } else if (!token.IsMeasurementWide() && IsTokenDisplayed(wide)) {
        // The measurement's runs are hidden before the requested one is shown; in the other order
        // the hiding would reach that run too.
        if (mPlotArea && mPlotArea->GetBehaviorWhenNewDataSetAdded() == ShowLatestOnly)
            SetRenderersShownForToken(wide, false, undoable);
        ZTwoDimensionDataRender* existing = nullptr;
        for (ZTwoDimensionDataRender* renderer : qAsConst(mRenderers)) {
            if (renderer->UsesDataToken(token, CompareSourceAndDataSet))
                existing = renderer;
        }
        if (existing)
            ChangeShown(existing, true, undoable);
        else
            CreateRendererForRun(token, true);
    } else {
        if (AddInputToken(token) && mPlotArea)
            mPlotArea->InputAdded(this, token);
        RefreshAxisToken();
        // Subscribed before any bundle of its renderers: when the source is deleted the render set hears
        // it while the bundles still name the source, so that it finds the renderers to remove.
        if (ZData::IDataSource* source = FindSource(token.GetEUID()))
            SubscribeToDataSource(source);
        if (createRenderers)
            AddRenderersForToken(
                token, useRunList, useRunList ? runList : QVector<ZAvailableDataSetListItem>());
        // Comes after the subscription and the renderers, and only while the set holds exactly one
        // input.
        if (mInputs.size() == 1 && mPlotArea)
            mPlotArea->FirstInputAdded(this, token);
    }
    RecomputeRangesAfterAdding();
}

// Probes with a throwaway bundle: the token is bound to input 1, the bundle binds the independent
// input that goes with it, and the token then found at input 0 is the answer. The result is a
// default token when there is no repository, no source id or no bundle.
ZDataToken ZRenderSet::FindNaturalIndependentToken(const ZDataToken& token)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    ZData::IDataBundle2D* bundle = repository && !token.GetEUID().isNull() ? CreateBundle() : nullptr;
    if (!bundle)
        return ZDataToken();
    bundle->DisableStatistics();
    bundle->LockInput(0);
    bundle->LockInput(1);
    // A measurement-wide token is probed through its first run: the runs of one measurement share
    // their natural independent measurement.
    ZDataToken probe = token;
    auto* measurement = dynamic_cast<ZData::IDataMeasurement*>(repository->GetDataSource(token.GetEUID()));
    if (measurement && probe.IsMeasurementWide()) {
        QList<QUuid> runs;
        measurement->GetDataSetIds(runs, ZData::IDataMeasurement::SelectAll);
        if (!runs.isEmpty())
            probe.SetDataSetID(runs.first());
    }
    bundle->SetInput(1, probe);
    bundle->BindNaturalIndependentInput();
    // Copied out before the bundle is deleted, since it cannot be asked afterwards.
    const ZDataToken natural = bundle->GetInputDataSourceToken(0);
    repository->DeleteBundle(bundle);
    return natural;
}

// Gives the independent token a data set that goes with the run, or returns it unchanged when no
// pairing applies. A token that already names a data set is kept, and so is any token when the run
// names none. For instance, a time token without a data set and a run with data set D give the
// time token with data set D.
ZDataToken ZRenderSet::IndependentTokenForRun(const ZDataToken& independent, const ZDataToken& run) const
{
    // A bundle connects a token's own data set: without one the time input would read nothing. A
    // calibration run has no run number to find the independent sensor measurement's part by; the
    // sensor measurements of one recording keep it under the same id.
    const int32_t type = SourceTypeOf(independent);
    const bool pairs
        = IsTimeMeasurementSourceType(type) || (mCalibrationRunsOnly && IsSensorMeasurementSourceType(type));
    if (!independent.GetDataSetID().isNull() || run.GetDataSetID().isNull())
        return independent;
    // Run and trial parameters keep one row per run in their group's set: a parameter drawn against
    // another reads the same set on both sides (a calculation over parameters links its own), and so
    // does a run summary's set of a row per run.
    const bool runValues = run.GetDataSetID() == ZDataMeasurement::DataParameterDataSetId();
    if ((type == RunParameterSourceType || type == TrialParameterSourceType)
        && (IsDataParameterType(SourceTypeOf(run)) || runValues)) {
        // Parameters are paired only when the independent measurement really has a data set of
        // that id; the time and sensor case further down copies the run's id without looking.
        auto* across = dynamic_cast<ZData::IDataMeasurement*>(FindSource(independent.GetEUID()));
        if (!across || !across->GetDataSet(run.GetDataSetID()))
            return independent;
        ZDataToken paired(independent);
        paired.SetDataSetID(run.GetDataSetID());
        return paired;
    }
    // User-entered data are matched by group and number, which UserDataSetForRun does; any other
    // type is returned unchanged.
    if (!pairs)
        return type == UserEnteredSourceType ? UserDataSetForRun(independent, run) : independent;
    ZDataToken paired(independent);
    paired.SetDataSetID(run.GetDataSetID());
    return paired;
}

// Decides whether a run summary is drawn as a point per run: the result names its row-per-run data
// set, or is null if not. That needs a run or trial parameter on the independent side which has
// such a set, and a dependent measurement that holds one value per run and is no parameter itself.
// Though const, the method may create the set in the dependent measurement.
ZDataToken ZRenderSet::RunValuesTokenFor(const ZDataToken& token, const ZDataToken& independent) const
{
    const int32_t across = SourceTypeOf(independent);
    if ((across != RunParameterSourceType && across != TrialParameterSourceType)
        || IsDataParameterType(SourceTypeOf(token)))
        return ZDataToken::Null();
    auto* measurement = dynamic_cast<ZData::IDataMeasurement*>(FindSource(token.GetEUID()));
    ZData::IDataMeasurement* parameter = FindMeasurement(independent);
    QUuid id = ZDataMeasurement::DataParameterDataSetId();
    if (!measurement || !parameter || !measurement->IsOneValuePerRun() || !parameter->GetDataSet(id))
        return ZDataToken::Null();
    // The set is looked up again after the creation, so a measurement that made none gives a null
    // token instead of one that names a missing set.
    if (!measurement->GetDataSet(id))
        measurement->CreateDataParameterDataSet(ZDataMeasurement::DataGroupRunControlParameter, 1, id);
    if (!measurement->GetDataSet(id))
        return ZDataToken::Null();
    ZDataToken values(token);
    values.SetDataSetID(id);
    return values;
}

// Moves each input with one value per run between two ways of drawing: a renderer on its
// row-per-run set when RunValuesTokenFor gives a token, and a renderer on an ordinary run when it
// does not. Inputs already drawn the right way keep their renderers.
void ZRenderSet::FollowRunValues(const ZDataToken& independent)
{
    // Making the row per run announces it, which would bring the render set here again.
    if (std::exchange(mFollowingRunValues, true))
        return;
    // Clears the flag on each way out; if it stayed set, every later call would return at once.
    struct Done
    {
        bool& mFlag;
        ~Done() { mFlag = false; }
    } done { mFollowingRunValues };
    bool remade = false;
    const QList<ZDataToken> inputs = GetInputTokens();
    for (const ZDataToken& input : inputs) {
        auto* measurement = dynamic_cast<ZData::IDataMeasurement*>(FindSource(input.GetEUID()));
        if (!measurement || !measurement->IsOneValuePerRun()
            || IsDataParameterType(input.GetDataSourceType()))
            continue;
        const ZDataToken values = RunValuesTokenFor(input, independent);
        bool readsValues = false;
        bool readsRuns = false;
        for (ZTwoDimensionDataRender* renderer : qAsConst(mRenderers)) {
            const ZDataToken own = renderer->GetDataToken();
            if (own.GetEUID() != input.GetEUID())
                continue;
            const bool ofValues = own.GetDataSetID() == ZDataMeasurement::DataParameterDataSetId();
            readsValues = readsValues || ofValues;
            readsRuns = readsRuns || !ofValues;
        }
        const bool wantsValues = !values.GetEUID().isNull();
        // Points per run over another parameter, or a new run among them: the axes follow.
        remade = remade || wantsValues;
        // Renderers stay when values are wanted and only values are read, or when none are wanted
        // and none are read. A mix of both kinds is remade in either direction: with values
        // wanted, readsRuns prevents the skip; without, readsValues does.
        if ((wantsValues && !readsRuns && readsValues) || (!wantsValues && !readsValues))
            continue;
        ZDataToken wide;
        input.MakeMeasurementWide(wide);
        RemoveRenderersOfToken(wide);
        remade = true;
        if (wantsValues) {
            if (ZTwoDimensionDataRender* renderer = CreateRendererForRun(values, true)) {
                // CreateRendererForRun paired the run with the plot area's own independent token.
                // Input 0 is set again from the token passed in, which may be a different one.
                if (ZData::IDataBundle2D* bundle = renderer->GetBundle())
                    bundle->SetInput(0, IndependentTokenForRun(independent, values));
            }
            continue;
        }
        QList<ZDataSet*> candidates;
        GetCandidateRuns(wide, candidates);
        // The row-per-run set is taken out of the candidates; otherwise it could be picked as the
        // last one and bring back the drawing just removed.
        candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                             [](const ZDataSet* dataSet) {
                                 return dataSet->GetID() == ZDataMeasurement::DataParameterDataSetId();
                             }),
            candidates.end());
        if (candidates.isEmpty())
            continue;
        // Only the last candidate is drawn here, whatever the plot area's behaviour for new data
        // sets is.
        if (ZTwoDimensionDataRender* renderer = CreateRendererForRun(candidates.last()->GetToken(), true)) {
            if (ZData::IDataBundle2D* bundle = renderer->GetBundle())
                bundle->SetInput(0, IndependentTokenForRun(independent, candidates.last()->GetToken()));
        }
    }
    // The axes follow the points as they follow a run added.
    if (remade)
        RecomputeRangesAfterAdding();
}

ZDataToken ZRenderSet::UserDataSetForRun(const ZDataToken& independent, const ZDataToken& run) const
{
    // Typed and imported data keep their own data sets, read row by row: the one of the same run
    // (or, off the runs, of the same number), else the only one there is.
    auto* across = dynamic_cast<ZData::IDataMeasurement*>(FindSource(independent.GetEUID()));
    auto* up = dynamic_cast<ZData::IDataMeasurement*>(FindSource(run.GetEUID()));
    ZDataSet* upSet = up ? up->GetDataSet(run.GetDataSetID()) : nullptr;
    if (!across || !upSet)
        return independent;
    // A run of group 1 with number 3 is paired with the independent measurement's set of group 1
    // and number 3. If there is none, a lone data set is used for every run; with two or more sets
    // and no match the token stays unchanged.
    ZDataSet* acrossSet = across->FindDataSet(upSet->GetDataGroup(), int32_t(upSet->GetDataGroupNumber()));
    if (!acrossSet) {
        QList<QUuid> ids;
        across->GetDataSetIds(ids, ZData::IDataMeasurement::SelectAll);
        if (ids.size() == 1)
            acrossSet = across->GetDataSet(ids.first());
    }
    if (!acrossSet)
        return independent;
    ZDataToken paired(independent);
    paired.SetDataSetID(acrossSet->GetID());
    return paired;
}

// Removes every input that matches. The index moves on only when an entry stays, because takeAt
// brings the next entry to the same index.
bool ZRenderSet::RemoveInput(const ZDataToken& token)
{
    const int32_t mode = CompareModeFor(token);
    bool removed = false;
    for (int index = 0; index < mInputs.size();) {
        if (!TokensMatch(token, *mInputs.at(index), mode)) {
            ++index;
            continue;
        }
        ZDataToken* input = mInputs.takeAt(index);
        // The source is found through the token's id, so this comes before the token is deleted.
        UnsubscribeDataSource(FindSource(input->GetEUID()));
        delete input;
        removed = true;
    }
    return removed;
}

// The plot area is told only when something was removed, and before the axis token is refreshed;
// the refresh happens either way.
bool ZRenderSet::RemoveInputAndTell(const ZDataToken& token)
{
    const bool removed = RemoveInput(token);
    if (removed && mPlotArea)
        mPlotArea->InputRemoved(this, token);
    RefreshAxisToken();
    return removed;
}

// Gives -1 when there is no axis, no bundle or no bound source. RefreshAxisToken and
// CreateRendererForRun then keep the unit that the token came with.
int ZRenderSet::GetAxisUnit() const
{
    ZData::IDataBundle* bundle = mDependentAxis ? mDependentAxis->GetBundle() : nullptr;
    const int input = mDependentAxis ? mDependentAxis->GetBundleInput() : 0;
    // An input bound to nothing has no unit worth taking.
    return bundle && bundle->HasInputDataSource(input) ? bundle->GetInputUnit(input) : -1;
}

// The axis stands for the first input, in the axis's own unit when it has one. Without inputs it
// gets a null token, so that it no longer names removed data.
void ZRenderSet::RefreshAxisToken()
{
    if (!mDependentAxis)
        return;
    ZDataToken token = mInputs.isEmpty() ? ZDataToken::Null() : *mInputs.first();
    const int unit = GetAxisUnit();
    if (!mInputs.isEmpty() && unit != -1)
        token.SetUnitType(unit);
    mDependentAxis->SetMeasurement(token);
    if (ZDataSelectorGraphicsItem* selector = mDependentAxis->GetDataSelector())
        selector->SetShowName(mDependentAxis->GetSelectorNamingMode());
}

// Each renderer leaves the list first, is reported to the plot area while it still exists, is then
// forgotten and taken from the aggregator, and is deleted last; an earlier delete would hand out a
// dangling pointer. DataSetRemoved follows once, even when no renderer matched. Parked renderers
// are not touched.
void ZRenderSet::RemoveRenderersOfToken(const ZDataToken& token)
{
    const int32_t mode = CompareModeFor(token);
    for (int index = 0; index < mRenderers.size();) {
        ZTwoDimensionDataRender* renderer = mRenderers.at(index);
        if (!renderer->UsesDataToken(token, mode)) {
            ++index;
            continue;
        }
        mRenderers.removeAt(index);
        if (mPlotArea)
            mPlotArea->RendererRemoved(this, renderer, true);
        Forget(renderer);
        LeaveAggregator(renderer);
        delete renderer;
    }
    if (mPlotArea)
        mPlotArea->DataSetRemoved(this, token, true);
}

void ZRenderSet::ResubscribeAllInputs()
{
    for (const ZDataToken* input : qAsConst(mInputs)) {
        if (ZData::IDataSource* source = FindSource(input->GetEUID()))
            SubscribeToDataSource(source);
    }
}

// Appends to out without clearing it and keeps the order that GetDataSets gave, on which callers
// rely when they take the last entry as the run to show. Nothing is appended when the source is no
// measurement.
void ZRenderSet::GetCandidateRuns(const ZDataToken& token, QList<ZDataSet*>& out) const
{
    ZData::IDataSource* source = FindSource(token.GetEUID());
    auto* measurement = dynamic_cast<ZData::IDataMeasurement*>(source);
    if (!measurement)
        return;
    // FFT snapshots are shown only from the snapshot measurement that holds FFT snapshots.
    auto* snapshots = source->GetSourceType() == SnapshotSourceType
        ? dynamic_cast<ZData::ISnapshotMeasurement*>(source)
        : nullptr;
    const bool showsFFTSnapshots
        = snapshots && snapshots->GetSnapshotType() == ZData::ISnapshotMeasurement::FFTSnapshot;
    QList<ZDataSet*> dataSets;
    measurement->GetDataSets(dataSets, CandidateDataSetFlags);
    for (ZDataSet* dataSet : qAsConst(dataSets)) {
        const int32_t group = dataSet->GetDataGroup();
        // Group 7 qualifies only in an ordinary render set and group 1536 only in one for
        // calibration runs; group 8 needs an ordinary set and an FFT snapshot source.
        const bool candidate = mCalibrationRunsOnly
            ? group == CalibrationGroup
            : IsOrdinaryCandidateGroup(group) || (group == FFTSnapshotGroup && showsFFTSnapshots);
        if (candidate)
            out.append(dataSet);
    }
}

// Does not always draw every run: without a run list the plot area's behaviour decides, and under
// ShowLatestOnly a measurement-wide token gets just its last candidate.
void ZRenderSet::AddRenderersForAllRuns(const ZDataToken& token)
{
    AddRenderersForToken(token, false, {});
}

// Tries the special cases before the general one: a single-value source, a parameter with a run
// list, a run summary over a parameter, a token that names one run, and at last the candidate runs
// of a whole measurement. The first case that fits ends the method.
void ZRenderSet::AddRenderersForToken(
    const ZDataToken& token, bool useRunList, QVector<ZAvailableDataSetListItem> runList)
{
    // Whichever way the runs were chosen, the ranges follow.
    struct RecomputeOnExit
    {
        ZRenderSet* mRenderSet;
        ~RecomputeOnExit() { mRenderSet->RecomputeRangesAfterAdding(); }
    } recompute { this };
    ZData::IDataSource* source = FindSource(token.GetEUID());
    if (!source) {
        qCInfo(renderSetInputLog) << "no data source for a shown token; no renderers";
        return;
    }
    if (dynamic_cast<ZData::ISingleValueDataSource*>(source)) {
        CreateRendererForRun(token, true);
        return;
    }
    if (IsDataParameterType(source->GetSourceType()) && useRunList) {
        auto* trials = dynamic_cast<ZData::ITrialMeasurement*>(source);
        if (!trials)
            return;
        // The token is drawn as it stands only when it names a data set of the trial measurement
        // itself; otherwise the source's default token is used.
        const bool ownRun
            = token.GetEUID() == trials->GetTrialMeasurementEUID() && !token.GetDataSetID().isNull();
        const ZDataToken shown = ownRun ? token : trials->GetDefaultToken();
        // The entries are registered before the renderer is created, so that its bundle finds them
        // in the source.
        for (const ZAvailableDataSetListItem& entry : qAsConst(runList))
            trials->RegisterRunListEntry(entry.mIdentifier, entry.mName);
        CreateRendererForRun(shown, true);
        return;
    }
    if (!dynamic_cast<ZData::IDataMeasurement*>(source))
        return;
    // A run summary against a parameter of the runs: a point per run.
    const ZDataToken runValues
        = RunValuesTokenFor(token, mPlotArea ? mPlotArea->GetIndependentToken() : ZDataToken::Null());
    if (!runValues.GetEUID().isNull()) {
        CreateRendererForRun(runValues, true);
        return;
    }
    if (!token.IsMeasurementWide()) {
        CreateRendererForRun(token, true);
        return;
    }
    QList<ZDataSet*> candidates;
    GetCandidateRuns(token, candidates);
    if (candidates.isEmpty())
        return;
    // A run list narrows the choice. When none of its entries leads to a renderer, the plot area's
    // behaviour decides as if there were no list.
    if (useRunList) {
        bool created = false;
        for (const ZAvailableDataSetListItem& entry : qAsConst(runList)) {
            for (ZDataSet* run : qAsConst(candidates)) {
                // The id or the name alone is enough for a match. The creation stands left of the
                // || so that it runs for each match; after it, the first success would stop the
                // later ones.
                if (run->GetID() == entry.mIdentifier || run->GetName() == entry.mName)
                    created = CreateRendererForRun(run->GetToken(), true) != nullptr || created;
            }
        }
        if (created)
            return;
    }
    // With candidates 1, 2 and 3, ShowLatestOnly draws run 3 and ShowAll draws all three. Without
    // a plot area ShowLatestOnly is assumed.
    const int behaviour = mPlotArea ? mPlotArea->GetBehaviorWhenNewDataSetAdded() : ShowLatestOnly;
    if (behaviour == ShowLatestOnly) {
        CreateRendererForRun(candidates.last()->GetToken(), true);
    } else if (behaviour == ShowAll) {
        for (ZDataSet* run : qAsConst(candidates))
            CreateRendererForRun(run->GetToken(), true);
    }
}

// Returns null or a bundle that the caller has to pass on to a renderer or give back through the
// repository's DeleteBundle.
ZData::IDataBundle2D* ZRenderSet::CreateBundle()
{
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!repository)
        return nullptr;
    ZData::IDataBundle* bundle = repository->CreateBundle2D(this);
    auto* twoColumns = dynamic_cast<ZData::IDataBundle2D*>(bundle);
    // A bundle of another kind is given back here, since the caller only sees null and could not
    // do it.
    if (bundle && !twoColumns)
        repository->DeleteBundle(bundle);
    if (!twoColumns)
        return nullptr;
    // The display decides which selection set its graphs' bundles share.
    auto* plotArea = dynamic_cast<ZPlotArea*>(mPlotArea.get());
    if (IPlotAreaOwner* owner = plotArea ? plotArea->GetOwner() : nullptr) {
        QUuid selectionSet;
        owner->GetSelectionSetId(selectionSet);
        twoColumns->SetSelectionSetId(selectionSet);
    }
    twoColumns->SetPreviewEnabled(true);
    twoColumns->SetPreviewAdapterType(25);
    twoColumns->SetUseOwnSelectionSet(true);
    return twoColumns;
}

// Builds the bundle, pairs the run with its independent data and creates the renderer on the plot
// area's axes. Null means that the bundle or the plot area was missing. The plot area hears of the
// renderer last, when its geometry is set.
ZTwoDimensionDataRender* ZRenderSet::CreateRendererForRun(const ZDataToken& runToken, bool notify)
{
    ZData::IDataBundle2D* bundle = CreateBundle();
    if (!bundle) {
        qCWarning(renderSetInputLog) << "no bundle for a run; it stays without renderer";
        return nullptr;
    }
    bundle->LockInput(0);
    bundle->LockInput(1);
    ZDataToken token(runToken);
    // A unit that does not convert leaves the run in its own.
    const int axisUnit = GetAxisUnit();
    if (axisUnit != -1)
        token.SetUnitType(axisUnit);
    bundle->SetInput(1, token);
    if (!mPlotArea) {
        // Nothing draws it: give the bundle back rather than leak it.
        if (ZDataRepository* repository = ZDataRepository::Instance())
            repository->DeleteBundle(bundle);
        return nullptr;
    }
    const ZDataToken independent = mPlotArea->GetIndependentToken();
    bundle->SetInput(0, IndependentTokenForRun(independent, token));
    // While the plot area names no independent measurement, the run is drawn over its natural one.
    if (independent.GetEUID().isNull())
        bundle->BindNaturalIndependentInput();
    ZTwoDimensionDataRender* renderer
        = CreateRenderer(mPlotArea->GetDataArea(), bundle, mPlotArea->GetIndependentAxis(),
            mDependentAxis.data(), dynamic_cast<ZPlotArea*>(mPlotArea.get()), false, notify);
    // The renderer takes the plot area's geometry first: fits made on the notice size their curve by it.
    if (renderer)
        renderer->FitToDataArea();
    mPlotArea->RendererCreated(token, notify);
    return renderer;
}

// A notice without a data set gives no renderer. The static_cast checks nothing and relies on the
// sender having put a ZDataSet there.
ZTwoDimensionDataRender* ZRenderSet::CreateRendererForAddedRun(const ZData::ZDataSetAddedEventArgs& args)
{
    auto* dataSet = static_cast<ZDataSet*>(args.mDataSet);
    return dataSet ? CreateRendererForRun(dataSet->GetToken(), true) : nullptr;
}

// Creates the renderer and gives it its first look. keepDefaults leaves its basic properties as
// they were made, but the area under the curve follows the plot area either way.
ZTwoDimensionDataRender* ZRenderSet::CreateRenderer(QGraphicsItem* dataArea, ZData::IDataBundle2D* bundle,
    ZLinearAxis* xAxis, ZLinearAxis* yAxis, ZPlotArea* plotArea, bool keepDefaults, bool notify)
{
    // The renderer starts shown either way; the notice goes with the creation the caller reports.
    Q_UNUSED(notify);
    // A shown renderer joins the aggregator itself and leaves it when hidden.
    auto* renderer = new ZTwoDimensionDataRender(
        dataArea, bundle, this, this, xAxis, yAxis, plotArea, mRendererAggregator, false, true);
    if (const ZDataRenderBasicProperties* own = mPlotArea ? mPlotArea->GetBasicProperties() : nullptr) {
        renderer->mShowAreaUnderCurve = own->mShowAreaUnderCurve;
        renderer->ShowAreaUnderCurveChanged();
    }
    if (!keepDefaults) {
        ZDataRenderBasicProperties& properties = renderer->GetBasicProperties();
        // With all inputs valid the renderer takes the render set's look. Otherwise it is drawn
        // without points and symbols, with line style 1 and thickness setting 2; the fields are
        // written directly, so each one is followed by its change method.
        if (bundle->AreAllInputsValid()) {
            properties.CopyBasicProperties(*mBasicProperties);
        } else {
            properties.mShowDataPoints = false;
            properties.ShowDataPointsChanged();
            properties.mShowDataSymbol = false;
            properties.ShowDataSymbolChanged();
            properties.mLineStyle = 1;
            properties.LineStyleChanged();
            properties.mLineThicknessSetting = 2;
            properties.LineThicknessSettingChanged();
        }
    }
    return renderer;
}

// An inactive render set, or one without a plot area, ignores the new data set. A run summary over
// a parameter goes to FollowRunValues, a data set that the plot area does not want followed goes
// to HandleNewDataSet, and the rest is sorted by group.
void ZRenderSet::OnDataSetAdded(ZData::IDataMeasurement& measurement, ZData::ZDataSetAddedEventArgs& args)
{
    if (!mActive || !mPlotArea)
        return;
    // A run summary drawn against a parameter of the runs keeps its point per run: a new run is a
    // point more, and a summary whose runs come after the file opened is drawn so then.
    if (args.mDataGroup != ZDataMeasurement::DataGroupRunControlParameter && measurement.IsOneValuePerRun()
        && !IsDataParameterType(measurement.GetSourceType())
        && IsDataParameterType(SourceTypeOf(mPlotArea->GetIndependentToken()))) {
        // A data set of the run control parameter group does not get here, because FollowRunValues
        // may itself cause one of that group to be created.
        FollowRunValues(mPlotArea->GetIndependentToken());
        return;
    }
    if (!mPlotArea->ShouldFollowNewDataSet(this, args)) {
        mPlotArea->HandleNewDataSet(this, args);
        return;
    }
    auto* dataSet = static_cast<ZDataSet*>(args.mDataSet);
    const ZDataToken runToken = dataSet ? dataSet->GetToken() : ZDataToken::Null();
    const int32_t group = args.mDataGroup;
    const bool ordinary = group == 1 || group == 2 || group == 3 || group == 7;
    // Group 2 is shown here in an ordinary render set and group 1536 in one for calibration runs.
    // The opposite pairs match none of the branches and leave the graph unchanged.
    if ((ordinary && !mCalibrationRunsOnly) || (group == CalibrationGroup && mCalibrationRunsOnly)) {
        ShowLatestStep(&measurement, false, runToken);
        // A followed run scales the axes as a run added by hand does; a run that is still empty is
        // answered once its first values are in.
        RecomputeRangesAfterAdding();
    } else if (group == 12 && !mCalibrationRunsOnly) {
        // Passing true hides renderers of all sources for the new run, where the branch above
        // hides only those of the measurement that got it.
        ShowLatestStep(&measurement, true, runToken);
        RecomputeRangesAfterAdding();
    } else if (!(ordinary || group == 12 || group == CalibrationGroup)) {
        mPlotArea->HandleNewDataSet(this, args);
    }
}

// Under ShowLatestOnly the old runs are hidden before the new renderer is created, which would
// otherwise be hidden with them. The hiding lies between the two SetRendererBatch calls, which
// must stay paired, and the query is relayed after the batch has closed. The caller must have
// checked mPlotArea.
void ZRenderSet::ShowLatestStep(ZData::IDataSource* source, bool hideForNewRun, const ZDataToken& runToken)
{
    if (mPlotArea->GetBehaviorWhenNewDataSetAdded() == ShowLatestOnly) {
        mPlotArea->SetRendererBatch(this, true);
        if (hideForNewRun)
            HideRenderersForNewRun(false);
        else
            ShowRunsOfSource(source, false);
        mPlotArea->SetRendererBatch(this, false);
        mPlotArea->RelayRenderSetQuery(runToken);
    }
    // A null token still lets the old runs be hidden, but nothing is added.
    if (!runToken.GetEUID().isNull())
        CreateRendererForRun(runToken, true);
}

// Changes the unlocked renderers of the source whose state differs from show; a null source
// matches none. Parked renderers are hidden whatever show says, and the result is their number,
// not the number of renderers changed.
int ZRenderSet::ShowRunsOfSource(ZData::IDataSource* source, bool show)
{
    for (ZTwoDimensionDataRender* renderer : qAsConst(mRenderers)) {
        const ZDataRenderBasicProperties& properties = renderer->GetBasicProperties();
        if (source && renderer->GetDataToken().GetEUID() == source->GetEUID()
            && properties.mShowRenderer != show && !properties.mLockRenderer)
            renderer->SetShown(show);
    }
    for (ZTwoDimensionDataRender* renderer : qAsConst(mParkedRenderers))
        renderer->SetShown(false);
    return mParkedRenderers.size();
}

// Locked renderers are hidden too. With keepShown none is hidden, but each state is still
// recorded. The result counts all renderers, changed or not.
int ZRenderSet::HideAllRenderers(bool keepShown)
{
    for (ZTwoDimensionDataRender* renderer : qAsConst(mRenderers)) {
        if (mPlotArea && keepShown)
            renderer->FitToDataArea();
        // Recorded before the hiding, or the state remembered would be the hidden one.
        renderer->RememberShownState();
        if (!keepShown)
            renderer->SetShown(false);
    }
    return mRenderers.size();
}

// Works as HideAllRenderers does, except that locks are respected for most groups.
int ZRenderSet::HideRenderersForNewRun(bool keepShown)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    for (ZTwoDimensionDataRender* renderer : qAsConst(mRenderers)) {
        if (mPlotArea && keepShown)
            renderer->FitToDataArea();
        renderer->RememberShownState();
        if (keepShown)
            continue;
        // A locked run of group 1 stays in view, while a locked one of group 12 is hidden like an
        // unlocked run. A locked renderer whose data set cannot be found stays as well.
        if (renderer->GetBasicProperties().mLockRenderer) {
            const ZDataToken token = renderer->GetDataToken();
            auto* measurement = dynamic_cast<ZData::IDataMeasurement*>(FindSource(token.GetEUID()));
            ZDataSet* dataSet
                = measurement && repository ? measurement->GetDataSet(token.GetDataSetID()) : nullptr;
            if (!dataSet || dataSet->GetDataGroup() != 12)
                continue;
        }
        renderer->SetShown(false);
    }
    return mRenderers.size();
}

// Renderers already in the wanted state are passed over, so they add no undo step. With undoable
// set, each changed renderer gets a step of its own.
void ZRenderSet::SetRenderersShownForToken(const ZDataToken& token, bool show, bool undoable)
{
    const int32_t mode = CompareModeFor(token);
    for (ZTwoDimensionDataRender* renderer : qAsConst(mRenderers)) {
        if (renderer->UsesDataToken(token, mode) && renderer->GetBasicProperties().mShowRenderer != show)
            ChangeShown(renderer, show, undoable);
    }
}

// Without undo, or without an undo stack, the renderer is changed at once; otherwise the change is
// left to the pushed command.
void ZRenderSet::ChangeShown(ZTwoDimensionDataRender* renderer, bool show, bool undoable)
{
    ZUndoStack* stack = undoable ? ZUndoStack::Instance() : nullptr;
    if (!stack) {
        renderer->SetShown(show);
        return;
    }
    stack->Push(new ZRedoUndoBasicPropertyChange(&renderer->GetBasicProperties(), ShowRendererKind, show));
}

// Needs the aggregator and the plot area, and leaves the ranges alone when the plot area's
// auto-scaling behaviour for new data sets is 0.
void ZRenderSet::RecomputeRangesAfterAdding()
{
    if (mRendererAggregator && mPlotArea && mPlotArea->GetAutoScalingBehaviorWhenNewDataSetAdded() != 0)
        mRendererAggregator->RecomputeRanges(ReasonInputsAdded);
}

void ZRenderSet::AddCurveFit(const QList<ZTwoDimensionDataRender*>&, int, bool)
{
}

void ZRenderSet::RemoveCurveFit(const QList<ZTwoDimensionDataRender*>&, int, bool)
{
}

// The setting is kept in the plot area's properties and not per renderer, so the list is not
// consulted.
void ZRenderSet::SetCurveFitVisibility(const QList<ZTwoDimensionDataRender*>&, bool show)
{
    if (ZDataRenderBasicProperties* plotArea = mPlotArea ? mPlotArea->GetBasicProperties() : nullptr)
        plotArea->SetShowCurveFits(show);
}

// When several renderers use the token, the last in the list answers; null means that none does.
ZCurveFitDisplayItem* ZRenderSet::GetCurveFitForToken(const ZDataToken& token) const
{
    const int32_t mode = CompareModeFor(token);
    ZTwoDimensionDataRender* last = nullptr;
    for (ZTwoDimensionDataRender* renderer : mRenderers) {
        if (renderer->UsesDataToken(token, mode))
            last = renderer;
    }
    return last ? last->GetLastChildItem() : nullptr;
}

// A null record stands for the plot area's properties, and without those the new record keeps its
// defaults. The record passed in is only read: its copy is what the render set stores.
void ZRenderSet::SetRendererAppearance(const QUuid& euid, const ZDataRenderBasicProperties* record)
{
    const ZDataRenderBasicProperties* source
        = record ? record : (mPlotArea ? mPlotArea->GetBasicProperties() : nullptr);
    auto* copy = new ZDataRenderBasicProperties;
    if (source)
        copy->CopyBasicProperties(*source);
    AdoptRendererAppearance(euid, copy);
}

// Takes over the record and deletes the one it replaces, so the caller must not delete it
// afterwards.
void ZRenderSet::AdoptRendererAppearance(const QUuid& euid, ZDataRenderBasicProperties* record)
{
    auto found = mInputProperties.find(euid);
    if (found == mInputProperties.end()) {
        mInputProperties.insert(euid, record);
        return;
    }
    // Passing the record that is already stored must change nothing; without this check it would
    // be deleted while the map still points to it.
    if (found.value() != record)
        delete std::exchange(found.value(), record);
}

// The record stays the render set's own; null means that the source has none.
ZDataRenderBasicProperties* ZRenderSet::GetRendererAppearance(const QUuid& euid) const
{
    return mInputProperties.value(euid, nullptr);
}

// Takes the record out of the map, so from here on the caller has to delete it or hand it to
// AdoptRendererAppearance.
ZDataRenderBasicProperties* ZRenderSet::TakeRendererAppearance(const QUuid& euid)
{
    return mInputProperties.take(euid);
}

void ZRenderSet::RemoveAllRenderers()
{
    for (QList<ZTwoDimensionDataRender*>* list : { &mRenderers, &mParkedRenderers, &mDetachedRenderers }) {
        // The member list is emptied before its renderers are deleted, so code that runs during
        // the deletion finds no pointer in it to a renderer already gone. Unlike
        // RemoveRenderersOfToken, this method does not itself tell the plot area.
        const QList<ZTwoDimensionDataRender*> renderers = std::exchange(*list, {});
        for (ZTwoDimensionDataRender* renderer : renderers) {
            Forget(renderer);
            LeaveAggregator(renderer);
            delete renderer;
        }
    }
}

// Cuts a renderer loose from this render set without deleting it and makes owner its new owner.
// With remember false, the state saved earlier stays the one that AttachRenderers restores.
void ZRenderSet::Detach(
    ZTwoDimensionDataRender* renderer, ITwoDimensionDataRendererOwner* owner, bool remember)
{
    if (remember)
        renderer->RememberShownState();
    // Hidden while it still has its aggregator and axes, because a shown renderer leaves the
    // aggregator by being hidden.
    renderer->SetShown(false);
    renderer->mActive = false;
    renderer->ActiveChanged();
    renderer->SetAggregator(nullptr);
    // The axes are the plot area's and may go before the new owner lets go of the renderer.
    renderer->SetXAxis(nullptr);
    renderer->SetYAxis(nullptr);
    renderer->SetCurveFitOwner(nullptr);
    renderer->SetOwner(owner);
    // The last argument is false where RemoveRenderersOfToken passes true: here the renderer lives
    // on.
    if (mPlotArea)
        mPlotArea->RendererRemoved(this, renderer, false);
}

// Gives both lists to the caller and leaves the members empty. They are emptied before the first
// Detach, so when the plot area hears of a removal the renderer is no longer in the render set's
// lists.
void ZRenderSet::DetachRenderers(ITwoDimensionDataRendererOwner* owner,
    QList<ZTwoDimensionDataRender*>& renderers, QList<ZTwoDimensionDataRender*>& parked)
{
    renderers = std::exchange(mRenderers, {});
    parked = std::exchange(mParkedRenderers, {});
    for (const QList<ZTwoDimensionDataRender*>* list : { &renderers, &parked }) {
        for (ZTwoDimensionDataRender* renderer : *list)
            Detach(renderer, owner);
    }
}

// Does the same as DetachRenderers for the renderers of one token; whatever the two output lists
// held before is dropped.
void ZRenderSet::DetachRenderersOfToken(const ZDataToken& token, ITwoDimensionDataRendererOwner* owner,
    QList<ZTwoDimensionDataRender*>& renderers, QList<ZTwoDimensionDataRender*>& parked)
{
    const int32_t mode = CompareModeFor(token);
    const auto take = [&](QList<ZTwoDimensionDataRender*>& from, QList<ZTwoDimensionDataRender*>& to) {
        to.clear();
        // All matches move to the other list before the first is detached, so the calls that
        // Detach makes cannot disturb this loop.
        for (int index = 0; index < from.size();) {
            if (from.at(index)->UsesDataToken(token, mode))
                to.append(from.takeAt(index));
            else
                ++index;
        }
        for (ZTwoDimensionDataRender* renderer : qAsConst(to))
            Detach(renderer, owner);
    };
    take(mRenderers, renderers);
    take(mParkedRenderers, parked);
}

// Takes back what the detaching methods gave away and leaves both passed lists empty. Renderers
// are appended, so the order can change: from A, B, C, detaching A and attaching it again gives B,
// C, A, and methods that take the last match then prefer A.
void ZRenderSet::AttachRenderers(
    QList<ZTwoDimensionDataRender*>& renderers, QList<ZTwoDimensionDataRender*>& parked)
{
    for (ZTwoDimensionDataRender* renderer : std::exchange(renderers, {})) {
        mRenderers.append(renderer);
        renderer->SetOwner(this);
        renderer->SetCurveFitOwner(this);
        renderer->SetXAxis(GetIndependentAxis());
        renderer->SetYAxis(mDependentAxis.data());
        // The axes and the aggregator have to be in place before SetShown, because a renderer
        // joins the aggregator when it is shown. The saved states were recorded by
        // RememberShownState before Detach hid the renderer.
        renderer->SetAggregator(mRendererAggregator);
        renderer->mActive = renderer->GetSavedActive();
        renderer->ActiveChanged();
        renderer->SetShown(renderer->GetSavedShowRenderer());
    }
    for (ZTwoDimensionDataRender* renderer : std::exchange(parked, {})) {
        mParkedRenderers.append(renderer);
        renderer->SetOwner(this);
        renderer->SetCurveFitOwner(this);
        renderer->SetXAxis(GetIndependentAxis());
        renderer->SetYAxis(mDependentAxis.data());
        renderer->SetAggregator(mRendererAggregator);
        // Parked renderers stay hidden, off the axes' lists.
        renderer->SetShown(false);
    }
}

void ZRenderSet::UpdateRendererGeometry()
{
    for (ZTwoDimensionDataRender* renderer : qAsConst(mRenderers))
        renderer->FitToDataArea();
}

// Covers 1014 and 1015, the run and trial parameters, and also 1016 and 1017. It is therefore
// wider than the test of the independent side in RunValuesTokenFor, which takes only the first
// two.
bool ZRenderSet::IsDataParameterType(int32_t type)
{
    return type >= 1014 && type <= 1017;
}
