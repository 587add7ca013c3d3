// ExperimentControlViewModel: the sample-rate target menu and the replay controls.
#include "CrossPlatform/controlbar/ExperimentControlViewModel.h"
#include "CrossPlatform/controlbar/ViewModelAction.h"
#include "CrossPlatform/graph/PlaybackPositionCommand.h"

#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentHardware.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ISensorSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZImageIcon.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/constants/HardwareNames.h"
#include "framework/core/format/LabelTexts.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/language/ZLocaleSettings.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/manager/IInterface.h"
#include "hardware/manager/ISensor.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"

#include <algorithm>
#include <cmath>

using namespace ExperimentControls;

namespace {

// The two halves of one twin device; each is the catalog's twin of the other.
constexpr int TwinSensorLeft = 2501;
constexpr int TwinSensorRight = 2502;

const QString DragBegin = QStringLiteral("dragBegin");
const QString Dragging = QStringLiteral("dragging");
const QString DragEnd = QStringLiteral("dragEnd");

QString ReplayText(int id)
{
    return ZResourceManager::GetString(id);
}

} // namespace

bool ExperimentControlViewModel::IsSamplingRateTarget(Korvel::ISensor* sensor)
{
    auto* own = dynamic_cast<OrvikSensor*>(sensor);
    return own != nullptr && !ExperimentHardware::IsSpecialType(sensor) && !own->IsPhotogateTimer()
        && ExperimentHardware::HasSelectableRate(sensor) && ExperimentHardware::IsEnabled(sensor)
        && !ExperimentHardware::IsInGroup30(sensor);
}

QString ExperimentControlViewModel::SensorDisplayName(Korvel::ISensor* sensor)
{
    auto* own = dynamic_cast<OrvikSensor*>(sensor);
    if (own == nullptr)
        return sensor != nullptr ? sensor->GetName() : QString();
    QString name = own->GetName();
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    const int type = own->GetSensorID();
    if (hub == nullptr || !hub->HasDuplicateSensor(type))
        return name;
    Korvel::IInterface* iface = own->GetInterface();
    // The halves of a twin device join their channel compactly and, spread over interfaces, name theirs.
    const bool twin = type == TwinSensorLeft || type == TwinSensorRight;
    name = JoinValueAndUnit(name, own->GetChannelText(), iface != nullptr && iface->GetSubType() != 0, twin);
    if (twin && iface != nullptr && hub->HasSensorOnTwoInterfaces(type))
        name = JoinValueAndUnit(name, iface->GetName(), true, false);
    return name;
}

QList<QAction*> ExperimentControlViewModel::GetSamplingRateTargetActions()
{
    qDeleteAll(mTargetActions);
    mTargetActions.clear();
    QList<QAction*> actions;
    IExperimentSettings* settings = Settings();
    if (settings == nullptr)
        return actions;
    mActions[CommonSampleRate]->setEnabled(!settings->IsUsingCommonSamplingRate());
    if (settings->CanUseCommonSamplingRate())
        actions.append(mActions[CommonSampleRate]);
    ISensorSettings* active = settings->GetActiveSensorSettings();
    const QUuid current = active != nullptr ? ExperimentHardware::UidOf(active->GetSensor()) : QUuid();
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (hub == nullptr)
        return actions;
    for (Korvel::ISensor* sensor : hub->GetConnectedSensors()) {
        if (!IsSamplingRateTarget(sensor))
            continue;
        const QUuid uid = sensor->GetEUID();
        auto* action = new ViewModelAction(nullptr);
        connect(
            action, &QAction::triggered, this, &ExperimentControlViewModel::slotSamplingRateTargetChanged);
        action->setTag(uid.toString());
        action->setText(SensorDisplayName(sensor));
        action->setCheckable(true);
        action->SetCheckedSilently(ExperimentHardware::QueryFlag(sensor));
        action->setIcon(ZImageIcon::LoadPath(sensor->GetIconPath()));
        action->setEnabled(uid != current);
        mTargetActions.append(action);
        actions.append(action);
    }
    return actions;
}

bool ExperimentControlViewModel::HasSamplingRateTargets()
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (hub == nullptr)
        return false;
    const QVector<Korvel::ISensor*> sensors = hub->GetConnectedSensors();
    return std::any_of(sensors.begin(), sensors.end(), &ExperimentControlViewModel::IsSamplingRateTarget);
}

