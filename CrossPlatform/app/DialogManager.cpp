/*
 * Runs the start-up dialogs as a list of steps, each a function that decides for itself whether to
 * show anything. Run calls them in order and stops at the first false, which only the update step
 * can answer, when its dialog asks for the program to exit. The update step may block in a nested
 * event loop, which a state change of the update manager or a timer ends. The what's-new step and
 * Run both ask IsNewVersion, so the running version is stored only after the steps are over.
 */
#include "CrossPlatform/app/DialogManager.h"

#include "CrossPlatform/app/ApplicationSettingsKeys.h"
#include "CrossPlatform/app/ApplicationTextIds.h"
#include "CrossPlatform/app/ExperimentFileNames.h"
#include "CrossPlatform/app/VelmarinCheckForUpdatesDialog.h"
#include "CrossPlatform/app/VelmarinHtmlViewerDialog.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZLocaleSettings.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/logging/CrashReporter.h"
#include "framework/core/paths/ProgramPaths.h"
#include "framework/core/settings/ZSettings.h"
#include "framework/core/timers/ZTimer.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"
#include "framework/core/update/ZUpdateManager.h"
#include "framework/core/version/ProgramVersion.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QEventLoop>

#include <utility>

using namespace SoftwareUpdateState;

namespace {

const QString SecondInstanceQuestionId = QStringLiteral("SecondInstance");
const QString CrashReportQuestionId = QStringLiteral("CrashReports");
const QString WhatsNewFolderName = QStringLiteral("WhatsNew");
const QString WhatsNewPageName = QStringLiteral("WhatsNew_%1.html");
const QString DefaultStoredVersion = QStringLiteral("1.0.0.0");
constexpr int WhatsNewWidth = 600;
constexpr int WhatsNewHeight = 400;

// The ids only label steps for GetLastStepId. The order of running comes from the constructor's
// list, and the numbers need not be consecutive.
enum StepId { SecondInstanceStep = 2, CheckForUpdatesStep = 3, WhatsNewStep = 4, CrashReportStep = 6 };

// (major, minor) of a stored version text; a part that is missing or not a number counts 0.
std::pair<quint64, quint64> MajorMinor(const QString& text)
{
    // "2.10.3" gives (2, 10), "3" gives (3, 0) and "abc" gives (0, 0): value() answers an empty
    // text past the end of the list, and a failed conversion answers 0.
    const QStringList parts = text.split(QLatin1Char('.'));
    const quint64 major = parts.value(0).toULongLong(nullptr, 10);
    const quint64 minor = parts.value(1).toULongLong(nullptr, 10);
    return { major, minor };
}

} // namespace

DialogManager::DialogManager(QObject* parent, ZUpdateManager* updates)
    : QObject(parent)
    , mWaitLoop(std::make_unique<QEventLoop>())
    , mUpdates(updates)
{
    // The steps run in the order they are added here. Each one captures this, so a copy of the
    // list taken through GetSteps must not be run after the manager is gone.
    mSteps.push_back({ SecondInstanceStep, [this] { return SecondInstanceDialog(); } });
    mSteps.push_back({ CheckForUpdatesStep, [this] { return CheckForUpdatesDialog(); } });
    mSteps.push_back({ WhatsNewStep, [this] { return WhatsNewDialog(); } });
    mSteps.push_back({ CrashReportStep, [this] { return CrashReportDialog(); } });
}

// Defined here because the header only forward-declares QEventLoop and ZTimer, and their
// unique_ptr members need the complete types to delete them.
DialogManager::~DialogManager() = default;

ZUpdateManager* DialogManager::UpdateManager() const
{
    // The manager passed to the constructor is not owned and must outlive this object. Without
    // one, the process-wide instance is looked up at each call and may be null, which the update
    // step checks.
    return mUpdates ? mUpdates : ZUpdateManager::Instance();
}

QWidget* DialogManager::Over() const
{
    // The questions come at the first start before any window was made active: without a window
    // manager a question opened over no window leaves the keys nowhere once it has gone.
    if (QWidget* active = QApplication::activeWindow())
        return active;
    // A parent that is no widget gives null here, and the question then opens over no window.
    auto* window = qobject_cast<QWidget*>(parent());
    return window ? window->window() : nullptr;
}

bool DialogManager::Run()
{
    bool answer = true;
    for (const Step& step : mSteps) {
        answer = step.mAction();
        // Set before the answer is tested, so the id of a step that stopped the series is recorded
        // too.
        mLastStepId = step.mId;
        if (!answer)
            break;
    }
    // Must stay after the loop: stored earlier, the version would make IsNewVersion false before
    // the what's-new step asks, and the page would not appear.
    if (IsNewVersion())
        ZSettings().setValue(ApplicationSettingsKeys::SoftwareVersion, ProgramVersion.ToString());
    return answer;
}

bool DialogManager::IsNewVersion()
{
    const ZSettings settings;
    // With no version stored, as at a first start, the program counts as new.
    if (!settings.contains(ApplicationSettingsKeys::SoftwareVersion))
        return true;
    const auto stored
        = MajorMinor(settings.ReadText(ApplicationSettingsKeys::SoftwareVersion, DefaultStoredVersion));
    const std::pair<quint64, quint64> running { ProgramVersion.mMajor, ProgramVersion.mMinor };
    // Pairs compare the major number first, then the minor, as numbers: running 2.10 is newer than
    // stored 2.9, which a text comparison would get wrong. 2.10.5 over 2.10.1 is not new, and an
    // older program leaves the stored version alone.
    return running > stored;
}

