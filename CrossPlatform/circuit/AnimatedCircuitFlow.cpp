/*
 * Moves a row of marks along a path to show a current. The constructor measures the path, sets the
 * marks and starts an endless animation of the progress property; its changes come back through
 * SetProgress, which works out each mark's place from its index, the progress and the length.
 * Pieces and length are measured once and shared by all later placement, so the path must stay as
 * it was given. SetCurrent leaves the marks alone and changes the animation's duration and range.
 */
#include "CrossPlatform/circuit/AnimatedCircuitFlow.h"

#include "CrossPlatform/circuit/CircuitAnimatedGraphicsItem.h"
#include "CrossPlatform/circuit/ICircuitDiagram.h"

#include <QDebug>
#include <QPropertyAnimation>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

const QColor FlowMarkColor(213, 216, 224, 255);

} // namespace

AnimatedCircuitFlow::AnimatedCircuitFlow(GraphicsComponent* component, const QPainterPath& path,
    double current, const QMap<double, int>& directions, ICircuitDiagram* diagram)
    : QGraphicsObject(nullptr)
    , mPathHolder(path)
    , mDiagram(diagram)
    , mCurrent(current)
    , mComponents { component }
    , mComponent(component)
    , mDirections(directions)
{
    setZValue(100);
    MeasurePath();
    const double length = mLength;
    // A path shorter than a unit has no whole length to wrap the marks round: it shows nothing.
    if (length >= 1) {
        // A path of length 100 gets marks at 0, 40 and 80.
        for (double d = 0; d < length; d += MarkSpacing) {
            const double t = PercentAtLength(d);
            auto* mark = new CircuitAnimatedGraphicsItem(FlowMarkColor, diagram, this);
            mark->setPos(PointAtPercent(t));
            mark->SetDirection(DirectionAt(t));
            mMarks.append(mark);
        }
    }
    // The row of marks joins the diagram's scene as a whole: made in it, each mark would be filed
    // and placed there on its own.
    if (diagram)
        setParentItem(diagram);
    if (!(length >= 1))
        return;
    mAnimation = new QPropertyAnimation(this, "progress");
    mAnimation->setStartValue(0);
    mAnimation->setEndValue(static_cast<int>(length));
    mAnimation->setLoopCount(-1);
    const int calculated = BoundedDuration(length, current);
    // One pass takes at least as many milliseconds as the path has whole units: for length 400, a
    // current of 2 gives 200, raised to 400, and a current of 0.5 gives 800.
    mAnimation->setDuration(std::max(static_cast<int>(length), calculated));
    mAnimation->start();
}

AnimatedCircuitFlow::~AnimatedCircuitFlow()
{
    qDeleteAll(mMarks);
    mMarks.clear();
    if (mAnimation) {
        mAnimation->stop();
        delete mAnimation;
        mAnimation = nullptr;
    }
}

int AnimatedCircuitFlow::BoundedDuration(double length, double speed)
{
    // A speed of 0 makes this infinite, or NaN for a length of 0. The negated comparison below
    // catches both before the cast to int, which is undefined for them.
    const double calculated = length / speed;
    // A current of 0, or one that is no finite number, stands the marks practically still.
    if (!std::isfinite(speed) || !(calculated <= MaxDurationMs)) {
        qDebug().noquote() << "duration is too long: reset to a default mCurrent: " << speed
                           << ", calcDuration: " << calculated;
        return MaxDurationMs;
    }
    return static_cast<int>(calculated);
}

void AnimatedCircuitFlow::MeasurePath()
{
    const QPainterPath& path = mPathHolder.path();
    mPieces.clear();
    mLength = 0;
    const int count = path.elementCount();
    if (count < 2 || !path.elementAt(count - 1).isLineTo()) {
        mLength = path.length();
        return;
    }
    mPieces.reserve(count - 1);
    for (int i = 1; i < count; ++i) {
        const QPainterPath::Element& element = path.elementAt(i);
        // A move inside the path adds neither length nor piece; the line after it starts from the
        // move's own point.
        if (element.isMoveTo())
            continue;
        if (!element.isLineTo()) {
            // The pieces gathered so far must go, since a partly filled list would be taken for
            // the whole path.
            mPieces.clear();
            mLength = path.length();
            return;
        }
        const QPointF from = path.elementAt(i - 1);
        const QPointF to = element;
        // Summed in the path's order, so that the total is the very number QPainterPath gives.
        const double length = QLineF(from, to).length();
        mPieces.append({ from, to, length, mLength, mLength + length });
        mLength += length;
    }
}

double AnimatedCircuitFlow::PercentAtLength(double length) const
{
    if (mPieces.isEmpty())
        return mPathHolder.path().percentAtLength(length);
    if (length <= 0)
        return 0;
    if (length > mLength)
        return 1;
    // A path of straight pieces only: the share of the length.
    return length / mLength;
}

