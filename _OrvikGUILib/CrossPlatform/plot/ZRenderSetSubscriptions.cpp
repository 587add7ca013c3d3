#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataRead.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetAddedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetUndeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataParameterCalculation.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/ITrialMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSourceDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSourceUndeletedEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZCurveFitDisplayItem.h"
#include "_OrvikGUILib/CrossPlatform/plot/IRenderSetOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZHeldRenderers.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QLoggingCategory>

// The render set's subscriptions: the runs of its measurements and of its independent measurement,
// the trials of data-parameter sources, and the sources' deletion and restoration.

namespace {
Q_LOGGING_CATEGORY(renderSetSubscriptionLog, "velmarin.plot.renderset")

// What the reader of a data-parameter measurement's collection of trials reports as its kind.
constexpr int TrialCollectionInfoType = 13;
} // namespace

void ZRenderSet::SubscribeToDataSource(ZData::IDataSource* source)
{
    if (!source || mSubscribedSources.contains(source))
        return;
    mSubscribedSources.append(source);
    if (IsDataParameterType(source->GetSourceType())) {
        // Its runs follow trials: the trial events stand for the data-set events.
        if (auto* trials = dynamic_cast<ZData::ITrialMeasurement*>(source)) {
            trials->TrialAdded.AddHandler(ZTwoArgDelegate(this, &ZRenderSet::OnTrialEvent1));
            trials->TrialDeleting.AddHandler(ZTwoArgDelegate(this, &ZRenderSet::OnTrialEvent2));
            trials->TrialDeleted.AddHandler(ZTwoArgDelegate(this, &ZRenderSet::OnTrialEvent3));
            trials->TrialUndeleted.AddHandler(ZTwoArgDelegate(this, &ZRenderSet::OnTrialEvent4));
            trials->TrialRunAdded.AddHandler(ZTwoArgDelegate(this, &ZRenderSet::OnTrialEvent5));
            trials->TrialRunDeleted.AddHandler(ZTwoArgDelegate(this, &ZRenderSet::OnTrialEvent6));
        } else {
            qCWarning(renderSetSubscriptionLog)
                << "a data-parameter source without trials; its trials are not followed";
        }
    } else if (auto* measurement = dynamic_cast<ZData::IDataMeasurement*>(source)) {
        measurement->DataSetAdded.AddHandler(ZTwoArgDelegate(this, &ZRenderSet::OnDataSetAdded));
        measurement->DataSetDeleted.AddHandler(ZTwoArgDelegate(this, &ZRenderSet::OnDataSetDeleted));
        measurement->DataSetUndeleted.AddHandler(ZTwoArgDelegate(this, &ZRenderSet::OnDataSetUndeleted));
    }
    source->Deleted.AddHandler(ZTwoArgDelegate(this, &ZRenderSet::OnDataSourceDeleted));
    source->Undeleted.AddHandler(ZTwoArgDelegate(this, &ZRenderSet::OnDataSourceUndeleted));
}

void ZRenderSet::UnsubscribeDataSource(ZData::IDataSource* source)
{
    if (!source)
        return;
    if (mSubscribedSources.removeOne(source)) {
        // Both kinds of binding are looked for: a handler that was never bound is ignored.
        if (auto* trials = dynamic_cast<ZData::ITrialMeasurement*>(source)) {
            trials->TrialAdded.RemoveHandler(ZTwoArgDelegate(this, &ZRenderSet::OnTrialEvent1));
            trials->TrialDeleting.RemoveHandler(ZTwoArgDelegate(this, &ZRenderSet::OnTrialEvent2));
            trials->TrialDeleted.RemoveHandler(ZTwoArgDelegate(this, &ZRenderSet::OnTrialEvent3));
            trials->TrialUndeleted.RemoveHandler(ZTwoArgDelegate(this, &ZRenderSet::OnTrialEvent4));
            trials->TrialRunAdded.RemoveHandler(ZTwoArgDelegate(this, &ZRenderSet::OnTrialEvent5));
            trials->TrialRunDeleted.RemoveHandler(ZTwoArgDelegate(this, &ZRenderSet::OnTrialEvent6));
        }
        if (auto* measurement = dynamic_cast<ZData::IDataMeasurement*>(source)) {
            measurement->DataSetAdded.RemoveHandler(ZTwoArgDelegate(this, &ZRenderSet::OnDataSetAdded));
            measurement->DataSetDeleted.RemoveHandler(ZTwoArgDelegate(this, &ZRenderSet::OnDataSetDeleted));
            measurement->DataSetUndeleted.RemoveHandler(
                ZTwoArgDelegate(this, &ZRenderSet::OnDataSetUndeleted));
        }
        source->Deleted.RemoveHandler(ZTwoArgDelegate(this, &ZRenderSet::OnDataSourceDeleted));
        source->Undeleted.RemoveHandler(ZTwoArgDelegate(this, &ZRenderSet::OnDataSourceUndeleted));
    }
    // The independent handlers go whatever the source: only SetIndependentToken binds them again.
    UnsubscribeIndependent(FindMeasurement(mPlotArea ? mPlotArea->GetIndependentToken() : mIndependentToken));
}

