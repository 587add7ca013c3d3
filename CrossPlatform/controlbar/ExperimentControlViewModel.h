#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNumberedObjectID.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>

#include <memory>

class QAction;
class QMovie;
class QUndoCommand;
class SamplingRate;
class QWidget;
class VelmarinDocument;
class ViewModelAction;
class ZDocumentLoadEventArgs;
class ZEventArgs;
class ZTimer;
class ZTimerElapsedEventArgs;

namespace Korvel {
class BLETimeSynceEventArgs;
class IKorvel;
class ISensor;
class MeasurementAddedEventArgs;
class MeasurementRemovedEventArgs;
class MeltTempCommandEventArgs;
} // namespace Korvel

namespace ExperimentControls {
class IExperimentControl;
class IExperimentSettings;
class ISensorSettings;
class PlaybackEventArgs;
class ZExperimentControlErrorEventArgs;
class ZExperimentControlEventArgs;
class ZExperimentSensorSettingsEventArgs;
class ZExperimentSettingsEventArgs;
class ZRunEventArgs;
class ZSamplingRateEventArgs;
} // namespace ExperimentControls

// What the page control bar shows of the experiment controller: actions by id, whose texts, states
// and visibility follow the controller, and four groups of the bar's widgets shown by tool mode. The bar
// binds its widgets to the actions and never asks the controller itself; clicks become controller
// calls or commands on the main undo stack. Owned by its bar; main thread only.
class ExperimentControlViewModel : public QObject, public ZEventHandlerHost
{
    Q_OBJECT

public:
    enum ActionId {
        BarFrame = 0,
        ErrorNotice = 1,
        DeleteLastRun = 2,
        DeleteAllRuns = 3,
        ManageExperiments = 4,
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
        PlaybackMute = 39,
        PlaybackVolume = 40,
        PlaybackRun = 41,
        NoRunName = 42,
        PlaybackSpanStart = 43,
        PlaybackSpanEnd = 44,
        ExperimentTime = 45,
        StatusText = 46,
        TimeText = 47
    };
    static constexpr int RefreshIntervalMs = 100;

    // The settings of the page with that identifier; the null identifier follows only document loads.
    explicit ExperimentControlViewModel(const ZNumberedObjectID& settingsId);
    ~ExperimentControlViewModel() override;

    // Null for an id without an action.
    ViewModelAction* GetAction(int id) const;

    void AddRecordWidget(QWidget* widget) { mRecordWidgets.append(widget); }
    void AddPlaybackWidget(QWidget* widget) { mPlaybackWidgets.append(widget); }
    void AddModeWidget(QWidget* widget) { mModeWidgets.append(widget); }
    void AddCalibrationWidget(QWidget* widget) { mCalibrationWidgets.append(widget); }

    // Sets every action and widget group from the controller and the active settings, then emits
    // signalUpdated. Changes neither.
    void Refresh();
    // The record action's look for that state, recording mode and tool mode.
    void RefreshRecordAction(int state, int mode, int tool);
    // The status line under the clock; "***Bad State***" for a state the controller does not have.
    QString StateText(int state);
    // The clock text of a time in seconds; the no-time text for NaN or a time beyond the int range of
    // milliseconds.
    static QString TimeTextOf(double seconds);
    // Idle with no sensor or camera in use: nothing could be recorded.
    static bool NeedsASensor(int state);
    // The time the clock shows: never before the run's start while replaying.
    static double ShownReplayTime(double seconds);
    // While recording, the run's time on the clock where the samples lag behind it; else as given.
    static double ShownRecordingTime(double dataSeconds);
    bool IsRefreshTimerActive() const;
    void SetCodeExecutionEnabled(bool enabled);
    // The document whose loads refresh the bar; the application's own is followed from the start.
    void FollowDocument(VelmarinDocument* document);

