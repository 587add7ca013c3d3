/*
 * Keeps what the overlay's tools share: handles, label items, colour, thickness, opacity,
 * precision and visibility. A drag enters at OnHandleDragStarted, passes through OnHandleMoving,
 * which calls Update, and ends at OnHandleDragFinished; PointsChanging carries the points from
 * before it and PointsChanged those after. The style setters store their value and then refresh
 * the drawing. What is shown combines the tool's own mVisible with the overlay's switches.
 * ConnectHandles reaches just the handles already in mHandles, and saved points are matched to
 * handles by their order.
 */
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZToolObject.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikGUILib/CrossPlatform/plot/model/ColorElements.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IAppearanceProvider.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IVideoOverlay.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/LineThickness.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/OverlayObjectType.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZDragHandle.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QBrush>
#include <QDebug>
#include <QDomElement>
#include <QGraphicsSceneContextMenuEvent>
#include <QHash>
#include <QPen>

#include <cmath>

namespace {
const QString LineThicknessAttribute = QStringLiteral("LineThickness");
const QString ApplyOpacityAttribute = QStringLiteral("ApplyOpacity");
const QString OpacityAttribute = QStringLiteral("Opacity");
const QString ColorElement = QStringLiteral("Color");
const QString VisibleAttribute = QStringLiteral("Visible");
const QString PrecisionAttribute = QStringLiteral("Precision");
const QString ToolPositionElement = QStringLiteral("ToolPosition");
const QString PointElement = QStringLiteral("Point");
// The number formatter keeps its fixed decimals to this range.
constexpr int MaxPrecision = 15;

// Per overlay, the offset of the last tool of each kind placed on it.
QHash<const IVideoOverlay*, QHash<int, QSizeF>>& PlacementOffsets()
{
    // Keyed by address, so an overlay's entry has to be removed when it goes; a later overlay at
    // the same address would otherwise continue its offsets.
    static QHash<const IVideoOverlay*, QHash<int, QSizeF>> offsets;
    return offsets;
}

// Both the offset of an unshifted tool and the value the first step is added to.
const QSizeF EmptyOffset(-1.0, -1.0);
} // namespace

ZToolObject::ZToolObject(QGraphicsObject* overlay)
    : ZOverlayObject(overlay)
    , mVisible(isVisible())
{
    setAcceptHoverEvents(false);
    setAcceptedMouseButtons(Qt::RightButton);
    if (IVideoOverlay* videoOverlay = GetVideoOverlay())
        videoOverlay->VideoInfoChanged.AddHandler(ZOneArgDelegate(this, &ZToolObject::OnVideoInfoChanged));
}

ZToolObject::~ZToolObject()
{
    // The derived parts are already destroyed here, so a listener reaches no override of a derived
    // tool.
    ObjectDeleted.Raise(this);
    DisconnectHandles();
}

// Searches from the current parent upwards, while GetVideoOverlay looks only at the parent given
// at construction. Null when no overlay is found or it provides no appearance.
IAppearanceProvider* ZToolObject::GetAppearance()
{
    return dynamic_cast<IAppearanceProvider*>(FindVideoOverlay(parentItem()));
}

void ZToolObject::SetVisible(bool visible)
{
    // The tool's own wish is kept apart from what is shown, so UpdateVisibility can bring the tool
    // back once the overlay allows it.
    mVisible = visible;
    IVideoOverlay* overlay = GetVideoOverlay();
    setVisible(visible && (!overlay || overlay->GetToolsTracksVisible()));
    const bool overlayShown = !overlay || overlay->GetOverlayState() != OverlayState::Off;
    // Label items can hang on another parent than the tool, so hiding the tool does not hide them
    // by itself.
    for (QGraphicsItem* item : qAsConst(mLabelItems))
        item->setVisible(visible && overlayShown);
    VisibilityChanged.Raise(this);
}

