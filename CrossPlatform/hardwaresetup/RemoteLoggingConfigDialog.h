#pragma once
#include "framework/core/events/ZEventHandlerHost.h"

#include <QDialog>
#include <QMap>
#include <QString>
#include <QUuid>
#include <QVector>

class OrvikSensor;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QPushButton;
class SampleRateSpinBox;
class ZStartCondition;

namespace Korvel {
class IInterface;
class IKorvel;
class InterfaceEventArgs;
} // namespace Korvel

// Configures one connected wireless device for logging on its own: which sensors log and at which
// rates, a deferred start and the experiment's start condition as the device's trigger, with how long
// the memory lasts for these choices. Accepting gives the sensors the chosen on-states; StartLogging
// then hands everything to the device and disconnects it. A device that disconnects meanwhile closes
// the dialog with 0. Device and sensor names are shown as plain text. Main thread.
class RemoteLoggingConfigDialog : public QDialog, public ZEventHandlerHost
{
    Q_OBJECT

public:
    static constexpr int DisabledByDefaultSensor = 2086;
    static constexpr int CommonRateOffType = 1064;

    // The two lines of the logging-time display; unchanged (mValid false) for 0 seconds.
    struct DurationTexts
    {
        bool mValid = false;
        QString mDays;
        QString mTime;
    };
    static DurationTexts FormatDuration(qint64 seconds);
    // What the capacity is asked with: each enabled sensor's period in seconds, 0 for one that does not
    // log.
    static QVector<double> CapacityPeriods(const QVector<bool>& enabled, const QVector<double>& periods);

    RemoteLoggingConfigDialog(Korvel::IInterface* iface, QWidget* parent);
    ~RemoteLoggingConfigDialog() override;

    // Sends the periods, the trigger and the start to the device, disconnects it and shows the notice.
    // A failure is said to the user with the step that failed, and the device is told to stop.
    bool StartLogging();

    Korvel::IInterface* GetInterface() const { return mInterface; }
    OrvikSensor* GetCurrentSensor() const;
    QString SensorItemText(OrvikSensor* sensor);
    bool IsSensorEnabled(OrvikSensor* sensor);
    void SetSensorEnabled(OrvikSensor* sensor, bool enabled);
    bool FillSensorCombo();
    void ApplyRateToAllSensors(OrvikSensor* source);
    bool HasTriggerMeasurement(bool& enable);
    void UpdateDurationLabels();
    // Microseconds per sample, one per sensor in order.
    QVector<double> GetLoggingPeriods() const;
    // The seconds the device's memory lasts for the dialog's choices; 0 when unknown.
    qint64 LoggingSeconds();

    QComboBox* GetSensorCombo() const { return mSensorCombo; }
    QLabel* GetDaysLabel() const { return mDaysLabel; }
    QLabel* GetTimeLabel() const { return mTimeLabel; }
    QLabel* GetTitleLabel() const { return mTitleLabel; }
    SampleRateSpinBox* GetRateSpinBox() const { return mRateSpinBox; }
    QCheckBox* GetEnableCheckBox() const { return mEnableCheckBox; }
    QCheckBox* GetCommonRateCheckBox() const { return mCommonRateCheckBox; }
    QCheckBox* GetDeferredCheckBox() const { return mDeferredCheckBox; }
    QPushButton* GetConditionsButton() const { return mConditionsButton; }
    QPushButton* GetStartButton() const { return mStartButton; }

private slots:
    void onSensorChanged(const QString& unit);
    void onSensorEnabledClicked();
    void onCommonRateClicked();
    void onSpinBoxValueChanged(int index);
    void onRecordingConditionsClick();
    void onDeferredLoggingClicked();
    void onAccepted();
    void onRejected();

private:
    QVector<OrvikSensor*> Sensors() const;
    void BuildWidgets();
    void RefreshCombo();
    void ShowSensorState(OrvikSensor* sensor);
    void UpdateConditionsButton();
    // Writes the whole trigger state; false with the reason when the start condition cannot be used.
    bool WriteTrigger(QString& reason);
    // The start condition's delay (none without a condition) and the stop condition's level.
    void WriteLoggingLimits(ZStartCondition* start);
    void Warn(const QString& step);
    void OnInterfaceDisconnected(Korvel::IKorvel& hub, Korvel::InterfaceEventArgs& args);

    Korvel::IInterface* mInterface = nullptr;
    QMap<QUuid, bool> mSensorEnabled;
    QLabel* mTitleLabel = nullptr;
    QComboBox* mSensorCombo = nullptr;
    QLabel* mDaysLabel = nullptr;
    QLabel* mTimeLabel = nullptr;
    SampleRateSpinBox* mRateSpinBox = nullptr;
    QCheckBox* mEnableCheckBox = nullptr;
    QCheckBox* mCommonRateCheckBox = nullptr;
    QCheckBox* mDeferredCheckBox = nullptr;
    QDialogButtonBox* mButtonBox = nullptr;
    QPushButton* mConditionsButton = nullptr;
    QPushButton* mStartButton = nullptr;
};
