// The look of a single-point tracker: what its settings do to the markers, which markers and vectors
// a frame shows, colouring by data and the markers' context menu.
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/ZSinglePointTracker.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInterpolatedValuesResultArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZCoordinates.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZDepositoryDataStorage.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZTrackObjectMarker.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZVideoOverlay.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "video/services/IVideoOverlayOwner.h"

#include <QDebug>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Times closer than this are one frame's.
constexpr double TrackerFrameTolerance = 0.001;

// Adds a half and cuts off the fraction, which rounds to nearest for values from zero up, as
// colour channels are: 127.5 becomes 128.
int TrackerRound(double value)
{
    return int(value + 0.5);
}

// The value at the time, linear between the rows around it; none outside the rows or between
// rows without a value.
std::optional<double> TrackerInterpolate(
    const QVector<double>& times, const QVector<double>& values, double time)
{
    // The binary search needs the times in ascending order; RequestColorValues sees to that by
    // dropping rows that do not advance.
    const auto after = std::lower_bound(times.cbegin(), times.cend(), time);
    if (after == times.cend())
        return std::nullopt;
    const int i = int(after - times.cbegin());
    // A time that is exactly a row's takes that row alone, so a neighbour without a value does not
    // matter and the first row can answer too.
    if (*after == time)
        return std::isfinite(values[i]) ? std::optional<double>(values[i]) : std::nullopt;
    if (i == 0)
        return std::nullopt;
    const double t0 = times[i - 1];
    const double v0 = values[i - 1];
    const double v1 = values[i];
    // The last test also keeps the division below from having a zero divisor.
    if (!std::isfinite(v0) || !std::isfinite(v1) || !(times[i] > t0))
        return std::nullopt;
    // With rows (1.0, 10) and (2.0, 20), the time 1.25 gives 10 + 10 * 0.25 / 1.0 = 12.5.
    return v0 + (v1 - v0) * (time - t0) / (times[i] - t0);
}
} // namespace

// Without an overlay the answer is false, so the vector setters below, which all ask here first,
// then change nothing.
bool ZSinglePointTracker::IsMovie()
{
    ZVideoOverlay* overlay = Overlay();
    return overlay && overlay->IsMovie();
}

void ZSinglePointTracker::SetName(const QString& name)
{
    // The trimmed name is the one used everywhere: store labels, base class and tooltips agree,
    // and listeners are told after the stores and the base have it.
    const QString trimmed = name.trimmed();
    mName = trimmed;
    for (ZDepositoryDataStorage* storage : qAsConst(mStorages))
        storage->SetLabel(trimmed);
    ZTrackObject::SetName(trimmed);
    ObjectChanged.Raise(this, OverlayObjectChangeEventArgs());
    SetMarkerToolTips(trimmed);
}

void ZSinglePointTracker::SetMarkerToolTips(const QString& text)
{
    for (ZTrackObjectMarker* marker : qAsConst(mMarkers))
        marker->setToolTip(text);
}

void ZSinglePointTracker::SetMarkerShape(int shape)
{
    ZTrackObject::SetMarkerShape(shape);
    for (ZTrackObjectMarker* marker : qAsConst(mMarkers))
        marker->SetShape(shape);
}

void ZSinglePointTracker::SetLineThickness(int thickness)
{
    ZTrackObject::SetLineThickness(thickness);
    // The thickness is a setting, not a width; GetLineWidth turns it into what the pen takes.
    const double width = GetLineWidth(thickness);
    for (ZTrackObjectMarker* marker : qAsConst(mMarkers))
        marker->SetPenWidth(width);
}

void ZSinglePointTracker::SetMarkerSize(int size)
{
    ZTrackObject::SetMarkerSize(size);
    // A size without a diameter draws nothing rather than something of another size.
    if (!mMarkerSizes.contains(size))
        mMarkerSizes.insert(size, 0);
    const double diameter = double(mMarkerSizes.value(size));
    for (ZTrackObjectMarker* marker : qAsConst(mMarkers))
        marker->SetSize(diameter);
}

