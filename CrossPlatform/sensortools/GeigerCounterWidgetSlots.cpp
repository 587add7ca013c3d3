/*
 * Turns edits of the Geiger counter's controls into commands for the undo stack. A slot leaves at
 * once while mUpdating is set; otherwise it collects what the command needs and hands it to
 * ZUndoStack::PushOrRun, so no setting is written here. The three voltage slots share
 * PushVoltageCommand and differ only in which voltage they name. Choosing a profile may first ask
 * the user, and an answer other than Ok ends it without a command.
 */
#include "CrossPlatform/sensortools/GeigerCounterEnableBeepsChangeCommand.h"
#include "CrossPlatform/sensortools/GeigerCounterHub.h"
#include "CrossPlatform/sensortools/GeigerCounterProfileChangeCommand.h"
#include "CrossPlatform/sensortools/GeigerCounterRecordOnceChangeCommand.h"
#include "CrossPlatform/sensortools/GeigerCounterSliderChangeCommand.h"
#include "CrossPlatform/sensortools/GeigerCounterStopChangeCommand.h"
#include "CrossPlatform/sensortools/GeigerCounterWidget.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"

#include <QAction>
#include <QCheckBox>

namespace {
constexpr int GmSweepAskTitle = 42311;
constexpr int GmSweepAskText = 42312;
constexpr int GmSweepAskQuestion = 42313;
} // namespace

void GeigerCounterWidget::SlotEnableBeepsStateChanged(int state)
{
    if (mUpdating)
        return;
    ZUndoStack::PushOrRun(new GeigerCounterEnableBeepsChangeCommand(this, state == Qt::Checked));
}

void GeigerCounterWidget::SlotRecordOnceStateChanged(int state)
{
    if (mUpdating)
        return;
    // Ticking takes the first measurement of the selected sensor; any other state gives the null
    // QUuid, so the command records "none" as the new value. The old value is read from the hub
    // before the command is pushed.
    const QUuid measurement
        = state == Qt::Checked ? GeigerCounterHub::FirstMeasurementOf(GetSelectedEUID()) : QUuid();
    ZUndoStack::PushOrRun(new GeigerCounterRecordOnceChangeCommand(
        this, measurement, GeigerCounterHub::GetRecordOnceMeasurement()));
}

void GeigerCounterWidget::SlotProfileSelected(QAction* action)
{
    if (mUpdating || !action)
        return;
    // An action whose data holds no number gives profile 0, since toInt returns 0 on failure.
    const int profile = action->data().toInt();
    // Only profile 2 together with a ticked record-once box needs the question: profile 1 with the
    // box ticked, or profile 2 with it clear, goes straight to the command.
    const bool recordOnceOn = profile == 2 && mRecordOnceBox->isChecked();
    if (recordOnceOn) {
        ZAskRequest request;
        request.mId = QStringLiteral("GeigerCounterSweepRecordOnce");
        request.mKind = ZAskKind::Warning;
        request.mTitle = ZResourceManager::GetString(GmSweepAskTitle);
        request.mText = ZResourceManager::GetString(GmSweepAskText) + QLatin1Char(' ')
            + ZResourceManager::GetString(GmSweepAskQuestion);
        request.mButtons = ZAskButton::Ok | ZAskButton::Cancel;
        if (IUserAsker::Instance().Ask(request).mButton != ZAskButton::Ok)
            return;
    }
    // The record-once measurement travels with the command only when the user agreed to the
    // question; otherwise a null QUuid goes in its place.
    ZUndoStack::PushOrRun(new GeigerCounterProfileChangeCommand(this, profile, mCurrentProfile, recordOnceOn,
        recordOnceOn ? GeigerCounterHub::GetRecordOnceMeasurement() : QUuid()));
}

void GeigerCounterWidget::PushVoltageCommand(int which, double value)
{
    if (mUpdating)
        return;
    const GMCounterSettings& settings = GetSettings(GetSelectedEUID());
    // The old value comes from the stored settings, as the control already shows the new one. A
    // value of which other than FixedVoltage or InitialVoltage reads FinalValue.
    const double old = which == FixedVoltage ? settings.DCValue
        : which == InitialVoltage            ? settings.InitValue
                                             : settings.FinalValue;
    ZUndoStack::PushOrRun(new GeigerCounterSliderChangeCommand(this, which, value, old));
}

void GeigerCounterWidget::SlotManualValueChanged(double value)
{
    PushVoltageCommand(FixedVoltage, value);
}

void GeigerCounterWidget::SlotInitialValueChanged(double value)
{
    PushVoltageCommand(InitialVoltage, value);
}

void GeigerCounterWidget::SlotFinalValueChanged(double value)
{
    PushVoltageCommand(FinalVoltage, value);
}

void GeigerCounterWidget::SlotStateChanged(int state)
{
    if (mUpdating)
        return;
    ZUndoStack::PushOrRun(new GeigerCounterStopChangeCommand(
        this, state == Qt::Checked, GetSettings(GetSelectedEUID()).StopRec));
}