void ZToolObject::SetColor(QColor color)
{
    // The tool colour stays opaque; transparency is held in mOpacity and joined to it only in
    // GetEffectiveColor.
    color.setAlpha(255);
    mColor = color;
    SetHandleColor(mColor);
    UpdateAppearance();
}

void ZToolObject::SetPrecision(int precision)
{
    mPrecision = precision;
    Update();
}

void ZToolObject::SetLineThickness(int thickness)
{
    mLineThickness = thickness;
    UpdateAppearance();
}

void ZToolObject::SetApplyOpacity(bool apply)
{
    mApplyOpacity = apply;
    UpdateAppearance();
}

void ZToolObject::SetOpacity(int opacity)
{
    mOpacity = opacity;
    UpdateAppearance();
}

ZDataValue ZToolObject::GetValue()
{
    return ZDataValue();
}

QVector<QPointF> ZToolObject::GetHandlePositions()
{
    QVector<QPointF> positions;
    positions.reserve(mHandles.size());
    for (ZDragHandle* handle : qAsConst(mHandles))
        positions.append(handle->pos());
    return positions;
}

// Moves the handles without raising PointsChanging or PointsChanged. With two handles, three
// points log a warning and drop the third; a single point leaves the second handle in place and
// mPoints with one entry.
void ZToolObject::SetHandlePositions(const QVector<QPointF>& points)
{
    mPoints.clear();
    if (points.size() > mHandles.size()) {
        qWarning().noquote() << QStringLiteral(
            "ZToolObject::SetHandlePositions : %1 points for %2 handles; the rest dropped")
                                    .arg(points.size())
                                    .arg(mHandles.size());
    }
    const int count = std::min(points.size(), mHandles.size());
    for (int i = 0; i < count; ++i) {
        QPointF point = points.at(i);
        // A damaged file's point that is not finite leaves its handle where it is.
        if (!std::isfinite(point.x()) || !std::isfinite(point.y())) {
            qWarning().noquote() << QStringLiteral(
                "ZToolObject::SetHandlePositions : point %1 of kind %2 is not "
                "finite; the handle stays")
                                        .arg(i)
                                        .arg(mObjectType);
            point = mHandles.at(i)->pos();
        }
        // The substituted position is appended too, so indexes in mPoints keep matching those in
        // mHandles.
        mPoints.append(point);
        mHandles.at(i)->setPos(point);
    }
    Update();
}

void ZToolObject::SetDataToken(const ZDataToken& token)
{
    // Only these four parts are taken over from the given token.
    mDataToken
        = ZDataToken(token.GetEUID(), token.GetDataSetID(), token.GetDataSourceType(), token.GetUnitType());
}

void ZToolObject::StoreValue()
{
    // Each measuring tool stores into the storage it creates; without one there is nothing to do.
    if (!HasDataStorage())
        return;
}

// Moves nothing: the handles' present positions become the recorded points.
void ZToolObject::SetInitialPosition()
{
    mPoints = GetHandlePositions();
}

double ZToolObject::GetLineWidth()
{
    IAppearanceProvider* appearance = GetAppearance();
    return appearance ? appearance->GetLineWidth(mLineThickness) : 0.0;
}

void ZToolObject::SetSelected(bool selected)
{
    mSelected = selected;
    SetDimmed(!selected);
}

void ZToolObject::SetEnabled(bool enabled)
{
    mEnabled = enabled;
    // Only an enabled, unselected tool is dimmed; a disabled one is drawn at full width whether or
    // not it is selected.
    SetDimmed(enabled && !mSelected);
    for (ZDragHandle* handle : qAsConst(mHandles))
        handle->setVisible(enabled && !handle->mHidden);
    for (QGraphicsItem* item : qAsConst(mLabelItems))
        item->setEnabled(enabled);
}

void ZToolObject::Hide()
{
    SetVisible(false);
}

