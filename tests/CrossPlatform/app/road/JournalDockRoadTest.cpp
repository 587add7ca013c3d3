// The Journal's panel opened beside the page narrows the page's view: the tool bar of a selected movie
// display that shows a movie stays docked just above the display, where it was before the panel opened,
// also on a reopened page that the narrowed view shows smaller.
#include "tests/CrossPlatform/app/road/RoadCameraFixture.h"
#include "tests/support/videoanalysis/FallingDiscMovie.h"

#include "CrossPlatform/movie/VNVideoPlayer.h"

#include "CrossPlatform/workbook/WorkbookItem.h"
#include "CrossPlatform/workbook/WorkbookItemToolbar.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "framework/constants/DisplayConstants.h"
#include "video/services/player/IVideoPlayer.h"

#include <QDockWidget>
#include <QGraphicsView>
#include <QTest>

namespace {

class JournalDockRoadTest : public RoadCameraFixture
{
protected:
    // The display's place in the tool bar's parent, as the page's view shows it.
    static QRect PlaceOnScreen(WorkbookItem& item, const QWidget& bar)
    {
        QGraphicsView* view = item.scene()->views().value(0);
        const QRect inView = view->mapFromScene(item.sceneBoundingRect()).boundingRect();
        return QRect(view->mapTo(bar.parentWidget(), inView.topLeft()), inView.size());
    }
};

// The movie display of a saved experiment opened again, whose page keeps its saved size: the Journal's
// panel narrows the view, which shows the whole page smaller, and the display's tool bar follows the
// display there.
TEST_F(JournalDockRoadTest, UnderADisplayAReopenedMovieDisplaysToolBarFollowsThePageTheJournalNarrows)
{
    Window()->resize(1400, 900);
    Window()->show();
    const QString movie = mFolder.filePath(QStringLiteral("ball.avi"));
    // road: set-up
    ASSERT_TRUE(FallingDiscMovie::Write(movie)) << "the movie writer could not make an MJPG AVI";
    mAsker->AnswerFile(QStringLiteral("ChooseMovieFile"), movie);
    WorkbookItem* item = nullptr;
    ASSERT_NE(MovieDisplayTaking(DisplayClassNames::VideoAnalysisClass, OpenMovieText, item), nullptr);
    ASSERT_FALSE(HasFatalFailure());
    SaveAsThenOpenAgain(QStringLiteral("Ball.vlm"));
    item = nullptr;
    for (WorkbookItem* shown : CurrentPage()->GetContentScene()->GetItems())
        item = shown->GetContentClassName() == DisplayClassNames::VideoAnalysisClass ? shown : item;
    ASSERT_NE(item, nullptr) << "the reopened page shows no movie display";
    // A click on the display, away from the picture's tools, selects it and shows its tool bar.
    QGraphicsView* view = PageView();
    const QRect shown = view->mapFromScene(item->sceneBoundingRect()).boundingRect();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
        shown.topLeft() + QPoint(shown.width() - 30, shown.height() - 30));
    WorkbookItemToolbar* bar = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (bar = item->GetToolBar()) && bar->isVisible(); }, 3000))
        << "the reopened display shows no tool bar";
    const QRect before = PlaceOnScreen(*item, *bar);
    ASSERT_NEAR(bar->geometry().bottom(), before.top() - 5, 2);

    ASSERT_TRUE(ChooseMenuEntry(*Window(), Action("mActionJournal")));
    QDockWidget* dock = Window()->GetJournalDock();
    ASSERT_TRUE(dock && QTest::qWaitFor([dock] { return dock->isVisible(); }, 2000)) << "no journal shown";
    QCoreApplication::processEvents();
    const QRect after = PlaceOnScreen(*item, *bar);
    ASSERT_LT(after.width(), before.width()) << "the journal did not narrow the page";
    SaveScreenshot(QStringLiteral("road-journal-reopened-tool-bar"));
    EXPECT_TRUE(bar->isVisible());
    EXPECT_NEAR(bar->geometry().bottom(), after.top() - 5, 2) << "the tool bar floats off the display";
    EXPECT_NEAR(bar->geometry().left(), after.left(), 2) << "the tool bar floats off the display";
    EXPECT_NEAR(bar->width(), after.width(), 2);
}

TEST_F(JournalDockRoadTest, UnderADisplayAMovieDisplaysToolBarStaysAboveTheDisplayWhenTheJournalOpens)
{
    Window()->resize(1400, 900);
    Window()->show();
    const QString movie = mFolder.filePath(QStringLiteral("ball.avi"));
    // road: set-up
    ASSERT_TRUE(FallingDiscMovie::Write(movie)) << "the movie writer could not make an MJPG AVI";
    WorkbookItem* item = DisplayFromThePalette(DisplayClassNames::VideoPlayerClass);
    ASSERT_NE(item, nullptr);
    auto* display = qobject_cast<VNVideoPlayer*>(item->GetContentWidget());
    ASSERT_NE(display, nullptr);
    // "Open a movie" on the display, the movie chosen.
    mAsker->AnswerFile(QStringLiteral("ChooseMovieFile"), movie);
    QGraphicsItem* open = nullptr;
    for (QGraphicsItem* shown : display->scene()->items()) {
        auto* button = dynamic_cast<ZTextButton*>(shown);
        if (button && display->isAncestorOf(button) && button->isVisible()
            && button->objectName() == QLatin1String("Video_Player_Open_File_Label"))
            open = shown;
    }
    ASSERT_NE(open, nullptr) << "the display offers no movie to open";
    QGraphicsView* view = item->scene()->views().value(0);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
        view->mapFromScene(open->sceneBoundingRect().center()));
    ASSERT_TRUE(
        QTest::qWaitFor([display] { return display->GetPlayer() && display->GetPlayer()->IsReady(); }, 5000))
        << "the movie did not open";
    WorkbookItemToolbar* bar = item->GetToolBar();
    ASSERT_TRUE(bar && QTest::qWaitFor([bar] { return bar->isVisible(); }, 2000))
        << "the new display shows no tool bar";
    const QRect before = PlaceOnScreen(*item, *bar);
    // Above the display, its left edge where the display's is.
    ASSERT_NEAR(bar->geometry().bottom(), before.top() - 5, 2);
    ASSERT_NEAR(bar->geometry().left(), before.left(), 2);

    ASSERT_TRUE(ChooseMenuEntry(*Window(), Action("mActionJournal")));
    QDockWidget* dock = Window()->GetJournalDock();
    ASSERT_TRUE(dock && QTest::qWaitFor([dock] { return dock->isVisible(); }, 2000)) << "no journal shown";
    QCoreApplication::processEvents();
    const QRect after = PlaceOnScreen(*item, *bar);
    ASSERT_NE(after, before) << "the journal did not move the page";
    SaveScreenshot(QStringLiteral("road-journal-tool-bar"));
    EXPECT_TRUE(bar->isVisible());
    EXPECT_NEAR(bar->geometry().bottom(), after.top() - 5, 2) << "the tool bar floats off the display";
    EXPECT_NEAR(bar->geometry().left(), after.left(), 2) << "the tool bar floats off the display";
    EXPECT_NEAR(bar->width(), after.width(), 2);
}

} // namespace
