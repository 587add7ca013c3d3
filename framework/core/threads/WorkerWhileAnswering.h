#pragma once
#include <QString>

#include <functional>

// Runs a long piece of work (an archive's compression, a copy's fold) on a worker thread while the
// calling thread goes on with its events, so that its window keeps drawing, its timers run and a
// progress display moves; the input meant for the window waits until the work has ended. The beat is
// called on the calling thread every interval while the work runs. Returns once the work has ended;
// what the work threw is thrown again here. Main thread; the work touches nothing the main thread owns.
void RunOnWorkerWhileAnswering(const QString& name, const std::function<void()>& work,
    const std::function<void()>& beat = {}, int beatMs = 50);

// The same for work that tells how much of it is done (a share from 0 to 1, from any thread): the share
// moves a range of steps of the current workspace's progress display as it goes, and the range ends
// with the work. The display offers no cancel here.
void RunOnWorkerShowingProgress(
    const QString& name, const std::function<void(const std::function<void(double)>& done)>& work);
