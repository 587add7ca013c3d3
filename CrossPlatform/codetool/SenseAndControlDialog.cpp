/*
 * Builds the window once, adds the page on the first show and keeps the tool bar in step with the
 * experiment's active settings. Showing creates the page host or records why there is none, then
 * FollowModes attaches handlers to the control and its active settings; hiding and destruction
 * detach them. A mode change runs UpdateToolBar directly, while a change of the active settings
 * first moves the handlers over, in a later turn of the event loop. The message line shows the
 * tool's warnings and falls back to mPageReason.
 */
#include "CrossPlatform/codetool/SenseAndControlDialog.h"

#include "CrossPlatform/app/MainWindow.h"
#include "CrossPlatform/codetool/QtWebEngineWrapper.h"
#include "CrossPlatform/codetool/SenseAndControlTool.h"
#include "CrossPlatform/controlbar/ViewModelAction.h"
#include "CrossPlatform/pages/PageControlBar.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "CrossPlatform/workbook/WorkbookPage.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentSettingsModes.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZExperimentControlEventArgs.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZExperimentSettingsEventArgs.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZExperimentSettingsRecordingModeEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButton.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/paths/ProgramPaths.h"

#include <QApplication>
#include <QDebug>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

using ExperimentControls::IExperimentSettings;

namespace {

// Null when no main window exists; UpdateToolBar then leaves the buttons as they are.
MainWindow* FindMainWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<MainWindow*>(widget))
            return window;
    }
    return nullptr;
}

} // namespace

SenseAndControlDialog::SenseAndControlDialog(QObject* tool, QWidget* parent)
    : QDialog(parent)
    , mTool(tool)
{
    setObjectName(QStringLiteral("SenseAndControlDialog"));
    // CustomizeWindowHint switches off the default title bar set, so the hints listed here decide
    // which buttons appear.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint
        | Qt::WindowMaximizeButtonHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    setWindowTitle(ZResourceManager::GetString(TitleText));

    auto* layout = new QVBoxLayout;
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    mMessageLabel = new QLabel(QString(), this);
    mMessageLabel->setObjectName(QStringLiteral("IndentedDisabledToolLabel"));
    // The ignored width keeps a long warning from widening the window; the text wraps instead.
    mMessageLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    mMessageLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    mMessageLabel->setWordWrap(true);
    // The tool's warnings name blocks and devices from files.
    mMessageLabel->setTextFormat(Qt::PlainText);
    layout->addWidget(mMessageLabel);
    setLayout(layout);

    PageToolManager* manager = PageToolManager::Instance();
    if (SenseAndControlTool* codeTool = manager != nullptr ? manager->GetSenseAndControlTool() : nullptr)
        connect(codeTool, &SenseAndControlTool::warningMessage, this, &SenseAndControlDialog::warningMessage);

    mToolBarFrame = new QFrame(this);
    auto* frameLayout = new QHBoxLayout(mToolBarFrame);
    mRecordButton = new ZToolButton(this);
    mRecordButton->setObjectName(QStringLiteral("SenseAndControlRecordButton"));
    mKeepButton = new ZToolButton(this);
    mKeepButton->setObjectName(QStringLiteral("SenseAndControlKeepButton"));
    for (ZToolButton* button : { mRecordButton, mKeepButton }) {
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        frameLayout->addWidget(button);
    }
    frameLayout->setContentsMargins(2, 2, 2, 2);
    frameLayout->setAlignment(Qt::AlignLeft);
    mToolBarFrame->setObjectName(QStringLiteral("PaletteToolBarFrame"));
    mToolBarFrame->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    layout->addWidget(mToolBarFrame);

    resize(1024, 768);
    hide();
}

SenseAndControlDialog::~SenseAndControlDialog()
{
    // The handlers point at this object and must be gone before it is. After an earlier hide
    // mFollowing is false and the call returns at once.
    FollowModes(false);
}