// Outline and fill get the same colour. This is where the opacity joins the track colour, which
// SetColor hands to the base opaque.
void ZSinglePointTracker::ApplyColor(ZTrackObjectMarker* marker)
{
    QColor color = mColor;
    // With opacity applied, 300 counts as 255 and -5 as 0; without it the markers are opaque
    // whatever mOpacity holds.
    color.setAlpha(mApplyOpacity ? std::min(std::max(mOpacity, 0), 255) : 255);
    marker->SetOutlineColor(color);
    marker->SetFillColor(color);
}

void ZSinglePointTracker::SetColor(const QColor& color)
{
    QColor opaque = color;
    opaque.setAlpha(255);
    ZTrackObject::SetColor(opaque);
    // The new track colour is kept for later, but in Gradient mode the markers wear the data's
    // colours and must not be painted over.
    if (mColorMode == Gradient)
        return;
    for (ZTrackObjectMarker* marker : qAsConst(mMarkers))
        ApplyColor(marker);
}

void ZSinglePointTracker::SetColorMode(int mode)
{
    // Taken before the base call, so that the comparison below sees the mode as it was before the
    // change.
    const int old = mColorMode;
    ZTrackObject::SetColorMode(mode);
    if (old == mode)
        return;
    // Switched off, the markers take the track colour again; on, the data's.
    if (mode == Gradient) {
        RequestColorValues();
    } else {
        // Lets go of the colour data first, so its changes no longer queue recolours; SetColor
        // then repaints, as the mode is no longer Gradient.
        FollowColorDataSet(nullptr);
        SetColor(GetColor());
    }
}

// The interpolated values are not kept between requests, so a new gradient means reading the data
// again.
void ZSinglePointTracker::SetGradient(const QGradient& gradient)
{
    ZTrackObject::SetGradient(gradient);
    if (mColorMode == Gradient)
        RequestColorValues();
}

void ZSinglePointTracker::SetApplyOpacity(bool apply)
{
    ZTrackObject::SetApplyOpacity(apply);
    // Setting the same colour again repaints the markers through ApplyColor, which reads the
    // opacity settings. In Gradient mode this leaves the markers as they are.
    SetColor(GetColor());
}

void ZSinglePointTracker::SetOpacity(int opacity)
{
    ZTrackObject::SetOpacity(opacity);
    SetColor(GetColor());
}

void ZSinglePointTracker::SetDataToken(const ZDataToken& token)
{
    ZTrackObject::SetDataToken(token);
    // Called in any mode: outside Gradient the request merely drops the subscription to the colour
    // data.
    RequestColorValues();
}

void ZSinglePointTracker::GetColorRange(double& minimum, double& maximum) const
{
    minimum = mColorMinimum;
    maximum = mColorMaximum;
}

// The two ends may come in either order, since OnInterpolatedValues sorts them. Markers keep their
// colours until the next request, and a request that finds a finite value replaces this range with
// the data's own.
void ZSinglePointTracker::SetColorRange(double minimum, double maximum)
{
    mColorMinimum = minimum;
    mColorMaximum = maximum;
}

