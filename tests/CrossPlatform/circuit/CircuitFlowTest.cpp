/*
 * Checks how simulated currents become moving marks, from a single flow on a bare path up to whole
 * circuits solved by the engine. The first tests build AnimatedCircuitFlow directly and compare
 * mark positions, durations and direction codes with worked values. The later ones place
 * components and wires on a grid, run Simulate and look up the resulting flows by component.
 * Simulate replaces the flows, so a flow pointer is good only until the next run. Time moves by
 * the fixture's test clock, which lets the transient be stepped sample by sample.
 */
#include "tests/CrossPlatform/circuit/CircuitFixture.h"

#include "CrossPlatform/circuit/AmmeterGraphicsItem.h"
#include "CrossPlatform/circuit/AnimatedCircuitFlow.h"
#include "CrossPlatform/circuit/CapacitorGraphicsItem.h"
#include "CrossPlatform/circuit/CircuitAnimatedGraphicsItem.h"
#include "CrossPlatform/circuit/CircuitComponentLibrary.h"
#include "CrossPlatform/circuit/CircuitSimulator.h"
#include "CrossPlatform/circuit/ICircuitDisplay.h"
#include "CrossPlatform/circuit/LampGraphicsItem.h"
#include "CrossPlatform/circuit/LinePathItem.h"
#include "CrossPlatform/circuit/ResistorGraphicsItem.h"
#include "CrossPlatform/circuit/SimulatorRegistry.h"
#include "CrossPlatform/circuit/SourceGraphicsItem.h"
#include "CrossPlatform/circuit/SpiceInput.h"
#include "CrossPlatform/circuit/VNCircuitDiagram.h"
#include "CrossPlatform/circuit/VoltmeterGraphicsItem.h"
#include "tests/support/LogCapture.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPropertyAnimation>

#include <cmath>
#include <limits>

namespace {

// A display that only chooses how current is shown.
class StyleDisplay : public ICircuitDisplay
{
public:
    int GetComponentStyle() override { return 1; }
    // Tests set mStyle before they build a direction map or simulate, since the style is read
    // through this call.
    int GetAnimationStyle() override { return mStyle; }
    double GetZoomFactor() override { return 1; }
    int mStyle = 0;
};

QPainterPath Line(double length)
{
    QPainterPath path;
    path.moveTo(0, 0);
    path.lineTo(length, 0);
    return path;
}

// Rounds to whole units so that positions compare as integers; y is left out, which is enough for
// the horizontal paths made by Line.
QList<int> MarkXs(const AnimatedCircuitFlow& flow)
{
    QList<int> xs;
    for (const CircuitAnimatedGraphicsItem* mark : flow.GetMarks())
        xs << qRound(mark->pos().x());
    return xs;
}

} // namespace

// A diagram that counts how often its animation is stopped.
class CountingDiagram : public VNCircuitDiagram
{
public:
    // There is no parent item; the fixture adds the diagram to the scene and deletes it itself.
    explicit CountingDiagram(ICircuitDisplay* display)
        : VNCircuitDiagram(nullptr, display)
    {
    }
    void StopAnimation() override
    {
        // Counts the call and still lets the base class stop, so the diagram behaves as usual.
        // Tests compare differences of this counter, not totals, because other steps may stop the
        // animation too.
        ++mStops;
        VNCircuitDiagram::StopAnimation();
    }
    int mStops = 0;
};

