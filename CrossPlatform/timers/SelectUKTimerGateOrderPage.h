#pragma once
#include "CrossPlatform/timers/TimerSetupWizardPage.h"
#include "framework/core/events/ZEventHandlerHost.h"

class QAction;
class QCheckBox;
class QMenu;
class QPushButton;
namespace Korvel {
class ISensor;
}

// Page 4 of the timer set-up wizard, for the UK timers: the kinds of result (time, speed, acceleration)
// and the gate order, which it turns into the model's gate code and measurement-kind mask when the
// user moves on. The wizard owns the page. Main thread.
class SelectUKTimerGateOrderPage : public TimerSetupWizardPage, public ZEventHandlerHost
{
    Q_OBJECT

public:
    SelectUKTimerGateOrderPage(TimerSetupWizard* wizard, TimerSetupHelper* helper);

    void InitializePage() override;
    bool IsComplete() const override;
    int NextId() const override;
    void OnLeavePage(int nextPageId) override;

    // The gate code of a kind row (0 time, 1 speed, 2 acceleration) and a gate order (0 to 4).
    static int GateCode(int row, int order);
    QCheckBox* GetTimeBox() const { return mTimeBox; }
    QCheckBox* GetSpeedBox() const { return mSpeedBox; }
    QCheckBox* GetAccelerationBox() const { return mAccelerationBox; }
    QMenu* GetGateOrderMenu() const { return mGateOrderMenu; }
    QPushButton* GetGateOrderButton() const { return mGateOrderButton; }

public slots:
    void OnCheckBoxStateChanged(int state);
    void OnGateOrderSelected(QAction* action);

private:
    QCheckBox* AddMeasurementKindCheckBox(const QString& text, bool checked);
    void RebuildGateOrderMenu(bool editing, int stored);
    void ApplyGateOrder();
    int KindRow() const;
    static bool TimerHasVisibleMeasurementOfType(Korvel::ISensor* sensor, int type);

    QCheckBox* mTimeBox = nullptr;
    QCheckBox* mSpeedBox = nullptr;
    QCheckBox* mAccelerationBox = nullptr;
    QPushButton* mGateOrderButton = nullptr;
    QMenu* mGateOrderMenu = nullptr;
    int mKindRow = 2;
    int mOrderIndex = 0;
};
