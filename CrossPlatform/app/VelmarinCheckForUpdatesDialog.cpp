/*
 * Drives a software update from check to install in one window. The constructor builds the
 * widgets, draws the manager's present state, subscribes to its events and then starts a check.
 * From then on state changes reach OnStateChanged, which records outcomes in flags and redraws
 * through SlotOnUpdateDownloadComplete, while clicks call the manager according to its state at
 * that moment. The flags keep outcomes that the state alone no longer tells by the time of a later
 * redraw.
 */
#include "CrossPlatform/app/VelmarinCheckForUpdatesDialog.h"

#include "CrossPlatform/app/ApplicationTextIds.h"
#include "CrossPlatform/app/InformationDialogFlags.h"
#include "CrossPlatform/app/VelmarinApp.h"
#include "framework/constants/ApplicationTexts.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/update/DownloadProgressEventArgs.h"
#include "framework/core/update/ZUpdateManager.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

using namespace SoftwareUpdateState;

namespace {

// Stays visible when there is no manager, since the first redraw then returns before hiding the
// bar. Starting a download by the action button sets it to 0.
constexpr int InitialProgress = 50;

// Joins the parts without padding: major 2, minor 10, build 3 gives 2.10.3.
QString ThreeNumbers(const VersionNumber& version)
{
    return QStringLiteral("%1.%2.%3").arg(version.mMajor).arg(version.mMinor).arg(version.mBuild);
}

QLabel* NewStateLabel(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::RichText);
    label->setAlignment(Qt::AlignCenter);
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return label;
}

QPushButton* NewStateButton(const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    button->setMinimumSize(128, 0);
    button->setStyleSheet(QStringLiteral("Text-align:center"));
    return button;
}

QSpacerItem* NewRowSpacer()
{
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

// Resets link handling along with the text, so nothing from an earlier state is still clickable
// when the label is next shown.
void HideAndClear(QLabel* label)
{
    label->hide();
    label->clear();
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setOpenExternalLinks(false);
}

} // namespace

VelmarinCheckForUpdatesDialog::VelmarinCheckForUpdatesDialog(QWidget* parent, ZUpdateManager* updates)
    : QDialog(parent)
    , mUpdates(updates ? updates : ZUpdateManager::Instance())
    , mTrailingSpacer(NewRowSpacer())
{
    setObjectName(QStringLiteral("VelmarinCheckForUpdatesDialog"));
    // A text the table lacks keeps its built-in English form.
    FillUpdateDialogTexts(
        [](int id) { return ZResourceManager::HasString(id) ? ZResourceManager::GetString(id) : QString(); });
    SetInformationDialogFlags(*this);
    // The text table has to be filled before this, as the title and the state texts below are read
    // from it.
    setWindowTitle(UpdateDialogTexts[UpdateWindowTitle]);
    resize(403, 158);

    mMainLayout = new QVBoxLayout(this);
    mMainLayout->setSpacing(16);
    mMainLayout->setContentsMargins(16, 16, 16, 16);
    mMessageLabel = NewStateLabel(QStringLiteral("MessageLabel"), this);
    mMainLayout->addWidget(mMessageLabel);

    mProgressRow = new QHBoxLayout;
    mProgressRow->setSpacing(2);
    mProgressRow->setContentsMargins(2, 2, 2, 2);
    mStatusLabel = NewStateLabel(QStringLiteral("StatusLabel"), this);
    mStatusLabel->hide();
    mProgressRow->addWidget(mStatusLabel);
    mProgressBar = new QProgressBar(this);
    mProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    mProgressBar->setValue(InitialProgress);
    mProgressRow->addWidget(mProgressBar);
    mMainLayout->addLayout(mProgressRow);
    mMainLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    mButtonRow = new QHBoxLayout;
    mButtonRow->setSpacing(2);
    mButtonRow->setContentsMargins(2, 2, 2, 2);
    mActionButton = NewStateButton(QStringLiteral("ActionButton"), this);
    mCancelButton = NewStateButton(QStringLiteral("CancelButton"), this);
    // Once added, this spacer belongs to the row, unlike the trailing one, which the dialog keeps
    // through its unique_ptr.
    mMiddleSpacer = NewRowSpacer();
    mButtonRow->addWidget(mActionButton);
    mButtonRow->addItem(mMiddleSpacer);
    mButtonRow->addWidget(mCancelButton);
    mMainLayout->addLayout(mButtonRow);

    connect(
        mActionButton, &QPushButton::clicked, this, &VelmarinCheckForUpdatesDialog::SlotActionButtonClicked);
    connect(
        mCancelButton, &QPushButton::clicked, this, &VelmarinCheckForUpdatesDialog::SlotCancelButtonClicked);

    // Draws whatever state the manager is already in. The widgets must all exist by now, since the
    // redraw touches them.
    SlotOnUpdateDownloadComplete();
    if (!mUpdates)
        return;
    mUpdates->StateChanged.AddHandler(ZTwoArgDelegate(this, &VelmarinCheckForUpdatesDialog::OnStateChanged));
    mUpdates->DownloadProgress.AddHandler(
        ZOneArgDelegate(this, &VelmarinCheckForUpdatesDialog::OnDownloadProgress));
    // Comes after the subscriptions, so that a state change raised during this very call still
    // reaches the dialog.
    mUpdates->CheckForUpdates();
}

