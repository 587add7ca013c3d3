#include "tests/CrossPlatform/circuit/CircuitFixture.h"

#include "CrossPlatform/circuit/CapacitorGraphicsItem.h"
#include "CrossPlatform/circuit/CircuitComponentLibrary.h"
#include "CrossPlatform/circuit/CircuitSimulator.h"
#include "CrossPlatform/circuit/ComponentImageSymbol.h"
#include "CrossPlatform/circuit/Connector.h"
#include "CrossPlatform/circuit/InductorGraphicsItem.h"
#include "CrossPlatform/circuit/LEDGraphicsItem.h"
#include "CrossPlatform/circuit/LampGraphicsItem.h"
#include "CrossPlatform/circuit/LinePathItem.h"
#include "CrossPlatform/circuit/MotorGraphicsItem.h"
#include "CrossPlatform/circuit/ResistorGraphicsItem.h"
#include "CrossPlatform/circuit/SimulatorRegistry.h"
#include "CrossPlatform/circuit/SourceGraphicsItem.h"
#include "CrossPlatform/circuit/SpiceInput.h"
#include "CrossPlatform/circuit/VNCircuitDiagram.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphicsSvgItem.h"
#include "tests/support/LogCapture.h"
#include "tests/support/circuit/ScriptedSpiceEngine.h"

#include <QDir>
#include <QDomDocument>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <limits>

namespace {

// The item drawn alone into a fixed-size picture, in its own coordinates.
QImage Render(QGraphicsItem* item)
{
    QImage picture(160, 160, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    item->paint(&painter, nullptr, nullptr);
    painter.end();
    return picture;
}

bool IsWhite(QRgb pixel)
{
    return qRed(pixel) > 250 && qGreen(pixel) > 250 && qBlue(pixel) > 250;
}

} // namespace

// A real diagram with the program's component kinds, its simulator in the registry and the real
// engine unless a test scripts one.
class CircuitSimulationRunTest : public CircuitTest
{
protected:
    void SetUp() override
    {
        CircuitTest::SetUp();
        CircuitComponentLibrary::Instance().RegisterComponents();
        SpiceInput::UseEngine(nullptr);
        SimulatorRegistry::Create();
        mCircuit = new VNCircuitDiagram(nullptr, nullptr);
        mScene.addItem(mCircuit);
    }
    void TearDown() override
    {
        delete mCircuit;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SimulatorRegistry::Destroy();
        SpiceInput::UseEngine(nullptr);
        RegisterTestComponentKinds();
        CircuitTest::TearDown();
    }

