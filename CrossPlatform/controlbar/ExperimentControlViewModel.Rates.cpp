// ExperimentControlViewModel: the sample-rate target menu and the rate arrows.
#include "CrossPlatform/controlbar/ExperimentControlViewModel.h"
#include "CrossPlatform/controlbar/DecreaseCommonSamplingRateCommand.h"
#include "CrossPlatform/controlbar/DecreaseSensorSamplingRateCommand.h"
#include "CrossPlatform/controlbar/IncreaseCommonSamplingRateCommand.h"
#include "CrossPlatform/controlbar/IncreaseSensorSamplingRateCommand.h"
#include "CrossPlatform/controlbar/SetActiveSensorCommand.h"
#include "CrossPlatform/controlbar/ViewModelAction.h"

#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlState.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentHardware.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentSettingsModes.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ISensorSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/SamplingRateList.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/SensorSettingsCollection.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZImageIcon.h"
#include "framework/core/format/LabelTexts.h"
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
// SensorDisplayName tests for these two types to give them their own form of name.
constexpr int TwinSensorRight = 2502;

} // namespace

// The menu and HasSamplingRateTargets share this test, so they agree on which sensors count. A
// null sensor fails the cast, and the later checks are then not reached.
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
    // A sensor of another class has no channel text to add, so its plain name is used; null gives
    // an empty string.
    if (own == nullptr)
        return sensor != nullptr ? sensor->GetName() : QString();
    QString name = own->GetName();
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    const int type = own->GetSensorID();
    // The plain name is enough as long as the hub reports no second sensor of this type.
    if (hub == nullptr || !hub->HasDuplicateSensor(type))
        return name;
    Korvel::IInterface* iface = own->GetInterface();
    // The halves of a twin device join their channel compactly and, spread over interfaces, name theirs.
    const bool twin = type == TwinSensorLeft || type == TwinSensorRight;
    name = JoinValueAndUnit(name, own->GetChannelText(), iface != nullptr && iface->GetSubType() != 0, twin);
    // The interface name is added after the channel, and only for twins whose type is found on two
    // interfaces; on one interface the channel already tells them apart.
    if (twin && iface != nullptr && hub->HasSensorOnTwoInterfaces(type))
        name = JoinValueAndUnit(name, iface->GetName(), true, false);
    return name;
}

QList<QAction*> ExperimentControlViewModel::GetSamplingRateTargetActions()
{
    // The sensor actions from the previous call are deleted here, so a caller must not keep them
    // past the next call. The common rate action is not in this list; it stays in mActions and is
    // reused.
    qDeleteAll(mTargetActions);
    mTargetActions.clear();
    QList<QAction*> actions;
    IExperimentSettings* settings = Settings();
    IExperimentSettings* own = OwnSettings();
    if (settings == nullptr || own == nullptr)
        return actions;
    // The entry is disabled while the common rate is in use, since choosing it would change
    // nothing.
    mActions[CommonSampleRate]->setEnabled(!own->IsUsingCommonSamplingRate());
    if (settings->CanUseCommonSamplingRate())
        actions.append(mActions[CommonSampleRate]);
    ISensorSettings* active = own->GetActiveSensorSettings();
    // Without an active sensor the id is null, which matches no sensor that has an id, so all of
    // those stay selectable.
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
        // The tag holds the id as text; slotSamplingRateTargetChanged turns it back into an id.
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
    // Kept in a local variable so that both iterators come from the same vector.
    const QVector<Korvel::ISensor*> sensors = hub->GetConnectedSensors();
    return std::any_of(sensors.begin(), sensors.end(), &ExperimentControlViewModel::IsSamplingRateTarget);
}