// A real diagram with the program's component kinds and the real engine, its display choosing the
// current's style.
class CircuitFlowTest : public CircuitTest
{
protected:
    void SetUp() override
    {
        CircuitTest::SetUp();
        CircuitComponentLibrary::Instance().RegisterComponents();
        SpiceInput::UseEngine(nullptr);
        SimulatorRegistry::Create();
        mCircuit = new CountingDiagram(&mDisplay);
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

    // Places a component by its left terminal. Terminals lie 80 below the item's top, at its left
    // and right edges, 160 apart, so Between(kind, 320, 400) puts the item at (320, 320) with
    // terminals at (320, 400) and (480, 400). Wires must end on exactly such points to connect.
    // Null when the kind yields another class.
    template <class Item> Item* Between(int kind, double x, double y)
    {
        return dynamic_cast<Item*>(mCircuit->CreateComponent(kind, QPointF(x, y - 80)));
    }
    // Takes the ends in either order and passes the smaller coordinates first: (0, 80) to (0,
    // -240) becomes (0, -240) to (0, 80). The points must share an x or a y, since whatever isn't
    // vertical is treated as horizontal.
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
        // The battery's terminals are (0, 80) and (160, 80), the item's (0, 400) and (160, 400),
        // so two vertical wires close the loop. The battery stays reachable through mBattery.
        mBattery = Between<SourceGraphicsItem>(CircuitItemSourceType, 0, 80);
        auto* item = Between<Item>(kind, 0, 400);
        Wire(QPointF(0, 80), QPointF(0, 400));
        Wire(QPointF(160, 80), QPointF(160, 400));
        return item;
    }
    // A 1.5 V battery, a 100 ohm resistor and a capacitor of 0.22 F in one loop.
    CapacitorGraphicsItem* BuildRc()
    {
        // With 100 ohm and 0.22 F the time constant is 22 s, and charging from empty starts at 1.5
        // / 100 = 0.015 A. The current therefore changes over many samples, which the transient
        // tests rely on.
        mBattery = Between<SourceGraphicsItem>(CircuitItemSourceType, 0, 80);
        Between<ResistorGraphicsItem>(CircuitItemResistorType, 320, 80);
        auto* capacitor = Between<CapacitorGraphicsItem>(CircuitItemCapacitorType, 320, 400);
        Wire(QPointF(160, 80), QPointF(320, 80));
        Wire(QPointF(480, 80), QPointF(480, 400));
        Wire(QPointF(0, 80), QPointF(0, 400));
        Wire(QPointF(0, 400), QPointF(320, 400));
        return capacitor;
    }
    // The flow whose chain holds the item; null when none does.
    AnimatedCircuitFlow* FlowOf(GraphicsComponent* item) const
    {
        // Returns the first match. A component at a junction's far side is in another chain, so
        // parallel branches give different flows.
        for (AnimatedCircuitFlow* flow : mCircuit->GetFlows()) {
            if (flow->GetComponents().contains(item))
                return flow;
        }
        return nullptr;
    }
    QImage Picture()
    {
        // The scene is drawn at scale 1 with a margin of 40 on each side, so a scene point's pixel
        // is its position minus the top left corner of this area. Tests that read pixels have to
        // compute the same area.
        const QRectF area = mCircuit->mapRectToScene(mCircuit->boundingRect()).adjusted(-40, -40, 40, 40);
        QImage picture(area.size().toSize(), QImage::Format_ARGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        mScene.render(&painter, QRectF(QPointF(), area.size()), area);
        return picture;
    }

    StyleDisplay mDisplay;
    CountingDiagram* mCircuit = nullptr;
    SourceGraphicsItem* mBattery = nullptr;
};

TEST_F(CircuitFlowTest, MarksStandEveryFortyUnitsAndTheProgressWrapsThemRoundThePath)
{
    AnimatedCircuitFlow flow(nullptr, Line(100), 1, {}, nullptr);
    // A length of 100 takes ceil(100 / 40) = 3 marks.
    EXPECT_EQ(MarkXs(flow), (QList<int> { 0, 40, 80 }));
    flow.SetProgress(50);
    // Each mark moves by 50 and wraps at 100: 0 to 50, 40 to 90, and 80 to 130, which becomes 30.
    // The list keeps the marks' order and isn't sorted by position.
    EXPECT_EQ(MarkXs(flow), (QList<int> { 50, 90, 30 }));
    EXPECT_EQ(flow.GetProgress(), 50);
    // The mark's box hangs right of and below its point.
    EXPECT_EQ(flow.GetMarks().first()->boundingRect(), QRectF(0, 0, 20, 20));
    EXPECT_EQ(flow.GetMarks().first()->zValue(), 100);
}

// The flow measures its path once; its marks must still stand exactly where QPainterPath puts them,
// also across gaps, pieces of no length, slanted pieces and curves, before and after progress.
TEST_F(CircuitFlowTest, MarksStandExactlyWhereThePathsOwnMeasurePutsThem)
{
    QPainterPath gaps;
    gaps.moveTo(3, 7);
    gaps.lineTo(3, 7);
    gaps.lineTo(163.5, 7);
    gaps.moveTo(213.5, 7);
    gaps.lineTo(213.5, 331.25);
    gaps.lineTo(90.1, 401.7);
    gaps.moveTo(90.1, 451.7);
    gaps.lineTo(-12.3, 451.7);
    QPainterPath curved;
    curved.moveTo(0, 0);
    curved.lineTo(120, 0);
    curved.cubicTo(200, 0, 200, 160, 120, 160);
    curved.lineTo(0, 160);
    QPainterPath endsInMove = Line(230);
    // A closing moveTo adds an element but no length, so the path still measures 230 and takes 6
    // marks.
    endsInMove.moveTo(500, 500);
    const QPainterPath paths[] = { Line(100), Line(1e5 / 3), gaps, curved, endsInMove };
    for (const QPainterPath& path : paths) {
        SCOPED_TRACE(path.elementCount());
        AnimatedCircuitFlow flow(nullptr, path, 1, {}, nullptr);
        // Progress wraps at the length cut to whole units, while the number of marks comes from
        // the full length. For 1e5 / 3 these are 33333 and ceil(833.33) = 834 marks.
        const int length = static_cast<int>(path.length());
        // The values cover no movement, small steps, the last unit before a wrap, one wrap and
        // several. On the path of 100 units, 113 puts the first mark at 13, and 305 puts it at 5
        // after three rounds.
        for (int progress : { 0, 1, 37, length - 1, length + 13, 3 * length + 5 }) {
            SCOPED_TRACE(progress);
            flow.SetProgress(progress);
            ASSERT_EQ(flow.GetMarks().size(), std::ceil(path.length() / AnimatedCircuitFlow::MarkSpacing));
            for (int i = 0; i < flow.GetMarks().size(); ++i) {
                // At progress 0 the marks are where the construction put them.
                const double d = progress == 0 ? AnimatedCircuitFlow::MarkSpacing * i
                                               : (AnimatedCircuitFlow::MarkSpacing * i + progress) % length;
                const QPointF expected = path.pointAtPercent(path.percentAtLength(d));
                // Compared without tolerance, so the flow has to do the same arithmetic as
                // QPainterPath, down to the last bit. A faster measure that is merely close fails
                // here.
                EXPECT_EQ(flow.GetMarks().at(i)->pos().x(), expected.x()) << i;
                EXPECT_EQ(flow.GetMarks().at(i)->pos().y(), expected.y()) << i;
            }
        }
    }
}

// The duration of one round is the length divided by the current, kept between the length in
// milliseconds and MaxDurationMs. On 200 units, 0.5 gives 400 ms; 2 would give 100 ms and is
// raised to 200. Zero and values that aren't finite take the maximum, infinity included, although
// dividing by it would give 0. For 1e-12 the quotient is 2e14 ms, more than an int can hold, so
// the bound has to apply before the conversion.
TEST_F(CircuitFlowTest, TheDurationFollowsTheCurrentAndIsBoundedForEveryCurrent)
{
    struct Case
    {
        double mCurrent;
        int mDurationMs;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // Never faster than a unit per millisecond; the short circuit's current runs at that floor.
    const Case cases[] = { { 0.5, 400 }, { 2, 200 }, { 1e9, 200 }, { 0, AnimatedCircuitFlow::MaxDurationMs },
        { nan, AnimatedCircuitFlow::MaxDurationMs }, { infinity, AnimatedCircuitFlow::MaxDurationMs },
        { 1e-12, AnimatedCircuitFlow::MaxDurationMs } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mCurrent);
        AnimatedCircuitFlow flow(nullptr, Line(200), c.mCurrent, {}, nullptr);
        ASSERT_NE(flow.GetAnimation(), nullptr);
        EXPECT_EQ(flow.GetAnimation()->duration(), c.mDurationMs);
        // -1 makes a Qt animation repeat until it is stopped.
        EXPECT_EQ(flow.GetAnimation()->loopCount(), -1);
        EXPECT_EQ(flow.GetAnimation()->state(), QAbstractAnimation::Running);
    }
}

// SetCurrent changes a running animation in place instead of starting a new one, so the marks must
// not jump. The test follows one flow through a change, two ignored values and a stop, and each
// step builds on the state left by the one before.
TEST_F(CircuitFlowTest, ANewCurrentChangesTheSpeedFromWhereTheFlowIsAndAPathUnderAUnitShowsNothing)
{
    AnimatedCircuitFlow flow(nullptr, Line(200), 2, {}, nullptr);
    QPropertyAnimation* animation = flow.GetAnimation();
    // Sets the time by hand, so the flow is part of the way round without waiting for the event
    // loop.
    animation->setCurrentTime(50);
    const int at = animation->currentValue().toInt();
    ASSERT_GT(at, 0);
    // Two of the current's units per millisecond from here.
    flow.SetCurrent(0.5);
    // 200 units at 2 * 0.5 per millisecond take 200 ms. The constructor gives the same length and
    // current 400 ms, as the test above expects, so the two routes have to be kept apart when
    // either is changed.
    EXPECT_EQ(animation->duration(), 200);
    EXPECT_EQ(animation->startValue().toInt(), at);
    // The new round starts at the value reached and runs one full length further. The end lies
    // beyond the path, which is fine because SetProgress wraps.
    EXPECT_EQ(animation->endValue().toInt(), at + 200);
    EXPECT_EQ(animation->state(), QAbstractAnimation::Running);
    EXPECT_DOUBLE_EQ(flow.GetCurrent(), 0.5);
    // Practically the same current, or none that is a number: the speed stays.
    flow.SetCurrent(0.5 + 1e-7);
    // Captures the log from here on, so the message found below can only come from the NaN.
    LogCapture log;
    flow.SetCurrent(std::numeric_limits<double>::quiet_NaN());
    EXPECT_TRUE(log.Contains(QStringLiteral("is no number")));
    EXPECT_EQ(animation->duration(), 200);
    // EXPECT_DOUBLE_EQ allows only a few units in the last place, so it would notice if 0.5 + 1e-7
    // had been stored.
    EXPECT_DOUBLE_EQ(flow.GetCurrent(), 0.5);
    // Practically no current stops the marks where they are; a stopped flow takes no new speed.
    flow.SetCurrent(0);
    EXPECT_EQ(animation->state(), QAbstractAnimation::Stopped);
    flow.SetCurrent(3);
    // The refused 3 isn't stored either, so the flow reports the 0 that stopped it.
    EXPECT_DOUBLE_EQ(flow.GetCurrent(), 0);

    // A path of 0.5 units has a whole length of 0, and wrapping progress by it would divide by
    // zero. Such a flow has no marks, though ceil(0.5 / 40) would give one, and no animation, so
    // the three calls at the end must cope with a null animation and an empty list.
    AnimatedCircuitFlow tiny(nullptr, Line(0.5), 1, {}, nullptr);
    EXPECT_TRUE(tiny.GetMarks().isEmpty());
    EXPECT_EQ(tiny.GetAnimation(), nullptr);
    tiny.SetProgress(7);
    tiny.SetCurrent(2);
    tiny.Stop();
}

// The map's keys are the share of the path at which a segment starts, its values the codes. Two
// segments of 100 units give the keys 0 and 0.5. Style 0 tells only the axis, 3 for horizontal and
// 5 for vertical. Style 1 also tells the sense: 4 right, 6 down, 3 left and 5 up.
TEST_F(CircuitFlowTest, TheDirectionCodesFollowTheSegmentsAndTheStyle)
{
    QPainterPath rightThenDown;
    rightThenDown.moveTo(0, 0);
    rightThenDown.lineTo(100, 0);
    rightThenDown.lineTo(100, 100);
    // Reversed, the path starts at (100, 100), climbs first and then goes left, so the vertical
    // code comes first in its cases.
    QPainterPath leftThenUp = rightThenDown.toReversed();
    struct Case
    {
        int mStyle;
        const QPainterPath* mPath;
        QMap<double, int> mCodes;
    };
    const Case cases[]
        = { { 0, &rightThenDown, { { 0, 3 }, { 0.5, 5 } } }, { 0, &leftThenUp, { { 0, 5 }, { 0.5, 3 } } },
              { 1, &rightThenDown, { { 0, 4 }, { 0.5, 6 } } }, { 1, &leftThenUp, { { 0, 5 }, { 0.5, 3 } } } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mStyle);
        // Set before the map is built, because BuildDirectionMap takes the style from the display.
        mDisplay.mStyle = c.mStyle;
        EXPECT_EQ(mCircuit->BuildDirectionMap(*c.mPath), c.mCodes);
    }
    EXPECT_TRUE(mCircuit->BuildDirectionMap(QPainterPath()).isEmpty());
    // A mark takes the code of the stretch it stands on.
    mDisplay.mStyle = 1;
    AnimatedCircuitFlow flow(nullptr, rightThenDown, 1, mCircuit->BuildDirectionMap(rightThenDown), mCircuit);
    EXPECT_EQ(flow.GetMarks().at(0)->GetDirection(), 4);
    // Mark 3 stands at 120 of 200 units, a share of 0.6, which is past the key 0.5 and so on the
    // downward stretch.
    EXPECT_EQ(flow.GetMarks().at(3)->GetDirection(), 6);
    flow.SetProgress(120);
    // Progress 120 carries the first mark round the corner, and its code has to change along with
    // its position.
    EXPECT_EQ(flow.GetMarks().at(0)->GetDirection(), 6);
}

