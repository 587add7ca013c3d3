/*
 * Carries out the undo steps of the Geiger counter widget. Each step remembers the sensor selected
 * when it was made, and redo and undo act on that sensor even if another one has been selected
 * since. Beeps and voltages are applied by sensor id alone; steps that touch the check boxes first
 * bring the sensor back with SelectSensor. The record-once state lives in three places, the hub,
 * the check box and the sensor's settings, which the profile and record-once steps change
 * together.
 */
#include "CrossPlatform/sensortools/GeigerCounterEnableBeepsChangeCommand.h"
#include "CrossPlatform/sensortools/GeigerCounterHub.h"
#include "CrossPlatform/sensortools/GeigerCounterProfileChangeCommand.h"
#include "CrossPlatform/sensortools/GeigerCounterRecordOnceChangeCommand.h"
#include "CrossPlatform/sensortools/GeigerCounterSliderChangeCommand.h"
#include "CrossPlatform/sensortools/GeigerCounterStopChangeCommand.h"
#include "CrossPlatform/sensortools/GeigerCounterWidget.h"
#include "framework/core/language/ZResourceManager.h"

namespace {
constexpr int GmProfileCommandText = 13610;
constexpr int GmSliderCommandText = 13611;
constexpr int GmStopCommandText = 13612;
constexpr int GmBeepsCommandText = 13613;
constexpr int GmRecordOnceCommandText = 13614;
} // namespace

GeigerCounterCommand::GeigerCounterCommand(GeigerCounterWidget* widget, int textId)
    : mWidget(widget)
    , mSensor(widget ? widget->GetSelectedEUID() : QUuid())
{
    setText(ZResourceManager::GetString(textId));
}

GeigerCounterCommand::~GeigerCounterCommand() = default;

GeigerCounterWidget* GeigerCounterCommand::SelectSensor() const
{
    // The guarded pointer turns null when the widget is destroyed, so a step left on the stack
    // finds nothing to act on. The selection is changed only if it differs from the step's sensor.
    GeigerCounterWidget* widget = mWidget.data();
    if (widget && widget->GetSelectedEUID() != mSensor)
        widget->OnSensorSelected(mSensor);
    return widget;
}

GeigerCounterEnableBeepsChangeCommand::GeigerCounterEnableBeepsChangeCommand(
    GeigerCounterWidget* widget, bool on)
    : GeigerCounterCommand(widget, GmBeepsCommandText)
    , mNew(on)
    , mOld(!on)
{
}

void GeigerCounterEnableBeepsChangeCommand::redo()
{
    if (mWidget)
        mWidget->ApplyBeeps(mSensor, mNew);
}

void GeigerCounterEnableBeepsChangeCommand::undo()
{
    if (mWidget)
        mWidget->ApplyBeeps(mSensor, mOld);
}

GeigerCounterStopChangeCommand::GeigerCounterStopChangeCommand(
    GeigerCounterWidget* widget, bool newStop, bool oldStop)
    : GeigerCounterCommand(widget, GmStopCommandText)
    , mNew(newStop)
    , mOld(oldStop)
{
}

void GeigerCounterStopChangeCommand::redo()
{
    Apply(mNew);
}

void GeigerCounterStopChangeCommand::undo()
{
    Apply(mOld);
}

void GeigerCounterStopChangeCommand::Apply(bool on)
{
    // The check box shows the selected sensor, so the selection has to come before the box and the
    // setting are written.
    GeigerCounterWidget* widget = SelectSensor();
    if (!widget)
        return;
    widget->SetStopBoxChecked(on);
    widget->GetSettings(widget->GetSelectedEUID()).StopRec = on;
}

GeigerCounterProfileChangeCommand::GeigerCounterProfileChangeCommand(GeigerCounterWidget* widget,
    int newProfile, int oldProfile, bool recordOnceWasOn, const QUuid& oldRecordOnce)
    : GeigerCounterCommand(widget, GmProfileCommandText)
    , mNew(newProfile)
    , mOld(oldProfile)
    , mRecordOnceWasOn(recordOnceWasOn)
    , mOldRecordOnce(oldRecordOnce)
{
}