    // A component whose terminals sit at (x, y) and (x + 160, y).
    template <class Item> Item* Between(int kind, double x, double y)
    {
        return dynamic_cast<Item*>(mCircuit->CreateComponent(kind, QPointF(x, y - 80)));
    }
    LinePathItem* Wire(const QPointF& a, const QPointF& b)
    {
        auto* wire = new LinePathItem(mCircuit, mCircuit);
        wire->SetOrientation(a.x() == b.x() ? LinePathItem::Vertical : LinePathItem::Horizontal);
        wire->SetEnds(QPointF(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
            QPointF(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
        return wire;
    }
    // The battery on top, the item below it, two wires down the sides.
    template <class Item> Item* LoopWithBattery(int kind)
    {
        mBattery = Between<SourceGraphicsItem>(CircuitItemSourceType, 0, 80);
        auto* item = Between<Item>(kind, 0, 400);
        Wire(QPointF(0, 80), QPointF(0, 400));
        Wire(QPointF(160, 80), QPointF(160, 400));
        return item;
    }
    // A 1.5 V battery, a 100 ohm resistor and a capacitor of 0.22 F in one loop.
    CapacitorGraphicsItem* BuildRc()
    {
        mBattery = Between<SourceGraphicsItem>(CircuitItemSourceType, 0, 80);
        Between<ResistorGraphicsItem>(CircuitItemResistorType, 320, 80);
        auto* capacitor = Between<CapacitorGraphicsItem>(CircuitItemCapacitorType, 320, 400);
        Wire(QPointF(160, 80), QPointF(320, 80));
        Wire(QPointF(480, 80), QPointF(480, 400));
        Wire(QPointF(0, 80), QPointF(0, 400));
        Wire(QPointF(0, 400), QPointF(320, 400));
        return capacitor;
    }

    VNCircuitDiagram* mCircuit = nullptr;
    SourceGraphicsItem* mBattery = nullptr;
};

TEST_F(CircuitSimulationRunTest, ALampInABatteryLoopGlowsByItsPower)
{
    auto* lamp = LoopWithBattery<LampGraphicsItem>(CircuitItemLampType);
    ASSERT_NE(lamp, nullptr);
    mCircuit->Simulate();
    EXPECT_FALSE(mCircuit->IsSimulating());
    EXPECT_NEAR(std::abs(lamp->GetCurrent()), 0.05, 1e-5);
    // The brightness of the power the engine gives, 1.5 V across 30 ohm and the battery's own
    // small resistance: a little under 75 mW.
    const double watts = lamp->GetCurrent() * lamp->GetCurrent() * lamp->GetResistance();
    EXPECT_NEAR(watts, 0.075, 0.075 * 1e-3);
    const LampGraphicsItem::Glow glow = LampGraphicsItem::GlowForPower(watts);
    EXPECT_EQ(glow.mG, int(watts * 850));
    EXPECT_EQ(glow.mV, int(watts * 520) + 100);
    EXPECT_EQ(glow.mRadius, int(watts * 70) + 40);
    // The glow's colour fills the lamp's body round the glow's centre.
    const QImage picture = Render(lamp);
    const QColor centre = picture.pixelColor(LampGraphicsItem::GlowCentre().toPoint());
    EXPECT_NEAR(centre.red(), glow.mInner.red(), 12);
    EXPECT_NEAR(centre.green(), glow.mInner.green(), 12);
    EXPECT_NEAR(centre.blue(), glow.mInner.blue(), 12);
    EXPECT_TRUE(IsWhite(picture.pixel(80, int(70 + LampGraphicsItem::GlowReach(glow)) + 6)));
    // As the diagram draws it, with the bulb's picture over the glow: inside the bulb, between the
    // arms of its filament, the glow's own colour shows, not the picture's.
    {
        const QRectF area = lamp->sceneBoundingRect();
        QImage scene(area.size().toSize(), QImage::Format_ARGB32);
        scene.fill(Qt::white);
        QPainter painter(&scene);
        mScene.render(&painter, QRectF(QPointF(), area.size()), area);
        painter.end();
        const double reach = 0.25;
        const QPointF inside = LampGraphicsItem::GlowCentre() - QPointF(0, glow.mRadius * reach);
        const QColor seen = scene.pixelColor((lamp->mapToScene(inside) - area.topLeft()).toPoint());
        // The gradient runs from the core at the centre to the yellow at the glow's radius.
        const QColor expected
            = QColor::fromRgbF(glow.mInner.redF() + (glow.mOuter.redF() - glow.mInner.redF()) * reach,
                glow.mInner.greenF() + (glow.mOuter.greenF() - glow.mInner.greenF()) * reach,
                glow.mInner.blueF() + (glow.mOuter.blueF() - glow.mInner.blueF()) * reach);
        EXPECT_NEAR(seen.red(), expected.red(), 16);
        EXPECT_NEAR(seen.green(), expected.green(), 16);
        EXPECT_NEAR(seen.blue(), expected.blue(), 16);
        // A lamp that is on is light, even at this small power.
        EXPECT_GE(seen.red(), 235);
        EXPECT_GE(seen.green(), 215);
    }

    // A change of the circuit is simulated at once: the lamp's own value edit.
    lamp->SetComponentValue(15, lamp->GetBaseUnit());
    EXPECT_NEAR(std::abs(lamp->GetCurrent()), 0.1, 1e-5);
}

TEST_F(CircuitSimulationRunTest, TheGlowFollowsThePowerAndEndsAtAMilliampere)
{
    struct Case
    {
        double mAmperes;
        int mG;
        int mV;
        int mRadius;
    };
    const Case cases[]
        = { { 0.05, 63, 139, 45 }, { 0.1, 255, 255, 60 }, { 0.01, 2, 101, 40 }, { 1500, 255, 255, 60 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mAmperes);
        const LampGraphicsItem::Glow glow = LampGraphicsItem::GlowForPower(c.mAmperes * c.mAmperes * 30);
        EXPECT_EQ(glow.mG, c.mG);
        EXPECT_EQ(glow.mV, c.mV);
        EXPECT_EQ(glow.mRadius, c.mRadius);
    }
    auto* lamp = Between<LampGraphicsItem>(CircuitItemLampType, 0, 80);
    for (double amperes : { 0.001, -0.001, 0.0 }) {
        lamp->SetCurrent(amperes);
        EXPECT_FALSE(lamp->HasGlow()) << amperes;
        EXPECT_TRUE(IsWhite(Render(lamp).pixel(80, 70)));
    }
    lamp->SetCurrent(-0.0011);
    EXPECT_TRUE(lamp->HasGlow());
}

TEST_F(CircuitSimulationRunTest, AnLedTakesTheColourOfItsForwardVoltage)
{
    auto* led = Between<LEDGraphicsItem>(CircuitItemLEDType, 0, 80);
    ASSERT_NE(led, nullptr);
    EXPECT_EQ(led->GetColor(), QColor(Qt::red));
    struct Case
    {
        double mVolts;
        QColor mColor;
    };
    const Case cases[]
        = { { 2.101, QColor(255, 165, 0) }, { 2.1011, QColor(255, 234, 0) }, { 1.999, QColor(Qt::red) },
              { 0.5, QColor(Qt::red) }, { 2.389, QColor(Qt::green) }, { 2.5, QColor::fromCmyk(255, 0, 0, 0) },
              { 2.7, QColor(Qt::blue) }, { 3, QColor::fromCmyk(50, 100, 0, 0) } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mVolts);
        led->SetComponentValue(c.mVolts, led->GetBaseUnit());
        EXPECT_EQ(led->GetColor().rgb(), c.mColor.rgb());
    }
    led->UpdateColor(std::nan(""));
    EXPECT_EQ(led->GetColor().rgb(), QColor::fromCmyk(50, 100, 0, 0).rgb());
    // Lit in its colour while a current passes.
    led->SetComponentValue(2.101, led->GetBaseUnit());
    led->SetCurrent(0.01);
    EXPECT_EQ(Render(led).pixel(LEDGraphicsItem::LightCentre().toPoint()), QColor(255, 165, 0).rgb());
    led->SetCurrent(0);
    EXPECT_NE(Render(led).pixel(LEDGraphicsItem::LightCentre().toPoint()), QColor(255, 165, 0).rgb());
}

TEST_F(CircuitSimulationRunTest, AnLedInABatteryLoopLightsAfterTheRun)
{
    // 5 V, a resistor and the LED in one loop: the resistor takes what the LED's forward voltage
    // leaves.
    mBattery = Between<SourceGraphicsItem>(CircuitItemSourceType, 0, 80);
    auto* resistor = Between<ResistorGraphicsItem>(CircuitItemResistorType, 320, 80);
    auto* led = Between<LEDGraphicsItem>(CircuitItemLEDType, 320, 400);
    ASSERT_TRUE(mBattery && resistor && led);
    Wire(QPointF(160, 80), QPointF(320, 80));
    Wire(QPointF(480, 80), QPointF(480, 400));
    Wire(QPointF(0, 80), QPointF(0, 400));
    Wire(QPointF(0, 400), QPointF(320, 400));
    mBattery->SetComponentValue(5, mBattery->GetBaseUnit());
    resistor->SetComponentValue(220, resistor->GetBaseUnit());
    for (double forward : { 1.6, 2.1, 3.2 }) {
        SCOPED_TRACE(forward);
        led->SetComponentValue(forward, led->GetBaseUnit());
        const double expected = (5 - forward) / 220;
        EXPECT_NEAR(std::abs(led->GetCurrent()), expected, expected * 0.01);
        EXPECT_EQ(Render(led).pixel(LEDGraphicsItem::LightCentre().toPoint()), led->GetColor().rgb());
    }
}

TEST_F(CircuitSimulationRunTest, AShortedBatteryShowsItsMarkUprightAndTheRunReturns)
{
    // The battery turned upright, a lamp in the loop and a wire straight across the battery.
    auto* battery = Between<SourceGraphicsItem>(CircuitItemSourceType, 0, 80);
    battery->RotateBy(90);
    const QVector<QPointF> ends = battery->GetDiagramTerminalPoints();
    ASSERT_EQ(ends.size(), 2);
    Wire(ends.at(0), ends.at(0) + QPointF(160, 0));
    Wire(ends.at(1), ends.at(1) + QPointF(160, 0));
    Wire(ends.at(0) + QPointF(160, 0), ends.at(1) + QPointF(160, 0));
    EXPECT_TRUE(battery->GetSymbol()->GetVerticalImage()->isVisible());
    mCircuit->Simulate();
    EXPECT_FALSE(mCircuit->IsSimulating());
    ZGraphicsSvgItem* mark = battery->GetShortCircuitMark();
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->GetFileName().endsWith(QLatin1String("ShortCircuit.svg")));
    // The mark turns back against the battery: upright in the scene.
    EXPECT_DOUBLE_EQ(battery->rotation(), 90);
    EXPECT_DOUBLE_EQ(mark->rotation(), -90);
    const QTransform scene = mark->sceneTransform();
    EXPECT_NEAR(scene.m12(), 0, 1e-9);
    EXPECT_NEAR(scene.m11(), 1, 1e-9);
    // The short's current puts the diagram in its error state.
    EXPECT_GT(std::abs(mCircuit->GetComponentCurrents().value(battery, 0)), 20);
    EXPECT_TRUE(mCircuit->AreAnimationsBuilt());
    // The vertical picture stands upright in the scene.
    const QTransform picture = battery->GetSymbol()->GetVerticalImage()->sceneTransform();
    EXPECT_NEAR(picture.m12(), 0, 1e-9);
    // The next run starts without it, and a circuit without the short shows none.
    mCircuit->ResetCapacitors();
    EXPECT_NE(battery->GetShortCircuitMark(), nullptr);
    battery->ResetSimulationState();
    EXPECT_EQ(battery->GetShortCircuitMark(), nullptr);
}

TEST_F(CircuitSimulationRunTest, AWireAcrossTheBatteryIsMarkedInEveryKindOfRunAndItsRemovalRecovers)
{
    // An operating point (a lamp loop) and a transient run (battery, resistor and capacitor).
    for (const bool transient : { false, true }) {
        SCOPED_TRACE(transient ? "battery, resistor and capacitor" : "lamp loop");
        QList<GraphicsComponent*> items = mCircuit->GetAllItems();
        for (GraphicsComponent* item : items)
            mCircuit->RemoveItem(item, true);
        qDeleteAll(items);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        LampGraphicsItem* lamp = nullptr;
        CapacitorGraphicsItem* capacitor = nullptr;
        if (transient)
            capacitor = BuildRc();
        else
            lamp = LoopWithBattery<LampGraphicsItem>(CircuitItemLampType);
        ASSERT_NE(mBattery, nullptr);
        // Straight across the battery, below it.
        Wire(QPointF(0, 80), QPointF(0, 240));
        Wire(QPointF(160, 80), QPointF(160, 240));
        LinePathItem* across = Wire(QPointF(0, 240), QPointF(160, 240));
        mCircuit->Simulate();
        EXPECT_EQ(mCircuit->GetSimulator()->HasTransientResults(), transient);
        EXPECT_NE(mBattery->GetShortCircuitMark(), nullptr) << "the short is not marked";

        // The next run without the wire shows no mark and the circuit's own readings.
        mCircuit->RemoveItem(across, false);
        delete across;
        mCircuit->Simulate();
        EXPECT_EQ(mBattery->GetShortCircuitMark(), nullptr);
        if (lamp) {
            EXPECT_NEAR(std::abs(lamp->GetCurrent()), 0.05, 1e-5);
        } else {
            ASSERT_NE(capacitor, nullptr);
            EXPECT_TRUE(mCircuit->GetSimulator()->HasTransientResults());
            const QVector<double> series = capacitor->GetSimulatedValues();
            ASSERT_FALSE(series.isEmpty());
            EXPECT_GT(series.last(), 1.0) << "the capacitor does not charge";
        }
    }
}

TEST_F(CircuitSimulationRunTest, ACapacitorChargesThroughItsSeriesOnTheClockAndResetDischargesIt)
{
    CapacitorGraphicsItem* capacitor = BuildRc();
    ASSERT_NE(capacitor, nullptr);
    mCircuit->Simulate();
    EXPECT_TRUE(mCircuit->GetSimulator()->HasTransientResults());
    EXPECT_EQ(mCircuit->GetTimeIndex(), 1);
    const QVector<double> series = capacitor->GetSimulatedValues();
    ASSERT_GT(series.size(), 100);
    EXPECT_NEAR(series.last(), 1.5, 0.01);
    EXPECT_GT(capacitor->GetResistance(), 99);
    EXPECT_EQ(capacitor->GetMaxChargeSymbols(), 8);
    ASSERT_TRUE(capacitor->IsPlaying());
    const int step = mCircuit->GetAnimationInterval();
    EXPECT_EQ(step, static_cast<int>(mCircuit->GetSimulator()->GetTimeStep()));

    // Each step takes the next sample; the marks only grow while it charges.
    int marks = 0;
    for (int i = 0; i < 40; ++i) {
        mClock.AdvanceMs(step);
        EXPECT_NEAR(capacitor->GetVoltage(), series.at(i), 1e-12) << i;
        EXPECT_GE(capacitor->GetChargeSymbolCount(), marks);
        marks = capacitor->GetChargeSymbolCount();
    }
    EXPECT_GT(marks, 0);
    EXPECT_LT(marks, 8);
    // Played to the full charge the playback stops with every mark.
    mClock.AdvanceMs(static_cast<qint64>(step) * series.size());
    EXPECT_FALSE(capacitor->IsPlaying());
    EXPECT_EQ(capacitor->GetChargeSymbolCount(), 8);

    // Reset discharges it and simulates again: the playback starts over from nothing.
    capacitor->SlotResetCapacitorTriggered();
    EXPECT_EQ(capacitor->GetNextIndex(), 0);
    EXPECT_EQ(capacitor->GetChargeSymbolCount(), 0);
    EXPECT_DOUBLE_EQ(capacitor->GetVoltage(), 0);
    EXPECT_TRUE(capacitor->IsPlaying());
    EXPECT_FALSE(capacitor->GetSimulatedValues().isEmpty());
    mClock.AdvanceMs(step);
    EXPECT_NEAR(capacitor->GetVoltage(), capacitor->GetSimulatedValues().first(), 1e-12);
}

TEST_F(CircuitSimulationRunTest, ChargeMarksStandInColumnsWithinTheBox)
{
    auto* capacitor = Between<CapacitorGraphicsItem>(CircuitItemCapacitorType, 0, 80);
    ASSERT_NE(capacitor, nullptr);
    struct Case
    {
        int mMarks;
        int mKept;
        int mColumns;
    };
    const Case cases[] = { { 20, 20, 3 }, { 8, 8, 1 }, { 9, 9, 2 }, { 0, 0, 0 }, { -3, 0, 0 },
        { 1000, CapacitorGraphicsItem::MaxChargeSymbols, 5 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mMarks);
        capacitor->SetChargeMarks(c.mMarks);
        EXPECT_EQ(capacitor->GetMaxChargeSymbols(), c.mKept);
        EXPECT_EQ(capacitor->GetChargeColumns(), c.mColumns);
    }
    // Rounded halves away from zero, within the maximum; nothing of a total of 0 or NaN.
    EXPECT_EQ(CapacitorGraphicsItem::CountMarks(20, 1.25, 10), 3);
    EXPECT_EQ(CapacitorGraphicsItem::CountMarks(20, 1.245, 10), 2);
    EXPECT_EQ(CapacitorGraphicsItem::CountMarks(20, 20, 10), 20);
    EXPECT_EQ(CapacitorGraphicsItem::CountMarks(20, 1, 0), 0);
    EXPECT_EQ(CapacitorGraphicsItem::CountMarks(20, std::nan(""), 10), 0);
    EXPECT_EQ(CapacitorGraphicsItem::CountMarks(20, 1, -10), 2);

    // A capacitor charged negative reaches its full charge and shows every mark.
    capacitor->SetChargeMarks(40);
    capacitor->SetIsCharging(true);
    QVector<double> series;
    for (int i = 1; i <= 15; ++i)
        series.append(-0.1 * i);
    capacitor->SetSimulatedValues(series);
    EXPECT_EQ(capacitor->GetSimulatedValues(), series);
    for (int i = 0; i < 20; ++i)
        capacitor->slottimeout();
    EXPECT_EQ(capacitor->GetChargeSymbolCount(), 40);
    EXPECT_DOUBLE_EQ(capacitor->GetVoltage(), 1.5);

    // Five full columns: marks on both sides, none outside the box.
    const QImage picture = Render(capacitor);
    int blueInside = 0;
    for (int y = 0; y < 160; ++y) {
        for (int x = 0; x < 160; ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            if (pixel.blue() > 200 && pixel.red() < 80 && pixel.green() < 80)
                ++blueInside;
        }
    }
    EXPECT_GT(blueInside, 100);
    // A sixth column would stand 75 units left of the centre: its white squares left of the box.
    EXPECT_TRUE(IsWhite(picture.pixel(80 - 64 - 7 - 1, 21)));

    // A series that starts at zero changes nothing, not even the stored series.
    capacitor->SetSimulatedValues({ 0, 1, 2 });
    EXPECT_EQ(capacitor->GetSimulatedValues(), series);
}

TEST_F(CircuitSimulationRunTest, ValuesAndChargeStatesFromAFileLoadBounded)
{
    struct Case
    {
        int mKind;
        const char* mAttribute;
        const char* mText;
        // What the item keeps: its value, or the capacitor's state.
        double mKept;
    };
    const Case cases[] = {
        { CircuitItemResistorType, "CircuitComponentValue", "nan", 100 },
        { CircuitItemResistorType, "CircuitResistorValue", "-5", 100 },
        { CircuitItemResistorType, "CircuitResistorValue", "1e308", 100 },
        { CircuitItemResistorType, "CircuitResistorValue", "2147483648", 100 },
        { CircuitItemResistorType, "CircuitResistorValue", "220", 220 },
        { CircuitItemSourceType, "CircuitComponentValue", "nan", 1.5 },
        { CircuitItemSourceType, "CircuitComponentValue", "-1", 1.5 },
        { CircuitItemSourceType, "CircuitComponentValue", "1e308", 1.5 },
        { CircuitItemLampType, "CircuitComponentValue", "2147483648", 30 },
        { CircuitItemLampType, "CircuitComponentValue", "inf", 30 },
        { CircuitItemLEDType, "CircuitComponentValue", "nan", 1.6 },
        { CircuitItemLEDType, "CircuitComponentValue", "-2", 1.6 },
        { CircuitItemCapacitorType, "CircuitComponentValue", "1e308", 0.22 },
        { CircuitItemCapacitorType, "CircuitComponentValue", "-0.1", 0.22 },
        { CircuitItemCapacitorType, "CircuitCapacitorVoltageValue", "nan", 0 },
        { CircuitItemCapacitorType, "CircuitCapacitorVoltageValue", "-1", 0 },
        { CircuitItemCapacitorType, "CircuitCapacitorVoltageValue", "1e308", 0 },
        { CircuitItemCapacitorType, "CircuitCapacitorTotalCharge", "nan", 0 },
        { CircuitItemCapacitorType, "CircuitCapacitorTotalCharge", "1e308", 0 },
        { CircuitItemCapacitorType, "CircuitCapacitorNextIndexValue", "-1", 0 },
        { CircuitItemCapacitorType, "CircuitCapacitorNextIndexValue", "2147483648", 0 },
        { CircuitItemCapacitorType, "CircuitCapacitorMaxNbrChargeSymbols", "2147483648", 40 },
        { CircuitItemCapacitorType, "CircuitCapacitorMaxNbrChargeSymbols", "-7", 0 },
        { CircuitItemCapacitorType, "CircuitCapacitorMaxNbrChargeSymbols", "nan", 0 },
    };
    QDomDocument document;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mAttribute) + "=" + c.mText + " kind " + std::to_string(c.mKind));
        auto* item
            = dynamic_cast<EditableComponentGraphicsItem*>(mCircuit->CreateComponent(c.mKind, QPointF()));
        ASSERT_NE(item, nullptr);
        QDomElement element = document.createElement(QStringLiteral("CircuitComponent"));
        element.setAttribute(QString::fromLatin1(c.mAttribute), QString::fromLatin1(c.mText));
        LogCapture log;
        item->Load(element);
        const bool accepted = QString::fromLatin1(c.mText) == QString::number(c.mKept);
        if (!accepted)
            EXPECT_FALSE(log.Lines().isEmpty());
        auto* capacitor = dynamic_cast<CapacitorGraphicsItem*>(item);
        const QString attribute = QString::fromLatin1(c.mAttribute);
        if (!capacitor || attribute == QLatin1String("CircuitComponentValue")) {
            EXPECT_DOUBLE_EQ(item->GetValue(), c.mKept);
        } else if (attribute.contains(QLatin1String("Voltage"))) {
            EXPECT_DOUBLE_EQ(capacitor->GetVoltage(), c.mKept);
        } else if (attribute.contains(QLatin1String("TotalCharge"))) {
            EXPECT_DOUBLE_EQ(capacitor->GetTotalCharge(), c.mKept);
        } else if (attribute.contains(QLatin1String("NextIndex"))) {
            EXPECT_EQ(capacitor->GetNextIndex(), c.mKept);
        } else {
            EXPECT_EQ(capacitor->GetMaxChargeSymbols(), c.mKept);
            // The paint loop runs to the loaded count and finishes inside the box.
            capacitor->SetVoltage(1);
            Render(capacitor);
        }
        delete item;
    }
}

