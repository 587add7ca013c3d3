#pragma once
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/update/SoftwareUpdateState.h"

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

class QEventLoop;
class ZTimer;
class ZTimerElapsedEventArgs;
class ZUpdateManager;

// The dialogs that run once after the main window is shown, before the hardware starts: the warning
// about another running copy, the update check, the what's-new page of a newer version and the
// question about crash reports left from an earlier run. Each numbered step decides whether it has
// anything to show; a step answering false stops the series. Owned by the main window; main thread.
class DialogManager : public QObject, public ZEventHandlerHost
{
    Q_OBJECT

public:
    struct Step
    {
        int mId;
        std::function<bool()> mAction;
    };

    // How long the update step waits for a running check before it goes on as if none was found.
    static constexpr int UpdateCheckWaitMs = 10000;

    // updates null: the process-wide update manager, when there is one. A widget parent is the window
    // the questions open over when no window is active, which has the keys again after them.
    explicit DialogManager(QObject* parent = nullptr, ZUpdateManager* updates = nullptr);
    ~DialogManager() override;

    // Runs the steps in order; true when every step answered true. Stores the program's version as
    // the last one seen when it is newer, also after a step stopped the series.
    bool Run();
    // The id of the step that ran last.
    int GetLastStepId() const { return mLastStepId; }
    const std::vector<Step>& GetSteps() const { return mSteps; }

    // Whether this program's major and minor version are newer than the last one seen.
    static bool IsNewVersion();
    // Shows the what's-new page of the current language over the window (the active one without).
    static void ShowWhatsNew(QWidget* over = nullptr);

    bool SecondInstanceDialog();
    bool CheckForUpdatesDialog();
    bool WhatsNewDialog();
    bool CrashReportDialog();

private:
    ZUpdateManager* UpdateManager() const;
    // The active window, else the parent's window.
    QWidget* Over() const;
    void OnUpdateStateChanged(ZUpdateManager* manager, SoftwareUpdateState::Enum state);
    void OnWaitExpired(ZTimer& timer, ZTimerElapsedEventArgs& arguments);

    std::unique_ptr<QEventLoop> mWaitLoop;
    std::unique_ptr<ZTimer> mWaitTimer;
    std::vector<Step> mSteps;
    int mLastStepId = 0;
    ZUpdateManager* mUpdates = nullptr;
};
