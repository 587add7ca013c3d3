#pragma once

// Marks an undo command that only moves the user's view (the current page, say) and changes nothing
// that is saved: the main stack counts the document clean across such steps.
class IViewUndoStep
{
public:
    virtual ~IViewUndoStep() = default;
};