// Colours the markers from the data set that mDataToken names for the overlay's run. It reads the
// rows, takes the colour range from their values, interpolates at each marker's time and passes
// every value found to OnInterpolatedValues. Each early return first moves or drops the
// subscription, so the tracker does not go on listening to data it no longer uses.
void ZSinglePointTracker::RequestColorValues()
{
    ZVideoOverlay* overlay = Overlay();
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!overlay || !repository || mColorMode != Gradient) {
        FollowColorDataSet(nullptr);
        return;
    }
    ZData::IDataMeasurement* measurement = repository->GetMeasurement(mDataToken.GetEUID());
    if (!measurement) {
        FollowColorDataSet(nullptr);
        return;
    }
    // An overlay without an owner counts as run 0.
    const uint32_t run = overlay->GetOwner() ? uint32_t(overlay->GetOwner()->GetRunNumber()) : 0u;
    QList<ZDataSet*> dataSets;
    measurement->GetDataSets(dataSets, ZData::IDataMeasurement::SelectAll);
    ZDataSet* dataSet = nullptr;
    // The loop runs to the end, so the last of several data sets of the run is the one used.
    for (ZDataSet* each : qAsConst(dataSets))
        if (each && each->IsRunDataSet() && each->GetDataGroupNumber() == run)
            dataSet = each;
    // Done before the null test, so that a run without colour data also ends the subscription to
    // the previous data set.
    FollowColorDataSet(dataSet);
    if (!dataSet) {
        qWarning() << "ZSinglePointTracker::RequestColorValues : the colour data has no data set of run"
                   << run;
        return;
    }
    uint32_t count = dataSet->GetCount();
    QVector<ZDataValue> independents;
    QVector<ZDataValue> dependents;
    dataSet->GetIndependentValues(0, count, independents);
    count = dataSet->GetCount();
    dataSet->GetValues(0, count, dependents);
    // Times and values come from two separate reads and may differ in length; a row counts only if
    // both have it.
    const int rows = std::min(independents.size(), dependents.size());
    QVector<double> times;
    QVector<double> values;
    // The range starts inverted, so that the first finite value becomes both its minimum and its
    // maximum.
    double minimum = std::numeric_limits<double>::infinity();
    double maximum = -std::numeric_limits<double>::infinity();
    for (int i = 0; i < rows; ++i) {
        if (!independents[i].IsSet() || !std::isfinite(independents[i].GetValue()))
            continue;
        // Rows out of time order would give no sensible interpolation; they are left out.
        if (!times.isEmpty() && independents[i].GetValue() <= times.last())
            continue;
        // A row without a value stays in as a gap. With times 1, 2 and 3 and nothing at 2, a
        // marker at 1.5 gets no value instead of one bridged from 1 to 3.
        const double value = dependents[i].IsSet() ? dependents[i].GetValue() : std::nan("");
        times.append(independents[i].GetValue());
        values.append(value);
        if (std::isfinite(value)) {
            minimum = std::min(minimum, value);
            maximum = std::max(maximum, value);
        }
    }
    // False when no finite value was found, as the range is still inverted; the earlier range then
    // stays.
    if (minimum <= maximum)
        SetColorRange(minimum, maximum);
    // The range must be set by now, because OnInterpolatedValues scales by it. A marker for which
    // no value is found keeps the colour it has.
    for (auto each = mMarkers.cbegin(); each != mMarkers.cend(); ++each) {
        const std::optional<double> value = TrackerInterpolate(times, values, each.key());
        if (value)
            OnInterpolatedValues(ZData::ZInterpolatedValuesResultArgs(ZData::NoError,
                { ZDataValue::MakeSet(*value) }, 1, ZDataValue::MakeSet(each.key()), false, true, true));
    }
}

// Keeps the tracker subscribed to at most one data set, the one in mColorDataSet; null means none.
void ZSinglePointTracker::FollowColorDataSet(ZDataSet* dataSet)
{
    // Each recolour comes through here again, mostly with the same data set; without this test the
    // handlers would be taken off and put back every time.
    if (dataSet == mColorDataSet)
        return;
    if (mColorDataSet) {
        mColorDataSet->DataSetChanged.RemoveHandler(
            ZTwoArgDelegate(this, &ZSinglePointTracker::OnColorDataChanged));
        mColorDataSet->DataCleared.RemoveHandler(
            ZTwoArgDelegate(this, &ZSinglePointTracker::OnColorDataChanged));
        mColorDataSet->DataSetDeleted.RemoveHandler(
            ZTwoArgDelegate(this, &ZSinglePointTracker::OnColorDataSetDeleted));
    }
    mColorDataSet = dataSet;
    if (!dataSet)
        return;
    dataSet->DataSetChanged.AddHandler(ZTwoArgDelegate(this, &ZSinglePointTracker::OnColorDataChanged));
    dataSet->DataCleared.AddHandler(ZTwoArgDelegate(this, &ZSinglePointTracker::OnColorDataChanged));
    dataSet->DataSetDeleted.AddHandler(ZTwoArgDelegate(this, &ZSinglePointTracker::OnColorDataSetDeleted));
}

void ZSinglePointTracker::OnColorDataChanged(ZDataSet&, ZData::ZDataChangedEventArgs&)
{
    // One recolour on the main thread for a burst of rows (the tracker's own writes among them).
    if (mColorRefreshQueued.exchange(true))
        return;
    // Ten changes before the event loop gets to this call lead to one request. Naming the tracker
    // as the context makes Qt drop the call if the tracker is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the request rather than after, so that a change arriving while the
            // data is read queues another recolour instead of being lost.
            mColorRefreshQueued = false;
            RequestColorValues();
        },
        Qt::QueuedConnection);
}

