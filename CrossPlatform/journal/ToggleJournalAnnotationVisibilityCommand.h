#pragma once
#include "CrossPlatform/journal/JournalCommand.h"

// Shows or hides the annotations of every thumbnail; undo does the opposite. Main thread only.
class ToggleJournalAnnotationVisibilityCommand : public JournalCommand
{
public:
    ToggleJournalAnnotationVisibilityCommand(VNJournal* journal, bool visible);

    void redo() override;
    void undo() override;
    void Apply(bool visible);

private:
    bool mVisible;
};
