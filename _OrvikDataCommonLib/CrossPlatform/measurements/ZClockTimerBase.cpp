// ZClockTimerBase: the clock, its firings, moving the time from outside and the saved period.
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZClockTimerBase.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/timing/ZTimeSource.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDebug>
#include <QDomElement>

#include <cmath>
#include <limits>

namespace {
const QString PeriodIsDoubleKey = QStringLiteral("PeriodIsDouble");
const QString PeriodKey = QStringLiteral("Period");

// Milliseconds rounded half away from zero; a span that no int holds is held at the int's bounds.
qint64 RoundedMs(double seconds)
{
    const double ms = seconds * 1000.0;
    // Half the range of qint64 leaves room for AdvanceTo to add the held span to the current time
    // without overflow.
    constexpr double limit = double(std::numeric_limits<qint64>::max() / 2);
    if (!std::isfinite(ms))
        return std::signbit(ms) ? -qint64(limit) : qint64(limit);
    return std::llround(std::max(-limit, std::min(limit, ms)));
}
} // namespace

ZClockTimerBase::ZClockTimerBase(const QUuid& euid)
    : ZDataMeasurement(euid)
{
    StoreGenericType(TimeGenericType);
    StoreUnits(SecondsUnit, SecondsUnit);
    ZNumberFormatter format = GetNumberFormatter();
    format.SetFixedDecimals(2);
    ZDataMeasurement::SetNumberFormatter(format);
    mPeriodTimer.Elapsed.AddHandler(ZTwoArgDelegate(this, &ZClockTimerBase::OnTimerElapsed));
}

ZClockTimerBase::~ZClockTimerBase()
{
    // The steps of StopCollection follow, with the largest double as the end time. They are
    // written out here because a virtual call from a destructor no longer reaches a derived class.
    StopDeferringEvents();
    mPeriodTimer.Stop();
    mRunning = false;
    if (ZDataSet* dataSet = GetCollectionDataSet())
        dataSet->SetEndTime(std::numeric_limits<double>::max());
    if (!mKeepsSingleDataSet)
        SetCollectionDataSet(nullptr);
    ZDataMeasurement::StopCollection(std::numeric_limits<double>::max());
    // Names the same object and method as the constructor's AddHandler, so the timer keeps no
    // delegate to a destroyed clock.
    mPeriodTimer.Elapsed.RemoveHandler(ZTwoArgDelegate(this, &ZClockTimerBase::OnTimerElapsed));
    mTimeOffset.Clear();
}

qint64 ZClockTimerBase::NowMs()
{
    return ZTimeSource::NowNs() / 1000000;
}

bool ZClockTimerBase::IsUsablePeriod(double period)
{
    return std::isfinite(period) && period > 0.0;
}

// Period

bool ZClockTimerBase::StorePeriod(double period, const char* operation)
{
    // A refused period, such as 0, a negative number or NaN, leaves mPeriod as it was; Tick
    // divides by it and relies on its being positive.
    if (!IsUsablePeriod(period)) {
        qWarning() << operation << ": a period of" << period << "is refused; it stays" << mPeriod;
        return false;
    }
    mPeriod = period;
    return true;
}

bool ZClockTimerBase::SetPeriod(double period)
{
    return StorePeriod(period, "ZClockTimerBase::SetPeriod");
}

// Bounds only the pace of the timer. Tick counts in mPeriod itself, so a period shorter than this
// interval simply gives several periods at one firing.
int ZClockTimerBase::IntervalMs() const
{
    const qint64 ms = RoundedMs(mPeriod);
    if (ms < MinimumIntervalMs)
        return MinimumIntervalMs;
    return ms > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : int(ms);
}

// The timer takes its interval here, at a start or resume, and not in SetPeriod. A clock without
// its own timer moves only when Tick or AdvanceTo is called from elsewhere.
void ZClockTimerBase::PrepareClock()
{
    if (mUseOwnClock)
        mPeriodTimer.SetInterval(IntervalMs());
}

void ZClockTimerBase::MarkStarted()
{
    mStartValue
        = mTimeOffset.IsImaginary() ? std::numeric_limits<double>::quiet_NaN() : mTimeOffset.GetValue();
    // The first firing already finds one interval elapsed.
    mStartMs = NowMs() - IntervalMs();
}

void ZClockTimerBase::WritePeriod(QDomElement& element) const
{
    // Marks the text as seconds in a double; without the mark ReadPeriod would take it for whole
    // milliseconds.
    XmlWriteBoolAttribute(element, PeriodIsDoubleKey, true);
    element.setAttribute(PeriodKey, XmlDoubleText(mPeriod));
}

