#include "framework/core/timing/ZStopwatch.h"

#include "framework/core/timing/ZTimeSource.h"

#include <QDebug>

namespace {
// The stopwatch counts the time source's nanoseconds.
qint64 Counter()
{
    return ZTimeSource::NowNs();
}

// One division by an exact constant: whole milliseconds come out whole.
double CountsToMs(qint64 nanoseconds)
{
    return double(nanoseconds) / 1e6;
}
}

ZStopwatch::ZStopwatch() = default;

ZStopwatch::ZStopwatch(bool startNow, const QString& name, double thresholdMs, bool printOnDestruction)
    : mPrintOnDestruction(printOnDestruction ? 1 : 0)
    , mName(name)
    , mThresholdMs(thresholdMs)
{
    if (startNow)
        Start();
}

ZStopwatch::~ZStopwatch()
{
    if (mPrintOnDestruction)
        qDebug("%s\n", qPrintable(ResultText()));
}

void ZStopwatch::Start()
{
    mStartCount = Counter();
    mRunning = true;
}

void ZStopwatch::Stop()
{
    mStopCount = Counter();
    mRunning = false;
}

double ZStopwatch::ElapsedMs() const
{
    const qint64 end = mRunning ? Counter() : mStopCount;
    return CountsToMs(end - mStartCount);
}

double ZStopwatch::NowMs() const
{
    return CountsToMs(Counter());
}

QString ZStopwatch::IntervalText(double elapsedMs, double thresholdMs)
{
    if (elapsedMs > thresholdMs)
        return QStringLiteral("%1(MS)").arg(elapsedMs, 0, 'f', 0);
    return QStringLiteral("LESS THAN TOI: %1(MS)").arg(thresholdMs, 0, 'f', 0);
}

QString ZStopwatch::ResultText() const
{
    const QString interval = IntervalText(ElapsedMs(), mThresholdMs);
    return mName.isEmpty() ? interval : mName + QLatin1Char(' ') + interval;
}
