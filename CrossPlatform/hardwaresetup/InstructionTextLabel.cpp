/*
 * Ties the label's visibility to whether its text is empty.
 */
#include "CrossPlatform/hardwaresetup/InstructionTextLabel.h"

InstructionTextLabel::InstructionTextLabel(QWidget* parent)
    : QLabel(parent)
{
    // QLabel's default format would render a text that looks like HTML as rich text.
    setTextFormat(Qt::PlainText);
}

InstructionTextLabel::~InstructionTextLabel() = default;

void InstructionTextLabel::SetInstructionText(const QString& text)
{
    setVisible(!text.isEmpty());
    setText(text);
}
