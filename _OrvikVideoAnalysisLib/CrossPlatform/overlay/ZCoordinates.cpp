/*
 * Shows a pair of axes on the video picture, moved by an origin handle and turned by two rotation
 * handles. LayoutAxes sets the geometry inside a group item; hidden anchors in that group mark
 * where handles and labels belong, and MoveHandleOnto carries their positions over to the handles.
 * A drag goes the other way, from OnAxesHandleMoving to the group. mUpdateDepth keeps the two
 * directions apart: while it is above zero, a handle move counts as the code's own and is ignored.
 * Update then fits arrowheads and labels into the visible picture.
 */
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZCoordinates.h"

#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportPictureCursor.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IAppearanceProvider.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IVideoOverlayApplicationServicesProvider.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/OverlayGeometry.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/OverlayObjectType.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZArrowPrimitive.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZCirclePrimitive.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZDragHandle.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZGroupPrimitive.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZLinePrimitive.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZSimpleTextPrimitive.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZTextPrimitive.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZVideoOverlay.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QBrush>
#include <QDebug>
#include <QDomElement>
#include <QFont>
#include <QPen>
#include <QTextDocument>

#include <cmath>

namespace {
// Save and Load share these keys; changing one cuts off what was saved under the old name.
const QString OriginElement = QStringLiteral("Origin");
const QString RotationAttribute = QStringLiteral("Rotation");
const QString SizeElement = QStringLiteral("Size");

// Counts up for as long as it lives and down again on every way out of the scope. A counter rather
// than a flag lets guarded methods call each other: MoveOrigin inside OnAxesHandleMoving takes the
// depth from 1 to 2 and back to 1, so the outer guard still holds.
struct DepthGuard
{
    explicit DepthGuard(int& depth)
        : mDepth(depth)
    {
        ++mDepth;
    }
    ~DepthGuard() { --mDepth; }
    int& mDepth;
};

bool IsFinite(const QPointF& point)
{
    return std::isfinite(point.x()) && std::isfinite(point.y());
}

// A picture that can't be loaded gives the standard Qt shape, so the handle still has a fitting
// cursor.
QCursor HandleCursor(const QString& picture, Qt::CursorShape fallback)
{
    bool loaded = false;
    const QCursor cursor = ZTableSupport::PictureCursor(picture, &loaded);
    return loaded ? cursor : QCursor(fallback);
}

// An anchor is never shown here; it serves as a point in the group's coordinates that turns and
// moves with the axes.
ZCirclePrimitive* MakeAnchor(QGraphicsItem* group)
{
    auto* anchor = new ZCirclePrimitive(group);
    anchor->setRect(-4.0, -4.0, 8.0, 8.0);
    anchor->setAcceptHoverEvents(false);
    anchor->hide();
    return anchor;
}
} // namespace

