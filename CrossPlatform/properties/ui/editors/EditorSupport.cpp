#include "CrossPlatform/properties/ui/editors/EditorSupport.h"
#include "CrossPlatform/properties/managers/ZProperty.h"
#include "framework/core/format/ZTimeFormatter.h"
#include "framework/core/ui/IUserAsker.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QSlider>
#include <QToolButton>

namespace EditorSupport {

void ApplyDisplayName(QToolButton* button, const ZProperty& item, bool textAlways)
{
    if (item.GetShowDisplayName()) {
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setText(item.propertyName());
    } else if (textAlways) {
        button->setText(item.propertyName());
    }
}

QString MenuEntryText(const QString& name)
{
    QString text = name;
    return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}

bool ChooseColor(QWidget* parent, const QString& title, QColor& color)
{
    // On the heap and guarded: the dialog's parent may go while it runs.
    QPointer<QColorDialog> dialog = new QColorDialog(color, parent);
    dialog->setWindowTitle(title);
    dialog->setOption(QColorDialog::DontUseNativeDialog);
    const int result = IUserAsker::Instance().RunDialog(dialog);
    if (!dialog)
        return false;
    // The current colour is the confirmed one once the dialog is accepted.
    const QColor chosen = dialog->currentColor();
    delete dialog;
    if (result != QDialog::Accepted || !chosen.isValid())
        return false;
    color = chosen;
    return true;
}

QFont ChooseFont(QWidget* parent, const QString& title, const QFont& initial)
{
    // Qt's dialog finds the style by its name: a font that names none would open on the first style
    // whose name merely resembles its weight and slant, a slanted one for a plain font.
    QFont start = initial;
    if (start.styleName().isEmpty())
        start.setStyleName(QFontInfo(initial).styleName());
    QPointer<QFontDialog> dialog = new QFontDialog(start, parent);
    dialog->setWindowTitle(title);
    dialog->setOption(QFontDialog::DontUseNativeDialog);
    const int result = IUserAsker::Instance().RunDialog(dialog);
    if (!dialog)
        return initial;
    const QFont chosen = dialog->currentFont();
    delete dialog;
    return result == QDialog::Accepted ? chosen : initial;
}

bool IsCellEditingKey(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter;
}

QString TimeText(qint64 milliseconds)
{
    return ZTimeFormatter(0, 3).FormatTime(milliseconds);
}

QString SliderValueText(bool valuesAreTime, int value)
{
    return valuesAreTime ? TimeText(value) : QString::number(value);
}

void ShowSliderValue(const SliderParts& parts, int minimum, int maximum, int value)
{
    if (parts.mShowValue) {
        parts.mValueLabel->show();
        parts.mValueLabel->setText(SliderValueText(parts.mValuesAreTime, value));
    }
    if (parts.mShowName && parts.mNameLabel->isHidden())
        parts.mNameLabel->show();
    if (parts.mSlider->minimum() != minimum || parts.mSlider->maximum() != maximum)
        parts.mSlider->setRange(minimum, maximum);
    parts.mSlider->setValue(value);
}

} // namespace EditorSupport
