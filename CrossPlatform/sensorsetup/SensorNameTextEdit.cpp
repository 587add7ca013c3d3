#include "CrossPlatform/sensorsetup/SensorNameTextEdit.h"

#include <QFontMetrics>

namespace {

constexpr int TextPadding = 5;
// A name of thousands of characters scrolls inside the field instead of widening the list.
constexpr int WidestField = 400;

} // namespace

SensorNameTextEdit::SensorNameTextEdit(QWidget* parent)
    : QLineEdit(parent)
{
}

QSize SensorNameTextEdit::sizeHint() const
{
    return FitText(QLineEdit::sizeHint());
}

QSize SensorNameTextEdit::minimumSizeHint() const
{
    return FitText(QLineEdit::minimumSizeHint());
}

QSize SensorNameTextEdit::FitText(QSize size) const
{
    size.setWidth(qMin(fontMetrics().boundingRect(text()).width() + TextPadding, WidestField));
    return size;
}
