// The bridge program on the simulated device layer, for tests that run it as a process: the same
// application object and link server, with one heart-rate belt in the simulated air that advertises
// and, once its notifications are on, notifies. Arguments: the bridge's port and the main program's.
#include "bridge/app/WinBLEServerApplication.h"
#include "bridge/device/WinBLEScanner.h"
#include "framework/core/paths/ProgramPaths.h"
#include "framework/core/settings/ProgramIdentity.h"
#include "tests/support/ble/SimulatedPeripheral.h"
#include "tests/support/ble/SimulatedRadio.h"

#include <QTimer>

namespace {

constexpr quint64 BeltAddress = 0xA0B1C2D3E4F5;
constexpr int AdvertiseEveryMs = 200;
constexpr int NotifyEveryMs = 100;

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3)
        return 2;
    const quint16 bridgePort = quint16(QByteArray(argv[1]).toUInt());
    const quint16 mainProgramPort = quint16(QByteArray(argv[2]).toUInt());

    const std::shared_ptr<SimulatedRadio> radio = SimulatedRadio::Make();
    const QUuid heartRate = QUuid(0x180D, 0x0000, 0x1000, 0x80, 0x00, 0x00, 0x80, 0x5F, 0x9B, 0x34, 0xFB);
    const QUuid measurement = QUuid(0x2A37, 0x0000, 0x1000, 0x80, 0x00, 0x00, 0x80, 0x5F, 0x9B, 0x34, 0xFB);
    const std::shared_ptr<SimulatedPeripheral> belt
        = radio->AddPeripheral(BeltAddress, QStringLiteral("Polar Belt 5A2B"));
    belt->AddService(heartRate, { measurement });
    WinBLEScanner::SetInstanceLayer([radio] { return radio->MakeLayer(); });

    SetApplicationShortName(ProgramIdentity::SettingsName);
    int exitCode = 0;
    {
        WinBLEServerApplication application(argc, argv, bridgePort, mainProgramPort);
        if (!application.IsServing())
            return 1;
        QTimer advertising;
        QObject::connect(&advertising, &QTimer::timeout, [&] { radio->Advertise(BeltAddress, -58); });
        advertising.start(AdvertiseEveryMs);
        QTimer notifying;
        QObject::connect(
            &notifying, &QTimer::timeout, [&] { belt->Notify(measurement, QByteArray::fromHex("0048")); });
        notifying.start(NotifyEveryMs);
        exitCode = application.exec();
    }
    WinBLEScanner::SetInstanceLayer(nullptr);
    return exitCode;
}
