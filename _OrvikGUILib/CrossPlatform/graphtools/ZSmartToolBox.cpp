#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"

#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBaseObjectOwner.h"

#include <QCursor>

ZSmartToolBox::ZSmartToolBox(
    QGraphicsObject* parent, bool hideControlPointsOnFocusOut, ZSmartToolBaseObjectOwner* objectOwner)
    : QGraphicsWidget(parent)
    , mHideControlPointsOnFocusOut(hideControlPointsOnFocusOut)
    , mObjectOwner(objectOwner)
{
    setFocusPolicy(Qt::ClickFocus);
    setCursor(Qt::OpenHandCursor);
    setFlag(QGraphicsItem::ItemIsMovable);
    setFlag(QGraphicsItem::ItemIsSelectable);
    setContentsMargins(0, 0, 0, 0);
}

ZSmartToolBox::~ZSmartToolBox()
{
    if (mObjectOwner)
        mObjectOwner->ObjectDestroyed(this);
}