ZData::IDataMeasurement* ZRenderSet::FindMeasurement(const ZDataToken& token) const
{
    return token.GetEUID().isNull() ? nullptr
                                    : dynamic_cast<ZData::IDataMeasurement*>(FindSource(token.GetEUID()));
}

void ZRenderSet::UnsubscribeIndependent(ZData::IDataMeasurement* measurement)
{
    if (!measurement)
        return;
    measurement->DataSetAdded.RemoveHandler(ZTwoArgDelegate(this, &ZRenderSet::OnIndependentDataSetAdded));
    measurement->DataSetDeleted.RemoveHandler(
        ZTwoArgDelegate(this, &ZRenderSet::OnIndependentDataSetDeleted));
    measurement->DataSetUndeleted.RemoveHandler(
        ZTwoArgDelegate(this, &ZRenderSet::OnIndependentDataSetUndeleted));
}

int32_t ZRenderSet::SourceTypeOf(const ZDataToken& token) const
{
    const ZData::IDataSource* source = FindSource(token.GetEUID());
    return source ? source->GetSourceType() : token.GetDataSourceType();
}

ZData::IDataParameterCalculation* ZRenderSet::FindCalculation(const ZDataToken& token) const
{
    ZData::IDataSource* source = FindSource(token.GetEUID());
    return source && IsDataParameterType(source->GetSourceType())
        ? dynamic_cast<ZData::IDataParameterCalculation*>(source)
        : nullptr;
}

void ZRenderSet::TellInputChange(bool begin, bool skipCurveFits)
{
    for (ZTwoDimensionDataRender* renderer : qAsConst(mRenderers)) {
        ZData::IDataBundle2D* bundle = renderer->GetBundle();
        const ZDataToken independent = bundle ? bundle->GetInputToken(0) : ZDataToken::Null();
        if (ZData::IDataParameterCalculation* calculation = FindCalculation(independent))
            calculation->InputChange(independent, begin);
        if (skipCurveFits)
            continue;
        for (ZCurveFitDisplayItem* item : renderer->GetCurveFitItems())
            item->InputChange(renderer->GetUniqueId(), begin);
    }
}

