/*
 * Derives a track's quantities from the x and y rows in its storages and writes them back to the
 * storages of the other quantities. ComputeAndWrite joins the rows into samples, finds the first
 * one that changed and hands it to WriteQuantities, which updates mComputed and passes each series
 * to WriteSeries. mComputedTimes, mComputedXs and mComputedYs hold the last samples and mWritten
 * the rows last written, so an unchanged beginning is not written again. AppendPoint is the short
 * way for a point after the last: it skips the reading and joins WriteQuantities directly.
 */
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/ZSinglePointTracker.h"

#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ICoordinateSystemConverter.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZDepositoryDataStorage.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZVideoOverlay.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

// The result is sorted by time and holds finite values. inOrder becomes true only when each stored
// row gave exactly one point, in strictly rising time, so that sample i is also row i of both
// storages.
QMap<double, QPointF> ZSinglePointTracker::ReadWorldPoints(bool* inOrder)
{
    if (inOrder)
        *inOrder = false;
    QMap<double, QPointF> points;
    ZDepositoryDataStorage* xStorage = mStorages.value(XPosition);
    ZDepositoryDataStorage* yStorage = mStorages.value(YPosition);
    if (!xStorage || !yStorage)
        return points;
    QVector<double> xTimes;
    QVector<double> xs;
    QVector<double> yTimes;
    QVector<double> ys;
    xStorage->GetTimesAndValues(xTimes, xs);
    yStorage->GetTimesAndValues(yTimes, ys);
    // Both storages hold the same times but for edits of others: then a row-by-row join.
    if (xTimes == yTimes && xs.size() == xTimes.size() && ys.size() == yTimes.size()) {
        bool ordered = true;
        for (int i = 0; i < xTimes.size(); ++i) {
            // The hint at the end makes inserting rising times cheap; a time out of order still
            // lands at its sorted place.
            if (std::isfinite(xTimes[i]) && std::isfinite(xs[i]) && std::isfinite(ys[i]))
                points.insert(points.cend(), xTimes[i], QPointF(xs[i], ys[i]));
            else
                ordered = false;
            // A repeated time counts as out of order as well: the map holds one point for it, so
            // there would be fewer samples than rows.
            if (i > 0 && !(xTimes[i] > xTimes[i - 1]))
                ordered = false;
        }
        if (inOrder)
            *inOrder = ordered;
        return points;
    }
    // Times that differ are matched by exact value: x at 1, 2, 3 and y at 2, 3, 4 give points at 2
    // and 3. For a repeated time the last finite y wins. inOrder stays false on this way.
    QMap<double, double> yByTime;
    for (int i = 0; i < yTimes.size() && i < ys.size(); ++i)
        if (std::isfinite(yTimes[i]) && std::isfinite(ys[i]))
            yByTime.insert(yTimes[i], ys[i]);
    for (int i = 0; i < xTimes.size() && i < xs.size(); ++i) {
        const auto y = yByTime.constFind(xTimes[i]);
        if (y != yByTime.constEnd() && std::isfinite(xs[i]))
            points.insert(xTimes[i], QPointF(xs[i], y.value()));
    }
    return points;
}

// kept is the number of leading rows the caller knows to be unchanged; 0 has every row compared.
// mWritten must mirror what goes to the storage, as the next call compares with it.
void ZSinglePointTracker::WriteSeries(int quantity, const ZTrackQuantities::Series& series, int kept)
{
    ZDepositoryDataStorage* storage = mStorages.value(quantity);
    if (!storage)
        return;
    const auto found = mWritten.find(quantity);
    // Rows others added or deleted since: the whole series again. An empty series replaces the rows
    // too, so that a shorter track leaves no stale derivative behind.
    if (found == mWritten.end() || storage->GetCount() != unsigned(found->mTimes.size())) {
        storage->ReplaceData(series.mTimes, series.mValues);
        mWritten.insert(quantity, series);
        return;
    }
    // With 10 rows written, 11 in the series and kept 6, the loop moves first from 6 to 10 and one
    // row is written.
    ZTrackQuantities::Series& written = found.value();
    const int common = std::min(written.mTimes.size(), series.mTimes.size());
    // The rows kept from the last computation are those written then.
    int first = std::clamp(kept, 0, common);
    while (first < common && written.mTimes[first] == series.mTimes[first]
        && written.mValues[first] == series.mValues[first])
        ++first;
    if (first == series.mTimes.size() && first == written.mTimes.size())
        return;
    // A shorter series gives empty tails: 8 rows written and the same first 5 left make first 5,
    // and the mirror is cut to 5 below.
    const QVector<double> times = series.mTimes.mid(first);
    const QVector<double> values = series.mValues.mid(first);
    storage->ReplaceRowsFrom(unsigned(first), times, values);
    // Followed in place, so that a track growing a row at a time copies only its new rows.
    written.mTimes.resize(first);
    written.mValues.resize(first);
    written.mTimes += times;
    written.mValues += values;
}