ZCoordinates::ZCoordinates(QGraphicsObject* overlay)
    : ZToolObject(overlay)
    , mXLabel(QStringLiteral("x"))
    , mYLabel(QStringLiteral("y"))
{
    mObjectType = OverlayObjectType::CoordinatesTool;
    mGroup = new ZGroupPrimitive(this);
    mGroup->setAcceptHoverEvents(false);
    mGroup->setFlag(QGraphicsItem::ItemIsMovable, false);
    mXLine = new ZLinePrimitive(mGroup);
    mYLine = new ZLinePrimitive(mGroup);
    mXArrow = new ZArrowPrimitive(mGroup);
    mYArrow = new ZArrowPrimitive(mGroup);
    mXHiddenText = new ZTextPrimitive(mGroup);
    mYHiddenText = new ZTextPrimitive(mGroup);
    for (QGraphicsItem* item : std::initializer_list<QGraphicsItem*> {
             mXLine, mYLine, mXArrow, mYArrow, mXHiddenText, mYHiddenText })
        item->setAcceptHoverEvents(false);
    mXHiddenText->hide();
    mYHiddenText->hide();

    // The labels hang beside the overlay and not under the tool, raised by 2 over the overlay's z
    // value. They therefore don't follow the tool's position, visibility or lifetime by
    // themselves: the code places, shows and deletes them on its own.
    QGraphicsItem* labelParent = overlay ? overlay->parentItem() : nullptr;
    const double labelZ = (overlay ? overlay->zValue() : 0.0) + 2.0;
    for (ZSimpleTextPrimitive** label : { &mXLabelItem, &mYLabelItem }) {
        *label = new ZSimpleTextPrimitive(labelParent, GetAppearance());
        (*label)->mPassive = false;
        (*label)->setZValue(labelZ);
        (*label)->setAcceptedMouseButtons(Qt::NoButton);
        (*label)->setAcceptHoverEvents(false);
        mLabelItems.append(*label);
        (*label)->ItemDeleted.AddHandler(ZOneArgDelegate(this, &ZCoordinates::OnLabelDeleted));
    }
    mOriginAnchor = MakeAnchor(mGroup);
    mXRotationAnchor = MakeAnchor(mGroup);
    mYRotationAnchor = MakeAnchor(mGroup);
    mCornerAnchor = MakeAnchor(mGroup);
    mXLabelAnchor = MakeAnchor(mGroup);
    mYLabelAnchor = MakeAnchor(mGroup);
    mXLabelAnchor->setPen(QPen(Qt::red));
    mYLabelAnchor->setPen(QPen(Qt::red));

    mOriginHandle = new ZDragHandle(this);
    mXRotationHandle = new ZDragHandle(this);
    mYRotationHandle = new ZDragHandle(this);
    mCornerHandle = new ZDragHandle(this);
    mHandles = { mOriginHandle, mXRotationHandle, mYRotationHandle, mCornerHandle };
    mOriginHandle->setCursor(
        HandleCursor(QStringLiteral("cursor_VideoAnalysisMoveAnyDirection.png"), Qt::SizeAllCursor));
    mXRotationHandle->setCursor(
        HandleCursor(QStringLiteral("cursor_VideoAnalysisRotateXAxis.png"), Qt::OpenHandCursor));
    mYRotationHandle->setCursor(
        HandleCursor(QStringLiteral("cursor_VideoAnalysisRotateYAxis.png"), Qt::OpenHandCursor));
    mCornerHandle->mHidden = true;
    mCornerHandle->hide();
    // Before ConnectHandles, so that the axes follow a move before Update looks at them.
    for (ZDragHandle* handle : { mOriginHandle, mXRotationHandle, mYRotationHandle })
        handle->PositionChanging.AddHandler(ZTwoArgDelegate(this, &ZCoordinates::OnAxesHandleMoving));
    if (IVideoOverlay* videoOverlay = GetVideoOverlay())
        videoOverlay->OverlayStateChanged.AddHandler(
            ZOneArgDelegate(this, &ZCoordinates::OnOverlayStateChanged));
    if (auto* videoOverlay = dynamic_cast<ZVideoOverlay*>(GetVideoOverlay()))
        videoOverlay->ScaleChanged.AddHandler(ZOneArgDelegate(this, &ZCoordinates::OnScaleChanged));
    ConnectHandles();
    SetHandleColor(mColor);
    UpdateAppearance();
}

ZCoordinates::~ZCoordinates()
{
    for (ZDragHandle* handle : { mOriginHandle, mXRotationHandle, mYRotationHandle })
        handle->PositionChanging.RemoveHandler(ZTwoArgDelegate(this, &ZCoordinates::OnAxesHandleMoving));
    // The labels are not children of the tool, so they are deleted here. A label that went earlier
    // with its parent was set to null by OnLabelDeleted and is skipped, and unhooking before the
    // delete keeps that handler from being called back.
    mLabelItems.clear();
    for (ZSimpleTextPrimitive* label : { mXLabelItem, mYLabelItem }) {
        if (!label)
            continue;
        label->ItemDeleted.RemoveHandler(ZOneArgDelegate(this, &ZCoordinates::OnLabelDeleted));
        delete label;
    }
}