// Members are destroyed after this body but before the QDialog base deletes the layouts. A spacer
// left in the row would therefore be deleted twice.
VelmarinCheckForUpdatesDialog::~VelmarinCheckForUpdatesDialog()
{
    // The row would delete the spacer the dialog owns.
    SetTrailingSpacer(false);
}

bool VelmarinCheckForUpdatesDialog::HasTrailingSpacer() const
{
    return mButtonRow->count() > 0 && mButtonRow->itemAt(mButtonRow->count() - 1) == mTrailingSpacer.get();
}

// Redraws call this repeatedly, so asking for the present arrangement does nothing and the spacer
// is never in the row twice. removeItem only detaches it, leaving the dialog as sole owner.
void VelmarinCheckForUpdatesDialog::SetTrailingSpacer(bool present)
{
    if (present == HasTrailingSpacer())
        return;
    if (present)
        mButtonRow->addItem(mTrailingSpacer.get());
    else
        mButtonRow->removeItem(mTrailingSpacer.get());
}

// Runs after every state change, not only at the end of a download. It reads the state from the
// manager afresh, so it draws the latest one even if the state moved on while an event was being
// handled.
void VelmarinCheckForUpdatesDialog::SlotOnUpdateDownloadComplete()
{
    if (!mUpdates)
        return;
    const QString cancelText = ZResourceManager::GetString(SoftwareUpdatesCancelText);
    const QString laterText = UpdateDialogTexts[UpdateRemindLater];
    switch (mUpdates->GetState()) {
    // CheckFailed itself draws nothing below. The flag carries the failure to this state's redraw
    // and lasts until the next Checking.
    case NoUpdate:
        // A check that failed says so: it found out nothing about the version.
        mMessageLabel->setText(mCheckFailed
                ? UpdateDialogTexts[UpdateCheckFailed]
                : UpdateDialogTexts[UpdateUpToDate].arg(ThreeNumbers(mUpdates->GetCurrentVersion())));
        mStatusLabel->hide();
        mStatusLabel->setTextInteractionFlags(Qt::NoTextInteraction);
        mProgressBar->hide();
        mActionButton->setText(UpdateDialogTexts[mCheckFailed ? UpdateTryAgain : UpdateCheckNow]);
        mCancelButton->setText(cancelText);
        SetTrailingSpacer(false);
        break;
    case UpdateAvailable:
        // Set by a DownloadFailed event and cleared when the user starts the download again with
        // the action button.
        if (mDownloadFailed) {
            mMessageLabel->setText(UpdateDialogTexts[UpdateDownloadFailed]);
            mStatusLabel->hide();
            mActionButton->setText(UpdateDialogTexts[UpdateTryAgain]);
        } else {
            mMessageLabel->setText(
                UpdateDialogTexts[UpdateNewerAvailable].arg(ThreeNumbers(mUpdates->GetAvailableVersion())));
            // A blank but visible label keeps the row from collapsing while the bar is hidden.
            mStatusLabel->setText(QStringLiteral(" "));
            mStatusLabel->show();
            mActionButton->setText(UpdateDialogTexts[UpdateDownloadAndInstall]);
        }
        mProgressBar->hide();
        mActionButton->show();
        mCancelButton->setText(laterText);
        mCancelButton->show();
        SetTrailingSpacer(false);
        break;
    case Downloading:
        mMessageLabel->setText(UpdateDialogTexts[UpdateDownloading]);
        HideAndClear(mStatusLabel);
        mProgressBar->show();
        mActionButton->setText(QString());
        mActionButton->hide();
        mCancelButton->setText(cancelText);
        // With the action button hidden, the cancel button now stands between two expanding
        // spacers, which centres it.
        SetTrailingSpacer(true);
        break;
    case ReadyToInstall:
        mMessageLabel->setText(
            UpdateDialogTexts[UpdateReady].arg(ThreeNumbers(mUpdates->GetAvailableVersion())));
        HideAndClear(mStatusLabel);
        mProgressBar->hide();
        mActionButton->setText(UpdateDialogTexts[UpdateInstallNow]);
        mActionButton->show();
        mCancelButton->setText(laterText);
        SetTrailingSpacer(false);
        break;
    case Installing:
        mMessageLabel->setText(UpdateDialogTexts[UpdateInstalling]);
        mStatusLabel->setText(UpdateDialogTexts[UpdatePleaseWait]);
        mStatusLabel->setTextInteractionFlags(Qt::NoTextInteraction);
        mStatusLabel->setOpenExternalLinks(false);
        mStatusLabel->show();
        mProgressBar->hide();
        mActionButton->hide();
        mCancelButton->setText(cancelText);
        mCancelButton->show();
        SetTrailingSpacer(true);
        break;
    default:
        // Checking, a failed download, a deferred install and a started installer change nothing.
        break;
    }
}