QString SenseAndControlDialog::PageAddress()
{
    return GetCommonResourcePath() + QStringLiteral("/www/index.html");
}

// Runs on each show, but the page host is settled once: either mPageHost or mPageHostRefused is
// set the first time, and a refusal holds for the life of the window.
void SenseAndControlDialog::showEvent(QShowEvent* event)
{
    // The web engine starts with the first page host, so not with the main window. A shown web view
    // needs a GL context, which the offscreen platform lacks; where the engine cannot start the window
    // opens without its page and its message line says why.
    if (mPageHost == nullptr && !mPageHostRefused) {
        if (const int reason = QtWebEngineWrapper::ReasonWithoutEngine(QGuiApplication::platformName())) {
            // Without this flag each further show would ask again and add another stretch to the
            // layout.
            mPageHostRefused = true;
            mPageReason = ZResourceManager::GetString(reason);
            qInfo().noquote() << "code tool: no block page:" << mPageReason;
            // A warning the tool has already set stays; the reason appears once the tool sends an
            // empty message.
            if (mMessageLabel->text().isEmpty())
                mMessageLabel->setText(mPageReason);
            // The message line and the tool bar stay at the top, where the page would begin.
            static_cast<QVBoxLayout*>(layout())->addStretch(1);
        } else {
            mPageHost = new QtWebEngineWrapper(PageAddress(), this);
            connect(mPageHost, &QtWebEngineWrapper::PageStopped, this, [this](const QString& reason) {
                // Kept as well as shown, so that an empty message from the tool brings the reason
                // back instead of clearing the line.
                mPageReason = reason;
                mMessageLabel->setText(reason);
            });
            auto* box = static_cast<QVBoxLayout*>(layout());
            // Index 1 lies between the message label at 0 and the tool bar, which moves from 1 to
            // 2. The stretch of 1 gives the page the spare height.
            box->insertWidget(1, mPageHost, 1);
        }
    }
    FollowModes(true);
    QDialog::showEvent(event);
}

void SenseAndControlDialog::UpdateToolBar()
{
    MainWindow* window = FindMainWindow();
    if (mRecordButton == nullptr || mKeepButton == nullptr || window == nullptr)
        return;
    ZExperimentControl* control = ZExperimentControl::Instance();
    ExperimentControls::IExperimentSettings* settings
        = control != nullptr ? control->GetActiveSettings() : nullptr;
    // Without settings the mode is -1, which differs from ManualSamplingMode (2), so Keep is
    // hidden.
    const int mode = settings != nullptr ? settings->GetRecordingMode() : -1;
    Workbook* workbook = window->GetWorkbook();
    WorkbookPage* page = workbook != nullptr ? workbook->GetPage(workbook->currentIndex()) : nullptr;
    PageControlBar* bar = page != nullptr ? page->GetControlBar() : nullptr;
    ViewModelAction* record = bar != nullptr ? bar->GetViewModelAction(RecordActionId) : nullptr;
    // Looked up again on each call because the actions belong to the current page's control bar.
    // Without a page or bar the action is null and the button is left with no default action.
    mRecordButton->setDefaultAction(record);
    if (record != nullptr)
        record->FollowPressesOf(*mRecordButton);
    mKeepButton->setDefaultAction(bar != nullptr ? bar->GetViewModelAction(KeepSampleActionId) : nullptr);
    mKeepButton->setVisible(mode == ManualSamplingMode);
    // Record is offered in the tools that record, as on the control bar.
    const int tool = settings != nullptr ? settings->GetToolMode() : ExperimentControls::Record;
    // Without settings the tool mode counts as Record, so this button stays visible while Keep is
    // hidden.
    mRecordButton->setVisible(tool == ExperimentControls::Record || tool == ExperimentControls::Calibrate);
}

void SenseAndControlDialog::hideEvent(QHideEvent* event)
{
    FollowModes(false);
    QDialog::hideEvent(event);
}

