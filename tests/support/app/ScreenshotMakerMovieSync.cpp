// A movie display playing a test movie with its synchronisation prompt slid in, as a video analysis
// display shows it while the user lines the movie up with a run's data.
#include "tests/support/app/ScreenshotMaker.h"

#include "CrossPlatform/movie/VNVideoPlayer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingPromptGraphicsItem.h"
#include "tests/support/video/TestMovieWriter.h"
#include "video/services/player/IVideoPlayer.h"

#include <QGraphicsScene>
#include <QTemporaryDir>
#include <QtTest/QTest>

namespace Screenshots {

// Creates the player by hand on the display's page 1, loads a movie into it, pauses it at half a
// second and then enters sync mode, which brings the prompt in. Without a movie file or a player
// there is no picture; a slow load or a prompt that does not arrive is only reported. The
// temporary folder is declared first, so the movie file outlives the display.
void ShootMovieSyncPrompt()
{
    QTemporaryDir folder;
    const QString movie = folder.filePath(QStringLiteral("sync.avi"));
    TestMovieWriter::Movie frames;
    frames.mFrames = 30;
    QString error;
    if (!TestMovieWriter::Write(movie, frames, &error)) {
        qWarning("screenshots: no test movie for the sync prompt: %s", qPrintable(error));
        return;
    }
    QGraphicsScene scene;
    auto* display = new VNVideoPlayer(nullptr, VNVideoPlayer::VideoAnalysisDisplay);
    scene.addItem(display);
    display->setGeometry(0, 0, 560, 420);
    display->CreatePlayer(display->GetPage(1));
    OrvikVideo::IVideoPlayer* player = display->GetPlayer();
    if (!player) {
        qWarning("screenshots: the movie display made no player");
        delete display;
        return;
    }
    player->SlotSetPlaybackSource(movie);
    display->ShowPage(1, false);
    // Playing does not count here: the movie has to be open and at rest before the seek.
    const auto opened = [player] {
        const OrvikVideo::IVideoPlayer::VPlayerState state = player->GetState();
        return state == OrvikVideo::IVideoPlayer::Stopped || state == OrvikVideo::IVideoPlayer::Paused;
    };
    if (!QTest::qWaitFor(opened, 10000))
        qWarning("screenshots: the sync prompt's movie did not load");
    player->SlotSetCurrentTime(500);
    // Paused, without the start message over the picture.
    player->pause();
    display->EnterSyncMode();
    ZFloatingPromptGraphicsItem* prompt = display->GetSyncPrompt();
    // The prompt slides in over time, so its height is polled until it equals the end position; a
    // shot taken earlier would catch it on the way.
    if (!prompt
        || !QTest::qWaitFor(
            [prompt] { return prompt->pos().y() == ZFloatingPromptGraphicsItem::SlideInTop; }, 5000))
        qWarning("screenshots: the sync prompt did not slide in");
    Settle();
    WriteScene(scene, QStringLiteral("movie-display-sync-prompt.png"));
    // Sync mode is left while the display still exists.
    display->ExitSyncMode();
    delete display;
}

} // namespace Screenshots
