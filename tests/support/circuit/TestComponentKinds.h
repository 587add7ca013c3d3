#pragma once
#include "CrossPlatform/circuit/CircuitGraphicsItem.h"
#include "CrossPlatform/circuit/EditableComponentGraphicsItem.h"

#include <QString>

// What a component kind brings to the base classes, for stand-ins of the kinds whose own item classes
// are not in the program: its code, type offset, value, pictures and the answers the diagram asks for.
struct TestKindTraits
{
    int mKind;
    int mTypeOffset;
    bool mEditable;
    int mUnit;
    double mValue;
    bool mNarrowBody;
    bool mCurrentLimiting;
    bool mLabel;
    const char* mValueName;
    // Pictures made at set-up, for kinds that do not draw the library's picture.
    const char* mHorizontalImage;
    const char* mVerticalImage;
};

// The traits of a kind code 1 to 11; null for any other.
const TestKindTraits* FindTestKindTraits(int kind);

// A stand-in for an editable kind (resistor, battery, lamp, LED, capacitor, meters).
class TestEditableKind : public EditableComponentGraphicsItem
{
    Q_OBJECT

public:
    TestEditableKind(const TestKindTraits& traits, const QString& symbolPath, QGraphicsItem* parent);

    QString GetValueName() const override;
    int GetComponentType() const override { return mTraits.mKind; }
    bool IsCurrentLimiting() const override { return mTraits.mCurrentLimiting; }
    // A voltmeter passes no current.
    bool CarriesCurrent() const override;
    bool HasNarrowBody() const override { return mTraits.mNarrowBody; }
    void Setup() override;
    QRectF RotateBy(double degrees) override;
    int type() const override { return UserType + mTraits.mTypeOffset; }
    // A capacitor's charge state and a source's short-circuit mark, as the netlist reads them.
    bool IsCharging() const override { return mCharging; }
    void SetIsCharging(bool charging) override { mCharging = charging; }
    double GetInitialVoltage() override { return mCharging ? 0 : mInitialVoltage; }
    bool IsFirstTerminalHigher() const override { return mFirstTerminalHigher; }
    void SetShortCircuitMark(bool shown) override { mShortCircuitMark = shown; }

    bool mCharging = false;
    double mInitialVoltage = 0;
    bool mFirstTerminalHigher = false;
    bool mShortCircuitMark = true;

private:
    const TestKindTraits& mTraits;
};

// A stand-in for a kind without a value (inductor, motor, switches).
class TestPlainKind : public CircuitGraphicsItem
{
    Q_OBJECT

public:
    TestPlainKind(const TestKindTraits& traits, const QString& symbolPath, QGraphicsItem* parent);

    int GetComponentType() const override { return mTraits.mKind; }
    // A switch limits and joins as it is set; the other kinds as their traits say.
    bool IsCurrentLimiting() const override;
    bool CarriesCurrent() const override { return !mOpen; }
    bool ConnectsTerminals(Connector* a, Connector* b) override;
    bool HasNarrowBody() const override { return mTraits.mNarrowBody; }
    void Setup() override;
    QRectF RotateBy(double degrees) override;
    int type() const override { return UserType + mTraits.mTypeOffset; }
    // A motor's fixed resistance.
    double GetValue() const override { return mTraits.mValue; }
    // An open switch: it passes no current and joins none of its terminals.
    void SetOpen(bool open) { mOpen = open; }

private:
    const TestKindTraits& mTraits;
    bool mOpen = false;
};

// The library's eleven records, each with the creator of its stand-in.
void RegisterTestComponentKinds();
