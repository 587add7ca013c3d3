// ExperimentControlViewModel: the replay controls.
#include "CrossPlatform/controlbar/ExperimentControlViewModel.h"
#include "CrossPlatform/controlbar/PlaybackSkipCommand.h"
#include "CrossPlatform/controlbar/SetPlaybackRepeatCommand.h"
#include "CrossPlatform/controlbar/SetPlaybackSpeedCommand.h"
#include "CrossPlatform/controlbar/ViewModelAction.h"
#include "CrossPlatform/graph/PlaybackPositionCommand.h"
#include "CrossPlatform/movie/SetPlaybackRunCommand.h"

#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "framework/constants/HardwareNames.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/language/ZLocaleSettings.h"
#include "framework/core/language/ZResourceManager.h"

#include <algorithm>
#include <cmath>

using namespace ExperimentControls;

namespace {

// The slider's action carries the phase of a drag as its text. slotPlaybackGotoTime compares
// against these strings, so the sender has to use exactly the same ones.
const QString DragBegin = QStringLiteral("dragBegin");
const QString Dragging = QStringLiteral("dragging");
const QString DragEnd = QStringLiteral("dragEnd");

QString ReplayText(int id)
{
    return ZResourceManager::GetString(id);
}

} // namespace

// Speeds are exponents of two, listed from fastest to slowest. The actions have no parent and are
// not kept here, so they belong to the caller.
QList<QAction*> ExperimentControlViewModel::BuildPlaybackSpeedMenu(QObject* receiver)
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    IExperimentSettings* settings = Settings();
    const int current = settings ? settings->GetPlaybackSpeed() : control->GetPlaybackSpeed();
    int slowest = 0;
    int fastest = 0;
    control->GetPlaybackSpeedRange(slowest, fastest);
    QString slowText = ReplayText(12976);
    // This runs before the factor is put in, so a 1 within the factor, as in 16, is not touched;
    // the factor gets its own formatting below.
    if (!ZLocaleSettings::UsesWesternDigits())
        ZLocaleSettings::LocalizeNumberText(slowText, QStringLiteral("1"), false);
    QList<QAction*> actions;
    for (int exponent = fastest; exponent >= slowest; --exponent) {
        auto* action = new ViewModelAction(nullptr);
        action->setCheckable(true);
        action->SetCheckedSilently(exponent == current);
        // The current speed is shown checked but disabled, so it cannot be chosen again.
        action->setEnabled(exponent != current);
        action->setTag(exponent);
        // The range stops far below 31 bits.
        const QString factor
            = ZNumberFormatter::IntegerToString(1 << std::min(std::abs(exponent), 30), false, false);
        // Exponent 3 gives 8 in the normal text, 0 gives 1 in the same text, and -2 gives 4 in the
        // slow text.
        action->setText((exponent >= 0 ? ReplayText(12975) : slowText).arg(factor));
        if (receiver != nullptr)
            connect(action, SIGNAL(triggered()), receiver, SLOT(slotPlaybackSetSpeed()));
        actions.append(action);
    }
    return actions;
}

QList<QAction*> ExperimentControlViewModel::BuildPlaybackRunMenu(QObject* receiver)
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    IExperimentSettings* settings = Settings();
    // Without settings 0 stands for no replayed run, so no run with a positive number is checked
    // or disabled.
    const int replayed = settings ? settings->GetPlaybackRun().GetNumber() : 0;
    QList<QAction*> actions;
    for (int number : control->GetRunNumbers()) {
        auto* action = new ViewModelAction(nullptr);
        action->setCheckable(true);
        action->setText(control->GetRunNameByNumber(number));
        // Stored as unsigned because the run slots read the tag back with toUInt.
        action->setTag(uint(number));
        action->SetCheckedSilently(number == replayed);
        action->setEnabled(number != replayed);
        if (receiver != nullptr)
            connect(action, SIGNAL(triggered()), receiver, SLOT(slotPlaybackRunChanged()));
        actions.append(action);
    }
    return actions;
}

// The kind must be 0 to 5, as it indexes the texts directly. The order is that of the slots below,
// from rewind at 0 to the end of the replay at 5.
void ExperimentControlViewModel::PushPlaybackSkip(int kind)
{
    static const int texts[] = { 10106, 10107, 10108, 10109, 10110, 10111 };
    PushControlCommand(new PlaybackSkipCommand(kind, ReplayText(texts[kind])));
}

void ExperimentControlViewModel::slotPlaybackRewind()
{
    // At the start already, a command would only add an undo step that changes nothing.
    if (!ZExperimentControl::Instance()->IsAtPlaybackStart())
        PushPlaybackSkip(0);
}

void ExperimentControlViewModel::slotPlaybackPageBack()
{
    PushPlaybackSkip(1);
}

void ExperimentControlViewModel::slotPlaybackStepBack()
{
    PushPlaybackSkip(2);
}

void ExperimentControlViewModel::slotPlaybackStepForward()
{
    PushPlaybackSkip(3);
}

void ExperimentControlViewModel::slotPlaybackPageForward()
{
    PushPlaybackSkip(4);
}