void ZCoordinates::OnLabelDeleted(QGraphicsItem* item)
{
    // The item is on its way out, so its address is compared and nothing is called on it.
    mLabelItems.removeOne(item);
    if (item == mXLabelItem)
        mXLabelItem = nullptr;
    if (item == mYLabelItem)
        mYLabelItem = nullptr;
}

void ZCoordinates::SetXLabel(const QString& label)
{
    mXLabel = label;
    UpdateAppearance();
}

void ZCoordinates::SetYLabel(const QString& label)
{
    mYLabel = label;
    UpdateAppearance();
}

QSizeF ZCoordinates::FrameSize()
{
    IVideoOverlay* overlay = GetVideoOverlay();
    // Without an overlay the result is QSizeF(), whose sides are -1, so isEmpty() holds and
    // callers treat the frame as unknown.
    return overlay ? QSizeF(overlay->GetVideoInfo().mFrameSize) : QSizeF();
}

QRectF ZCoordinates::DefaultAxesRect()
{
    const QSizeF frame = FrameSize();
    // A frame of 800 by 400 gives an inset of 80: the axes start at (80, 320) and are 640 wide and
    // 240 high.
    const double inset = std::min(frame.width(), frame.height()) / 5.0;
    return QRectF(QPointF(0.0, 0.0), frame).adjusted(inset, inset, -inset, -inset);
}

QRectF ZCoordinates::VisibleRect()
{
    // The picture in the tool's coordinates.
    return mapRectFromParent(QRectF(QPointF(0.0, 0.0), FrameSize()));
}

QPointF ZCoordinates::GetOriginInOverlay()
{
    // The group's pos() is the origin itself in the tool's coordinates, thanks to the transform
    // that LayoutAxes sets.
    return mapToParent(mGroup->pos());
}

double ZCoordinates::GetAxesRotation()
{
    return mGroup->rotation();
}

QSizeF ZCoordinates::GetAxesSize()
{
    // The lines are kept in the group's unturned coordinates, so the size doesn't change with the
    // rotation.
    return QSizeF(std::abs(mXLine->line().dx()), std::abs(mYLine->line().dy()));
}

