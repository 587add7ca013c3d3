#include "_OrvikDataCommonLib/CrossPlatform/analysis/numeric/DerivativeEstimator.h"

#include <QDebug>
#include <QString>

#include <algorithm>

namespace {

struct DerivativeSpanRule
{
    int smallest;
    int largest;
    bool odd;
};

DerivativeSpanRule DerivativeSpanRuleOf(int code)
{
    switch (code) {
    case DerivativeEstimator::OrvikLegacy:
        return { 2, 128, true };
    case DerivativeEstimator::Averaging:
        return { 2, 128, false };
    case DerivativeEstimator::SavitskyGolay:
        return { 5, 13, true };
    case DerivativeEstimator::Vernier:
        return { 3, 13, true };
    default:
        return { 3, 128, false };
    }
}

// Savitzky-Golay first-derivative weights of the least-squares cubic at unit spacing, offsets -m .. +m.
// The 11- and 13-point weights are the ten-decimal values the estimates have always been made with.
constexpr double DerivativeWeights5[] = { 1.0 / 12, -8.0 / 12, 0.0, 8.0 / 12, -1.0 / 12 };
constexpr double DerivativeWeights7[]
    = { 22.0 / 252, -67.0 / 252, -58.0 / 252, 0.0, 58.0 / 252, 67.0 / 252, -22.0 / 252 };
constexpr double DerivativeWeights9[] = { 86.0 / 1188, -142.0 / 1188, -193.0 / 1188, -126.0 / 1188, 0.0,
    126.0 / 1188, 193.0 / 1188, 142.0 / 1188, -86.0 / 1188 };
constexpr double DerivativeWeights11[] = { 0.0582750583, -0.0571095571, -0.1033411033, -0.0977078477,
    -0.0574980575, 0.0, 0.0574980575, 0.0977078477, 0.1033411033, 0.0571095571, -0.0582750583 };
constexpr double DerivativeWeights13[]
    = { 0.0471611722, -0.0274725275, -0.0656843157, -0.0747585748, -0.0619796870, -0.0346320346, 0.0,
          0.0346320346, 0.0619796870, 0.0747585748, 0.0656843157, 0.0274725275, -0.0471611722 };

// The weights of an odd window of 5 to 13 points, else null.
const double* DerivativeWeightsOf(int points)
{
    switch (points) {
    case 5:
        return DerivativeWeights5;
    case 7:
        return DerivativeWeights7;
    case 9:
        return DerivativeWeights9;
    case 11:
        return DerivativeWeights11;
    case 13:
        return DerivativeWeights13;
    default:
        return nullptr;
    }
}

} // namespace

DerivativeEstimator::DerivativeEstimator() = default;

void DerivativeEstimator::SetAlgorithm(int code)
{
    if (code == mAlgorithm)
        return;
    mAlgorithm = code;
    Recompute();
}

void DerivativeEstimator::SetPointCount(int count)
{
    if (count > 1 && count != mSpan)
        mSpan = count;
    Recompute();
}

void DerivativeEstimator::SetDerivativeOrder(int order)
{
    if (order == mDerivativeOrder)
        return;
    mDerivativeOrder = order;
    Recompute();
}

void DerivativeEstimator::SetEarlyOutput(bool earlyOutput)
{
    mEarlyOutput = earlyOutput;
}

void DerivativeEstimator::SetCentred(bool centred)
{
    mCentred = centred;
    UpdateCentreIndex();
}

void DerivativeEstimator::UpdateCentreIndex()
{
    mCentreIndex = mCentred && mSpan % 2 != 0 ? mSpan / 2 : 0;
}

void DerivativeEstimator::Recompute()
{
    mWindow.clear();
    mSpan = ForceSpan(mAlgorithm, mSpan);
    UpdateCentreIndex();
    // The sample appended before the oldest is removed needs the last place.
    mWindow.reserve(mSpan + 1);
}

int DerivativeEstimator::ForceSpan(int code, int span)
{
    const DerivativeSpanRule rule = DerivativeSpanRuleOf(code);
    int forced = std::clamp(span, rule.smallest, rule.largest);
    if (rule.odd && span % 2 == 0)
        forced |= 1;
    if (forced != span)
        qDebug().noquote() << QStringLiteral("%1 Forcing span = %2").arg(GetAlgorithmName(code)).arg(forced);
    return forced;
}

QString DerivativeEstimator::GetAlgorithmName(int code)
{
    switch (code) {
    case OrvikLegacy:
        return QStringLiteral("Orvik Legacy");
    case Averaging:
        return QStringLiteral("Averaging");
    case SavitskyGolay:
        return QStringLiteral("Savitsky-Golay");
    case Vernier:
        return QStringLiteral("Vernier");
    case OrvikCalculatorLegacy:
        return QStringLiteral("Orvik Calculator Legacy");
    default:
        return QStringLiteral("unknown");
    }
}

