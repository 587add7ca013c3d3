#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZOverlayObject.h"

#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IVideoOverlay.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/OverlayObjectType.h"

#include <QDebug>
#include <QDomElement>
#include <QGraphicsSceneContextMenuEvent>

namespace {
const QString TypeAttribute = QStringLiteral("Type");
}

ZOverlayObject::ZOverlayObject(QGraphicsObject* parent)
    : QGraphicsObject(parent)
    , mParentItem(parent)
{
}

ZOverlayObject::~ZOverlayObject()
{
    // A parent that is itself being destroyed is no overlay object any more; one we were moved away
    // from may be gone: only the current parent hears of it.
    if (mParentItem && mParentItem == parentItem()) {
        if (ZOverlayObject* parent = dynamic_cast<ZOverlayObject*>(mParentItem))
            parent->OnChildObjectDeleted(this);
    }
}

IVideoOverlay* ZOverlayObject::GetVideoOverlay()
{
    return dynamic_cast<IVideoOverlay*>(mParentItem);
}

void ZOverlayObject::OnChildObjectDeleted(ZOverlayObject*)
{
}

void ZOverlayObject::SetInitialPosition()
{
}

QRectF ZOverlayObject::boundingRect() const
{
    return childrenBoundingRect();
}

void ZOverlayObject::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*)
{
}

void ZOverlayObject::Save(QDomElement& element)
{
    element.setAttribute(TypeAttribute, OverlayObjectType::SavedName(mObjectType));
}

void ZOverlayObject::Load(QDomElement& element)
{
    if (element.hasAttribute(TypeAttribute)) {
        const QString name = element.attribute(TypeAttribute);
        if (!OverlayObjectType::FromSavedName(name, mObjectType)) {
            qWarning().noquote() << QStringLiteral("ZOverlayObject::Load : unknown \"Type\" \"%1\"; kept %2")
                                        .arg(name.left(64), OverlayObjectType::SavedName(mObjectType));
        }
    }
    mLoaded = true;
}

void ZOverlayObject::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    // An object nobody offers a menu for passes the click on to the items below it (in the end the
    // overlay, whose menu always opens).
    if (ContextMenuRequested.HandlerCount() == 0) {
        event->ignore();
        return;
    }
    ContextMenuRequested.Raise(this, ContextMenuRequestEventArgs(event));
}
