/*
 * Reduces an annotation to a fixed 48 by 48 white handle, with its anchor and leader line switched
 * off. The constructor prepares the handle but adds no picture; a derived tool calls
 * CreateHandItem for that. Item ownership and saved settings are passed straight to the
 * annotation.
 */
#include "_OrvikGUILib/CrossPlatform/graphtools/ZRestrictedMoveTool.h"

#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolLine.h"
#include "framework/core/language/ZResourceManager.h"

#include <QDomElement>
#include <QGraphicsPixmapItem>
#include <QPixmap>
#include <QtDebug>

ZRestrictedMoveTool::ZRestrictedMoveTool(QGraphicsObject* parent, ZPlotArea* plotArea)
    : ZAnnotationToolBase(parent, plotArea, QSizeF(100, 100), QPointF(100, 200), QPointF(200, 100), nullptr)
{
    mFillColor = Qt::white;
    SwitchAnchorAndLineOff();
    ZAttachableAnnotation* annotation = GetAnnotation();
    // Replaces the 100 by 100 size given to the base class.
    annotation->SetBoxSize(QSizeF(48, 48));
    ZSmartToolBox* box = annotation->GetBox();
    // Equal alphas keep the handle looking the same with and without focus.
    box->mFocusedAlpha = 254;
    box->mNotFocusedAlpha = 254;
    box->mAllowResizing = false;
    annotation->SetBoxColors(Qt::white, Qt::white);
    box->mDrawBorder = false;
    // The handle keeps its pixel offset to the hidden anchor when the axes change.
    annotation->mHideBoxIfAnchorOffScreen = false;
    annotation->mBoxFollowsAxes = false;
}

// Each part is switched off twice, by the annotation's flag and on the item itself, and the update
// then asks for a repaint.
void ZRestrictedMoveTool::SwitchAnchorAndLineOff()
{
    ZAttachableAnnotation* annotation = GetAnnotation();
    annotation->mShowAnchor = false;
    annotation->GetAnchor()->SetShow(false);
    annotation->GetAnchor()->update();
    annotation->mShowLine = false;
    annotation->GetLine()->SetShow(false);
    annotation->GetLine()->update();
}

void ZRestrictedMoveTool::CreateHandItem()
{
    const QString path = ZResourceManager::GetImagePath(QStringLiteral("hand.png"));
    const QPixmap picture(path);
    if (picture.isNull())
        qWarning().noquote() << "ZRestrictedMoveTool: no hand picture at" << path;
    // The box is the parent item, so the picture moves with the handle and is deleted with it. A
    // missing file still gives a non-null item that draws nothing. Call this once, because each
    // call adds another child.
    mHandItem = new QGraphicsPixmapItem(picture, GetAnnotation()->GetBox());
    mHandItem->setPos(0, 0);
}

bool ZRestrictedMoveTool::OwnsItem(QGraphicsItem* item)
{
    return GetAnnotation()->OwnsItem(item);
}

void ZRestrictedMoveTool::WriteSettings(QDomNode& parent)
{
    GetAnnotation()->WriteSettings(parent);
}

void ZRestrictedMoveTool::ReadSettings(const QDomNode& parent)
{
    if (!GetAnnotation())
        return;
    QDomElement element = parent.toElement();
    GetAnnotation()->ReadSettings(element);
}