TEST_F(CircuitFlowTest, EachConductingChainGetsOneFlowOwnedByItsMeter)
{
    // A source feeding two lamps in parallel: the source's chain and one per lamp.
    mBattery = Between<SourceGraphicsItem>(CircuitItemSourceType, 0, 80);
    auto* upper = Between<LampGraphicsItem>(CircuitItemLampType, 0, 400);
    auto* lower = Between<LampGraphicsItem>(CircuitItemLampType, 0, 720);
    Wire(QPointF(0, 80), QPointF(0, 400));
    Wire(QPointF(160, 80), QPointF(160, 400));
    Wire(QPointF(0, 400), QPointF(0, 720));
    Wire(QPointF(160, 400), QPointF(160, 720));
    mCircuit->Simulate();
    // The junctions at (0, 400) and (160, 400) split the circuit into three chains: the battery
    // with its upper wires, the upper lamp, and the lower lamp with its wires.
    ASSERT_EQ(mCircuit->GetFlows().size(), 3);
    ASSERT_NE(FlowOf(upper), nullptr);
    ASSERT_NE(FlowOf(lower), nullptr);
    ASSERT_NE(FlowOf(mBattery), nullptr);
    EXPECT_NE(FlowOf(upper), FlowOf(lower));
    EXPECT_NE(FlowOf(upper), FlowOf(mBattery));
    // Each lamp carries 0.05 A at 1.5 V, so about 30 ohm; two in parallel make 15 ohm and draw 0.1
    // A from the battery.
    EXPECT_NEAR(FlowOf(mBattery)->GetCurrent(), 0.1, 1e-3);
    EXPECT_NEAR(FlowOf(lower)->GetCurrent(), 0.05, 1e-3);
    for (AnimatedCircuitFlow* flow : mCircuit->GetFlows())
        EXPECT_FALSE(flow->GetMarks().isEmpty());
    // Each run builds its flows anew.
    mCircuit->Simulate();
    // Six flows here would mean that those of the first run were left in place.
    EXPECT_EQ(mCircuit->GetFlows().size(), 3);
}