QList<QAction*> ExperimentControlViewModel::GetPlaybackSpeedActions()
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    IExperimentSettings* settings = Settings();
    const int current = settings ? settings->GetPlaybackSpeed() : control->GetPlaybackSpeed();
    int slowest = 0;
    int fastest = 0;
    control->GetPlaybackSpeedRange(slowest, fastest);
    QString slowText = ReplayText(12976);
    if (!ZLocaleSettings::UsesWesternDigits())
        ZLocaleSettings::LocalizeNumberText(slowText, QStringLiteral("1"), false);
    QList<QAction*> actions;
    for (int exponent = fastest; exponent >= slowest; --exponent) {
        auto* action = new ViewModelAction(nullptr);
        action->setCheckable(true);
        action->SetCheckedSilently(exponent == current);
        action->setEnabled(exponent != current);
        action->setTag(exponent);
        // The range stops far below 31 bits.
        const QString factor
            = ZNumberFormatter::IntegerToString(1 << std::min(std::abs(exponent), 30), false, false);
        action->setText((exponent >= 0 ? ReplayText(12975) : slowText).arg(factor));
        connect(action, &QAction::triggered, this, &ExperimentControlViewModel::slotPlaybackSetSpeed);
        actions.append(action);
    }
    return actions;
}

QList<QAction*> ExperimentControlViewModel::GetPlaybackRunActions()
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    IExperimentSettings* settings = Settings();
    const int replayed = settings ? settings->GetPlaybackRun().GetNumber() : 0;
    QList<QAction*> actions;
    for (int number : control->GetRunNumbers()) {
        auto* action = new ViewModelAction(nullptr);
        action->setCheckable(true);
        action->setText(control->GetRunNameByNumber(number));
        action->setTag(uint(number));
        action->SetCheckedSilently(number == replayed);
        action->setEnabled(number != replayed);
        connect(action, &QAction::triggered, this, &ExperimentControlViewModel::slotPlaybackRunChanged);
        actions.append(action);
    }
    return actions;
}

void ExperimentControlViewModel::slotSamplingRateTargetChanged()
{
    auto* action = qobject_cast<ViewModelAction*>(sender());
    IExperimentSettings* settings = Settings();
    if (action == nullptr || settings == nullptr)
        return;
    const QUuid target(action->GetTag().toString());
    ISensorSettings* active = settings->GetActiveSensorSettings();
    const QUuid old = active != nullptr ? ExperimentHardware::UidOf(active->GetSensor()) : QUuid();
    if (target == old)
        return;
    // Leaving a sensor for the common rate hands the common rate to every sensor.
    settings->SetActiveSensor(target, !old.isNull() && target.isNull());
    Refresh();
}

void ExperimentControlViewModel::slotPlaybackRewind()
{
    ZExperimentControl::Instance()->PlaybackSkip(0);
}

void ExperimentControlViewModel::slotPlaybackPageBack()
{
    ZExperimentControl::Instance()->PlaybackSkip(1);
}

void ExperimentControlViewModel::slotPlaybackStepBack()
{
    ZExperimentControl::Instance()->PlaybackSkip(2);
}

void ExperimentControlViewModel::slotPlaybackStepForward()
{
    ZExperimentControl::Instance()->PlaybackSkip(3);
}

void ExperimentControlViewModel::slotPlaybackPageForward()
{
    ZExperimentControl::Instance()->PlaybackSkip(4);
}

void ExperimentControlViewModel::slotReplayGotoEnd()
{
    ZExperimentControl::Instance()->PlaybackSkip(5);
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
    if (phase == DragBegin) {
        mDragStartTime = control->GetPlaybackPosition();
        return;
    }
    if (std::isnan(time))
        return;
    if (phase == Dragging) {
        control->SetPlaybackPosition(time);
        return;
    }
    PushPlaybackPositionCommand(time, phase == DragEnd ? mDragStartTime : control->GetPlaybackPosition());
}

void ExperimentControlViewModel::PushPlaybackPositionCommand(double newTime, double oldTime)
{
    auto* command = new PlaybackPositionCommand(newTime, oldTime, mSettingsId != 0 ? mSettingsId : -1);
    command->setText(ReplayText(10302));
    if (ZUndoStack* stack = ZUndoStack::Instance()) {
        stack->Push(command);
        return;
    }
    command->redo();
    delete command;
}

void ExperimentControlViewModel::slotReplayPlayPause()
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    if (control->IsPlaying())
        control->PausePlayback();
    else
        control->ResumePlayback();
    Refresh();
}

void ExperimentControlViewModel::slotReplayRepeat(bool)
{
    if (IExperimentSettings* settings = Settings())
        settings->SetPlaybackRepeat(!settings->GetPlaybackRepeat());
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
    ZExperimentControl* control = ZExperimentControl::Instance();
    int slowest = 0;
    int fastest = 0;
    control->GetPlaybackSpeedRange(slowest, fastest);
    // The settings keep what the replay can do, so the menu always has its current entry.
    settings->SetPlaybackSpeed(std::max(slowest, std::min(action->GetTag().toInt(), fastest)));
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
    if (!control->GetRunNumbers().contains(number))
        return;
    settings->SetPlaybackRun(ZNumberedObjectID(number, RunNamespaceName), false);
    Refresh();
}

void ExperimentControlViewModel::slotReplayMute()
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    control->SetPlaybackMute(!control->IsPlaybackMuted());
}