void ExperimentControlViewModel::slotSamplingRateTargetChanged()
{
    auto* action = qobject_cast<ViewModelAction*>(sender());
    IExperimentSettings* own = OwnSettings();
    if (action == nullptr || own == nullptr)
        return;
    // A tag that is no id means the common rate.
    const QUuid target(action->GetTag().toString());
    // The common rate is a null id on this side too, so choosing it while no sensor is active
    // compares equal and pushes nothing.
    ISensorSettings* active = own->GetActiveSensorSettings();
    const QUuid old = active != nullptr ? ExperimentHardware::UidOf(active->GetSensor()) : QUuid();
    if (target == old)
        return;
    // Old and new target both go into the command, so undo can return to a sensor or, with a null
    // id, to the common rate.
    PushControlCommand(new SetActiveSensorCommand(own->GetSettingsId(), old, target));
    Refresh();
}

bool ExperimentControlViewModel::IsSteppableRate(const SamplingRate& rate)
{
    // A rate read from a file as not a number, zero or endless has no place among the offered rates.
    const double period = SamplingRateList::PeriodOf(rate);
    // The period is tested and not the rate. NaN and infinity fail the first test, zero and
    // negative periods the second.
    return std::isfinite(period) && period > 0.0;
}

void ExperimentControlViewModel::slotIncreaseSampleRate()
{
    StepSampleRate(true);
}

void ExperimentControlViewModel::slotDecreaseSampleRate()
{
    StepSampleRate(false);
}

// Chooses one of three ways to step: the common rate, all common-rate sensors while calibrating,
// or the active sensor's own rate. The first and last push a command, so they can be undone.
void ExperimentControlViewModel::StepSampleRate(bool faster)
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    IExperimentSettings* active = Settings();
    if (active == nullptr)
        return;
    const int state = control->GetState();
    IExperimentSettings* collected = control->GetInUseSettings();
    // The run being recorded keeps its rate; other settings may change meanwhile.
    const bool recordingOther = state == Recording
        && (collected == nullptr || collected->GetSettingsId() != active->GetSettingsId());
    // Idle and Monitoring allow a step. While settings 3 are recording, a step on settings 5
    // passes and one on settings 3 stops here; if no settings are reported in use, the active ones
    // count as others.
    if (state != Idle && state != Monitoring && !recordingOther)
        return;
    const int id = active->GetSettingsId();
    if (active->IsUsingCommonSamplingRate()) {
        if (!IsSteppableRate(active->GetCommonSamplingRate()))
            return;
        // At the end of the offered rates neither branch applies, so no command is pushed.
        if (faster && active->CanStepCommonSamplingRateFaster())
            PushControlCommand(new IncreaseCommonSamplingRateCommand(id));
        else if (!faster && active->CanStepCommonSamplingRateSlower())
            PushControlCommand(new DecreaseCommonSamplingRateCommand(id));
        return;
    }
    if (active->GetToolMode() == Calibrate) {
        // The limit is asked once for the whole group, in the direction of the step, before any
        // sensor is changed.
        if (!(faster ? active->CanStepCommonSensorsFaster() : active->CanStepCommonSensorsSlower()))
            return;
        // A copy: a step may change the collection.
        const SensorSettingsCollection sensors = active->GetCommonRateSensorSettings();
        for (ISensorSettings* sensor : sensors) {
            if (sensor == nullptr)
                continue;
            // These steps change the sensors directly and add no undo step. No command is pushed
            // on this path, so the view is refreshed by hand after the loop.
            if (faster)
                sensor->IncreaseSamplingRate();
            else
                sensor->DecreaseSamplingRate();
        }
        Refresh();
        return;
    }
    ISensorSettings* sensor = active->GetActiveSensorSettings();
    // No active sensor means there is no own rate to step. A rate without a usable period is left
    // alone, as for the common rate above.
    if (sensor == nullptr || !IsSteppableRate(sensor->GetSamplingRate()))
        return;
    const QUuid uid = ExperimentHardware::UidOf(sensor->GetSensor());
    // The command gets ids and not the sensor settings pointer, so it does not depend on that
    // object staying alive.
    if (faster && sensor->CanIncreaseSamplingRate())
        PushControlCommand(new IncreaseSensorSamplingRateCommand(id, uid));
    else if (!faster && sensor->CanDecreaseSamplingRate())
        PushControlCommand(new DecreaseSensorSamplingRateCommand(id, uid));
}
