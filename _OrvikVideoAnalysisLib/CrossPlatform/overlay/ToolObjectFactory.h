#pragma once
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/OverlayObjectType.h"

#include <array>

class IVideoOverlay;
class QGraphicsObject;
class ZToolObject;

// Makes the tool of one kind as a child of the overlay.
using ToolObjectCreator = ZToolObject* (*)(QGraphicsObject* overlay);
using ToolObjectCreatorTable = std::array<ToolObjectCreator, OverlayObjectType::Count>;

// The creator of each tool kind; null for a kind whose tool does not exist yet.
const ToolObjectCreatorTable& ToolObjectCreators();

// Creates the tool of the kind on the overlay, or null: for the kinds that are no tools (0, 1, 2, 13
// and any other number), and for a single-instance kind (coordinates, calibration, location, frame
// filter, automatic tracking) the overlay already has.
ZToolObject* CreateToolObject(int kind, IVideoOverlay* overlay);
ZToolObject* CreateToolObject(int kind, IVideoOverlay* overlay, const ToolObjectCreatorTable& creators);
