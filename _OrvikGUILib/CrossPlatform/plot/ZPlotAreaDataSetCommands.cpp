/*
 * Passes requests that concern the whole plot area on to its render sets: which data sets show or
 * are locked, curve fits, offsets, smoothing and the quick calculation on the independent axis.
 * Where a method opens a MacroScope, the wording is worked out first and the scope then stays open
 * until the method returns, so what the render sets push meanwhile falls inside the macro. Notices
 * that runs were removed or restored take another path: they set a pending flag and ask for new
 * ranges from a zero timer. An adapter change starts as a command on the undo stack, and
 * ApplyIndependentAdapter either hands the adapter to mOwner or applies it to this plot area.
 */
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZDataAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZQuickCalcAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZAdapterSetting.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZAdapterToken.h"
#include "_OrvikGUILib/CrossPlatform/plot/IPlotAreaOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZAvailableDataSetListItem.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRedoUndoPlotAreaAdapterChange.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRedoUndoPlotAreaCurveFitUpdate.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"

#include <QTimer>
#include <QtDebug>

// The graph menus' requests that act on all data of the plot area: each becomes one undo macro in
// which every render set, in list order, pushes its own changes.

namespace {

enum DataSetKind { RunKind = 1, UserEnteredKind = 4095 };

// Begins the macro when there is a stack; the changes of the render sets are done for good otherwise.
class MacroScope
{
public:
    // The stack is looked up once and kept, so the destructor ends the macro on the very stack
    // that began it.
    explicit MacroScope(const QString& text)
        : mStack(ZUndoStack::Instance())
    {
        if (mStack)
            mStack->BeginMacro(text);
    }
    // Runs on every way out of the enclosing block, so a BeginMacro is matched by one EndMacro
    // even after an early return.
    ~MacroScope()
    {
        if (mStack)
            mStack->EndMacro();
    }
    // A copy would run the destructor a second time and end a macro that was begun only once.
    MacroScope(const MacroScope&) = delete;
    MacroScope& operator=(const MacroScope&) = delete;

    // Null when there is no undo stack; a caller that pushes through it has to allow for that.
    ZUndoStack* Stack() const { return mStack; }

private:
    ZUndoStack* mStack;
};

} // namespace

void ZPlotArea::UserShowOrHideDataSet(const ZAvailableDataSetListItem& item, bool show, bool pushUndo)
{
    QString text;
    // Two kinds have wording of their own; any other value of mKind is named as a data stream.
    if (item.mKind == RunKind)
        text = show ? ShowRunText() : HideRunText();
    else if (item.mKind == UserEnteredKind)
        text = show ? ShowUserEnteredDataSetText() : HideUserEnteredDataSetText();
    else
        text = show ? ShowDataStreamText() : HideDataStreamText();
    MacroScope macro(text.arg(item.mName));
    for (ZRenderSet* renderSet : qAsConst(mRenderSets))
        renderSet->SetDataSetShown(item, show, pushUndo);
}

void ZPlotArea::LockOrUnlockDataSet(const ZAvailableDataSetListItem& item, bool lock)
{
    QString text;
    if (item.mKind == RunKind)
        text = lock ? LockRunText() : UnlockRunText();
    else if (item.mKind == UserEnteredKind)
        text = lock ? LockUserEnteredDataSetText() : UnlockUserEnteredDataSetText();
    else
        text = lock ? LockDataStreamText() : UnlockDataStreamText();
    MacroScope macro(text.arg(item.mName));
    for (ZRenderSet* renderSet : qAsConst(mRenderSets))
        renderSet->SetDataSetLocked(item, lock, true);
}

void ZPlotArea::UserSetCurveFit(int curveFitType, bool add, const ZCheckListWithStateType& newSelections)
{
    const QString name = CurveFitName(curveFitType);
    MacroScope macro((add ? AddCurveFitText() : RemoveCurveFitText()).arg(name));
    // The plot area's own selections go into the macro ahead of the requests to the render sets.
    auto* update = new ZRedoUndoPlotAreaCurveFitUpdate(this, newSelections);
    if (macro.Stack()) {
        macro.Stack()->Push(update);
    } else {
        // With no stack to take the command, it is carried out once here and deleted; in the other
        // branch it is handed to the stack and not touched again.
        update->redo();
        delete update;
    }
    for (ZRenderSet* renderSet : qAsConst(mRenderSets))
        renderSet->RequestCurveFitChange(curveFitType, add, newSelections.mState);
}

