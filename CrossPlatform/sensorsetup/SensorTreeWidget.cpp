#include "CrossPlatform/sensorsetup/SensorTreeWidget.h"

#include <QDebug>
#include <QKeyEvent>

SensorTreeWidget::SensorTreeWidget(QWidget* parent)
    : QTreeWidget(parent)
{
}

SensorTreeWidget::~SensorTreeWidget() = default;

void SensorTreeWidget::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && currentItem())
        emit itemClicked(currentItem(), 0);
    qDebug() << "SensorTreeWidget : key" << key;
    QTreeWidget::keyPressEvent(event);
}
