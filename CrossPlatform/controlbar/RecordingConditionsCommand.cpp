#include "CrossPlatform/controlbar/RecordingConditionsCommand.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/IDerivativeSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "hardware/manager/OrvikHardware.h"

#include <QDomDocument>
#include <QDomElement>

namespace {

// The condition as the experiment file keeps it: two conditions that write alike record alike.
QString WrittenForm(ZStartStopCondition& condition)
{
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("Condition"));
    condition.Save(element);
    document.appendChild(element);
    return document.toString();
}

// The start and stop condition of the id, found again each time; null when the settings have gone.
bool FindConditions(int settingsId, ZStartCondition*& start, ZStopCondition*& stop)
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    if (settingsId == RecordingConditionsCommand::ControllerConditions) {
        start = &control->GetStartCondition();
        stop = &control->GetStopCondition();
        return true;
    }
    ExperimentControls::IExperimentSettings* settings = control->FindSettings(settingsId);
    if (!settings)
        return false;
    start = &settings->GetStartCondition();
    stop = &settings->GetStopCondition();
    return true;
}

} // namespace

RecordingConditionsCommand::RecordingConditionsCommand(const QList<int>& settingsIds, const QString& text)
{
    SetText(text);
    for (int id : settingsIds) {
        Conditions own;
        if (Take(id, own))
            mOwn.push_back(std::move(own));
    }
}

RecordingConditionsCommand::~RecordingConditionsCommand() = default;

bool RecordingConditionsCommand::Take(int settingsId, Conditions& conditions)
{
    ZStartCondition* start = nullptr;
    ZStopCondition* stop = nullptr;
    if (!FindConditions(settingsId, start, stop))
        return false;
    conditions.mSettingsId = settingsId;
    conditions.mStart->CopyFrom(*start);
    conditions.mStop->CopyFrom(*stop);
    return true;
}

void RecordingConditionsCommand::ShareFrom(int sourceId)
{
    mShares = Take(sourceId, mShared);
}

void RecordingConditionsCommand::SetDerivatives(
    const DerivativeSettingsValues& before, const DerivativeSettingsValues& after)
{
    mDerivativesBefore = before;
    mDerivativesAfter = after;
    mDerivatives = true;
}

bool RecordingConditionsCommand::ChangesAnything() const
{
    if (mDerivatives && mDerivativesBefore != mDerivativesAfter)
        return true;
    if (!mShares)
        return false;
    const QString start = WrittenForm(*mShared.mStart);
    const QString stop = WrittenForm(*mShared.mStop);
    for (const Conditions& own : mOwn) {
        if (WrittenForm(*own.mStart) != start || WrittenForm(*own.mStop) != stop)
            return true;
    }
    return false;
}

void RecordingConditionsCommand::Apply(int settingsId, const Conditions& conditions)
{
    ZStartCondition* start = nullptr;
    ZStopCondition* stop = nullptr;
    if (!FindConditions(settingsId, start, stop))
        return;
    start->CopyFrom(*conditions.mStart);
    stop->CopyFrom(*conditions.mStop);
}

void RecordingConditionsCommand::ApplyDerivatives(const DerivativeSettingsValues& values)
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (IDerivativeSettings* settings = hub ? hub->GetDerivativeSettings() : nullptr)
        values.ApplyTo(*settings);
}

void RecordingConditionsCommand::redo()
{
    if (mShares) {
        for (const Conditions& own : mOwn)
            Apply(own.mSettingsId, mShared);
    }
    if (mDerivatives)
        ApplyDerivatives(mDerivativesAfter);
    mFirstRedoPending = false;
}

void RecordingConditionsCommand::undo()
{
    for (const Conditions& own : mOwn)
        Apply(own.mSettingsId, own);
    if (mDerivatives)
        ApplyDerivatives(mDerivativesBefore);
}

void RecordingConditionsCommand::EndDialog(
    std::unique_ptr<RecordingConditionsCommand> edit, int sourceId, int stepBefore)
{
    if (!edit)
        return;
    ZUndoStack* stack = ZUndoStack::Instance();
    // Without a recording stack nothing could be rejected.
    if (stepBefore >= 0 && stack->ActiveIndex() == stepBefore) {
        // Nothing the dialog held stays, not even as its adapters wrote it back.
        edit->undo();
        return;
    }
    edit->ShareFrom(sourceId);
    stack->ReplaceStepsSince(stepBefore, edit->ChangesAnything() ? edit.release() : nullptr);
}
