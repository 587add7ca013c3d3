#include "CrossPlatform/journal/VNActiveThumbnailText.h"

#include <QMouseEvent>

VNActiveThumbnailText::VNActiveThumbnailText(const QString& text, QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setText(text);
    setStyleSheet(QStringLiteral("color: rgb(250,250,250);"));
}

void VNActiveThumbnailText::mousePressEvent(QMouseEvent* event)
{
    // Kept from the thumbnail: a click on a text edits it rather than starting a selection or a drag.
    if (event->button() == Qt::LeftButton)
        emit beginEditThumbnailText(true, event->modifiers());
    event->accept();
}
