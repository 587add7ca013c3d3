/*
 * Builds a picture and text row for each container the action is shown in, since QWidgetAction
 * asks createWidget for a widget per container. The given parent owns the row, and the row owns
 * its layout and labels.
 */
#include "CrossPlatform/timers/ImageTextWidgetAction.h"

#include <QHBoxLayout>
#include <QLabel>

ImageTextWidgetAction::ImageTextWidgetAction(
    const QPixmap& picture, const QString& text, int value, QObject* parent)
    : QWidgetAction(parent)
    , mPicture(picture)
    , mText(text)
    , mValue(value)
{
    setText(text);
}

QWidget* ImageTextWidgetAction::createWidget(QWidget* parent)
{
    auto* entry = new QWidget(parent);
    auto* layout = new QHBoxLayout(entry);
    auto* picture = new QLabel(entry);
    picture->setPixmap(mPicture);
    auto* text = new QLabel(entry);
    // Timer names come from the catalog and from files.
    text->setTextFormat(Qt::PlainText);
    text->setText(mText);
    layout->addWidget(picture);
    layout->addWidget(text, 1);
    return entry;
}
