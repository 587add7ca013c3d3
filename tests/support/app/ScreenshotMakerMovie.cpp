// A movie in the Qt Multimedia player, paused on frame 15 of a 30-frame test movie.
#include "tests/support/app/ScreenshotMaker.h"

#include "tests/support/video/TestMovieWriter.h"
#include "video/services/player/QTMVideoPlayer.h"

#include <QGraphicsScene>
#include <QTemporaryDir>
#include <QtTest/QTest>

namespace Screenshots {

// Writes a short movie to a temporary folder, opens it in a bare player on a scene, seeks and
// shoots the frame. A load or seek that runs out of time is reported, and the picture is written
// all the same. The folder is declared before the scene, so the file outlives the player in it.
void ShootMovieFrame()
{
    QTemporaryDir folder;
    const QString movie = folder.filePath(QStringLiteral("frames.avi"));
    TestMovieWriter::Movie frames;
    frames.mFrames = 30;
    QString error;
    if (!TestMovieWriter::Write(movie, frames, &error)) {
        qWarning("screenshots: no test movie: %s", qPrintable(error));
        return;
    }
    QGraphicsScene scene;
    auto* player = new OrvikVideo::QTMVideoPlayer;
    scene.addItem(player);
    player->setGeometry(0, 0, 480, 360);
    player->SlotSetPlaybackSource(movie);
    if (!QTest::qWaitFor([&] { return player->GetState() == OrvikVideo::IVideoPlayer::Paused; }, 10000))
        qWarning("screenshots: the test movie did not load");
    // Read before the seek: the wait below needs the count to rise above it, which shows that a
    // frame came after the seek.
    const qint64 converted = player->GetConvertedFrameCount();
    player->SlotSetCurrentTime(500);
    if (!QTest::qWaitFor([&] { return player->GetConvertedFrameCount() > converted; }, 5000))
        qWarning("screenshots: the test movie showed no frame at 0.5 s");
    WriteScene(scene, QStringLiteral("movie-frame15.png"));
}

} // namespace Screenshots