TEST_F(CircuitSimulationRunTest, ACapacitorKeepsItsChargeStateThroughItsSavedForm)
{
    auto* capacitor = Between<CapacitorGraphicsItem>(CircuitItemCapacitorType, 0, 80);
    capacitor->SetChargeMarks(20);
    capacitor->SetIsCharging(true);
    capacitor->SetSimulatedValues({ 0.5, 1.0, 1.5 });
    capacitor->slottimeout();
    capacitor->slottimeout();
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("CircuitComponent"));
    capacitor->Save(element);
    auto* loaded = Between<CapacitorGraphicsItem>(CircuitItemCapacitorType, 320, 80);
    loaded->Load(element);
    EXPECT_DOUBLE_EQ(loaded->GetVoltage(), 1.0);
    EXPECT_NEAR(loaded->GetTotalCharge(), 1.5 * 0.22, 1e-12);
    EXPECT_EQ(loaded->GetNextIndex(), 2);
    EXPECT_EQ(loaded->GetMaxChargeSymbols(), 20);
    EXPECT_EQ(loaded->GetChargeSymbolCount(), capacitor->GetChargeSymbolCount());
    EXPECT_EQ(loaded->GetChargeSymbolCount(), 13);
    // A resistor's own value wins over the editable one; without it the editable one stays.
    auto* resistor = Between<ResistorGraphicsItem>(CircuitItemResistorType, 0, 400);
    QDomElement plain = document.createElement(QStringLiteral("CircuitComponent"));
    plain.setAttribute(QStringLiteral("CircuitComponentValue"), QStringLiteral("470"));
    resistor->Load(plain);
    EXPECT_DOUBLE_EQ(resistor->GetResistance(), 470);
    QDomElement saved = document.createElement(QStringLiteral("CircuitComponent"));
    resistor->Save(saved);
    EXPECT_EQ(saved.attribute(QStringLiteral("CircuitResistorValue")), QStringLiteral("470"));
}