// Takes the origin in the tool's coordinates and the angle in degrees. Within the group y grows
// downwards, so the origin is at (0, h), the x axis ends at (w, h) and the y axis at (0, 0). The
// caller moves the handles afterwards, with SyncHandles.
void ZCoordinates::LayoutAxes(const QPointF& origin, const QSizeF& size, double angle)
{
    const double w = size.width();
    const double h = size.height();
    mOriginAnchor->setPos(0.0, h);
    mXLine->setLine(0.0, h, w, h);
    mYLine->setLine(0.0, h, 0.0, 0.0);
    IAppearanceProvider* appearance = GetAppearance();
    const double scale = appearance ? appearance->GetLabelScale() : 1.0;
    mYArrow->setRotation(-90.0);
    mXArrow->setScale(scale);
    mYArrow->setScale(scale);
    mXArrow->setPos(w, h);
    mYArrow->setPos(0.0, 0.0);
    mXRotationAnchor->setPos(0.85 * w, h);
    // 85 percent of the way up the y axis: with h = 200 the anchor is at y = 30, which is 170
    // above the origin.
    mYRotationAnchor->setPos(0.0, h - 0.85 * h);
    mCornerAnchor->setPos(w, 0.0);
    // Turning about (0, h) and then shifting by -h brings the origin onto pos() at any angle. With
    // h = 200, pos (100, 400) and angle 0, the point (0, 200) lands on (100, 400) and the y tip
    // (0, 0) on (100, 200). All three settings depend on the same h and have to change together.
    mGroup->setTransformOriginPoint(0.0, h);
    mGroup->setTransform(QTransform::fromTranslate(0.0, -h));
    mGroup->setRotation(angle);
    mGroup->setPos(origin);

    QFont font;
    if (appearance)
        appearance->GetLabelFont(font);
    font.setWeight(75);
    mXHiddenText->setPlainText(mXLabel);
    mYHiddenText->setPlainText(mYLabel);
    // Without labels the method stops here, with lines, arrows and anchors already in place.
    if (!HasLabels())
        return;
    mXLabelItem->setText(mXLabel);
    mYLabelItem->setText(mYLabel);
    mXLabelItem->setFont(font);
    mYLabelItem->setFont(font);
    // The hidden texts stand in for the labels when sizes are needed: each is centred on its own
    // position, and half its width or height sets how far the label anchor lies beyond the arrow.
    for (ZTextPrimitive* text : { mXHiddenText, mYHiddenText }) {
        text->setFont(font);
        text->adjustSize();
        const QPointF centre = text->boundingRect().center();
        text->setTransform(QTransform::fromTranslate(-centre.x(), -centre.y()));
    }
    mXLabelAnchor->setPos(mXArrow->pos().x() + mXHiddenText->boundingRect().width() / 2.0, h);
    mYLabelAnchor->setPos(
        mYArrow->pos().x(), mYArrow->pos().y() - mYHiddenText->boundingRect().height() / 2.0);
    mXHiddenText->setPos(mXLabelAnchor->pos());
    mYHiddenText->setPos(mYLabelAnchor->pos());
    for (auto [label, anchor] :
        { std::make_pair(mXLabelItem, mXLabelAnchor), std::make_pair(mYLabelItem, mYLabelAnchor) }) {
        QGraphicsItem* parent = label->parentItem();
        // Group and label have different parents, so the point goes through scene coordinates.
        const QPointF scenePoint = mGroup->mapToScene(anchor->pos());
        label->setPos(parent ? parent->mapFromScene(scenePoint) : scenePoint);
    }
}

void ZCoordinates::MoveHandleOnto(ZDragHandle* handle, ZCirclePrimitive* anchor)
{
    // The anchor's point is in the group's coordinates, the handle's in the tool's.
    handle->setPos(mapFromItem(mGroup, anchor->pos()));
}

void ZCoordinates::SyncHandles()
{
    // Without the guard each setPos would come back through OnAxesHandleMoving as if the user had
    // dragged the handle, and would turn or move the axes.
    DepthGuard guard(mUpdateDepth);
    MoveHandleOnto(mXRotationHandle, mXRotationAnchor);
    MoveHandleOnto(mYRotationHandle, mYRotationAnchor);
    MoveHandleOnto(mOriginHandle, mOriginAnchor);
    MoveHandleOnto(mCornerHandle, mCornerAnchor);
}

void ZCoordinates::PlaceAxisEnd(bool xAxis, const QRectF& visible)
{
    ZLinePrimitive* line = xAxis ? mXLine : mYLine;
    ZArrowPrimitive* arrow = xAxis ? mXArrow : mYArrow;
    // The y axis points up, which is -90 degrees where y grows downwards, so at rotation 0 its
    // angle is -90.
    const double theta = mGroup->rotation() - (xAxis ? 0.0 : 90.0);
    const QPointF end = mapFromItem(mGroup, line->line().p2());
    // With the frame unknown the rectangle is invalid, and the arrow goes to the end of its line
    // as if there were no border.
    if (!visible.isValid() || visible.contains(end)) {
        arrow->setPos(line->line().p2());
        return;
    }
    QPointF crossing;
    // Just the arrowhead moves to the border; the line keeps its full length, which GetAxesSize
    // and Save rely on. If no crossing is found, the arrow stays where it was.
    if (OverlayGeometry::RectBorderPointAlongAngle(visible, QLineF(mGroup->pos(), end), theta, crossing))
        arrow->setPos(mGroup->mapFromParent(crossing));
}

