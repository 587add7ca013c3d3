/*
 * Passes each click on as ValueChanged and holds no value of its own. Initialize takes name, icon
 * and enabled state from the item; a property of another class leaves the button as constructed.
 */
#include "CrossPlatform/properties/ui/editors/ZCommandButton.h"
#include "CrossPlatform/properties/managers/ZProperty.h"
#include "CrossPlatform/properties/ui/editors/EditorSupport.h"

ZCommandButton::ZCommandButton(QWidget* parent)
    : ZToolButton(parent)
{
    setObjectName(QStringLiteral("ZCommandButton"));
    setAutoRaise(true);
    setCheckable(false);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    connect(this, &QToolButton::clicked, this, &ZCommandButton::SlotClicked);
}

void ZCommandButton::Initialize(QtProperty* property, const QVariant&)
{
    auto* item = dynamic_cast<ZProperty*>(property);
    if (!item)
        return;
    EditorSupport::ApplyDisplayName(this, *item, false);
    setIcon(item->mIcon);
    // Taken over only here; SetValue does nothing and so does not refresh it.
    setEnabled(item->isEnabled());
}

void ZCommandButton::SlotClicked()
{
    emit ValueChanged();
}
