/*
 * Joins the renderers and input tokens drawn against one dependent axis to the plot area that
 * holds the independent axis. Questions about the independent side and requests to add or remove
 * axes and panes go on to the plot area, with a default answer or no effect while there is none.
 * Edits of appearance or measurement are wrapped in undo commands, one for each renderer and
 * property or for each measurement. Range questions are answered from the renderer aggregator,
 * widened by the value ranges that the two axes report.
 */
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZAdapterSetting.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/NamingConventionID.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ISingleValueDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZAdapterToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/IRenderSetOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataRenderBasicProperties.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZHeldRenderers.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRedoUndoBasicPropertyChange.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRedoUndoDataPropertiesStatisticsChange.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRedoUndoRenderSetDependentMeasurementChange.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRedoUndoRendererVisibilityChange.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSetAggregator.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZTwoDimensionDataRenderAggregator.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRendererInputDefinition.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Tells where zero lies in low to high, as the sizes of the parts above and below it with the
// larger one as 1. A range of -5 to 10 gives side 3, pos 1 and neg 0.5; -10 to 5 gives side 2, pos
// 0.5 and neg 1. A range without zero gives the ratio of its near end to its far end: 2 to 10
// gives side 0 and pos 0.2, -10 to -2 gives side 1 and neg 0.2.
void ProportionsOf(double low, double high, int& side, double& pos, double& neg)
{
    if (low <= 0.0 && 0.0 <= high) {
        if (high >= std::fabs(low)) {
            side = 3;
            pos = 1.0;
            // High is zero here only for the range 0 to 0, which must not divide.
            neg = high != 0.0 ? std::fabs(low / high) : 0.0;
        } else {
            side = 2;
            neg = 1.0;
            pos = std::fabs(high / low);
        }
    } else if (high < 0.0) {
        side = 1;
        pos = 0.0;
        neg = high / low;
    } else {
        side = 0;
        pos = low / high;
        neg = 0.0;
    }
}
} // namespace

// For a measurement-wide token the data set plays no part in the comparison; any other token has
// to match in both source and data set.
int32_t ZRenderSet::CompareModeFor(const ZDataToken& token)
{
    return token.IsMeasurementWide() ? CompareSource : CompareSourceAndDataSet;
}

// Without a repository no two tokens match, not even equal ones, so IsTokenDisplayed then answers
// false.
bool ZRenderSet::TokensMatch(const ZDataToken& first, const ZDataToken& second, int32_t mode)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    return repository && repository->TokensMatch(first, second, mode);
}

// The lifetime object ends with the set, so a holder of a weak pointer to it can tell that the set
// is gone before using a plain pointer to it.
ZRenderSet::ZRenderSet(IRenderSetOwner* plotArea, ITwoDimensionDataRenderAggregatorOwner* aggregator)
    : mPlotArea(plotArea)
    , mRenderSetAggregator(aggregator)
    , mInstanceId(TakeNextInstanceId())
    , mLifetime(std::make_shared<char>(0))
{
    // The set owns this record and deletes it; the plot area's record only serves as the template
    // for its first values.
    mBasicProperties = new ZDataRenderBasicProperties;
    if (mPlotArea) {
        if (ZDataRenderBasicProperties* template_ = mPlotArea->GetBasicProperties())
            mBasicProperties->CopyBasicProperties(*template_);
    }
    // Stays null when no aggregator owner is given, so each use of the renderer aggregator has to
    // check for it.
    if (mRenderSetAggregator)
        mRendererAggregator = new ZTwoDimensionDataRenderAggregator(this, mRenderSetAggregator);
}

ZRenderSet::~ZRenderSet()
{
    // The loop ends only because unsubscribing takes the source out of the list; a version that
    // left it there would run forever.
    while (!mSubscribedSources.isEmpty())
        UnsubscribeDataSource(mSubscribedSources.first());
    // The list is emptied before the deletes, so code that a delete calls back into does not find
    // half-deleted entries. The renderers go before the aggregator, which LeaveAggregator still
    // needs to drop their records.
    qDeleteAll(std::exchange(mHeldRenderers, {}));
    RemoveAllRenderers();
    delete std::exchange(mRendererAggregator, nullptr);
    // The axis is not deleted here. It only loses its owner, which SetDependentAxis had set to
    // this object.
    if (mDependentAxis)
        mDependentAxis->SetOwner(nullptr);
    qDeleteAll(mInputs);
    mInputs.clear();
    qDeleteAll(mInputProperties);
    mInputProperties.clear();
    delete mBasicProperties;
}