TEST_F(CircuitSimulationRunTest, ASecondRunWhileTheEngineIsAwaitedIsDroppedAndTheFirstKeepsItsResults)
{
    auto* lamp = LoopWithBattery<LampGraphicsItem>(CircuitItemLampType);
    ASSERT_NE(lamp, nullptr);
    ScriptedSpiceEngine engine;
    SpiceInput::UseEngine(&engine);
    // The lamp's current arrives with the operating point; a request comes in while the background
    // run is awaited.
    const QString lampVector = QStringLiteral("@r3[i]");
    engine.Answer(QStringLiteral("dc "), [&](SpiceEngine::Listener& listener) {
        listener.OnInitData({ lampVector });
        listener.OnData({ { lampVector, 0.05 } });
    });
    int requestsDuringWait = 0;
    engine.mOnCommand = [&](const QString& command) {
        if (command == QLatin1String("bg_run")) {
            QMetaObject::invokeMethod(
                mCircuit,
                [&] {
                    ++requestsDuringWait;
                    mCircuit->Simulate();
                },
                Qt::QueuedConnection);
        }
    };
    LogCapture log;
    mCircuit->Simulate();
    SpiceInput::UseEngine(nullptr);
    EXPECT_EQ(requestsDuringWait, 1);
    EXPECT_EQ(log.Count(QStringLiteral("already simulating")), 1);
    EXPECT_EQ(engine.mCommands.count(QStringLiteral("bg_run")), 1);
    EXPECT_FALSE(mCircuit->IsSimulating());
    EXPECT_DOUBLE_EQ(mCircuit->GetComponentCurrents().value(lamp, 0), 0.05);
    EXPECT_DOUBLE_EQ(lamp->GetCurrent(), 0.05);
}

