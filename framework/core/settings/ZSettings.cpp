/*
 * Opens the program's INI store, reads checked values from it and can move the per-user store to
 * an external folder at start-up. Each ZSettings takes its organisation from QCoreApplication and
 * its application part from one process-wide name, so both must be set before the first object is
 * made. ApplyExternalIniFile reads the switch and the folder from the default file, checks that
 * the external file exists, then sets the folder for the whole process, so objects made later open
 * that file. The folder functions go the other way, from a file back to the folder above its
 * organisation folder.
 */
#include "framework/core/settings/ZSettings.h"

#include "framework/core/settings/ZIniFormat.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace ZSettingsKeys {
const QString UseExternalIni = QStringLiteral("UseExternalIni");
const QString ExternalIniPath = QStringLiteral("ExternalIniPath");
const QString ApplicationGroup = QStringLiteral("Application");
const QString DisableSoftwareUpdates = QStringLiteral("DisableSoftwareUpdates");
} // namespace ZSettingsKeys

namespace {

QString& SettingsName()
{
    // Built on the first call, so the name can be used whatever the order in which other statics
    // are set up.
    static QString name;
    return name;
}

// Set by the first ApplyExternalIniFile whatever its outcome, so a missing external file is not
// looked for again.
bool gExternalIniFileApplied = false;

bool IsSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

// Removes the last component of folder when it equals name, so an organisation name that also
// occurs inside the path (a user called like the organisation) stays where it is.
QString RemoveTrailingComponent(const QString& folder, const QString& name)
{
    // With the name "org", "/home/org/.config/org/" becomes "/home/org/.config": only the last
    // component goes.
    const QString stripped = StripTrailingSeparators(folder);
    if (name.isEmpty() || !stripped.endsWith(name)) {
        return stripped;
    }
    const int start = stripped.size() - name.size();
    // The name must fill the whole component: "/data/myorg" ends with "org" but stays as it is.
    if (start > 0 && !IsSeparator(stripped.at(start - 1))) {
        return stripped;
    }
    return StripTrailingSeparators(stripped.left(start));
}

} // namespace

ZSettings::ZSettings(QSettings::Scope scope)
    : QSettings(ZIniFormat::Format(), scope, QCoreApplication::organizationName(), GetSettingsName())
{
}

ZSettings::~ZSettings() = default;

bool ZSettings::ReadBool(const QString& key, bool defaultValue) const
{
    const QVariant stored = value(key);
    if (!stored.isValid()) {
        return defaultValue;
    }
    if (stored.type() == QVariant::Bool) {
        return stored.toBool();
    }
    // INI files hold texts; numbers appear only for values set in this process and not yet reread.
    const bool isText = stored.type() == QVariant::String || stored.type() == QVariant::Int
        || stored.type() == QVariant::LongLong;
    // Case and outer blanks do not matter, so " TRUE " reads as true. A list or a byte array
    // becomes an empty text here and ends, like "yes" or "2", in the warning and the default.
    const QString text = isText ? stored.toString().trimmed().toLower() : QString();
    if (text == QLatin1String("true") || text == QLatin1String("1")) {
        return true;
    }
    if (text == QLatin1String("false") || text == QLatin1String("0")) {
        return false;
    }
    qWarning().noquote() << QStringLiteral("ZSettings::ReadBool : malformed value for \"%1\" in %2, using %3")
                                .arg(key, fileName(),
                                    defaultValue ? QStringLiteral("true") : QStringLiteral("false"));
    return defaultValue;
}

int ZSettings::ReadInt(const QString& key, int defaultValue) const
{
    const QVariant stored = value(key);
    if (!stored.isValid()) {
        return defaultValue;
    }
    bool ok = false;
    // The whole text must be a decimal number in the range of int: " 42 " gives 42, while "4.5",
    // an empty text and "3000000000" give the default.
    const int number
        = stored.type() == QVariant::Int ? stored.toInt(&ok) : stored.toString().trimmed().toInt(&ok);
    if (!ok) {
        qWarning().noquote() << QStringLiteral(
            "ZSettings::ReadInt : malformed value for \"%1\" in %2, using %3")
                                    .arg(key, fileName())
                                    .arg(defaultValue);
        return defaultValue;
    }
    return number;
}

QString ZSettings::ReadText(const QString& key, const QString& defaultValue) const
{
    const QVariant stored = value(key);
    if (!stored.isValid()) {
        return defaultValue;
    }
    // A string list also counts as convertible to QString, so it needs its own test; without it a
    // list would pass as a text.
    if (!stored.canConvert<QString>() || stored.type() == QVariant::StringList) {
        qWarning().noquote() << QStringLiteral(
            "ZSettings::ReadText : malformed value for \"%1\" in %2, using the default")
                                    .arg(key, fileName());
        return defaultValue;
    }
    return stored.toString();
}

