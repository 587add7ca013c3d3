/*
 * Keeps the rows of a trial menu, with a name and number per trial and a tick on the current one,
 * and tells the registered advisees when they change. Instance checks on every call which
 * repository is in use and moves the subscriptions to it. Trial events and a changed repository
 * both end in Rebuild, which reads all rows anew before it tells anyone.
 */
#include "CrossPlatform/tables/ExperimentTrialMenuManager.h"

#include "CrossPlatform/tables/IExperimentTrialMenuAdvise.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/IRepositoryTrialControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/DataParameterCodes.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"

#include <QVariant>

namespace {
constexpr int TrialNameTextId = 10166;
} // namespace

ExperimentTrialMenuManager& ExperimentTrialMenuManager::Instance()
{
    // Never destroyed before exit: trial tables of pages still being torn down may ask for it.
    static ExperimentTrialMenuManager* manager = new ExperimentTrialMenuManager;
    manager->FollowRepository();
    return *manager;
}

void ExperimentTrialMenuManager::FollowRepository()
{
    ZData::IRepositoryTrialControl* trials = ZDataRepository::TrialControl();
    const bool changed = trials != mTrials;
    // Set before Rebuild runs, which reads it. An advisee that calls Instance while being told
    // then finds no change and starts no second rebuild.
    mTrials = trials;
    if (trials != nullptr) {
        // A new repository may sit where a destroyed one was, whose events dropped our handlers:
        // subscribe afresh every time, once each.
        const auto changedDelegate = ZTwoArgDelegate(this, &ExperimentTrialMenuManager::OnTrialsChanged);
        const auto currentDelegate
            = ZTwoArgDelegate(this, &ExperimentTrialMenuManager::OnCurrentTrialChanged);
        for (auto* event : { &trials->TrialAdded, &trials->TrialDeleted, &trials->TrialUndeleted }) {
            event->RemoveHandler(changedDelegate);
            event->AddHandler(changedDelegate);
        }
        trials->CurrentTrialChanged.RemoveHandler(currentDelegate);
        trials->CurrentTrialChanged.AddHandler(currentDelegate);
    }
    if (changed)
        Rebuild(false);
}

// Null and repeated entries are ignored, so an advisee is told once per rebuild. The list does not
// own its advisees: each must be removed before it is destroyed.
void ExperimentTrialMenuManager::AddAdvisee(IExperimentTrialMenuAdvise* advisee)
{
    if (advisee != nullptr && !mAdvisees.contains(advisee))
        mAdvisees.append(advisee);
}

void ExperimentTrialMenuManager::RemoveAdvisee(IExperimentTrialMenuAdvise* advisee)
{
    mAdvisees.removeAll(advisee);
}

void ExperimentTrialMenuManager::OnTrialsChanged(ZData::IRepositoryTrialControl&, ZData::TrialEventArgs&)
{
    // True says the set of trials changed; a new current trial or a new repository passes false.
    Rebuild(true);
}

void ExperimentTrialMenuManager::OnCurrentTrialChanged(
    ZData::IRepositoryTrialControl&, ZData::TrialEventArgs&)
{
    Rebuild(false);
}

void ExperimentTrialMenuManager::Rebuild(bool trialsChanged)
{
    mNames.clear();
    mTicks.clear();
    mNumbers.clear();
    ZDataParameterManager* manager = ZDataRepository::GetDataParameterManager();
    // 0 stands for no current trial, and no row is ticked then.
    const uint32_t current = mTrials != nullptr ? mTrials->GetCurrentTrialNumber() : 0;
    const QVector<uint32_t> numbers = manager != nullptr ? manager->GetTrialNumbers() : QVector<uint32_t>();
    for (uint32_t number : numbers) {
        QVariant name;
        // A failed lookup or an empty name falls back to a text made from the trial number.
        const bool named
            = manager->GetTrialParameterValue(name, number, BuiltInParameterIds[TrialNameParameter])
                == DataParameterCodes::Done
            && !name.toString().isEmpty();
        // Ticks are keyed by row, and the size before the append is this row's index: with trials
        // 1, 2, 3 and current trial 2, the key is 1.
        if (number == current && current != 0)
            mTicks.insert(mNumbers.size(), true);
        mNumbers.append(int(number));
        mNames.append(named ? name.toString() : ZResourceManager::GetString(TrialNameTextId).arg(number));
    }
    // An advisee may leave the list while it is told.
    const QList<IExperimentTrialMenuAdvise*> advisees = mAdvisees;
    // Goes through the copy but asks the live list, so an advisee removed meanwhile is skipped,
    // and one added meanwhile waits for the next rebuild.
    for (IExperimentTrialMenuAdvise* advisee : advisees)
        if (mAdvisees.contains(advisee))
            advisee->TrialMenuChanged(trialsChanged);
}
