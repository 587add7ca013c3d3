#include "CrossPlatform/hardwaresetup/RemoteDataController.h"

RemoteDataController::RemoteDataController(MainWindow* mainWindow)
    : mMainWindow(mainWindow)
{
}

void RemoteDataController::Subscribe()
{
    mSubscribed = true;
}

void RemoteDataController::Unsubscribe()
{
    mSubscribed = false;
}