// One circuit grows in three steps: a loop with an ammeter, then a short across its battery, then
// a separate loop beside it. Each step simulates again and fetches its flows afresh.
TEST_F(CircuitFlowTest, AnAmmeterOwnsTheFlowOfItsChainAndAShortedSourceHasTheOneFastFlow)
{
    mBattery = Between<SourceGraphicsItem>(CircuitItemSourceType, 0, 80);
    auto* ammeter = Between<AmmeterGraphicsItem>(CircuitItemAmmeterType, 320, 80);
    auto* lamp = Between<LampGraphicsItem>(CircuitItemLampType, 320, 400);
    Wire(QPointF(160, 80), QPointF(320, 80));
    Wire(QPointF(480, 80), QPointF(480, 400));
    Wire(QPointF(0, 80), QPointF(0, 400));
    Wire(QPointF(0, 400), QPointF(320, 400));
    mCircuit->Simulate();
    ASSERT_EQ(mCircuit->GetFlows().size(), 1);
    AnimatedCircuitFlow* flow = mCircuit->GetFlows().first();
    // Battery, ammeter and lamp are in series and form one chain, and the ammeter, not the
    // battery, is the component its flow belongs to.
    EXPECT_EQ(flow->GetComponent(), ammeter);
    EXPECT_TRUE(flow->GetComponents().contains(lamp));
    EXPECT_TRUE(flow->GetComponents().contains(mBattery));
    // A flow's current is a magnitude, while a component's current may be negative, depending on
    // the way round it is wired; hence the absolute values.
    EXPECT_NEAR(flow->GetCurrent(), std::abs(lamp->GetCurrent()), 1e-9);
    EXPECT_NEAR(std::abs(ammeter->GetReading()), std::abs(lamp->GetCurrent()), 1e-9);
    // No dot crosses the meter: its flow's path has a gap there.
    int moves = 0;
    // Starts at 1 because the first element of a path is a moveTo as well and marks no gap.
    for (int i = 1; i < flow->GetPath().elementCount(); ++i)
        moves += flow->GetPath().elementAt(i).isMoveTo() ? 1 : 0;
    EXPECT_EQ(moves, 1);

    // A wire across the battery: one flow round the short, at the floor of one unit per millisecond.
    Wire(QPointF(0, 80), QPointF(0, -240));
    Wire(QPointF(160, 80), QPointF(160, -240));
    Wire(QPointF(0, -240), QPointF(160, -240));
    mCircuit->Simulate();
    // The ammeter and the lamp are still wired to the battery, yet the short leaves only the flow
    // round itself.
    ASSERT_EQ(mCircuit->GetFlows().size(), 1);
    AnimatedCircuitFlow* shorted = mCircuit->GetFlows().first();
    EXPECT_EQ(shorted->GetComponent(), mBattery);
    // The short's current is a set value of 1e9 rather than a measured one, which puts the
    // duration at its floor: as many milliseconds as the path has whole units.
    EXPECT_DOUBLE_EQ(shorted->GetCurrent(), 1e9);
    EXPECT_NE(mBattery->GetShortCircuitMark(), nullptr);
    ASSERT_NE(shorted->GetAnimation(), nullptr);
    EXPECT_EQ(shorted->GetAnimation()->duration(), static_cast<int>(shorted->GetPath().length()));

    // A second circuit beside the shorted one keeps its own flow and current.
    auto* other = Between<SourceGraphicsItem>(CircuitItemSourceType, 800, 80);
    auto* otherLamp = Between<LampGraphicsItem>(CircuitItemLampType, 800, 400);
    Wire(QPointF(800, 80), QPointF(800, 400));
    Wire(QPointF(960, 80), QPointF(960, 400));
    mCircuit->Simulate();
    ASSERT_EQ(mCircuit->GetFlows().size(), 2);
    EXPECT_NE(mBattery->GetShortCircuitMark(), nullptr);
    EXPECT_EQ(other->GetShortCircuitMark(), nullptr);
    // The tolerance is tight enough to tell 1.5 / 30.001 = 0.0499983 from 1.5 / 30 = 0.05, which
    // differ by about 1.7e-6.
    EXPECT_NEAR(std::abs(otherLamp->GetCurrent()), 1.5 / 30.001, 1e-6);
    // The order of the flows isn't fixed, so the shorted one is found by its component and the
    // other taken by elimination.
    const bool shortFirst = mCircuit->GetFlows().at(0)->GetComponent() == mBattery;
    const AnimatedCircuitFlow* beside = mCircuit->GetFlows().at(shortFirst ? 1 : 0);
    EXPECT_DOUBLE_EQ(mCircuit->GetFlows().at(shortFirst ? 0 : 1)->GetCurrent(), 1e9);
    // Accepts the lamp either as a member of the chain or as the component that owns the flow.
    EXPECT_TRUE(beside->GetComponents().contains(otherLamp) || beside->GetComponent() == otherLamp);
    EXPECT_NEAR(beside->GetCurrent(), std::abs(otherLamp->GetCurrent()), 1e-9);
}

