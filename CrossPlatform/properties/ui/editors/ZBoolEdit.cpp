/*
 * Wraps a check box so that the whole cell acts as the switch. ValueChanged follows the box's
 * toggled signal, so it also comes when SetValue changes the state, not just after a press.
 */
#include "CrossPlatform/properties/ui/editors/ZBoolEdit.h"
#include "CrossPlatform/properties/PropertyUtils.h"
#include "CrossPlatform/properties/managers/ZProperty.h"
#include "framework/constants/PanelToolConstants.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QMouseEvent>

ZBoolEdit::ZBoolEdit(QWidget* parent)
    : QWidget(parent)
    , mCheckBox(new QCheckBox(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(mCheckBox);
    // The spacer takes the free width, so presses there reach this widget's mousePressEvent.
    layout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Ignored));
    PropertyUtils::SetEditorLayoutMargins(layout);
    setFocusProxy(mCheckBox);
    connect(mCheckBox, &QCheckBox::toggled, this, &ZBoolEdit::slotToggled);
}

void ZBoolEdit::Initialize(QtProperty* property, const QVariant& value)
{
    // Comes first because SetValue clears the text that is set below.
    SetValue(value);
    auto* item = dynamic_cast<ZProperty*>(property);
    if (item && item->mValuesDiffer)
        mCheckBox->setText(PropertyFrameworkTexts::PropertyTexts[PropertyFrameworkTexts::PropertyValueText]);
}

void ZBoolEdit::SetValue(const QVariant& value)
{
    if (!value.canConvert<bool>())
        return;
    mCheckBox->setText(QString());
    mCheckBox->setChecked(value.toBool());
}

bool ZBoolEdit::GetValue() const
{
    return mCheckBox->isChecked();
}

void ZBoolEdit::slotToggled(bool)
{
    emit ValueChanged();
}

void ZBoolEdit::mousePressEvent(QMouseEvent* event)
{
    // Compares the whole button set: a left press with another button held goes to the base class.
    if (event->buttons() == Qt::LeftButton) {
        mCheckBox->click();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}
