/*
 * Holds two full sets of statistics flags, the target's own at construction and the requested one,
 * and writes either through Apply. The old set is not read again at redo, so undo returns to the
 * state at construction, and the command should be made just before it is pushed.
 */
#include "_OrvikGUILib/CrossPlatform/plot/ZRedoUndoDataPropertiesStatisticsChange.h"

#include "_OrvikGUILib/CrossPlatform/plot/ZDataRenderBasicProperties.h"

ZRedoUndoDataPropertiesStatisticsChange::ZRedoUndoDataPropertiesStatisticsChange(
    ZDataRenderBasicProperties* target, bool selected, bool tabular, bool minimum, bool maximum, bool mean,
    bool standardDeviation, bool count)
    : mTarget(target)
    , mTargetLifetime(target ? target->GetLifetime() : std::weak_ptr<void>())
{
    // Follows the order in which Selection declares its members; all are bool, so a swapped pair
    // would still compile.
    mNew = { selected, tabular, minimum, maximum, mean, standardDeviation, count };
    if (!target)
        return;
    mOld = { target->mShowSelectedStatistics, target->mShowTabularStatistics, target->mShowMinimumStatistic,
        target->mShowMaximumStatistic, target->mShowMeanStatistic, target->mShowStandardDeviationStatistic,
        target->mShowCountStatistic };
    target->StatisticsSelectionChanged();
}

void ZRedoUndoDataPropertiesStatisticsChange::redo()
{
    Apply(mNew);
}

void ZRedoUndoDataPropertiesStatisticsChange::undo()
{
    Apply(mOld);
}

void ZRedoUndoDataPropertiesStatisticsChange::Apply(const Selection& selection)
{
    if (mTargetLifetime.expired())
        return;
    ZDataRenderBasicProperties& target = *mTarget;
    target.mShowSelectedStatistics = selection.mSelected;
    // Selected off with tabular on writes false here, while mNew keeps the request as given.
    target.mShowTabularStatistics = selection.mSelected && selection.mTabular;
    target.ShowTabularStatisticsChanged();
    target.mShowMinimumStatistic = selection.mMinimum;
    target.mShowMaximumStatistic = selection.mMaximum;
    target.mShowMeanStatistic = selection.mMean;
    target.mShowStandardDeviationStatistic = selection.mStandardDeviation;
    target.mShowCountStatistic = selection.mCount;
    // Called after the last assignment, so this hook sees the whole selection.
    target.StatisticsSelectionChanged();
}