QPointF AnimatedCircuitFlow::PointAtPercent(double t) const
{
    // Outside 0 to 1 Qt's warning stays.
    if (mPieces.isEmpty() || t < 0 || t > 1)
        return mPathHolder.path().pointAtPercent(t);
    // The first piece that reaches t, else the last one, and the point along it as Qt finds it.
    const auto piece = std::partition_point(mPieces.cbegin(), mPieces.cend() - 1,
        [this, t](const Piece& candidate) { return !(candidate.mAfter / mLength >= t); });
    // With pieces of 100 and 300 and t at 0.5, the wanted length is 200. The first piece ends at
    // 0.25, so the second is taken, and along is (200 - 100) / 300, a third.
    const double along = qBound(0.0, (mLength * t - piece->mBefore) / piece->mLength, 1.0);
    const QPointF delta = piece->mTo - piece->mFrom;
    // Control points at the thirds make the cubic a straight line, so blend gives mFrom plus along
    // times delta, but with the rounding of a curve evaluation.
    const QPointF controls[4]
        = { piece->mFrom, piece->mFrom + delta / 3, piece->mFrom + 2 * delta / 3, piece->mTo };
    const double rest = 1. - along;
    const auto blend = [rest, along](double p1, double p2, double p3, double p4) {
        double a = p1 * rest + p2 * along;
        double b = p2 * rest + p3 * along;
        const double c = p3 * rest + p4 * along;
        a = a * rest + b * along;
        b = b * rest + c * along;
        return a * rest + b * along;
    };
    return QPointF(blend(controls[0].x(), controls[1].x(), controls[2].x(), controls[3].x()),
        blend(controls[0].y(), controls[1].y(), controls[2].y(), controls[3].y()));
}

int AnimatedCircuitFlow::DirectionAt(double t) const
{
    // The map is sorted by its keys, so the last entry not beyond t decides: with code 1 from 0
    // and code 2 from 0.5, a t of 0.7 gives 2.
    int code = 0;
    for (auto entry = mDirections.cbegin(); entry != mDirections.cend() && entry.key() <= t; ++entry)
        code = entry.value();
    return code;
}

void AnimatedCircuitFlow::SetProgress(int progress)
{
    if (progress == mProgress)
        return;
    mProgress = progress;
    const int length = static_cast<int>(mLength);
    if (length < 1)
        return;
    const bool arrows = mDiagram && mDiagram->GetAnimationStyle() == 1;
    for (int i = 0; i < mMarks.size(); ++i) {
        CircuitAnimatedGraphicsItem* mark = mMarks.at(i);
        const QPointF before = mark->pos();
        // For length 100 and progress 70, marks 0, 1 and 2 land at 70, 10 and 50. The remainder
        // also takes care of a progress beyond the length, which SetCurrent brings about.
        const long long d = (static_cast<long long>(MarkSpacing) * i + progress) % length;
        const double t = PercentAtLength(static_cast<double>(d < 0 ? d + length : d));
        mark->setPos(PointAtPercent(t));
        if (!arrows)
            continue;
        // The direction is looked up again only for a mark that has moved or has none yet.
        if (mark->pos() != before || mark->GetDirection() == 0)
            mark->SetDirection(DirectionAt(t));
    }
}

void AnimatedCircuitFlow::SetCurrent(double current)
{
    if (!mAnimation || mAnimation->state() != QAbstractAnimation::Running)
        return;
    // Tested before the comparison below, which is false for NaN and would let it into mCurrent.
    if (!std::isfinite(current)) {
        qWarning().noquote() << "AnimatedCircuitFlow: current" << current << "is no number; the speed stays";
        return;
    }
    if (std::abs(current - mCurrent) < 1e-6)
        return;
    mCurrent = current;
    mAnimation->stop();
    if (std::abs(current) >= DBL_EPSILON) {
        const int at = mAnimation->currentValue().toInt();
        const double length = mLength;
        mAnimation->setDuration(BoundedDuration(length, 2 * std::abs(current)));
        mAnimation->setStartValue(at);
        // One whole length from the present position keeps the loop without a jump: from 150 with
        // length 400 it runs to 550, and both ends are the same place modulo 400.
        mAnimation->setEndValue(at + static_cast<int>(length));
        mAnimation->start();
    }
    update();
}

void AnimatedCircuitFlow::Stop()
{
    if (mAnimation)
        mAnimation->stop();
}

void AnimatedCircuitFlow::AddComponents(const QList<GraphicsComponent*>& components)
{
    for (GraphicsComponent* component : components) {
        if (!mComponents.contains(component))
            mComponents.append(component);
    }
}

QRectF AnimatedCircuitFlow::boundingRect() const
{
    return mPathHolder.boundingRect();
}

// Nothing to draw here, as the marks are items of their own.
void AnimatedCircuitFlow::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*)
{
}
