#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNumberedObjectID.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>

#include <memory>

class QAction;
class QWidget;
class ViewModelAction;
class ZEventArgs;
class ZTimer;
class ZTimerElapsedEventArgs;

namespace Korvel {
class ISensor;
}

namespace ExperimentControls {
class IExperimentControl;
class IExperimentSettings;
class ZExperimentControlErrorEventArgs;
class ZExperimentControlEventArgs;
class ZRunEventArgs;
class PlaybackEventArgs;
} // namespace ExperimentControls

// What the page control bar shows of the experiment controller: actions by id, whose texts, states
// and visibility follow the controller, and four groups of the bar's widgets shown by tool mode.
// The bar binds its widgets to the actions and never asks the controller itself. Main thread only.
class ExperimentControlViewModel : public QObject, public ZEventHandlerHost
{
    Q_OBJECT

public:
    enum ActionId {
        BarFrame = 0,
        ErrorNotice = 1,
        DeleteLastRun = 2,
        DeleteAllRuns = 3,
        Record = 5,
        SamplingMode = 9,
        ContinuousSampling = 10,
        ManualSampling = 11,
        KeepSample = 12,
        MonitorSampling = 13,
        SampleRateControl = 15,
        SensorControl = 16,
        SamplingRateTarget = 17,
        SampleRateValue = 18,
        CommonSampleRate = 20,
        DecreaseSampleRate = 21,
        IncreaseSampleRate = 22,
        StartStopConditions = 23,
        ZeroSensor = 24,
        BLETimesync = 25,
        RecordReplayMode = 26,
        RecordMode = 27,
        PlaybackMode = 28,
        PlaybackRewind = 29,
        PlaybackStepBack = 30,
        PlaybackPageBack = 31,
        PlaybackPageForward = 32,
        PlaybackStepForward = 33,
        PlaybackGotoEnd = 34,
        PlaybackGotoTime = 35,
        PlaybackPlayPause = 36,
        PlaybackSpeed = 37,
        PlaybackRepeat = 38,
        PlaybackVolume = 40,
        PlaybackRun = 41,
        PlaybackSpanStart = 43,
        PlaybackSpanEnd = 44,
        ExperimentTime = 45,
        StatusText = 46,
        TimeText = 47
    };
    static constexpr int RefreshIntervalMs = 100;

    // The settings of the page with that identifier; the null identifier follows nothing.
    explicit ExperimentControlViewModel(const ZNumberedObjectID& settingsId);
    ~ExperimentControlViewModel() override;

    // Null for an id without an action.
    ViewModelAction* GetAction(int id) const;

    void AddRecordWidget(QWidget* widget) { mRecordWidgets.append(widget); }
    void AddPlaybackWidget(QWidget* widget) { mPlaybackWidgets.append(widget); }
    void AddModeWidget(QWidget* widget) { mModeWidgets.append(widget); }
    void AddCalibrationWidget(QWidget* widget) { mCalibrationWidgets.append(widget); }

    // Refreshes every action and widget group from the controller, then emits signalUpdated.
    void Update();
    bool IsRefreshTimerActive() const;
    void SetCodeExecutionEnabled(bool enabled);

    // Actions 10, 11 and 13, owned by the view model.
    QList<QAction*> GetSamplingModeActions() const;
    // Action 20 when a common rate is allowed, then one new action per sensor of the settings; the
    // view model owns them and deletes them at the next call.
    QList<QAction*> GetSamplingRateTargetActions();
    // One new action per run; the caller owns them.
    QList<QAction*> GetDeleteRunActions();
    // The status line under the clock for a controller state; the empty text when idle.
    static QString StateText(int state, bool playing);
    // A connected sensor whose rate can be chosen on its own.
    static bool IsSamplingRateTarget(Korvel::ISensor* sensor);
    // The sensor's name, with its channel when the hub has more than one sensor of its kind.
    static QString SensorDisplayName(Korvel::ISensor* sensor);
    // One new checkable action per speed exponent, fastest first, the current one checked and
    // disabled; the caller owns them.
    QList<QAction*> GetPlaybackSpeedActions();
    // One new checkable action per run, the replayed one checked and disabled; the caller owns them.
    QList<QAction*> GetPlaybackRunActions();

signals:
    void signalToolModeChanged();
    void signalUpdated();

public slots:
    void slotPageShown(bool shown);
    void slotRecord(bool checked);
    void slotKeepSample();
    void slotDeleteLastRun();
    void slotDeleteAllRuns();
    void slotDeleteRun();
    void slotContinuousSampling();
    void slotManualSampling();
    void slotMonitorSampling();
    void slotSamplingRateTargetChanged();
    void slotPlaybackRewind();
    void slotPlaybackStepBack();
    void slotPlaybackPageBack();
    void slotPlaybackPageForward();
    void slotPlaybackStepForward();
    void slotReplayGotoEnd();
    // The sender's tag is the time in seconds, its text the drag phase: "dragBegin" remembers the
    // playback time, "dragging" moves it without undo, "dragEnd" pushes one move from the remembered
    // time; any other text pushes one move from the current time.
    void slotPlaybackGotoTime();
    void slotReplayPlayPause();
    void slotReplayRepeat(bool checked);
    void slotReplaySetVolume();
    void slotPlaybackSetSpeed();
    void slotPlaybackRunChanged();

private:
    void CreateActions();
    void BuildActionStates();
    void SetRecordingMode(int mode);
    void StartRefreshTimer();
    ExperimentControls::IExperimentSettings* Settings() const;
    static bool IsCollecting(int state);
    static void ShowGroup(const QList<QPointer<QWidget>>& widgets, bool visible);

    void OnStateChanged(ExperimentControls::IExperimentControl& sender,
        ExperimentControls::ZExperimentControlEventArgs& args);
    void OnControlChanged(ExperimentControls::IExperimentControl& sender,
        ExperimentControls::ZExperimentControlEventArgs& args);
    void OnRunChanged(
        ExperimentControls::IExperimentControl& sender, ExperimentControls::ZRunEventArgs& args);
    void OnError(ExperimentControls::IExperimentControl& sender,
        ExperimentControls::ZExperimentControlErrorEventArgs& args);
    void OnRefreshElapsed(ZTimer& sender, ZTimerElapsedEventArgs& args);
    void OnPlaybackChanged(
        ExperimentControls::IExperimentControl& sender, ExperimentControls::PlaybackEventArgs& args);
    // Tags 35, 43 and 44 from the replay; go-to-time triggers meanwhile are the bar's echo.
    void UpdatePlaybackTags();
    static void SetTextIfChanged(ViewModelAction* action, const QString& text);
    void UpdateTimeText();
    void UpdateSamplingRateTarget(ExperimentControls::IExperimentSettings* settings);
    void UpdatePlaybackRun(ExperimentControls::IExperimentSettings* settings);
    void PushPlaybackPositionCommand(double newTime, double oldTime);

    int mSettingsId = 0;
    int mToolMode = 0;
    bool mCodeExecution = false;
    bool mSettingPlaybackTags = false;
    double mDragStartTime = 0.0;
    QMap<int, ViewModelAction*> mActions;
    QList<ViewModelAction*> mTargetActions;
    QList<QPointer<QWidget>> mRecordWidgets;
    QList<QPointer<QWidget>> mPlaybackWidgets;
    QList<QPointer<QWidget>> mModeWidgets;
    QList<QPointer<QWidget>> mCalibrationWidgets;
    std::unique_ptr<ZTimer> mRefreshTimer;
};
