#pragma once
#include "framework/core/events/ZEventHandlerHost.h"

#include <QMultiHash>
#include <QUndoCommand>

#include <functional>

class IOverlayObject;
class IVideoOverlay;

// The base of the video analysis undo commands: the overlay a command works on, and a guard over
// every overlay object a command holds, so that a destroyed object is forgotten and the command does
// nothing with it afterwards. Main thread only.
class VAUndoCommand : public QUndoCommand, public ZEventHandlerHost
{
public:
    VAUndoCommand(IVideoOverlay* overlay, const QString& text);
    ~VAUndoCommand() override;

protected:
    // Sets the pointer to null when the object it holds now is destroyed, unless it holds another
    // by then; null is not guarded.
    template <typename T> void Guard(T*& held) { Guard(held, held); }
    // The same for a pointer to another interface of the overlay object.
    template <typename T> void Guard(T*& held, IOverlayObject* object)
    {
        T* const value = held;
        if (value && object)
            GuardObject(object, [&held, value] {
                if (held == value)
                    held = nullptr;
            });
    }
    // Asks the overlay's property adapter, when it has one, to show the properties again.
    void Refresh();

    IVideoOverlay* mOverlay;

private:
    void GuardObject(IOverlayObject* object, std::function<void()> forget);
    void OnObjectDeleted(IOverlayObject* object);

    QMultiHash<IOverlayObject*, std::function<void()>> mForgetters;
};
