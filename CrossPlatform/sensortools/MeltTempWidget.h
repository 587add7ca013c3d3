#pragma once
#include "CrossPlatform/sensortools/MeltTempProfile.h"
#include "CrossPlatform/sensortools/SensorToolWidget.h"
#include "framework/avdevices/AVDeviceInfo.h"

#include <QPointer>

#include <memory>

class CameraSnapshotHelper;
class MeltTempParameterWidget;
class QAction;
class QDomElement;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMessageBox;
class QPainter;
class QProgressDialog;
class QPushButton;
class ZSlider;
class ZTimer;
class ZTimerElapsedEventArgs;
namespace ExperimentControls {
class IExperimentControl;
class ZExperimentControlEventArgs;
} // namespace ExperimentControls
namespace Korvel {
class MeltTempCommandEventArgs;
} // namespace Korvel
namespace OrvikVideo {
class IAVDeviceEnumerator;
class ZAVDeviceAddRemoveEventArgs;
class ZAVDeviceSavingEventArgs;
} // namespace OrvikVideo

// The body of the melting-temperature tool: the heating profile as an editable list of steps (each
// change an undo step, stored whole in the chosen apparatus's interface), the light, calibration and
// cool-down, the current temperature, the profile's prompts and the running step while the interface
// runs the profile. A recording locks the editing. Main thread only.
class MeltTempWidget : public SensorToolWidget
{
    Q_OBJECT

public:
    static constexpr int ApparatusSensorId = 2080;
    enum ParameterRow { DurationRow = 0, TemperatureRow = 1, IntervalRow = 2 };
    static constexpr int PromptTimeoutMs = 1800000;
    static constexpr int ReadoutIntervalMs = 1000;
    static constexpr int ApplyingUndoMs = 500;
    // Catalog units of the parameters.
    static constexpr int MinutesUnit = 259;
    static constexpr int DegreesUnit = 512;
    static constexpr int SecondsUnit = 256;
    // The preview: a square picture, its left margin and its temperature range in degC.
    static constexpr int PreviewSize = 400;
    static constexpr int PreviewLeft = 50;
    static constexpr double PreviewBottom = -25.0;
    static constexpr double PreviewTop = 375.0;

    explicit MeltTempWidget(QWidget* parent = nullptr);
    ~MeltTempWidget() override;

    // Duration estimates from 25 degC and the like; see MeltTempProfile.
    static bool EstimateProfile(const QString& profile, int stepCount, double startTemperature, int& seconds,
        double& lowest, double& highest);
    static MeltTempProfile::StepInfo GetStepInfo(const QString& step, double fromTemperature);
    // The step info of a row of the list; a row without a step counts as kind 4.
    MeltTempProfile::StepInfo GetRowStepInfo(int row, double fromTemperature) const;

    void ActivateWidget();
    void ResetWidget();
    void ResetCamera();
    void SaveItem(QDomElement& element) const;
    void LoadItem(const QDomElement& element);
    // Stores the profile (plus ";") in the chosen apparatus's interface; false without one.
    bool SendProfileToApparatus();
    // Every step's text followed by ";".
    QString GetProfileString() const;
    // Rebuilds the list; true when it holds a SnapshotsOn step.
    bool BuildStepList(const QString& profile);
    static QString StepKindName(int kind);
    void UpdateStepButtons();
    // Draws the preview of the whole profile afresh.
    void DrawProfileGraph();

    // The camera row: shown once for a profile with pictures, it chooses a camera without fallback.
    void ShowCameraRow();
    // A saved camera still listed, else "MD100", else a name with "MD", else with fallback the first
    // available device. A saved camera that is gone shows the camera message instead.
    void ChooseCamera(bool fallback);
    void SetCamera(const QUuid& camera);
    // The index of the camera chosen from the list by name (steps after the saved camera); -1 for none.
    static int PickCamera(const AVDeviceList& devices, bool fallback);
    // The first available device whose device or shown name contains the text; -1 for none.
    static int FindCameraByName(const AVDeviceList& devices, const QString& part);
    QUuid GetCamera() const { return mCamera; }
    QToolButton* GetCameraButton() const { return mCameraButton; }
    QToolButton* GetCameraPropertiesButton() const { return mCameraPropertiesButton; }
    QLabel* GetCameraMessageLabel() const { return mCameraMessageLabel; }
    bool IsCameraRowShown() const { return mCameraRowShown; }
    void ApplyProfileChange(const QString& profile, int row);
    void ApplyParameterChange(const QString& step, int row);
    // The interval of the first SnapshotsOn step, 0 without one.
    int GetSnapshotInterval() const { return mSnapshotInterval; }
    // The camera snapshot measurement of the experiment; null without one.
    QUuid GetSnapshotMeasurementEUID() const { return mSnapshotMeasurement; }
    // Pictures every N seconds while recording, the first at once; the same interval again changes nothing.
    void StartSnapshots(int seconds);
    void StopSnapshots();
    // One picture of the camera into the current run's picture set; nothing unless recording.
    void TakeSnapshot();
    CameraSnapshotHelper* GetSnapshotHelper() const { return mSnapshots.get(); }
    bool IsTakingSnapshots() const;
    // The picture timer's interval in milliseconds while it runs.
    int GetSnapshotTimerInterval() const;