TEST_F(CircuitSimulationRunTest, APausedDiagramAndOneWithoutALoopRunNothing)
{
    auto* lamp = LoopWithBattery<LampGraphicsItem>(CircuitItemLampType);
    mCircuit->Simulate();
    ASSERT_NEAR(std::abs(lamp->GetCurrent()), 0.05, 1e-5);
    mCircuit->SetAnimationPaused(true);
    EXPECT_DOUBLE_EQ(lamp->GetCurrent(), 0);
    EXPECT_TRUE(mCircuit->GetComponentCurrents().isEmpty());
    lamp->SetComponentValue(15, lamp->GetBaseUnit());
    EXPECT_DOUBLE_EQ(lamp->GetCurrent(), 0);
    mCircuit->SetAnimationPaused(false);
    EXPECT_NEAR(std::abs(lamp->GetCurrent()), 0.1, 1e-5);

    // Without a closed loop: no netlist and no engine run, the readings empty.
    delete mCircuit;
    mCircuit = new VNCircuitDiagram(nullptr, nullptr);
    mScene.addItem(mCircuit);
    auto* open = Between<LampGraphicsItem>(CircuitItemLampType, 0, 80);
    Between<SourceGraphicsItem>(CircuitItemSourceType, 320, 80);
    open->SetCurrent(0.5);
    mCircuit->Simulate();
    EXPECT_FALSE(mCircuit->IsSimulating());
    EXPECT_TRUE(mCircuit->IsAnimationStopped());
    EXPECT_DOUBLE_EQ(open->GetCurrent(), 0);
}

