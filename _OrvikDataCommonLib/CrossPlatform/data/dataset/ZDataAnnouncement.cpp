/*
 * Counts the open announcement scopes of the current thread and keeps tasks queued until that
 * count is back at zero. The end of the outermost scope and RunWhenSettled both drain the queue
 * through RunSettledTasks, first in, first out.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataAnnouncement.h"

#include <deque>
#include <utility>

namespace {
struct AnnouncementState
{
    int mDepth = 0;
    bool mRunning = false;
    std::deque<std::function<void()>> mTasks;
};

AnnouncementState& ThisThreadsAnnouncements()
{
    thread_local AnnouncementState state;
    return state;
}

// A task may announce changes and give tasks itself: those run after it, in order, never inside it.
void RunSettledTasks(AnnouncementState& state)
{
    // A task that opens and closes a scope, or gives a further task, comes back here; the loop
    // already running takes up what it queued.
    if (state.mRunning)
        return;
    state.mRunning = true;
    while (state.mDepth == 0 && !state.mTasks.empty()) {
        // Taken off the queue before the call, since the task may itself add to the queue.
        std::function<void()> task = std::move(state.mTasks.front());
        state.mTasks.pop_front();
        task();
    }
    state.mRunning = false;
}
} // namespace

ZDataAnnouncement::Scope::Scope()
{
    ++ThisThreadsAnnouncements().mDepth;
}

ZDataAnnouncement::Scope::~Scope()
{
    AnnouncementState& state = ThisThreadsAnnouncements();
    if (--state.mDepth == 0)
        RunSettledTasks(state);
}

bool ZDataAnnouncement::IsUnderWay()
{
    return ThisThreadsAnnouncements().mDepth > 0;
}

void ZDataAnnouncement::RunWhenSettled(std::function<void()> task)
{
    if (!task)
        return;
    AnnouncementState& state = ThisThreadsAnnouncements();
    state.mTasks.push_back(std::move(task));
    RunSettledTasks(state);
}