    static QString FormatIntWithUnit(int value, int unitId);
    static QString FormatDoubleWithUnit(double value, int unitId);
    static QString FormatTextWithUnit(const QString& number, int unitId);

    QListWidget* GetStepList() const { return mStepList; }
    QToolButton* GetStepMenuButton() const { return mStepMenuButton; }
    QMenu* GetStepMenu() const { return mStepMenu; }
    QToolButton* GetDeleteButton() const { return mDeleteButton; }
    QToolButton* GetUpButton() const { return mUpButton; }
    QToolButton* GetDownButton() const { return mDownButton; }
    QPushButton* GetChooseProfileButton() const { return mChooseProfileButton; }
    QLabel* GetDescriptionLabel() const { return mDescriptionLabel; }
    MeltTempParameterWidget* GetParameterRow(int row) const;
    ZSlider* GetLightSlider() const { return mLightSlider; }
    QToolButton* GetCooldownButton() const { return mCooldownButton; }
    QToolButton* GetCalibrateButton() const { return mCalibrateButton; }
    QLabel* GetReadoutLabel() const { return mReadoutLabel; }
    QLabel* GetPreviewLabel() const { return mPreviewLabel; }
    QProgressDialog* GetProgressDialog() const;
    QMessageBox* GetPromptBox() const;
    int GetRunningStep() const { return mRunningStep; }
    bool IsApplyingUndo() const { return mApplyingUndo; }
    bool IsDefaultProfilePending() const { return mDefaultProfilePending; }

public slots:
    void SlotProfileSelected(QString& profile);
    void ShowProfileText(const QString& profile);
    void SlotMenuElementSelected(QAction* action);
    void SlotListItemClicked(QListWidgetItem* item);
    void SlotDeleteSelectedItem();
    void SlotMoveSelectedItemUp();
    void SlotMoveSelectedItemDown();
    void SlotChooseProfile();
    void SlotParameterChanged();
    void SlotLightLevelSliderValueChanged(int value);
    void SlotDoCooldown(bool on);
    void SlotDoCalibrate();
    void SlotOnCancelCalibrate();
    void SlotUpdateElapsedTime();
    void SlotCameraChanged(const QUuid& camera);
    void SlotInvokeCameraProperties();

protected:
    void OnSensorChosen(const QUuid& euid) override;
    void OnSelectedSensorConnected() override;

private:
    void BuildControls();
    void BuildLayout();
    void OnMeltTempCommand(Korvel::IKorvel& hub, Korvel::MeltTempCommandEventArgs& arguments);
    void OnExperimentStateChanged(ExperimentControls::IExperimentControl& control,
        ExperimentControls::ZExperimentControlEventArgs& arguments);
    void OnApparatusConnected(Korvel::IKorvel& hub, Korvel::SensorEventArgs& arguments);
    void OnApparatusDisconnected(Korvel::IKorvel& hub, Korvel::SensorEventArgs& arguments);
    void OnReadoutTimer(ZTimer& timer, ZTimerElapsedEventArgs& arguments);
    void OnPromptTimer(ZTimer& timer, ZTimerElapsedEventArgs& arguments);
    void OnApplyingUndoTimer(ZTimer& timer, ZTimerElapsedEventArgs& arguments);
    void OnElapsedTimer(ZTimer& timer, ZTimerElapsedEventArgs& arguments);
    // The prompt's box closed, by the user or the timeout.
    void OnPromptFinished();
    void OpenPrompt(Korvel::IInterface* iface);
    void HighlightRunningStep(int index);
    void ClearRunningStep();
    void ShowRowsFor(QListWidgetItem* item);
    void HideRows();
    void SetDescription(int kind);
    // After every change of the list: the preview, the apparatus and the snapshot interval.
    void ProfileChanged();
    void TakeSnapshotInterval();
    void RedrawPreview() { DrawProfileGraph(); }
    // The white picture with the axis, the grid, the labels and the running step's band.
    void DrawGraphFrame(QPainter& painter, int left, int seconds, double bottom, double top);
    void SetCameraRowShown(bool shown);
    void ConnectDeviceEvents();
    void DisconnectDeviceEvents();
    // A device of any kind came or went.
    void OnVideoDeviceAdded(
        OrvikVideo::IAVDeviceEnumerator& devices, OrvikVideo::ZAVDeviceAddRemoveEventArgs& arguments);
    // The enumerator saves its devices: the widget's own camera is saved as not replaceable.
    void OnVideoDeviceSaving(
        OrvikVideo::IAVDeviceEnumerator& devices, OrvikVideo::ZAVDeviceSavingEventArgs& arguments);
    void ForgetCamera();
    void OnSnapshotTimer(ZTimer& timer, ZTimerElapsedEventArgs& arguments);
    void OnCameraResumeTimer(ZTimer& timer, ZTimerElapsedEventArgs& arguments);
    // Stops the camera's preview without keeping a picture.
    void PauseCamera();
    // Pushes the command that gives the experiment a snapshot measurement of the camera.
    void PushSnapshotSensor(const QUuid& camera);
    // The camera the snapshot measurement was recorded with; null without one.
    QUuid SavedCamera() const;
    void SetApparatusButtons(bool enabled);
    bool IsApparatusConnected() const;
    static bool IsRecording();
    static QString DisplayText(const QString& step);
    // A text read from elsewhere than the editor; false (with a log line) when a step is invalid.
    static bool IsAcceptableProfile(const QString& profile, const char* source);
    void PushProfileChange(const QString& oldProfile, int redoRow, int undoRow);

