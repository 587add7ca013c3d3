// The circuit display as a teacher meets it, every step a pointer or key event at its place in the
// shown main window (a drag's drop through the asker's seam, as the view receives it): a lit bulb in
// series with a switch and an ammeter, a voltmeter across it, the switch closed from its button, the
// meters' texts, the bulb's glow on the window's picture, and Undo; a wire dropped on a terminal off its
// row and column; a wire deleted three ways; the component palette hidden and shown. Pictures of the
// window are written beside the test program.
#include "tests/CrossPlatform/app/road/CircuitRoadFixture.h"

#include <QTest>
#include <QToolTip>

#include <cmath>

namespace {

using namespace VNCircuitLibrary;

using CircuitRoadTest = CircuitRoadFixture;

TEST_F(CircuitRoadTest, ABulbInSeriesWithASwitchAndAnAmmeterLightsWhenTheSwitchClosesAndUndoOpensIt)
{
    WorkbookItem* item = DisplayFromTheShownPalette(DisplayClassNames::CircuitDisplayClass);
    ASSERT_NE(item, nullptr) << "the display palette made no circuit display";
    QApplication::processEvents();
    auto* display = qobject_cast<VNCircuitDisplay*>(item->GetContentWidget());
    ASSERT_NE(display, nullptr);
    VNCircuitDiagram* diagram = display->GetDiagram();

    // Top row battery, switch, ammeter; the bulb below the battery.
    auto* battery = dynamic_cast<SourceGraphicsItem*>(
        FromTheCircuitPalette(*display, CircuitItemSourceType, QPointF(40, 40)));
    ASSERT_NE(battery, nullptr);
    const QPointF origin = battery->pos();
    auto* toggle = dynamic_cast<SwitchSPSTGraphicsItem*>(
        FromTheCircuitPalette(*display, CircuitItemSwitchSPSTType, origin + QPointF(240, 0)));
    auto* ammeter = dynamic_cast<AmmeterGraphicsItem*>(
        FromTheCircuitPalette(*display, CircuitItemAmmeterType, origin + QPointF(480, 0)));
    auto* bulb = dynamic_cast<LampGraphicsItem*>(
        FromTheCircuitPalette(*display, CircuitItemLampType, origin + QPointF(0, 200)));
    ASSERT_NE(toggle, nullptr);
    ASSERT_NE(ammeter, nullptr);
    ASSERT_NE(bulb, nullptr);
    ASSERT_EQ(diagram->GetAllItems().size(), 4);
    // A voltmeter under the bulb. Just dropped, its hint and its buttons leave its symbol and its
    // reading in sight.
    auto* voltmeter = dynamic_cast<VoltmeterGraphicsItem*>(
        FromTheCircuitPalette(*display, CircuitItemVoltmeterType, origin + QPointF(0, 360)));
    ASSERT_NE(voltmeter, nullptr);
    mClock->AdvanceMs(ZToolFloatingButtonItem::ShowMs);
    QCoreApplication::processEvents();
    {
        const QPointF middle = voltmeter->sceneBoundingRect().center();
        const QRectF ring(middle - QPointF(40, 40), QSizeF(80, 80));
        ASSERT_NE(voltmeter->GetLabel(), nullptr);
        const QRectF reading = voltmeter->GetLabel()->sceneBoundingRect();
        CircuitComponentLabelItem* hint = voltmeter->GetOverlayText()->GetLabel();
        EXPECT_TRUE(hint->isVisible());
        EXPECT_FALSE(hint->sceneBoundingRect().intersects(ring)) << "the hint covers the symbol";
        EXPECT_FALSE(hint->sceneBoundingRect().intersects(reading)) << "the hint covers the reading";
        ASSERT_FALSE(voltmeter->GetFloatingButtons()->GetButtons().isEmpty()) << "no buttons after the drop";
        for (const ZToolFloatingButtonItem* button : voltmeter->GetFloatingButtons()->GetButtons()) {
            EXPECT_FALSE(button->sceneBoundingRect().intersects(reading)) << "a button covers the reading";
            EXPECT_FALSE(button->sceneBoundingRect().intersects(ring)) << "a button covers the symbol";
        }
    }
    Shot(QStringLiteral("circuit-1-placed"));

    const QPointF right = Terminal(ammeter, 1);
    const QPointF corner(right.x(), Terminal(bulb, 1).y());
    DragWith(Terminal(battery, 1), Terminal(toggle, 0));
    DragWith(Terminal(toggle, 1), Terminal(ammeter, 0));
    DragWith(right, corner);
    DragWith(Terminal(bulb, 1), corner);
    DragWith(Terminal(battery, 0), Terminal(bulb, 0));
    DragWith(Terminal(voltmeter, 0), Terminal(bulb, 0));
    DragWith(Terminal(voltmeter, 1), Terminal(bulb, 1));
    ASSERT_EQ(diagram->GetAllWires().size(), 7);
    Shot(QStringLiteral("circuit-2-wired"));

    // A double click opens the battery's value dialog; 4.5 typed in its own unit.
    mAsker->AnswerDialog(QStringLiteral("EditComponentValue"), [battery](QDialog& dialog) {
        auto& form = dynamic_cast<VNCircuitComponentEditDialog&>(dialog);
        form.editValue->selectAll();
        QTest::keyClicks(form.editValue, QStringLiteral("4.5"));
        const int index = form.unitComboBox->findData(battery->GetUnit());
        if (index >= 0)
            ChooseComboEntry(*form.unitComboBox, index);
        return int(QDialog::Accepted);
    });
    const QPointF onBattery = battery->sceneBoundingRect().center();
    MoveTo(onBattery);
    QTest::mouseDClick(Screen(), Qt::LeftButton, {}, At(onBattery));
    ASSERT_DOUBLE_EQ(battery->GetVoltage(), 4.5);

    ASSERT_NE(ammeter->GetLabel(), nullptr);
    EXPECT_EQ(ammeter->GetLabel()->text(), QStringLiteral("0 A"));
    EXPECT_NEAR(ammeter->GetReading(), 0, 1e-9) << "the switch is open";
    EXPECT_FALSE(bulb->HasGlow());
    const QImage unlit = WindowPicture();

    // Over the switch its button shows above its right-hand corner; the pointer goes straight to it.
    const QPointF onSwitch = toggle->sceneBoundingRect().center();
    Glide(onBattery, onSwitch);
    mClock->AdvanceMs(ZToolFloatingButtonItem::ShowMs);
    QCoreApplication::processEvents();
    ASSERT_NE(toggle->GetInstantButtons(), nullptr);
    ASSERT_EQ(toggle->GetInstantButtons()->GetButtons().size(), 1) << "the switch shows no button";
    ZToolFloatingButtonItem* button = toggle->GetInstantButtons()->GetButtons().first();
    const QPointF onButton = button->sceneBoundingRect().center();
    // The teacher looks for the button a while, then the pointer travels to it, a second on the way.
    mClock->AdvanceMs(ZToolFloatingButtonItem::DefaultFadeDelayMs + ZToolFloatingButtonItem::FadeMs);
    QCoreApplication::processEvents();
    const int steps = 10;
    for (int i = 1; i <= steps; ++i) {
        MoveTo(onSwitch + (onButton - onSwitch) * i / steps);
        mClock->AdvanceMs(100);
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(toggle->GetInstantButtons()->GetButtons().size(), 1) << "the button went as the pointer came";
    button = toggle->GetInstantButtons()->GetButtons().first();
    EXPECT_DOUBLE_EQ(button->GetAlpha(), 1.0) << "the button is not plainly shown";
    Shot(QStringLiteral("circuit-3-button"));
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 2000)) << "no tool tip";
    EXPECT_EQ(QToolTip::text(), toggle->GetToggleToolTip());
    Click(button->sceneBoundingRect().center());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(toggle->IsClosed());

