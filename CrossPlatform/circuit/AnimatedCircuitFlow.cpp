#include "CrossPlatform/circuit/AnimatedCircuitFlow.h"

#include "CrossPlatform/circuit/CircuitAnimatedGraphicsItem.h"
#include "CrossPlatform/circuit/ICircuitDiagram.h"

#include <QDebug>
#include <QPropertyAnimation>

#include <cfloat>
#include <cmath>

namespace {

const QColor FlowMarkColor(213, 216, 224, 255);

} // namespace

AnimatedCircuitFlow::AnimatedCircuitFlow(GraphicsComponent* component, const QPainterPath& path,
    double current, const QMap<double, int>& directions, ICircuitDiagram* diagram)
    : QGraphicsObject(diagram)
    , mPathHolder(path)
    , mDiagram(diagram)
    , mCurrent(current)
    , mComponents { component }
    , mComponent(component)
    , mDirections(directions)
{
    setZValue(100);
    const double length = path.length();
    // A path shorter than a unit has no whole length to wrap the marks round: it shows nothing.
    if (!(length >= 1))
        return;
    for (double d = 0; d < length; d += MarkSpacing) {
        const double t = path.percentAtLength(d);
        auto* mark = new CircuitAnimatedGraphicsItem(FlowMarkColor, diagram, this);
        mark->setPos(path.pointAtPercent(t));
        mark->SetDirection(DirectionAt(t));
        mMarks.append(mark);
    }
    mAnimation = new QPropertyAnimation(this, "progress");
    mAnimation->setStartValue(0);
    mAnimation->setEndValue(static_cast<int>(length));
    mAnimation->setLoopCount(-1);
    const int calculated = BoundedDuration(length, current);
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
    const double calculated = length / speed;
    // A current of 0, or one that is no finite number, stands the marks practically still.
    if (!std::isfinite(speed) || !(calculated <= MaxDurationMs)) {
        qDebug().noquote() << "duration is too long: reset to a default mCurrent: " << speed
                           << ", calcDuration: " << calculated;
        return MaxDurationMs;
    }
    return static_cast<int>(calculated);
}

int AnimatedCircuitFlow::DirectionAt(double t) const
{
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
    const QPainterPath& path = mPathHolder.path();
    const int length = static_cast<int>(path.length());
    if (length < 1)
        return;
    const bool arrows = mDiagram && mDiagram->GetAnimationStyle() == 1;
    for (int i = 0; i < mMarks.size(); ++i) {
        CircuitAnimatedGraphicsItem* mark = mMarks.at(i);
        const QPointF before = mark->pos();
        const long long d = (static_cast<long long>(MarkSpacing) * i + progress) % length;
        const double t = path.percentAtLength(static_cast<double>(d < 0 ? d + length : d));
        mark->setPos(path.pointAtPercent(t));
        if (!arrows)
            continue;
        if (mark->pos() != before || mark->GetDirection() == 0)
            mark->SetDirection(DirectionAt(t));
    }
}

void AnimatedCircuitFlow::SetCurrent(double current)
{
    if (!mAnimation || mAnimation->state() != QAbstractAnimation::Running)
        return;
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
        const double length = mPathHolder.path().length();
        mAnimation->setDuration(BoundedDuration(length, 2 * std::abs(current)));
        mAnimation->setStartValue(at);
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

void AnimatedCircuitFlow::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*)
{
}
