#pragma once
#include "framework/core/events/ZEventArgs.h"

// Asks the listeners whether a new line may take over a name another line already defines.
class ZCalcDuplicateAssignmentQueryEventArgs : public ZEventArgs
{
public:
    explicit ZCalcDuplicateAssignmentQueryEventArgs(const char* assignedName)
        : name(assignedName)
    {
    }

    // The assigned symbol's name (UTF-8, not owned).
    const char* name;
    // Answers; both start false.
    bool replace = false;
    // The user said no rather than cancelling; written by the calculator window, never read here.
    bool declined = false;
};
