/*
 * Runs the hub's blocking scan start on the worker thread; a refusal is only logged.
 */
#include "CrossPlatform/sensorsetup/scan/BluetoothLEStartScannerThread.h"

#include "hardware/manager/IKorvel.h"

#include <QDebug>

void BluetoothLEStartScannerThread::Work()
{
    if (mHub && !mHub->StartScanning())
        qWarning().noquote() << "The wireless scan did not start; it is stopped all the same at its end.";
}
