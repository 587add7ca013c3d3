// Circuits with more than one loop, as a teacher builds them in the shown main window by pointer and
// key events: a battery shorted by a wire drawn round it, a second circuit beside a working one, and
// wires that would run through a component. Pictures of the window are written beside the test program.
#include "tests/CrossPlatform/app/road/CircuitRoadFixture.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZNoticeItem.h"

#include <QTest>

namespace {

using namespace VNCircuitLibrary;

class CircuitLoopsRoadTest : public CircuitRoadFixture
{
protected:
    void SetUp() override
    {
        CircuitRoadFixture::SetUp();
        if (HasFatalFailure())
            return;
        WorkbookItem* item = DisplayFromTheShownPalette(DisplayClassNames::CircuitDisplayClass);
        ASSERT_NE(item, nullptr) << "the display palette made no circuit display";
        mDisplay = qobject_cast<VNCircuitDisplay*>(item->GetContentWidget());
        ASSERT_NE(mDisplay, nullptr);
        mDiagram = mDisplay->GetDiagram();
    }
    // A battery at the diagram point with a lamp 200 below it, joined by two straight wires.
    QPair<SourceGraphicsItem*, LampGraphicsItem*> BatteryAndLamp(const QPointF& at)
    {
        auto* battery
            = dynamic_cast<SourceGraphicsItem*>(FromTheCircuitPalette(*mDisplay, CircuitItemSourceType, at));
        if (!battery)
            return {};
        auto* lamp = dynamic_cast<LampGraphicsItem*>(
            FromTheCircuitPalette(*mDisplay, CircuitItemLampType, battery->pos() + QPointF(0, 200)));
        if (!lamp)
            return {};
        DragWith(Terminal(battery, 0), Terminal(lamp, 0));
        DragWith(Terminal(battery, 1), Terminal(lamp, 1));
        return { battery, lamp };
    }
    // The pointer away from every component, the buttons faded: the picture a person looks at.
    QImage SettledPicture(const QString& name)
    {
        MoveTo(InScene(*mDisplay, QPointF(900, 600)));
        mClock->AdvanceMs(ZToolFloatingButtonItem::DefaultFadeDelayMs + ZToolFloatingButtonItem::FadeMs);
        QCoreApplication::processEvents();
        Shot(name);
        return WindowPicture();
    }
    static bool IsRed(const QColor& colour)
    {
        return colour.red() > 190 && colour.green() < 110 && colour.blue() < 110;
    }

