/*
 * Keeps two complete sets of values, the ones found at construction and the defaults, and has redo
 * and undo run the same Apply with one or the other. Apply treats the measurement selector, the
 * run selector and the source separately, so a missing one does not stop the others from being
 * written.
 */
#include "CrossPlatform/propertyadapters/RestoreDefaultsCommand.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/widgets/IDataSelector.h"

namespace {

// Gives null for a null id, an absent repository or an id the repository does not find; callers
// test only the result.
ZData::IDataSource* FindSource(const QUuid& euid)
{
    ZDataRepository* repository = euid.isNull() ? nullptr : ZDataRepository::Instance();
    return repository ? repository->GetDataSource(euid) : nullptr;
}

} // namespace

RestoreDefaultsCommand::RestoreDefaultsCommand(
    IDataSelector* selector, IDataSelector* runSelector, const QUuid& source, const Options& defaults)
    : mSelector(selector)
    , mRunSelector(runSelector)
    , mSelectorObject(selector ? selector->GetObject() : nullptr)
    , mRunSelectorObject(runSelector ? runSelector->GetObject() : nullptr)
    , mSource(source)
{
    // Recorded here and not in redo, so the command must be built before the options are touched.
    // Repeated redos then cannot overwrite the earlier state.
    if (mSelector) {
        mBefore.mOptions.mNamingConvention = mSelector->GetShowName();
        mBefore.mOptions.mMeasurementSymbol = mSelector->GetShowMeasurementSymbol();
        mBefore.mOptions.mUnits = mSelector->AreUnitsVisible();
        mBefore.mCustomized = mSelector->IsUserModified();
    }
    if (mRunSelector) {
        mBefore.mOptions.mRunName = mRunSelector->GetShowRunName();
        mBefore.mOptions.mRunSymbol = mRunSelector->GetShowRunSymbol();
        mBefore.mRunCustomized = mRunSelector->IsUserModified();
    }
    if (ZData::IDataSource* data = FindSource(mSource)) {
        mBefore.mSourceSymbol = data->GetShowMeasurementSymbol();
        mBefore.mSourceUnits = data->GetShowUnits();
    }
    // The customised flags of mDefaults are not set and stay false, so redo clears them on both
    // selectors. Symbol and units serve twice: with mUnits true, both the selector and the source
    // show units.
    mDefaults.mOptions = defaults;
    mDefaults.mSourceSymbol = defaults.mMeasurementSymbol;
    mDefaults.mSourceUnits = defaults.mUnits;
}

IDataSelector* RestoreDefaultsCommand::Selector() const
{
    // The raw interface pointer cannot tell that its object has been destroyed, but the QPointer
    // turns null then. A selector whose GetObject gave null counts as gone from the start.
    return mSelectorObject ? mSelector : nullptr;
}

IDataSelector* RestoreDefaultsCommand::RunSelector() const
{
    return mRunSelectorObject ? mRunSelector : nullptr;
}

void RestoreDefaultsCommand::redo()
{
    Apply(mDefaults);
}

void RestoreDefaultsCommand::undo()
{
    Apply(mBefore);
}

void RestoreDefaultsCommand::Apply(const Held& held)
{
    if (IDataSelector* selector = Selector()) {
        selector->SetUserModified(held.mCustomized);
        selector->SetShowName(held.mOptions.mNamingConvention);
        selector->SetShowMeasurementSymbol(held.mOptions.mMeasurementSymbol);
        selector->SetShowUnits(held.mOptions.mUnits);
    }
    if (IDataSelector* runSelector = RunSelector()) {
        runSelector->SetUserModified(held.mRunCustomized);
        runSelector->SetShowRunName(held.mOptions.mRunName);
        runSelector->SetShowRunSymbol(held.mOptions.mRunSymbol);
    }
    if (ZData::IDataSource* data = FindSource(mSource)) {
        data->SetShowMeasurementSymbol(held.mSourceSymbol);
        data->SetShowUnits(held.mSourceUnits);
    }
}
