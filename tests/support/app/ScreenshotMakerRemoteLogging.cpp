// The remote-logging set-up window, the configuration of a wireless logger, and the question and the
// destination choice of a download, for people to look at.
#include "tests/support/app/ScreenshotMaker.h"

#include "CrossPlatform/hardwaresetup/RemoteLoggingConfigDialog.h"
#include "CrossPlatform/hardwaresetup/RemoteLoggingDestinationDialog.h"
#include "CrossPlatform/hardwaresetup/RemoteLoggingImportWarningDialog.h"
#include "CrossPlatform/hardwaresetup/RemoteLoggingSetupDialog.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/manager/IInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/measurements/IInterfaceChannel.h"

#include <QDateTime>
#include <QDomElement>
#include <QString>

namespace Screenshots {

namespace {

// Writes up to four pictures of the remote-logging windows, each window shown, settled, grabbed
// and hidden in its own block so that it is gone before the next opens. The first three are built
// without a logger. The last needs one, which is added to the hardware hub, given its sensors from
// the catalogue and removed after its window.
constexpr int LoggerShotType = 1025;

// A wireless logger of the set-up with the sensors its catalogue entry names, never connected.
Korvel::IInterface* AddShotLogger(OrvikHardware& hub)
{
    Korvel::IInterface* iface = hub.AddInterface(LoggerShotType, 0);
    if (!iface)
        return nullptr;
    QDomElement channel = ZDatasheetCatalog::Instance()
                              .GetInterfaceElement(LoggerShotType)
                              .firstChildElement(QStringLiteral("Channel"));
    const QVector<Korvel::IInterfaceChannel*> channels = iface->GetChannels();
    // Channels and catalogue elements are paired by position until either runs out: three channels
    // and two elements fill channels 0 and 1 only. With no Channel element the loop is skipped and
    // the logger is still returned.
    for (int i = 0; i < channels.size() && !channel.isNull(); ++i) {
        // An absent or non-numeric SensorID is passed on as 0, which is what toInt() gives on
        // failure.
        iface->AddSensorToChannel(channels[i], channel.attribute(QStringLiteral("SensorID")).toInt(), true);
        channel = channel.nextSiblingElement(QStringLiteral("Channel"));
    }
    return iface;
}

} // namespace

void ShootRemoteLogging()
{
    {
        // A fixed moment keeps the date in the picture the same on every run.
        const QDateTime started(QDate(2027, 1, 1), QTime(9, 30));
        RemoteLoggingImportWarningDialog warning(
            started.toString(ZResourceManager::GetLongDateTimeFormat()), nullptr);
        warning.show();
        Settle();
        Write(warning.grab(), QStringLiteral("remote-logging-import-warning.png"));
        warning.hide();
    }
    {
        RemoteLoggingDestinationDialog destination(nullptr);
        destination.AddQuickStarts(
            { { 0, QStringLiteral("/quickstarts/temperature.vlm"), QString(), QStringLiteral("Temperature") },
                { 0, QStringLiteral("/quickstarts/motion.vlm"), QString(), QStringLiteral("Motion") } });
        destination.show();
        Settle();
        Write(destination.grab(), QStringLiteral("remote-logging-destination.png"));
        destination.hide();
    }
    {
        RemoteLoggingSetupDialog setup(nullptr);
        setup.show();
        Settle();
        Write(setup.grab(), QStringLiteral("remote-logging-setup.png"));
        setup.hide();
    }
    OrvikHardware* hub = OrvikHardware::Instance();
    Korvel::IInterface* logger = hub ? AddShotLogger(*hub) : nullptr;
    // Without a hub or a logger the first three pictures stand and there is nothing to remove.
    if (!logger)
        return;
    {
        RemoteLoggingConfigDialog config(logger, nullptr);
        config.show();
        Settle();
        Write(config.grab(), QStringLiteral("remote-logging-configuration.png"));
        config.hide();
    }
    // The window was given this logger, so its block has to end before the logger is removed.
    hub->RemoveInterface(logger, true, true);
}

} // namespace Screenshots