// The plot area is reached as an axis owner by a cast across interfaces. The cast gives null both
// for a missing plot area and for one that does not own axes, and the answer is then false.
bool ZRenderSet::AskRenderSet(ZLinearAxis* axis)
{
    auto* plotArea = dynamic_cast<ILinearAxisOwner*>(mPlotArea.get());
    return plotArea != nullptr && plotArea->AskRenderSet(axis);
}

QString ZRenderSet::GetOwnerName() const
{
    return QStringLiteral("ZRenderSet");
}

// Moves the set to another plot area, or hands it its first one. The previous plot area hears of
// each input leaving, then the next one of each input arriving. Null only clears the pointer: no
// input is reported as removed and the renderers are not touched. With the same plot area again,
// the inputs are not reported and only the renderers are refitted.
void ZRenderSet::SetPlotArea(ZPlotArea* plotArea)
{
    if (!plotArea) {
        mPlotArea = nullptr;
        return;
    }
    SetRenderSetAggregator(plotArea->GetRenderSetAggregator());
    IRenderSetOwner* previous = mPlotArea;
    IRenderSetOwner* next = plotArea;
    if (previous && previous != next) {
        for (const ZDataToken* input : qAsConst(mInputs))
            previous->InputRemoved(this, *input);
    }
    // Switched before the next plot area hears of the inputs, so whatever it asks the set in
    // return is answered from the new plot area.
    mPlotArea = next;
    if (previous != next) {
        for (const ZDataToken* input : qAsConst(mInputs))
            next->InputAdded(this, *input);
    }
    ZLinearAxis* independentAxis = plotArea->GetIndependentAxis();
    const ZDataToken independentToken = plotArea->GetIndependentToken();
    for (ZTwoDimensionDataRender* renderer : qAsConst(mRenderers)) {
        renderer->SetPlotArea(plotArea);
        if (previous != next) {
            renderer->SetXAxis(independentAxis);
            // A renderer made without a plot area draws over nothing yet: it takes the pane's measurement.
            ZData::IDataBundle2D* bundle = renderer->GetBundle();
            // Input 0 is the independent one. A bundle that already has a source there keeps it.
            if (!previous && bundle && !independentToken.GetEUID().isNull() && !bundle->HasInputDataSource(0))
                bundle->SetInput(0, independentToken);
            if (renderer->mShowRenderer)
                renderer->ShowRendererChanged();
        }
        renderer->FitToDataArea();
    }
}

// The renderer aggregator is kept with its records and only pointed at its new owner.
void ZRenderSet::SetRenderSetAggregator(ITwoDimensionDataRenderAggregatorOwner* aggregator)
{
    if (aggregator == mRenderSetAggregator)
        return;
    mRenderSetAggregator = aggregator;
    if (mRendererAggregator)
        mRendererAggregator->SetOwner(aggregator);
}

void ZRenderSet::SetFont(const QFont& font)
{
    for (ZTwoDimensionDataRender* renderer : qAsConst(mRenderers)) {
        renderer->GetBasicProperties().SetFont(font);
    }
}

void ZRenderSet::PassPointToRenderers(const QPointF& point)
{
    for (ZTwoDimensionDataRender* renderer : qAsConst(mRenderers))
        renderer->ReceivePoint(point);
}

