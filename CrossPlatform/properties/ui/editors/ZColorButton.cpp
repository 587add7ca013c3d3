/*
 * Keeps one colour and lets the user replace it through the colour chooser. Values from outside
 * arrive silently through SetValue; only a confirmed choice emits ValueChanged.
 */
#include "CrossPlatform/properties/ui/editors/ZColorButton.h"
#include "CrossPlatform/properties/managers/ZProperty.h"
#include "CrossPlatform/properties/ui/editors/EditorSupport.h"

#include <QApplication>
#include <QPointer>

ZColorButton::ZColorButton(QWidget* parent)
    : ZToolButton(parent)
{
    setObjectName(QStringLiteral("ZColorButton"));
    setAutoRaise(true);
    setCheckable(false);
    connect(this, &QToolButton::clicked, this, &ZColorButton::SlotClicked);
}

void ZColorButton::Initialize(QtProperty* property, const QVariant& value)
{
    auto* item = dynamic_cast<ZProperty*>(property);
    if (!item)
        return;
    EditorSupport::ApplyDisplayName(this, *item, true);
    setIcon(item->mIcon);
    SetValue(value);
}

void ZColorButton::SetValue(QVariant value)
{
    if (!value.canConvert<QColor>())
        return;
    const QColor color = value.value<QColor>();
    if (color != mColor)
        mColor = color;
}

void ZColorButton::SlotClicked()
{
    // The button may be deleted while the chooser is open, so no member may be touched before this
    // pointer is tested.
    QPointer<ZColorButton> self(this);
    QColor color = mColor;
    const bool chosen = EditorSupport::ChooseColor(QApplication::activeModalWidget(), text(), color);
    if (!self || !chosen)
        return;
    // SetValue does not signal, so the report follows separately, also for an unchanged colour.
    SetValue(color);
    emit ValueChanged();
}
