#include "CrossPlatform/app/ReadTextFile.h"

#include "framework/core/files/ReadAtMost.h"

#include <QByteArray>
#include <QFile>

QString ReadTextFile(const QString& path)
{
    QFile file(path);
    QByteArray bytes;
    if (!ReadAtMost(file, TextFileSizeLimit, bytes, "ReadTextFile"))
        return QString();
    return QString::fromUtf8(bytes);
}