namespace {
// On the main stack, which carries it out; without one it is carried out and dropped.
void PushOrRun(QUndoCommand* command, bool push)
{
    ZUndoStack::PushOn(push ? ZUndoStack::Instance() : nullptr, command);
}

// Kind 1 takes x as the new offset, kinds 2 and 3 move the current offset up or down by x minor
// divisions, and other kinds reset it to 0. With a major division of 10 split into 5 minor ones a
// step is 2, so kind 2 with x 3 takes an offset of 4 to 10. Without minor divisions the step is a
// whole major division.
double OffsetFor(int kind, double current, double x, const ZLinearAxis& axis)
{
    const ZLinearScaleValues& scale = axis.GetScaleValues();
    const double minorCount = scale.GetNumberOfMinorDivisions();
    const double minorStep = scale.GetMajorDivisionSize() / (minorCount > 0.0 ? minorCount : 1.0);
    switch (kind) {
    case 1:
        return x;
    case 2:
        return current + x * minorStep;
    case 3:
        return current - x * minorStep;
    default:
        return 0.0;
    }
}
} // namespace

// Axes 0 changes both offsets, 1 only the dependent and 2 only the independent one. Both axes must
// exist even when one offset is asked for. Relative kinds start from each renderer's own offset,
// so renderers that were apart stay apart. Two active renderers with axes 0 make four commands.
void ZRenderSet::SetOffsetsUndoable(int axes, int kind, double x)
{
    ZLinearAxis* independent = GetIndependentAxis();
    if (!mDependentAxis || !independent || axes < 0 || axes > 2)
        return;
    QList<ZTwoDimensionDataRender*> active;
    GetActiveRenderers(active);
    for (ZTwoDimensionDataRender* renderer : qAsConst(active)) {
        ZDataRenderBasicProperties& properties = renderer->GetBasicProperties();
        if (axes != 2) {
            const double value = OffsetFor(kind, properties.mDependentOffset, x, *mDependentAxis);
            PushOrRun(new ZRedoUndoBasicPropertyChange(
                          &properties, ZDataRenderBasicProperties::KindDependentOffset, value),
                true);
        }
        if (axes != 1) {
            const double value = OffsetFor(kind, properties.mIndependentOffset, x, *independent);
            PushOrRun(new ZRedoUndoBasicPropertyChange(
                          &properties, ZDataRenderBasicProperties::KindIndependentOffset, value),
                true);
        }
    }
}

void ZRenderSet::SetAreaUnderCurveUndoable(bool show)
{
    QList<ZTwoDimensionDataRender*> active;
    GetActiveRenderers(active);
    for (ZTwoDimensionDataRender* renderer : qAsConst(active)) {
        PushOrRun(new ZRedoUndoBasicPropertyChange(&renderer->GetBasicProperties(),
                      ZDataRenderBasicProperties::KindShowAreaUnderCurve, show),
            true);
    }
}

void ZRenderSet::SetSmoothingSpanUndoable(int span)
{
    QList<ZTwoDimensionDataRender*> active;
    GetActiveRenderers(active);
    for (ZTwoDimensionDataRender* renderer : qAsConst(active)) {
        PushOrRun(new ZRedoUndoBasicPropertyChange(&renderer->GetBasicProperties(),
                      ZDataRenderBasicProperties::KindDataSmoothingSpan, int32_t(span)),
            true);
    }
}

void ZRenderSet::SetTokenRenderersVisible(const ZDataToken& token, bool visible, bool pushUndo)
{
    const int flags = token.IsMeasurementWide() ? 16 : 48;
    QList<QUndoCommand*> commands;
    for (ZTwoDimensionDataRender* renderer : qAsConst(mRenderers)) {
        const ZDataRenderBasicProperties& properties = renderer->GetBasicProperties();
        if (properties.mShowRenderer && !properties.mLockRenderer && renderer->UsesDataToken(token, flags))
            commands.append(new ZRedoUndoRendererVisibilityChange(&renderer->GetBasicProperties(), visible));
    }
    // The commands are run only after the search is over. Running one tells the renderer's owner,
    // which could change the renderer list or the flags that the loop above tests.
    for (QUndoCommand* command : qAsConst(commands))
        PushOrRun(command, pushUndo);
}

