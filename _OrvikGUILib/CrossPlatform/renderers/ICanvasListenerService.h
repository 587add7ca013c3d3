#pragma once
#include "_OrvikGUILib/CrossPlatform/renderers/ICanvasListener.h"

// A canvas listener that passes every drawing call on to the canvases registered with it.
class ICanvasListenerService : public ICanvasListener
{
public:
    // Appends a listener not yet registered.
    virtual void AddCanvasListener(ICanvasListener* listener) = 0;
    // Removes its first occurrence, when present.
    virtual void RemoveCanvasListener(ICanvasListener* listener) = 0;
};
