#pragma once
#include <QPointer>
#include <QUuid>

#include <memory>

namespace Korvel {
class IVideoSensor;
}
namespace OrvikVideo {
class IVideoRecorder;
class MRecorderMemento;
class ZSnapshot;
class ZVideoWidget;
struct VPlayerMemento;
} // namespace OrvikVideo
namespace ZData {
class IVideoDataSource;
}

// A saved state of a movie display, taken to put the display back later (undo, a page coming back).
// It holds one use of the recorder it names for its whole life, so the recorder outlives it; the
// other pointers are only names of what the display used then. Main thread only.
class VideoPlayerMemento
{
public:
    VideoPlayerMemento();
    // Gives back the player state, the recorder's use, the recorder state and the snapshot.
    ~VideoPlayerMemento();
    VideoPlayerMemento(const VideoPlayerMemento&) = delete;
    VideoPlayerMemento& operator=(const VideoPlayerMemento&) = delete;

    // Takes one use of the recorder (none for a recorder the video services did not make) and gives
    // back the use held for the one before.
    void SetRecorder(OrvikVideo::IVideoRecorder* recorder);
    OrvikVideo::IVideoRecorder* GetRecorder() const;
    bool HoldsRecorderUse() const { return mHoldsUse; }

    int mDisplayMode = 0;
    int mDisplayType = 0;
    int mPage = 0;
    std::unique_ptr<OrvikVideo::VPlayerMemento> mPlayerState;
    std::unique_ptr<OrvikVideo::MRecorderMemento> mRecorderState;
    OrvikVideo::ZVideoWidget* mVideoWidget = nullptr;
    ZData::IVideoDataSource* mVideoDataSource = nullptr;
    Korvel::IVideoSensor* mVideoSensor = nullptr;
    std::unique_ptr<OrvikVideo::ZSnapshot> mSnapshot;
    bool mAnalysisState = false;
    QUuid mCurrentFileSetID;

private:
    void ReleaseRecorder();

    QPointer<OrvikVideo::IVideoRecorder> mRecorder;
    bool mHoldsUse = false;
};