// Codes 0 to 4 become one flag each, and a code left out is passed as false: the codes 0 and 3
// give true, false, false, true, false. Other codes have no effect. Only active renderers get a
// command.
void ZRenderSet::SetStatisticsUndoable(bool selected, bool tabular, const QVector<int>& codes, bool pushUndo)
{
    for (ZTwoDimensionDataRender* renderer : qAsConst(mRenderers)) {
        if (!renderer->GetBasicProperties().mActive)
            continue;
        PushOrRun(new ZRedoUndoDataPropertiesStatisticsChange(&renderer->GetBasicProperties(), selected,
                      tabular, codes.contains(0), codes.contains(1), codes.contains(2), codes.contains(3),
                      codes.contains(4)),
            pushUndo);
    }
}

// Shows the last run of the token's measurement, through the renderer that already draws it or
// else a new one. Sources that are no measurement, or that hold a single value, are left alone.
void ZRenderSet::ShowLatestDataSet(const ZDataToken& token)
{
    ZData::IDataSource* source = FindSource(token.GetEUID());
    auto* measurement = dynamic_cast<ZData::IDataMeasurement*>(source);
    if (!measurement || dynamic_cast<ZData::ISingleValueDataSource*>(source))
        return;
    ShowRunsOfSource(source, false);
    QList<ZDataSet*> runs;
    GetCandidateRuns(token, runs);
    if (runs.isEmpty())
        return;
    // The last candidate is taken as the latest, so this relies on the order in which
    // GetCandidateRuns lists the runs.
    const ZDataToken latest = runs.last()->GetToken();
    for (ZTwoDimensionDataRender* renderer : qAsConst(mRenderers)) {
        if (renderer->UsesDataToken(latest, CompareSourceAndDataSet)) {
            renderer->SetShown(true);
            return;
        }
    }
    // Such a token does not name one run, so there is nothing to make a renderer for.
    if (latest.GetEUID().isNull() || latest.IsMeasurementWide())
        return;
    if (ZTwoDimensionDataRender* renderer = CreateRendererForRun(latest, false))
        renderer->SetShown(true);
}

void ZRenderSet::StoreDataRangeAsCommanded()
{
    double mins[2] = { 0.0, 0.0 };
    double maxs[2] = { 0.0, 0.0 };
    bool hasY = false;
    // Whatever it answers; the axis refuses the 0 to 0 of no data.
    GetDataRange(mins, maxs, hasY);
    if (mDependentAxis)
        mDependentAxis->SetLastCommandedRange(mins[1], maxs[1]);
}

ZLinearAxis* ZRenderSet::GetDependentAxis() const
{
    return mDependentAxis.data();
}

// Being the owner is what brings the axis's requests, such as a change of measurement, to this
// set.
void ZRenderSet::SetDependentAxis(ZLinearAxis* axis)
{
    mDependentAxis = axis;
    if (axis)
        axis->SetOwner(this);
}

// Safe to repeat for the same renderer: it is listed and linked once. It leaves the parked list in
// either case, so that it does not count as shown and parked at once.
void ZRenderSet::Adopt(ZTwoDimensionDataRender* renderer)
{
    if (!mRenderers.contains(renderer)) {
        mRenderers.append(renderer);
        renderer->SetOwner(this);
        renderer->SetCurveFitOwner(this);
    }
    mParkedRenderers.removeOne(renderer);
}

// Cuts only the links back to this set. The renderer stays in the lists that hold it, and in the
// aggregator until LeaveAggregator.
void ZRenderSet::Forget(ZTwoDimensionDataRender* renderer)
{
    renderer->SetOwner(nullptr);
    renderer->SetCurveFitOwner(nullptr);
}

void ZRenderSet::LeaveAggregator(ZTwoDimensionDataRender* renderer)
{
    // The aggregator must never keep a record of a renderer about to be deleted, nor a renderer let
    // go of the aggregator; the renderer's own second removal finds nothing.
    if (mRendererAggregator)
        mRendererAggregator->RemoveRenderer(renderer);
    renderer->SetAggregator(nullptr);
}

