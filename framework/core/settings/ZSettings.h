#pragma once
#include <QSettings>
#include <QString>

// Keys of the settings store itself; every other key belongs to the code that reads it.
namespace ZSettingsKeys {
extern const QString UseExternalIni;
extern const QString ExternalIniPath;
// The one machine-wide key: group and key, read from the system scope.
extern const QString ApplicationGroup;
extern const QString DisableSoftwareUpdates;
} // namespace ZSettingsKeys

// The program's INI settings: the per-user file (or the external file once switched to), or with
// QSettings::SystemScope the machine-wide file, which the program only reads. The files are read and
// written in ZIniFormat, so a value from a file is a text, a list of texts or a byte array. Made on the
// stack, used for a few keys and dropped, so each use sees the file as it is now. An object belongs to the
// thread that made it.
class ZSettings : public QSettings
{
public:
    explicit ZSettings(QSettings::Scope scope = QSettings::UserScope);
    ~ZSettings() override;

    // Checked readers: a missing key gives the default; a malformed value gives the default and a
    // log line, so a damaged file never turns into a surprising value.
    bool ReadBool(const QString& key, bool defaultValue) const;
    int ReadInt(const QString& key, int defaultValue) const;
    // A value that is not one text (an INI list such as "a,b") is malformed.
    QString ReadText(const QString& key, const QString& defaultValue = QString()) const;
};

QString EnsureTrailingSeparator(const QString& path);
QString StripTrailingSeparators(const QString& path);

// The application part of every ZSettings ("Velmarin"); set once at start-up, main thread.
QString GetSettingsName();
void SetSettingsName(const QString& name);

// Whether the external file named by "ExternalIniPath" exists; path is filled (native separators)
// only when that key is not empty.
bool GetExternalIniFilePath(QString& path);
// Start-up switch of every user-scope ZSettings to the external file; runs once per process.
void ApplyExternalIniFile();
// Lets ApplyExternalIniFile run again; only for tests that start the process over.
void ResetExternalIniFileSwitch();

// The folder that holds the organisation folder of the settings object's file.
QString GetSettingsFolder(const QSettings& settings);
// The folder of a settings file less a last component equal to the organisation name, without
// trailing separators: the folder to hand to UseUserSettingsFolder for that file.
QString GetSettingsFolderOfFile(const QString& filePath);
// The folder that holds the organisation folder of the per-user file in its standard place.
QString GetDefaultSettingsFolder(const QSettings& settings);
QString GetDefaultSettingsFolder();
// Every user-scope ZSettings made from now on, in this process, lies in <folder>/<organisation>/.
void UseUserSettingsFolder(const QString& folder);
// Whether the per-user store lies outside its default folder (an external file is in use).
bool IsSettingsFileRelocated();