// The meter sits parallel to the lamp, so it forms a chain of its own. That chain keeps a flow,
// which reports the tiny current, but gets no marks; code that walks the flows can't assume that
// marks exist.
TEST_F(CircuitFlowTest, AVoltmetersBranchCarriesTheMetersOwnCurrentAndItsDotsStandStill)
{
    auto* lamp = LoopWithBattery<LampGraphicsItem>(CircuitItemLampType);
    auto* meter = Between<VoltmeterGraphicsItem>(CircuitItemVoltmeterType, 0, 720);
    ASSERT_TRUE(lamp && meter);
    Wire(QPointF(0, 400), QPointF(0, 720));
    Wire(QPointF(160, 400), QPointF(160, 720));
    mCircuit->Simulate();
    // The meter's chain has its flow, with no dots; the lamp's and the battery's run with the
    // loop's current.
    ASSERT_NE(FlowOf(meter), nullptr);
    EXPECT_TRUE(FlowOf(meter)->GetMarks().isEmpty()) << "dots in the voltmeter's branch";
    // At 1.5 V a current below 1e-6 A means more than 1.5 megohm in the branch, so the meter
    // hardly disturbs the loop.
    EXPECT_LT(FlowOf(meter)->GetCurrent(), 1e-6);
    for (GraphicsComponent* item :
        { static_cast<GraphicsComponent*>(lamp), static_cast<GraphicsComponent*>(mBattery) }) {
        AnimatedCircuitFlow* flow = FlowOf(item);
        ASSERT_NE(flow, nullptr);
        EXPECT_NEAR(flow->GetCurrent(), std::abs(lamp->GetCurrent()), 1e-9);
        EXPECT_FALSE(flow->GetMarks().isEmpty());
    }
    EXPECT_NEAR(std::abs(lamp->GetCurrent()), 0.05, 1e-4);
    EXPECT_NEAR(meter->GetReading(), 1.5, 1e-3);
}

