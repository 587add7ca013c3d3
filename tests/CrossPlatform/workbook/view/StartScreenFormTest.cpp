// Which form the start screen of each page of a workbook shows.
#include "tests/CrossPlatform/workbook/view/ViewFixture.h"

#include "CrossPlatform/workbook/WorkbookPageEmptyStartup.h"

namespace {

WorkbookPageEmptyStartup* StartScreenOf(WorkbookPage* page)
{
    WorkbookPageContentScene* scene = page ? page->GetContentScene() : nullptr;
    return scene ? scene->GetStartScreen() : nullptr;
}

} // namespace

TEST_F(WorkbookViewTest, OnlyTheSingleNormalPageOffersTheEntryForm)
{
    Workbook& book = NewBook();
    WorkbookPage* first = book.GetPage(0);
    ASSERT_NE(StartScreenOf(first), nullptr);
    EXPECT_TRUE(StartScreenOf(first)->IsEntryForm());

    ASSERT_TRUE(QMetaObject::invokeMethod(&book, "SlotAddNewPage"));
    ASSERT_EQ(book.count(), 2);
    WorkbookPage* second = book.GetPage(1);
    book.setCurrentIndex(1);
    ASSERT_NE(StartScreenOf(second), nullptr);
    EXPECT_FALSE(StartScreenOf(second)->IsEntryForm());
    book.setCurrentIndex(0);
    EXPECT_FALSE(StartScreenOf(first)->IsEntryForm());
}

TEST_F(WorkbookViewTest, WithTheMasterPageShownItsOnlyNormalPageOffersTheEntryForm)
{
    Workbook& book = NewBook();
    book.SetMasterPageEdit(true);
    ASSERT_GE(book.GetMasterPageIndex(), 0);
    ASSERT_EQ(book.count(), 2);
    WorkbookPage* normal = book.GetPage(1 - book.GetMasterPageIndex());
    book.setCurrentIndex(book.indexOf(normal));
    ASSERT_NE(StartScreenOf(normal), nullptr);
    EXPECT_EQ(StartScreenOf(normal)->IsEntryForm(), book.indexOf(normal) == 1);

    WorkbookPage* master = book.GetMasterPage();
    book.setCurrentIndex(book.GetMasterPageIndex());
    ASSERT_NE(StartScreenOf(master), nullptr);
    EXPECT_TRUE(StartScreenOf(master)->IsMasterPage());
    EXPECT_FALSE(StartScreenOf(master)->IsEntryForm());
}
