#include "CrossPlatform/circuit/EditableComponentGraphicsItem.h"

#include "CrossPlatform/circuit/CircuitComponentKeys.h"
#include "CrossPlatform/circuit/CircuitComponentLabelItem.h"
#include "CrossPlatform/circuit/ICircuitDiagram.h"
#include "CrossPlatform/circuit/UndoEditComponentValue.h"
#include "CrossPlatform/circuit/VNCircuitComponentEditDialog.h"
#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZUnitConversion.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZUnitGroups.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolFloatingButtonItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/xml/XmlHelpers.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QDebug>
#include <QDomElement>

#include <algorithm>
#include <cmath>

EditableComponentGraphicsItem::EditableComponentGraphicsItem(
    int unit, double value, const QString& symbolPath, QGraphicsItem* parent)
    : CircuitGraphicsItem(symbolPath, parent)
    , mValue(value)
    , mDisplayValue(value)
    , mBaseUnit(unit)
    , mUnit(unit)
{
    connect(this, &EditableComponentGraphicsItem::NotifyEditComponentValue, this,
        &EditableComponentGraphicsItem::SlotEditComponentValue);
}

EditableComponentGraphicsItem::~EditableComponentGraphicsItem()
{
    DeleteLabel();
}

void EditableComponentGraphicsItem::SetComponentValue(double value, int unit)
{
    mDisplayValue = value;
    mUnit = unit;
    mValue = ConvertUnits(value, unit, mBaseUnit);
    if (mDiagram)
        mDiagram->Simulate();
    if (mLabel) {
        UpdateLabelText();
        mLabel->PlaceLabel(rotation());
    }
    update();
}

void EditableComponentGraphicsItem::ShowLabel()
{
    if (mLabel)
        mLabel->show();
}

void EditableComponentGraphicsItem::HideLabel()
{
    if (mLabel)
        mLabel->hide();
}

void EditableComponentGraphicsItem::AddToDiagram()
{
    CircuitGraphicsItem::AddToDiagram();
    ShowLabel();
}

void EditableComponentGraphicsItem::RemoveFromDiagram()
{
    CircuitGraphicsItem::RemoveFromDiagram();
    HideLabel();
}

void EditableComponentGraphicsItem::Save(QDomElement& element)
{
    CircuitGraphicsItem::Save(element);
    XmlWriteDoubleAttribute(element, CircuitComponentKeys::Value, mValue);
    XmlWriteIntAttribute(element, CircuitComponentKeys::Unit, mUnit);
}

void EditableComponentGraphicsItem::Load(const QDomElement& element)
{
    CircuitGraphicsItem::Load(element);
    double value = mValue;
    if (XmlReadDoubleAttribute(element, CircuitComponentKeys::Value, value)) {
        // The netlist and the value dialog only know positive values within the dialog's range.
        if (std::isfinite(value) && value > 0 && value <= MaximumValue)
            mValue = value;
        else
            qWarning().noquote() << "EditableComponentGraphicsItem::Load: value" << value << "refused; kept"
                                 << mValue;
    }
    int unit = mUnit;
    if (XmlReadIntAttribute(element, CircuitComponentKeys::Unit, unit)) {
        if (IsUnitOfGroup(unit))
            mUnit = unit;
        else
            qWarning().noquote() << "EditableComponentGraphicsItem::Load: unit" << unit << "is none of group"
                                 << (mBaseUnit & 0xff00) << "; kept" << mUnit;
    }
    mDisplayValue = ConvertUnits(mValue, mBaseUnit, mUnit);
    if (!std::isfinite(mDisplayValue)) {
        mUnit = mBaseUnit;
        mDisplayValue = mValue;
    }
    if (mLabel) {
        UpdateLabelText();
        mLabel->PlaceLabel(rotation());
    }
}

QGraphicsItem* EditableComponentGraphicsItem::GetLabelItem() const
{
    return mLabel;
}

void EditableComponentGraphicsItem::UpdateLabelRotation()
{
    if (mLabel)
        mLabel->PlaceLabel(rotation());
}

void EditableComponentGraphicsItem::RefreshLabel()
{
    if (mLabel)
        mLabel->PlaceLabel(rotation());
    update();
}

void EditableComponentGraphicsItem::DeleteLabel()
{
    CircuitComponentLabelItem* label = mLabel;
    mLabel = nullptr;
    if (label) {
        label->DetachFromComponent();
        delete label;
    }
}

void EditableComponentGraphicsItem::MoveLabelBy(double dx, double dy)
{
    if (mLabel)
        mLabel->moveBy(dx, dy);
}

QPointF EditableComponentGraphicsItem::GetFloatingButtonPosition(int index) const
{
    QPointF at = CircuitGraphicsItem::GetFloatingButtonPosition(index);
    if (!mLabel || !mLabel->isVisible() || !mDiagram)
        return at;
    // The whole row moves, so that it stays one row: the base puts button k at k button sizes from
    // the first, at most MaxFloatingButtons of them.
    const double size = ZToolFloatingButtonItem::ButtonSize;
    const bool horizontal = IsHorizontal();
    const QPointF first
        = horizontal ? at - QPointF(mButtonCount * size, 0) : at - QPointF(0, mButtonCount * size);
    const QRectF row(first,
        horizontal ? QSizeF(MaxFloatingButtons * size, size) : QSizeF(size, MaxFloatingButtons * size));
    if (!row.intersects(mDiagram->mapRectFromScene(mLabel->sceneBoundingRect())))
        return at;
    // Clear of the body and of the ends of tall pictures, such as the battery's plates.
    const QRectF outline = GetOutlineRect();
    const QRectF box = GetDiagramBoundingRect();
    if (horizontal)
        at.setY(std::max(outline.bottom(), box.bottom() - box.height() / 8));
    else
        at.setX(std::min(outline.left(), box.left() + box.width() / 8) - size);
    return at;
}

