/*
 * Begins with no sensor set; the constructor only forwards the parent.
 */
#include "CrossPlatform/propertyadapters/SensorItemLineEdit.h"

SensorItemLineEdit::SensorItemLineEdit(QWidget* parent)
    : QLineEdit(parent)
{
}
