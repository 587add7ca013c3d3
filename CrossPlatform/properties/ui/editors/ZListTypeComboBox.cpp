#include "CrossPlatform/properties/ui/editors/ZListTypeComboBox.h"
#include "CrossPlatform/properties/managers/ZProperty.h"
#include "CrossPlatform/properties/ui/editors/ListChoices.h"

#include <QWheelEvent>

ZListTypeComboBox::ZListTypeComboBox(QWidget* parent)
    : ZChoiceComboBox(parent)
{
    ListChoices::Prepare(this);
    connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &ZListTypeComboBox::slotIndexChanged);
}

void ZListTypeComboBox::Initialize(QtProperty* property, const QVariant& value)
{
    if (!value.canConvert<ZListType>())
        return;
    mValue = value.value<ZListType>();
    const auto* item = dynamic_cast<ZProperty*>(property);
    const bool differ = item && item->mValuesDiffer;
    // Objects that disagree show no entry: the last one would pass for the value of all of them.
    ListChoices::Fill(this, mValue, differ ? -1 : mValue.GetIndex());
}

void ZListTypeComboBox::SetValue(const QVariant& value)
{
    if (value.canConvert<ZListType>())
        ListChoices::Show(this, mValue, value.value<ZListType>());
}

void ZListTypeComboBox::slotIndexChanged(int index)
{
    if (ListChoices::Choose(mValue, index))
        emit ValueChanged();
}

void ZListTypeComboBox::showPopup()
{
    ListChoices::PreparePopup(this);
    QComboBox::showPopup();
}

void ZListTypeComboBox::wheelEvent(QWheelEvent* event)
{
    event->ignore();
}
