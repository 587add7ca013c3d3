#pragma once
#include <QGraphicsObject>
#include <QGraphicsPathItem>
#include <QMap>
#include <QVector>

class CircuitAnimatedGraphicsItem;
class GraphicsComponent;
class ICircuitDiagram;
class QPropertyAnimation;

// The current along one path of the circuit: marks every 40 units along the path that an endless
// animation of the progress moves, faster for a larger current. Owns its marks and its animation.
// Main thread only.
class AnimatedCircuitFlow : public QGraphicsObject
{
    Q_OBJECT
    Q_PROPERTY(int progress READ GetProgress WRITE SetProgress)

public:
    static constexpr int MarkSpacing = 40;
    static constexpr int MaxDurationMs = 2147483647;

    // directions: from the fraction of the path's length at which a stretch begins to its code.
    AnimatedCircuitFlow(GraphicsComponent* component, const QPainterPath& path, double current,
        const QMap<double, int>& directions, ICircuitDiagram* diagram);
    ~AnimatedCircuitFlow() override;

    int GetProgress() const { return mProgress; }
    void SetProgress(int progress);
    // The new speed while the flow runs, from where it is; a practically equal one changes nothing.
    void SetCurrent(double current);
    void Stop();
    double GetCurrent() const { return mCurrent; }
    GraphicsComponent* GetComponent() const { return mComponent; }
    QVector<GraphicsComponent*> GetComponents() const { return mComponents; }
    void AddComponents(const QList<GraphicsComponent*>& components);
    const QVector<CircuitAnimatedGraphicsItem*>& GetMarks() const { return mMarks; }
    QPropertyAnimation* GetAnimation() const { return mAnimation; }
    QPainterPath GetPath() const { return mPathHolder.path(); }
    // The code of the stretch that holds the fraction t of the path; 0 before every stretch.
    int DirectionAt(double t) const;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    // A straight piece of the path with the length of the path before it.
    struct Piece
    {
        QPointF mFrom;
        QPointF mTo;
        double mLength;
        double mBefore;
        double mAfter;
    };

    // Milliseconds for the length at the speed, bounded to what the animation takes.
    static int BoundedDuration(double length, double speed);
    // The path measured once: every mark placement would otherwise walk the whole path five times.
    void MeasurePath();
    // The path's percent at a length and its point at a percent, as QPainterPath answers them.
    double PercentAtLength(double length) const;
    QPointF PointAtPercent(double t) const;

    QGraphicsPathItem mPathHolder;
    QVector<CircuitAnimatedGraphicsItem*> mMarks;
    int mProgress = 0;
    ICircuitDiagram* mDiagram;
    double mCurrent;
    QPropertyAnimation* mAnimation = nullptr;
    QVector<GraphicsComponent*> mComponents;
    GraphicsComponent* mComponent;
    QMap<double, int> mDirections;
    // Empty when the path has curves or ends in a move: Qt measures such a path itself.
    QVector<Piece> mPieces;
    double mLength = 0;
};