void ZClockTimerBase::ReadPeriod(const QDomElement& element, const char* operation)
{
    bool periodIsDouble = false;
    if (!XmlReadBoolAttribute(element, PeriodIsDoubleKey, periodIsDouble))
        periodIsDouble = false;
    if (!element.hasAttribute(PeriodKey)) {
        qWarning() << operation << ": no period saved; it stays" << mPeriod;
        return;
    }
    const QString text = element.attribute(PeriodKey);
    // NaN stands for unreadable text: StorePeriod refuses it, so a bad setting keeps the present
    // period.
    double period = std::numeric_limits<double>::quiet_NaN();
    if (periodIsDouble) {
        if (!XmlParseDouble(text, period))
            period = std::numeric_limits<double>::quiet_NaN();
    } else {
        // The older form: whole milliseconds.
        bool ok = false;
        // For example, "500" without the double mark becomes 0.5 s, while "0.5" does not parse as
        // a whole number and is refused.
        const uint milliseconds = text.trimmed().toUInt(&ok);
        if (ok)
            period = milliseconds / 1000.0;
    }
    StorePeriod(period, operation);
}

void ZClockTimerBase::SaveSourceSettings(QDomElement& element)
{
    if (!element.isNull())
        WritePeriod(element);
    ZDataMeasurement::SaveSourceSettings(element);
}

void ZClockTimerBase::LoadSourceSettings(QDomElement& element)
{
    ZDataMeasurement::LoadSourceSettings(element);
    if (!element.isNull())
        ReadPeriod(element, "ZClockTimerBase::LoadSourceSettings");
}

int32_t ZClockTimerBase::GetDefaultRange(ZDataValue& minimum, ZDataValue& maximum)
{
    minimum = ZDataValue::MakeSet(0.0);
    maximum = ZDataValue::MakeSet(10.0);
    return ZData::NoError;
}

// Hooks

void ZClockTimerBase::ResetTime()
{
    if (ZDataSet* dataSet = GetCollectionDataSet())
        dataSet->Clear();
    mTimeOffset = ZDataValue::MakeSet(0.0);
    mStartValue = 0.0;
    // Counts from now, not from one interval back as MarkStarted does, so a clock at rate 1 needs
    // a full period before Tick adds a value.
    mStartMs = NowMs();
}

// An override may change the time to its limit and returns true when it holds the time there; Tick
// and AdvanceTo then use the changed value. Here no time is limited.
bool ZClockTimerBase::LimitTime(ZDataValue&)
{
    return false;
}

// Called once the data set has been brought to the time, so an override can already read it there.
void ZClockTimerBase::OnTimeAdvanced(const ZDataValue&)
{
}

// Collection

int32_t ZClockTimerBase::StartCollection(const QUuid& runId, int32_t dataGroup, int32_t dataGroupNumber,
    int32_t mode, double startOffset, bool startIsTimed, double stopTime, bool flag)
{
    ZDataMeasurement::StartCollection(
        runId, dataGroup, dataGroupNumber, mode, startOffset, startIsTimed, stopTime, flag);
    // A second start still reaches the base class above, but leaves the running clock, its data
    // set and its start mark alone.
    if (mRunning)
        return mode;
    mRunning = true;
    PrepareClock();
    // A clock that keeps a single data set reuses it emptied; otherwise each start adds a new one,
    // with interval caches built from the present period.
    if (mKeepsSingleDataSet && CountDataSets(ZData::IDataMeasurement::SelectAll) > 0) {
        if (ZDataSet* dataSet = GetCollectionDataSet())
            dataSet->Clear();
    } else {
        auto* dataSet = new ZDataSet(runId, static_cast<uint32_t>(dataGroupNumber), dataGroup, true,
            ZDataSet::IndVarTime, ZDataRepository::CreateIntervalCache(mPeriod),
            ZDataRepository::CreateIntervalCache(mPeriod), this);
        InsertDataSet(dataSet);
        SetCollectionDataSet(dataSet);
    }
    if (ZDataSet* dataSet = GetCollectionDataSet())
        dataSet->SetEndTime(stopTime);
    // Marked after the data set is ready, so the time spent preparing it does not count as
    // elapsed.
    MarkStarted();
    if (mUseOwnClock)
        mPeriodTimer.Start();
    return mode;
}

void ZClockTimerBase::ResumeCollection(const QUuid& runId, int32_t mode)
{
    if (mRunning)
        return;
    mRunning = true;
    PrepareClock();
    // The single data set starts over empty, while otherwise the base class resumes the run's
    // data.
    if (mKeepsSingleDataSet) {
        SetCollectionMode(mode);
        if (ZDataSet* dataSet = GetCollectionDataSet())
            dataSet->Clear();
    } else {
        ZDataMeasurement::ResumeCollection(runId, mode);
    }
    MarkStarted();
    if (mUseOwnClock)
        mPeriodTimer.Start();
}

void ZClockTimerBase::StopCollection(double endTime)
{
    mPeriodTimer.Stop();
    mRunning = false;
    // The end time must be set before the collection data set is let go below; after that Tick and
    // AdvanceTo find none and do nothing.
    if (ZDataSet* dataSet = GetCollectionDataSet())
        dataSet->SetEndTime(endTime);
    if (!mKeepsSingleDataSet)
        SetCollectionDataSet(nullptr);
    ZDataMeasurement::StopCollection(endTime);
}

// Replay

void ZClockTimerBase::AttachReplay(const QUuid& dataSetId, ZData::IDataReplayControl*)
{
    // The replayed data set takes the place of the collection data set, so that AdvanceTo extends
    // or cuts it as the replay moves.
    if (!mKeepsSingleDataSet)
        SetCollectionDataSet(LookupDataSet(dataSetId));
    SetReplayAttached(true);
}