// Recomputes what is shown after the overlay's switches change. It leaves mVisible alone and
// raises no VisibilityChanged, since the tool's own setting is the same.
void ZToolObject::UpdateVisibility()
{
    IVideoOverlay* overlay = GetVideoOverlay();
    const bool shown = mVisible && (!overlay || overlay->GetToolsTracksVisible());
    setVisible(shown);
    const bool overlayShown = !overlay || overlay->GetOverlayState() != OverlayState::Off;
    for (QGraphicsItem* item : qAsConst(mLabelItems))
        item->setVisible(shown && overlayShown);
}

void ZToolObject::SetDimmed(bool dimmed)
{
    mDimmed = dimmed;
    UpdateAppearance();
}

void ZToolObject::CopyColor(ZToolObject* other)
{
    // Goes through SetColor so that the handles are recoloured as well.
    if (other)
        SetColor(other->GetColor());
}

void ZToolObject::SetHandlesAcceptHover(bool accept)
{
    for (ZDragHandle* handle : qAsConst(mHandles))
        handle->setAcceptHoverEvents(accept);
}

void ZToolObject::SetHandlesVisible(bool visible)
{
    // A handle marked mHidden stays hidden even when the others are shown.
    for (ZDragHandle* handle : qAsConst(mHandles))
        handle->setVisible(visible && !handle->mHidden);
}

// An item deleted elsewhere must be taken out here first, because the visibility and enabling
// loops dereference each entry.
void ZToolObject::RemoveLabelItem(QGraphicsItem* item)
{
    mLabelItems.removeOne(item);
}

void ZToolObject::OnHandleDragStarted(QGraphicsItem*, const QPointF&)
{
    mDragging = true;
    // Taken before the handle moves, so listeners of PointsChanging get the positions to return
    // to.
    mPoints = GetHandlePositions();
    PointsChanging.Raise(this, mPoints);
    IVideoOverlay* overlay = GetVideoOverlay();
    if (!overlay)
        return;
    // The dragged tool is drawn emphasised, every other one de-emphasised.
    const QList<IOverlayMeasurementTool*> tools = overlay->GetToolObjects();
    for (IOverlayMeasurementTool* tool : tools) {
        if (ZToolObject* toolObject = dynamic_cast<ZToolObject*>(tool))
            toolObject->SetDimmed(toolObject != this);
    }
}

// Runs while the move is still a proposal, so the handle's pos() is the old point during Update.
// An override can change the position by reference to hold the handle back.
void ZToolObject::OnHandleMoving(QGraphicsItem*, QPointF&)
{
    Update();
}

void ZToolObject::OnHandleDragFinished(QGraphicsItem*, const QPointF&)
{
    mDragging = false;
    PointsChanged.Raise(this, GetHandlePositions());
}

// For moves made without dragging a handle. It must run before the handles move, as it records the
// old points; EndPointsChange then reports the new ones. mDragging is not touched.
void ZToolObject::BeginPointsChange()
{
    mPoints = GetHandlePositions();
    PointsChanging.Raise(this, mPoints);
}

void ZToolObject::EndPointsChange()
{
    PointsChanged.Raise(this, GetHandlePositions());
}

void ZToolObject::OnHandleContextMenu(QGraphicsItem*, const ContextMenuRequestEventArgs& arguments)
{
    // A tool nobody offers a menu for leaves the click to the overlay below.
    if (ContextMenuRequested.HandlerCount() == 0) {
        // Ignoring the event lets Qt pass it on; the arguments may carry no event.
        if (arguments.mEvent)
            arguments.mEvent->ignore();
        return;
    }
    ContextMenuRequested.Raise(this, arguments);
}

void ZToolObject::OnVideoInfoChanged(const OrvikVideo::VideoInfo&)
{
}

double ZToolObject::GetPenWidth()
{
    // Dimming takes off half a unit: thickness 1 gives 2.0 dimmed and 2.5 emphasised.
    return mLineThickness + 1.0 + (mDimmed ? 0.0 : 0.5);
}

