#pragma once
#include <QObject>

class QDomElement;

// An object whose passing state (not its saved settings) can be written into an element and set back
// from it. Called on the thread that owns the object, in practice the main thread.
class ISaveRestoreState
{
public:
    virtual ~ISaveRestoreState() = default;
    virtual void SaveState(QDomElement& element) = 0;
    virtual void RestoreState(QDomElement& element) = 0;
};

Q_DECLARE_INTERFACE(ISaveRestoreState, "ISaveRestoreState")