void ZSinglePointTracker::OnColorDataSetDeleted(ZDataSet&, ZData::ZDataSetDeletedEventArgs&)
{
    // The data set may be on its way out: it is not touched again; the next request finds what is there.
    mColorDataSet = nullptr;
}

// Takes results of exactly one value, keyed by the marker's time. Anything else is dropped without
// a message, as is a result that arrives after the mode has left Gradient.
void ZSinglePointTracker::OnInterpolatedValues(const ZData::ZInterpolatedValuesResultArgs& result)
{
    if (mColorMode != Gradient || result.mResult != ZData::NoError || result.mValues.size() != 1
        || !result.mKey.IsSet())
        return;
    // The key must equal a marker's time exactly; no tolerance is applied here.
    ZTrackObjectMarker* marker = mMarkers.value(result.mKey.GetValue());
    if (!marker || !result.mValues.front().IsSet())
        return;
    const double value = result.mValues.front().GetValue();
    const double low = std::min(mColorMinimum, mColorMaximum);
    const double high = std::max(mColorMinimum, mColorMaximum);
    // A range of no width places every value at the gradient's start, without dividing by it.
    const QGradientStops stops = mGradient.stops();
    const QColor first = stops.isEmpty() ? QColor() : stops.first().second;
    // In a range from 2 to 6 the value 3 lies at (3 - 2) / (6 - 2) = 0.25 of the gradient. Values
    // outside the range are brought to its ends by GradientColorAt.
    const QColor color = high - low >= std::numeric_limits<double>::epsilon()
        ? GradientColorAt(mGradient, (value - low) / (high - low))
        : first;
    marker->SetOutlineColor(color);
    marker->SetFillColor(color);
}

// Finds the pair of neighbouring stops around x and mixes their four channels linearly, alpha
// included.
QColor ZSinglePointTracker::GradientColorAt(const QGradient& gradient, double x)
{
    // Tested before the clamp, since a NaN fails every comparison and could not be placed between
    // stops.
    if (std::isnan(x))
        return QColor();
    x = std::min(std::max(x, 0.0), 1.0);
    const QGradientStops stops = gradient.stops();
    for (int i = 0; i + 1 < stops.size(); ++i) {
        const double s1 = stops[i].first;
        const double s2 = stops[i + 1].first;
        // An x right on an inner stop belongs to two pairs; the earlier one takes it with f = 1,
        // which gives that stop's own colour.
        if (!(s1 <= x && x <= s2))
            continue;
        const QColor& c1 = stops[i].second;
        const QColor& c2 = stops[i + 1].second;
        // Two stops at one position would divide by zero; the first one's colour is used.
        const double f = s2 > s1 ? (x - s1) / (s2 - s1) : 0.0;
        // From red 0 to red 255 at f = 0.5 the mix is 127.5, rounded to 128.
        const auto mix = [f](int a, int b) { return TrackerRound(f * (b - a) + a); };
        return QColor(mix(c1.red(), c2.red()), mix(c1.green(), c2.green()), mix(c1.blue(), c2.blue()),
            mix(c1.alpha(), c2.alpha()));
    }
    // Reached with fewer than two stops, or when x lies before the first stop or after the last;
    // the result is an invalid colour.
    return QColor();
}

// Vectors belong to movies. Like the other vector setters, this one returns before the base call
// when there is no movie, so the stored setting stays as it was.
void ZSinglePointTracker::SetShowVelocityVectors(int show)
{
    if (!IsMovie())
        return;
    ZTrackObject::SetShowVelocityVectors(show);
    Refresh();
}

void ZSinglePointTracker::SetVectorsSkipFrames(int frames)
{
    if (!IsMovie())
        return;
    // A negative spacing becomes 0, which RefreshMarker takes as no skipping.
    ZTrackObject::SetVectorsSkipFrames(std::max(frames, 0));
    Refresh();
}

void ZSinglePointTracker::SetShowVelocityVectorsResultant(bool show)
{
    if (!IsMovie())
        return;
    ZTrackObject::SetShowVelocityVectorsResultant(show);
    Refresh();
}

void ZSinglePointTracker::SetShowVelocityVectorsX(bool show)
{
    if (!IsMovie())
        return;
    ZTrackObject::SetShowVelocityVectorsX(show);
    Refresh();
}

