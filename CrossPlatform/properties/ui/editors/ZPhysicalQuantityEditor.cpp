#include "CrossPlatform/properties/ui/editors/ZPhysicalQuantityEditor.h"
#include "CrossPlatform/properties/managers/ZProperty.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QDoubleSpinBox>
#include <QSignalBlocker>
#include <QSplitter>
#include <QToolButton>

#include <cmath>
#include <limits>

namespace {
// Decimals when the item gives no precision.
constexpr int DefaultQuantityDecimals = 6;
} // namespace

ZPhysicalQuantityEditor::ZPhysicalQuantityEditor(QWidget* parent)
    : QWidget(parent)
    , mSpinBox(new QDoubleSpinBox)
    , mSplitter(new QSplitter(Qt::Horizontal, this))
    , mUnitButton(new QToolButton)
{
    mValue.SetUnit(0);
    // The toolkit's 0 to 99.99 would clamp most quantities; any finite number can be shown.
    const double largest = std::numeric_limits<double>::max();
    mSpinBox->setRange(-largest, largest);
    mSpinBox->setDecimals(DefaultQuantityDecimals);
    mSplitter->setHandleWidth(3);
    mSplitter->addWidget(mSpinBox);
    mSplitter->addWidget(mUnitButton);
    mSplitter->setVisible(true);
    connect(mSpinBox.data(), QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
        &ZPhysicalQuantityEditor::slotDoubleValueChanged);
}

void ZPhysicalQuantityEditor::Initialize(QtProperty* property, const QVariant& value)
{
    auto* item = dynamic_cast<ZProperty*>(property);
    const QVariant precision = item ? item->GetAttribute(QStringLiteral("precision")) : QVariant();
    if (mSpinBox && precision.canConvert<int>()) {
        const QSignalBlocker blocker(mSpinBox.data());
        mSpinBox->setDecimals(precision.toInt());
    }
    SetValue(value);
}

void ZPhysicalQuantityEditor::SetValue(const QVariant& value)
{
    if (!value.canConvert<ZPhysicalQuantity>())
        return;
    mValue = value.value<ZPhysicalQuantity>();
    if (!mSpinBox)
        return;
    const QSignalBlocker blocker(mSpinBox.data());
    mSpinBox->setValue(mValue.GetState() == ZDataValue::StateImaginary ? std::nan("") : mValue.GetValue());
    if (mUnitButton)
        mUnitButton->setText(ZHWResourceInfo::Instance().GetUnitName(mValue.GetUnit()));
}

void ZPhysicalQuantityEditor::slotDoubleValueChanged(double value)
{
    // The number changes; the unit and the flags are the quantity's still.
    mValue.SetValue(value);
    emit ValueChanged();
}

void ZPhysicalQuantityEditor::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (mSplitter)
        mSplitter->setGeometry(0, 0, width(), height());
}
