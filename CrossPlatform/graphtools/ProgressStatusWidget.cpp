#include "CrossPlatform/graphtools/ProgressStatusWidget.h"

#include <QLabel>
#include <QPalette>
#include <QVBoxLayout>

namespace {

constexpr int StatusStatusMargin = 10;

void SetStatusTextColour(QLabel* label, const QColor& colour)
{
    QPalette palette = label->palette();
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive })
        palette.setBrush(group, QPalette::WindowText, QBrush(colour, Qt::SolidPattern));
    label->setPalette(palette);
}

} // namespace

ProgressStatusWidget::ProgressStatusWidget(QWidget* parent)
    : QWidget(parent)
    , mLabel(new QLabel(this))
{
    mLabel->setObjectName(QStringLiteral("CurveFitStatusLabel"));
    mLabel->setWordWrap(true);
    mLabel->setMargin(StatusStatusMargin);
    SetStatusTextColour(mLabel, Qt::white);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mLabel);
}

void ProgressStatusWidget::SetText(const QString& text, const QColor& colour)
{
    if (mLabel->palette().color(QPalette::Active, QPalette::WindowText) != colour)
        SetStatusTextColour(mLabel, colour);
    mLabel->setText(text);
}