void ZSinglePointTracker::RecomputeQuantities()
{
    // Full: all samples are computed afresh and every series is replaced, whatever was written
    // before.
    ComputeAndWrite(true);
}

void ZSinglePointTracker::PublishQuantities()
{
    // Computes again from the first changed sample and writes the rows that differ.
    ComputeAndWrite(false);
}

void ZSinglePointTracker::ComputeAndWrite(bool full)
{
    // Comes before the read below, so that whatever it puts into the storages is part of the
    // samples.
    WriteRowsDue();
    mQuantitiesDue = false;
    ZVideoOverlay* overlay = Overlay();
    if (!overlay || !mStorages.contains(XPosition))
        return;
    bool inOrder = false;
    const QMap<double, QPointF> points = ReadWorldPoints(&inOrder);
    QVector<double> times;
    QVector<double> xs;
    QVector<double> ys;
    times.reserve(points.size());
    xs.reserve(points.size());
    ys.reserve(points.size());
    for (auto each = points.cbegin(); each != points.cend(); ++each) {
        times.append(each.key());
        xs.append(each.value().x());
        ys.append(each.value().y());
    }
    // Only the samples from the first changed one on are computed again.
    const int common = std::min(times.size(), mComputedTimes.size());
    // Stays 0 for a full run. If sample 7 of 10 moved, it ends at 7; if one was added after 10
    // equal ones, at 10, the index of the new sample.
    int first = 0;
    while (!full && first < common && times[first] == mComputedTimes[first] && xs[first] == mComputedXs[first]
        && ys[first] == mComputedYs[first])
        ++first;
    mComputedTimes = std::move(times);
    mComputedXs = std::move(xs);
    mComputedYs = std::move(ys);
    // The samples are the stores' rows one for one: a point after them can be appended to both.
    mSamplesMatchRows = inOrder;
    WriteQuantities(full, first);
}

