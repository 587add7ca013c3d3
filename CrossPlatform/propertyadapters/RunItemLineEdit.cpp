/*
 * Starts with mEdited null; only the widget parent is passed on.
 */
#include "CrossPlatform/propertyadapters/RunItemLineEdit.h"

RunItemLineEdit::RunItemLineEdit(QWidget* parent)
    : QLineEdit(parent)
{
}
