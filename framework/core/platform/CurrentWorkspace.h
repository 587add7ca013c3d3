#pragma once

class IWorkspace;

// The workspace that shows progress and runs the window's dialogs: the main window registers itself
// when it is built and clears the registration when it goes; null until then. Main thread only.
void SetCurrentWorkspace(IWorkspace* workspace);
IWorkspace* GetCurrentWorkspace();