bool DialogManager::SecondInstanceDialog()
{
    // The step only warns. The answer is dropped and the series goes on, so the second copy keeps
    // running.
    if (!IsSecondInstance())
        return true;
    ZAskRequest request;
    request.mId = SecondInstanceQuestionId;
    request.mKind = ZAskKind::Warning;
    request.mText = ZResourceManager::GetString(SecondInstanceText);
    request.mButtons = ZAskButton::Ok;
    request.mParent = Over();
    IUserAsker::Instance().Ask(request);
    return true;
}

bool DialogManager::CheckForUpdatesDialog()
{
    static const char* const method = "DialogManager::CheckForUpdatesDialog";
    // Automatic checking counts as on while the user has stored no choice.
    const bool autoCheck = ZSettings().ReadBool(ApplicationSettingsKeys::AutoCheckForUpdates, true);
    ZUpdateManager* updates = UpdateManager();
    if (!updates)
        return true;
    Enum state = updates->GetState();
    qDebug() << method << " Software update state is " << int(state);
    if (!autoCheck)
        return true;
    if (state == Checking) {
        // Attached before the loop starts, so a change that arrives during the wait can end it.
        // Any change of state does, not only the end of the check.
        updates->StateChanged.AddHandler(ZTwoArgDelegate(this, &DialogManager::OnUpdateStateChanged));
        // A server that accepts and never answers must not hold the window: the wait is bounded.
        mWaitTimer = std::make_unique<ZTimer>(ZTimer::SingleShot);
        mWaitTimer->SetInterval(UpdateCheckWaitMs);
        mWaitTimer->Elapsed.AddHandler(ZTwoArgDelegate(this, &DialogManager::OnWaitExpired));
        mWaitTimer->Start();
        // Blocks here while other events are still handled. Key presses and mouse clicks are held
        // back until the wait is over, so the user cannot work in the main window meanwhile.
        mWaitLoop->exec(QEventLoop::ExcludeUserInputEvents);
        // Freed only once exec has returned. OnWaitExpired runs inside the loop while the timer is
        // still raising its event, so it must not destroy the timer itself.
        mWaitTimer.reset();
        // The loop does not tell whether the timer or a state change ended it, so the state is
        // read again.
        state = updates->GetState();
        if (state == Checking) {
            qWarning() << method << " The update check did not end in time; going on without it.";
            return true;
        }
    }
    // Just these two states have something to offer the user; every other one lets the start go on
    // without a dialog.
    if (state != UpdateAvailable && state != ReadyToInstall)
        return true;
    qDebug() << method << " Invoking software update dialog.";
    VelmarinCheckForUpdatesDialog dialog(Over(), updates);
    IUserAsker::Instance().RunDialog(&dialog);
    // An exit request turns into false, which makes Run skip the what's-new and crash report
    // steps.
    return !dialog.IsExitRequested();
}

void DialogManager::OnUpdateStateChanged(ZUpdateManager*, SoftwareUpdateState::Enum)
{
    // Also called for changes outside the wait; quit has no effect on a loop that is not running.
    mWaitLoop->quit();
}

void DialogManager::OnWaitExpired(ZTimer&, ZTimerElapsedEventArgs&)
{
    mWaitLoop->quit();
}

bool DialogManager::WhatsNewDialog()
{
    if (IsNewVersion())
        ShowWhatsNew(Over());
    return true;
}

void DialogManager::ShowWhatsNew(QWidget* over)
{
    // The page is chosen by the interface language: the abbreviation "de" gives WhatsNew_de.html
    // in the WhatsNew resource folder.
    const QString path = ZResourceManager::GetResourcePath(WhatsNewFolderName) + QDir::separator()
        + WhatsNewPageName.arg(ZLocaleSettings::GetLanguageAbbreviation());
    VelmarinHtmlViewerDialog dialog(
        ZResourceManager::GetString(WhatsNewTitleText), over ? over : QApplication::activeWindow());
    dialog.LoadHtmlFile(path);
    dialog.resize(WhatsNewWidth, WhatsNewHeight);
    IUserAsker::Instance().RunDialog(&dialog);
}

bool DialogManager::CrashReportDialog()
{
    if (!HasUnsentCrashReports())
        return true;
    const QString program = ZResourceManager::GetString(ProgramNameText);
    const QString twoLines = QStringLiteral("\n\n");
    // Reports cannot be sent from here: the question offers what can be done, keep or delete, and
    // names the folder they are in.
    ZAskRequest request;
    request.mId = CrashReportQuestionId;
    request.mKind = ZAskKind::Question;
    request.mTitle = ZResourceManager::GetString(CrashReportTitleText).arg(program);
    // Each text gets its own arg call before the parts are joined, so a "%1" inside the folder
    // path is not taken for a placeholder.
    request.mText = ZResourceManager::GetString(CrashReportIntroText).arg(program) + QStringLiteral("  ")
        + ZResourceManager::GetString(CrashReportSavedInText)
              .arg(QDir::toNativeSeparators(CrashReportFolder()))
        + twoLines + ZResourceManager::GetString(CrashReportContentText) + QLatin1Char(' ')
        + ZResourceManager::GetString(CrashReportNoDataText) + twoLines
        + ZResourceManager::GetString(CrashReportKeepQuestionText);
    request.mButtons = ZAskButton::Yes | ZAskButton::No;
    request.mDefaultButton = ZAskButton::Yes;
    request.mParent = Over();
    // Only Yes keeps the reports; every other answer deletes them. Yes is also the default button.
    if (IUserAsker::Instance().Ask(request).mButton == ZAskButton::Yes)
        KeepAllCrashReports();
    else
        DeleteAllCrashReports();
    return true;
}
