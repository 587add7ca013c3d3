#pragma once
#include "framework/core/paths/ProgramPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

// Points the resource folder at the one the build lays beside the test programs, as the program's
// start-up points it at the folder beside the program, so that buttons get the pictures the program
// shows. For the whole test program: the display registry keeps the picture paths it made first.
inline void UseProgramPictures()
{
    SetResourceDir(QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/Resources")));
}

// A file under a picture's name that no image reader takes: a picture damaged beside the program.
inline bool WriteDamagedPicture(const QString& path)
{
    static const char damaged[] = "GIF89a\x00\x01 and then no picture at all \xff\xfe";
    const QByteArray bytes(damaged, sizeof(damaged) - 1);
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}
