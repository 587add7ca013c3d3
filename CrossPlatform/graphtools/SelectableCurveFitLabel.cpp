/*
 * Offers a label with mouse-selectable text and a static helper that shortens a value to a fixed
 * width on a given QLabel.
 */
#include "CrossPlatform/graphtools/SelectableCurveFitLabel.h"

#include <QFontMetrics>
#include <QMouseEvent>

constexpr int SelectableCurveFitLabel::ValueWidth;

SelectableCurveFitLabel::SelectableCurveFitLabel(QWidget* parent)
    : SelectableCurveFitLabel(QString(), parent)
{
}

SelectableCurveFitLabel::SelectableCurveFitLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
    setTextInteractionFlags(Qt::TextSelectableByMouse);
}

void SelectableCurveFitLabel::SetElidedValue(QLabel* label, const QString& text)
{
    if (!label)
        return;
    // The label then holds the shortened text, so a double click selects that and not the full
    // value.
    label->setText(QFontMetrics(label->font()).elidedText(text, Qt::ElideRight, ValueWidth));
    label->setToolTip(text);
}

void SelectableCurveFitLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    setSelection(0, text().length());
    if (event)
        event->accept();
}
