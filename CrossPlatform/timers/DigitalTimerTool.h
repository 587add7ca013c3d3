#pragma once
#include "CrossPlatform/workbook/WorkbookPageTool.h"

#include <QVector>

class TimerSetupWizard;
namespace Korvel {
class ICustomTimer;
class ISensor;
} // namespace Korvel

// The digital timer page tool, shared by every workbook page and owned by the page tool manager,
// which makes it parentless on first use; the palette of the shown page adopts it. Under its title it
// holds the timer set-up wizard, and it passes the hardware changes the rest of the program reports on
// to it. It keeps nothing in the experiment file. Main thread.
class DigitalTimerTool : public WorkbookPageTool
{
    Q_OBJECT

public:
    explicit DigitalTimerTool(QWidget* parent = nullptr);
    ~DigitalTimerTool() override;

    void InitializeFrame() override;
    // The page tools are reset: the set-up is emptied.
    void ResetTool() override;
    void ResetTimerSetup();
    // After a new or opened experiment: the timers are read again and the newest one is opened.
    void RefreshTool();

    // A timing sensor was added; only a new pre-configured set-up on its start page takes it up.
    void OnSensorAdded(Korvel::ISensor* sensor);
    // Hardware is about to go: when the current timer rests on it, the first timer that survives is
    // opened, through an undo command when asked, and the answer is true, with usable telling whether
    // one survives. Otherwise false, with usable true; without a wizard false, usable untouched.
    bool SwapTimerForRemovedInputs(const QVector<Korvel::ISensor*>& sensors,
        const QVector<Korvel::ICustomTimer*>& timers, bool undoable, bool& usable);

    TimerSetupWizard* GetWizard() const { return mWizard; }

private:
    TimerSetupWizard* mWizard = nullptr;
};