void ZRenderSet::SetIndependentToken(const ZDataToken& token, bool tellAxis)
{
    if (mPlotArea) {
        const ZDataToken old = mPlotArea->GetIndependentToken();
        UnsubscribeIndependent(FindMeasurement(old));
        if (IsSourceType1014Or1016(SourceTypeOf(old)))
            BeginInputChange(true);
    }
    // The plot area may already name the new token: let go of the one bound last as well.
    UnsubscribeIndependent(FindMeasurement(mIndependentToken));

    ZData::IDataSource* newSource = token.GetEUID().isNull() ? nullptr : FindSource(token.GetEUID());
    const bool dataParameterToken = IsDataParameterType(SourceTypeOf(token));
    bool showsNewSource = false;
    for (ZTwoDimensionDataRender* renderer : qAsConst(mRenderers)) {
        const ZDataToken own = renderer->GetDataToken();
        const int32_t ownType = SourceTypeOf(own);
        if (IsDataParameterType(ownType)) {
            ZData::IDataParameterCalculation* calculation = FindCalculation(own);
            if (!dataParameterToken) {
                if (calculation)
                    calculation->SetRendererUsesTrialType(!IsSourceType1015Or1017(ownType));
            } else if (ZData::IDataParameterCalculation* newCalculation = FindCalculation(token)) {
                if (calculation && calculation != newCalculation
                    && newCalculation->GetEntries(token.GetEUID()).isEmpty())
                    calculation->HandEntriesTo(*newCalculation);
            }
        }
        if (ZData::IDataBundle2D* bundle = renderer->GetBundle())
            bundle->SetInput(0, IndependentTokenForRun(token, own));
        if (newSource && !own.GetEUID().isNull() && own.GetEUID() == token.GetEUID())
            showsNewSource = true;
    }
    if (IsSourceType1014Or1016(SourceTypeOf(token)))
        EndInputChange(true);

    if (!showsNewSource) {
        if (auto* measurement = dynamic_cast<ZData::IDataMeasurement*>(newSource)) {
            measurement->DataSetAdded.AddHandler(
                ZTwoArgDelegate(this, &ZRenderSet::OnIndependentDataSetAdded));
            measurement->DataSetDeleted.AddHandler(
                ZTwoArgDelegate(this, &ZRenderSet::OnIndependentDataSetDeleted));
            measurement->DataSetUndeleted.AddHandler(
                ZTwoArgDelegate(this, &ZRenderSet::OnIndependentDataSetUndeleted));
        }
    }
    mIndependentToken = token;
    FollowRunValues(token);
    if (ZLinearAxis* axis = tellAxis && mPlotArea ? mPlotArea->GetIndependentAxis() : nullptr)
        axis->SetMeasurement(token);
}

void ZRenderSet::OnIndependentDataSetAdded(
    ZData::IDataMeasurement& measurement, ZData::ZDataSetAddedEventArgs& args)
{
    if (!mActive || !mPlotArea || !args.mDataSet)
        return;
    const ZDataToken added = args.mDataSet->GetToken();
    for (ZTwoDimensionDataRender* renderer : qAsConst(mRenderers)) {
        ZData::IDataBundle2D* bundle = renderer->GetBundle();
        if (!bundle)
            continue;
        const ZDataToken independent = bundle->GetInputToken(0);
        if (independent.GetEUID() != added.GetEUID())
            continue;
        if (independent.GetDataSetID().isNull())
            bundle->SetInput(0, added);
        // Only the first new run is taken.
        measurement.DataSetAdded.RemoveHandler(ZTwoArgDelegate(this, &ZRenderSet::OnIndependentDataSetAdded));
    }
}

void ZRenderSet::OnIndependentDataSetDeleted(
    ZData::IDataMeasurement& measurement, ZData::ZDataSetDeletedEventArgs&)
{
    ZDataToken reference = ZDataToken::Null();
    if (!mRenderers.isEmpty()) {
        ZData::IDataBundle2D* bundle = mRenderers.first()->GetBundle();
        if (bundle)
            reference = bundle->GetInputToken(0);
        if (ZData::IDataMeasurement* read = FindMeasurement(reference))
            reference = read->GetDataToken();
    }
    const ZDataToken sender = measurement.GetDataToken();
    if (sender.GetEUID() == reference.GetEUID() && sender.GetDataSetID() == reference.GetDataSetID()
        && sender.GetUnitType() == reference.GetUnitType())
        measurement.DataSetAdded.AddHandler(ZTwoArgDelegate(this, &ZRenderSet::OnIndependentDataSetAdded));
}

void ZRenderSet::OnIndependentDataSetUndeleted(
    ZData::IDataMeasurement& measurement, ZData::ZDataSetUndeletedEventArgs&)
{
    measurement.DataSetAdded.RemoveHandler(ZTwoArgDelegate(this, &ZRenderSet::OnIndependentDataSetAdded));
}

ZData::ITrialMeasurement* ZRenderSet::GetTrialInterfaceOfRenderer(int index, int input, QUuid& euid) const
{
    ZTwoDimensionDataRender* renderer
        = index >= 0 && index < mRenderers.size() ? mRenderers.at(index) : nullptr;
    ZData::IDataBundle2D* bundle = renderer ? renderer->GetBundle() : nullptr;
    if (!bundle)
        return nullptr;
    ZData::IDataSource* source = FindSource(bundle->GetInputToken(input).GetEUID());
    auto* trials = source && IsDataParameterType(source->GetSourceType())
        ? dynamic_cast<ZData::ITrialMeasurement*>(source)
        : nullptr;
    if (trials)
        euid = trials->GetTrialMeasurementEUID();
    return trials;
}

