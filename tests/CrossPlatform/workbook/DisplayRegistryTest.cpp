/*
 * Checks the database of display kinds against the list of class names, and the display menu
 * against the kinds a user may pick. A lookup fills a record passed in by the caller and reports
 * success, so one record is reused to show what a failed lookup leaves behind. Page templates are
 * fetched by index in the same way.
 */
#include "tests/support/PrintQString.h"

#include "CrossPlatform/pages/DisplayPluginDatabase.h"
#include "CrossPlatform/pages/VNEmptyElement.h"
#include "framework/constants/DisplayConstants.h"

#include <QDomDocument>
#include <QMenu>
#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(DisplayRegistryTest, KindsAreFoundByClassNameAndTheUserIsOfferedTheirOwn)
{
    const DisplayPluginDatabase& database = *DisplayPluginDatabase::Instance();
    DisplayPluginInfo info;
    ASSERT_TRUE(database.FindDisplay(DataDigitsClass, info));
    EXPECT_EQ(info.mItemClassName, "StdWorkbookItem");
    EXPECT_DOUBLE_EQ(info.mWidthFraction, 0.3333);
    EXPECT_TRUE(info.mDrawBorder);
    ASSERT_TRUE(database.FindDisplay(EmptyElementClass, info));
    EXPECT_EQ(info.mItemClassName, "EmptyWorkbookItem");
    // The trial table is no kind of its own; an unknown name leaves the record alone.
    EXPECT_FALSE(database.FindDisplay(TrialTableClass, info));
    EXPECT_EQ(info.mClassName, EmptyElementClass);

    // Every display class but the trial table is registered once.
    QStringList registered;
    for (const DisplayPluginCategory& category : database.GetCategories()) {
        for (const DisplayPluginInfo& display : category.mDisplays)
            registered << display.mClassName;
    }
    QStringList expected = DisplayClassNameList();
    expected.removeAll(TrialTableClass);
    // Sorting makes the order of registration irrelevant but keeps duplicates, so a class
    // registered twice still makes the lists differ.
    registered.sort();
    expected.sort();
    EXPECT_EQ(registered, expected);

    QStringList offered;
    // The test owns the menu; its actions carry the display's class name as their data.
    std::unique_ptr<QMenu> menu(VNEmptyElement::BuildDisplayMenu(nullptr));
    for (const QAction* action : menu->actions())
        offered << action->data().toString();
    EXPECT_TRUE(offered.contains(LineGraphClass));
    for (const QString& hidden : { SpecialLineGraphClass, ImageElementClass, EmptyElementClass })
        EXPECT_FALSE(offered.contains(hidden)) << hidden.toStdString();

    EXPECT_EQ(database.GetPageTemplateCount(), 8);
    DisplayPageTemplate layout;
    database.GetPageTemplate(7, layout);
    EXPECT_EQ(layout.mType, "fourpanel");
    // With eight templates the last index is 7, so 8 is out of range and the record still reads as
    // template 7 left it.
    database.GetPageTemplate(8, layout);
    EXPECT_EQ(layout.mType, "fourpanel");
}

} // namespace
