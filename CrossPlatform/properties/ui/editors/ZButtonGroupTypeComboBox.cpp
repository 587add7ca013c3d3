/*
 * Ties a combo box to a held ZButtonGroupType through the ListChoices steps. Initialize fills the
 * entries and SetValue moves the current one, both without signals. A user's choice arrives in
 * slotIndexChanged, which emits ValueChanged when the held index changes.
 */
#include "CrossPlatform/properties/ui/editors/ZButtonGroupTypeComboBox.h"
#include "CrossPlatform/properties/managers/ZProperty.h"
#include "CrossPlatform/properties/ui/editors/ListChoices.h"

#include <QWheelEvent>

ZButtonGroupTypeComboBox::ZButtonGroupTypeComboBox(QWidget* parent)
    : ZChoiceComboBox(parent)
{
    ListChoices::Prepare(this);
    connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &ZButtonGroupTypeComboBox::slotIndexChanged);
}

void ZButtonGroupTypeComboBox::Initialize(QtProperty* property, const QVariant& value)
{
    if (!value.canConvert<ZButtonGroupType>())
        return;
    mValue = value.value<ZButtonGroupType>();
    const auto* item = dynamic_cast<ZProperty*>(property);
    const bool differ = item && item->mValuesDiffer;
    ListChoices::Fill(this, mValue, differ ? -1 : mValue.GetIndex());
}

void ZButtonGroupTypeComboBox::SetValue(const QVariant& value)
{
    // Moves the index only; the entries stay those that Initialize filled in.
    if (value.canConvert<ZButtonGroupType>())
        ListChoices::Show(this, mValue, value.value<ZButtonGroupType>());
}

void ZButtonGroupTypeComboBox::slotIndexChanged(int index)
{
    if (ListChoices::Choose(mValue, index))
        emit ValueChanged();
}

void ZButtonGroupTypeComboBox::showPopup()
{
    ListChoices::PreparePopup(this);
    QComboBox::showPopup();
}

void ZButtonGroupTypeComboBox::wheelEvent(QWheelEvent* event)
{
    // QComboBox's own handler is not called, as it would step the current entry; the ignored event
    // goes on to the parent widget.
    event->ignore();
}