QVector<ZGraphSelectionTool*> ZRenderSet::GetSelectionTools(ZTwoDimensionDataRender* renderer)
{
    auto* plotArea = dynamic_cast<ZPlotArea*>(mPlotArea.get());
    return plotArea ? plotArea->GetSelectionToolsFor(renderer) : QVector<ZGraphSelectionTool*>();
}

namespace {
ZDataToken DataSetToken(ZData::IDataMeasurement& measurement, const QUuid& dataSetId, ZDataSet* dataSet)
{
    if (!dataSet)
        dataSet = measurement.GetDataSet(dataSetId);
    if (dataSet)
        return dataSet->GetToken();
    ZDataToken token = measurement.GetDataToken();
    token.SetDataSetID(dataSetId);
    return token;
}
} // namespace

void ZRenderSet::OnDataSetDeleted(ZData::IDataMeasurement& measurement, ZData::ZDataSetDeletedEventArgs& args)
{
    if (mPlotArea) {
        mPlotArea->DataSetRemoved(
            this, DataSetToken(measurement, args.mDataSetID, args.mDataSet), args.mRecoverable);
    }
}

void ZRenderSet::OnDataSetUndeleted(
    ZData::IDataMeasurement& measurement, ZData::ZDataSetUndeletedEventArgs& args)
{
    if (mPlotArea)
        mPlotArea->DataSetUndeleted(this, DataSetToken(measurement, args.mDataSetID, nullptr));
}

void ZRenderSet::OnTrialEvent1(ZData::ITrialMeasurement&, ZData::TrialEventArgs& args)
{
    if (!mActive || !mPlotArea)
        return;
    if (mPlotArea->ShouldFollowTrialEvent(this, args))
        ForwardTrialEvent1(args.mTrialID, args.mTrialNumber);
    mPlotArea->TrialAdded(this, args.mTrialID, args.mTrialNumber);
}

void ZRenderSet::OnTrialEvent2(ZData::ITrialMeasurement&, ZData::TrialEventArgs& args)
{
    ForwardTrialEvent2(args.mTrialID, args.mTrialNumber, args.mFlag);
}

void ZRenderSet::OnTrialEvent3(ZData::ITrialMeasurement& sender, ZData::TrialEventArgs& args)
{
    if (!mPlotArea)
        return;
    mPlotArea->TrialEvent(this, args.mTrialID, args.mTrialNumber);
    ZData::IDataSource* object = sender.GetDataParameterSource();
    if (!object)
        return;
    // A renderer over the object's trial collection whose calculation holds no trial any more: the
    // object's renderers have nothing left to show.
    const ZDataToken objectToken = object->GetDataToken();
    for (int index = 0; index < mRenderers.size(); ++index) {
        ZTwoDimensionDataRender* renderer = mRenderers.at(index);
        if (renderer->GetDataToken().GetEUID() != objectToken.GetEUID())
            continue;
        ZData::IDataRead* read = renderer->GetBundle() ? renderer->GetBundle()->GetInputDataRead(1) : nullptr;
        ZData::IDataInfo* info = read ? read->GetDataInfo() : nullptr;
        if (!info || info->GetInfoType() != TrialCollectionInfoType)
            continue;
        QUuid euid;
        auto* calculation
            = dynamic_cast<ZData::IDataParameterCalculation*>(GetTrialInterfaceOfRenderer(index, 1, euid));
        if (!calculation || !calculation->GetEntries(QUuid()).isEmpty())
            continue;
        SetRenderersShownForToken(objectToken, false, args.mFlag);
        return;
    }
}

void ZRenderSet::OnTrialEvent4(ZData::ITrialMeasurement&, ZData::TrialEventArgs& args)
{
    ForwardTrialEvent4(args.mTrialID, args.mTrialNumber);
    if (mPlotArea)
        mPlotArea->TrialEvent(this, args.mTrialID, args.mTrialNumber);
}

