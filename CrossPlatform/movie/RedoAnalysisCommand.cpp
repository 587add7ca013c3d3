/*
 * Turns redo and undo into entering and leaving the display's analysis mode; both do nothing once
 * the display is gone.
 */
#include "CrossPlatform/movie/RedoAnalysisCommand.h"

#include "CrossPlatform/movie/VNVideoPlayer.h"
#include "framework/core/language/ZResourceManager.h"

namespace {
constexpr int RedoAnalysisText = 10345;
} // namespace

RedoAnalysisCommand::RedoAnalysisCommand(VNVideoPlayer* display)
    : mDisplay(display)
{
    setText(ZResourceManager::GetString(RedoAnalysisText));
}

void RedoAnalysisCommand::redo()
{
    if (mDisplay)
        mDisplay->EnterAnalysisMode();
}

void RedoAnalysisCommand::undo()
{
    if (mDisplay)
        mDisplay->ExitAnalysisMode();
}

bool RedoAnalysisCommand::mergeWith(const QUndoCommand* other)
{
    // The steps carry no value besides the display, so there is nothing to take over from the
    // merged one.
    const auto* same = dynamic_cast<const RedoAnalysisCommand*>(other);
    return same && same->mDisplay == mDisplay;
}
