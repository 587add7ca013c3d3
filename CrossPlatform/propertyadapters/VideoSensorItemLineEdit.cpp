/*
 * Leaves mEdited null at first; construction just sets the parent.
 */
#include "CrossPlatform/propertyadapters/VideoSensorItemLineEdit.h"

VideoSensorItemLineEdit::VideoSensorItemLineEdit(QWidget* parent)
    : QLineEdit(parent)
{
}
