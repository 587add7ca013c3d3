#include "framework/constants/ApplicationTexts.h"
#include "framework/constants/NamespaceKeys.h"
#include "framework/core/language/ZResourceManager.h"

#include <QFile>
#include <gtest/gtest.h>

// Every text of the update dialog and of the namespaces exists in the shipped English table, so a
// mistyped identifier shows here and not as an empty label. (The application's tests check the texts
// its start-up hands out.)
TEST(StartUpTextIds, ExistInTheShippedEnglishTable)
{
    QFile file(
        qEnvironmentVariable("VELMARIN_SOURCE_DIR") + QStringLiteral("/resources/Strings/Velmarin_enu.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    ASSERT_TRUE(ZResourceManager::LoadStrings(file));

    QList<int> ids;
    for (int id : UpdateDialogTextIds)
        ids << id;
    for (const NamespaceKey& key : NamespaceKeyTable()) {
        if (key.mBaseNameTextId != 0)
            ids << key.mBaseNameTextId;
    }
    ASSERT_GT(ids.size(), 20);
    for (int id : ids)
        EXPECT_TRUE(ZResourceManager::HasString(id)) << id;
}
