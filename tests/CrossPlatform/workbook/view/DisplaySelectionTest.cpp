// A page's display selection reported to its workbook.
#include "tests/CrossPlatform/workbook/view/ViewFixture.h"

#include <QSignalSpy>

TEST_F(WorkbookViewTest, APagesDisplaySelectionIsReportedToItsWorkbook)
{
    Workbook& book = NewBook();
    WorkbookPageContentScene* scene = book.GetPage(0)->GetContentScene();
    ASSERT_NE(scene, nullptr);
    WorkbookItem* item = AddBox(*scene, QRectF(100, 100, 300, 200), Qt::red);
    ASSERT_NE(item, nullptr);
    QSignalSpy spy(&book, &Workbook::SignalPageDisplaySelectionChanged);
    // Adding the box may already have changed the selection. Clearing it and then the spy leaves
    // only the two changes below to count.
    scene->clearSelection();
    spy.clear();

    item->setSelected(true);
    scene->clearSelection();
    ASSERT_EQ(spy.count(), 2);
    // The argument tells whether a display is selected: true after selecting, false after
    // clearing.
    EXPECT_TRUE(spy[0][0].toBool());
    EXPECT_FALSE(spy[1][0].toBool());
}