// Chooses the naming convention for the axis's data selector. Several inputs share the axis, so no
// single source can name it and the generic type is used.
int ZRenderSet::GetDataSelectorMode() const
{
    if (mInputs.size() > 1)
        return ZData::NamingConventionID::GenericTypeName;
    // One measurement is named as its source is shown everywhere else (a track's "y", as its table
    // column and the legend read it): the input's source, or the one the axis shows.
    ZDataRepository* repository = ZDataRepository::Instance();
    const ZDataToken* token = mInputs.isEmpty() ? nullptr : mInputs.first();
    ZData::IDataSource* source = repository && token && !token->GetEUID().isNull()
        ? repository->GetDataSource(token->GetEUID())
        : nullptr;
    ZData::IDataBundle* shown = mDependentAxis ? mDependentAxis->GetBundle() : nullptr;
    const int input = mDependentAxis ? mDependentAxis->GetBundleInput() : 0;
    // The bundle shown on the axis is asked only when the first input led to no source, for
    // example because the set has no inputs.
    if (!source && shown && shown->HasInputDataSource(input))
        source = shown->GetInputDataSource(input);
    const int convention = source ? source->GetNamingConvention() : ZData::NamingConventionID::LongName;
    // A convention outside GenericTypeName to MeasurementName falls back to LongName, as a missing
    // source does.
    return convention >= ZData::NamingConventionID::GenericTypeName
            && convention <= ZData::NamingConventionID::MeasurementName
        ? convention
        : ZData::NamingConventionID::LongName;
}

// The first input stands for the whole set, so the order of the inputs matters.
ZDataToken ZRenderSet::GetDependentToken() const
{
    return mInputs.isEmpty() ? ZDataToken::Null() : *mInputs.first();
}

ZDataToken ZRenderSet::GetTokenAt(int index) const
{
    return index >= 0 && index < mInputs.size() ? *mInputs.at(index) : ZDataToken::Null();
}

// Appends without clearing, and returns the number of inputs, not the length of the list. Three
// inputs added to a list of two give a list of five and the answer 3.
int ZRenderSet::GetDisplayedDataSourceTokens(QVector<ZDataToken>& tokens) const
{
    for (const ZDataToken* token : mInputs)
        tokens.append(*token);
    return mInputs.size();
}

// The token asked about sets the comparison, not the inputs: a measurement-wide token finds an
// input of its source whatever data set that input names.
bool ZRenderSet::IsTokenDisplayed(const ZDataToken& token) const
{
    const int32_t mode = CompareModeFor(token);
    for (const ZDataToken* input : mInputs) {
        if (TokensMatch(token, *input, mode))
            return true;
    }
    return false;
}

// Inputs that are data sets of one source share its id and add one entry between them.
void ZRenderSet::CollectDataSourceIds(QSet<QUuid>& ids) const
{
    for (const ZDataToken* input : mInputs)
        ids.insert(input->GetEUID());
}

// Index 0 is the independent range and index 1 the dependent one. The answer is true only if a
// dependent range was found; an independent range alone is written but still answers false. What
// is not found is left as it was, and hasY is set but not cleared, so callers fill all of them
// beforehand. hasY tells that the dependent range came from the aggregator, not just from the
// axis.
bool ZRenderSet::GetDataRange(double mins[2], double maxs[2], bool& hasY)
{
    bool answer = false;
    bool independentSet = false;
    ZLinearAxis* independentAxis = GetIndependentAxis();
    ZLinearAxis* dependentAxis = mDependentAxis.data();
    if (mRendererAggregator) {
        const QList<ZPhysicalQuantity> dependent = mRendererAggregator->GetDependentRange();
        const QList<ZPhysicalQuantity> independent = mRendererAggregator->GetIndependentRange();
        if (dependent.size() >= 2 && dependent.at(0).IsSet() && dependent.at(1).IsSet()) {
            mins[1] = dependent.at(0).GetValue();
            maxs[1] = dependent.at(1).GetValue();
            hasY = true;
            // Padding belongs to the fitted data alone; the values that the axes report are merged
            // in afterwards without it.
            PadFittedRange(dependentAxis, true, mins[1], maxs[1]);
            answer = true;
        }
        if (independent.size() >= 2 && independent.at(0).IsSet() && independent.at(1).IsSet()) {
            mins[0] = independent.at(0).GetValue();
            maxs[0] = independent.at(1).GetValue();
            independentSet = true;
            PadFittedRange(independentAxis, false, mins[0], maxs[0]);
        }
    }
    double low = 0.0, high = 0.0;
    if (dependentAxis && dependentAxis->GetCustomersValueRange(low, high)) {
        // The union of both ranges: 2 to 8 from the data and 5 to 12 from the axis give 2 to 12.
        // Without a range from the data the axis's own is taken as it is, since the zeros of the
        // caller must not widen it.
        mins[1] = answer ? std::min(mins[1], low) : low;
        maxs[1] = answer ? std::max(maxs[1], high) : high;
        answer = true;
    }
    if (independentAxis && independentAxis->GetCustomersValueRange(low, high)) {
        mins[0] = independentSet ? std::min(mins[0], low) : low;
        maxs[0] = independentSet ? std::max(maxs[0], high) : high;
    }
    return answer;
}

