/*
 * Changes the page format of a workbook with two pages and checks that a single undo restores the
 * format and the exact geometry of the items on both pages.
 */
#include "tests/CrossPlatform/workbook/view/ViewFixture.h"

#include <QMetaObject>

namespace {

TEST_F(WorkbookViewTest, AnUndonePageFormatGivesEveryItemOnEveryPageItsGeometryBack)
{
    Workbook& book = NewBook();
    ASSERT_TRUE(QMetaObject::invokeMethod(&book, "SlotAddNewPage"));
    const QRectF rects[]
        = { QRectF(40, 40, 300, 200), QRectF(400, 100, 250, 180), QRectF(60, 300, 320, 160) };
    QList<WorkbookItem*> items;
    // Page 0 gets all three rectangles and page 1 the last two, so the pages hold different sets
    // of items.
    for (int page = 0; page < 2; ++page) {
        WorkbookPageContentScene* scene = book.GetPage(page)->GetContentScene();
        ASSERT_NE(scene, nullptr);
        for (int i = page; i < 3; ++i)
            items << AddBox(*scene, rects[i], Qt::white);
    }
    QList<QRectF> before;
    for (WorkbookItem* item : qAsConst(items))
        before << item->geometry();
    // The one Undo below then has only the format change to take back.
    ZUndoStack::Instance()->Clear();

    ZListType format = book.property("PageFormat").value<ZListType>();
    // Chooses an index that differs from the current one: 2 becomes 1, anything else becomes 2.
    format.SetIndex(format.GetIndex() == 2 ? 1 : 2);
    book.setProperty("PageFormat", QVariant::fromValue(format));
    ASSERT_EQ(book.GetPageFormat(), format.GetIndex());
    bool moved = false;
    for (int i = 0; i < items.size(); ++i)
        moved = moved || items[i]->geometry() != before[i];
    EXPECT_TRUE(moved) << "the new format scales the items";

    ZUndoStack::Instance()->Undo();
    EXPECT_NE(book.GetPageFormat(), format.GetIndex());
    for (int i = 0; i < items.size(); ++i)
        EXPECT_EQ(items[i]->geometry(), before[i]) << "item " << i;
}

} // namespace
