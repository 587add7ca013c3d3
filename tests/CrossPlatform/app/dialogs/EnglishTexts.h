#pragma once
#include "framework/core/language/ZResourceManager.h"

#include <QFile>
#include <gtest/gtest.h>

// Loads the shipped English text table, so dialogs show the texts users see.
inline void LoadEnglishTexts()
{
    QFile file(
        qEnvironmentVariable("VELMARIN_SOURCE_DIR") + QStringLiteral("/resources/Strings/Velmarin_enu.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    ASSERT_TRUE(ZResourceManager::LoadStrings(file));
}