void ZSinglePointTracker::WriteQuantities(bool full, int firstChanged)
{
    ZVideoOverlay* overlay = Overlay();
    if (!overlay)
        return;
    const QVector<double>& times = mComputedTimes;
    // The unit of the angle storage is an input here: it decides whether angles are computed in
    // degrees, which is also the choice without such a storage.
    ZDepositoryDataStorage* angleStorage = mStorages.value(CylFi);
    const bool degrees = !angleStorage || angleStorage->GetUnit() == DegreesUnit;
    const bool movie = overlay->IsMovie();
    // Packs both choices into one number, 3 for degrees and a movie. Rows computed under other
    // choices cannot be continued, as they have another scale or lack the derivatives, so a
    // difference from mComputedFor computes all of them again.
    const int computedFor = (degrees ? 1 : 0) + (movie ? 2 : 0);
    // The rows a change reaches start two samples before it; the markers follow from there.
    double vectorsFrom = -std::numeric_limits<double>::infinity();
    int kept = 0;
    if (full || computedFor != mComputedFor) {
        mComputed = ZTrackQuantities(times, mComputedXs, mComputedYs, degrees, movie);
    } else {
        // For a change at sample 7 this keeps 3 rows, and the markers follow from the time of
        // sample 5. A change at sample 2 or before leaves vectorsFrom at minus infinity, which
        // reaches all times.
        kept = mComputed.Extend(firstChanged, times, mComputedXs, mComputedYs, degrees, movie);
        const int reached = std::max(0, firstChanged - 2);
        if (reached > 0)
            vectorsFrom = reached < times.size() ? times[reached] : std::numeric_limits<double>::infinity();
    }
    mComputedFor = computedFor;
    const ZTrackQuantities& quantities = mComputed;
    // There is no return between here and the decrement at the end, so the count stays balanced.
    ++mWriting;
    // Without an entry in mWritten, WriteSeries replaces the whole series instead of comparing.
    if (full)
        mWritten.clear();
    const std::pair<int, const ZTrackQuantities::Series*> written[] = { { CylRo, &quantities.mRadius },
        { CylFi, &quantities.mAngle }, { ArcLength, &quantities.mArcLength },
        { XVelocity, &quantities.mXVelocity }, { YVelocity, &quantities.mYVelocity },
        { XAcceleration, &quantities.mXAcceleration }, { YAcceleration, &quantities.mYAcceleration },
        { CylRoVelocity, &quantities.mRadiusVelocity }, { CylFiVelocity, &quantities.mAngleVelocity },
        { CylRoAcceleration, &quantities.mRadiusAcceleration },
        { CylFiAcceleration, &quantities.mAngleAcceleration },
        { TangentialVelocity, &quantities.mTangentialVelocity } };
    for (const auto& [quantity, series] : written)
        WriteSeries(quantity, *series, kept);
    UpdateMarkerVectors(vectorsFrom);
    // Velocity and acceleration units follow from the overlay's length unit. The tangential
    // velocity is among them because it is a radius times an angular velocity in radians.
    const int length = LengthUnit(overlay);
    for (int quantity : { XPosition, YPosition, CylRo, ArcLength })
        if (ZDepositoryDataStorage* storage = mStorages.value(quantity))
            storage->SetUnit(length);
    for (int quantity : { XVelocity, YVelocity, CylRoVelocity, TangentialVelocity })
        if (ZDepositoryDataStorage* storage = mStorages.value(quantity))
            storage->SetUnit(GetVelocityUnitForLength(length));
    for (int quantity : { XAcceleration, YAcceleration, CylRoAcceleration })
        if (ZDepositoryDataStorage* storage = mStorages.value(quantity))
            storage->SetUnit(GetAccelerationUnitForLength(length));
    --mWriting;
}

// Returns false before touching the storages when the samples cannot be trusted to match the rows,
// rows are still due, the time is not after the last one or the picture point has no finite world
// position.
bool ZSinglePointTracker::AppendPoint(double time, const QPointF& picture)
{
    ZDepositoryDataStorage* xStorage = mStorages.value(XPosition);
    ZDepositoryDataStorage* yStorage = mStorages.value(YPosition);
    ZVideoOverlay* overlay = Overlay();
    // The number of samples before the append, and so the index the new one gets.
    const int count = mComputedTimes.size();
    if (!mSamplesMatchRows || mBatchUpdate || !overlay || !xStorage || !yStorage || !mRemovalsDue.isEmpty()
        || !mAdditionsDue.isEmpty() || (count > 0 && !(time > mComputedTimes.last()))
        || xStorage->GetCount() != unsigned(count) || yStorage->GetCount() != unsigned(count))
        return false;
    auto* converter = dynamic_cast<ICoordinateSystemConverter*>(overlay->GetCoordinateSystemConverter());
    const std::optional<QVector4D> world = converter ? converter->MapFromOverlay(picture) : std::nullopt;
    if (!world || !std::isfinite(world->x()) || !std::isfinite(world->y()))
        return false;
    const double x = double(world->x());
    const double y = double(world->y());
    ++mWriting;
    mAppending = true;
    // Both storages get the row under the same time, which keeps their rows and the samples in
    // step.
    const bool appended = xStorage->AppendAfterLast(time, x) && yStorage->AppendAfterLast(time, y);
    mAppending = false;
    --mWriting;
    if (!appended) {
        // The stores did not hold what the samples said: the usual write reads them again.
        mSamplesMatchRows = false;
        return false;
    }
    mUnwritten.remove(time);
    // The three vectors grow together, as WriteQuantities reads them instead of the storages.
    mComputedTimes.append(time);
    mComputedXs.append(x);
    mComputedYs.append(y);
    // With 10 samples before, count is 10: samples 6 to 10 are computed again, which yields one
    // new row for the radius and, in a movie, one acceleration row for sample 8.
    WriteQuantities(false, count);
    return true;
}