    // Actions 10, 11 and 13, owned by the view model.
    QList<QAction*> GetSamplingModeActions() const;
    // The builder of the bar's rate-target menu, under the name the bar calls: action 20 when a common
    // rate is allowed, then one new action per sensor that can be a target, triggering
    // slotSamplingRateTargetChanged(); the view model owns them and deletes them at the next call.
    QList<QAction*> GetSamplingRateTargetActions();
    // Whether the rate-target menu offers any sensor.
    bool HasSamplingRateTargets();
    // One new action per run, in the controller's order, triggering the receiver's slotDeleteRun();
    // the caller owns them.
    QList<QAction*> BuildDeleteRunsMenu(QObject* receiver);
    // A connected sensor whose rate can be chosen on its own.
    static bool IsSamplingRateTarget(Korvel::ISensor* sensor);
    // The sensor's name, with its channel when the hub has more than one sensor of its kind.
    static QString SensorDisplayName(Korvel::ISensor* sensor);
    // One new checkable action per speed exponent, fastest first, the current one checked and
    // disabled, triggering the receiver's slotPlaybackSetSpeed(); the caller owns them.
    QList<QAction*> BuildPlaybackSpeedMenu(QObject* receiver);
    // One new checkable action per run, the replayed one checked and disabled, triggering the
    // receiver's slotPlaybackRunChanged(); the caller owns them.
    QList<QAction*> BuildPlaybackRunMenu(QObject* receiver);

    // Undoable deletions: one macro naming the run, or one macro of one macro per run, ascending.
    void DeleteRunWithUndo(const ZNumberedObjectID& run);
    // True when the user, asked under that id with the run's name, says yes.
    bool ConfirmRunDeletion(const QString& id, const ZNumberedObjectID& run);
    // True when the user answers the question Yes.
    static bool ConfirmDeletion(const QString& id, const QString& title, const QString& text);
    void DeleteAllRunsWithUndo();
    // Sets the tool mode directly while the undo stack undoes or redoes, else pushes the change.
    void PushToolModeCommand(int settingsId, int oldMode, int newMode);

signals:
    void signalToolModeChanged();
    void signalUpdated();

public slots:
    void slotRecord(bool isChecked);
    void slotKeepSample();
    void slotDeleteLastRun();
    void slotDeleteAllRuns();
    void slotDeleteRun();
    void slotManageExperiments() { }
    void slotZeroSensor();
    void slotBLETimesync();
    void slotManualSampling();
    void slotContinuousSampling();
    void slotMonitorSampling();
    void slotCreateEmptyRun() { }
    void slotRecordReplayMode();
    // One undo step per press, merged with the presses before it in the same direction on the same
    // target; in Calibrate mode every calibrated sensor steps at once, without undo.
    void slotIncreaseSampleRate();
    void slotDecreaseSampleRate();
    void slotPlaybackRewind();
    void slotPlaybackPageBack();
    void slotPlaybackStepBack();
    void slotPlaybackStepForward();
    void slotPlaybackPageForward();
    void slotReplayGotoEnd();
    // The sender's tag is the time in seconds, its text the drag phase: "dragBegin" remembers the
    // playback time, "dragging" moves it without undo, "dragEnd" pushes one move from the remembered
    // time; any other text pushes one move from the current time.
    void slotPlaybackGotoTime();
    void slotReplayPlayPause();
    void slotReplaySetVolume();
    void slotReplayMute();
    void slotPlaybackSetSpeed();
    void slotReplayRepeat(bool value);
    // Replays the sender's run at once, without undo.
    void slotPlaybackRun();
    void slotSamplingRateTargetChanged();
    void slotPlaybackRunChanged();
    void slotSetButtonIcon(int frameNumber);
    void slotPageShown(bool shown);

private:
    void CreateActions();
    void ConnectActions();
    void BuildActionStates();
    void Subscribe();
    void StartRefreshTimer();
    void StartRecordRun(bool codeOnly);
    void StartMonitorRun(bool codeOnly);
    void PushRecordingModeCommand(int newMode);
    // Without the application's undo stack a command is carried out and dropped.
    static void PushControlCommand(QUndoCommand* command);
    static void BeginControlMacro(const QString& text);
    static void EndControlMacro();
    void StepSampleRate(bool faster);
    // A rate with a finite, positive period; only those step.
    static bool IsSteppableRate(const SamplingRate& rate);
    void PushPlaybackSkip(int kind);
    ExperimentControls::IExperimentSettings* Settings() const;
    ExperimentControls::IExperimentSettings* OwnSettings() const;
    // The active settings are the ones this bar serves.
    bool IsOwn() const;
    static bool IsCollecting(int state);
    static void ShowGroup(const QList<QPointer<QWidget>>& widgets, bool visible);