// Fits the axes asked for at once if a dependent range is known. Otherwise it has the aggregator
// work out the ranges, and no axis changes here.
void ZRenderSet::ScaleToFitData(bool dependent, bool independent)
{
    double mins[2] = { 0.0, 0.0 };
    double maxs[2] = { 0.0, 0.0 };
    bool hasY = false;
    if (GetDataRange(mins, maxs, hasY)) {
        if (dependent && mDependentAxis)
            mDependentAxis->SetRange(mins[1], maxs[1]);
        if (independent) {
            if (ZLinearAxis* axis = GetIndependentAxis())
                axis->SetRange(mins[0], maxs[0]);
        }
    } else if (mRendererAggregator) {
        // The answer comes back later through the plot area's collector.
        mRestoreIndependent = independent;
        // The flag is stored before the request, so the answer finds it however soon it comes.
        mRendererAggregator->RecomputeRanges(2);
    }
}

void ZRenderSet::RecomputeAggregatorRanges(int reason)
{
    if (mRendererAggregator)
        mRendererAggregator->RecomputeRanges(reason);
}

void ZRenderSet::AnswerRangesFromRows()
{
    if (mRendererAggregator)
        mRendererAggregator->AnswerRangesFromRows();
}

// Gives the setting to input 0 of each shown renderer that has a bundle, and reports each one to
// the plot area with the same values as a token.
void ZRenderSet::SetIndependentAdapter(const ZAdapterSetting& setting)
{
    const ZAdapterToken description(setting.mAction, setting.mRank, setting.mReserved, setting.mParameter1,
        setting.mParameter2, setting.mParameter3);
    for (ZTwoDimensionDataRender* renderer : qAsConst(mRenderers)) {
        if (!renderer->GetBasicProperties().mShowRenderer || !renderer->GetBundle())
            continue;
        renderer->GetBundle()->SetInputAdapter(0, setting);
        if (mPlotArea)
            mPlotArea->AdapterApplied(this, renderer->GetDataToken(), false, description);
    }
    // The adapter changes the independent values, so ranges worked out before no longer fit them.
    // Once after the loop is enough for all renderers.
    RecomputeAggregatorRanges(2);
}

void ZRenderSet::GetRendererInputDefinitions(
    QVector<ZTwoDimensionDataRendererInputDefinition>& out, bool activeOnly) const
{
    // A definition's copy subscribes to its bundle: no copies for growing the list.
    out.reserve(out.size() + mRenderers.size());
    for (ZTwoDimensionDataRender* renderer : mRenderers) {
        if (activeOnly && !renderer->GetBasicProperties().mActive)
            continue;
        ZTwoDimensionDataRendererInputDefinition definition(renderer);
        // The set's instance id marks its definitions, so those of several sets can share one list
        // and still be told apart.
        definition.SetKind(mInstanceId);
        out.append(definition);
    }
}

// Appends the definitions of the renderers that use the token, hidden and inactive ones included.
void ZRenderSet::GetRendererInputDefinitionsForToken(
    const ZDataToken& token, QVector<ZTwoDimensionDataRendererInputDefinition>& out) const
{
    const int32_t mode = CompareModeFor(token);
    for (ZTwoDimensionDataRender* renderer : mRenderers) {
        if (!renderer->UsesDataToken(token, mode))
            continue;
        ZTwoDimensionDataRendererInputDefinition definition(renderer);
        definition.SetKind(mInstanceId);
        out.append(definition);
    }
}