void ZCoordinates::PlaceLabel(bool xAxis, const QRectF& inside)
{
    ZSimpleTextPrimitive* label = xAxis ? mXLabelItem : mYLabelItem;
    ZCirclePrimitive* anchor = xAxis ? mXLabelAnchor : mYLabelAnchor;
    ZArrowPrimitive* arrow = xAxis ? mXArrow : mYArrow;
    const double theta = mGroup->rotation();
    const double direction = (theta - (xAxis ? 0.0 : 90.0)) / OverlayGeometry::RadiansToDegrees;
    const QRectF bounds = label->boundingRect();
    // The label is first shifted by half its size and then turned, so from here on its pos() is
    // its centre and it lies at the angle of the axes.
    label->setTransform(QTransform::fromTranslate(-bounds.width() / 2.0, -bounds.height() / 2.0)
        * QTransform().rotate(theta));
    // Half the diagonal is enough room at any angle: a text of 30 by 40 gives 25.
    const double d = std::hypot(bounds.width(), bounds.height()) / 2.0;
    const QPointF u(std::cos(direction), std::sin(direction));
    QGraphicsItem* parent = label->parentItem();
    const auto toParent = [this, parent](const QPointF& groupPoint) {
        const QPointF scenePoint = mGroup->mapToScene(groupPoint);
        return parent ? parent->mapFromScene(scenePoint) : scenePoint;
    };
    const auto fits = [this, label, &inside] {
        return !inside.isValid() || inside.contains(mapRectFromItem(label, label->boundingRect()));
    };
    anchor->setPos(arrow->pos());
    // First choice: beyond the arrowhead in the direction of the axis, a little further out for
    // the y axis.
    label->setPos(toParent(anchor->pos()) + (xAxis ? 1.0 : 1.3) * d * u);
    if (fits())
        return;
    const QPointF tip = arrow->pos();
    // Second choice: beside the arrowhead, across the axis. The x label tries below and then
    // above, the y label right and then left, as seen in the group.
    const QPointF first = xAxis ? QPointF(0.0, d) : QPointF(d, 0.0);
    for (const QPointF& offset : { first, -first }) {
        anchor->setPos(tip + offset);
        label->setPos(toParent(anchor->pos()));
        if (fits())
            return;
    }
    // At an edge of the picture neither side fits: pushed inside as far as it lies out.
    const QRectF placed = mapRectFromItem(label, label->boundingRect());
    // At most one of the two terms differs from zero when the label is smaller than the area. With
    // the right edge at 798 and the label reaching 810, dx is -12.
    const double dx
        = std::max(inside.left() - placed.left(), 0.0) + std::min(inside.right() - placed.right(), 0.0);
    const double dy
        = std::max(inside.top() - placed.top(), 0.0) + std::min(inside.bottom() - placed.bottom(), 0.0);
    // The shift is mapped as the difference of two points, so that the offset between the
    // coordinate systems drops out and just the movement remains.
    const QPointF from = mapToScene(QPointF(0.0, 0.0));
    const QPointF to = mapToScene(QPointF(dx, dy));
    label->setPos(
        label->pos() + (parent ? parent->mapFromScene(to) - parent->mapFromScene(from) : to - from));
}

void ZCoordinates::Update()
{
    if (!HasLabels())
        return;
    const QRectF visible = VisibleRect();
    QRectF inside = visible.adjusted(2.0, 2.0, -2.0, -2.0);
    const double h = GetAxesSize().height();
    // The arrow is placed before its label, because PlaceLabel starts from the arrow's position.
    PlaceAxisEnd(true, visible);
    {
        DepthGuard guard(mUpdateDepth);
        // The x rotation anchor goes halfway between the origin and the arrowhead, so it stays in
        // reach when the axis runs out of the picture. With h = 200 and the arrow at (300, 200) it
        // comes to (150, 200). The handle takes this place at the next MoveHandleOnto.
        mXRotationAnchor->setPos((QPointF(0.0, h) + mXArrow->pos()) / 2.0);
    }
    PlaceLabel(true, inside);
    PlaceAxisEnd(false, visible);
    PlaceLabel(false, inside);
}

