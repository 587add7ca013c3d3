/*
 * Builds the records that tie a component's name, pictures, kind and creator together. Each call
 * allocates a fresh record, and the component library runs all these functions in
 * RegisterComponents and takes over the results. Resistor, lamp and capacitor pass two pictures;
 * the others use the constructor for one, which leaves the international path empty, so that
 * HasInternationalImage is false for them and SetSymbolStandard leaves their symbol alone.
 */
#include "CrossPlatform/circuit/CircuitComponentDescriptors.h"

#include "CrossPlatform/circuit/CircuitComponentCreators.h"
#include "CrossPlatform/circuit/CircuitComponentInfo.h"
#include "CrossPlatform/circuit/CircuitItemType.h"
#include "framework/core/language/ZResourceManager.h"

using namespace VNCircuitLibrary;

namespace {

// Resolves the name at the time of the call, so a record keeps the path as it was when the record
// was made. The name has to be Latin-1.
QString Image(const char* fileName)
{
    return ZResourceManager::GetImagePath(QString::fromLatin1(fileName));
}

} // namespace

CircuitComponentInfo* MakeResistorDescriptor()
{
    // The US picture comes first and the international one second. Both are strings, so swapping
    // them would still compile and show each standard with the other's symbol.
    return new CircuitComponentInfo(QStringLiteral("Resistor"), Image("resistorUS.svg"),
        Image("resistorINT.svg"), CircuitItemResistorType, CreateResistorItem);
}

CircuitComponentInfo* MakeSourceDescriptor()
{
    return new CircuitComponentInfo(
        QStringLiteral("Battery Source"), Image("battery.svg"), CircuitItemSourceType, CreateSourceItem);
}

CircuitComponentInfo* MakeLampDescriptor()
{
    return new CircuitComponentInfo(QStringLiteral("Lamp"), Image("lampUS.svg"), Image("lampINT.svg"),
        CircuitItemLampType, CreateLampItem);
}

CircuitComponentInfo* MakeLEDDescriptor()
{
    return new CircuitComponentInfo(
        QStringLiteral("LED"), Image("LED.svg"), CircuitItemLEDType, CreateLEDItem);
}

CircuitComponentInfo* MakeMotorDescriptor()
{
    return new CircuitComponentInfo(
        QStringLiteral("Motor"), Image("CircuitsMotorHorizontal.svg"), CircuitItemMotorType, CreateMotorItem);
}

CircuitComponentInfo* MakeCapacitorDescriptor()
{
    return new CircuitComponentInfo(QStringLiteral("Capacitor"), Image("capacitorUS.svg"),
        Image("capacitorINT.svg"), CircuitItemCapacitorType, CreateCapacitorItem);
}

CircuitComponentInfo* MakeInductorDescriptor()
{
    return new CircuitComponentInfo(
        QStringLiteral("Inductor"), Image("LED.svg"), CircuitItemInductorType, CreateInductorItem);
}

CircuitComponentInfo* MakeSwitchSPSTDescriptor()
{
    return new CircuitComponentInfo(
        QStringLiteral("SwitchSPST"), Image("SPSTopen.svg"), CircuitItemSwitchSPSTType, CreateSwitchSPSTItem);
}

CircuitComponentInfo* MakeSwitchSPDTDescriptor()
{
    return new CircuitComponentInfo(
        QStringLiteral("SwitchSPDT"), Image("SPDTopen.svg"), CircuitItemSwitchSPDTType, CreateSwitchSPDTItem);
}

CircuitComponentInfo* MakeVoltmeterDescriptor()
{
    return new CircuitComponentInfo(QStringLiteral("Voltmeter"), Image("CircuitsVoltmeterHorizontal.svg"),
        CircuitItemVoltmeterType, CreateVoltmeterItem);
}

CircuitComponentInfo* MakeAmmeterDescriptor()
{
    return new CircuitComponentInfo(QStringLiteral("Ammeter"), Image("CircuitsAmmeterHorizontal.svg"),
        CircuitItemAmmeterType, CreateAmmeterItem);
}
