#pragma once
#include <QList>
#include <QPair>

class QObject;

namespace OrvikVideo {
class IVideoRecorder;
}

// What the movie display asks of its two property-panel objects, the common video settings and the
// recorder settings. They live above the displays' library and implement this; the display reaches
// them only through it. Main thread only.
class IVideoDisplayAdapter
{
public:
    virtual ~IVideoDisplayAdapter() = default;

    // The object the panel, tool bar and menu show.
    virtual QObject* AsObject() = 0;
    // Publishes the values again; with updateMeta also their metadata.
    virtual void Refresh(bool updateMeta) = 0;
    // Recorder settings only; the common settings ignore these.
    virtual void SetRecorder(OrvikVideo::IVideoRecorder* recorder) = 0;
    virtual void RefreshFromRecorder() = 0;
    // Connecting twice connects once.
    virtual void ConnectRecorder() = 0;
    virtual void DisconnectRecorder() = 0;
    virtual void OnFrameSizeChanged() = 0;
    virtual void OnFrameRateChanged() = 0;
    // The display's recorder dialog, which shows the recorder settings without the picture ones,
    // opened (true) or closed (false).
    virtual void OnRecorderDialogOpen(bool) { }
    // A run choice ended without a run: rows pressed for it show the display as it is.
    virtual void OnRunChoiceCancelled() { }
    // The objects the recorder dialog shows, each with its panel option.
    virtual QList<QPair<QObject*, int>> GetPropertyObjects() { return { qMakePair(AsObject(), 1) }; }
};
