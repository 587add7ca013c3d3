/*
 * Switches a display out of analysis mode and back, notifying its common adapter after each
 * switch; once the display is gone, both steps do nothing.
 */
#include "CrossPlatform/movie/ExitAnalysisCommand.h"

#include "CrossPlatform/movie/VNVideoPlayer.h"
#include "framework/core/language/ZResourceManager.h"

namespace {
constexpr int ExitAnalysisText = 12721;
} // namespace

ExitAnalysisCommand::ExitAnalysisCommand(VNVideoPlayer* display)
    : mDisplay(display)
{
    setText(ZResourceManager::GetString(ExitAnalysisText));
}

void ExitAnalysisCommand::redo()
{
    if (!mDisplay)
        return;
    mDisplay->ExitAnalysisMode();
    mDisplay->NotifyCommonAdapter(true);
}

void ExitAnalysisCommand::undo()
{
    if (!mDisplay)
        return;
    mDisplay->EnterAnalysisMode();
    mDisplay->NotifyCommonAdapter(true);
}

// Nothing is copied from the other command, because the display is its only state and that must be
// equal.
bool ExitAnalysisCommand::mergeWith(const QUndoCommand* other)
{
    const auto* same = dynamic_cast<const ExitAnalysisCommand*>(other);
    return same && same->mDisplay == mDisplay;
}
