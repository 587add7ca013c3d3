#include "CrossPlatform/movie/SavePlayerPositionCommand.h"

#include "CrossPlatform/movie/VNVideoPlayer.h"

SavePlayerPositionCommand::SavePlayerPositionCommand(VNVideoPlayer* display, double position)
    : mDisplay(display)
    , mPosition(position)
{
}

void SavePlayerPositionCommand::undo()
{
    if (mDisplay)
        mDisplay->RestorePlayerPosition(mPosition);
}
