// Frame 15 of a test movie in the analysis player twice: as read, and through an analysis overlay
// whose frame filter is on (grey, inverted, gain 0.5), wired as the movie display wires it.
#include "tests/support/app/ScreenshotMaker.h"

#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/OverlayObjectType.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/OverlayState.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZVideoOverlay.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/ZFrameFilter.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "tests/support/video/TestMovieWriter.h"
#include "video/backends/player/MFVideoPlayerSrcReader.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QTemporaryDir>

namespace Screenshots {

namespace {

// Hands each frame the player shows to the overlay's filter.
class FilterWiring : public ZEventHandlerHost
{
public:
    explicit FilterWiring(IVideoOverlay& overlay)
        : mOverlay(overlay)
    {
    }
    void OnFilteredImageRequest(
        OrvikVideo::IVideoPlayer&, OrvikVideo::FilteredImageRequestEventArgs& arguments)
    {
        mOverlay.FilterFrame(arguments.mPixmap);
    }

private:
    IVideoOverlay& mOverlay;
};

OrvikVideo::MFVideoPlayerSrcReader* ShowFrame15(QGraphicsScene& scene, const QString& movie, qreal left)
{
    auto* player = new OrvikVideo::MFVideoPlayerSrcReader;
    scene.addItem(player);
    player->setGeometry(left, 0, 480, 360);
    player->SlotSetPlaybackSource(movie);
    if (player->GetState() != OrvikVideo::IVideoPlayer::Stopped)
        qWarning("screenshots: the analysis player did not open the test movie");
    player->SlotSetCurrentTime(500);
    // Paused, without the start message over the picture.
    player->pause();
    return player;
}

} // namespace

void ShootFilteredMovieFrame()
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
    ShowFrame15(scene, movie, 0);
    OrvikVideo::MFVideoPlayerSrcReader* filtered = ShowFrame15(scene, movie, 500);
    auto* overlay = dynamic_cast<ZVideoOverlay*>(CreateVideoOverlay(filtered, filtered, 2));
    if (!overlay || !overlay->CreateTool(OverlayObjectType::FrameFilter)) {
        qWarning("screenshots: no overlay with a frame filter");
        return;
    }
    FilterWiring wiring(*overlay);
    filtered->FilteredImageRequest.AddHandler(
        ZTwoArgDelegate(&wiring, &FilterWiring::OnFilteredImageRequest));
    overlay->SetOverlayState(OverlayState::UserInteraction);
    // Each change filters the frame on show again.
    ZFrameFilter* filter = overlay->GetFrameFilter();
    filter->SetFilterEnabled(true);
    filter->SetMakeGrayscale(true);
    filter->SetInvertColors(true);
    filter->SetGain(0.5);
    QCoreApplication::sendPostedEvents();
    WriteScene(scene, QStringLiteral("analysis-movie-filtered.png"));
    DeleteVideoOverlay(overlay);
}

} // namespace Screenshots
