#include "hardware/firmware/OrvikFirmwareDevice.h"

#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/transports/usb/TolvaneDevice.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QPair>
#include <QtEndian>

#include <algorithm>

// The handheld's own copy of the sensor datasheets, replaced with the files beside the program.

namespace {
const QString HandheldFolder = QStringLiteral("\\__flash\\datasheets");
constexpr int MaxListedEntries = 1000;
constexpr int EntryBytes = 540;
constexpr int EntryNameOffset = 28;
constexpr int ChunkBytes = 1024;
// The largest file the handheld's file system takes.
constexpr qint64 MaxHandheldFileBytes = 16 * 1024 * 1024;

// "sensor" or "CISensor" followed by a digit: the sensors' own files, which the handheld does not keep.
bool IsSkipped(const QString& name)
{
    const auto numbered = [&](const QString& prefix) {
        return name.startsWith(prefix, Qt::CaseInsensitive) && name.size() > prefix.size()
            && name.at(prefix.size()).isDigit() && name.at(prefix.size()).unicode() < 128;
    };
    return numbered(QStringLiteral("sensor")) || numbered(QStringLiteral("CISensor"));
}

QStringList ChosenNames(const QString& folder, const QString& languageCode)
{
    QStringList names = QDir(folder).entryList({ QStringLiteral("*.sds") }, QDir::Files);
    std::sort(names.begin(), names.end(),
        [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    if (languageCode.size() == 3 && languageCode != QLatin1String("enu"))
        names << QStringLiteral("DAVaziruv_%1.swr").arg(languageCode);
    names << QStringLiteral("DAVaziruv_enu.swr") << QStringLiteral("datasheet.lang");
    return names;
}

// The entry's name, up to its terminator; empty when the record holds none (a name longer than
// its entry).
QString EntryName(const quint8* entry)
{
    QString name;
    for (int offset = EntryNameOffset; offset + 1 < EntryBytes; offset += 2) {
        const char16_t unit = qFromLittleEndian<quint16>(entry + offset);
        if (unit == 0)
            return name;
        name.append(QChar(unit));
    }
    return QString();
}

void ClearHandheldFolder(TolvaneDevice& device)
{
    const int folder = device.OpenHandheldFile(HandheldFolder, 0, 0, 0);
    if (folder == 0)
        return;
    int listed = 0;
    for (;; ++listed) {
        const int entry = device.GetHandheldFileInfo(folder);
        if (entry == 0)
            break;
        if (listed == MaxListedEntries) {
            qWarning("UploadDatasheetsToHandheld : the handheld lists more than %d datasheet files; the rest "
                     "stay",
                MaxListedEntries);
            break;
        }
        quint8 record[EntryBytes] = {};
        if (!device.ReadHandheldFile(entry, record))
            break;
        const QString name = EntryName(record);
        if (name.isEmpty()) {
            qWarning("UploadDatasheetsToHandheld : a handheld entry's name is longer than its entry");
            break;
        }
        // Only the folder's own files go.
        if (name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char('/')) || name == QLatin1String(".")
            || name == QLatin1String("..")) {
            qWarning().noquote()
                << QStringLiteral("UploadDatasheetsToHandheld : the entry '%1' is not deleted").arg(name);
            continue;
        }
        const QString path = HandheldFolder + QLatin1Char('\\') + name;
        if (!device.DeleteHandheldFile(path))
            qWarning("Unable to delete existing sensor file on HVX: %s", path.toUtf8().constData());
    }
    device.CloseHandheldFile(folder);
}
} // namespace

bool OrvikFirmwareDevice::UploadDatasheetsToHandheld(const QString& languageCode)
{
    const QString folder = ZHWResourceInfo::Instance().GetDatasheetFolder();
    QList<QPair<QString, QByteArray>> uploads;
    // A file that is there but cannot be read leaves the handheld without it: the stage fails, though
    // the other files still go. The language files of other languages need not be shipped.
    int unreadable = 0;
    for (const QString& name : ChosenNames(folder, languageCode)) {
        if (IsSkipped(name))
            continue;
        const QString path = folder + name;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            qWarning("Could not open file %s", path.toUtf8().constData());
            if (file.exists())
                ++unreadable;
            continue;
        }
        if (file.size() > MaxHandheldFileBytes) {
            qWarning("Could not read file %s: %lld bytes are more than the handheld takes",
                path.toUtf8().constData(), static_cast<long long>(file.size()));
            ++unreadable;
            continue;
        }
        const QByteArray bytes = file.read(MaxHandheldFileBytes);
        if (bytes.size() != file.size()) {
            qWarning("Could not read file %s: %d of %lld bytes read", path.toUtf8().constData(),
                int(bytes.size()), static_cast<long long>(file.size()));
            ++unreadable;
            continue;
        }
        if (bytes.isEmpty()) {
            qWarning("Could not read file %s: it is empty", path.toUtf8().constData());
            continue;
        }
        uploads.append({ name, bytes });
    }
    if (!mUsbDriver) {
        qWarning("UploadDatasheetsToHandheld : the handheld is gone; no datasheet was written");
        return false;
    }

    TolvaneDevice device(mUsbDriver);
    ClearHandheldFolder(device);
    qint64 total = 0;
    for (const auto& upload : qAsConst(uploads))
        total += upload.second.size();
    qint64 sent = 0;
    qint64 lastReported = 0;
    // A file that did not reach the handheld leaves it with an incomplete folder: the stage failed,
    // though the other files still go.
    int failed = 0;
    for (const auto& upload : qAsConst(uploads)) {
        const QString path = HandheldFolder + QLatin1Char('\\') + upload.first;
        const int handle = device.OpenHandheldFile(path, 100, 100, 1);
        if (handle == 0) {
            qWarning("Could not open file %s on the HVX", path.toUtf8().constData());
            ++failed;
            continue;
        }
        const QByteArray& bytes = upload.second;
        for (int offset = 0; offset < bytes.size(); offset += ChunkBytes) {
            const int length = std::min(ChunkBytes, int(bytes.size()) - offset);
            sent += length;
            const qint64 percent = sent * 100 / total;
            if (percent > lastReported) {
                ReportProgress(int(percent));
                lastReported = percent + 5;
            }
            if (!device.WriteHandheldFile(
                    handle, reinterpret_cast<const quint8*>(bytes.constData()) + offset, length)) {
                qWarning("Could not write file %s data to HVX", path.toUtf8().constData());
                ++failed;
                break;
            }
        }
        device.CloseHandheldFile(handle);
    }
    device.Shutdown();
    if (failed > 0)
        qWarning("UploadDatasheetsToHandheld : %d of %d datasheet files did not reach the handheld", failed,
            int(uploads.size()));
    if (unreadable > 0)
        qWarning("UploadDatasheetsToHandheld : %d datasheet files could not be read here", unreadable);
    return failed == 0 && unreadable == 0;
}
