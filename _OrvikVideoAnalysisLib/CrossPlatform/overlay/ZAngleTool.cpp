/*
 * Measures and draws the angle between two arms that share a vertex. Handle 0 is the vertex,
 * handles 1 and 2 are the ends of the arms. Update carries the work: it reads the handles, lays
 * the arms, computes the angle in mValue, and then sets the label's text and font before it
 * measures and places the label. The label can belong to a different parent item, so its size and
 * position are converted between that item's coordinates and the tool's.
 */
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZAngleTool.h"

#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/OverlayGeometry.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/OverlayObjectType.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/WorldLengthUnits.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZCirclePrimitive.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZDragHandle.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZLinePrimitive.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZSimpleTextPrimitive.h"

#include <QBrush>
#include <QDomElement>
#include <QPen>
#include <QVector2D>

#include <algorithm>
#include <cmath>

namespace {
constexpr int AngleDegrees = 2561;
// Below this the two unit arms cancel out: a straight angle has no bisector to put the label on.
constexpr float AngleBisectorEpsilon = 1e-6f;
} // namespace

ZAngleTool::ZAngleTool(QGraphicsObject* overlay)
    : ZMeasuringTool(overlay, OverlayObjectType::AngleTool, 3)
{
    mFirstArm = new ZLinePrimitive(this);
    mSecondArm = new ZLinePrimitive(this);
    for (ZLinePrimitive* arm : { mFirstArm, mSecondArm })
        arm->setAcceptHoverEvents(false);
    mAnchor = new ZCirclePrimitive(this);
    mAnchor->setRect(-2.0, -2.0, 4.0, 4.0);
    mAnchor->hide();
    // The angle's label keeps hover and buttons.
    mLabel->setAcceptHoverEvents(true);
    mLabel->setAcceptedMouseButtons(Qt::AllButtons);
    UpdateAppearance();
}

QString& ZAngleTool::StoreName() const
{
    // One string shared by all angle tools; writing through the returned reference changes it for
    // each of them.
    static QString name;
    return name;
}

void ZAngleTool::SetInitialPosition()
{
    QSizeF frame;
    const QPointF centre = PlacementCentre(frame);
    // A frame of 640 by 480 gives s = 120 and a = 60: the vertex lies 60 left of and 60 below the
    // centre, the first arm ends 120 above it, the second 60 right and 60 below. The new tool then
    // reads about 71.6 degrees.
    const double s = std::min(frame.width() / 4.0, frame.height() / 4.0);
    const double a = s / 2.0;
    mHandles[0]->setPos(centre.x() - a, centre.y() + a);
    mHandles[1]->setPos(centre.x(), centre.y() - s);
    mHandles[2]->setPos(centre.x() + a, centre.y() + a);
    ZToolObject::SetInitialPosition();
    Update();
}

void ZAngleTool::UpdateAppearance()
{
    QPen pen(QBrush(GetEffectiveColor()), GetPenWidth(), IsDimmed() ? Qt::DotLine : Qt::SolidLine,
        Qt::SquareCap, Qt::BevelJoin);
    // A cosmetic pen keeps its width on screen at any zoom.
    pen.setCosmetic(true);
    for (ZLinePrimitive* arm : { mFirstArm, mSecondArm })
        if (arm)
            arm->setPen(pen);
    if (mLabel)
        mLabel->setBrush(GetEffectiveColor());
}

void ZAngleTool::Update()
{
    const QPointF v = HandlePosition(0);
    const QPointF a = HandlePosition(1);
    const QPointF b = HandlePosition(2);
    mFirstArm->setLine(QLineF(v, a));
    mSecondArm->setLine(QLineF(v, b));
    const QVector2D armA(a - v);
    const QVector2D armB(b - v);
    // An arm without length has no direction and would divide by zero below. The label is hidden
    // and mValue keeps the last angle.
    if (armA.isNull() || armB.isNull()) {
        if (mLabel)
            mLabel->hide();
        return;
    }
    // Rounding may take the cosine just past 1 for (anti)parallel arms.
    const float cosine
        = std::clamp(QVector2D::dotProduct(armA, armB) / (armB.length() * armA.length()), -1.0f, 1.0f);
    mValue = double(std::acos(cosine)) * OverlayGeometry::RadiansToDegrees;
    if (!mLabel)
        return;
    // Text and font are set before the label's bounds are read, as the distance from the vertex
    // depends on them.
    mLabel->setText(QStringLiteral("%1 = %2%3")
                        .arg(QChar(0x03C6))
                        .arg(Format(mValue), WorldLengthUnits::Name(AngleDegrees)));
    SetLabelFont();

    // Away from the opening, along the bisector; a straight angle takes the first arm's normal.
    const QVector2D unitA = armA.normalized();
    const QVector2D unitB = armB.normalized();
    // The sum of two unit vectors points along the bisector into the opening, and its negative
    // away from it. Arms (1,0) and (0,-1) give (1,-1), so the label goes towards (-0.71, 0.71),
    // down and to the left on screen.
    QVector2D u = unitA + unitB;
    if (u.length() < AngleBisectorEpsilon)
        u = QVector2D(unitA.y(), -unitA.x());
    else
        u = -u.normalized();
    QGraphicsItem* parent = mLabel->parentItem();
    const QRectF bounds = parent ? mapRectFromItem(parent, mLabel->mapRectToParent(mLabel->boundingRect()))
                                 : mLabel->boundingRect();
    // Three quarters of the label's diagonal, measured in tool coordinates. The label's centre is
    // thus farther from the vertex than half its diagonal and the text stays clear of it: 40 by 30
    // has a diagonal of 50 and a reach of 37.5.
    const double reach
        = std::sqrt(bounds.width() * bounds.width() + bounds.height() * bounds.height()) * 0.75;
    mAnchor->setPos(v + (u * float(reach)).toPointF());
    // The anchor lies in tool coordinates, but the label is placed in those of its parent.
    const QPointF c = parent ? mapToItem(parent, mAnchor->pos()) : mAnchor->pos();
    mLabel->setTransformOriginPoint(mLabel->boundingRect().center());
    PlaceLabelCentre(c);
    mLabel->setVisible(IsLabelShown());
}

void ZAngleTool::SetToolTip(const QString& text)
{
    for (ZDragHandle* handle : qAsConst(mHandles))
        handle->setToolTip(text);
    for (ZLinePrimitive* arm : { mFirstArm, mSecondArm })
        if (arm)
            arm->setToolTip(text);
}

void ZAngleTool::Load(QDomElement& element)
{
    if (element.isNull())
        return;
    mLoading = true;
    ZToolObject::Load(element);
    mLoading = false;
}