void ZSinglePointTracker::SetShowVelocityVectorsY(bool show)
{
    if (!IsMovie())
        return;
    ZTrackObject::SetShowVelocityVectorsY(show);
    Refresh();
}

void ZSinglePointTracker::SetShowAccelVectors(int show)
{
    if (!IsMovie())
        return;
    ZTrackObject::SetShowAccelVectors(show);
    Refresh();
}

void ZSinglePointTracker::SetShowAccelVectorsResultant(bool show)
{
    if (!IsMovie())
        return;
    ZTrackObject::SetShowAccelVectorsResultant(show);
    Refresh();
}

void ZSinglePointTracker::SetShowAccelVectorsX(bool show)
{
    if (!IsMovie())
        return;
    ZTrackObject::SetShowAccelVectorsX(show);
    Refresh();
}

void ZSinglePointTracker::SetShowAccelVectorsY(bool show)
{
    if (!IsMovie())
        return;
    ZTrackObject::SetShowAccelVectorsY(show);
    Refresh();
}

// Hands a marker the pens and scales of its whole vectors. Pens for the x and y components are
// made in UpdateComponentPens and reach the marker through RefreshMarker.
void ZSinglePointTracker::ApplyVectorLook(ZTrackObjectMarker* marker)
{
    const double velocityWidth = GetLineWidth(mVelocityVectorsLineWidth) * mFrameSizeScale;
    const double accelerationWidth = GetLineWidth(mAccelVectorsLineWidth) * mFrameSizeScale;
    marker->SetVectorPens(QPen(mVelocityVectorsColor, velocityWidth, Qt::SolidLine),
        QPen(mAccelVectorsColor, accelerationWidth, Qt::SolidLine));
    marker->SetVelocityScale(GetVectorZoomFactor(mVelocityVectorsZoom));
    marker->SetAccelerationScale(GetVectorZoomFactor(mAccelVectorsZoom));
}

void ZSinglePointTracker::SetVelocityVectorsColor(const QColor& color)
{
    if (!IsMovie())
        return;
    ZTrackObject::SetVelocityVectorsColor(color);
    for (ZTrackObjectMarker* marker : qAsConst(mMarkers))
        ApplyVectorLook(marker);
    // Needed besides the loop, because Refresh rebuilds the component pens, which may fall back to
    // this colour and share the line width.
    Refresh();
}

void ZSinglePointTracker::SetAccelVectorsColor(const QColor& color)
{
    if (!IsMovie())
        return;
    ZTrackObject::SetAccelVectorsColor(color);
    for (ZTrackObjectMarker* marker : qAsConst(mMarkers))
        ApplyVectorLook(marker);
    Refresh();
}

void ZSinglePointTracker::SetVelocityVectorsZoom(int zoom)
{
    if (!IsMovie())
        return;
    // Limited to -3 to 6 before it is stored, so GetVectorZoomFactor is asked here for a zoom
    // within that range. The component pens do not depend on the zoom, hence no Refresh.
    ZTrackObject::SetVelocityVectorsZoom(std::min(std::max(zoom, -3), 6));
    for (ZTrackObjectMarker* marker : qAsConst(mMarkers))
        marker->SetVelocityScale(GetVectorZoomFactor(mVelocityVectorsZoom));
}

void ZSinglePointTracker::SetAccelVectorsZoom(int zoom)
{
    if (!IsMovie())
        return;
    ZTrackObject::SetAccelVectorsZoom(std::min(std::max(zoom, -3), 6));
    for (ZTrackObjectMarker* marker : qAsConst(mMarkers))
        marker->SetAccelerationScale(GetVectorZoomFactor(mAccelVectorsZoom));
}

void ZSinglePointTracker::SetVelocityVectorsLineWidth(int width)
{
    if (!IsMovie())
        return;
    ZTrackObject::SetVelocityVectorsLineWidth(width);
    for (ZTrackObjectMarker* marker : qAsConst(mMarkers))
        ApplyVectorLook(marker);
    Refresh();
}

void ZSinglePointTracker::SetAccelVectorsLineWidth(int width)
{
    if (!IsMovie())
        return;
    ZTrackObject::SetAccelVectorsLineWidth(width);
    for (ZTrackObjectMarker* marker : qAsConst(mMarkers))
        ApplyVectorLook(marker);
    Refresh();
}

