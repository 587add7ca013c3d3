#include "hardware/transports/ble/BLEDScanner.h"

#include "framework/core/platform/ProcessWideInstance.h"

#include <QDebug>

namespace {

ProcessWideInstance<BLEDScanner>& DongleScannerInstance()
{
    static ProcessWideInstance<BLEDScanner> instance;
    return instance;
}

} // namespace

BLEDScanner* BLEDScanner::Instance()
{
    return DongleScannerInstance().Get([] { return new BLEDScanner(); });
}

void BLEDScanner::DeleteInstance()
{
    DongleScannerInstance().Delete();
}

bool BLEDScanner::StartScan()
{
    qDebug() << "BLEDScanner::StartScan : no Bluetooth LE dongle can be opened";
    return false;
}