TEST_F(CircuitSimulationRunTest, ALampPlaysItsTransientAndStopsAtTheEndOfItsSeries)
{
    ASSERT_NE(BuildRc(), nullptr);
    // A lamp in the place of half the bottom wire.
    delete mCircuit->GetAllWires().last();
    auto* lamp = Between<LampGraphicsItem>(CircuitItemLampType, 160, 400);
    Wire(QPointF(0, 400), QPointF(160, 400));
    mCircuit->Simulate();
    ASSERT_TRUE(mCircuit->GetSimulator()->HasTransientResults());
    ASSERT_TRUE(lamp->HasSeries());
    const QVector<double> series = lamp->GetCurrentSeries();
    ASSERT_GT(series.size(), 10);
    EXPECT_EQ(lamp->GetPlaybackIndex(), mCircuit->GetTimeIndex());
    ASSERT_TRUE(lamp->IsPlaying());
    const int step = mCircuit->GetAnimationInterval();
    mClock.AdvanceMs(step);
    EXPECT_DOUBLE_EQ(lamp->GetCurrent(), series.at(1));
    mClock.AdvanceMs(static_cast<qint64>(step) * (series.size() + 2));
    EXPECT_FALSE(lamp->IsPlaying());
    EXPECT_DOUBLE_EQ(lamp->GetCurrent(), series.last());
    // A start past the series stops at the first step and reads nothing.
    lamp->StartSimulationPlayback(series.size() + 5);
    ASSERT_TRUE(lamp->IsPlaying());
    mClock.AdvanceMs(step);
    EXPECT_FALSE(lamp->IsPlaying());
    EXPECT_DOUBLE_EQ(lamp->GetCurrent(), series.last());
}

