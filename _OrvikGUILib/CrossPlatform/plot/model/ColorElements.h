#pragma once

class QColor;
class QDomElement;
class QDomNode;
class QString;

// The one saved form of a colour: a child element whose integer attributes "R", "G", "B" and "A" hold
// the components. Axes, render properties, plot areas, tables, meters, tools and displays all use it;
// each caller names its element. Any thread, on a document no other thread uses.

// Writes a new child element of that name, or onto the parent itself when the name is empty; false
// when there is nothing to write onto.
bool WriteColorElement(QDomElement& parent, const QString& name, const QColor& colour);
// Reads the first child element of that name. The colour changes only when every component reads as
// a whole number from 0 to 255; a missing "A" means opaque. False, with the colour kept, when the
// name is empty, the child is missing or a component is malformed (the last is logged).
bool ReadColorElement(const QDomNode& parent, const QString& name, QColor& colour);
