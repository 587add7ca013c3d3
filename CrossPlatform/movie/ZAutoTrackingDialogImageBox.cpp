/*
 * Paints the plain frame first, then lends listeners a painter that lives only while the signal is
 * delivered.
 */
#include "CrossPlatform/movie/ZAutoTrackingDialogImageBox.h"

#include <QPainter>

ZAutoTrackingDialogImageBox::ZAutoTrackingDialogImageBox(QWidget* parent)
    : QFrame(parent)
{
}

void ZAutoTrackingDialogImageBox::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    emit paint(&painter);
}