    const double expected = 4.5 / bulb->GetResistance();
    EXPECT_NEAR(std::abs(ammeter->GetReading()), expected, expected * 1e-3);
    EXPECT_EQ(ammeter->GetLabel()->text(), QStringLiteral("0.15 A"));
    EXPECT_NEAR(voltmeter->GetReading(), 4.5, 1e-3);
    EXPECT_TRUE(voltmeter->GetLabel()->text().startsWith(QStringLiteral("4.5")))
        << qPrintable(voltmeter->GetLabel()->text());
    EXPECT_TRUE(bulb->HasGlow());
    MoveTo(InScene(*display, QPointF(900, 500)));
    mClock->AdvanceMs(ZToolFloatingButtonItem::DefaultFadeDelayMs + ZToolFloatingButtonItem::FadeMs);
    QCoreApplication::processEvents();
    Shot(QStringLiteral("circuit-4-lit"));
    // Lit, the bulb looks on: a light warm yellow inside it between the arms of its filament, and a
    // bright yellow glow round it that fades into the page; neither white nor a dull shade.
    const LampGraphicsItem::Glow glow
        = LampGraphicsItem::GlowForPower(bulb->GetCurrent() * bulb->GetCurrent() * bulb->GetResistance());
    const QImage lit = WindowPicture();
    const QPointF centre = LampGraphicsItem::GlowCentre();
    const struct
    {
        const char* mWhere;
        double mAbove;
    } places[] = { { "inside the bulb", glow.mRadius * 0.25 },
        { "round the bulb", (glow.mRadius + LampGraphicsItem::GlowReach(glow)) / 2 } };
    for (const auto& place : places) {
        SCOPED_TRACE(place.mWhere);
        const QPoint at = At(bulb->mapToScene(centre - QPointF(0, place.mAbove)));
        const QColor seen = lit.pixelColor(at);
        EXPECT_GE(seen.red(), 235);
        EXPECT_GE(seen.green(), 215);
        EXPECT_LT(seen.blue(), seen.green() - 40) << "no yellow";
        EXPECT_NE(seen, unlit.pixelColor(at)) << "the bulb looks as when it is dark";
    }
    EXPECT_EQ(
        unlit.pixelColor(At(bulb->mapToScene(centre - QPointF(0, glow.mRadius * 0.25)))), QColor(Qt::white))
        << "a dark bulb is not empty inside";
    // Dots run round the loop and none stands in the meter's branch, the two wires down to it.
    EXPECT_GT(DotsOn(lit, Terminal(battery, 0), Terminal(bulb, 0)), 20) << "no dots in the loop";
    EXPECT_EQ(DotsOn(lit, Terminal(bulb, 0), Terminal(voltmeter, 0)), 0) << "dots in the voltmeter's branch";
    EXPECT_EQ(DotsOn(lit, Terminal(bulb, 1), Terminal(voltmeter, 1)), 0) << "dots in the voltmeter's branch";