void EditableComponentGraphicsItem::CreateFloatingButtons(ZFloatingButtonContainer* container)
{
    CircuitGraphicsItem::CreateFloatingButtons(container);
    if (!container)
        return;
    ZToolFloatingButtonItem* edit
        = container->AddButton(ZResourceManager::GetImagePath(QStringLiteral("EditComponent.svg")),
            ButtonParent(), GetFloatingButtonPosition(2), true);
    edit->setToolTip(ZResourceManager::GetString(13424).arg(GetValueName()));
    edit->setZValue(100);
    connect(edit, &ZToolFloatingButtonItem::SignalVisualControlElementClicked, this,
        &EditableComponentGraphicsItem::SlotEditComponentValue);
    mButtonCount = 3;
}

void EditableComponentGraphicsItem::CreateLabel()
{
    if (!mDiagram)
        return;
    mLabel = mDiagram->CreateLabelItem(this);
    if (!mLabel)
        return;
    // The font first: set after the text, it would lay the text out a second time. The placing
    // goes by the measured size, which the item's font does not change.
    mLabel->setFont(CircuitComponentLabelItem::LabelFont());
    UpdateLabelText();
    mLabel->PlaceLabel(0);
}

void EditableComponentGraphicsItem::UpdateLabelText()
{
    if (!mLabel)
        return;
    const QString number = ZNumberFormatter::FormatDouble(mDisplayValue, true, 6, false, true);
    mLabel->SetLabelText(
        ZResourceManager::GetString(10126).arg(number, ZHWResourceInfo::Instance().GetUnitName(mUnit)));
}

void EditableComponentGraphicsItem::GetComponentValue(double& value, int& unit) const
{
    value = mDisplayValue;
    unit = mUnit;
}

double EditableComponentGraphicsItem::ConvertUnits(double value, int fromUnit, int toUnit)
{
    if (fromUnit == toUnit)
        return value;
    ZUnitConversion conversion;
    conversion.SetSourceUnit(fromUnit);
    conversion.SetTargetUnit(toUnit);
    ZDataValue converted = ZDataValue::MakeSet(value);
    conversion.Convert(converted);
    if (converted.IsImaginary())
        return std::nan("");
    return converted.GetValue();
}

bool EditableComponentGraphicsItem::IsUnitOfGroup(int unit) const
{
    if (unit == mBaseUnit)
        return true;
    QList<ZUnitChoice> units;
    ZUnitGroups::GetUnitsOfGroup(mBaseUnit, units);
    for (const ZUnitChoice& choice : units) {
        if (choice.mUnit == unit)
            return true;
    }
    return false;
}

QString EditableComponentGraphicsItem::GetMetaData(const QString& propertyName)
{
    if (propertyName != QLatin1String("ComponentValue"))
        return CircuitGraphicsItem::GetMetaData(propertyName);
    ZPropertyMetaData data(propertyName);
    const QString text = ZResourceManager::GetString(13424).arg(GetValueName());
    data.SetDisplayName(text);
    data.SetToolTip(text);
    data.SetWhatsThis(text);
    data.SetFacing(4);
    data.SetVisible(true);
    data.SetEnabled(true);
    return data.ToXml();
}

void EditableComponentGraphicsItem::SlotEditComponentValue()
{
    VNCircuitComponentEditDialog dialog(nullptr, false, GetValueName(), mDisplayValue, mUnit);
    if (IUserAsker::Instance().RunDialog(&dialog) != QDialog::Accepted)
        return;
    double value = 0;
    int unit = 0;
    dialog.GetValues(value, unit);
    // The validator lets part-typed numbers through; what is outside its range is no value.
    if (!(value >= MinimumValue && value <= MaximumValue)) {
        if (value > 0 || std::isnan(value))
            qWarning().noquote() << "EditableComponentGraphicsItem: typed value" << value << "outside"
                                 << MinimumValue << "to" << MaximumValue << "ignored";
        return;
    }
    if (!IsUnitOfGroup(unit)) {
        qWarning().noquote() << "EditableComponentGraphicsItem: unit" << unit
                             << "is none of the value's group";
        return;
    }
    if (value == mDisplayValue && unit == mUnit)
        return;
    ZUndoStack::Instance()->Push(new UndoEditComponentValue(this, value, unit, GetValueName()));
}

QVariant EditableComponentGraphicsItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (mLabel && !mPositionHandlingSuppressed) {
        if (change == ItemPositionChange)
            mLabel->PlaceLabel(rotation());
        else if (change == ItemRotationHasChanged)
            mLabel->PlaceLabel(value.toDouble());
    }
    return CircuitGraphicsItem::itemChange(change, value);
}

void EditableComponentGraphicsItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent*)
{
    SwallowClick();
    SlotEditComponentValue();
}
