#pragma once
#include "framework/core/events/ZEventHandlerHost.h"

#include <QList>
#include <QMap>
#include <QStringList>
#include <QVector>

class IExperimentTrialMenuAdvise;
namespace ZData {
class IRepositoryTrialControl;
class TrialEventArgs;
}

// The experiment's trials as the trial tables offer them: names in the parameter manager's order
// with the current one ticked, rebuilt on every trial event and told to every advisee. One per
// process, made on first use; it follows the repository that exists when it is asked for. Main
// thread only.
class ExperimentTrialMenuManager : public ZEventHandlerHost
{
public:
    static ExperimentTrialMenuManager& Instance();

    // Each advisee once, told in the order of registration.
    void AddAdvisee(IExperimentTrialMenuAdvise* advisee);
    void RemoveAdvisee(IExperimentTrialMenuAdvise* advisee);

    const QStringList& GetTrialNames() const { return mNames; }
    const QVector<int>& GetTrialNumbers() const { return mNumbers; }
    // List index to tick: the current trial's index is true.
    const QMap<int, bool>& GetTicks() const { return mTicks; }

    void Rebuild(bool trialsChanged);

private:
    ExperimentTrialMenuManager() = default;
    void FollowRepository();
    void OnTrialsChanged(ZData::IRepositoryTrialControl& trials, ZData::TrialEventArgs& args);
    void OnCurrentTrialChanged(ZData::IRepositoryTrialControl& trials, ZData::TrialEventArgs& args);

    QStringList mNames;
    QMap<int, bool> mTicks;
    QVector<int> mNumbers;
    QList<IExperimentTrialMenuAdvise*> mAdvisees;
    ZData::IRepositoryTrialControl* mTrials = nullptr;
};
