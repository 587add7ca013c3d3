// A teacher's journal, walked with the mouse: the sample opened from the File menu, its first page's
// tab clicked, a snapshot taken from the Journal menu and found in the journal's panel with its time;
// the snapshot opened by a double click shows the page; saved, then New, then opened again from the
// File menu, the journal shows it again with its time and its picture.
#include "tests/CrossPlatform/app/road/RoadFixture.h"
#include "tests/CrossPlatform/app/road/RoadInput.h"
#include "tests/support/PrintQString.h"

#include "CrossPlatform/app/OverLay.h"
#include "CrossPlatform/journal/VNJournal.h"
#include "CrossPlatform/journal/VNJournalSnapshotDialog.h"
#include "CrossPlatform/journal/VNJournalThumbnail.h"
#include "CrossPlatform/journal/VNJournalThumbnailFrame.h"
#include "CrossPlatform/workbook/WorkBookTabBar.h"
#include "CrossPlatform/workbook/WorkbookPageContentView.h"

#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTest>

namespace {

// Three places of a picture: its middle and two points a third in from opposite corners.
QList<QPoint> ThreePlaces(const QSize& size)
{
    return { QPoint(size.width() / 2, size.height() / 2), QPoint(size.width() / 3, size.height() / 3),
        QPoint(size.width() * 2 / 3, size.height() * 2 / 3) };
}

class JournalRoad : public RoadFixture
{
protected:
    // The journal's panel as it shows on screen; its one thumbnail, or null.
    VNJournalThumbnail* ShownThumbnail()
    {
        VNJournal* journal = Window()->GetJournal();
        if (!journal)
            return nullptr;
        if (!journal->isVisible())
            ChooseMenuEntry(*Window(), Action("mActionJournal"));
        EXPECT_TRUE(QTest::qWaitFor([journal] { return journal->isVisible(); }, 2000)) << "no journal shown";
        VNJournalThumbnailFrame* frame = journal->GetThumbnailFrame();
        return frame->GetThumbnailCount() == 1 ? frame->GetThumbnail(0) : nullptr;
    }
    // The picture the viewer shows after a double click on the thumbnail, and its title.
    QImage ViewedPicture(VNJournalThumbnail& thumbnail, QString& title)
    {
        QImage shown;
        mAsker->AnswerDialog(QStringLiteral("VNJournalSnapshotDialog"), [&](QDialog& dialog) {
            dialog.show();
            title = dialog.windowTitle();
            if (auto* picture = dialog.findChild<QLabel*>(QStringLiteral("SnapshotPicture")))
                shown = picture->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_ARGB32);
            return int(QDialog::Rejected);
        });
        DoubleClick(thumbnail.GetPictureLabel(), thumbnail.GetPictureLabel()->rect().center());
        // The window's dimming around the viewer fades out on the program's clock.
        OverLay* spotlight = Window()->findChild<OverLay*>();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                mClock->AdvanceMs(50);
                return !spotlight || !spotlight->isVisible();
            },
            2000))
            << "the window stays dimmed after the viewer closed";
        return shown;
    }
};

TEST_F(JournalRoad, ASnapshotOfTheFirstPageComesBackWithItsTimeAndPictureAfterSaveNewAndOpen)
{
    Window()->show();
    mAsker->AnswerFile(QStringLiteral("OpenExperiment"), mSample);
    ASSERT_TRUE(ChooseMenuEntry(*Window(), Action("mActionOpenExperiment")));
    ASSERT_GE(Pages().count(), 2) << "the sample experiment did not open";
    WorkBookTabBar* tabs = Pages().GetTabBar();
    Pages().setCurrentIndex(1);
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(0).center());
    ASSERT_EQ(Pages().currentIndex(), 0) << "the first tab's click did not show its page";

    // The Journal menu's Take Snapshot; the snapshot menu's page-content choice shares its name.
    QAction* take = nullptr;
    for (QAction* action : Window()->findChildren<QAction*>(QStringLiteral("mActionSnapshot")))
        take = action->isCheckable() ? take : action;
    ASSERT_NE(take, nullptr);
    ASSERT_TRUE(ChooseMenuEntry(*Window(), take));
    VNJournalThumbnail* thumbnail = ShownThumbnail();
    ASSERT_NE(thumbnail, nullptr) << "the journal shows no snapshot";
    const QString time = thumbnail->GetDateLabel()->text();
    EXPECT_FALSE(time.isEmpty());
    EXPECT_TRUE(thumbnail->isVisible());
    // Title, date and annotation prompt are read whole in the panel, none cut at its edge.
    for (QLabel* label :
        { thumbnail->GetTitleLabel(), thumbnail->GetDateLabel(), thumbnail->GetAnnotationLabel() }) {
        EXPECT_TRUE(QRect(QPoint(), thumbnail->size()).contains(label->geometry()))
            << qPrintable(label->text());
        EXPECT_GE(label->height(), label->heightForWidth(label->width())) << qPrintable(label->text());
    }

    // Opened, it shows the page as the page is drawn.
    WorkbookPageContentView* content = CurrentPage()->GetPageContent();
    ASSERT_NE(content, nullptr);
    const QImage page = content->RenderPage(QSize()).convertToFormat(QImage::Format_ARGB32);
    QString title;
    const QImage viewed = ViewedPicture(*thumbnail, title);
    ASSERT_EQ(viewed.size(), page.size()) << "the viewer showed no picture of the page";
    EXPECT_EQ(title, thumbnail->GetTitleLabel()->text());
    for (const QPoint& place : ThreePlaces(page.size()))
        EXPECT_EQ(viewed.pixel(place), page.pixel(place)) << place.x() << "," << place.y();

    const QString saved = mFolder.filePath(QStringLiteral("With Journal.vlm"));
    mAsker->AnswerFile(QStringLiteral("SaveExperimentAs"), saved);
    ASSERT_TRUE(ChooseMenuEntry(*Window(), Action("mActionSaveAs")));
    ASSERT_TRUE(QFileInfo::exists(saved)) << "the experiment was not saved";
    // Just saved: New asks nothing, and each experiment has a journal of its own.
    ASSERT_TRUE(ChooseMenuEntry(*Window(), Action("mActionNewExperiment")));
    ASSERT_NE(Window()->GetJournal(), nullptr);
    EXPECT_EQ(Window()->GetJournal()->GetThumbnailFrame()->GetThumbnailCount(), 0)
        << "a new experiment kept the old journal";

    mAsker->AnswerFile(QStringLiteral("OpenExperiment"), saved);
    ASSERT_TRUE(ChooseMenuEntry(*Window(), Action("mActionOpenExperiment")));
    thumbnail = ShownThumbnail();
    ASSERT_NE(thumbnail, nullptr) << "the saved journal did not come back";
    EXPECT_EQ(thumbnail->GetDateLabel()->text(), time);
    const QImage reopened = ViewedPicture(*thumbnail, title);
    ASSERT_EQ(reopened.size(), viewed.size());
    for (const QPoint& place : ThreePlaces(viewed.size()))
        EXPECT_EQ(reopened.pixel(place), viewed.pixel(place)) << place.x() << "," << place.y();
}

} // namespace
