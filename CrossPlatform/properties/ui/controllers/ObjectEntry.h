#pragma once

class QObject;

// One object an object controller shows, with whether its edits are recorded as undo steps. The
// controller does not own the object; it follows the object's destruction. A plain value.
struct ObjectEntry
{
    QObject* object = nullptr;
    // When false, edits of the object's properties are written but never recorded.
    bool recordUndo = true;
};