void GeigerCounterProfileChangeCommand::redo()
{
    if (!mWidget)
        return;
    mWidget->ApplyProfile(mSensor, mNew);
    GeigerCounterWidget* widget = SelectSensor();
    // Profile 2 rules out record-once. Going from 1 to 2 with record-once on disables and unticks
    // the box, clears the setting and gives the hub a null id. Going from 2 to 0 only enables the
    // box again, and 0 to 1 leaves it alone.
    if (mNew == 2) {
        widget->SetRecordOnceBoxEnabled(false);
        if (mRecordOnceWasOn) {
            widget->SetRecordOnceBoxChecked(false);
            if (widget->HasSettings(mSensor))
                widget->GetSettings(mSensor).Record1Interval = false;
            GeigerCounterHub::SetRecordOnceMeasurement(QUuid());
        }
    } else if (mOld == 2) {
        widget->SetRecordOnceBoxEnabled(true);
    }
}

void GeigerCounterProfileChangeCommand::undo()
{
    if (!mWidget)
        return;
    mWidget->ApplyProfile(mSensor, mOld);
    GeigerCounterWidget* widget = SelectSensor();
    if (mOld == 2) {
        widget->SetRecordOnceBoxEnabled(false);
    } else if (mNew == 2) {
        widget->SetRecordOnceBoxEnabled(true);
        // Redo wiped the record-once state, so it is rebuilt from what the constructor was given:
        // undoing 1 to 2 ticks it again and returns the old measurement to the hub.
        if (mRecordOnceWasOn) {
            widget->ApplyRecordOnce(mSensor, true);
            GeigerCounterHub::SetRecordOnceMeasurement(mOldRecordOnce);
        }
    }
}

GeigerCounterRecordOnceChangeCommand::GeigerCounterRecordOnceChangeCommand(
    GeigerCounterWidget* widget, const QUuid& newMeasurement, const QUuid& oldMeasurement)
    : GeigerCounterCommand(widget, GmRecordOnceCommandText)
    , mNew(newMeasurement)
    , mOld(oldMeasurement)
{
}

void GeigerCounterRecordOnceChangeCommand::redo()
{
    Apply(mNew);
}

void GeigerCounterRecordOnceChangeCommand::undo()
{
    Apply(mOld);
}

void GeigerCounterRecordOnceChangeCommand::Apply(const QUuid& measurement)
{
    if (!mWidget)
        return;
    GeigerCounterHub::SetRecordOnceMeasurement(measurement);
    GeigerCounterWidget* widget = SelectSensor();
    // A null measurement id means off, so one value drives the hub, the box and the setting.
    const bool on = !measurement.isNull();
    widget->SetRecordOnceBoxChecked(on);
    if (widget->HasSettings(mSensor))
        widget->GetSettings(mSensor).Record1Interval = on;
}

GeigerCounterSliderChangeCommand::GeigerCounterSliderChangeCommand(
    GeigerCounterWidget* widget, int which, double newVolts, double oldVolts)
    : GeigerCounterCommand(widget, GmSliderCommandText)
    , mWhich(which)
    , mNew(newVolts)
    , mOld(oldVolts)
{
}

void GeigerCounterSliderChangeCommand::redo()
{
    // The first redo, which QUndoStack runs on push, clears the flag afterwards, so later redos
    // pass true as the last argument, just as undo does.
    if (mWidget)
        mWidget->ApplyVoltage(mSensor, mWhich, mNew, !mFirstRedo);
    mFirstRedo = false;
}

void GeigerCounterSliderChangeCommand::undo()
{
    if (mWidget)
        mWidget->ApplyVoltage(mSensor, mWhich, mOld, true);
}

bool GeigerCounterSliderChangeCommand::mergeWith(const QUndoCommand* other)
{
    const auto* next = dynamic_cast<const GeigerCounterSliderChangeCommand*>(other);
    if (!next || next->id() != MergeId || next->mWhich != mWhich || next->GetSensor() != GetSensor())
        return false;
    // Only the new voltage is taken over, mOld stays: 500 to 520 followed by 520 to 560 becomes
    // one step from 500 to 560, and a single undo returns to 500. Steps for another slider or
    // sensor are kept apart.
    mNew = next->mNew;
    return true;
}
