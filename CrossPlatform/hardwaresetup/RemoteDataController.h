#pragma once

class MainWindow;

// Remote logging of wireless sensors for the main window: its hardware handlers come and go with the
// window's subscriptions. It has no handler yet. Main thread.
class RemoteDataController
{
public:
    explicit RemoteDataController(MainWindow* mainWindow);

    MainWindow* GetMainWindow() const { return mMainWindow; }
    void Subscribe();
    void Unsubscribe();
    bool IsSubscribed() const { return mSubscribed; }
    // The remote-logging set-up of the wireless sensors.
    void ShowRemoteLoggingSetup();

private:
    MainWindow* mMainWindow = nullptr;
    bool mSubscribed = false;
};
