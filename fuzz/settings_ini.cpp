// The program's INI settings files, per-user and machine-wide, as a user or an administrator may have
// edited them (or the external file on a shared folder): the bytes are both files; every key is
// listed and read through the checked readers and the switch to an external settings file is made,
// under the widgets' application object the program has.
#include "framework/core/settings/ZSettings.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

QString PrivateSettingsFolder()
{
    static QTemporaryDir folder;
    return folder.path();
}

void PointSettingsAtPrivateFolder()
{
    QSettings::setPath(
        QSettings::IniFormat, QSettings::UserScope, PrivateSettingsFolder() + QStringLiteral("/user"));
    QSettings::setPath(
        QSettings::IniFormat, QSettings::SystemScope, PrivateSettingsFolder() + QStringLiteral("/system"));
}

bool WriteSettingsFile(const QString& path, const QByteArray& bytes)
{
    static qint64 stamp = 0;
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write(bytes);
    // Qt keeps a read file while its size and time stay; each input gets a time of its own.
    return file.setFileTime(
        QDateTime::fromMSecsSinceEpoch(++stamp * 1000), QFileDevice::FileModificationTime);
}

// The keys the program reads, and whatever else the file holds.
void ReadEveryKey(const ZSettings& settings)
{
    QStringList keys { ZSettingsKeys::UseExternalIni, ZSettingsKeys::ExternalIniPath,
        QStringLiteral("Language"), QStringLiteral("RecentFiles"),
        ZSettingsKeys::ApplicationGroup + QLatin1Char('/') + ZSettingsKeys::DisableSoftwareUpdates };
    keys += settings.allKeys();
    for (const QString& key : keys) {
        settings.ReadBool(key, true);
        settings.ReadInt(key, -1);
        settings.ReadText(key, QStringLiteral("default"));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool named = [] {
        QCoreApplication::setOrganizationName(QStringLiteral("VelmarinFuzz"));
        SetSettingsName(QStringLiteral("Velmarin"));
        return true;
    }();
    (void)named;

    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<int>(size));
    PointSettingsAtPrivateFolder();
    ResetExternalIniFileSwitch();
    if (!WriteSettingsFile(ZSettings().fileName(), bytes)
        || !WriteSettingsFile(ZSettings(QSettings::SystemScope).fileName(), bytes))
        return 0;
    {
        const ZSettings user;
        ReadEveryKey(user);
        const ZSettings system(QSettings::SystemScope);
        ReadEveryKey(system);
        QString external;
        GetExternalIniFilePath(external);
        IsSettingsFileRelocated();
    }
    ApplyExternalIniFile();
    {
        const ZSettings afterSwitch;
        ReadEveryKey(afterSwitch);
    }
    return 0;
}
