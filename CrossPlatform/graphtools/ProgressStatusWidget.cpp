#include "CrossPlatform/graphtools/ProgressStatusWidget.h"

#include <QLabel>
#include <QPalette>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int StatusStatusMargin = 10;

// Text and background of at least this contrast ratio read easily.
constexpr double ReadableContrast = 4.5;

double Luminance(const QColor& colour)
{
    const auto channel
        = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF())
        + 0.0722 * channel(colour.blueF());
}

double Contrast(const QColor& a, const QColor& b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour asked for, darkened on a light background (lightened on a dark one) until it reads: the
// panel's white status text was unreadable on the light grey the editor is drawn on.
QColor Readable(QColor colour, const QColor& background)
{
    const bool darken = Luminance(background) > 0.18;
    for (int step = 0; step < 32 && Contrast(colour, background) < ReadableContrast; ++step) {
        qreal h = 0, s = 0, l = 0, a = 0;
        colour.getHslF(&h, &s, &l, &a);
        l = darken ? std::max<qreal>(0.0, l - 0.05) : std::min<qreal>(1.0, l + 0.05);
        colour.setHslF(h < 0 ? 0 : h, s, l, a);
    }
    return colour;
}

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
    const QColor readable = Readable(colour, mLabel->palette().color(QPalette::Active, QPalette::Window));
    if (mLabel->palette().color(QPalette::Active, QPalette::WindowText) != readable)
        SetStatusTextColour(mLabel, readable);
    mLabel->setText(text);
}
