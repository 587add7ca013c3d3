/*
 * Keeps the number in mValue beside the one the box shows. A user's change arrives through
 * SlotValueChanged, which stores it and then emits. Values from outside arrive through Initialize
 * and SetValue, which store them directly and block signals, so they are not reported as edits.
 */
#include "CrossPlatform/properties/ui/editors/ZSpinBox.h"
#include "CrossPlatform/properties/managers/ZProperty.h"
#include "framework/constants/PanelToolConstants.h"
#include "framework/core/format/ZNumberFormatter.h"

#include <QSignalBlocker>
#include <QWheelEvent>

#include <limits>

ZSpinBox::ZSpinBox(QWidget* parent)
    : QSpinBox(parent)
{
    // QSpinBox starts with the range 0 to 99 and clamps to it, so 250 would turn into 99 without
    // this.
    setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    setAttribute(Qt::WA_LayoutUsesWidgetRect);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    connect(this, QOverload<int>::of(&QSpinBox::valueChanged), this, &ZSpinBox::SlotValueChanged);
}

void ZSpinBox::Initialize(QtProperty* property, const QVariant& value)
{
    auto* item = dynamic_cast<ZProperty*>(property);
    if (!item || !value.canConvert<int>())
        return;
    mValue = value.toInt();
    // Blocked before setRange, which may clamp the present value and emit; setValue comes last so
    // that the item's own limits apply to it.
    const QSignalBlocker blocker(this);
    const QVariant minimum = item->GetAttribute(QStringLiteral("minimum"));
    const QVariant maximum = item->GetAttribute(QStringLiteral("maximum"));
    // One limit alone changes nothing: both must convert.
    if (minimum.canConvert<int>() && maximum.canConvert<int>())
        setRange(minimum.toInt(), maximum.toInt());
    const QVariant step = item->GetAttribute(QStringLiteral("singleStep"));
    if (step.canConvert<int>())
        setSingleStep(step.toInt());
    if (item->mValuesDiffer)
        setSuffix(PropertyFrameworkTexts::PropertyTexts[PropertyFrameworkTexts::PropertyUtilityText]);
    setValue(mValue);
}

void ZSpinBox::SetValue(const QVariant& value)
{
    if (!value.canConvert<int>())
        return;
    // Stored by hand, because the blocked valueChanged cannot reach SlotValueChanged.
    mValue = value.toInt();
    const QSignalBlocker blocker(this);
    setValue(mValue);
    setSuffix(QString());
}

void ZSpinBox::EditingFinished()
{
    mValue = value();
    emit ValueChanged();
}

void ZSpinBox::SlotValueChanged(int value)
{
    mValue = value;
    emit ValueChanged();
}

void ZSpinBox::wheelEvent(QWheelEvent* event)
{
    // An ignored wheel event is passed on to the parent widget.
    event->ignore();
}

QString ZSpinBox::textFromValue(int value) const
{
    return ZNumberFormatter::IntegerToString(value, false, false);
}
