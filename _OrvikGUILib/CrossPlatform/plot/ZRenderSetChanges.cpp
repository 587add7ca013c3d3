/*
 * Checks what the user asks of a render set, wraps it in an undo command and, further down,
 * applies such changes to the axis, the renderers and the plot area. The Request methods do not
 * touch the renderers themselves: they validate, build the texts and hand a command to
 * PushCommand, directly or through PushInMacro. A refused request is logged and leaves no undo
 * step. SetUnitType and SetAdapter act at once and without those checks, and the Begin and End
 * methods have to be called in pairs.
 */
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZDataAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZQuickCalcAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZAdapterSetting.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZUnitConversion.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZAdapterToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/IRenderSetOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRedoUndoRenderSetAdapterChange.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRedoUndoRenderSetAddRemoveCurveFit.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRedoUndoRenderSetCurveFitVisibility.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRedoUndoRenderSetIndependentMeasurementChange.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRedoUndoRenderSetRemoveData.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRedoUndoRenderSetUnitOfMeasureChange.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QLoggingCategory>

#include <cmath>

// The user's changes of what a render set shows, each recorded as an undo step, and the operations
// that those steps carry out.

namespace {

Q_LOGGING_CATEGORY(renderSetChangeLog, "velmarin.plot.renderset")

bool IsNotANumber(const QVariant& parameter)
{
    return parameter.userType() == QMetaType::Double && std::isnan(parameter.toDouble());
}

ZAdapterSetting SettingOfDescription(const ZAdapterToken& description)
{
    return ZAdapterSetting(description.GetKind(), description.GetCategory(), description.GetParameter1(),
        description.GetParameter2(), description.GetParameter3());
}

} // namespace

bool ZRenderSet::IsKnownToken(const ZDataToken& token, const char* request) const
{
    // A token with a null identifier names no measurement, so there is nothing to look up and it
    // passes. Only an identifier without a source is refused; request serves the log text alone.
    if (token.GetEUID().isNull() || FindSource(token.GetEUID()))
        return true;
    qCWarning(renderSetChangeLog) << request << "of render set" << mInstanceId
                                  << "refused: its measurement is gone" << token.GetEUID();
    return false;
}

void ZRenderSet::PushInMacro(const QString& text, QUndoCommand* command)
{
    // Fetched once so that BeginMacro and EndMacro reach the same object. Without a stack the
    // command is still pushed, just without the macro and its text.
    ZUndoStack* stack = ZUndoStack::Instance();
    if (stack)
        stack->BeginMacro(text);
    PushCommand(command);
    if (stack)
        stack->EndMacro();
}

void ZRenderSet::RequestAddMeasurement(ZLinearAxis*, const ZDataToken& token)
{
    if (IsKnownToken(token, "adding a measurement"))
        AddMeasurementUndoable(token);
}

void ZRenderSet::RequestRemoveMeasurement(ZLinearAxis*, const ZDataToken& token)
{
    // Looked up before the push because both the macro text and the step need it.
    const QString name = GetDataSourceName(token);
    // The macro names one data set by its identifier; the step inside names it by its name.
    const QString text = token.IsMeasurementWide()
        ? ZRenderSetRedoUndoAddOrRemoveRenderer::DescribeChange(*this, token, name, false)
        : GetRemovingDataSetOnlyText().arg(name, token.GetDataSetID().toString());
    PushInMacro(text, new ZRedoUndoRenderSetRemoveData(this, token, name));
}

void ZRenderSet::ReplaceAddedMeasurement(
    ZLinearAxis* axis, const ZDataToken& newToken, const ZDataToken& oldToken, bool)
{
    // Each half runs only if it is still needed: a token already shown is not added a second time,
    // and one no longer shown gets no removal step.
    if (!IsTokenDisplayed(newToken))
        RequestAddMeasurement(axis, newToken);
    if (IsTokenDisplayed(oldToken))
        RequestRemoveMeasurement(axis, oldToken);
}

void ZRenderSet::RequestUnitChange(ZLinearAxis*, int unitType)
{
    const int current = GetDependentUnitType();
    // A current unit of 0 gives nothing to convert from, and an unchanged unit needs no
    // conversion, so both skip the check. Going from 5 to 7, for example, is pushed only if the
    // conversion reports Ready.
    if (current != 0 && current != unitType) {
        ZUnitConversion conversion;
        conversion.SetSourceUnit(current);
        if (conversion.SetTargetUnit(unitType) != ZUnitConversion::Ready) {
            qCWarning(renderSetChangeLog) << "unit change of render set" << mInstanceId << "refused: unit"
                                          << current << "does not convert into" << unitType;
            return;
        }
    }
    // The unit's name is resolved now and handed to the step along with its number.
    PushCommand(new ZRedoUndoRenderSetUnitOfMeasureChange(
        this, unitType, ZHWResourceInfo::Instance().GetUnitName(unitType)));
}

