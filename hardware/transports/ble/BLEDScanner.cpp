#include "hardware/transports/ble/BLEDScanner.h"

#include <QDebug>

#include <mutex>

namespace {

struct DongleScannerInstance
{
    std::mutex mMutex;
    BLEDScanner* mScanner = nullptr;
};

DongleScannerInstance& DongleGlobal()
{
    static DongleScannerInstance instance;
    return instance;
}

} // namespace

BLEDScanner* BLEDScanner::Instance()
{
    DongleScannerInstance& global = DongleGlobal();
    std::lock_guard<std::mutex> lock(global.mMutex);
    if (!global.mScanner)
        global.mScanner = new BLEDScanner();
    return global.mScanner;
}

void BLEDScanner::DeleteInstance()
{
    BLEDScanner* scanner = nullptr;
    {
        DongleScannerInstance& global = DongleGlobal();
        std::lock_guard<std::mutex> lock(global.mMutex);
        scanner = global.mScanner;
        global.mScanner = nullptr;
    }
    delete scanner;
}

bool BLEDScanner::StartScan()
{
    qDebug() << "BLEDScanner::StartScan : no Bluetooth LE dongle can be opened";
    return false;
}
