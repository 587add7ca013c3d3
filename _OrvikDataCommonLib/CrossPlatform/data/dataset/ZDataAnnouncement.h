#pragma once

#include <functional>

// The telling of a data change to its listeners, and whatever they change in turn, is one
// announcement: while it is under way, a step that takes rows away from under it (a run that ends at
// its stop condition and is cut to its stop time) waits until every listener has heard the outermost
// change. Otherwise the listeners after the one that took the step hear of rows that are gone already,
// and those before it of a cut of rows they were never told of.
// Threads: each thread has its own announcements; a task runs on the thread that gave it.
class ZDataAnnouncement
{
public:
    // One change being told, for the lifetime of the scope.
    class Scope
    {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

    static bool IsUnderWay();
    // Runs the task at once when no announcement is under way, else once the outermost has ended,
    // after the tasks given before it.
    static void RunWhenSettled(std::function<void()> task);
};
