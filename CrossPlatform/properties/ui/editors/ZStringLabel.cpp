/*
 * Shows a value as literal text: "<b>x</b>" appears with its tags, and a value that cannot become
 * a string leaves the old text.
 */
#include "CrossPlatform/properties/ui/editors/ZStringLabel.h"

ZStringLabel::ZStringLabel(QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

void ZStringLabel::Initialize(QtProperty*, const QVariant& value)
{
    SetValue(value);
}

void ZStringLabel::SetValue(const QVariant& value)
{
    if (value.canConvert<QString>())
        setText(value.toString());
}
