#pragma once
#include <QString>
#include <Qt>

class QPainter;

// A text cut with "…" to the room it is drawn in, measured with the painter's own font on its own device
// (a printed sheet's font sizes are not the screen's). A room laid out for the text's exact width holds it
// whole: the shortfall of a rounded width is no reason to cut.
QString ElidedToRoom(const QPainter& painter, const QString& text, Qt::TextElideMode mode, qreal room);
