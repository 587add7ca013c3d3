#pragma once
#include <QString>
#include <QtGlobal>

// Measures short intervals on the monotonic time source (nanoseconds); optionally logs its result
// when destroyed. Not shared: one thread uses a stopwatch at a time.
class ZStopwatch
{
public:
    ZStopwatch();
    // thresholdMs: an interval up to this length is reported as "LESS THAN TOI".
    ZStopwatch(bool startNow, const QString& name, double thresholdMs, bool printOnDestruction);
    ~ZStopwatch();

    void Start();
    void Stop();
    // To now while running, to the stop otherwise.
    double ElapsedMs() const;
    // Milliseconds since an arbitrary origin, for comparing moments.
    double NowMs() const;

    // The name (when there is one), a blank and IntervalText of the elapsed time.
    QString ResultText() const;
    // "%1(MS)" with the elapsed time when above the threshold, else "LESS THAN TOI: %1(MS)" with the
    // threshold; whole milliseconds.
    static QString IntervalText(double elapsedMs, double thresholdMs);

private:
    qint32 mPrintOnDestruction = 0;
    QString mName;
    bool mRunning = false;
    double mThresholdMs = 0;
    qint64 mStartCount = 0;
    qint64 mStopCount = 0;
};
