/*
 * Builds a column of one wrapped label, its text taken from the string table, above a spacer.
 */
#include "CrossPlatform/outputs/InstructionOutputTextWidget.h"

#include "framework/core/language/ZResourceManager.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int InstructionText = 16542;
}

InstructionOutputTextWidget::InstructionOutputTextWidget(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Plain text: the table's wording is not markup.
    auto* text = new QLabel(ZResourceManager::GetString(InstructionText), this);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setObjectName(QStringLiteral("DigitalOutputToolInstructionalText"));
    text->setContentsMargins(0, 0, 0, 0);
    text->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    layout->addWidget(text);
    // The spacer takes the spare height while the Maximum policy keeps the label no taller than
    // its text, which holds the text at the top.
    layout->addItem(new QSpacerItem(0, 0, QSizePolicy::Preferred, QSizePolicy::Expanding));
}