void ZRenderSet::RequestAdapterChange(ZLinearAxis* axis, const ZAdapterToken& description)
{
    // Refused before a step exists, because NaN spreads through arithmetic and compares unequal
    // even to itself. One bad parameter of the three is enough.
    if (IsNotANumber(description.GetParameter1()) || IsNotANumber(description.GetParameter2())
        || IsNotANumber(description.GetParameter3())) {
        qCWarning(renderSetChangeLog)
            << "adapter change of render set" << mInstanceId << "refused: a setting is not a number";
        return;
    }
    // A null axis gives a null bundle, and the && below then stops before axis is used.
    ZData::IDataBundle* bundle = axis ? axis->GetBundle() : nullptr;
    ZAdapterSetting quickCalc;
    // Names what is shown now: the calculation's text if the input has a quick calculation, else
    // the plain source name. quickCalc is read only after GetInputAdapter has returned true.
    const QString currentName
        = bundle && bundle->GetInputAdapter(axis->GetBundleInput(), ZDataAdapter::TypeQuickCalc, quickCalc)
        ? ZQuickCalcAdapter::QuickCalcText(
            quickCalc.mParameter1.toInt(), GetDataSourceName(GetDependentToken()), false)
        : GetDataSourceName(GetDependentToken());
    // Text and names are put together before the push, while the old adapter is still the current
    // one. The two-argument arg fills both places in one pass, so a percent sign in a name is not
    // taken for a placeholder.
    PushInMacro(GetChangeDependentQuickCalcText().arg(currentName, GetAdapterDescription(description)),
        new ZRedoUndoRenderSetAdapterChange(this, description));
}

void ZRenderSet::RequestIndependentMeasurementChange(const ZDataToken& newToken, const ZDataToken& oldToken)
{
    // Only the new token has to be known. The old one is merely handed to the step, so its
    // measurement may be gone already.
    if (!IsKnownToken(newToken, "changing the independent measurement"))
        return;
    PushCommand(new ZRedoUndoRenderSetIndependentMeasurementChange(
        this, newToken, oldToken, GetDataSourceName(newToken)));
    // The axes fit the runs over the measurement chosen, as when a run is chosen: a collection asked
    // for before the change would answer with the old measurement's extent.
    RecomputeRangesAfterListChange();
}

void ZRenderSet::RequestCurveFitChange(int curveFitType, bool add, bool flag)
{
    // Type, direction and flag reach the step as given; nothing is checked or refused here.
    PushCommand(new ZRedoUndoRenderSetAddRemoveCurveFit(
        this, curveFitType, add, flag, QStringLiteral("Internal:Z-Change Curve Fit")));
}

void ZRenderSet::RequestCurveFitVisibility(bool visible)
{
    PushCommand(new ZRedoUndoRenderSetCurveFitVisibility(
        this, visible, QStringLiteral("UserRequestedChangeOfCurveFitVisibilityToActiveRenderers")));
}

void ZRenderSet::SetUnitType(int unitType)
{
    // No check for convertibility here: that is done in RequestUnitChange, so other callers must
    // bring a unit that fits the current one.
    if (mDependentAxis)
        mDependentAxis->ChangeUnit(unitType);
    // qAsConst keeps the loop from detaching, and so copying, a shared list. Input 1 of each
    // bundle gets the same unit as the dependent axis; a renderer without a bundle is passed over.
    for (ZTwoDimensionDataRender* renderer : qAsConst(mRenderers)) {
        if (ZData::IDataBundle2D* bundle = renderer->GetBundle())
            bundle->SetInputUnit(1, unitType);
    }
    // Told last, so the plot area finds the axis and the bundles already on the new unit.
    if (mPlotArea)
        mPlotArea->UnitTypeChanged(this, unitType);
}

void ZRenderSet::SetAdapter(const ZAdapterToken& description)
{
    for (ZTwoDimensionDataRender* renderer : qAsConst(mRenderers)) {
        // Applied before the plot area is told, so GetDataToken below returns the token as the
        // renderer holds it after the change.
        renderer->ApplyDependentAdapterToken(description);
        if (mPlotArea)
            mPlotArea->AdapterApplied(this, renderer->GetDataToken(), true, description);
    }
    // The axis takes the same change as a ZAdapterSetting, and gets it even when there are no
    // renderers.
    if (mDependentAxis)
        mDependentAxis->ForwardToBundle(SettingOfDescription(description));
    // Has to stay last: ranges worked out earlier could still come from values without the new
    // adapter.
    RecomputeRangesAfterAdding();
}

void ZRenderSet::BeginInputChange(bool skipCurveFits)
{
    // True marks the beginning and false, in EndInputChange, the end. Both calls of a pair should
    // pass the same skipCurveFits so that the same renderers are told.
    TellInputChange(true, skipCurveFits);
}

void ZRenderSet::EndInputChange(bool skipCurveFits)
{
    TellInputChange(false, skipCurveFits);
}

void ZRenderSet::BeginRendererBatch()
{
    // Renderers enter their batch before the input change is announced, so whatever the
    // announcement sets off in them already falls inside the batch.
    for (ZTwoDimensionDataRender* renderer : qAsConst(mRenderers))
        renderer->BeginBatch();
    BeginInputChange(false);
}

void ZRenderSet::EndRendererBatch()
{
    // Walks the list as it is now, so mRenderers must hold the same renderers as at
    // BeginRendererBatch; one added in between would get an end without a beginning. Batches close
    // before the input change does, so work a renderer does on leaving its batch still belongs to
    // that change.
    for (ZTwoDimensionDataRender* renderer : qAsConst(mRenderers))
        renderer->EndBatch();
    EndInputChange(false);
}
