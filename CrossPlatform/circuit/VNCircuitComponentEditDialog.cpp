/*
 * Shows a value and its unit in a form and copies each edit straight into mValue and mUnit. The
 * form is built by the constructor, or later by the caller through BuildForm. GetValues returns
 * those two members, so without an edit it gives back exactly what was passed in.
 */
#include "CrossPlatform/circuit/VNCircuitComponentEditDialog.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZUnitGroups.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDoubleValidator.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/language/ZResourceManager.h"

#include <QIcon>

VNCircuitComponentEditDialog::VNCircuitComponentEditDialog(
    QWidget* parent, bool buildLater, const QString& labelText, double value, int unit)
    : QDialog(parent)
    , mLabelText(labelText)
    , mValue(value)
    , mUnit(unit)
{
    if (!buildLater)
        BuildForm();
}

void VNCircuitComponentEditDialog::BuildForm()
{
    setupUi(this);
    FillForm();
}

void VNCircuitComponentEditDialog::FillForm()
{
    setWindowTitle(ZResourceManager::GetString(13450));
    // Plain text: the label names a quantity, never markup.
    editLabel->setTextFormat(Qt::PlainText);
    editLabel->setText(mLabelText);
    unitLabel->setText(ZResourceManager::GetString(10557));

    auto* validator = new ZDoubleValidator(Bottom, Top, Decimals, this);
    validator->mAllowExponent = false;
    validator->mSingleIntegerDigit = true;
    editValue->setValidator(validator);
    // textEdited fires for the user's typing only, not for setText, so this formatted text never
    // replaces mValue with a rounded one.
    editValue->setText(ZNumberFormatter::FormatDouble(mValue, true, Decimals, false, true));
    connect(editValue, &QLineEdit::textEdited, this, &VNCircuitComponentEditDialog::SlotEditTextChanged);

    QList<ZUnitChoice> units;
    ZUnitGroups::GetUnitsOfGroup(mUnit, units);
    int current = 0;
    for (const ZUnitChoice& choice : units) {
        if (choice.mUnit == mUnit)
            current = unitComboBox->count();
        unitComboBox->addItem(QIcon(), choice.mName, choice.mUnit);
    }
    unitComboBox->setCurrentIndex(unitComboBox->count() > 0 ? current : -1);
    // Connected after the list is filled: the first addItem on an empty combo box selects index 0,
    // and the slot would then overwrite mUnit before the loop had found its entry.
    connect(unitComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &VNCircuitComponentEditDialog::SlotCurrentIndexChanged);
}

void VNCircuitComponentEditDialog::GetValues(double& value, int& unit) const
{
    value = mValue;
    unit = mUnit;
}

void VNCircuitComponentEditDialog::SlotEditTextChanged(const QString& text)
{
    mValue = ZNumberFormatter::ParseNumberText(text);
}

void VNCircuitComponentEditDialog::SlotCurrentIndexChanged(int index)
{
    // The combo box reports -1 when nothing is selected; the last unit stays.
    if (index < 0)
        return;
    mUnit = unitComboBox->itemData(index, Qt::UserRole).toInt();
}