// The state is read at the click, so one button serves as check, download and install. States
// without an operation ignore the click.
void VelmarinCheckForUpdatesDialog::SlotActionButtonClicked()
{
    if (!mUpdates)
        return;
    switch (mUpdates->GetState()) {
    case NoUpdate:
        mUpdates->CheckForUpdates();
        break;
    case UpdateAvailable:
        mProgressBar->setValue(0);
        // Cleared before the call, because a failure reported during DownloadUpdate would
        // otherwise be wiped out afterwards.
        mDownloadFailed = false;
        mUpdates->DownloadUpdate();
        break;
    case Downloading:
        mUpdates->CancelDownload();
        break;
    case ReadyToInstall:
        InstallAfterClosingExperiment();
        break;
    default:
        break;
    }
}

// During a download the click stops the download and leaves the dialog open. In other states it
// closes the dialog without calling the manager.
void VelmarinCheckForUpdatesDialog::SlotCancelButtonClicked()
{
    if (mUpdates && mUpdates->GetState() == Downloading) {
        mUpdates->CancelDownload();
        return;
    }
    reject();
}

void VelmarinCheckForUpdatesDialog::SlotOnDownloadFailed()
{
    // Only records the failure; OnStateChanged does the redraw right after.
    mDownloadFailed = true;
}

// Callers must have a manager, as it is used unchecked. If the query refuses, nothing is installed
// and the manager is not called, so the install button can be pressed again. Without the
// application object the file name passed on is empty.
void VelmarinCheckForUpdatesDialog::InstallAfterClosingExperiment()
{
    QString experimentFile;
    // Outside the program (no application object) there is no experiment to close.
    if (auto* app = qobject_cast<VelmarinApp*>(QCoreApplication::instance())) {
        if (!app->QueryCloseExperiment(experimentFile))
            return;
    }
    mUpdates->InstallUpdate(experimentFile);
}

// A finished download goes straight on to installing without a click. After one InstallDeferred
// this automatic step stays off for the dialog's lifetime, and only the button installs. Flags are
// set before the redraw that reads them.
void VelmarinCheckForUpdatesDialog::OnStateChanged(ZUpdateManager*, SoftwareUpdateState::Enum)
{
    const SoftwareUpdateState::Enum state = mUpdates->GetState();
    if (state == Checking)
        mCheckFailed = false;
    else if (state == CheckFailed)
        mCheckFailed = true;
    else if (state == DownloadFailed)
        SlotOnDownloadFailed();
    else if (state == ReadyToInstall && !mInstallDeclined)
        InstallAfterClosingExperiment();
    else if (state == InstallDeferred)
        mInstallDeclined = true;
    else if (state == InstallStarted)
        mExitRequested = true;
    SlotOnUpdateDownloadComplete();
    // Tests the state taken at entry, so only the call that saw InstallStarted closes the dialog.
    // The exit request is already set by then, ready for whoever ran the dialog.
    if (state == InstallStarted)
        accept();
}

void VelmarinCheckForUpdatesDialog::OnDownloadProgress(const DownloadProgressEventArgs& arguments)
{
    // A report without a total, or with more received than the total, leaves the bar as it was.
    const qint64 total = arguments.mBytesTotal;
    const qint64 received = arguments.mBytesReceived;
    // Also keeps a zero total out of the division below.
    if (total <= 0 || received < 0 || received > total)
        return;
    // Multiplying first keeps the fraction that integer division would drop: 50 of 200 bytes gives
    // 25, whereas dividing first would give 0. The result is rounded down, so 1999 of 2000 shows
    // 99 and only a complete download shows 100.
    mProgressBar->setValue(int(received * 100 / total));
}
