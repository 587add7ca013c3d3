#pragma once
#include "CrossPlatform/timers/TimerSetupWizardPage.h"

#include <QList>

class QFrame;
class ZDataSourceAwareCheckBox;

// Page 5 of the timer set-up wizard: one check box per measurement of the chosen catalog timer, or of
// the timer sensor being edited, whose marks are the measurements' visibility. A new timer hands them
// to the model when the user moves on; an existing one on every toggle. The wizard owns the page, the
// page's frame the boxes. Main thread.
class ConfigureTimerMeasurementsPage : public TimerSetupWizardPage
{
    Q_OBJECT

public:
    ConfigureTimerMeasurementsPage(TimerSetupWizard* wizard, TimerSetupHelper* helper);

    void InitializePage() override;
    bool IsComplete() const override;
    int NextId() const override;
    void OnLeavePage(int nextPageId) override;
    bool IsEditableForExistingTimer() const override { return true; }

    void ApplyMeasurementStates();
    const QList<ZDataSourceAwareCheckBox*>& GetMeasurementBoxes() const { return mMeasurementBoxes; }

public slots:
    void OnMeasurementStateChanged(int state);

private:
    QFrame* mFrame = nullptr;
    QList<ZDataSourceAwareCheckBox*> mMeasurementBoxes;
};