// The same rule as in the steady circuit above, now with currents that come from a transient and
// change over time. The meter's branch must stay without dots while the capacitor's has them.
TEST_F(CircuitFlowTest, AVoltmeterAcrossAChargingCapacitorShowsNoDotsInItsBranch)
{
    CapacitorGraphicsItem* capacitor = BuildRc();
    auto* meter = Between<VoltmeterGraphicsItem>(CircuitItemVoltmeterType, 320, 720);
    ASSERT_TRUE(capacitor && meter);
    Wire(QPointF(320, 400), QPointF(320, 720));
    Wire(QPointF(480, 400), QPointF(480, 720));
    mCircuit->Simulate();
    // Makes sure the run really took the transient route; otherwise the checks below would repeat
    // the steady case.
    ASSERT_TRUE(mCircuit->GetSimulator()->HasTransientResults());
    AnimatedCircuitFlow* own = FlowOf(meter);
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->GetMarks().isEmpty()) << "dots in the voltmeter's branch";
    // The charging current has its dots.
    ASSERT_NE(FlowOf(capacitor), nullptr);
    EXPECT_FALSE(FlowOf(capacitor)->GetMarks().isEmpty());
}

// Writes one picture per style next to the test program, under different names so that the second
// doesn't replace the first, and checks one pixel of each itself.
TEST_F(CircuitFlowTest, TheFlowsOfALampCircuitAreDrawnForAPersonToLookAt)
{
    auto* lamp = LoopWithBattery<LampGraphicsItem>(CircuitItemLampType);
    ASSERT_NE(lamp, nullptr);
    for (int style : { 0, 1 }) {
        SCOPED_TRACE(style);
        mDisplay.mStyle = style;
        mCircuit->Simulate();
        ASSERT_EQ(mCircuit->GetFlows().size(), 1);
        AnimatedCircuitFlow* flow = mCircuit->GetFlows().first();
        // Stopped first, so the animation can't move the marks away from the progress set by hand.
        flow->Stop();
        flow->SetProgress(20);
        const QImage picture = Picture();
        const QString name = style == 0 ? QStringLiteral("circuit_flow_dots.png")
                                        : QStringLiteral("circuit_flow_arrows.png");
        EXPECT_TRUE(picture.save(QDir(QCoreApplication::applicationDirPath()).filePath(name)));
        // A mark is drawn where it stands: grey in dots, red in arrows.
        const CircuitAnimatedGraphicsItem* mark = flow->GetMarks().at(1);
        const QRectF area = mCircuit->mapRectToScene(mCircuit->boundingRect()).adjusted(-40, -40, 40, 40);
        // At progress 20 the second mark stands 60 units along the path. Its box is 20 wide and
        // hangs from its point, so (10, 10) is its middle, which is then shifted by the picture's
        // corner to give the pixel.
        const QPoint centre = (mark->mapToScene(QPointF(10, 10)) - area.topLeft()).toPoint();
        const QColor seen = picture.pixelColor(centre);
        if (style == 0)
            EXPECT_TRUE(seen.red() == seen.green() && seen.green() == seen.blue())
                << seen.name().toStdString();
        else
            EXPECT_EQ(seen, QColor(Qt::red));
    }
}

