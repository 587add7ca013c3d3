/*
 * Keeps one process-wide set of overlays and the free functions around it. CreateVideoOverlay
 * builds an overlay, fills it by start mode and then registers it; DeleteVideoOverlay destroys it,
 * and VideoOverlays hands out the live set, so deleting overlays while iterating needs a copy.
 */
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZVideoOverlay.h"

#include <QDebug>

QSet<IVideoOverlay*>& ZVideoOverlay::Overlays()
{
    static QSet<IVideoOverlay*> overlays;
    return overlays;
}

const QSet<IVideoOverlay*>& VideoOverlays()
{
    return ZVideoOverlay::Overlays();
}

IVideoOverlay* CreateVideoOverlay(QGraphicsObject* parent, OrvikVideo::IVideoOverlayOwner* owner,
    int startMode, IVideoOverlay* source, const OverlayObjectCreators& creators)
{
    auto* overlay = new ZVideoOverlay(parent, creators);
    overlay->SetOwner(owner);
    // Any mode other than 0 or 1 leaves the overlay without an initial position or copied content,
    // yet it is still registered.
    if (startMode == 0) {
        overlay->SetInitialPosition();
    } else if (startMode == 1) {
        if (auto* from = dynamic_cast<ZVideoOverlay*>(source))
            overlay->CopyFrom(from);
        else
            qWarning() << "CreateVideoOverlay : no overlay to copy from; the new one is empty";
    }
    ZVideoOverlay::Overlays().insert(overlay);
    return overlay;
}

bool DeleteVideoOverlay(IVideoOverlay* overlay)
{
    if (!overlay)
        return true;
    // The overlay leaves the set in its destructor.
    delete dynamic_cast<QGraphicsItem*>(overlay);
    return true;
}

IAppearanceProvider* FindAppearanceProvider(QGraphicsItem* item)
{
    return dynamic_cast<IAppearanceProvider*>(FindVideoOverlay(item));
}
