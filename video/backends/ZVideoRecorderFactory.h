#pragma once
#include "video/services/IVideoRecorderList.h"

#include <QVector>

#include <functional>
#include <memory>

namespace OrvikVideo {

class IGstSourceFactory;

// Makes the camera recorders of this platform and keeps the shared list of them: the GStreamer
// recorder whichever back end the settings name, or the null recorder when GStreamer does not start
// or has no camera source. Recorders in the list have no Qt parent; their users hold them through
// guarded pointers and release them, and the list deletes them at the last release (or with
// itself). Main thread.
class ZVideoRecorderFactory : public IVideoRecorderList
{
public:
    using SourceMaker = std::function<std::unique_ptr<IGstSourceFactory>()>;

    // No maker: the system's sources.
    explicit ZVideoRecorderFactory(SourceMaker sources = {});
    // Recorders still listed are disconnected and deleted.
    ~ZVideoRecorderFactory() override;
    ZVideoRecorderFactory(const ZVideoRecorderFactory&) = delete;
    ZVideoRecorderFactory& operator=(const ZVideoRecorderFactory&) = delete;

    IVideoRecorder* CreateVideoRecorder(IAVDeviceEnumerator* enumerator) override;
    IVideoRecorder* FindSharedVideoRecorder(const QUuid& camera) const override;
    bool HoldsVideoRecorder(const IVideoRecorder* recorder) const override;
    int RetainVideoRecorder(IVideoRecorder* recorder) override;
    int ReleaseVideoRecorder(IVideoRecorder* recorder) override;
    int GetSharedCount() const { return mShared.size(); }

private:
    struct Entry
    {
        int mUseCount = 0;
        IVideoRecorder* mRecorder = nullptr;
    };

    SourceMaker mSources;
    QVector<Entry> mShared;
};

} // namespace OrvikVideo
