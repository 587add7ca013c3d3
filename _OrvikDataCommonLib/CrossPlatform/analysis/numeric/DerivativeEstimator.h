#pragma once

#include <QPointF>
#include <QVector>

class QString;

// Turns a stream of samples (x, y) into a stream of derivative estimates (x, dy/dx) over a sliding window
// of a few samples, by one of five algorithms with their own window rules. A plain value owned by the
// hardware derivative measurements, the calculator's derivative transform and the video tracker.
// Threading: no lock; used on its owner's thread only.
class DerivativeEstimator
{
public:
    // Algorithm codes; any other code computes as OrvikLegacy.
    enum Algorithm {
        OrvikLegacy = 0,
        Averaging = 1,
        SavitskyGolay = 2,
        Vernier = 3,
        OrvikCalculatorLegacy = 4,
    };

    DerivativeEstimator();

    // A change of algorithm, point count or derivative order restarts the estimate from the next sample.
    void SetAlgorithm(int code);
    // Counts of 1 or less keep the span; the window restarts in every case.
    void SetPointCount(int count);
    // 2 marks an estimator of an acceleration, which needs 5 samples to drain.
    void SetDerivativeOrder(int order);
    // Estimates from windows shorter than the span while the window fills.
    void SetEarlyOutput(bool earlyOutput);
    // Reports the x of the window's centre sample instead of the midpoint of its ends.
    void SetCentred(bool centred);
    // Empties the window and forces the span to the algorithm's rules.
    void Recompute();

    // Adds a sample; true when out holds a new estimate (x, derivative).
    bool AddSample(const QPointF& sample, QPointF& out);
    // After the last sample of a run, drains the window: each call that answers true wrote the next
    // estimate over a window two samples shorter, ending at the last sample; false when none is left.
    bool FlushStep(QPointF& out);

    int GetAlgorithm() const { return mAlgorithm; }
    int GetPointCount() const { return mSpan; }
    int GetDerivativeOrder() const { return mDerivativeOrder; }
    bool IsEarlyOutput() const { return mEarlyOutput; }
    bool IsCentred() const { return mCentred; }
    int GetSampleCount() const { return mWindow.size(); }

    // The span clamped to the algorithm's range, made odd where it needs odd windows; a change is logged.
    static int ForceSpan(int code, int span);
    static QString GetAlgorithmName(int code);

private:
    // The derivative over window[0 .. count - 1]; false when the algorithm cannot use count samples.
    bool Derive(int count, double& derivative) const;
    double DeriveByAveraging(int count) const;
    bool DeriveBySavitskyGolay(int count, double& derivative) const;
    bool DeriveByVernier(int count, double& derivative) const;
    double DeriveByLeastSquares(int count) const;
    void UpdateCentreIndex();

    bool mEarlyOutput = false;
    bool mCentred = false;
    int mAlgorithm = Averaging;
    int mDerivativeOrder = 0;
    int mSpan = 3;
    int mCentreIndex = 0;
    // Oldest first; its storage is kept across restarts so that sliding allocates nothing.
    QVector<QPointF> mWindow;
};
