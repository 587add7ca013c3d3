#pragma once
#include "CrossPlatform/calibration/CalibrationBaseCuvettePage.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <memory>

class ZTimer;
class ZTimerElapsedEventArgs;

// Page 24: the blank cuvette; for the instruments that need no standard it is the last step, for the
// others the wizard moves on to the standard shortly after the blank was read.
class CalibrationBlankCuvettePage : public CalibrationBaseCuvettePage, public ZEventHandlerHost
{
    Q_OBJECT

public:
    static constexpr int AdvanceDelayMs = 500;

    CalibrationBlankCuvettePage(ZNonModalWizard* wizard, CalibrationHelper* helper);
    ~CalibrationBlankCuvettePage() override;

    int NextId() const override;
    bool IsCommitPage() const override { return NextId() == -1; }
    bool OnWizardFinished() override;

public slots:
    void SlotCalibrate() override;
    void OnLeavePage(int nextPageId) override;

private:
    void BlankRead(bool ok);
    void OnAdvanceElapsed(ZTimer& timer, ZTimerElapsedEventArgs& arguments);

    std::unique_ptr<ZTimer> mAdvanceTimer;
};
