#pragma once
#include "CrossPlatform/movie/IVideoDisplayAdapter.h"
#include "CrossPlatform/properties/ZCommand.h"
#include "CrossPlatform/propertyadapters/PropertyAdapter.h"

#include <QPointer>
#include <QString>

class VNVideoPlayer;

// The movie display's open, synchronise and analyse rows of its panel and tool bar. They carry no
// value: each is a command wired at construction to a slot of the display, and the adapter decides
// from the display's state which rows show, which are enabled and what they say. The display owns it.
// Main thread only.
class PropertyVideoCommonAdapter : public PropertyAdapter, public IVideoDisplayAdapter
{
    Q_OBJECT
    Q_PROPERTY(ZCommand FileOpenProperty READ GetCommand NOTIFY FileOpenTriggered)
    Q_PROPERTY(bool AnalyzeVideoProperty READ GetAnalyzeVideo NOTIFY AnalyzeVideoTriggered)
    Q_PROPERTY(bool SyncVideoProperty READ GetSyncVideo NOTIFY SyncVideoTriggered)

public:
    // What the rows are worked out from, read afresh from the display for every request.
    struct Facts
    {
        int mState = 0;
        int mMode = 0;
        bool mAnalysis = false;
        bool mBusy = false;
        bool mVideoData = false;
        bool mSourceReady = false;
        bool mStillImage = false;
        bool mHasRecorder = false;
        bool mHasPlayer = false;
        bool mFile = false;
        bool mFailed = false;
        // The player's movie has an id the repository knows.
        bool mVideoIdKnown = false;
        // The player's movie is the repository's current run: the one monitoring collects into.
        bool mShowsCurrentRun = false;
        bool mIdle = true;
        // The player's offset against the data; 0 when it has none.
        double mTimeOffset = 0.0;
    };

    explicit PropertyVideoCommonAdapter(VNVideoPlayer* display);

    ZCommand GetCommand() const { return ZCommand(); }
    bool GetAnalyzeVideo() const;
    bool GetSyncVideo() const;

    void UpdateAnalyzeVideoProperty(bool updateMetaData);
    void UpdateSyncVideoProperty(bool updateMetaData);
    void UpdateFileOpenProperty(bool updateMetaData);
    // A run choice the user cancelled leaves the rows as the display now is.
    void OnRunChoiceCancelled() override;

    // IVideoDisplayAdapter; the recorder requests are not this adapter's.
    QObject* AsObject() override { return this; }
    void Refresh(bool updateMeta) override;
    void SetRecorder(OrvikVideo::IVideoRecorder*) override { }
    void RefreshFromRecorder() override { }
    void ConnectRecorder() override { }
    void DisconnectRecorder() override { }
    void OnFrameSizeChanged() override { }
    void OnFrameRateChanged() override { }

    // The facts of the display as it is now.
    static Facts GatherFacts(const VNVideoPlayer& display);
    // The metadata of a row from the facts alone; any other name gets a record with nothing set.
    static QString MetaDataOf(const QString& propertyName, const Facts& facts);

    Q_INVOKABLE QString GetMetaData(const QString& propertyName);

signals:
    void FileOpenTriggered();
    void AnalyzeVideoTriggered();
    void SyncVideoTriggered();

private:
    QPointer<VNVideoPlayer> mDisplay;
};
