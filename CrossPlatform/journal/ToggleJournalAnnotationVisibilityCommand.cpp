/*
 * An undoable step that sets annotation visibility to a fixed value on redo and to its opposite on
 * undo.
 */
#include "CrossPlatform/journal/ToggleJournalAnnotationVisibilityCommand.h"

#include "CrossPlatform/journal/VNJournal.h"
#include "framework/core/language/ZResourceManager.h"

namespace {
constexpr int ShowTextId = 19032;
constexpr int HideTextId = 19033;
}

ToggleJournalAnnotationVisibilityCommand::ToggleJournalAnnotationVisibilityCommand(
    VNJournal* journal, bool visible)
    : JournalCommand(journal)
    , mVisible(visible)
{
    setText(ZResourceManager::GetString(visible ? ShowTextId : HideTextId));
}

void ToggleJournalAnnotationVisibilityCommand::redo()
{
    Apply(mVisible);
}

void ToggleJournalAnnotationVisibilityCommand::undo()
{
    Apply(!mVisible);
}

// The journal is asked for on each run, and without one the step does nothing. Calls
// SetAnnotationsVisible directly, which pushes no further command.
void ToggleJournalAnnotationVisibilityCommand::Apply(bool visible)
{
    if (VNJournal* journal = Journal())
        journal->SetAnnotationsVisible(visible);
}