TEST_F(CircuitFlowTest, TheAnimationStepsThroughTheTransientOnTheClockAndStopsAtItsEnd)
{
    // Without capacitors the run has no transient: no clock, the flows keep the run's currents.
    auto* lamp = LoopWithBattery<LampGraphicsItem>(CircuitItemLampType);
    mCircuit->Simulate();
    EXPECT_FALSE(mCircuit->IsAnimationRunning());
    ASSERT_EQ(mCircuit->GetFlows().size(), 1);
    EXPECT_NEAR(mCircuit->GetFlows().first()->GetCurrent(), std::abs(lamp->GetCurrent()), 1e-9);
    // Removes the first loop's components before the RC circuit takes the same places. The flow
    // checked above isn't used again after this.
    delete lamp;
    delete mBattery;

    CapacitorGraphicsItem* capacitor = BuildRc();
    ASSERT_NE(capacitor, nullptr);
    mCircuit->Simulate();
    ASSERT_TRUE(mCircuit->IsAnimationRunning());
    AnimatedCircuitFlow* flow = FlowOf(capacitor);
    ASSERT_NE(flow, nullptr);
    // The series is copied before the clock moves, to be compared with the flow at the end.
    const QVector<double> currents = mCircuit->GetTransientSeries(flow->GetComponent()).second;
    const int samples = currents.size();
    // The five single ticks below need room before the end of the series, or the index would stop
    // growing.
    ASSERT_GT(samples, 10);
    const int step = mCircuit->GetAnimationInterval();
    const int start = mCircuit->GetTimeIndex();
    // Each tick takes the current of the next sample.
    for (int tick = 0; tick < 5; ++tick) {
        mClock.AdvanceMs(step);
        // One interval moves the index by exactly one sample; a clock that fired twice or skipped
        // would show here.
        EXPECT_EQ(mCircuit->GetTimeIndex(), start + tick + 1);
    }
    // To the end and beyond: the index stays at the series' end and the flow keeps its last speed.
    for (int tick = 0; tick < samples + 10; ++tick)
        mClock.AdvanceMs(step);
    // The index ends at the number of samples, one past the last entry, so it mustn't be used to
    // read the series without a check.
    EXPECT_EQ(mCircuit->GetTimeIndex(), samples);
    // Both endings are valid. From 0.015 A with a time constant of 22 s the current needs about 19
    // time constants, over 400 s, to fall below 1e-10, so it depends on the length of the series
    // whether the marks stop or keep a last speed.
    const double last = std::abs(currents.last());
    if (last < 1e-10)
        EXPECT_NE(flow->GetAnimation()->state(), QAbstractAnimation::Running);
    else
        EXPECT_NEAR(flow->GetCurrent(), last, 1e-6);

    // Pausing twice stops once; resuming runs one simulation, which starts the clock again.
    const int stops = mCircuit->mStops;
    const int runs = mCircuit->GetSimulationRequestCount();
    mCircuit->SetAnimationPaused(true);
    mCircuit->SetAnimationPaused(true);
    // The second pause finds the diagram already paused and does nothing.
    EXPECT_EQ(mCircuit->mStops, stops + 1);
    EXPECT_FALSE(mCircuit->IsAnimationRunning());
    EXPECT_TRUE(mCircuit->GetFlows().isEmpty());
    mCircuit->Simulate();
    EXPECT_TRUE(mCircuit->GetFlows().isEmpty()) << "a paused diagram runs nothing";
    mCircuit->SetAnimationPaused(false);
    // A request is counted even when the paused diagram doesn't run it: one from the Simulate call
    // above and one from resuming make two.
    EXPECT_EQ(mCircuit->GetSimulationRequestCount(), runs + 2);
    EXPECT_TRUE(mCircuit->IsAnimationRunning());
    EXPECT_FALSE(mCircuit->GetFlows().isEmpty());
}