    QToolButton* mStepMenuButton = nullptr;
    QMenu* mStepMenu = nullptr;
    QToolButton* mDeleteButton = nullptr;
    QToolButton* mUpButton = nullptr;
    QToolButton* mDownButton = nullptr;
    QPushButton* mChooseProfileButton = nullptr;
    QListWidget* mStepList = nullptr;
    QFrame* mDescriptionFrame = nullptr;
    QLabel* mDescriptionLabel = nullptr;
    QFrame* mParameterFrame = nullptr;
    MeltTempParameterWidget* mRows[3] = { nullptr, nullptr, nullptr };
    QLabel* mLightLabel = nullptr;
    ZSlider* mLightSlider = nullptr;
    QLabel* mCameraLabel = nullptr;
    QToolButton* mCameraButton = nullptr;
    QToolButton* mCameraPropertiesButton = nullptr;
    QLabel* mCameraMessageLabel = nullptr;
    QToolButton* mCooldownButton = nullptr;
    QToolButton* mCalibrateButton = nullptr;
    QLabel* mReadoutLabel = nullptr;
    QLabel* mPreviewLabel = nullptr;

    QPointer<QProgressDialog> mProgressDialog;
    qint64 mCalibrationStartNs = 0;
    std::unique_ptr<ZTimer> mElapsedTimer;
    QPointer<QMessageBox> mPromptBox;
    // The apparatus whose run waits at the prompt; its interface is looked up again on the answer.
    QUuid mPromptApparatus;
    std::unique_ptr<ZTimer> mPromptTimer;
    QListWidgetItem* mRunningItem = nullptr;
    int mRunningStep = -1;
    int mSnapshotInterval = 0;
    QUuid mSnapshotMeasurement;
    // The camera the pictures are taken with; null while none is chosen.
    QUuid mCamera;
    std::unique_ptr<CameraSnapshotHelper> mSnapshots;
    std::unique_ptr<ZTimer> mSnapshotTimer;
    std::unique_ptr<ZTimer> mCameraResumeTimer;
    // The interval of the running picture timer, in seconds; 0 while it is stopped.
    int mRunningSnapshotSeconds = 0;
    bool mDeviceEventsConnected = false;
    bool mDefaultProfilePending = true;
    bool mCameraRowShown = false;
    bool mApplyingUndo = false;
    std::unique_ptr<ZTimer> mApplyingUndoTimer;
    std::unique_ptr<ZTimer> mReadoutTimer;
};
