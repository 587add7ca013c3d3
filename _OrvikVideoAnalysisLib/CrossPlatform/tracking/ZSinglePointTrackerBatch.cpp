/*
 * Collects the row changes of a batch and carries them out when it ends: queued removals and
 * additions go to the x and y stores in one pass, then the derived quantities are published and,
 * in Gradient mode, the markers recoloured.
 */
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/ZSinglePointTracker.h"

#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZDepositoryDataStorage.h"

#include <algorithm>

void ZSinglePointTracker::SetBatchUpdate(bool batch)
{
    ZTrackObject::SetBatchUpdate(batch);
    if (batch)
        return;
    // Comes first so that the positions are stored before quantities derived from them go out.
    WriteRowsDue();
    if (!mQuantitiesDue)
        return;
    PublishQuantities();
    if (mColorMode == Gradient)
        RequestColorValues();
}

void ZSinglePointTracker::WriteRowsDue()
{
    if (mRemovalsDue.isEmpty() && mAdditionsDue.isEmpty())
        return;
    // Removals first: a time removed and set again gets its new row.
    QVector<double> removed = mRemovalsDue;
    // Both queues are emptied before the stores are touched, so a call back into here during the
    // writes finds nothing due.
    mRemovalsDue.clear();
    std::sort(removed.begin(), removed.end());
    QVector<double> times;
    QVector<double> xs;
    QVector<double> ys;
    for (auto each = mAdditionsDue.cbegin(); each != mAdditionsDue.cend(); ++each) {
        times.append(each.key());
        xs.append(each.value().x());
        ys.append(each.value().y());
    }
    mAdditionsDue.clear();
    ++mWriting;
    for (int quantity : { XPosition, YPosition })
        if (ZDepositoryDataStorage* storage = mStorages.value(quantity)) {
            storage->RemovePointsAt(removed);
            storage->AddPoints(times, quantity == XPosition ? xs : ys);
        }
    --mWriting;
}