// Never calls Simulate itself: the expected voltages depend on the value setters and
// ResetCapacitors bringing the results up to date.
TEST_F(CircuitFlowTest, ChargedCapacitorsShowMarksByTheirShareOfTheCharge)
{
    // A battery charging two capacitors in parallel through a resistor.
    mBattery = Between<SourceGraphicsItem>(CircuitItemSourceType, 0, 80);
    Between<ResistorGraphicsItem>(CircuitItemResistorType, 320, 80);
    auto* small = Between<CapacitorGraphicsItem>(CircuitItemCapacitorType, 320, 400);
    auto* large = Between<CapacitorGraphicsItem>(CircuitItemCapacitorType, 320, 720);
    Wire(QPointF(160, 80), QPointF(320, 80));
    Wire(QPointF(480, 80), QPointF(480, 400));
    Wire(QPointF(0, 80), QPointF(0, 400));
    Wire(QPointF(0, 400), QPointF(320, 400));
    Wire(QPointF(320, 400), QPointF(320, 720));
    Wire(QPointF(480, 400), QPointF(480, 720));
    ASSERT_NE(small, nullptr);
    ASSERT_NE(large, nullptr);
    small->SetComponentValue(1, small->GetBaseUnit());
    large->SetComponentValue(2, large->GetBaseUnit());
    mBattery->SetComponentValue(3, mBattery->GetBaseUnit());
    // Confirms that the capacitors are charged before their marks are counted.
    ASSERT_NEAR(mCircuit->GetVoltageAcross(large), 3, 0.05);
    // The charge is capacitance times voltage. Both capacitors see about 3 V, so values of 2 and 1
    // hold charges of 6 and 3, and the marks follow at 32 to 16.
    EXPECT_EQ(large->GetMaxChargeSymbols(), 32);
    EXPECT_EQ(small->GetMaxChargeSymbols(), 16);

    // A charge of 0.05 V is less than half a mark.
    delete large;
    mBattery->SetComponentValue(0.05, mBattery->GetBaseUnit());
    // The capacitor was charged to about 3 V a moment ago; after the reset it has to settle at the
    // battery's new 0.05 V instead.
    mCircuit->ResetCapacitors();
    ASSERT_NEAR(mCircuit->GetVoltageAcross(small), 0.05, 0.01);
    EXPECT_EQ(small->GetMaxChargeSymbols(), 0);
}
