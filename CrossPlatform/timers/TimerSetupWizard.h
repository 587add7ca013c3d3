#pragma once
#include "CrossPlatform/timers/ITimerSetupWizard.h"
#include "CrossPlatform/timers/TimerRef.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZNonModalWizard.h"

#include <QUuid>
#include <QVector>

#include <memory>

class QAction;
class QLabel;
class QMenu;
class QToolButton;
class TimerSetupHelper;

// The timer set-up: a step-by-step wizard over nine pages that creates a timer from the timing devices
// of the digital interfaces, or opens, changes and deletes the timers of the hardware set-up, with a
// tool bar above the pages (timer picker, new, delete and a line of guidance). It owns the model of all
// pages and turns a finished set-up into undo commands. The digital timer tool owns it. Main thread.
class TimerSetupWizard : public ZNonModalWizard, public ITimerSetupWizard
{
    Q_OBJECT

public:
    enum PageId {
        TypePage = 0,
        DevicesPage = 1,
        VerifyPage = 2,
        TimerPage = 3,
        GateOrderPage = 4,
        MeasurementsPage = 5,
        ConstantsPage = 6,
        DesignPage = 7,
        NamePage = 8
    };

    explicit TimerSetupWizard(QWidget* parent);
    ~TimerSetupWizard() override;

    // ITimerSetupWizard
    TimerSetupHelper* GetSetupHelper() override { return mHelper.get(); }
    void EditTimer(const TimerRef& timer, bool timerChosen) override;
    void OnCreateNewTimer() override;
    void FillTimerMenu(bool reread) override;
    bool IsOnStartPage() override { return GetCurrentId() == GetStartId(); }
    QObject* GetGuardObject() override { return this; }

    void UpdateToolBar();
    // Opens the last listed timer; false when there is none.
    bool EditLatestTimer();
    // After a new or opened experiment.
    void ReloadTimers();
    // A timing sensor was added: a new pre-configured set-up on the start page starts over.
    void OnSensorAdded();
    // Inputs are going away: when the current timer rests on them, the first timer that survives
    // becomes current (through an undo command when asked); found tells whether one survives.
    bool SwapTimerForRemovedInputs(const QVector<Korvel::ISensor*>& sensors,
        const QVector<Korvel::ICustomTimer*>& timers, bool useUndo, bool& found);
    bool IsTimerBeingDeleted(const QUuid& id) const;
    // A measurement of the sensor holds recorded runs, so a new timer hides it rather than removes it.
    static bool CheckChannelsInRepository(Korvel::ISensor* sensor);

    QMenu* GetTimerMenu() const { return mTimerMenu.get(); }
    QToolButton* GetTimerPicker() const { return mTimerPicker; }
    QAction* GetNewAction() const { return mNewAction; }
    QAction* GetDeleteAction() const { return mDeleteAction; }
    QLabel* GetTaskDescription() const { return mTaskDescription; }

public slots:
    void OnWizardAccepted();
    void OnWizardReset();
    void OnTimerSelected(QAction* action);
    void OnDeleteSelectedTimer();
    void OnShowHelp();
    void OnPageCompleteChanged();

private:
    void BuildToolBar();
    // The picker shows as much of its timer's name as leaves room for New and Delete.
    void SetPickerText(const QString& text);

    std::unique_ptr<TimerSetupHelper> mHelper;
    TimerRef mDeleting;
    QLabel* mTaskDescription = nullptr;
    QToolButton* mTimerPicker = nullptr;
    QAction* mNewAction = nullptr;
    QAction* mDeleteAction = nullptr;
    std::unique_ptr<QMenu> mTimerMenu;
};
