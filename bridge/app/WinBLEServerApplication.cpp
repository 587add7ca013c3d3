/*
 * Sets up the bridge process in order: termination handling, program identity, shared folders,
 * then the link server. A server that cannot listen does not stop construction; the caller learns
 * of it through IsServing.
 */
#include "bridge/app/WinBLEServerApplication.h"

#include "bridge/app/TerminationSignal.h"
#include "bridge/server/WinBLEServer.h"
#include "framework/core/paths/ProgramPaths.h"
#include "framework/core/settings/ProgramIdentity.h"
#include "framework/core/settings/ZIniFormat.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

WinBLEServerApplication::WinBLEServerApplication(
    int& argc, char** argv, quint16 bridgePort, quint16 mainProgramPort)
    : QCoreApplication(argc, argv)
    , mTermination(std::make_unique<TerminationSignal>())
{
    // The names must be set before the settings object below, whose file path is built from them.
    setOrganizationDomain(ProgramIdentity::OrganisationDomain);
    setOrganizationName(ProgramIdentity::OrganisationName);
    setApplicationName(ProgramIdentity::ApplicationName);
    SetApplicationShortName(ProgramIdentity::SettingsName);

    // Opened only to learn where the machine-wide file lies.
    const QSettings machineWide(
        ZIniFormat::Format(), QSettings::SystemScope, organizationName(), applicationName());
    // Only the folder is recorded; the file itself need not exist.
    SetCommonAppPath(QFileInfo(machineWide.fileName()).absoluteDir());

    const QString resources = applicationDirPath() + QStringLiteral("/Resources");
    SetResourceDir(QDir(resources));
    SetCommonResourcePath(resources);

    mServer = std::make_unique<WinBLEServer>(bridgePort, mainProgramPort);
    if (!mServer->IsListening())
        qWarning() << "WinBLEServerApplication : the link server does not listen; the bridge ends";
}

WinBLEServerApplication::~WinBLEServerApplication()
{
    // The server goes while the termination notifier and the application base still exist.
    mServer.reset();
}

bool WinBLEServerApplication::IsServing() const
{
    return mServer && mServer->IsListening();
}
