#pragma once
#include "_OrvikGUILib/CrossPlatform/widgets/pagekit/IToolListener.h"

// A tool listener that passes each value on to the listeners registered with it.
class IToolListenerService : public IToolListener
{
public:
    virtual void AddToolListener(IToolListener* listener) = 0;
    virtual void RemoveToolListener(IToolListener* listener) = 0;
};