void ZCoordinates::UpdateAppearance()
{
    const QColor color = GetEffectiveColor();
    QPen pen(color, GetPenWidth(), IsDimmed() ? Qt::DotLine : Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    pen.setCosmetic(true);
    mXLine->setPen(pen);
    mYLine->setPen(pen);
    for (ZArrowPrimitive* arrow : { mXArrow, mYArrow }) {
        arrow->setPen(pen);
        arrow->setBrush(QBrush(color));
    }
    mXHiddenText->setDefaultTextColor(color);
    mYHiddenText->setDefaultTextColor(color);
    mCornerHandle->hide();
    if (!HasLabels())
        return;
    mXLabelItem->setBrush(QBrush(color));
    mYLabelItem->setBrush(QBrush(color));
}

void ZCoordinates::PlaceDefault()
{
    DepthGuard guard(mUpdateDepth);
    // With no frame yet, mInitialized stays false and OnVideoInfoChanged tries again once the
    // video is known.
    if (FrameSize().isEmpty())
        return;
    if (IVideoOverlayApplicationServicesProvider* services = GetVideoAnalysisServices()) {
        mXLabel = services->GetDefaultXAxisLabel();
        mYLabel = services->GetDefaultYAxisLabel();
    }
    const QRectF rect = DefaultAxesRect();
    LayoutAxes(rect.bottomLeft(), rect.size(), 0.0);
    SyncHandles();
    Update();
    mInitialized = true;
}

void ZCoordinates::SetInitialPosition()
{
    PlaceDefault();
    ZToolObject::SetInitialPosition();
}

void ZCoordinates::OnVideoInfoChanged(const OrvikVideo::VideoInfo&)
{
    // Axes that were already placed, loaded or copied are left alone when the video information
    // changes.
    if (!mInitialized)
        PlaceDefault();
}

// Brings origin and angle back to the default but keeps the length of the axes.
void ZCoordinates::ResetAxes()
{
    const QRectF rect = DefaultAxesRect();
    mGroup->setRotation(0.0);
    mDragging = true;
    {
        DepthGuard guard(mUpdateDepth);
        // Guarded, so the handler ignores this move; MoveOrigin then brings the group and the
        // other handles after it.
        mOriginHandle->setPos(rect.bottomLeft());
    }
    MoveOrigin(mOriginHandle->pos());
    mDragging = false;
    Update();
    if (!mLoading)
        ObjectChanged.Raise(this, OverlayObjectChangeEventArgs());
}

void ZCoordinates::MoveOrigin(const QPointF& position)
{
    // The origin handle is left out below, since it is the one being moved and its new position is
    // set by the caller.
    DepthGuard guard(mUpdateDepth);
    mGroup->setPos(mapFromParent(position));
    mGroup->update();
    MoveHandleOnto(mXRotationHandle, mXRotationAnchor);
    MoveHandleOnto(mYRotationHandle, mYRotationAnchor);
    MoveHandleOnto(mCornerHandle, mCornerAnchor);
}

void ZCoordinates::OnAxesHandleMoving(QGraphicsItem* handle, QPointF& position)
{
    // A move made by this class itself, not a drag.
    if (mUpdateDepth != 0)
        return;
    DepthGuard guard(mUpdateDepth);
    const QSizeF frame = FrameSize();
    // A NaN would pass through std::clamp unchanged and reach the group, so the handle's present
    // position is used instead.
    if (!IsFinite(position))
        position = handle->pos();
    if (!frame.isEmpty()) {
        // position is a reference, so the handle takes the limited value too: in a frame 800 wide,
        // 900 becomes 800.
        position.setX(std::clamp(position.x(), 0.0, frame.width()));
        position.setY(std::clamp(position.y(), 0.0, frame.height()));
    }
    if (handle == mOriginHandle) {
        // The origin sits on the handle itself.
        MoveOrigin(position);
    } else {
        const QPointF origin = mOriginHandle->pos();
        const bool xAxis = handle == mXRotationHandle;
        // Dropped onto the origin a rotation handle gives no direction: the angle stays.
        if (std::abs(position.x() - origin.x()) < OverlayGeometry::Epsilon
            && std::abs(position.y() - origin.y()) < OverlayGeometry::Epsilon)
            return;
        const double theta = std::atan2(position.y() - origin.y(), position.x() - origin.x())
            * OverlayGeometry::RadiansToDegrees;
        // With the origin at (100, 200), the x handle at (200, 100) gives -45 degrees. The y
        // handle at (100, 100), straight above, gives -90, and adding 90 makes it 0, the upright
        // position.
        mGroup->setRotation(xAxis ? theta : theta + 90.0);
        // The dragged handle may leave its axis during the drag; the other handles follow the new
        // angle at once.
        MoveHandleOnto(
            xAxis ? mYRotationHandle : mXRotationHandle, xAxis ? mYRotationAnchor : mXRotationAnchor);
        MoveHandleOnto(mCornerHandle, mCornerAnchor);
    }
    if (!mLoading)
        ObjectChanged.Raise(this, OverlayObjectChangeEventArgs());
}

void ZCoordinates::OnHandleDragFinished(QGraphicsItem* handle, const QPointF& position)
{
    ZToolObject::OnHandleDragFinished(handle, position);
    DepthGuard guard(mUpdateDepth);
    // After the drag the handles return to their anchors, which also brings back a rotation handle
    // that was dropped off its axis or onto the origin.
    MoveHandleOnto(mOriginHandle, mOriginAnchor);
    MoveHandleOnto(mXRotationHandle, mXRotationAnchor);
    MoveHandleOnto(mYRotationHandle, mYRotationAnchor);
}

void ZCoordinates::OnOverlayStateChanged(OverlayState::Enum state)
{
    // States other than these two leave the handles as they are. A handle's own mHidden takes
    // precedence, and the origin handle also stays hidden while the origin is bound to another
    // object.
    if (state == OverlayState::UserInteraction) {
        mXRotationHandle->setVisible(!mXRotationHandle->mHidden);
        mYRotationHandle->setVisible(!mYRotationHandle->mHidden);
        mOriginHandle->setVisible(!mOriginHandle->mHidden && !mOriginBinding);
    } else if (state == OverlayState::Inactive) {
        mXRotationHandle->hide();
        mYRotationHandle->hide();
        mOriginHandle->hide();
    }
}

void ZCoordinates::OnScaleChanged(double)
{
    Update();
}

void ZCoordinates::SetOriginBinding(IOverlayObject* binding)
{
    // Passing null ends the binding and lets the origin handle show again, unless it is marked
    // hidden.
    mOriginBinding = binding;
    mOriginHandle->setVisible(!mOriginHandle->mHidden && !mOriginBinding);
}

void ZCoordinates::CopyFrom(ZCoordinates* other)
{
    if (!other || other == this)
        return;
    CopyColor(other);
    {
        DepthGuard guard(mUpdateDepth);
        mXLabel = other->mXLabel;
        mYLabel = other->mYLabel;
        // Size and angle are read from the other tool's lines and group, so its handles play no
        // part; SyncHandles places this tool's own handles afterwards.
        LayoutAxes(other->mGroup->pos(), other->GetAxesSize(), other->GetAxesRotation());
    }
    SyncHandles();
    Update();
    mInitialized = true;
}

void ZCoordinates::SetToolTip(const QString& text)
{
    for (ZDragHandle* handle : qAsConst(mHandles))
        handle->setToolTip(text);
    for (QGraphicsItem* item : std::initializer_list<QGraphicsItem*> {
             mXLine, mYLine, mXArrow, mYArrow, mXHiddenText, mYHiddenText })
        item->setToolTip(text);
}

void ZCoordinates::SetVisible(bool visible)
{
    ZToolObject::SetVisible(visible);
    // The labels are not children of the tool and have to be switched separately.
    for (QGraphicsItem* item : qAsConst(mLabelItems))
        item->setVisible(visible);
}

void ZCoordinates::Save(QDomElement& element)
{
    ZToolObject::Save(element);
    XmlWritePointElement(element, OriginElement, GetOriginInOverlay());
    // Six significant digits: 12.3456789 is saved as 12.3457.
    element.setAttribute(RotationAttribute, QString::number(GetAxesRotation(), 'g', 6));
    XmlWriteSizeElement(element, SizeElement, GetAxesSize());
}

void ZCoordinates::Load(QDomElement& element)
{
    // Set first, so that a later change of the video information doesn't put the default axes over
    // the loaded ones.
    mInitialized = true;
    mLoading = true;
    {
        // The saved handle points follow from the geometry below.
        DepthGuard guard(mUpdateDepth);
        ZToolObject::Load(element);
    }
    const QSizeF frame = FrameSize();
    const QRectF fallback = DefaultAxesRect();
    QPointF origin(0.0, 0.0);
    XmlReadPointElement(element, OriginElement, origin);
    if (!IsFinite(origin)) {
        qWarning() << "ZCoordinates::Load : \"Origin\" is not finite; the default origin taken";
        origin = fallback.bottomLeft();
    } else if (!frame.isEmpty() && !QRectF(QPointF(0.0, 0.0), frame).contains(origin)) {
        qWarning() << "ZCoordinates::Load : \"Origin\"" << origin << "lies outside the frame; moved inside";
        // In a frame of 800 by 400 a saved origin of (900, -5) becomes (800, 0).
        origin = QPointF(
            std::clamp(origin.x(), 0.0, frame.width()), std::clamp(origin.y(), 0.0, frame.height()));
    }
    double rotation = 0.0;
    // A missing attribute quietly means 0; a text that is present but unusable is logged, cut to
    // 64 characters.
    if (element.hasAttribute(RotationAttribute)
        && (!XmlParseDouble(element.attribute(RotationAttribute), rotation) || !std::isfinite(rotation))) {
        qWarning().noquote() << QStringLiteral(
            "ZCoordinates::Load : \"Rotation\" \"%1\" is no number; 0 taken")
                                    .arg(element.attribute(RotationAttribute).left(64));
        rotation = 0.0;
    }
    // The negative start value fails the test below, so a file without a size takes the default
    // one, and the warning is kept for an element that is present.
    QSizeF size(-1.0, -1.0);
    XmlReadSizeElement(element, SizeElement, size);
    // For 800 by 400 the limit is 3200 on either side.
    const double largest = frame.isEmpty() ? 1e6 : 4.0 * std::max(frame.width(), frame.height());
    // NaN has to be tested by itself, because comparisons with it are false and would let it pass.
    if (!std::isfinite(size.width()) || !std::isfinite(size.height()) || size.width() <= 0.0
        || size.height() <= 0.0 || size.width() > largest || size.height() > largest) {
        if (element.firstChildElement(SizeElement).isElement())
            qWarning() << "ZCoordinates::Load : \"Size\"" << size << "unusable; the default size taken";
        size = fallback.isValid() ? fallback.size() : QSizeF(100.0, 100.0);
    }
    {
        DepthGuard guard(mUpdateDepth);
        // The saved origin is in the overlay's coordinates, while LayoutAxes expects the tool's.
        LayoutAxes(mapFromParent(origin), size, rotation);
    }
    mLoading = false;
    SyncHandles();
    Update();
}
