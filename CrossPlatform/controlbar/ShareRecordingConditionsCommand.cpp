/*
 * Copies one entry's start and stop conditions onto others and can give each its own back. The
 * constructor copies the source's conditions and those of each target it finds, and redo, undo and
 * ChangesAnything work from these copies, so later edits of the source don't reach a redo. Live
 * settings are written only in Apply.
 */
#include "CrossPlatform/controlbar/ShareRecordingConditionsCommand.h"

#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"

#include <QDomDocument>
#include <QDomElement>

namespace {

// The condition as the experiment file keeps it: two conditions that write alike record alike.
QString WrittenForm(ZStartStopCondition& condition)
{
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("Condition"));
    condition.Save(element);
    // toString writes only what hangs in the document, so without this step the text would lack
    // the condition and any two would compare equal.
    document.appendChild(element);
    return document.toString();
}

} // namespace

ShareRecordingConditionsCommand::ShareRecordingConditionsCommand(
    int sourceId, const QList<int>& targetIds, const QString& text)
{
    SetText(text);
    ZExperimentControl* control = ZExperimentControl::Instance();
    ExperimentControls::IExperimentSettings* source = control->FindSettings(sourceId);
    // With no source mOwn stays empty, so redo and undo change no settings and ChangesAnything
    // returns false.
    if (!source)
        return;
    mShared.mSettingsId = sourceId;
    mShared.mStart->CopyFrom(source->GetStartCondition());
    mShared.mStop->CopyFrom(source->GetStopCondition());
    for (int id : targetIds) {
        // The source itself and ids without settings get no entry: source 1 with targets 1, 2 and
        // 3, where 3 is gone, leaves just 2.
        ExperimentControls::IExperimentSettings* target
            = id != sourceId ? control->FindSettings(id) : nullptr;
        if (!target)
            continue;
        Conditions own;
        own.mSettingsId = id;
        own.mStart->CopyFrom(target->GetStartCondition());
        own.mStop->CopyFrom(target->GetStopCondition());
        mOwn.push_back(std::move(own));
    }
}

ShareRecordingConditionsCommand::~ShareRecordingConditionsCommand() = default;

bool ShareRecordingConditionsCommand::ChangesAnything() const
{
    // The source's texts are made once, and the first target that differs in either condition ends
    // the search.
    const QString start = WrittenForm(*mShared.mStart);
    const QString stop = WrittenForm(*mShared.mStop);
    for (const Conditions& own : mOwn) {
        if (WrittenForm(*own.mStart) != start || WrittenForm(*own.mStop) != stop)
            return true;
    }
    return false;
}

void ShareRecordingConditionsCommand::Apply(int settingsId, const Conditions& conditions)
{
    // A page removed meanwhile has no settings left to change.
    if (ExperimentControls::IExperimentSettings* settings
        = ZExperimentControl::Instance()->FindSettings(settingsId)) {
        settings->GetStartCondition().CopyFrom(*conditions.mStart);
        settings->GetStopCondition().CopyFrom(*conditions.mStop);
    }
}

void ShareRecordingConditionsCommand::redo()
{
    for (const Conditions& own : mOwn)
        Apply(own.mSettingsId, mShared);
    mFirstRedoPending = false;
}

void ShareRecordingConditionsCommand::undo()
{
    for (const Conditions& own : mOwn)
        Apply(own.mSettingsId, own);
}