    // Ctrl+Z opens the switch again: the meter reads nothing and the bulb goes dark.
    QTest::keyClick(Window(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(toggle->IsClosed());
    EXPECT_NEAR(ammeter->GetReading(), 0, 1e-9);
    EXPECT_EQ(ammeter->GetLabel()->text(), QStringLiteral("0 A"));
    EXPECT_FALSE(bulb->HasGlow());
    const QImage dark = WindowPicture();
    for (const double reach : { 0.25, 0.85 }) {
        const QPoint place = At(bulb->mapToScene(centre - QPointF(0, glow.mRadius * reach)));
        EXPECT_EQ(dark.pixelColor(place), unlit.pixelColor(place)) << reach;
    }
}

// A wire dragged from a terminal to one neither on its row nor on its column ends on the terminal it
// was dropped on: along the drag's first direction to the corner, then straight to the terminal.
TEST_F(CircuitRoadTest, AWireDroppedOnATerminalOffItsRowAndColumnTurnsOneCornerToIt)
{
    WorkbookItem* item = DisplayFromTheShownPalette(DisplayClassNames::CircuitDisplayClass);
    ASSERT_NE(item, nullptr);
    auto* display = qobject_cast<VNCircuitDisplay*>(item->GetContentWidget());
    ASSERT_NE(display, nullptr);
    VNCircuitDiagram* diagram = display->GetDiagram();
    const struct
    {
        const char* mName;
        QPointF mAt;
        int mOther;
        QPointF mOtherOffset;
        // The drag from the other component's terminal (true) or from the battery's.
        bool mFromOther;
        int mFromTerminal;
        int mToTerminal;
        // The drag's first stretch runs down or up (true) or sideways.
        bool mFirstVertical;
    } cases[] = {
        { "from the battery down and right to a lamp", QPointF(40, 40), CircuitItemLampType,
            QPointF(240, 200), false, 1, 0, true },
        { "from a switch below to the battery's left end", QPointF(560, 40), CircuitItemSwitchSPSTType,
            QPointF(320, 240), true, 0, 0, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        auto* battery = FromTheCircuitPalette(*display, CircuitItemSourceType, c.mAt);
        ASSERT_NE(battery, nullptr);
        GraphicsComponent* other = FromTheCircuitPalette(*display, c.mOther, battery->pos() + c.mOtherOffset);
        ASSERT_NE(other, nullptr);
        GraphicsComponent* from = c.mFromOther ? other : battery;
        GraphicsComponent* to = c.mFromOther ? battery : other;
        const QPointF start = Terminal(from, c.mFromTerminal);
        const QPointF end = Terminal(to, c.mToTerminal);
        const int wires = diagram->GetAllWires().size();
        const int steps = UndoCount();
        DragWith(start, end);
        Shot(QStringLiteral("circuit-corner"));
        ASSERT_EQ(diagram->GetAllWires().size(), wires + 2) << "not two legs";
        EXPECT_EQ(UndoCount(), steps + 1) << "the two legs are not one undo step";

        const QPointF startInDiagram = from->GetDiagramTerminalPoints().at(c.mFromTerminal);
        const QPointF endInDiagram = to->GetDiagramTerminalPoints().at(c.mToTerminal);
        const QPointF corner = c.mFirstVertical ? QPointF(startInDiagram.x(), endInDiagram.y())
                                                : QPointF(endInDiagram.x(), startInDiagram.y());
        const auto wiresAt = [diagram](const QPointF& point) {
            int count = 0;
            if (Connector* connector = diagram->FindConnectorAt(point)) {
                for (GraphicsComponent* held : diagram->GetItemsAt(connector))
                    count += held->GetComponentType() == CircuitItemLineType ? 1 : 0;
            }
            return count;
        };
        EXPECT_EQ(wiresAt(corner), 2) << "no corner at " << corner.x() << ", " << corner.y();
        EXPECT_EQ(wiresAt(endInDiagram), 1) << "the wire does not join the terminal aimed at";
        EXPECT_EQ(wiresAt(to->GetDiagramTerminalPoints().at(1 - c.mToTerminal)), 0)
            << "the wire joins the other end";
    }
    // One Ctrl+Z takes the last wire away whole.
    const int wires = diagram->GetAllWires().size();
    QTest::keyClick(Window(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(diagram->GetAllWires().size(), wires - 2);
}

// A wire clicked shows its buttons; its delete button takes it away as one named undo step.
TEST_F(CircuitRoadTest, AWireDeletedFromItsButtonIsANamedUndoStep)
{
    WorkbookItem* item = DisplayFromTheShownPalette(DisplayClassNames::CircuitDisplayClass);
    ASSERT_NE(item, nullptr);
    auto* display = qobject_cast<VNCircuitDisplay*>(item->GetContentWidget());
    ASSERT_NE(display, nullptr);
    VNCircuitDiagram* diagram = display->GetDiagram();
    auto* battery = FromTheCircuitPalette(*display, CircuitItemSourceType, QPointF(40, 40));
    ASSERT_NE(battery, nullptr);
    auto* lamp = FromTheCircuitPalette(*display, CircuitItemLampType, battery->pos() + QPointF(320, 0));
    ASSERT_NE(lamp, nullptr);
    DragWith(Terminal(battery, 1), Terminal(lamp, 0));
    ASSERT_EQ(diagram->GetAllWires().size(), 1);
    LinePathItem* wire = diagram->GetAllWires().first();
    const QPointF onWire = wire->mapToScene(QPointF(wire->GetLength() / 2, 0));
    MoveTo(onWire);
    Click(onWire);
    mClock->AdvanceMs(ZToolFloatingButtonItem::ShowMs);
    QCoreApplication::processEvents();
    ASSERT_NE(wire->GetFloatingButtons(), nullptr);
    ZToolFloatingButtonItem* remove = nullptr;
    for (ZToolFloatingButtonItem* button : wire->GetFloatingButtons()->GetButtons())
        remove = button->GetName().endsWith(QLatin1String("delete.svg")) ? button : remove;
    ASSERT_NE(remove, nullptr) << "the wire shows no delete button";
    Shot(QStringLiteral("circuit-wire-buttons"));
    const QPointF onButton = remove->sceneBoundingRect().center();
    Glide(onWire, onButton);
    Click(onButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(diagram->GetAllWires().isEmpty());
    QAction* undo = Action("mActionUndo");
    ASSERT_NE(undo, nullptr);
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_TRUE(undo->text().contains(ZResourceManager::GetString(13436))) << qPrintable(undo->text());
    QTest::keyClick(Window(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(diagram->GetAllWires().size(), 1);

    // Its context menu's entry: the same.
    const QString entry = ZResourceManager::GetString(13435);
    mAsker->AnswerMenu(QStringLiteral("ZPropertyContextMenu"),
        [this, entry](QMenu& menu) -> QAction* { return ChooseEntry(menu, entry); });
    MoveTo(onWire);
    QTest::mouseClick(Screen(), Qt::RightButton, {}, At(onWire));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(diagram->GetAllWires().isEmpty()) << "the menu took no wire away";
    EXPECT_TRUE(undo->text().contains(ZResourceManager::GetString(13436))) << qPrintable(undo->text());
    QTest::keyClick(Window(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(diagram->GetAllWires().size(), 1);

    // Clicked again and the Delete key pressed: the same.
    MoveTo(onWire);
    Click(onWire);
    QTest::keyClick(Screen(), Qt::Key_Delete);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(diagram->GetAllWires().isEmpty()) << "the Delete key took no wire away";
    EXPECT_EQ(diagram->GetAllItems().size(), 2);
    EXPECT_FALSE(undo->text().trimmed().isEmpty());
    EXPECT_TRUE(undo->text().contains(ZResourceManager::GetString(13436))) << qPrintable(undo->text());
}

// The display's tool bar hides and shows the component palette; the circuit stays where it is.
TEST_F(CircuitRoadTest, HidingTheComponentPaletteLeavesTheCircuitInItsPlace)
{
    WorkbookItem* item = DisplayFromTheShownPalette(DisplayClassNames::CircuitDisplayClass);
    ASSERT_NE(item, nullptr);
    auto* display = qobject_cast<VNCircuitDisplay*>(item->GetContentWidget());
    ASSERT_NE(display, nullptr);
    auto* battery = FromTheCircuitPalette(*display, CircuitItemSourceType, QPointF(200, 120));
    ASSERT_NE(battery, nullptr);
    QAbstractButton* toggle = nullptr;
    const QString tip = ZResourceManager::GetString(13410);
    for (QAbstractButton* candidate : Window()->findChildren<QAbstractButton*>()) {
        if (candidate->isVisible() && candidate->toolTip().startsWith(tip))
            toggle = candidate;
    }
    ASSERT_NE(toggle, nullptr) << "the display's tool bar has no button for its palette";
    for (const bool shown : { false, true }) {
        SCOPED_TRACE(shown);
        const QPoint before = At(Terminal(battery, 0));
        QTest::mouseClick(Screen(), Qt::LeftButton, {}, toggle->mapTo(Window(), toggle->rect().center()));
        QApplication::processEvents();
        EXPECT_EQ(display->GetPalette()->isVisible(), shown);
        const QPoint after = At(Terminal(battery, 0));
        EXPECT_LE((after - before).manhattanLength(), 1) << "the circuit moved by " << (after - before).x();
        Shot(shown ? QStringLiteral("circuit-palette-shown") : QStringLiteral("circuit-palette-hidden"));
    }
}

} // namespace
