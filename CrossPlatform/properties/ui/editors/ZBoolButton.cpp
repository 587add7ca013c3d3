/*
 * Keeps the check state and mValue equal, whether the change comes from the property or from a
 * click. setChecked() does not emit clicked, so values set by code raise no ValueChanged.
 */
#include "CrossPlatform/properties/ui/editors/ZBoolButton.h"
#include "CrossPlatform/properties/managers/ZProperty.h"
#include "CrossPlatform/properties/ui/editors/EditorSupport.h"

ZBoolButton::ZBoolButton(QWidget* parent)
    : ZToolButton(parent)
{
    setObjectName(QStringLiteral("ZBoolButton"));
    setAutoRaise(true);
    setCheckable(true);
    connect(this, &QToolButton::clicked, this, &ZBoolButton::SlotClicked);
}

void ZBoolButton::Initialize(QtProperty* property, const QVariant& value)
{
    auto* item = dynamic_cast<ZProperty*>(property);
    // A property of another type or a value without a bool form leaves the button untouched.
    if (!item || !value.canConvert<bool>())
        return;
    EditorSupport::ApplyDisplayName(this, *item, false);
    setIcon(item->mIcon);
    mValue = value.toBool();
    setChecked(mValue);
}

void ZBoolButton::SetValue(const QVariant& value)
{
    if (!value.canConvert<bool>() || value.toBool() == mValue)
        return;
    mValue = value.toBool();
    setChecked(mValue);
}

void ZBoolButton::SlotClicked(bool checked)
{
    // A click has flipped the button by now, so the argument is the new state.
    if (checked != mValue) {
        mValue = checked;
        setChecked(checked);
    }
    emit ValueChanged();
}