// Fills mComponentPens in the order RefreshMarker reads it: velocity x and y, then acceleration x
// and y.
void ZSinglePointTracker::UpdateComponentPens()
{
    // A store missing from a damaged file draws its component in the vector's own colour.
    const int quantities[4] = { XVelocity, YVelocity, XAcceleration, YAcceleration };
    const QColor fallbacks[4]
        = { mVelocityVectorsColor, mVelocityVectorsColor, mAccelVectorsColor, mAccelVectorsColor };
    const double widths[2] = { GetLineWidth(mVelocityVectorsLineWidth) * mFrameSizeScale,
        GetLineWidth(mAccelVectorsLineWidth) * mFrameSizeScale };
    for (int i = 0; i < 4; ++i) {
        ZDepositoryDataStorage* storage = mStorages.value(quantities[i]);
        const QColor color = storage && storage->IsBound() ? storage->GetColor() : fallbacks[i];
        // Dividing the index by two picks the width: 0 and 1 take the velocity's, 2 and 3 the
        // acceleration's.
        mComponentPens[i] = QPen(color, widths[i / 2], Qt::SolidLine);
    }
}

// Gathers what is the same for all markers, so that a Refresh asks the overlay once and judges
// every marker by the same time.
ZSinglePointTracker::RefreshState ZSinglePointTracker::GetRefreshState()
{
    RefreshState state;
    ZVideoOverlay* overlay = Overlay();
    if (!overlay)
        return state;
    state.mMovie = overlay->IsMovie();
    // Off a movie the track is always shown; on one, it is shown if all tracks are or if it is the
    // active one.
    state.mShown = overlay->GetShowAllTracks() || !state.mMovie || IsActiveTrackedObject();
    auto* axes = dynamic_cast<ZCoordinates*>(overlay->GetAxesTool());
    state.mRotation = axes ? axes->GetAxesRotation() : 0.0;
    state.mNow = overlay->GetCurrentTime();
    return state;
}

// Brings one marker in line with the current time and the vector settings. The index is the
// marker's place in mMarkers and matters only for skipping. On a movie, mComponentPens must have
// been filled by an earlier Refresh.
void ZSinglePointTracker::RefreshMarker(
    ZTrackObjectMarker* marker, double time, int index, const RefreshState& state)
{
    marker->SetVelocityOnlyCurrent(mShowVelocityVectors == CurrentFrame);
    marker->SetAccelerationOnlyCurrent(mShowAccelVectors == CurrentFrame);
    // A point later than the current time is hidden; its vector settings wait until the movie
    // reaches it.
    if (state.mNow < time) {
        marker->setVisible(false);
        marker->SetCurrent(false);
        return;
    }
    marker->setVisible(state.mShown);
    // A marker at 1.0000 is current when the overlay's time is 1.0005, as they are less than 0.001
    // apart.
    const bool atNow = std::abs(time - state.mNow) < TrackerFrameTolerance;
    marker->SetCurrent(state.mMovie && atNow);
    if (!state.mMovie)
        return;
    // With a spacing of 3 the markers 0, 3 and 6 keep their vectors while 1, 2, 4 and 5 are
    // skipped. The test for a spacing above 0 also keeps the remainder from dividing by zero.
    const bool skip = mVectorsSkipFrames > 0 && index > 0 && index % mVectorsSkipFrames != 0;
    // For velocity the spacing thins out only the Always setting; with CurrentFrame the current
    // marker shows its vector whatever its index.
    const bool velocity
        = mShowVelocityVectors == Always ? !skip : mShowVelocityVectors == CurrentFrame && atNow;
    marker->SetShowVelocityVectors(velocity);
    marker->SetShowVelocityVectorsResultant(mShowVelocityVectorsResultant);
    marker->SetShowVelocityVectorsX(mShowVelocityVectorsX);
    marker->SetShowVelocityVectorsY(mShowVelocityVectorsY);
    const bool acceleration = mShowAccelVectors != Never && (atNow || mShowAccelVectors == Always) && !skip;
    marker->SetShowAccelVectors(acceleration);
    marker->SetShowAccelVectorsResultant(mShowAccelVectorsResultant);
    marker->SetShowAccelVectorsX(mShowAccelVectorsX);
    marker->SetShowAccelVectorsY(mShowAccelVectorsY);
    if (velocity || acceleration) {
        marker->SetVelocityComponentPens(mComponentPens[0], mComponentPens[1]);
        marker->SetAccelerationComponentPens(mComponentPens[2], mComponentPens[3]);
        marker->SetAxesAngle(state.mRotation);
    }
}

