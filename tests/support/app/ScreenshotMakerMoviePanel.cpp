// The movie display playing a 640 by 480 test movie, with its property panel beside it and its floating
// tool bar below, as they show the display's playback entries.
#include "tests/support/app/ScreenshotMaker.h"

#include "CrossPlatform/movie/VNVideoPlayer.h"
#include "CrossPlatform/properties/ui/ZPropertyToolBar.h"
#include "CrossPlatform/properties/ui/browsers/ZTreePropertyBrowser.h"
#include "tests/support/video/TestMovieWriter.h"
#include "video/services/player/IVideoPlayer.h"

#include <QGraphicsScene>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <QtTest/QTest>

namespace Screenshots {

// Loads a movie into a display, lets it play, and hands the display's property objects to a tree
// browser and a tool bar. The display is a scene item and the other two are widgets, so no single
// grab covers them; they are joined in one pixmap. The temporary folder is declared first and
// outlives everything that uses the movie.
void ShootMoviePanel()
{
    QTemporaryDir folder;
    const QString movie = folder.filePath(QStringLiteral("test640.avi"));
    TestMovieWriter::Movie frames;
    QString error;
    if (!TestMovieWriter::Write(movie, frames, &error)) {
        qWarning("screenshots: no test movie for the movie display: %s", qPrintable(error));
        return;
    }
    QGraphicsScene scene;
    auto* display = new VNVideoPlayer(nullptr, VNVideoPlayer::MovieDisplay);
    scene.addItem(display);
    display->setGeometry(0, 0, 480, 380);
    display->SlotPlaybackFileChanged(movie);
    OrvikVideo::IVideoPlayer* player = display->GetPlayer();
    // Any of the three states counts as loaded, as the display may or may not start playing by
    // itself. A null player reads as Empty.
    const auto loaded = [player] {
        const OrvikVideo::IVideoPlayer::VPlayerState state
            = player ? player->GetState() : OrvikVideo::IVideoPlayer::Empty;
        return state == OrvikVideo::IVideoPlayer::Paused || state == OrvikVideo::IVideoPlayer::Stopped
            || state == OrvikVideo::IVideoPlayer::Playing;
    };
    if (!player || !QTest::qWaitFor(loaded, 10000)) {
        qWarning("screenshots: the movie display did not load its test movie");
        delete display;
        return;
    }
    display->UpdateDisplayMode();
    player->play();
    // The movie runs for a while before the entries are collected, so that they are shown for a
    // display in use.
    Settle(1000);

    QList<QPair<QObject*, bool>> objects;
    display->GetPropertyObjects(objects);
    // Browser and tool bar take the same list, so both show the same objects.
    QList<ObjectEntry> entries;
    for (const auto& object : objects)
        entries.append({ object.first, object.second });
    ZTreePropertyBrowser panel;
    panel.SetObjects(entries);
    panel.resize(360, 380);
    panel.show();
    ZPropertyToolBar bar(QPoint(), false, nullptr);
    bar.SetObjects(entries);
    // At least 480 by 28, and larger where the tool bar's own hint asks for more.
    bar.resize(bar.sizeHint().expandedTo(QSize(480, 28)));
    bar.show();
    Settle();

    const QPixmap tools = bar.grab();
    const QPixmap entriesShot = panel.grab();
    const QRectF area = display->sceneBoundingRect();
    constexpr int Margin = 10;
    // Three margins across: left, between and right. With a 480 by 380 display, a 360 by 380 panel
    // and a bar 28 high, the picture is 480 + 360 + 30 = 870 wide and max(380 + 28 + 10, 380) + 20
    // = 438 high.
    QPixmap picture(int(area.width()) + entriesShot.width() + 3 * Margin,
        qMax(int(area.height()) + tools.height() + Margin, entriesShot.height()) + 2 * Margin);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    // Source and target have the same size, so the display is drawn unscaled.
    scene.render(&painter, QRectF(Margin, Margin, area.width(), area.height()), area);
    // In that example the bar starts at 20 + 380 = 400 and ends at 428, a margin above the lower
    // edge.
    painter.drawPixmap(Margin, Margin * 2 + int(area.height()), tools);
    painter.drawPixmap(Margin * 2 + int(area.width()), Margin, entriesShot);
    painter.end();
    Write(picture, QStringLiteral("movie-display-panel.png"));
    player->pause();
    delete display;
}

} // namespace Screenshots
