/*
 * Takes one memento of the display at construction and restores that same one on each undo,
 * provided the display still exists.
 */
#include "CrossPlatform/movie/CreateMementoCommand.h"

#include "CrossPlatform/movie/VNVideoPlayer.h"
#include "CrossPlatform/movie/VideoPlayerMemento.h"

CreateMementoCommand::CreateMementoCommand(VNVideoPlayer* display)
    : mDisplay(display)
    , mMemento(display ? display->CreateMemento() : nullptr)
{
}

CreateMementoCommand::~CreateMementoCommand() = default;

void CreateMementoCommand::undo()
{
    if (mDisplay && mMemento)
        mDisplay->RestoreMemento(mMemento.get());
}
