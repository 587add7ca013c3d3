#include "hardware/firmware/FirmwareFolder.h"

#include "hardware/catalog/ZHWResourceInfo.h"

#include <QDir>
#include <QFileInfo>

QString FirmwareFolder::GetPath()
{
    return ZHWResourceInfo::Instance().GetFirmwarePath();
}

QString FirmwareFolder::FindFirmwareFile(const QString& name)
{
    const int slash = name.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash < 0 ? GetPath() : name.left(slash + 1);
    const QString fileName = slash < 0 ? name : name.mid(slash + 1);
    const QString exact = folder + fileName;
    if (fileName.isEmpty() || QFileInfo(exact).isFile())
        return exact;
    const QStringList entries = QDir(folder).entryList(QDir::Files, QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(fileName, Qt::CaseInsensitive) == 0)
            return folder + entry;
    }
    return exact;
}
