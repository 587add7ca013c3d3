/*
 * Undo steps for the trigger mode and trigger value of a launcher panel. A step reads the old
 * setting from the panel when it is built, so build it before the panel changes. Redo and undo
 * then apply a setting and send the trigger, and QUndoStack's push makes the first redo call.
 */
#include "CrossPlatform/sensortools/BallisticLauncherTriggerTypeCommand.h"
#include "CrossPlatform/sensortools/BallisticLauncherTriggerValueCommand.h"
#include "CrossPlatform/sensortools/BallisticLauncherWidget.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZNumberEdit.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButton.h"
#include "framework/core/language/ZResourceManager.h"

namespace {
constexpr int LauncherChangeTemplate = 10162;
constexpr int LauncherTriggerTypeText = 13532;
constexpr int LauncherTriggerValueText = 13535;
} // namespace

BallisticLauncherCommand::BallisticLauncherCommand(BallisticLauncherWidget* panel, int propertyTextId, int id)
    : mId(id)
    , mPanel(panel)
{
    // A null panel leaves the owner id null and the kind 0.
    if (panel)
        mOwnerId = panel->GetOwnerId(mOwnerKind);
    setText(
        ZResourceManager::GetString(LauncherChangeTemplate).arg(ZResourceManager::GetString(propertyTextId)));
}

BallisticLauncherCommand::~BallisticLauncherCommand() = default;

// Steps stay separate on the undo stack unless a derived class overrides this.
bool BallisticLauncherCommand::mergeWith(const QUndoCommand*)
{
    return false;
}

bool BallisticLauncherCommand::IsSamePanel(const BallisticLauncherCommand& other) const
{
    // The guarded pointer reads null once its panel is destroyed, so two dead panels compare equal
    // here; the owner's kind and id still tell them apart.
    return other.mOwnerKind == mOwnerKind && other.mOwnerId == mOwnerId && other.mPanel == mPanel;
}

BallisticLauncherTriggerTypeCommand::BallisticLauncherTriggerTypeCommand(
    BallisticLauncherWidget* panel, int mode)
    : BallisticLauncherCommand(panel, LauncherTriggerTypeText, Id)
    , mOldMode(panel ? panel->GetTriggerMode() : 0)
    , mNewMode(mode)
{
}

void BallisticLauncherTriggerTypeCommand::redo()
{
    BallisticLauncherWidget* panel = mPanel.data();
    if (panel) {
        panel->ApplyTriggerType(mNewMode);
        if (mNewMode != 0)
            panel->AddChange(1);
        // The first redo leaves the button's text alone; a later one must write it, because undo
        // put the old mode's text there.
        if (!mFirstRedo && panel->GetTypeButton())
            panel->GetTypeButton()->setText(panel->ModeText(mNewMode));
        panel->SendTrigger();
    }
    mFirstRedo = false;
}

void BallisticLauncherTriggerTypeCommand::undo()
{
    BallisticLauncherWidget* panel = mPanel.data();
    if (!panel)
        return;
    panel->ApplyTriggerType(mOldMode);
    if (mOldMode != 0)
        panel->AddChange(-1);
    if (panel->GetTypeButton())
        panel->GetTypeButton()->setText(panel->ModeText(mOldMode));
    panel->SendTrigger();
}

BallisticLauncherTriggerValueCommand::BallisticLauncherTriggerValueCommand(
    BallisticLauncherWidget* panel, double value)
    : BallisticLauncherCommand(panel, LauncherTriggerValueText, Id)
    , mOldValue(!panel                       ? 0.0
              : panel->GetTriggerMode() == 1 ? panel->GetDistance()
                                             : panel->GetTime())
    , mNewValue(value)
{
}

void BallisticLauncherTriggerValueCommand::Apply(double value, int step, bool showText)
{
    BallisticLauncherWidget* panel = mPanel.data();
    if (!panel)
        return;
    // The value goes to the mode the panel has now, as the step stores none. In mode 0 no value is
    // set, yet the trigger is still sent.
    const int mode = panel->GetTriggerMode();
    if (mode == 1)
        panel->SetDistance(value);
    else if (mode == 2)
        panel->SetTime(value);
    if (mode != 0)
        panel->AddChange(step);
    if (showText && panel->GetValueEdit())
        panel->GetValueEdit()->setText(panel->ValueText());
    panel->SendTrigger();
}

void BallisticLauncherTriggerValueCommand::redo()
{
    // The first time the edit already shows what was typed.
    Apply(mNewValue, 1, !mFirstRedo);
    mFirstRedo = false;
}

void BallisticLauncherTriggerValueCommand::undo()
{
    Apply(mOldValue, -1, true);
}

bool BallisticLauncherTriggerValueCommand::mergeWith(const QUndoCommand* other)
{
    const auto* value = dynamic_cast<const BallisticLauncherTriggerValueCommand*>(other);
    if (!value || value->id() != id() || !IsSamePanel(*value))
        return false;
    // The older step keeps its old value and takes the newer one's: 1.0 to 1.5 and then 1.5 to 2.0
    // become 1.0 to 2.0, so one undo returns to 1.0.
    mNewValue = value->mNewValue;
    return true;
}
