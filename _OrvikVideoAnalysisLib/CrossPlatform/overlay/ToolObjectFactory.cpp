/*
 * Creates an overlay tool by kind. The kind must lie in the tool range, the overlay must have a
 * QGraphicsObject to serve as parent, and a single-instance kind must not be there already; only
 * then is the creator from the table called.
 */
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ToolObjectFactory.h"

#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IVideoOverlay.h"

#include <QDebug>
#include <QGraphicsObject>

namespace {
bool IsSingleInstance(int kind)
{
    switch (kind) {
    case OverlayObjectType::CoordinatesTool:
    case OverlayObjectType::CalibrationTool:
    case OverlayObjectType::LocationTool:
    case OverlayObjectType::FrameFilter:
    case OverlayObjectType::AutotrackingTool:
        return true;
    default:
        return false;
    }
}
} // namespace

ZToolObject* CreateToolObject(int kind, IVideoOverlay* overlay)
{
    return CreateToolObject(kind, overlay, ToolObjectCreators());
}

ZToolObject* CreateToolObject(int kind, IVideoOverlay* overlay, const ToolObjectCreatorTable& creators)
{
    // This range also keeps the kind inside the table, so the lookup below needs no check of its
    // own.
    if (kind < OverlayObjectType::CoordinateSystemConverterTool || kind > OverlayObjectType::AutotrackingTool)
        return nullptr;
    QGraphicsItem* item = overlay ? overlay->GetGraphicsItem() : nullptr;
    QGraphicsObject* parent = item ? item->toGraphicsObject() : nullptr;
    if (!parent) {
        qWarning() << "CreateToolObject: no overlay to create a tool of kind" << kind << "on";
        return nullptr;
    }
    if (IsSingleInstance(kind) && overlay->GetSingleInstanceTool(kind))
        return nullptr;
    // A null entry is allowed and makes the result null without a log line.
    const ToolObjectCreator creator = creators[static_cast<std::size_t>(kind)];
    return creator ? creator(parent) : nullptr;
}
