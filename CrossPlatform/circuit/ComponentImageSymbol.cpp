/*
 * Keeps up to two SVG images for a component and shows the one that fits its layout. The images
 * stay graphics children of the component throughout, while their QObject parent changes
 * separately and marks the shown one. With a single image UpdateOrientation changes nothing; after
 * SetSymbols it must run to hide one of the two.
 */
#include "CrossPlatform/circuit/ComponentImageSymbol.h"

#include "CrossPlatform/circuit/CircuitGraphicsItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphicsSvgItem.h"

#include <QSvgRenderer>

ComponentImageSymbol::ComponentImageSymbol(CircuitGraphicsItem* component)
    : QGraphicsWidget(nullptr)
    , mComponent(component)
{
}

ComponentImageSymbol::~ComponentImageSymbol()
{
    // Images whose QObject parent is the component (the shown one) are still this symbol's.
    delete mHorizontalImage;
    delete mVerticalImage;
}

ZGraphicsSvgItem* ComponentImageSymbol::MakeImage(const QString& path)
{
    auto* image = new ZGraphicsSvgItem(path, mComponent);
    image->SetSize(QSizeF(CircuitGraphicsItem::BoxSize, CircuitGraphicsItem::BoxSize));
    image->SetMovable(false);
    // Turning about the centre keeps the picture within its own square.
    image->setTransformOriginPoint(image->boundingRect().center());
    // Mouse presses pass through the picture to the component beneath.
    image->setAcceptedMouseButtons(Qt::NoButton);
    return image;
}

void ComponentImageSymbol::SetSymbol(const QString& path)
{
    delete mHorizontalImage;
    mHorizontalPath = path;
    mHorizontalImage = MakeImage(path);
    // This sets the QObject parent only; the graphics parent is still the component.
    mHorizontalImage->setParent(this);
}

void ComponentImageSymbol::SetSymbols(const QString& horizontalPath, const QString& verticalPath)
{
    delete mHorizontalImage;
    delete mVerticalImage;
    mHorizontalPath = horizontalPath;
    mVerticalPath = verticalPath;
    mHorizontalImage = MakeImage(horizontalPath);
    mVerticalImage = MakeImage(verticalPath);
}

void ComponentImageSymbol::ReloadSymbol(const QString& path)
{
    for (ZGraphicsSvgItem* image : { mHorizontalImage, mVerticalImage }) {
        // Loading into the existing renderer keeps the item with its position and visibility; only
        // the drawing changes.
        if (image && image->renderer())
            image->renderer()->load(path);
        if (image)
            image->update();
    }
}

void ComponentImageSymbol::UpdateOrientation()
{
    // A single picture turns with its component and is shown in every orientation.
    if (!mComponent || !mVerticalImage)
        return;
    const bool horizontal = mComponent->IsHorizontalLayout();
    ZGraphicsSvgItem* shown = horizontal ? mHorizontalImage : mVerticalImage;
    ZGraphicsSvgItem* hidden = horizontal ? mVerticalImage : mHorizontalImage;
    if (shown) {
        shown->setParent(mComponent);
        shown->show();
    }
    if (hidden) {
        // Only the QObject parent is cleared, so the hidden image still moves with the component
        // and is ready for the next change of layout.
        hidden->setParent(nullptr);
        hidden->hide();
    }
    update();
}

void ComponentImageSymbol::HideImages()
{
    if (mHorizontalImage)
        mHorizontalImage->hide();
    if (mVerticalImage)
        mVerticalImage->hide();
}

QRectF ComponentImageSymbol::boundingRect() const
{
    return QRectF(0, 0, CircuitGraphicsItem::BoxSize, CircuitGraphicsItem::BoxSize);
}