QString EnsureTrailingSeparator(const QString& path)
{
    // An empty path gets a separator too and so turns into the root; callers rule out an empty
    // folder first.
    if (!path.isEmpty() && IsSeparator(path.back())) {
        return path;
    }
    return path + QDir::separator();
}

QString StripTrailingSeparators(const QString& path)
{
    int end = path.size();
    while (end > 0 && IsSeparator(path.at(end - 1))) {
        --end;
    }
    return path.left(end);
}

QString GetSettingsName()
{
    return SettingsName();
}

void SetSettingsName(const QString& name)
{
    SettingsName() = name;
}

bool GetExternalIniFilePath(QString& path)
{
    const ZSettings settings;
    const QString folder = settings.ReadText(ZSettingsKeys::ExternalIniPath);
    // A missing key and a malformed value end here too, since ReadText gives its empty default for
    // both.
    if (folder.isEmpty()) {
        return false;
    }
    // Builds the place where QSettings looks once the folder is set: "/share" with organisation
    // "org" and name "app" gives "/share/org/app.ini". The two must agree, or the file checked
    // here is not the one opened later.
    path = QDir::toNativeSeparators(EnsureTrailingSeparator(folder) + settings.organizationName()
        + QDir::separator() + settings.applicationName() + QStringLiteral(".ini"));
    return QFile::exists(path);
}

void ApplyExternalIniFile()
{
    if (gExternalIniFileApplied) {
        return;
    }
    gExternalIniFileApplied = true;

    {
        const ZSettings defaults;
        qDebug().noquote() << "Default settings file: " + QDir::toNativeSeparators(defaults.fileName());
        if (!defaults.ReadBool(ZSettingsKeys::UseExternalIni, false)) {
            return;
        }
    }
    QString path;
    // The path may also name a folder, which exists but cannot serve as the store, hence the
    // isFile test.
    if (!GetExternalIniFilePath(path) || !QFileInfo(path).isFile()) {
        qWarning().noquote()
            << QStringLiteral("External settings file  %1 not found.)").arg(QDir::toNativeSeparators(path));
        return;
    }
    // Taken back from the file's path rather than from the key, so the folder is absolute and has
    // no trailing separator: "/share/org/app.ini" gives "/share".
    const QString folder = GetSettingsFolderOfFile(path);
    UseUserSettingsFolder(folder);

    // Must be made after the folder is set, as an object keeps the file it was opened with. Both
    // keys are written to the external file because GetExternalIniFilePath reads them from there
    // from now on.
    ZSettings external;
    external.setValue(ZSettingsKeys::UseExternalIni, true);
    external.setValue(ZSettingsKeys::ExternalIniPath, folder);
    qInfo().noquote() << "Using external settings file: " + QDir::toNativeSeparators(external.fileName());
}

void ResetExternalIniFileSwitch()
{
    // Clears the flag only: a folder already set stays in force, so the next run reads its switch
    // from that folder.
    gExternalIniFileApplied = false;
}

QString GetSettingsFolder(const QSettings& settings)
{
    return RemoveTrailingComponent(
        QFileInfo(settings.fileName()).absolutePath(), settings.organizationName());
}

QString GetSettingsFolderOfFile(const QString& filePath)
{
    return RemoveTrailingComponent(QFileInfo(filePath).absolutePath(), QCoreApplication::organizationName());
}

QString GetDefaultSettingsFolder()
{
    return GetDefaultSettingsFolder(ZSettings());
}

void UseUserSettingsFolder(const QString& folder)
{
    // The path is set for IniFormat, which the program's own format follows only while it has no
    // path of its own.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
}

QString GetDefaultSettingsFolder(const QSettings& settings)
{
    // Here the per-user INI files of QSettings lie in the generic configuration folder.
    const QString standard = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // The application name goes first because it would lie below the organisation: "/x/org/app"
    // becomes "/x/org", then "/x". In the other order "org" would not be last and would stay.
    const QString withoutApplication = RemoveTrailingComponent(standard, QCoreApplication::applicationName());
    return RemoveTrailingComponent(withoutApplication, settings.organizationName());
}

bool IsSettingsFileRelocated()
{
    const ZSettings settings;
    // A comparison of texts; both sides come from RemoveTrailingComponent, so a trailing separator
    // cannot make them differ.
    return GetSettingsFolder(settings) != GetDefaultSettingsFolder(settings);
}
