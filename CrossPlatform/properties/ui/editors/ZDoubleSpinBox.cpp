/*
 * Ties a spin box to a property value and puts the program's number rules in place of the box's
 * own. Qt calls validate and fixup on typed text, valueFromText to read it and textFromValue to
 * show a number. Initialize and SetValue store the value and show it with the box's signals
 * blocked. An edit reaches mValue through EditingFinished, which then emits ValueChanged, so
 * GetValue gives the last finished number and not one still being typed.
 */
#include "CrossPlatform/properties/ui/editors/ZDoubleSpinBox.h"
#include "CrossPlatform/properties/managers/ZProperty.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDoubleValidator.h"
#include "framework/constants/PanelToolConstants.h"
#include "framework/core/format/ZNumberFormatter.h"

#include <QLocale>
#include <QSignalBlocker>
#include <QWheelEvent>

#include <limits>

ZDoubleSpinBox::ZDoubleSpinBox(QWidget* parent)
    : QDoubleSpinBox(parent)
    , mValidator(new ZDoubleValidator(this))
{
    // The lowest double is -max(); min() would be the smallest positive normal number.
    mValidator->setBottom(-std::numeric_limits<double>::max());
    mValidator->setTop(std::numeric_limits<double>::max());
    mValidator->setNotation(QDoubleValidator::ScientificNotation);
    setAttribute(Qt::WA_LayoutUsesWidgetRect);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    setKeyboardTracking(false);
    connect(this, &QAbstractSpinBox::editingFinished, this, &ZDoubleSpinBox::EditingFinished);
}

void ZDoubleSpinBox::Initialize(QtProperty* property, const QVariant& value)
{
    auto* item = dynamic_cast<ZProperty*>(property);
    if (!item || !value.canConvert<double>())
        return;
    mValue = value.toDouble();
    const QVariant minimum = item->GetAttribute(QStringLiteral("minimum"));
    const QVariant maximum = item->GetAttribute(QStringLiteral("maximum"));
    const QVariant precision = item->GetAttribute(QStringLiteral("precision"));
    const QVariant step = item->GetAttribute(QStringLiteral("singleStep"));
    const QVariant suffix = item->GetAttribute(QStringLiteral("suffix"));
    const QSignalBlocker blocker(this);
    // Without a precision the validator takes the box's decimals: with none at all no fraction could
    // be typed.
    int decimals = this->decimals();
    if (precision.canConvert<int>()) {
        decimals = precision.toInt();
        // Set before range and value, because the box rounds to the decimals in force: with 2 of
        // them 0.126 is kept as 0.13, and a later change to 3 does not bring the lost digit back.
        setDecimals(decimals);
    }
    // The suffix is kept without the values-differ text, so that SetValue can put the plain one
    // back: "mm" is held as " mm".
    if (suffix.canConvert<QString>())
        mSuffix = QLatin1Char(' ') + suffix.toString();
    bool minimumRead = false;
    bool maximumRead = false;
    const double bottom = minimum.toDouble(&minimumRead);
    const double top = maximum.toDouble(&maximumRead);
    // The ends are applied only as a pair; one that is missing or no number leaves both ranges as
    // they were.
    if (minimumRead && maximumRead) {
        setRange(bottom, top);
        mValidator->setRange(bottom, top, decimals);
    } else {
        mValidator->setDecimals(decimals);
    }
    if (step.canConvert<double>())
        setSingleStep(step.toDouble());
    setSuffix(item->mValuesDiffer
            ? PropertyFrameworkTexts::PropertyTexts[PropertyFrameworkTexts::PropertyManagerValueText].arg(
                mSuffix)
            : mSuffix);
    setValue(mValue);
}

void ZDoubleSpinBox::SetValue(const QVariant& value)
{
    if (!value.canConvert<double>())
        return;
    mValue = value.toDouble();
    const QSignalBlocker blocker(this);
    setValue(mValue);
    // One value set from outside ends the values-differ state that Initialize may have shown in
    // the suffix.
    setSuffix(mSuffix);
}

QValidator::State ZDoubleSpinBox::validate(QString& text, int& pos) const
{
    const QString shownSuffix = suffix();
    if (shownSuffix.isEmpty())
        return mValidator->validate(text, pos);
    const int at = text.lastIndexOf(shownSuffix);
    // The validator sees the number alone: "12 mm" is judged as "12" and put together again
    // afterwards, with any change the validator made. Text whose suffix was deleted gets it back.
    QString number = at < 0 ? text : text.left(at);
    const QValidator::State state = mValidator->validate(number, pos);
    text = number + shownSuffix;
    return state;
}

void ZDoubleSpinBox::fixup(QString& text) const
{
    mValidator->fixup(text);
}

QString ZDoubleSpinBox::textFromValue(double value) const
{
    // The C locale writes a point and no group separators, so the replacement below touches the
    // decimal point alone: 1234.5 with 2 decimals is "1234.50" first.
    QString text = QLocale::c().toString(value, 'f', decimals());
    text.replace(QLatin1Char('.'), ZNumberFormatter::GetDecimalSeparator());
    return text;
}

double ZDoubleSpinBox::valueFromText(const QString& text) const
{
    QString number = text;
    const QString shownSuffix = suffix();
    if (!shownSuffix.isEmpty() && number.endsWith(shownSuffix))
        number.chop(shownSuffix.size());
    double value = 0.0;
    // Text that cannot be read gives the last stored value instead of 0.
    return ZNumberFormatter::ParseTypedNumberText(number.trimmed(), value) ? value : mValue;
}

void ZDoubleSpinBox::EditingFinished()
{
    mValue = value();
    emit ValueChanged();
}

void ZDoubleSpinBox::wheelEvent(QWheelEvent* event)
{
    // The base class would step the number; an ignored event goes on to the parent widget.
    event->ignore();
}
