#pragma once
#include "CrossPlatform/timers/TimerSetupWizardPage.h"

#include <QVector>

#include <memory>

class QButtonGroup;
class QFrame;

// Page 1 of the timer set-up wizard: a check list of the timing inputs of the digital interfaces, from
// which the user picks the inputs of a new timer; an input another timer reads says so. Inputs on two
// interfaces are refused with an information box (texts 17034, 17035). The wizard owns the page; the
// page owns its button group, its list frame the boxes. Main thread.
class SelectTimerDevicesPage : public TimerSetupWizardPage
{
    Q_OBJECT

public:
    SelectTimerDevicesPage(TimerSetupWizard* wizard, TimerSetupHelper* helper);
    ~SelectTimerDevicesPage() override;

    void InitializePage() override;
    void OnEnterPage(int prevPageId) override;
    void OnLeavePage(int nextPageId) override;
    bool IsComplete() const override;
    bool ValidatePage() override;
    int NextId() const override;

    void RefreshDeviceList(bool determineSelectedTimer);
    // The flags of the shown boxes, in order; the number checked.
    int CollectCheckStates(QVector<bool>& mask) const;
    QFrame* GetListFrame() const { return mListFrame; }
    QButtonGroup* GetCheckBoxes() const { return mBoxes.get(); }

public slots:
    void UpdateSetupHelper(bool determineSelectedTimer = true);
    void OnDeviceStateChanged(int state);

private:
    void FillDeviceList();
    void EnsureCheckBoxes(int count);
    void UpdatePrompt();

    QFrame* mListFrame = nullptr;
    std::unique_ptr<QButtonGroup> mBoxes;
    int32_t mCheckedCount = 0;
};