void ZPlotArea::ShowOrHideCurveFits(const ZCheckListWithStateType& selections)
{
    MacroScope macro(selections.mState ? ShowCurveFitsForActiveDataText() : HideCurveFitsForActiveDataText());
    for (ZRenderSet* renderSet : qAsConst(mRenderSets))
        renderSet->RequestCurveFitVisibility(selections.mState);
}

void ZPlotArea::ApplyCurveFitSelectionsToRenderers()
{
    // When the state is off nothing below runs, so the renderers do not get their selections
    // reapplied either.
    if (!mCurveFitSelections.mState)
        return;
    // Stays empty when fits are hidden or there is no owner. The loop below then only reapplies
    // selections, and the renderers' show flags keep their value.
    QVector<int> types;
    bool show = false;
    if (GetShowCurveFits() && mOwner) {
        mOwner->GetSelectedCurveFitTypes(mCurveFitSelections, types);
        show = GetShowCurveFits();
    }
    for (ZRenderSet* renderSet : qAsConst(mRenderSets)) {
        for (ZTwoDimensionDataRender* renderer : renderSet->GetRenderers()) {
            // The selections of the tools that hold the renderer go on before its fits, which read them.
            const QVector<ZGraphSelectionTool*> tools = GetSelectionToolsFor(renderer);
            if (!tools.isEmpty())
                renderer->ReapplySelections(tools);
            for (int type : qAsConst(types)) {
                // An existing item is kept, which lets this run again after each RendererCreated.
                // With types 2 and 5 and an item for 2 already there, only 5 is created.
                if (!renderer->GetCurveFitItem(type))
                    renderer->CreateCurveFitItem(type, false, show);
                renderer->GetBasicProperties().SetShowCurveFits(show);
            }
        }
    }
}

namespace {

// The reason a range request gives when the runs an area shows have changed.
constexpr int RunsChangedRangeReason = 2;

} // namespace

void ZPlotArea::DataSetRemoved(ZRenderSet*, const ZDataToken&, bool)
{
    RescaleAfterRunsChanged();
}

void ZPlotArea::DataSetUndeleted(ZRenderSet*, const ZDataToken&)
{
    RescaleAfterRunsChanged();
}

void ZPlotArea::RescaleAfterRunsChanged()
{
    // The pending flag folds a burst of notices into one pass: if three runs go before the event
    // loop turns, the first starts the timer and the other two return here.
    if (GetAutoScalingBehaviorWhenNewDataSetAdded() == 0 || mRunsRescalePending)
        return;
    // The measurement tells of the run before its readers have let it go or taken it back: the ranges
    // are asked for once the change is through, and read as after a change of the runs shown.
    mRunsRescalePending = true;
    // Passing this as the context object makes Qt drop the call if the plot area is destroyed
    // first.
    QTimer::singleShot(0, this, [this] {
        // Cleared before the loop, so a run change that arrives during the recomputation can
        // schedule another pass.
        mRunsRescalePending = false;
        for (ZRenderSet* renderSet : qAsConst(mRenderSets))
            renderSet->RecomputeAggregatorRanges(RunsChangedRangeReason);
    });
}

void ZPlotArea::RendererCreated(const ZDataToken&, bool)
{
    // Goes over all renderers, not just the new one; those that already have their fit items keep
    // them.
    ApplyCurveFitSelectionsToRenderers();
}

