#pragma once
#include "CrossPlatform/graph/ExperimentControlCommand.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZStartCondition.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZStopCondition.h"

#include <QList>

#include <memory>
#include <vector>

// The start and stop conditions of one page's experiment settings given to the settings of the other
// pages: the experiment records under the conditions a person set, whichever page is shown when Record
// Data is pressed. The settings are held by their ids and found again on every run; undo gives each
// page its own conditions back. Main thread only.
class ShareRecordingConditionsCommand : public ExperimentControlCommand
{
public:
    ShareRecordingConditionsCommand(int sourceId, const QList<int>& targetIds, const QString& text);
    ~ShareRecordingConditionsCommand() override;

    // True when some other page's conditions differ from the source's.
    bool ChangesAnything() const;

    void redo() override;
    void undo() override;

private:
    struct Conditions
    {
        int mSettingsId = 0;
        std::unique_ptr<ZStartCondition> mStart = std::make_unique<ZStartCondition>();
        std::unique_ptr<ZStopCondition> mStop = std::make_unique<ZStopCondition>();
    };
    static void Apply(int settingsId, const Conditions& conditions);

    Conditions mShared;
    std::vector<Conditions> mOwn;
};