void ZToolObject::SetHandleColor(const QColor& color)
{
    for (ZDragHandle* handle : qAsConst(mHandles)) {
        handle->mColor = color;
        // Handles are always half transparent, whatever opacity the tool has.
        handle->mColor.setAlpha(128);
        // The same hue at full saturation and brightness: a dark red (128, 0, 0) highlights as
        // (255, 0, 0). A grey has hue -1 and highlights as white.
        handle->mHighlightColor = QColor::fromHsv(color.hsvHue(), 255, 255, 255);
        handle->setPen(QPen(handle->mColor));
        handle->setBrush(QBrush(handle->mColor));
    }
}

QColor ZToolObject::GetEffectiveColor()
{
    QColor color = GetColor();
    if (GetApplyOpacity())
        color.setAlpha(GetOpacity());
    return color;
}

// Belongs to the end of an overlay's life, since the offsets are kept under its address.
void ZToolObject::RemovePlacementOffsets(const IVideoOverlay* overlay)
{
    PlacementOffsets().remove(overlay);
}

// Staggers new tools so they do not cover each other. On a 1600 x 800 frame the step is 100 x 50:
// the overlay's first tool gets (-1, -1), the next of its kind (99, 49), then (199, 99). A first
// tool of another kind already starts at (99, 49).
QSizeF ZToolObject::NextPlacementOffset()
{
    IVideoOverlay* overlay = GetVideoOverlay();
    if (!overlay)
        return EmptyOffset;
    auto& offsets = PlacementOffsets();
    QSizeF offset = EmptyOffset;
    const auto found = offsets.constFind(overlay);
    if (found != offsets.constEnd()) {
        const QSizeF frame(overlay->GetVideoInfo().mFrameSize);
        offset = found->value(mObjectType, EmptyOffset) + frame / 16.0;
        // Starts over before a tool leaves the frame: in that example (1499, 749) still passes,
        // but the next, (1599, 799), exceeds 1584 x 784 and becomes (-1, -1). An empty frame
        // always ends here as well.
        if (offset.width() >= frame.width() - 16.0 || offset.height() >= frame.height() - 16.0)
            offset = EmptyOffset;
    }
    offsets[overlay][mObjectType] = offset;
    return offset;
}

void ZToolObject::ConnectHandles()
{
    for (ZDragHandle* handle : qAsConst(mHandles)) {
        handle->DragStarted.AddHandler(ZTwoArgDelegate(this, &ZToolObject::OnHandleDragStarted));
        handle->PositionChanging.AddHandler(ZTwoArgDelegate(this, &ZToolObject::OnHandleMoving));
        handle->DragFinished.AddHandler(ZTwoArgDelegate(this, &ZToolObject::OnHandleDragFinished));
        handle->ContextMenuRequested.AddHandler(ZTwoArgDelegate(this, &ZToolObject::OnHandleContextMenu));
    }
}

// Names the same object and methods as ConnectHandles; a handler added there needs its counterpart
// here, or a handle outliving the tool would call into a destroyed object.
void ZToolObject::DisconnectHandles()
{
    for (ZDragHandle* handle : qAsConst(mHandles)) {
        handle->DragStarted.RemoveHandler(ZTwoArgDelegate(this, &ZToolObject::OnHandleDragStarted));
        handle->PositionChanging.RemoveHandler(ZTwoArgDelegate(this, &ZToolObject::OnHandleMoving));
        handle->DragFinished.RemoveHandler(ZTwoArgDelegate(this, &ZToolObject::OnHandleDragFinished));
        handle->ContextMenuRequested.RemoveHandler(ZTwoArgDelegate(this, &ZToolObject::OnHandleContextMenu));
    }
}

void ZToolObject::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    // Context menus come from the handles and primitives.
    event->ignore();
}

