#pragma once
#include "framework/core/paths/ProgramPaths.h"

#include <QCoreApplication>
#include <QDir>

// Points the resource folder at the one the build lays beside the test programs, as the program's
// start-up points it at the folder beside the program, so that buttons get the pictures the program
// shows. For the whole test program: the display registry keeps the picture paths it made first.
inline void UseProgramPictures()
{
    SetResourceDir(QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/Resources")));
}
