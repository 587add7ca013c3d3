#pragma once
#include "CrossPlatform/timers/TimerSetupWizardPage.h"
#include "framework/core/events/ZEventHandlerHost.h"

class CustomTimerWidget;
class ZLineEdit;
namespace Korvel {
class IKorvel;
class MeasurementEventArgs;
class SensorEventArgs;
} // namespace Korvel

// Page 8 of the timer set-up wizard, the last for every kind of timer: the timer's name. It proposes a
// name not yet in use, follows renames made elsewhere, decides whether the wizard may finish and checks
// the name once more when it does, offering the next free name in place of a taken one (a Yes/No
// question through the user asker). The wizard owns the page. Main thread.
class SetTimerNamePage : public TimerSetupWizardPage, public ZEventHandlerHost
{
    Q_OBJECT

public:
    SetTimerNamePage(TimerSetupWizard* wizard, TimerSetupHelper* helper);
    ~SetTimerNamePage() override;

    void InitializePage() override;
    bool IsCommitPage() const override { return true; }
    bool IsComplete() const override;
    int NextId() const override { return -1; }
    void OnEnterPage(int prevPageId) override;
    void OnLeavePage(int nextPageId) override;
    bool IsEditableForExistingTimer() const override { return true; }

    QString GetTimerName() const;
    void SetTimerName(const QString& name);
    bool IsNameChanged() const;
    // The name to finish with; false when it is taken and the user keeps it (the wizard stays).
    bool ConfirmName(QString& name);
    // The base, or the first "base n" from 2 on, that no data source (or sensor) has.
    void SetUniqueCustomTimerName(const QString& base);
    void SetUniqueSensorName(const QString& base);
    ZLineEdit* GetNameEdit() const { return mNameEdit; }

public slots:
    void OnTimerNameEdited(const QString& name);

private:
    static bool IsCustomTimerNameInUse(const QString& name);
    static bool IsSensorNameInUse(const QString& name);
    void SetUniqueName(const QString& base, bool (*inUse)(const QString&));
    CustomTimerWidget* GetDesignEditor() const;
    void OnSensorEvent(Korvel::IKorvel& hub, Korvel::SensorEventArgs& args);
    void OnMeasurementEvent(Korvel::IKorvel& hub, Korvel::MeasurementEventArgs& args);

    TimerSetupWizard* mWizard = nullptr;
    ZLineEdit* mNameEdit = nullptr;
};
