#pragma once
#include "framework/core/language/ZLocaleSettings.h"
#include "framework/core/language/ZResourceManager.h"

#include <QCoreApplication>
#include <QDir>

// The English texts of the resources beside the test program, as the program has them after its
// start-up.
inline bool LoadEnglishMovieTexts()
{
    const QDir resources(QCoreApplication::applicationDirPath());
    ZLocaleSettings::LoadLanguages(QStringLiteral("enu"), false, resources, QStringLiteral("Velmarin"));
    return ZResourceManager::LoadStrings(resources, QStringLiteral("Velmarin"));
}
