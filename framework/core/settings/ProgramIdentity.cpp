/*
 * Holds the identity strings and hands them to QCoreApplication and the settings code at start-up.
 * A default-constructed QSettings finds its storage by the organisation and application names, so
 * changing those makes it look elsewhere.
 */
#include "framework/core/settings/ProgramIdentity.h"

#include "framework/core/paths/ProgramPaths.h"
#include "framework/core/settings/ZSettings.h"

#include <QCoreApplication>

namespace ProgramIdentity {
// Built during static initialisation, so another file's static initialisers must not rely on them.
const QString OrganisationName = QStringLiteral("Orvik Durozidozo");
const QString ApplicationName = QStringLiteral("Orvik Velmarin");
const QString OrganisationDomain = QStringLiteral("durozidozo.example");
const QString SettingsName = QStringLiteral("Velmarin");
} // namespace ProgramIdentity

void ApplyProgramIdentity(const QString& programFolder)
{
    QCoreApplication::setOrganizationName(ProgramIdentity::OrganisationName);
    QCoreApplication::setApplicationName(ProgramIdentity::ApplicationName);
    QCoreApplication::setOrganizationDomain(ProgramIdentity::OrganisationDomain);
    SetSettingsName(ProgramIdentity::SettingsName);
    const QString resources = programFolder + QStringLiteral("/Resources");
    SetResourceDir(QDir(resources));
    SetCommonResourcePath(resources);
    ApplyExternalIniFile();
}