bool DerivativeEstimator::AddSample(const QPointF& sample, QPointF& out)
{
    mWindow.append(sample);
    const int count = mWindow.size();
    int used = mSpan;
    if (count < mSpan) {
        if (!mEarlyOutput)
            return false;
        const bool sameParity = count % 2 == mSpan % 2;
        const bool largeEnough = count >= (mSpan % 2 != 0 ? 3 : 2);
        if (!sameParity || !largeEnough)
            return false;
        used = count;
    }

    const int last = used - 1;
    // A centre beyond the samples in use (early output or draining with centring) falls back to the
    // midpoint, which is the centre sample's x wherever the spacing is even.
    if (mCentreIndex > 0 && mCentreIndex <= last)
        out.setX(mWindow.at(mCentreIndex).x());
    else
        out.setX((mWindow.at(0).x() + mWindow.at(last).x()) / 2);

    double derivative = 0.0;
    if (!Derive(used, derivative))
        return false;
    out.setY(derivative);

    if (count >= mSpan)
        mWindow.removeFirst();
    return true;
}

bool DerivativeEstimator::FlushStep(QPointF& out)
{
    for (;;) {
        const int minimum = mDerivativeOrder == 2 ? 5 : 3;
        if (mWindow.size() < minimum)
            return false;
        mWindow.removeFirst();
        const int span = mSpan;
        mSpan = mWindow.size();
        const QPointF newest = mWindow.takeLast();
        const bool estimated = AddSample(newest, out);
        mSpan = span;
        // A window the algorithm cannot use (3 samples for Savitzky-Golay, an even count for the odd
        // algorithms) gives no estimate: the step goes on to the next shorter window rather than report
        // an estimate that was never made.
        if (estimated)
            return true;
    }
}

bool DerivativeEstimator::Derive(int count, double& derivative) const
{
    switch (mAlgorithm) {
    case Averaging:
        derivative = DeriveByAveraging(count);
        return true;
    case SavitskyGolay:
        return DeriveBySavitskyGolay(count, derivative);
    case Vernier:
        return DeriveByVernier(count, derivative);
    case OrvikCalculatorLegacy:
        derivative = DeriveByLeastSquares(count);
        return true;
    default: {
        const QPointF& first = mWindow.at(0);
        const QPointF& last = mWindow.at(count - 1);
        derivative = (last.y() - first.y()) / (last.x() - first.x());
        return true;
    }
    }
}

double DerivativeEstimator::DeriveByAveraging(int count) const
{
    const QPointF* w = mWindow.constData();
    const int last = count - 1;
    const int half = count / 2;
    const int members = (count + 1) / 2;
    // For an odd count the centre sample belongs to both halves.
    const int lowerEnd = count % 2 != 0 ? half : half - 1;
    double upper = 0.0;
    double lower = w[0].y();
    for (int i = 1; i <= last; ++i) {
        if (i >= half)
            upper += w[i].y();
        if (i <= lowerEnd)
            lower += w[i].y();
    }
    const double spacing = (w[last].x() - w[0].x()) / last;
    return (upper / members - lower / members) / (spacing * half);
}

bool DerivativeEstimator::DeriveBySavitskyGolay(int count, double& derivative) const
{
    // By the samples in use, which early output and draining make fewer than the span.
    const double* weights = DerivativeWeightsOf(count);
    if (!weights)
        return false;
    const QPointF* w = mWindow.constData();
    const int last = count - 1;
    double sum = 0.0;
    for (int i = 0; i <= last; ++i)
        sum += weights[i] * w[i].y();
    // The weights assume unit spacing; the window's mean spacing scales them.
    derivative = sum / ((w[last].x() - w[0].x()) / last);
    return true;
}

bool DerivativeEstimator::DeriveByVernier(int count, double& derivative) const
{
    if (count < 3 || count > 13 || count % 2 == 0)
        return false;
    const QPointF* w = mWindow.constData();
    const int last = count - 1;
    const int pairs = last / 2;
    // Symmetric difference quotients, the outermost weighted 1 and each pair further in one more.
    double sum = 0.0;
    for (int j = 0; j < pairs; ++j)
        sum += (j + 1) * ((w[last - j].y() - w[j].y()) / (w[last - j].x() - w[j].x()));
    derivative = sum / (pairs * (pairs + 1) / 2);
    return true;
}

double DerivativeEstimator::DeriveByLeastSquares(int count) const
{
    const QPointF* w = mWindow.constData();
    // About the window's mean x: the least-squares slope, whatever the spacing and the count. For an odd
    // window of even spacing the mean is the centre sample's x.
    double meanX = 0.0;
    for (int i = 0; i < count; ++i)
        meanX += w[i].x();
    meanX /= count;
    double products = 0.0;
    double squares = 0.0;
    for (int i = 0; i < count; ++i) {
        const double dx = w[i].x() - meanX;
        products += dx * w[i].y();
        squares += dx * dx;
    }
    return products / squares;
}
