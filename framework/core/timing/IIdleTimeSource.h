#pragma once
#include <QtGlobal>

// Tells how long the user has left keyboard and mouse alone. Called by the inactivity listener's
// checking thread, one call at a time.
class IIdleTimeSource
{
public:
    virtual ~IIdleTimeSource() = default;
    // Milliseconds since the last input; false when it cannot be told now.
    virtual bool GetIdleMs(qint64& idleMs) = 0;
};
