#include "_OrvikGUILib/CrossPlatform/plot/ZRedoUndoRenderSetMeasurementChange.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataParameterCalculation.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/IRenderSetOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataRenderBasicProperties.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"

#include <utility>

namespace {
void DeleteHeld(QList<ZTwoDimensionDataRender*>& list)
{
    // Not told back: the lists are already empty when each renderer goes.
    for (ZTwoDimensionDataRender* renderer : std::exchange(list, {})) {
        renderer->SetOwner(nullptr);
        delete renderer;
    }
}

void Release(ZTwoDimensionDataRender* renderer)
{
    renderer->SetOwner(nullptr);
    renderer->SetCurveFitOwner(nullptr);
}

void DeleteKept(QMap<QUuid, ZDataRenderBasicProperties*>& kept)
{
    qDeleteAll(std::exchange(kept, {}));
}
} // namespace

ZRedoUndoRenderSetMeasurementChange::ZRedoUndoRenderSetMeasurementChange(
    ZRenderSet* renderSet, const ZDataToken& newToken, const ZDataToken& extraToken, const QString& name)
    : ZRedoUndoRenderSetMeasurementChange(renderSet, newToken, extraToken, name, false)
{
}

ZRedoUndoRenderSetMeasurementChange::ZRedoUndoRenderSetMeasurementChange(ZRenderSet* renderSet,
    const ZDataToken& newToken, const ZDataToken& extraToken, const QString& name, bool replace)
    : QUndoCommand(name)
    , mRenderSet(renderSet)
    , mRenderSetLifetime(renderSet ? renderSet->GetLifetime() : std::weak_ptr<void>())
    , mNewToken(newToken)
    , mExtraToken(extraToken)
    , mOldToken(renderSet ? renderSet->GetDependentToken() : ZDataToken::Null())
    , mReplace(replace)
{
    if (!renderSet)
        return;
    const bool dataParameter = ZRenderSet::IsDataParameterType(renderSet->SourceTypeOf(newToken));
    if (dataParameter) {
        // The calculation hands out the data set that this step shows, and takes it back when the step goes.
        if (ZData::IDataParameterCalculation* calculation = renderSet->FindCalculation(newToken)) {
            mNewToken = calculation->GetTokenForDataSet(newToken.GetDataSetID());
            mHandedOut = true;
        }
    }
    if (IRenderSetOwner* plotArea = renderSet->GetPlotArea()) {
        mIndependentToken = plotArea->GetIndependentToken();
        mOwnerListValid = dataParameter ? plotArea->GetDataParameterRunList(renderSet, mOwnerList)
                                        : plotArea->GetRunListForNewInput(renderSet, mOwnerList);
    }
    mDependentBefore.Take(renderSet->GetDependentAxis());
    mIndependentBefore.Take(renderSet->GetIndependentAxis());
}

ZRedoUndoRenderSetMeasurementChange::~ZRedoUndoRenderSetMeasurementChange()
{
    DeleteKept(mPropertiesAtRedo);
    DeleteKept(mPropertiesAtUndo);
    if (mHandedOut && !mNewToken.GetDataSetID().isNull()) {
        if (ZRenderSet* renderSet = GetRenderSet()) {
            if (ZData::IDataParameterCalculation* calculation = renderSet->FindCalculation(mNewToken))
                calculation->ReleaseDataSet(mNewToken.GetDataSetID());
        }
    }
    if (mHoldsOld) {
        DeleteHeld(mOldRenderers);
        DeleteHeld(mOldDeletedRenderers);
    }
    if (mHoldsNew) {
        DeleteHeld(mNewRenderers);
        DeleteHeld(mNewDeletedRenderers);
    }
}

ZRenderSet* ZRedoUndoRenderSetMeasurementChange::GetRenderSet() const
{
    return mRenderSetLifetime.expired() ? nullptr : mRenderSet;
}