void ExperimentControlViewModel::slotReplayGotoEnd()
{
    if (!ZExperimentControl::Instance()->IsAtPlaybackEnd())
        PushPlaybackSkip(5);
}

void ExperimentControlViewModel::slotPlaybackGotoTime()
{
    auto* action = qobject_cast<ViewModelAction*>(sender());
    ZExperimentControl* control = ZExperimentControl::Instance();
    // A running replay would fight the slider.
    if (mSuppressTimeJumps || action == nullptr || control->IsPlaying())
        return;
    const double time = action->GetTag().toDouble();
    const QString phase = action->text();
    // The begin phase only notes where the drag started. It returns before the NaN check because
    // it does not use the action's time.
    if (phase == DragBegin) {
        mDragStartTime = control->GetPlaybackPosition();
        return;
    }
    if (std::isnan(time))
        return;
    if (phase == Dragging) {
        // Moves during a drag go straight to the control without a command, so a whole drag leaves
        // one undo step.
        control->SetPlaybackPosition(time);
        return;
    }
    // At the end of a drag the position has already moved, so the old time is the one noted at its
    // begin: from 2.0 over 3.5 to 5.0, the command gets 5.0 as new and 2.0 as old. Any other text
    // means a direct jump from the present position.
    PushPlaybackPositionCommand(time, phase == DragEnd ? mDragStartTime : control->GetPlaybackPosition());
}

void ExperimentControlViewModel::PushPlaybackPositionCommand(double newTime, double oldTime)
{
    // A view model whose settings id is 0 passes -1 instead.
    auto* command = new PlaybackPositionCommand(newTime, oldTime, mSettingsId != 0 ? mSettingsId : -1);
    command->setText(ReplayText(10302));
    PushControlCommand(command);
}

void ExperimentControlViewModel::slotReplayPlayPause()
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    // Playing and pausing are not pushed as commands, so undo does not touch them.
    if (control->IsPlaying())
        control->PausePlayback();
    else
        control->ResumePlayback();
    Refresh();
}

// The argument is ignored; the new state is the opposite of what the settings hold, whatever the
// button shows.
void ExperimentControlViewModel::slotReplayRepeat(bool)
{
    IExperimentSettings* active = Settings();
    if (active == nullptr)
        return;
    const int id = active->GetSettingsId();
    const bool repeat = active->GetPlaybackRepeat();
    IExperimentSettings* found = ZExperimentControl::Instance()->FindSettings(id);
    PushControlCommand(
        new SetPlaybackRepeatCommand(id, found != nullptr ? found->GetPlaybackRepeat() : repeat, !repeat));
    Refresh();
}

void ExperimentControlViewModel::slotReplaySetVolume()
{
    if (auto* action = qobject_cast<ViewModelAction*>(sender()))
        ZExperimentControl::Instance()->SetPlaybackVolume(action->GetTag().toDouble());
}

void ExperimentControlViewModel::slotPlaybackSetSpeed()
{
    auto* action = qobject_cast<ViewModelAction*>(sender());
    IExperimentSettings* settings = Settings();
    if (action == nullptr || settings == nullptr)
        return;
    int slowest = 0;
    int fastest = 0;
    ZExperimentControl::Instance()->GetPlaybackSpeedRange(slowest, fastest);
    // The settings keep what the replay can do, so the menu always has its current entry.
    const int speed = std::max(slowest, std::min(action->GetTag().toInt(), fastest));
    const int old = settings->GetPlaybackSpeed();
    if (speed != old)
        PushControlCommand(new SetPlaybackSpeedCommand(mSettingsId, old, speed));
    Refresh();
}

void ExperimentControlViewModel::slotPlaybackRunChanged()
{
    auto* action = qobject_cast<ViewModelAction*>(sender());
    IExperimentSettings* settings = Settings();
    ZExperimentControl* control = ZExperimentControl::Instance();
    if (action == nullptr || settings == nullptr)
        return;
    const int number = int(action->GetTag().toUInt());
    // The menu may be older than the run list; a run that has gone since is ignored.
    if (!control->GetRunNumbers().contains(number))
        return;
    // The macro puts whatever is pushed up to its end under one text and one undo step.
    BeginControlMacro(ReplayText(12143));
    PushControlCommand(
        new SetPlaybackRunCommand(settings->GetPlaybackRun(), ZNumberedObjectID(number, RunNamespaceName)));
    EndControlMacro();
    Refresh();
}

void ExperimentControlViewModel::slotPlaybackRun()
{
    auto* action = qobject_cast<ViewModelAction*>(sender());
    IExperimentSettings* settings = Settings();
    if (action == nullptr || settings == nullptr)
        return;
    // Sets the run on the settings directly, unlike slotPlaybackRunChanged, so this choice adds no
    // undo step.
    settings->SetPlaybackRun(ZNumberedObjectID(int(action->GetTag().toUInt()), RunNamespaceName), false);
    Refresh();
}

void ExperimentControlViewModel::slotReplayMute()
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    control->SetPlaybackMute(!control->IsPlaybackMuted());
}