// Detaches whatever was followed before and attaches again only when asked to. Calling it with
// true several times in a row, as a show followed by a settings change does, therefore leaves one
// set of handlers and not two.
void SenseAndControlDialog::FollowModes(bool follow)
{
    // Asking for the control would make one when none is left: only a window that follows asks.
    if (!follow && !mFollowing)
        return;
    mFollowing = follow;
    ZExperimentControl* control = ZExperimentControl::Instance();
    // The settings followed last, if they are still the control's.
    IExperimentSettings* followed = control != nullptr && mFollowedSettings != nullptr
            && control->FindSettings(mFollowedSettingsId) == mFollowedSettings
        ? mFollowedSettings
        : nullptr;
    // The delegates are made anew on each call, so removing a handler depends on a match by
    // receiver and method, not on a stored delegate object.
    const auto toolMode = ZTwoArgDelegate(this, &SenseAndControlDialog::OnToolModeChanged);
    const auto recordingMode = ZTwoArgDelegate(this, &SenseAndControlDialog::OnRecordingModeChanged);
    // The remembered pointer may outlive its settings. It is only compared with what the control
    // finds under the stored id, and used when both agree; otherwise the old handlers are left
    // alone, as their owner is no longer the control's.
    if (followed != nullptr) {
        followed->ToolModeChanged.RemoveHandler(toolMode);
        followed->RecordingModeChanged.RemoveHandler(recordingMode);
    }
    // Cleared before the early returns, so that a hidden window or a missing control leaves no old
    // pointer behind.
    mFollowedSettings = nullptr;
    if (control == nullptr)
        return;
    const auto settingsChanging = ZTwoArgDelegate(this, &SenseAndControlDialog::OnActiveSettingsChanging);
    // Removed when following too, since the line that adds it below would otherwise register it a
    // second time.
    control->ActiveSettingsChanging.RemoveHandler(settingsChanging);
    if (!follow)
        return;
    control->ActiveSettingsChanging.AddHandler(settingsChanging);
    // With no active settings just the control is followed; the next ActiveSettingsChanging leads
    // back here and picks up the new ones.
    if (IExperimentSettings* active = control->GetActiveSettings()) {
        active->ToolModeChanged.AddHandler(toolMode);
        active->RecordingModeChanged.AddHandler(recordingMode);
        mFollowedSettings = active;
        mFollowedSettingsId = active->GetSettingsId();
    }
}

void SenseAndControlDialog::OnRecordingModeChanged(
    ExperimentControls::IExperimentSettings&, ExperimentControls::ZExperimentSettingsRecordingModeEventArgs&)
{
    // The arguments are not used: UpdateToolBar reads both modes from the active settings, so the
    // two mode handlers can share it.
    UpdateToolBar();
}

void SenseAndControlDialog::OnToolModeChanged(
    ExperimentControls::IExperimentSettings&, ExperimentControls::ZExperimentSettingsEventArgs&)
{
    UpdateToolBar();
}

// During this event GetActiveSettings may still give the old settings, hence the zero timer. With
// this window as its context the timer's call is dropped if the window is destroyed first.
void SenseAndControlDialog::OnActiveSettingsChanging(
    ExperimentControls::IExperimentControl&, ExperimentControls::ZExperimentControlEventArgs&)
{
    // The new settings are active once the change is done.
    QTimer::singleShot(0, this, [this] {
        // The window may have been hidden since the timer was set; hideEvent has then detached the
        // handlers, and going on would attach them to a hidden window.
        if (!isVisible())
            return;
        // Moves the handlers from the old settings to the new before the buttons are refreshed
        // from the new modes.
        FollowModes(true);
        UpdateToolBar();
    });
}

void SenseAndControlDialog::warningMessage(QString message)
{
    // Without its page the window keeps saying why when the tool has nothing else to say.
    if (mMessageLabel != nullptr)
        mMessageLabel->setText(message.isEmpty() ? mPageReason : message);
}
