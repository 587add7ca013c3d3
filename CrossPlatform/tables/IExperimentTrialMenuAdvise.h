#pragma once
#include <QtPlugin>

// Told by the trial menu manager after it rebuilt its list of trials: trialsChanged when trials came
// or went, false when only the current trial changed.
class IExperimentTrialMenuAdvise
{
public:
    virtual ~IExperimentTrialMenuAdvise() = default;

    virtual void TrialMenuChanged(bool trialsChanged) = 0;
};

Q_DECLARE_INTERFACE(IExperimentTrialMenuAdvise, "IExperimentTrialMenuAdvise")