// A lit lamp, a lit LED, a charged capacitor and a shorted battery's mark, drawn to circuit_sim.png
// beside the test for a person to look at.
TEST_F(CircuitSimulationRunTest, TheResultsOfARunAreDrawnForAPersonToLookAt)
{
    auto* lamp = Between<LampGraphicsItem>(CircuitItemLampType, 0, 80);
    auto* led = Between<LEDGraphicsItem>(CircuitItemLEDType, 320, 80);
    auto* capacitor = Between<CapacitorGraphicsItem>(CircuitItemCapacitorType, 640, 80);
    auto* battery = Between<SourceGraphicsItem>(CircuitItemSourceType, 960, 80);
    ASSERT_TRUE(lamp && led && capacitor && battery);
    led->SetComponentValue(2.2, led->GetBaseUnit());
    led->SetCurrent(0.02);
    capacitor->SetChargeMarks(20);
    capacitor->SetIsCharging(true);
    capacitor->SetSimulatedValues({ 1.0, 1.5 });
    capacitor->SetVoltage(1.2);
    battery->RotateBy(90);
    battery->SetShortCircuit(true);
    // Last: the value edit above runs the circuit, which starts every light dark.
    lamp->SetCurrent(0.08);
    const QRectF area = mScene.itemsBoundingRect().adjusted(-40, -40, 40, 40);
    QImage picture(area.size().toSize(), QImage::Format_ARGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    mScene.render(&painter, QRectF(), area);
    painter.end();
    const QString path = QDir::current().absoluteFilePath(QStringLiteral("circuit_sim.png"));
    ASSERT_TRUE(picture.save(path)) << path.toStdString();
    // The glow's own colour at its centre, inside the bulb.
    const QPoint glow = (lamp->mapToScene(LampGraphicsItem::GlowCentre()) - area.topLeft()).toPoint();
    const QColor inner = LampGraphicsItem::GlowForPower(0.08 * 0.08 * lamp->GetResistance()).mInner;
    EXPECT_NEAR(picture.pixelColor(glow).red(), inner.red(), 12);
    EXPECT_NEAR(picture.pixelColor(glow).green(), inner.green(), 12);
    EXPECT_NEAR(picture.pixelColor(glow).blue(), inner.blue(), 12);
    EXPECT_EQ(capacitor->GetChargeSymbolCount(), 16);
}

TEST_F(CircuitSimulationRunTest, EachKindAnswersTheNetlistAndTurnsItsPicture)
{
    struct Case
    {
        int mKind;
        int mType;
        double mValue;
        bool mLimiting;
    };
    const Case cases[] = {
        { CircuitItemResistorType, QGraphicsItem::UserType + 22, 100, true },
        { CircuitItemSourceType, QGraphicsItem::UserType + 25, 1.5, false },
        { CircuitItemLampType, QGraphicsItem::UserType + 26, 30, true },
        { CircuitItemCapacitorType, QGraphicsItem::UserType + 30, 0.22, true },
        { CircuitItemInductorType, QGraphicsItem::UserType + 29, 0, false },
        { CircuitItemMotorType, QGraphicsItem::UserType + 27, 30, true },
        { CircuitItemLEDType, QGraphicsItem::UserType + 28, 1.6, false },
        // Fresh switches are open.
        { CircuitItemSwitchSPSTType, QGraphicsItem::UserType + 31, 0, true },
        { CircuitItemSwitchSPDTType, QGraphicsItem::UserType + 32, 0, true },
    };
    double x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mKind);
        auto* item = dynamic_cast<CircuitGraphicsItem*>(mCircuit->CreateComponent(c.mKind, QPointF(x, 0)));
        x += 320;
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetComponentType(), c.mKind);
        EXPECT_EQ(item->type(), c.mType);
        EXPECT_NEAR(item->GetValue(), c.mValue, 1e-12);
        EXPECT_EQ(item->IsCurrentLimiting(), c.mLimiting);
    }
    // A motor turned upright keeps its vertical picture upright; a battery shows its vertical one.
    auto* motor = dynamic_cast<MotorGraphicsItem*>(mCircuit->GetAllItems().at(5));
    ASSERT_NE(motor, nullptr);
    motor->RotateBy(90);
    ZGraphicsSvgItem* vertical = motor->GetSymbol()->GetVerticalImage();
    ASSERT_NE(vertical, nullptr);
    EXPECT_TRUE(vertical->isVisible());
    EXPECT_FALSE(motor->GetSymbol()->GetHorizontalImage()->isVisible());
    EXPECT_NEAR(vertical->sceneTransform().m12(), 0, 1e-9);
    EXPECT_NEAR(vertical->sceneTransform().m11(), 1, 1e-9);
    auto* battery = dynamic_cast<SourceGraphicsItem*>(mCircuit->GetAllItems().at(1));
    battery->RotateBy(90);
    EXPECT_TRUE(battery->GetSymbol()->GetVerticalImage()->isVisible());
    EXPECT_TRUE(
        battery->GetSymbol()->GetVerticalImage()->GetFileName().endsWith(QLatin1String("battery90.svg")));
    // An inductor has no picture of its own.
    EXPECT_EQ(dynamic_cast<InductorGraphicsItem*>(mCircuit->GetAllItems().at(4))->GetSymbol(), nullptr);
}

TEST_F(CircuitSimulationRunTest, APlaybackMovesToAnotherSampleOnlyWhenAskedForAnother)
{
    auto* capacitor = Between<CapacitorGraphicsItem>(CircuitItemCapacitorType, 0, 80);
    capacitor->SetChargeMarks(8);
    capacitor->SetIsCharging(false);
    capacitor->SetSimulatedValues({ 0.5, 1.0, 1.5, 2.0 });
    ASSERT_TRUE(capacitor->IsPlaying());
    const int step = mCircuit->GetAnimationInterval();
    mClock.AdvanceMs(step);
    EXPECT_DOUBLE_EQ(capacitor->GetVoltage(), 0.5);
    // The present index changes nothing, not even a stopped playback.
    capacitor->ResetSimulationState();
    capacitor->SetNextIndex(capacitor->GetNextIndex());
    EXPECT_FALSE(capacitor->IsPlaying());
    // Another index restarts it there.
    capacitor->SetNextIndex(3);
    EXPECT_TRUE(capacitor->IsPlaying());
    mClock.AdvanceMs(step);
    EXPECT_DOUBLE_EQ(capacitor->GetVoltage(), 2.0);
    // A new series half way continues from the sample nearest the present voltage.
    capacitor->SetSimulatedValues({ 0.4, 1.9, 2.5 });
    EXPECT_EQ(capacitor->GetNextIndex(), 1);
    // An index outside the series stops the playback without reading.
    capacitor->SetNextIndex(7);
    mClock.AdvanceMs(step);
    EXPECT_FALSE(capacitor->IsPlaying());
    EXPECT_DOUBLE_EQ(capacitor->GetVoltage(), 2.0);
}