    void OnStateChanged(ExperimentControls::IExperimentControl& sender,
        ExperimentControls::ZExperimentControlEventArgs& args);
    void OnActiveSettingsChanged(ExperimentControls::IExperimentControl& sender,
        ExperimentControls::ZExperimentControlEventArgs& args);
    void OnError(ExperimentControls::IExperimentControl& sender,
        ExperimentControls::ZExperimentControlErrorEventArgs& args);
    void OnPlaybackChanged(
        ExperimentControls::IExperimentControl& sender, ExperimentControls::PlaybackEventArgs& args);
    void OnOwnSamplingRateChanged(
        ExperimentControls::IExperimentControl& sender, ExperimentControls::ZSamplingRateEventArgs& args);
    void OnToolModeChanged(ExperimentControls::IExperimentSettings& sender,
        ExperimentControls::ZExperimentSettingsEventArgs& args);
    void OnRepeatChanged(ExperimentControls::IExperimentSettings& sender,
        ExperimentControls::ZExperimentSettingsEventArgs& args);
    void OnOwnRunChanged(
        ExperimentControls::IExperimentSettings& sender, ExperimentControls::ZRunEventArgs& args);
    void OnSensorSettingsRemoved(ExperimentControls::ISensorSettings& sender,
        ExperimentControls::ZExperimentSensorSettingsEventArgs& args);
    void OnMeasurementAdded(Korvel::IKorvel& sender, Korvel::MeasurementAddedEventArgs& args);
    void OnMeasurementRemoved(Korvel::IKorvel& sender, Korvel::MeasurementRemovedEventArgs& args);
    void OnMeltTempCommand(Korvel::IKorvel& sender, Korvel::MeltTempCommandEventArgs& args);
    void OnTimeSynced(Korvel::IKorvel& sender, Korvel::BLETimeSynceEventArgs& args);
    void OnDocumentLoaded(VelmarinDocument& sender, ZDocumentLoadEventArgs& args);
    void OnRefreshElapsed(ZTimer& sender, ZTimerElapsedEventArgs& args);
    // Any event whose only answer is a refresh.
    // A hidden page's bar is refreshed when its page shows again, not on every event meanwhile (a page
    // switch makes the new page's settings current, which each page's bar hears).
    template <typename Sender, typename Args> void RefreshOn(Sender&, Args&)
    {
        if (mPageHidden) {
            mRefreshSkipped = true;
            return;
        }
        Refresh();
    }

    void UpdateTimeText();
    // The playback position, the replay's time taken for one not reported yet.
    double ResolvedPlaybackPosition();
    // Step by step parts of Refresh.
    void RefreshPlayback(ExperimentControls::IExperimentSettings* settings, bool playing, bool runs);
    bool RefreshSamplingRateTarget(ExperimentControls::IExperimentSettings* settings);
    void RefreshRateStepping(ExperimentControls::IExperimentSettings* settings, int state, bool rateText);
    void PushPlaybackPositionCommand(double newTime, double oldTime);

    bool mCodeExecution = false;
    bool mPageHidden = false;
    bool mRefreshSkipped = false;
    int mSettingsId = 0;
    double mPlaybackPosition = 0.0;
    double mDragStartTime = 0.0;
    bool mSuppressTimeJumps = false;
    QMap<int, ViewModelAction*> mActions;
    QList<ViewModelAction*> mTargetActions;
    QList<QPointer<QWidget>> mRecordWidgets;
    QList<QPointer<QWidget>> mPlaybackWidgets;
    QList<QPointer<QWidget>> mModeWidgets;
    QList<QPointer<QWidget>> mCalibrationWidgets;
    QMovie* mBusyAnimation = nullptr;
    std::unique_ptr<ZTimer> mRefreshTimer;
    bool mTimeSyncSubscribed = false;
};