// Parked renderers are converted too, so that one taken back by Adopt is in the same unit as the
// others.
void ZRenderSet::SetIndependentUnitType(int unitType)
{
    for (const QList<ZTwoDimensionDataRender*>* list : { &mRenderers, &mParkedRenderers }) {
        for (ZTwoDimensionDataRender* renderer : *list) {
            if (ZData::IDataBundle2D* bundle = renderer->GetBundle())
                bundle->SetInputUnit(0, unitType);
        }
    }
}

// Bundles without a selection set take the graph's id as theirs, and one that already has a
// selection set keeps it. A null id is stored but not passed on, so the bundles keep what they
// had.
void ZRenderSet::SetGraphIdentifier(const QUuid& id)
{
    mGraphIdentifier = id;
    if (id.isNull())
        return;
    for (const QList<ZTwoDimensionDataRender*>* list : { &mRenderers, &mParkedRenderers }) {
        for (ZTwoDimensionDataRender* renderer : *list) {
            ZData::IDataBundle2D* bundle = renderer->GetBundle();
            if (bundle && bundle->GetSelectionSetId().isNull())
                bundle->SetSelectionSetId(id);
        }
    }
}

// The first renderer answers for the whole set; without renderers or without its bundle the id is
// null.
QUuid ZRenderSet::GetSelectionSetId() const
{
    ZData::IDataBundle2D* bundle = mRenderers.isEmpty() ? nullptr : mRenderers.first()->GetBundle();
    return bundle ? bundle->GetSelectionSetId() : QUuid();
}

ZLinearAxis* ZRenderSet::GetIndependentAxis() const
{
    return mPlotArea ? mPlotArea->GetIndependentAxis() : nullptr;
}

ZDataToken ZRenderSet::GetIndependentToken() const
{
    return mPlotArea ? mPlotArea->GetIndependentToken() : ZDataToken::Null();
}

QString ZRenderSet::GetIndependentSourceName() const
{
    return mPlotArea ? mPlotArea->GetIndependentSourceName() : GetPlotAreaNotAvailableText();
}

// A token that leads to no source still gets a readable name, so callers can show the answer
// without checking it.
QString ZRenderSet::GetDataSourceName(const ZDataToken& token)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    ZData::IDataSource* source
        = repository && !token.GetEUID().isNull() ? repository->GetDataSource(token.GetEUID()) : nullptr;
    return source ? source->GetDisplayShortName() : QStringLiteral("Unknown Data Source");
}

QString ZRenderSet::GetDataSourceLongName(const ZDataToken& token)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    ZData::IDataSource* source
        = repository && !token.GetEUID().isNull() ? repository->GetDataSource(token.GetEUID()) : nullptr;
    return source ? source->GetDisplayLongName() : QStringLiteral("Unknown Data Source");
}

// Gives the place of zero on both axes in the form that ProportionsOf describes. The result tells
// whether the aggregator had a dependent range, so it can be false although the proportions come
// from values that the axes report.
bool ZRenderSet::GetZeroProportions(
    int& sideX, double& posX, double& negX, int& sideY, double& posY, double& negY)
{
    double mins[2] = { 0.0, 0.0 };
    double maxs[2] = { 0.0, 0.0 };
    bool hasY = false;
    if (!GetDataRange(mins, maxs, hasY)) {
        mins[0] = -1.0;
        maxs[0] = 10.0;
        mins[1] = -1.0;
        maxs[1] = 1.0;
    }
    ProportionsOf(mins[0], maxs[0], sideX, posX, negX);
    ProportionsOf(mins[1], maxs[1], sideY, posY, negY);
    return hasY;
}

