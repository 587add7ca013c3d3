/*
 * Keeps an undoable set of visibility changes as a map from window part to its new state. Redo
 * sets the stored states and undo their opposites, both through Apply, which then brings the
 * window's check marks up to date.
 */
#include "CrossPlatform/calculatorui/window/ChangeCalculatorComponentsVisibilityCommand.h"

#include "CrossPlatform/calculatorui/window/CalculatorWidget.h"
#include "framework/core/language/ZResourceManager.h"

ChangeCalculatorComponentsVisibilityCommand::ChangeCalculatorComponentsVisibilityCommand(
    CalculatorWidget* window, int component, bool visible)
    : QUndoCommand(ZResourceManager::GetString(15473))
    , mWindow(window)
{
    mChanges.insert(component, visible);
}

bool ChangeCalculatorComponentsVisibilityCommand::mergeWith(const QUndoCommand* other)
{
    // The equal id is what justifies the static_cast below, so no other command type on the same
    // stack may use this id.
    if (other->id() != id())
        return false;
    const auto* change = static_cast<const ChangeCalculatorComponentsVisibilityCommand*>(other);
    for (auto entry = change->mChanges.cbegin(); entry != change->mChanges.cend(); ++entry) {
        const auto present = mChanges.find(entry.key());
        // An opposite value cancels the stored one: part 2 shown and then hidden leaves no entry.
        if (present == mChanges.end())
            mChanges.insert(entry.key(), entry.value());
        else if (present.value() != entry.value())
            mChanges.erase(present);
    }
    return true;
}

void ChangeCalculatorComponentsVisibilityCommand::Apply(bool forward)
{
    if (!mWindow)
        return;
    for (auto entry = mChanges.cbegin(); entry != mChanges.cend(); ++entry)
        mWindow->SetComponentVisible(entry.key(), forward ? entry.value() : !entry.value());
    mWindow->UpdateVisibilityChecks();
}

void ChangeCalculatorComponentsVisibilityCommand::redo()
{
    Apply(true);
}

void ChangeCalculatorComponentsVisibilityCommand::undo()
{
    Apply(false);
}