void ZRedoUndoRenderSetMeasurementChange::ShowTokens(const QList<ZDataToken>& shown,
    const QList<ZDataToken>& kept, QList<ZTwoDimensionDataRender*>& renderers,
    QList<ZTwoDimensionDataRender*>& parked, bool make)
{
    ZRenderSet* renderSet = GetRenderSet();
    for (const ZDataToken& input : renderSet->GetInputTokens())
        renderSet->RemoveInputAndTell(input);
    make = make && renderers.isEmpty() && parked.isEmpty();
    renderSet->AttachRenderers(renderers, parked);
    // Ends the change that redo and undo begin, before any renderer is made for the new input: the fits
    // of the renderers that come back fit their inputs as they are now, those set aside stay held.
    renderSet->EndInputChange(false);
    for (const ZDataToken& token : shown) {
        if (!token.GetEUID().isNull())
            renderSet->AddInputWithRunList(token, make, mOwnerListValid, mOwnerList, false);
    }
    for (const ZDataToken& token : kept)
        renderSet->AddInput(token, false, false);
}

void ZRedoUndoRenderSetMeasurementChange::ShowIndependentMeasurement(const ZDataToken& token)
{
    ZRenderSet* renderSet = GetRenderSet();
    if (auto* plotArea = dynamic_cast<ZPlotArea*>(renderSet->GetPlotArea()))
        plotArea->SetIndependentMeasurement(token);
    renderSet->SetIndependentToken(token, true);
}

void ZRedoUndoRenderSetMeasurementChange::ChooseIndependentMeasurement()
{
    ZDataRepository* repository = ZDataRepository::Instance();
    ZRenderSet* renderSet = GetRenderSet();
    if (!mIndependentToken.GetEUID().isNull() || mNewToken.GetEUID().isNull() || !repository)
        return;
    mCreatedIndependentToken = renderSet->FindNaturalIndependentToken(mNewToken);
    if (!mCreatedIndependentToken.GetEUID().isNull())
        ShowIndependentMeasurement(mCreatedIndependentToken);
}

void ZRedoUndoRenderSetMeasurementChange::KeepProperties(
    const QList<ZDataToken>& tokens, QMap<QUuid, ZDataRenderBasicProperties*>& kept)
{
    ZRenderSet* renderSet = GetRenderSet();
    for (const ZDataToken& token : tokens) {
        ZDataRenderBasicProperties* copy = nullptr;
        if (const ZDataRenderBasicProperties* record = renderSet->GetRendererAppearance(token.GetEUID())) {
            copy = new ZDataRenderBasicProperties;
            copy->CopyBasicProperties(*record);
        }
        // Null stands for the plot area's template when the render set kept no record.
        delete std::exchange(kept[token.GetEUID()], copy);
    }
}

void ZRedoUndoRenderSetMeasurementChange::GiveBackProperties(QMap<QUuid, ZDataRenderBasicProperties*>& kept)
{
    ZRenderSet* renderSet = GetRenderSet();
    for (auto entry = kept.cbegin(); entry != kept.cend(); ++entry) {
        renderSet->SetRendererAppearance(entry.key(), entry.value());
        delete entry.value();
    }
    kept.clear();
}

void ZRedoUndoRenderSetMeasurementChange::HandDataSetToCalculation()
{
    ZRenderSet* renderSet = GetRenderSet();
    const int32_t type = renderSet->SourceTypeOf(mNewToken);
    if (!ZRenderSet::IsDataParameterType(type) || !IsSourceType1015Or1017(type))
        return;
    const ZDataToken& independent
        = mCreatedIndependentToken.GetEUID().isNull() ? mIndependentToken : mCreatedIndependentToken;
    if (IsSourceType1014Or1016(renderSet->SourceTypeOf(independent)))
        return;
    if (ZData::IDataParameterCalculation* calculation = renderSet->FindCalculation(mNewToken))
        calculation->ReceiveDataSet(mNewToken.GetDataSetID(), 0);
}

void ZRedoUndoRenderSetMeasurementChange::TellShown(const ZDataToken& token)
{
    ZRenderSet* renderSet = GetRenderSet();
    if (ZRenderSet::IsDataParameterType(renderSet->SourceTypeOf(token)))
        renderSet->RelinkDataParameterInputs(token);
    if (IRenderSetOwner* plotArea = renderSet->GetPlotArea())
        plotArea->FirstInputAdded(renderSet, token);
}