void ZToolObject::Save(QDomElement& element)
{
    ZOverlayObject::Save(element);
    element.setAttribute(LineThicknessAttribute, LineThickness::SavedName(mLineThickness));
    XmlWriteBoolAttribute(element, ApplyOpacityAttribute, mApplyOpacity);
    XmlWriteIntAttribute(element, OpacityAttribute, mOpacity);
    WriteColorElement(element, ColorElement, mColor);
    // Saves the tool's own wish, not isVisible(), so a tool hidden only by the overlay is not
    // saved as hidden.
    XmlWriteBoolAttribute(element, VisibleAttribute, mVisible);
    XmlWriteIntAttribute(element, PrecisionAttribute, mPrecision);
    QDomElement position = element.ownerDocument().createElement(ToolPositionElement);
    element.appendChild(position);
    // Written in handle order, which is all that ties a point to its handle when loading.
    for (ZDragHandle* handle : qAsConst(mHandles))
        XmlWritePointElement(position, PointElement, handle->pos());
}

void ZToolObject::Load(QDomElement& element)
{
    // A tool's kind is its class: a saved "Type" naming another kind does not change it.
    const int kind = mObjectType;
    ZOverlayObject::Load(element);
    // A tool without a kind of its own takes the loaded one.
    if (kind != OverlayObjectType::None && mObjectType != kind) {
        qWarning().noquote() << QStringLiteral(
            "ZToolObject::Load : \"Type\" %1 on a tool of kind %2; kept the kind")
                                    .arg(OverlayObjectType::SavedName(mObjectType),
                                        OverlayObjectType::SavedName(kind));
        mObjectType = kind;
    }
    if (element.hasAttribute(LineThicknessAttribute)
        && !LineThickness::FromSavedName(element.attribute(LineThicknessAttribute), mLineThickness)) {
        qWarning().noquote() << QStringLiteral(
            "ZToolObject::Load : unknown \"LineThickness\" \"%1\"; kept %2")
                                    .arg(element.attribute(LineThicknessAttribute).left(64),
                                        LineThickness::SavedName(mLineThickness));
    }
    XmlReadBoolAttribute(element, ApplyOpacityAttribute, mApplyOpacity);
    // Read into a copy so that a bad value never reaches the member: 300 is logged and the old
    // opacity stays.
    int opacity = mOpacity;
    if (XmlReadIntAttribute(element, OpacityAttribute, opacity)) {
        if (opacity >= 0 && opacity <= 255)
            mOpacity = opacity;
        else
            qWarning() << "ZToolObject::Load : \"Opacity\"" << opacity << "outside 0 to 255; kept"
                       << mOpacity;
    }
    QColor color = mColor;
    if (ReadColorElement(element, ColorElement, color)) {
        if (color.alpha() != 255)
            qWarning() << "ZToolObject::Load : the tool colour had alpha" << color.alpha() << "; made opaque";
        color.setAlpha(255);
        mColor = color;
    }
    XmlReadBoolAttribute(element, VisibleAttribute, mVisible);
    int precision = mPrecision;
    if (XmlReadIntAttribute(element, PrecisionAttribute, precision)) {
        if (precision >= 0 && precision <= MaxPrecision)
            mPrecision = precision;
        else
            qWarning() << "ZToolObject::Load : \"Precision\"" << precision << "outside 0 to" << MaxPrecision
                       << "; kept" << mPrecision;
    }
    const QDomElement position = XmlSourceElement(element, ToolPositionElement);
    if (!position.isNull()) {
        QVector<QPointF> points;
        XmlReadPointList(position, PointElement, points);
        // Comes after the precision is read, because this call ends in Update. Without the element
        // the handles stay where they are.
        SetHandlePositions(points);
    }
    // The colour was stored directly rather than through SetColor, so the handles still need it.
    // UpdateVisibility likewise applies the loaded mVisible, without raising VisibilityChanged.
    SetHandleColor(mColor);
    UpdateVisibility();
}
