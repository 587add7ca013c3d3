#pragma once
#include "CrossPlatform/graph/ExperimentControlCommand.h"
#include "CrossPlatform/propertyadapters/DerivativeSettingsValues.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZStartCondition.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZStopCondition.h"

#include <QList>

#include <memory>
#include <vector>

// One edit of the recording conditions as one undo step: the start and stop conditions a person set
// in their dialog on one page given to every page's settings, so that the experiment records under
// them whichever page is shown, with the derivative settings the dialog also edits. Every page's
// conditions from before the edit are kept: undo gives each its own back, redo the shared ones. The
// settings are held by their ids and found again on every run; a page gone meanwhile is passed over.
// Main thread only.
class RecordingConditionsCommand : public ExperimentControlCommand
{
public:
    // Stands for the controller's own conditions, those remote logging edits, in place of a page's.
    static constexpr int ControllerConditions = 0;

    // Takes the conditions of every id as they stand now, before the edit.
    RecordingConditionsCommand(const QList<int>& settingsIds, const QString& text);
    ~RecordingConditionsCommand() override;

    // The conditions the source holds now are the edit every id takes.
    void ShareFrom(int sourceId);
    // The derivative settings before and after the edit, given back and again with the conditions.
    void SetDerivatives(const DerivativeSettingsValues& before, const DerivativeSettingsValues& after);
    // True when some id's conditions from before differ from the shared ones, or the derivatives do.
    bool ChangesAnything() const;

    void redo() override;
    void undo() override;

    // Ends the edit once the dialog that ran since the undo step stepBefore has gone with its adapters,
    // which write back what they hold as they go: a rejected dialog (the stack back at stepBefore)
    // leaves every condition as it was before, an accepted one's steps give way to this one step,
    // shared from the source.
    static void EndDialog(std::unique_ptr<RecordingConditionsCommand> edit, int sourceId, int stepBefore);

private:
    struct Conditions
    {
        int mSettingsId = 0;
        std::unique_ptr<ZStartCondition> mStart = std::make_unique<ZStartCondition>();
        std::unique_ptr<ZStopCondition> mStop = std::make_unique<ZStopCondition>();
    };
    static bool Take(int settingsId, Conditions& conditions);
    static void Apply(int settingsId, const Conditions& conditions);
    static void ApplyDerivatives(const DerivativeSettingsValues& values);

    Conditions mShared;
    bool mShares = false;
    std::vector<Conditions> mOwn;
    DerivativeSettingsValues mDerivativesBefore;
    DerivativeSettingsValues mDerivativesAfter;
    bool mDerivatives = false;
};