    VNCircuitDisplay* mDisplay = nullptr;
    VNCircuitDiagram* mDiagram = nullptr;
};

// 1.5 V over 30 ohm and the battery's own milliohm.
constexpr double LampAmperes = 1.5 / 30.001;

// A wire from the battery's minus end up to a free point, across and down onto its plus end shorts
// it: the battery shows the short-circuit flash, current dots race round the short, the lamp goes dark
// and the voltmeter across it reads 0 V. Undo takes the short away and the lamp lights again.
TEST_F(CircuitLoopsRoadTest, AWireRoundTheBatteryShortsItAndMarksIt)
{
    const auto [battery, lamp] = BatteryAndLamp(QPointF(40, 120));
    ASSERT_NE(battery, nullptr);
    auto* voltmeter = dynamic_cast<VoltmeterGraphicsItem*>(
        FromTheCircuitPalette(*mDisplay, CircuitItemVoltmeterType, battery->pos() + QPointF(0, 360)));
    ASSERT_NE(voltmeter, nullptr);
    DragWith(Terminal(voltmeter, 0), Terminal(lamp, 0));
    DragWith(Terminal(voltmeter, 1), Terminal(lamp, 1));
    ASSERT_TRUE(lamp->HasGlow());
    EXPECT_NEAR(voltmeter->GetReading(), 1.5 - LampAmperes * 0.001, 1e-4);
    // Inside the flash's upper stroke, drawn over the battery's box of 160 by 160.
    const QPointF inFlash(19.4 / 24 * 160, 5.0 / 24 * 160);
    const QImage before = SettledPicture(QStringLiteral("circuit-short-0"));
    EXPECT_FALSE(IsRed(before.pixelColor(At(battery->mapToScene(inFlash)))));

    const QPointF minus = Terminal(battery, 1);
    const QPointF up = minus - QPointF(0, 80);
    const QPointF plus = Terminal(battery, 0);
    const int steps = UndoCount();
    DragWith(minus, up);
    DragWith(up, plus);
    ASSERT_EQ(UndoCount(), steps + 2) << "the short's wires were not added";
    const QImage shorted = SettledPicture(QStringLiteral("circuit-short-1"));

    ASSERT_NE(battery->GetShortCircuitMark(), nullptr) << "the short is not marked";
    const QColor flash = shorted.pixelColor(At(battery->mapToScene(inFlash)));
    EXPECT_TRUE(IsRed(flash)) << "no red flash over the battery: " << qPrintable(flash.name());
    // The pointer on the flash: its tool tip names the short.
    Glide(battery->sceneBoundingRect().center() + QPointF(0, 200), battery->mapToScene(inFlash));
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 2000)) << "the flash has no tool tip";
    EXPECT_EQ(QToolTip::text(), ZResourceManager::GetString(13418));
    EXPECT_FALSE(lamp->HasGlow());
    EXPECT_NEAR(voltmeter->GetReading(), 0, 1e-3);
    EXPECT_EQ(voltmeter->GetLabel()->text(), QStringLiteral("0 V"));
    // The dots run along the short, the wire across above the battery, and not through the lamp.
    EXPECT_GT(DotsOn(shorted, QPointF(plus.x(), up.y()), up), 20) << "no current in the short";
    EXPECT_EQ(DotsOn(shorted, Terminal(lamp, 0), Terminal(voltmeter, 0)), 0);

    // Ctrl+Z twice: the short is gone, its mark too, and the lamp is lit by the battery again.
    QTest::keyClick(Window(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(Window(), Qt::Key_Z, Qt::ControlModifier);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QImage mended = SettledPicture(QStringLiteral("circuit-short-2"));
    EXPECT_EQ(battery->GetShortCircuitMark(), nullptr);
    EXPECT_FALSE(IsRed(mended.pixelColor(At(battery->mapToScene(inFlash)))));
    EXPECT_TRUE(lamp->HasGlow());
    EXPECT_NEAR(std::abs(lamp->GetCurrent()), LampAmperes, 1e-5);
}

// A second circuit built beside a working one, its switch closed: both lamps are lit by their own
// battery and the dots run in both loops.
TEST_F(CircuitLoopsRoadTest, ASecondCircuitBesideAWorkingOneCarriesItsOwnCurrent)
{
    const auto [first, firstLamp] = BatteryAndLamp(QPointF(40, 120));
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(firstLamp->HasGlow());

    // The second: battery and lamp in the right-hand half, a switch in the lamp's right-hand lead.
    auto* second = dynamic_cast<SourceGraphicsItem*>(
        FromTheCircuitPalette(*mDisplay, CircuitItemSourceType, first->pos() + QPointF(440, 0)));
    ASSERT_NE(second, nullptr);
    auto* secondLamp = dynamic_cast<LampGraphicsItem*>(
        FromTheCircuitPalette(*mDisplay, CircuitItemLampType, second->pos() + QPointF(0, 200)));
    auto* toggle = dynamic_cast<SwitchSPSTGraphicsItem*>(
        FromTheCircuitPalette(*mDisplay, CircuitItemSwitchSPSTType, second->pos() + QPointF(240, 200)));
    ASSERT_NE(secondLamp, nullptr);
    ASSERT_NE(toggle, nullptr);
    DragWith(Terminal(second, 0), Terminal(secondLamp, 0));
    DragWith(Terminal(secondLamp, 1), Terminal(toggle, 0));
    const QPointF corner(Terminal(toggle, 1).x(), Terminal(second, 1).y());
    DragWith(Terminal(toggle, 1), corner);
    DragWith(Terminal(second, 1), corner);
    EXPECT_FALSE(secondLamp->HasGlow()) << "lit through an open switch";
    EXPECT_TRUE(firstLamp->HasGlow()) << "the first circuit went dark";

    // The switch closed from its button, shown while the pointer rests on the switch.
    const QPointF onSwitch = toggle->sceneBoundingRect().center();
    Glide(InScene(*mDisplay, QPointF(900, 600)), onSwitch);
    mClock->AdvanceMs(ZToolFloatingButtonItem::ShowMs);
    QCoreApplication::processEvents();
    ASSERT_EQ(toggle->GetInstantButtons()->GetButtons().size(), 1) << "the switch shows no button";
    const QPointF onButton = toggle->GetInstantButtons()->GetButtons().first()->sceneBoundingRect().center();
    Glide(onSwitch, onButton);
    Click(onButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(toggle->IsClosed());

    const QImage picture = SettledPicture(QStringLiteral("circuit-two-loops"));
    for (const auto& loop : { qMakePair(first, firstLamp), qMakePair(second, secondLamp) }) {
        SCOPED_TRACE(loop.first == first ? "the first circuit" : "the second circuit");
        EXPECT_TRUE(loop.second->HasGlow());
        EXPECT_NEAR(std::abs(loop.second->GetCurrent()), LampAmperes, 1e-5);
        EXPECT_GT(DotsOn(picture, Terminal(loop.first, 0), Terminal(loop.second, 0)), 20) << "no dots";
    }
}

// A wire from the lamp's left end to a resistor below and to the right, dragged along the lamp's row
// first: that way runs through the lamp and the other way round is free, so the wire goes down first
// and then along to the resistor, as one undo step and without a word of refusal.
TEST_F(CircuitLoopsRoadTest, AWireWhoseCornerIsFreeOnlyTheOtherWayRoundTakesThatWay)
{
    const auto [battery, lamp] = BatteryAndLamp(QPointF(40, 120));
    ASSERT_NE(battery, nullptr);
    auto* resistor
        = FromTheCircuitPalette(*mDisplay, CircuitItemResistorType, battery->pos() + QPointF(440, 360));
    ASSERT_NE(resistor, nullptr);
    const int wires = mDiagram->GetAllWires().size();
    const int steps = UndoCount();
    const QPointF from = mDiagram->mapFromScene(Terminal(lamp, 0));
    const QPointF to = mDiagram->mapFromScene(Terminal(resistor, 0));
    ASSERT_GT(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()))
        << "the drag does not start along the row";
    DragWith(Terminal(lamp, 0), Terminal(resistor, 0));
    Shot(QStringLiteral("circuit-wire-round-the-other-way"));
    EXPECT_EQ(UndoCount(), steps + 1);
    ZNoticeItem* notice = mDiagram->GetNotice();
    EXPECT_TRUE(!notice || !notice->isVisible()) << "the wire was refused: " << qPrintable(notice->text());
    ASSERT_EQ(mDiagram->GetAllWires().size(), wires + 2);
    const QPointF corner(from.x(), to.y());
    const auto joins = [](const LinePathItem* wire, const QPointF& a, const QPointF& b) {
        const QPointF s = wire->GetStartPoint();
        const QPointF e = wire->GetEndPoint();
        const auto near = [](const QPointF& p, const QPointF& q) { return QLineF(p, q).length() < 1; };
        return (near(s, a) && near(e, b)) || (near(s, b) && near(e, a));
    };
    int legs = 0;
    for (const LinePathItem* wire : mDiagram->GetAllWires())
        legs += joins(wire, from, corner) || joins(wire, corner, to);
    EXPECT_EQ(legs, 2) << "the wire does not run down from the lamp and along to the resistor";
}

// A wire dragged straight across the battery from one end to the other, one that runs through a lamp
// one way round and through a capacitor the other way, and a free end stretched through a resistor
// are not kept; a word over the diagram says why, and goes after a few seconds.
TEST_F(CircuitLoopsRoadTest, AWireThroughAComponentIsRefusedWithAWord)
{
    const auto [battery, lamp] = BatteryAndLamp(QPointF(40, 120));
    ASSERT_NE(battery, nullptr);
    auto* resistor
        = FromTheCircuitPalette(*mDisplay, CircuitItemResistorType, battery->pos() + QPointF(440, 360));
    ASSERT_NE(resistor, nullptr);
    // Below and right of the lamp, on the resistor's row.
    ASSERT_NE(FromTheCircuitPalette(*mDisplay, CircuitItemCapacitorType, battery->pos() + QPointF(160, 360)),
        nullptr);
    // A wire from the resistor's right end to a free point, whose free end is then pulled back
    // through the resistor.
    const QPointF freeEnd = Terminal(resistor, 1) + QPointF(120, 0);
    DragWith(Terminal(resistor, 1), freeEnd);
    ASSERT_EQ(mDiagram->GetAllWires().size(), 3);
    const QString why = ZResourceManager::GetString(13452);
    ASSERT_FALSE(why.isEmpty());
    const QRectF seen = View()->mapToScene(View()->viewport()->rect()).boundingRect();
    const struct
    {
        const char* mName;
        QPointF mFrom;
        QPointF mTo;
    } cases[] = {
        { "across the battery from its minus end to its plus end", Terminal(battery, 1),
            Terminal(battery, 0) },
        // From the lamp's left end along its row, through the lamp, then down to the resistor; or
        // down first, then along through the capacitor.
        { "through the lamp or the capacitor", Terminal(lamp, 0), Terminal(resistor, 0) },
        { "a free end stretched through the resistor", freeEnd, Terminal(resistor, 0) - QPointF(40, 0) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        const int wires = mDiagram->GetAllWires().size();
        const int steps = UndoCount();
        DragWith(c.mFrom, c.mTo);
        Shot(QStringLiteral("circuit-wire-refused"));
        EXPECT_EQ(mDiagram->GetAllWires().size(), wires) << "a wire through a component was added";
        EXPECT_EQ(UndoCount(), steps);
        ZNoticeItem* notice = mDiagram->GetNotice();
        ASSERT_NE(notice, nullptr) << "nothing said why";
        EXPECT_TRUE(notice->isVisible());
        EXPECT_EQ(notice->text(), why);
        EXPECT_TRUE(seen.contains(notice->sceneBoundingRect())) << "the word is not in sight";
        mClock->AdvanceMs(ZNoticeItem::ShownMs);
        QCoreApplication::processEvents();
        EXPECT_FALSE(notice->isVisible()) << "the word stays";
    }
    EXPECT_TRUE(lamp->HasGlow()) << "the refused wires changed the circuit";
    EXPECT_NE(mDiagram->FindConnectorAt(mDiagram->mapFromScene(freeEnd)), nullptr)
        << "the stretched wire was not put back";
}

} // namespace
