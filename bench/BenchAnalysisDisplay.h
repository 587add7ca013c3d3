#pragma once
#include "CrossPlatform/movie/VNVideoPlayer.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IVideoOverlay.h"
#include "tests/support/video/TestMovieWriter.h"
#include "video/services/player/IVideoPlayer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>

#include <functional>

// A video analysis display of the playback benchmarks, its overlays in reach.
class BenchAnalysisDisplay : public VNVideoPlayer
{
public:
    BenchAnalysisDisplay()
        : VNVideoPlayer(nullptr, VideoAnalysisDisplay)
    {
    }
    using VNVideoPlayer::mAnalysisOverlays;

    // The overlay shown for the plain movie the player opened, whose file set id is null.
    void ShowOverlayOfPlainMovie(IVideoOverlay* overlay, OrvikVideo::IVideoPlayer& player)
    {
        for (auto entry = mAnalysisOverlays.begin(); entry != mAnalysisOverlays.end();) {
            if (entry->second == overlay)
                entry = mAnalysisOverlays.erase(entry);
            else
                ++entry;
        }
        mAnalysisOverlays[player.GetFileSetID()] = overlay;
        FitOverlayToPicture();
    }

    // The movie opened in the display's own player on its player page, until the player stands ready;
    // false when there is no player or the limit passes first.
    bool OpenMovie(const QString& path, qint64 limitMs)
    {
        CreatePlayer(GetPage(1));
        OrvikVideo::IVideoPlayer* player = GetPlayer();
        if (!player)
            return false;
        player->SlotSetPlaybackSource(path);
        ShowPage(1, false);
        return WaitUntil(
            [player] { return player->GetState() == OrvikVideo::IVideoPlayer::Stopped; }, limitMs);
    }

    // A 640×480 MJPEG movie of the given frames, written once per name; empty when it could not be.
    static QString WriteMovie(const QString& name, int frames)
    {
        static QTemporaryDir folder;
        TestMovieWriter::Movie movie;
        movie.mFrames = frames;
        const QString file = folder.filePath(name);
        return TestMovieWriter::Write(file, movie) ? file : QString();
    }

    // Turns the event loop until the condition holds; false after the limit.
    static bool WaitUntil(const std::function<bool()>& condition, qint64 limitMs)
    {
        QElapsedTimer clock;
        clock.start();
        while (!condition()) {
            if (clock.elapsed() > limitMs)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return true;
    }

    static void QuietMessages(QtMsgType, const QMessageLogContext&, const QString&) { }
};
