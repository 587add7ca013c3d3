// A teacher opens an older desktop experiment whose page holds a picture, a text entry with another
// linked to it and a movie: they come back on their page, the movie from beside the file.
#include "tests/CrossPlatform/app/road/RoadFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/import/ImportFixtureRecipes.h"

#include "CrossPlatform/pages/VNTextEntry.h"
#include "CrossPlatform/workbook/WorkbookItem.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextItemWidget.h"
#include "framework/core/paths/ProgramPaths.h"

#include <QApplication>
#include <QFile>
#include <QGraphicsItem>
#include <QTest>
#include <QTextDocument>

namespace {

// Collects the page's workbook items and passes over the scene's other graphics items. A null page
// or a page without a scene gives an empty list. The order is the scene's stacking order, not the
// reading order, so callers should compare counts or values that are alike.
QList<WorkbookItem*> Items(WorkbookPage* page)
{
    QList<WorkbookItem*> items;
    if (page && page->GetContentScene())
        for (QGraphicsItem* item : page->GetContentScene()->items())
            if (auto* workbookItem = dynamic_cast<WorkbookItem*>(item))
                items << workbookItem;
    return items;
}

TEST_F(RoadFixture, AnOlderPageShowsItsPictureTextEntriesAndMovie)
{
    // The experiment and its movie go into one folder, because the movie is looked for beside the
    // file. Both files close at the end of the block, before the open reads them.
    const QString path = mFolder.filePath(QStringLiteral("media.kqd"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ImportFixtureRecipes::Make(QStringLiteral("kqd"), QStringLiteral("workbook_media")));
        QFile movie(mFolder.filePath(QStringLiteral("media.avi")));
        ASSERT_TRUE(movie.open(QIODevice::WriteOnly));
        movie.write("a movie");
    }
    OpenByClicksInTheFileMenu(path);
    QApplication::processEvents();
    // The check must be fatal, as page 0 is read next.
    ASSERT_GE(Pages().count(), 1);
    QStringList classes;
    QStringList texts;
    QStringList names;
    for (WorkbookItem* item : Items(Pages().GetPage(0))) {
        classes << item->GetContentClassName();
        if (auto* entry = dynamic_cast<VNTextEntry*>(item->GetContent())) {
            // An entry without a text item adds an empty string, so the comparison below fails
            // with a readable list instead of crashing on a null pointer.
            texts << (entry->mTextItem ? entry->mTextItem->GetDocument()->toPlainText() : QString());
            names << entry->GetTextEntryName();
        }
    }
    EXPECT_EQ(classes.count(QStringLiteral("VNImageElement")), 1)
        << qPrintable(classes.join(QLatin1Char(',')));
    EXPECT_EQ(classes.count(QStringLiteral("VNTextEntry")), 2) << qPrintable(classes.join(QLatin1Char(',')));
    // The linked entry shows the same text as the one it is linked to. As both strings are equal,
    // the order in which the scene lists them does not matter. The outer parentheses keep the
    // macro from splitting the list at its comma.
    EXPECT_EQ(texts,
        (QStringList { QStringLiteral("Question: what falls faster?"),
            QStringLiteral("Question: what falls faster?") }));
    EXPECT_EQ(names.size(), 2);
    // The picture and the movie were taken into the experiment; nothing was missing.
    EXPECT_EQ(
        GetContentFolder(ContentImages).entryList({ QStringLiteral("wbimage_*.png") }, QDir::Files).size(),
        1);
    EXPECT_TRUE(QFile::exists(GetContentFolder(ContentVideos).filePath(QStringLiteral("media.avi"))));
    EXPECT_TRUE(mAsker->RequestsOf(QStringLiteral("ImportMessage")).isEmpty());
}

// Uses the same experiment and the same false movie as the test above, but with the window shown,
// and follows what the player reports instead of what was imported.
TEST_F(RoadFixture, AMovieFileThatIsNoMovieIsReportedAsNotPlayableOnTheOlderPage)
{
    Window()->resize(1280, 860);
    Window()->show();
    const QString path = mFolder.filePath(QStringLiteral("media.kqd"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ImportFixtureRecipes::Make(QStringLiteral("kqd"), QStringLiteral("workbook_media")));
        // A few bytes under the movie's name: the file is there, but it is no movie.
        QFile movie(mFolder.filePath(QStringLiteral("media.avi")));
        ASSERT_TRUE(movie.open(QIODevice::WriteOnly));
        movie.write("a movie");
    }
    // The answer is set before the open, so it is ready whenever the message comes.
    mAsker->Answer(QStringLiteral("VideoError"), ZAskButton::Ok);
    OpenByClicksInTheFileMenu(path);
    // The message may come after the open has returned. The wait keeps events running, ends as
    // soon as a request is there and gives up after 20 seconds.
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return !mAsker->RequestsOf(QStringLiteral("VideoError")).isEmpty(); }, 20000))
        << "no message about the movie";
    // Taking the first request is sound only after the wait above has proved the list is not
    // empty.
    const QString shown = mAsker->RequestsOf(QStringLiteral("VideoError")).first().mText;
    EXPECT_EQ(
        shown, QStringLiteral("The movie cannot be played: The file is not a movie that can be played"));
}

} // namespace