void ZRenderSet::OnTrialEvent5(ZData::ITrialMeasurement&, ZData::TrialEventArgs& args)
{
    ForwardTrialEvent5(args.mTrialID, args.mTrialNumber);
}

void ZRenderSet::OnTrialEvent6(ZData::ITrialMeasurement&, ZData::TrialEventArgs& args)
{
    ForwardTrialEvent5(args.mTrialID, args.mTrialNumber);
}

template <typename Apply> void ZRenderSet::ForwardTrialEvent(Apply apply)
{
    // A calculation told of the trial may add renderers: walk a copy of the list.
    const QList<ZTwoDimensionDataRender*> renderers = mRenderers;
    for (ZTwoDimensionDataRender* renderer : renderers) {
        ZData::IDataBundle2D* bundle = renderer->GetBundle();
        if (!bundle)
            continue;
        for (int input : { 0, 1 }) {
            const ZDataToken token = bundle->GetInputToken(input);
            ZData::IDataSource* source = FindSource(token.GetEUID());
            if (!source || !IsDataParameterType(source->GetSourceType()))
                continue;
            if (auto* calculation = dynamic_cast<ZData::IDataParameterCalculation*>(source))
                apply(*calculation, token.GetDataSetID());
        }
    }
}

void ZRenderSet::ForwardTrialEvent1(const QUuid& trial, int)
{
    ForwardTrialEvent([&](ZData::IDataParameterCalculation& calculation, const QUuid& dataSet) {
        calculation.ApplyTrialEvent1(dataSet, trial);
    });
}

void ZRenderSet::ForwardTrialEvent2(const QUuid& trial, int, bool flag)
{
    ForwardTrialEvent([&](ZData::IDataParameterCalculation& calculation, const QUuid& dataSet) {
        calculation.ApplyTrialEvent2(dataSet, trial, flag);
    });
}

void ZRenderSet::ForwardTrialEvent4(const QUuid& trial, int)
{
    ForwardTrialEvent([&](ZData::IDataParameterCalculation& calculation, const QUuid& dataSet) {
        calculation.ApplyTrialEvent4(dataSet, trial);
    });
}

void ZRenderSet::ForwardTrialEvent5(const QUuid& trial, int)
{
    ForwardTrialEvent([&](ZData::IDataParameterCalculation& calculation, const QUuid& dataSet) {
        calculation.ApplyTrialEvent5(dataSet, trial);
    });
}

void ZRenderSet::OnDataSourceDeleted(ZData::IDataSource& source, ZData::ZDataSourceDeletedEventArgs& args)
{
    ZDataToken token;
    source.GetDataToken().MakeMeasurementWide(token);
    const QUuid euid = token.GetEUID();
    if (args.mKeptForUndo) {
        // The renderers wait aside, out of the lists and the axes, for the measurement to come back.
        auto* held = mHeldRenderers.value(euid);
        if (!held)
            held = mHeldRenderers.insert(euid, new ZHeldRenderers).value();
        QList<ZTwoDimensionDataRender*> renderers, parked;
        DetachRenderersOfToken(token, held, renderers, parked);
        held->mRenderers += renderers;
        held->mParkedRenderers += parked;
        held->NoteSavedStates();
        RemoveInput(token);
        // Taking the input out may let go of the source: its restoration must still be heard.
        SubscribeToDataSource(&source);
    } else {
        delete mHeldRenderers.take(euid);
        UnsubscribeDataSource(&source);
        RemoveInputAndTell(token);
        RemoveRenderersOfToken(token);
    }
    RefreshAxisToken();
    if (mPlotArea)
        mPlotArea->InputSourceDeleted(this, &source, token);
}

void ZRenderSet::OnDataSourceUndeleted(ZData::IDataSource& source, ZData::ZDataSourceUndeletedEventArgs&)
{
    const ZDataToken token = source.GetDataToken();
    AddInputToken(token);
    if (ZHeldRenderers* held = mHeldRenderers.take(token.GetEUID())) {
        held->RestoreSavedStates();
        AttachRenderers(held->mRenderers, held->mParkedRenderers);
        delete held;
    }
    // Runs recorded from now on are followed again.
    SubscribeToDataSource(&source);
    RefreshAxisToken();
    if (mPlotArea)
        mPlotArea->InputSourceUndeleted(this, &source, token);
}