void ZRedoUndoRenderSetMeasurementChange::redo()
{
    ZRenderSet* renderSet = GetRenderSet();
    if (!renderSet)
        return;
    renderSet->BeginInputChange(false);
    ChooseIndependentMeasurement();
    QList<ZDataToken> kept;
    if (mReplace) {
        mOrderBefore = renderSet->GetRenderers();
        renderSet->DetachRenderersOfToken(mOldToken, this, mOldRenderers, mOldDeletedRenderers);
        mOldInputs.clear();
        for (const ZDataToken& input : renderSet->GetInputTokens())
            (input.GetEUID() == mOldToken.GetEUID() ? mOldInputs : kept).append(input);
    } else {
        renderSet->DetachRenderers(this, mOldRenderers, mOldDeletedRenderers);
        mOldInputs = renderSet->GetInputTokens();
    }
    mHoldsOld = true;
    mHoldsNew = false;
    KeepProperties(mOldInputs, mPropertiesAtRedo);
    GiveBackProperties(mPropertiesAtUndo);
    HandDataSetToCalculation();
    ShowTokens({ mNewToken }, kept, mNewRenderers, mNewDeletedRenderers, !mRedone);
    if (mRedone) {
        mIndependentAtUndo.GiveBack();
        mDependentAtUndo.GiveBack();
    }
    mRedone = true;
    TellShown(mNewToken);
}

void ZRedoUndoRenderSetMeasurementChange::undo()
{
    ZRenderSet* renderSet = GetRenderSet();
    if (!renderSet)
        return;
    mDependentAtUndo.Take(renderSet->GetDependentAxis());
    mIndependentAtUndo.Take(renderSet->GetIndependentAxis());
    renderSet->BeginInputChange(false);
    QList<ZDataToken> kept;
    if (mReplace) {
        renderSet->DetachRenderersOfToken(mNewToken, this, mNewRenderers, mNewDeletedRenderers);
        for (const ZDataToken& input : renderSet->GetInputTokens()) {
            if (input.GetEUID() != mNewToken.GetEUID())
                kept.append(input);
        }
        // The others' renderers go out too, so that all come back in the order they had.
        QList<ZTwoDimensionDataRender*> others;
        QList<ZTwoDimensionDataRender*> othersParked;
        renderSet->DetachRenderers(this, others, othersParked);
        others += std::exchange(mOldRenderers, {});
        for (ZTwoDimensionDataRender* renderer : qAsConst(mOrderBefore)) {
            if (others.removeOne(renderer))
                mOldRenderers.append(renderer);
        }
        mOldRenderers += others;
        mOldDeletedRenderers += othersParked;
    } else {
        renderSet->DetachRenderers(this, mNewRenderers, mNewDeletedRenderers);
    }
    mHoldsNew = true;
    mHoldsOld = false;
    QList<ZDataToken> leaving;
    for (const ZDataToken& input : renderSet->GetInputTokens()) {
        if (!mReplace || input.GetEUID() == mNewToken.GetEUID())
            leaving.append(input);
    }
    KeepProperties(leaving, mPropertiesAtUndo);
    if (!mCreatedIndependentToken.GetEUID().isNull())
        ShowIndependentMeasurement(mIndependentToken);
    GiveBackProperties(mPropertiesAtRedo);
    ShowTokens(mOldInputs, kept, mOldRenderers, mOldDeletedRenderers, false);
    mIndependentBefore.GiveBack();
    mDependentBefore.GiveBack();
    TellShown(mExtraToken);
}

void ZRedoUndoRenderSetMeasurementChange::OnRendererRemoved(ZTwoDimensionDataRender* renderer, ZDataToken)
{
    if (!renderer)
        return;
    for (QList<ZTwoDimensionDataRender*>* list :
        { &mOldRenderers, &mOldDeletedRenderers, &mNewRenderers, &mNewDeletedRenderers }) {
        if (list->removeOne(renderer)) {
            Release(renderer);
            return;
        }
    }
}

void ZRedoUndoRenderSetMeasurementChange::OnRendererDataSetDeleted(ZTwoDimensionDataRender* renderer)
{
    // A renderer already set aside stays there, held and owned: a second notice changes nothing.
    if (!renderer)
        return;
    if (mOldRenderers.removeOne(renderer))
        mOldDeletedRenderers.append(renderer);
    else if (mNewRenderers.removeOne(renderer))
        mNewDeletedRenderers.append(renderer);
}

void ZRedoUndoRenderSetMeasurementChange::OnRendererDataSetRestored(ZTwoDimensionDataRender* renderer)
{
    if (mNewDeletedRenderers.removeOne(renderer))
        mNewRenderers.append(renderer);
    if (mOldDeletedRenderers.removeOne(renderer))
        mOldRenderers.append(renderer);
}
