#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionManager.h"

#include <QDomDocument>
#include <gtest/gtest.h>

namespace {
QString SavedText(ZSelectionManager& manager)
{
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("SelectionManager"));
    document.appendChild(element);
    manager.Save(element);
    return document.toString(-1);
}

TEST(ZSelectionManagerTest, WritesBackWhatItReadUntilTheExperimentIsCleared)
{
    ZSelectionManager::DestroyInstance();
    EXPECT_FALSE(ZSelectionManager::HasInstance());
    ZSelectionManager& manager = ZSelectionManager::Instance();
    EXPECT_TRUE(ZSelectionManager::HasInstance());
    const QString empty = QStringLiteral("<SelectionManager/>");
    EXPECT_EQ(SavedText(manager), empty);

    QDomDocument document;
    ASSERT_TRUE(document.setContent(QStringLiteral(
        "<SelectionManager SelectionScopeID=\"{0d6a1c53-3f1e-4b63-a4a8-8f3f1e1c1a01}\"><Unknown "
        "a=\"&amp;\">text</Unknown>"
        "<!--kept--></SelectionManager>")));
    QDomElement element = document.documentElement();
    manager.Load(element);
    EXPECT_EQ(SavedText(manager), document.toString(-1).trimmed());

    QDomElement none;
    manager.Load(none);
    EXPECT_EQ(SavedText(manager), empty);

    manager.Load(element);
    manager.Shutdown();
    EXPECT_EQ(SavedText(manager), empty);

    ZSelectionManager::CreateInstance();
    EXPECT_EQ(&ZSelectionManager::Instance(), &manager);
    ZSelectionManager::DestroyInstance();
    EXPECT_FALSE(ZSelectionManager::HasInstance());
}
} // namespace
