#include "CrossPlatform/sensorsetup/DisplacementSensorWidget.h"

DisplacementSensorWidget::DisplacementSensorWidget(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("DisplacementSensorWidget"));
    hide();
}

DisplacementSensorWidget::~DisplacementSensorWidget() = default;
