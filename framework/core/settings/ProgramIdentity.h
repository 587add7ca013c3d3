#pragma once
#include <QString>

// The names under which the program keeps its settings and folders.
namespace ProgramIdentity {
extern const QString OrganisationName;
extern const QString ApplicationName;
extern const QString OrganisationDomain;
extern const QString SettingsName;
} // namespace ProgramIdentity

// The application object's first steps, before anything reads a setting: the organisation,
// application and settings names, the resource folders below programFolder ("/Resources"), and the
// switch to the external settings file when the user asked for one. Main thread, once, at start-up.
void ApplyProgramIdentity(const QString& programFolder);
