#pragma once

class QGraphicsSceneMouseEvent;
class QTouchEvent;

// Fills a scene mouse event from the first point of a touch (which must have one), as the left button
// pressed there, with the touch's modifiers and the accepted flag cleared. The graphics controls turn
// touch into their own mouse handling with it.
void FillMouseEventFromTouch(QGraphicsSceneMouseEvent& mouse, const QTouchEvent& touch);
