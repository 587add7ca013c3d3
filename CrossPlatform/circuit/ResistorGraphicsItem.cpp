/*
 * Keeps a resistor's value in the base unit and carries it to and from the circuit's XML. Saving
 * and loading let the base class act first and then handle the value; loading ends by deriving the
 * displayed number and the label from whatever value was accepted.
 */
#include "CrossPlatform/circuit/ResistorGraphicsItem.h"

#include "CrossPlatform/circuit/CircuitComponentKeys.h"
#include "CrossPlatform/circuit/CircuitItemType.h"
#include "CrossPlatform/circuit/ComponentImageSymbol.h"
#include "framework/core/xml/XmlHelpers.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QDebug>
#include <QDomElement>

#include <cmath>

namespace {

const QString ResistorValueKey = QStringLiteral("CircuitResistorValue");

} // namespace

ResistorGraphicsItem::ResistorGraphicsItem(const QString& symbolPath, QGraphicsItem* parent)
    : EditableComponentGraphicsItem(OhmUnit, DefaultOhms, symbolPath, parent)
{
    setObjectName(QStringLiteral("ResistorGraphicsItem"));
    mSymbol = new ComponentImageSymbol(this);
    mSymbol->SetSymbol(symbolPath);
}

QString ResistorGraphicsItem::GetValueName() const
{
    return ZHWResourceInfo::Instance().GetGenericMeasurementName(37);
}

int ResistorGraphicsItem::GetComponentType() const
{
    return VNCircuitLibrary::CircuitItemResistorType;
}

void ResistorGraphicsItem::Setup()
{
    EditableComponentGraphicsItem::Setup();
    CreateLabel();
}

void ResistorGraphicsItem::Save(QDomElement& element)
{
    EditableComponentGraphicsItem::Save(element);
    XmlWriteDoubleAttribute(element, ResistorValueKey, mValue);
    XmlWriteIntAttribute(element, CircuitComponentKeys::Unit, mUnit);
}

void ResistorGraphicsItem::Load(const QDomElement& element)
{
    EditableComponentGraphicsItem::Load(element);
    double value = mValue;
    if (XmlReadDoubleAttribute(element, ResistorValueKey, value)) {
        // Zero, negative, infinite, NaN or too large values leave mValue as it was: a stored -5 is
        // logged and the earlier value stays.
        if (std::isfinite(value) && value > 0 && value <= MaximumValue)
            mValue = value;
        else
            qWarning().noquote() << "ResistorGraphicsItem::Load: resistance" << value << "refused; kept"
                                 << mValue;
    }
    const double shown = ConvertUnits(mValue, mBaseUnit, mUnit);
    // Only the displayed number is converted. When the conversion gives no finite number, value
    // and unit both fall back to the base unit, so that they still agree.
    mDisplayValue = std::isfinite(shown) ? shown : mValue;
    if (!std::isfinite(shown))
        mUnit = mBaseUnit;
    UpdateLabelText();
    RefreshLabel();
}
