/*
 * Registers one creator function with the component library, which turns a kind code into a
 * circuit item. The creator looks the code up in a constant table, and the row it finds decides
 * between an editable and a plain item. Each item keeps a reference to its row and answers from
 * it. Pictures come either from the library, made in the constructor, or as a horizontal and
 * vertical pair made in Setup, so a kind with its own pair has no symbol until Setup has run.
 */
#include "tests/support/circuit/TestComponentKinds.h"

#include "CrossPlatform/circuit/CircuitComponentInfo.h"
#include "CrossPlatform/circuit/CircuitComponentLibrary.h"
#include "CrossPlatform/circuit/CircuitItemType.h"
#include "CrossPlatform/circuit/ComponentImageSymbol.h"
#include "framework/core/language/ZResourceManager.h"

using namespace VNCircuitLibrary;

namespace {

// Columns follow the field order of TestKindTraits. Items hold references into this table, so it
// must outlive them. The resistor row gives type() = UserType + 22, that is 65536 + 22 = 65558.
const TestKindTraits Traits[] = {
    { CircuitItemResistorType, 22, true, 4352, 100, true, true, true, "Resistance", nullptr, nullptr },
    { CircuitItemSourceType, 25, true, 1024, 1.5, true, false, true, "Voltage", "battery.svg",
        "battery90.svg" },
    { CircuitItemLampType, 26, true, 4352, 30, true, true, false, "Resistance", nullptr, nullptr },
    { CircuitItemCapacitorType, 30, true, 4608, 0.22, false, true, true, "Capacitance", nullptr, nullptr },
    { CircuitItemInductorType, 29, false, 0, 0, false, false, false, "", nullptr, nullptr },
    { CircuitItemMotorType, 27, false, 0, 30, false, true, false, "", "CircuitsMotorHorizontal.svg",
        "CircuitsMotorVertical.svg" },
    { CircuitItemLEDType, 28, true, 1024, 1.6, true, false, false, "Voltage", nullptr, nullptr },
    { CircuitItemSwitchSPSTType, 31, false, 0, 0, false, true, false, "", nullptr, nullptr },
    { CircuitItemSwitchSPDTType, 32, false, 0, 0, false, true, false, "", nullptr, nullptr },
    { CircuitItemVoltmeterType, 33, true, 1024, 0, true, true, true, "Voltage",
        "CircuitsVoltmeterHorizontal.svg", "CircuitsVoltmeterVertical.svg" },
    { CircuitItemAmmeterType, 34, true, 3584, 0, true, false, true, "Current",
        "CircuitsAmmeterHorizontal.svg", "CircuitsAmmeterVertical.svg" },
};

// The library's picture, unless the kind makes its own at set-up (or has none).
void MakeSymbol(CircuitGraphicsItem* item, ComponentImageSymbol*& symbol, const TestKindTraits& traits,
    const QString& symbolPath)
{
    // The symbol stays null here for the source, motor and meters until Setup, and for the
    // inductor for good.
    if (traits.mKind == CircuitItemInductorType || traits.mHorizontalImage)
        return;
    symbol = new ComponentImageSymbol(item);
    symbol->SetSymbol(symbolPath);
}

void MakeOrientedSymbols(
    CircuitGraphicsItem* item, ComponentImageSymbol*& symbol, const TestKindTraits& traits)
{
    // The check on symbol keeps a repeated Setup from making a second one.
    if (!traits.mHorizontalImage || symbol)
        return;
    symbol = new ComponentImageSymbol(item);
    symbol->SetSymbols(ZResourceManager::GetImagePath(QString::fromLatin1(traits.mHorizontalImage)),
        ZResourceManager::GetImagePath(QString::fromLatin1(traits.mVerticalImage)));
    symbol->UpdateOrientation();
}

GraphicsComponent* CreateStandIn(QGraphicsItem* parent, int kind, const QString& symbolPath)
{
    // An unknown kind gives a null item, which the caller has to expect.
    const TestKindTraits* traits = FindTestKindTraits(kind);
    if (!traits)
        return nullptr;
    if (traits->mEditable)
        return new TestEditableKind(*traits, symbolPath, parent);
    return new TestPlainKind(*traits, symbolPath, parent);
}

} // namespace

// Linear search by kind. The pointer leads into the static table, so it stays valid and must not
// be deleted.
const TestKindTraits* FindTestKindTraits(int kind)
{
    for (const TestKindTraits& traits : Traits) {
        if (traits.mKind == kind)
            return &traits;
    }
    return nullptr;
}

TestEditableKind::TestEditableKind(
    const TestKindTraits& traits, const QString& symbolPath, QGraphicsItem* parent)
    : EditableComponentGraphicsItem(traits.mUnit, traits.mValue, symbolPath, parent)
    , mTraits(traits)
{
    MakeSymbol(this, mSymbol, traits, symbolPath);
}

QString TestEditableKind::GetValueName() const
{
    return QString::fromLatin1(mTraits.mValueName);
}

void TestEditableKind::Setup()
{
    // The oriented pair is made first, so the symbol exists when the base set-up runs.
    MakeOrientedSymbols(this, mSymbol, mTraits);
    EditableComponentGraphicsItem::Setup();
    // Lamp and LED are editable but have this flag off, so they get no label.
    if (mTraits.mLabel)
        CreateLabel();
}

QRectF TestEditableKind::RotateBy(double degrees)
{
    // UpdateOrientation takes no angle, so it is called once the base has turned the item. The
    // inductor has no symbol, hence the null check.
    const QRectF rect = EditableComponentGraphicsItem::RotateBy(degrees);
    if (mSymbol)
        mSymbol->UpdateOrientation();
    return rect;
}

TestPlainKind::TestPlainKind(const TestKindTraits& traits, const QString& symbolPath, QGraphicsItem* parent)
    : CircuitGraphicsItem(symbolPath, parent)
    , mTraits(traits)
{
    MakeSymbol(this, mSymbol, traits, symbolPath);
}

void TestPlainKind::Setup()
{
    MakeOrientedSymbols(this, mSymbol, mTraits);
    CircuitGraphicsItem::Setup();
}

QRectF TestPlainKind::RotateBy(double degrees)
{
    const QRectF rect = CircuitGraphicsItem::RotateBy(degrees);
    if (mSymbol)
        mSymbol->UpdateOrientation();
    return rect;
}

void RegisterTestComponentKinds()
{
    CircuitComponentLibrary& library = CircuitComponentLibrary::Instance();
    library.RegisterComponents();
    for (const CircuitComponentInfo* info : library.GetComponents()) {
        library.Register(new CircuitComponentInfo(
            info->mName, info->mImage, info->mInternationalImage, info->mKind, CreateStandIn));
    }
}

bool TestEditableKind::CarriesCurrent() const
{
    return mTraits.mKind != CircuitItemVoltmeterType;
}

bool TestPlainKind::IsCurrentLimiting() const
{
    // For this switch the table's flag is not used: closed gives false, open gives true.
    if (mTraits.mKind == CircuitItemSwitchSPSTType)
        return mOpen;
    return mTraits.mCurrentLimiting;
}

// The answer depends on the open state alone, not on which two terminals are asked about.
bool TestPlainKind::ConnectsTerminals(Connector*, Connector*)
{
    return !mOpen;
}
