#include "CrossPlatform/hardwaresetup/RemoteDataController.h"

#include <QDebug>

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

void RemoteDataController::ShowRemoteLoggingSetup()
{
    // -- The remote-logging set-up dialog comes with remote logging; until then nothing opens. --
    qDebug().noquote() << "RemoteDataController::ShowRemoteLoggingSetup : no remote logging yet";
}