TEST_F(CircuitSimulationRunTest, TheStartIndexMatchesAPathCapacitorsPresentCharge)
{
    auto* capacitor = Between<CapacitorGraphicsItem>(CircuitItemCapacitorType, 0, 80);
    capacitor->SetResistance(100);
    capacitor->SetIsCharging(true);
    capacitor->SetSimulatedValues({ 0.5, 1.0, 1.5 });
    const QPair<QVector<double>, QVector<double>> entry { { 0.1, 0.2, 40.0 }, { -0.015, -0.01, -0.005 } };
    int index = -1;
    // Charging without charge: the time is 0, the first stored sample.
    capacitor->Reset();
    ASSERT_TRUE(mCircuit->FindStartIndexFor(capacitor, entry, index));
    EXPECT_EQ(index, 0);
    // Charging at a third of its charge: ln(2/3) * R * C.
    capacitor->SetVoltage(0.5);
    double time = 0;
    ASSERT_FALSE(capacitor->GetTimeToPresentCharge(time));
    EXPECT_NEAR(time, std::abs(std::log(2.0 / 3.0)) * 100 * 0.22, 1e-12);
    // Fully charged: no time, the present index stays.
    capacitor->SetVoltage(1.5);
    EXPECT_TRUE(capacitor->GetTimeToPresentCharge(time));
    EXPECT_TRUE(mCircuit->FindStartIndexFor(capacitor, entry, index));
    EXPECT_EQ(index, mCircuit->GetTimeIndex());
    // Discharging: the value nearest its initial current by magnitude; none without current.
    capacitor->SetIsCharging(false);
    capacitor->SetVoltage(1.0);
    EXPECT_TRUE(mCircuit->FindStartIndexFor(capacitor, entry, index));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(mCircuit->FindStartIndexFor(capacitor, {}, index));
    capacitor->SetResistance(0);
    EXPECT_TRUE(mCircuit->FindStartIndexFor(capacitor, entry, index));
    EXPECT_EQ(index, 0);
}

TEST_F(CircuitSimulationRunTest, AComponentGetsTheVoltageAcrossItOverTheTransient)
{
    auto* resistor = LoopWithBattery<ResistorGraphicsItem>(CircuitItemResistorType);
    mCircuit->Simulate();
    ASSERT_TRUE(resistor->IsInClosedCircuit());
    const QList<Connector*> connectors = mCircuit->GetConnectorsOf(resistor);
    ASSERT_EQ(connectors.size(), 2);
    const int a = connectors.at(0)->GetNetNumber();
    const int b = connectors.at(1)->GetNetNumber();
    ASSERT_TRUE(mCircuit->GetNetVoltageSeries().contains(a));
    ASSERT_TRUE(mCircuit->GetNetVoltageSeries().contains(b));
    for (double v : { -1.0, -2.0, -3.0, -4.0, -5.0 })
        mCircuit->AppendNetVoltage(a, v);
    // The other net at ground, without samples: the magnitudes of the one.
    mCircuit->PushVoltageSeries();
    EXPECT_EQ(resistor->GetSimulatedValues(), QVector<double>({ 1, 2, 3, 4, 5 }));
    for (double v : { 0.5, 0.5, 0.5 })
        mCircuit->AppendNetVoltage(b, v);
    mCircuit->PushVoltageSeries();
    EXPECT_EQ(resistor->GetSimulatedValues(), QVector<double>({ 1.5, 2.5, 3.5 }));
}

TEST_F(CircuitSimulationRunTest, TheResetCommandDischargesEveryCapacitorAndSimulatesAgain)
{
    auto* first = Between<CapacitorGraphicsItem>(CircuitItemCapacitorType, 0, 80);
    auto* second = Between<CapacitorGraphicsItem>(CircuitItemCapacitorType, 320, 80);
    for (CapacitorGraphicsItem* capacitor : { first, second }) {
        capacitor->SetChargeMarks(8);
        capacitor->SetSimulatedValues({ 1.0, 1.5 });
        capacitor->SetVoltage(1.2);
        ASSERT_GT(capacitor->GetChargeSymbolCount(), 0);
    }
    EXPECT_TRUE(first->GetMetaData(QStringLiteral("PropResetCapacitor"))
                    .contains(QStringLiteral("Discharge Capacitor")));
    const int requests = mCircuit->GetSimulationRequestCount();
    emit second->NotifyResetCapacitor();
    EXPECT_EQ(mCircuit->GetSimulationRequestCount(), requests + 1);
    for (CapacitorGraphicsItem* capacitor : { first, second }) {
        EXPECT_DOUBLE_EQ(capacitor->GetVoltage(), 0);
        EXPECT_EQ(capacitor->GetChargeSymbolCount(), 0);
        EXPECT_TRUE(capacitor->GetSimulatedValues().isEmpty());
    }
    // Out of a diagram the command does nothing.
    CapacitorGraphicsItem loose(QString(), nullptr);
    loose.SlotResetCapacitorTriggered();
    EXPECT_EQ(mCircuit->GetSimulationRequestCount(), requests + 1);
}