void ZSinglePointTracker::Refresh()
{
    ZVideoOverlay* overlay = Overlay();
    // During a batch nothing is redrawn per change; Load, for one, clears the flag and calls
    // Refresh itself afterwards.
    if (!overlay || mBatchUpdate)
        return;
    const RefreshState state = GetRefreshState();
    // Comes before the loop because RefreshMarker passes these pens on to the markers.
    if (state.mMovie)
        UpdateComponentPens();
    int index = 0;
    // Hidden markers are counted too, so a marker's index, and with it the choice of vectors, does
    // not shift as the movie plays.
    for (auto each = mMarkers.cbegin(); each != mMarkers.cend(); ++each, ++index)
        RefreshMarker(each.value(), each.key(), index, state);
    overlay->update();
}

// Updates a single marker without going through the rest. It uses the component pens of the last
// full Refresh and does not ask the overlay to redraw.
void ZSinglePointTracker::RefreshMarkerAt(double time)
{
    const auto found = mMarkers.constFind(time);
    if (found == mMarkers.constEnd() || mBatchUpdate)
        return;
    // The index counts only where vectors skip markers; the last marker's is the count less one.
    int index = 0;
    // Finding an index means walking the map from its start; the last marker is spared that.
    if (mVectorsSkipFrames > 0)
        index = found + 1 == mMarkers.constEnd() ? mMarkers.size() - 1
                                                 : int(std::distance(mMarkers.constBegin(), found));
    RefreshMarker(found.value(), time, index, GetRefreshState());
}

void ZSinglePointTracker::OnCurrentFrameChanged(const OrvikVideo::OverlayFrame&)
{
    Refresh();
}

// The colour passed in is not needed: Refresh reads the colours from the stores when it rebuilds
// the component pens.
void ZSinglePointTracker::OnMeasurementColorChanged(const QColor&)
{
    Refresh();
}

// Puts back a marker set aside in mRemovedMarkers. The quantities are recomputed even if none was
// set aside for this time.
void ZSinglePointTracker::RestoreMarkerAtTime(double time)
{
    const auto found = mRemovedMarkers.find(time);
    if (found != mRemovedMarkers.end()) {
        ZTrackObjectMarker* marker = found.value();
        mRemovedMarkers.erase(found);
        // A marker that has taken this time since is destroyed first, as the insert would only
        // replace its pointer. With no such marker, value gives null and the delete does nothing.
        delete mMarkers.value(time);
        mMarkers.insert(time, marker);
    }
    RecomputeQuantities();
    Refresh();
}

void ZSinglePointTracker::OnMarkerContextMenu(QGraphicsItem*, const ContextMenuRequestEventArgs& arguments)
{
    // A track nobody offers a menu for leaves the click to the overlay below.
    if (ContextMenuRequested.HandlerCount() == 0) {
        if (arguments.mEvent)
            arguments.mEvent->ignore();
        return;
    }
    ContextMenuRequested.Raise(this, arguments);
}

void ZSinglePointTracker::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    ZVideoOverlay* overlay = Overlay();
    if (!overlay) {
        event->ignore();
        return;
    }
    // Click and marker rectangles are both brought into the overlay's coordinates, where they can
    // be compared.
    const QPointF point = overlay->mapFromScene(event->scenePos());
    for (ZTrackObjectMarker* marker : qAsConst(mMarkers)) {
        if (!marker->isVisible())
            continue;
        // The test uses the bounding rectangle, not the drawn shape; where several overlap, the
        // first in mMarkers' order ends the search.
        if (marker->mapRectToItem(overlay, marker->boundingRect()).contains(point)) {
            ContextMenuRequested.Raise(this, ContextMenuRequestEventArgs(event));
            return;
        }
    }
    event->ignore();
}

// The tracker takes no mouse clicks itself; an ignored press goes on to the items beneath it.
void ZSinglePointTracker::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    event->ignore();
}

void ZSinglePointTracker::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    event->ignore();
}
