// A teacher's journal: a snapshot of the sample's first page taken from the tool bar, saved with the
// experiment, and found again after New and Open with its time and its picture.
#include "tests/CrossPlatform/app/road/RoadFixture.h"
#include "tests/support/PrintQString.h"

#include "CrossPlatform/journal/VNJournal.h"
#include "CrossPlatform/journal/VNJournalSnapshot.h"
#include "CrossPlatform/workbook/WorkbookPageContentView.h"

#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QTest>

namespace {

// Three places of a picture: its middle and two points a third in from opposite corners.
QList<QPoint> ThreePlaces(const QSize& size)
{
    return { QPoint(size.width() / 2, size.height() / 2), QPoint(size.width() / 3, size.height() / 3),
        QPoint(size.width() * 2 / 3, size.height() * 2 / 3) };
}

QImage PictureOf(const VNJournalSnapshot& snapshot)
{
    QPixmap picture;
    snapshot.GetPixmap(picture);
    return picture.toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST_F(RoadFixture, ASnapshotOfTheFirstPageComesBackWithItsTimeAndPictureAfterSaveNewAndOpen)
{
    OpenThroughTheFileMenu(mSample);
    ASSERT_GE(Pages().count(), 1) << "the sample experiment did not open";
    Pages().setCurrentIndex(0);
    VNJournal* journal = Window()->GetJournal();
    ASSERT_NE(journal, nullptr);
    ASSERT_EQ(journal->GetSnapshotCount(), 0);

    // The tool bar's Take Snapshot shares its name with the page-content choice of the snapshot menu;
    // it is the one that is no choice.
    QAction* take = nullptr;
    for (QAction* action : Window()->findChildren<QAction*>(QStringLiteral("mActionSnapshot")))
        take = action->isCheckable() ? take : action;
    ASSERT_NE(take, nullptr);
    ASSERT_TRUE(take->isEnabled());
    take->trigger();
    ASSERT_EQ(journal->GetSnapshotCount(), 1) << "the snapshot did not reach the journal";
    const VNJournalSnapshot* taken = journal->GetSnapshot(0);
    ASSERT_NE(taken, nullptr);
    const QImage picture = PictureOf(*taken);
    ASSERT_FALSE(picture.isNull());
    // The journal holds the page as it is drawn.
    WorkbookPageContentView* content = CurrentPage()->GetPageContent();
    ASSERT_NE(content, nullptr);
    const QImage page = content->RenderPage(QSize()).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(page.size(), picture.size());
    for (const QPoint& place : ThreePlaces(page.size()))
        EXPECT_EQ(picture.pixel(place), page.pixel(place)) << place.x() << "," << place.y();
    const QString time = taken->GetDateTimeText();
    EXPECT_FALSE(time.isEmpty());

    const QString saved = mFolder.filePath(QStringLiteral("With Journal.vlm"));
    SaveAsThroughTheFileMenu(saved);
    ASSERT_TRUE(QFileInfo::exists(saved)) << "the experiment was not saved";

    // Just saved: New asks nothing.
    NewThroughTheFileMenu();
    // Each experiment has a journal of its own.
    journal = Window()->GetJournal();
    ASSERT_NE(journal, nullptr);
    ASSERT_EQ(journal->GetSnapshotCount(), 0) << "a new experiment kept the old journal";

    OpenThroughTheFileMenu(saved);
    journal = Window()->GetJournal();
    ASSERT_NE(journal, nullptr);
    ASSERT_EQ(journal->GetSnapshotCount(), 1) << "the saved journal did not come back";
    const VNJournalSnapshot* opened = journal->GetSnapshot(0);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->GetDateTimeText(), time);
    const QImage reopened = PictureOf(*opened);
    ASSERT_EQ(reopened.size(), picture.size());
    for (const QPoint& place : ThreePlaces(picture.size()))
        EXPECT_EQ(reopened.pixel(place), picture.pixel(place)) << place.x() << "," << place.y();
}

} // namespace
