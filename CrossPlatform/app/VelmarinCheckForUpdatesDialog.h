#pragma once
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/update/SoftwareUpdateState.h"

#include <QDialog>

#include <memory>

class DownloadProgressEventArgs;
class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpacerItem;
class QVBoxLayout;
class ZUpdateManager;

// The dialog through which the user checks for, downloads and installs a newer version: it starts a
// check when built, follows the update manager's state and download progress, shows one text and up
// to two buttons per state and turns clicks into the manager's operations. Run modally through the
// user asker and destroyed by its caller; its handler host base unsubscribes it from the manager.
// Main thread only.
class VelmarinCheckForUpdatesDialog : public QDialog, public ZEventHandlerHost
{
    Q_OBJECT

public:
    // Null: the process-wide manager. Without any manager the dialog only shows itself.
    explicit VelmarinCheckForUpdatesDialog(QWidget* parent = nullptr, ZUpdateManager* updates = nullptr);
    ~VelmarinCheckForUpdatesDialog() override;

    // The update manager started the installer, so the program is to end. Never set while the
    // manager hands the update to the user instead of running it.
    bool IsExitRequested() const { return mExitRequested; }
    // Whether the trailing spacer ends the button row (the single remaining button is centred).
    bool HasTrailingSpacer() const;

public slots:
    void SlotOnUpdateDownloadComplete();
    void SlotActionButtonClicked();
    void SlotCancelButtonClicked();
    void SlotOnDownloadFailed();

private:
    void OnStateChanged(ZUpdateManager* manager, SoftwareUpdateState::Enum state);
    void OnDownloadProgress(const DownloadProgressEventArgs& arguments);
    // Asks the application to close the experiment first; installs when it may go on.
    void InstallAfterClosingExperiment();
    void SetTrailingSpacer(bool present);

    ZUpdateManager* mUpdates = nullptr;
    QLabel* mMessageLabel = nullptr;
    QLabel* mStatusLabel = nullptr;
    QPushButton* mActionButton = nullptr;
    QPushButton* mCancelButton = nullptr;
    QProgressBar* mProgressBar = nullptr;
    QVBoxLayout* mMainLayout = nullptr;
    QHBoxLayout* mProgressRow = nullptr;
    QHBoxLayout* mButtonRow = nullptr;
    QSpacerItem* mMiddleSpacer = nullptr;
    std::unique_ptr<QSpacerItem> mTrailingSpacer;
    bool mDownloadFailed = false;
    bool mCheckFailed = false;
    bool mInstallDeclined = false;
    bool mExitRequested = false;
};
