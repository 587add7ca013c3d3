#include "CrossPlatform/graph/MultiRunDisplayCommand.h"

#include "CrossPlatform/graph/VNMultiRunDisplay.h"

MultiRunDisplayCommand::MultiRunDisplayCommand(VNMultiRunDisplay* display, const QString& text)
    : QUndoCommand(text)
    , mDisplay(display)
    , mAlive(display ? display->LifetimeToken() : std::weak_ptr<const int>())
{
}

VNMultiRunDisplay* MultiRunDisplayCommand::Display() const
{
    return mAlive.expired() ? nullptr : mDisplay;
}