QString ZPlotArea::OffsetsMacroText(int axisChoice, int operation, double value) const
{
    switch (operation) {
    case 0:
        return RemoveOffsetsText(axisChoice);
    case 1: {
        const QString text = SetOffsetsText(axisChoice);
        // An empty text has no placeholder, and QString::arg would print a warning for it.
        // Otherwise 2.5 is inserted as "2.5", without padding.
        return text.isEmpty() ? text : text.arg(value, 0, 'g', -1, QLatin1Char(' '));
    }
    case 2:
        return IncrementOffsetsText(axisChoice);
    case 3:
        return IncrementOffsetsShortText(axisChoice);
    default:
        return QString();
    }
}

void ZPlotArea::UserChangeOffsets(int axisChoice, int operation, double value)
{
    MacroScope macro(OffsetsMacroText(axisChoice, operation, value));
    for (ZRenderSet* renderSet : qAsConst(mRenderSets))
        renderSet->SetOffsetsUndoable(axisChoice, operation, value);
}

void ZPlotArea::SetSmoothingSpanOfActiveRenderers(int value)
{
    for (ZRenderSet* renderSet : qAsConst(mRenderSets))
        renderSet->SetSmoothingSpanUndoable(value);
}

// Writes quickCalcKind only when it returns true; on false the caller's value stays as it was.
bool ZPlotArea::GetIndependentQuickCalc(int& quickCalcKind) const
{
    ZData::IDataBundle* bundle = mIndependentAxis ? mIndependentAxis->GetBundle() : nullptr;
    ZAdapterSetting setting;
    if (!bundle
        || !bundle->GetInputAdapter(mIndependentAxis->GetBundleInput(), ZDataAdapter::TypeQuickCalc, setting))
        return false;
    quickCalcKind = setting.mParameter1.toInt();
    return true;
}

QString ZPlotArea::IndependentAdapterText(int quickCalcKind) const
{
    return ZQuickCalcAdapter::QuickCalcText(quickCalcKind, mIndependentSourceName, false);
}

void ZPlotArea::UserRequestAdapterChange(ZLinearAxis* axis, const ZAdapterToken& adapter)
{
    if (!axis || axis != mIndependentAxis) {
        qDebug() << "ZPlotArea: an adapter request of another axis than the independent one of plot area"
                 << mInstanceNumber << "is not taken";
        return;
    }
    int current = 0;
    // Read before the command is pushed, while the bundle still describes the adapter about to be
    // replaced. Without a quick calculation the plain source name serves as the old text.
    const QString oldText
        = GetIndependentQuickCalc(current) ? IndependentAdapterText(current) : mIndependentSourceName;
    const QString newText = IndependentAdapterText(adapter.GetParameter1().toInt());
    // The two-argument form of arg fills both places in one pass, so a "%2" inside a source name
    // is not taken for a placeholder.
    MacroScope macro(GetChangeIndependentQuickCalcText().arg(oldText, newText));
    auto* command = new ZRedoUndoPlotAreaAdapterChange(this, adapter);
    ZUndoStack::PushOn(macro.Stack(), command);
}

void ZPlotArea::RequestAdapterChange(ZLinearAxis* axis, const ZAdapterToken& adapter)
{
    UserRequestAdapterChange(axis, adapter);
}

void ZPlotArea::ApplyIndependentAdapter(const ZAdapterToken& adapter)
{
    if (!mIndependentAxis)
        return;
    if (mOwner) {
        // With an owner, this plot area changes nothing itself and leaves the spreading of the
        // adapter to the owner.
        mOwner->ApplyIndependentAdapter(ZAdapterToken(adapter));
        return;
    }
    // A plot area on its own is the whole display.
    const ZAdapterSetting setting(adapter.GetKind(), adapter.GetCategory(), adapter.GetParameter1(),
        adapter.GetParameter2(), adapter.GetParameter3());
    ApplyAdapterToRenderSets(setting);
    ApplyAdapterToIndependentAxis(setting);
}

void ZPlotArea::DistributeIndependentToken(ZLinearAxis* axis, const ZDataToken& token)
{
    // Only a horizontal axis carries the independent measurement; a token from a vertical axis is
    // ignored.
    if (!axis || !axis->IsHorizontal())
        return;
    for (ZRenderSet* renderSet : qAsConst(mRenderSets))
        renderSet->SetIndependentToken(token, false);
}
