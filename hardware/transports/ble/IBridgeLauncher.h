#pragma once

// Starts and ends the bridge program for the main program's end of the link; the seam behind which
// tests keep their own bridge. Used by the socket scanner on the thread that makes and destroys it.
class IBridgeLauncher
{
public:
    virtual ~IBridgeLauncher() = default;

    // Ends the copies of the bridge program that an earlier run left running.
    virtual void EndStaleBridges() = 0;
    virtual bool Start() = 0;
    // Ends the bridge that Start started; nothing when none runs.
    virtual void End() = 0;
};