// Widens the limits by the room that markers need beyond their points. Each side takes the largest
// margin among the shown renderers, turned from pixels into axis values. False means that no shown
// renderer reported margins, and the limits are then untouched. A missing axis adds nothing to its
// sides, but the answer is still true.
bool ZRenderSet::PadRangeForMarkers(
    bool padIndependent, bool padDependent, double& xMin, double& xMax, double& yMin, double& yMax) const
{
    bool found = false;
    double margins[4] = { 0.0, 0.0, 0.0, 0.0 };
    for (const ZTwoDimensionDataRender* renderer : mRenderers) {
        double left = 0.0, right = 0.0, bottom = 0.0, top = 0.0;
        if (!renderer->GetBasicProperties().mShowRenderer
            || !renderer->GetMarkerMargins(left, right, bottom, top))
            continue;
        found = true;
        margins[0] = std::max(margins[0], left);
        margins[1] = std::max(margins[1], right);
        margins[2] = std::max(margins[2], bottom);
        margins[3] = std::max(margins[3], top);
    }
    if (!found)
        return false;
    const ZLinearAxis* independent = mPlotArea ? mPlotArea->GetIndependentAxis() : nullptr;
    const ZLinearAxis* dependent = mDependentAxis.data();
    auto span = [](const ZLinearAxis* axis, double pixels, double low, double high) {
        // The fraction of a pixel is dropped, so a margin of 7.9 counts as 7.
        return axis ? axis->PixelsToValueSpanForRange(int(pixels), low, high) : 0.0;
    };
    // All four spans are worked out before a limit moves. If xMin were lowered first, the right
    // margin would be measured against a range that is already wider.
    const double left = span(independent, margins[0], xMin, xMax);
    const double right = span(independent, margins[1], xMin, xMax);
    const double bottom = span(dependent, margins[2], yMin, yMax);
    const double top = span(dependent, margins[3], yMin, yMax);
    if (padIndependent) {
        xMin -= left;
        xMax += right;
    }
    if (padDependent) {
        yMin -= bottom;
        yMax += top;
    }
    return true;
}

ZData::IDataSource* ZRenderSet::FindSource(const QUuid& euid) const
{
    ZDataRepository* repository = ZDataRepository::Instance();
    return repository && !euid.isNull() ? repository->GetDataSource(euid) : nullptr;
}

void ZRenderSet::PushCommand(QUndoCommand* command)
{
    ZUndoStack::PushOrRun(command);
}

// The final false is the only argument in which this command differs from that of
// ReplaceMeasurement. The axis is not needed, as the set has just one dependent axis.
void ZRenderSet::RequestMeasurementChange(
    ZLinearAxis*, const ZDataToken& newToken, const ZDataToken& oldToken)
{
    if (!IsKnownToken(newToken, "changing the dependent measurement"))
        return;
    PushCommand(new ZRedoUndoRenderSetDependentMeasurementChange(
        this, newToken, oldToken, GetDataSourceName(newToken), false));
}

void ZRenderSet::ReplaceMeasurement(ZLinearAxis*, const ZDataToken& newToken, const ZDataToken& oldToken)
{
    // The check comes before the command is made, so a refused token leaves no step behind to
    // undo.
    if (!IsKnownToken(newToken, "replacing the dependent measurement"))
        return;
    PushCommand(new ZRedoUndoRenderSetDependentMeasurementChange(
        this, newToken, oldToken, GetDataSourceName(newToken), true));
}

// The set does not manage axes or panes itself. This request and the three below go to the plot
// area if it is an axis owner, and otherwise do nothing.
void ZRenderSet::AddAxis()
{
    if (auto* plotArea = dynamic_cast<ILinearAxisOwner*>(mPlotArea.get()))
        plotArea->AddAxis();
}

void ZRenderSet::RemoveAxis(ZLinearAxis* axis)
{
    if (auto* plotArea = dynamic_cast<ILinearAxisOwner*>(mPlotArea.get()))
        plotArea->RemoveAxis(axis);
}

void ZRenderSet::AddPlotArea(ZLinearAxis* axis)
{
    if (auto* plotArea = dynamic_cast<ILinearAxisOwner*>(mPlotArea.get()))
        plotArea->AddPlotArea(axis);
}

void ZRenderSet::RemovePlotArea(ZLinearAxis* axis)
{
    if (auto* plotArea = dynamic_cast<ILinearAxisOwner*>(mPlotArea.get()))
        plotArea->RemovePlotArea(axis);
}