void ZClockTimerBase::DetachReplay()
{
    SetReplayAttached(false);
    if (!mKeepsSingleDataSet)
        SetCollectionDataSet(nullptr);
}

void ZClockTimerBase::OnReplayTimeUpdated(const ZDataValue& time)
{
    // Rewinding is allowed here, so a replay that jumps back deletes the later times instead of
    // waiting for the clock to catch up.
    AdvanceTo(time, true);
}

// The clock

void ZClockTimerBase::OnTimerElapsed(ZTimer&, ZTimerElapsedEventArgs&)
{
    Tick(NowMs());
}

// Unset means no data set or no last value in it, which Tick and AdvanceTo take as the sign to
// start the data rather than extend it.
ZDataValue ZClockTimerBase::GetLastTime() const
{
    ZDataValue last;
    ZDataSet* dataSet = GetCollectionDataSet();
    if (!dataSet || dataSet->GetLastValue(last) != ZData::NoError)
        return ZDataValue();
    return last;
}

void ZClockTimerBase::Tick(qint64 nowMs)
{
    ZDataSet* dataSet = GetCollectionDataSet();
    if (!dataSet)
        return;
    // Real milliseconds times the rate give clock time: at rate 2, 250 ms count as 0.5 s.
    const double elapsed = std::trunc(double(nowMs - mStartMs) * mRate) / 1000.0;
    if (!(elapsed >= mPeriod))
        return;
    const ZDataValue origin = GetTimeOrigin();
    const ZDataValue last = GetLastTime();
    // Whole periods only; the rest carries over to the next firing.
    const double periods = std::floor(elapsed / mPeriod);
    // Held as a double so that an empty data set gives -1 below and not a wrapped unsigned number.
    // With origin 0, period 0.5, 4 values and 2 periods elapsed, the new time is (4 - 1 + 2) * 0.5
    // = 2.5; with no values and one period it is the origin itself.
    const double count = dataSet->GetCount();
    ZDataValue value;
    if (origin.IsUsable())
        value = ZDataValue::MakeSet(origin.GetValue() + (count - 1.0 + periods) * mPeriod);
    const bool limited = LimitTime(value);
    bool moved = false;
    const bool markAdded = dataSet->GetAppendFlag();
    if (last.IsUnset()) {
        dataSet->StartClockData(origin, value, markAdded, ZDataSet::EditPolicy::Forced);
        moved = true;
    } else if (value.IsGreaterThan(last)) {
        dataSet->ExtendClockData(value, markAdded, ZDataSet::EditPolicy::Forced);
        moved = true;
    }
    // Moves the mark by the periods used, turned back into real time. At rate 1 and period 0.5,
    // 1300 ms elapsed use 2 periods, or 1000 ms, and 300 ms remain for the next firing.
    mStartMs += qint64(std::trunc(periods * mPeriod / mRate * 1000.0));
    // A time held at its limit is still told: the replay that stands at its end ends there.
    if (moved || (limited && value.EqualsWithTolerance(last)))
        OnTimeAdvanced(value);
}

void ZClockTimerBase::AdvanceTo(const ZDataValue& requested, bool rewind)
{
    ZDataSet* dataSet = GetCollectionDataSet();
    if (!dataSet)
        return;
    ZDataValue time = requested;
    const ZDataValue last = GetLastTime();
    // LimitTime may change the time, so the comparisons below see the limited one; the first time
    // of an empty data set is not limited.
    const bool limited = last.IsSet() && LimitTime(time);
    if (last.IsUnset()) {
        if (dataSet->StartClockData(GetTimeOrigin(), time, false, ZDataSet::EditPolicy::Forced)
            != ZData::NoError)
            return;
    } else if (limited && !rewind && !time.IsGreaterThan(last)) {
        return;
    } else if (time.IsGreaterThan(last)) {
        if (dataSet->ExtendClockData(time, false, ZDataSet::EditPolicy::Forced) != ZData::NoError)
            return;
    } else if (time.IsLessThan(last)) {
        if (!rewind) {
            // The clock is ahead: it waits until the time has caught up.
            mStartMs = NowMs() + RoundedMs(last.GetValue() - time.GetValue());
            return;
        }
        // Keeps the found point and deletes those after it: index 3 of 10 values deletes 4 to 9.
        // With no index found, or the last one, nothing is deleted.
        const uint32_t index = dataSet->GetIndexOf(time);
        const uint32_t count = dataSet->GetCount();
        if (index != ZData::NoIndex && index + 1 < count) {
            QUuid none;
            if (dataSet->DeleteData(none, index + 1, count - 1, false, false) != ZData::NoError)
                return;
        }
    }
    // Rewinding, a time held at a limit at or behind it is told too: a replay at its end ends there.
    if (time.IsUnset() && dataSet->GetLastValue(time) != ZData::NoError)
        return;
    // Counting restarts from the time just reached, so the next Tick does not add the span that
    // this move already covered.
    mStartMs = NowMs();
    OnTimeAdvanced(time);
}
