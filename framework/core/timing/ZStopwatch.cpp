#include "framework/core/timing/ZStopwatch.h"

#include "framework/core/timing/ZTimeSource.h"

#include <QDebug>

namespace {
// The time source counts nanoseconds.
constexpr qint64 CountsPerSecond = 1000000000;

// Counts per millisecond: one exact division, so whole milliseconds of counts read as whole numbers.
double CountsPerMs(qint64 frequency)
{
    return double(frequency) / 1000.0;
}
}

ZStopwatch::ZStopwatch()
    : mFrequency(CountsPerSecond)
{
}

ZStopwatch::ZStopwatch(bool startNow, const QString& name, double thresholdMs, bool printOnDestruction)
    : mPrintOnDestruction(printOnDestruction ? 1 : 0)
    , mName(name)
    , mThresholdMs(thresholdMs)
    , mFrequency(CountsPerSecond)
{
    if (startNow)
        Start();
}

ZStopwatch::~ZStopwatch()
{
    if (mPrintOnDestruction)
        qDebug("%s\n", qPrintable(ResultText()));
}

qint64 ZStopwatch::Counter()
{
    return ZTimeSource::NowNs();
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
    return double(end - mStartCount) / CountsPerMs(mFrequency);
}

double ZStopwatch::NowMs() const
{
    return double(Counter()) / CountsPerMs(mFrequency);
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
