// A component's floating buttons and the undo history of wire edits, as a teacher meets them in the
// shown main window by pointer and key events: the buttons of a clicked component stay while the
// pointer takes its time to reach them, from inside or from outside, and leave its value in sight; a
// switch keeps its toggle for a pointer that rests on it; a battery's value stays clear of its
// picture; a meter's graph selects within its page; a free wire end stretched or turned is an undo
// step with its name.
#include "tests/CrossPlatform/app/road/CircuitRoadFixture.h"

#include "CrossPlatform/circuit/DisplayGraphicsItem.h"
#include "CrossPlatform/circuit/EditableComponentGraphicsItem.h"
#include "CrossPlatform/circuit/SwitchSPDTGraphicsItem.h"
#include "CrossPlatform/graph/VNLineGraph.h"

#include <QTest>
#include <QUndoStack>

namespace {

using namespace VNCircuitLibrary;

using CircuitButtonsRoadTest = CircuitRoadFixture;

// A component of each kind clicked: its buttons cover none of its value, the switch's toggle lies in
// the switch's own box, and the buttons are still there after the pointer has travelled to them for
// longer than their fade delay, from the component's middle and from far outside.
TEST_F(CircuitButtonsRoadTest, AClickedComponentsButtonsStayForThePointerAndLeaveItsValueInSight)
{
    WorkbookItem* item = DisplayFromTheShownPalette(DisplayClassNames::CircuitDisplayClass);
    ASSERT_NE(item, nullptr);
    auto* display = qobject_cast<VNCircuitDisplay*>(item->GetContentWidget());
    ASSERT_NE(display, nullptr);
    const struct
    {
        const char* mName;
        int mKind;
        QPointF mAt;
        // Its value is written beside it.
        bool mShowsValue;
    } cases[] = {
        { "a resistor", CircuitItemResistorType, QPointF(40, 120), true },
        { "a lamp", CircuitItemLampType, QPointF(320, 120), false },
        { "a battery", CircuitItemSourceType, QPointF(600, 120), true },
        { "a switch", CircuitItemSwitchSPSTType, QPointF(320, 400), false },
        { "a changeover switch", CircuitItemSwitchSPDTType, QPointF(600, 400), false },
    };
    const QPointF away = InScene(*display, QPointF(900, 600));
    // The pointer moved by a slow hand: a step of a few pixels every 150 ms.
    const auto travel = [this](const QPointF& from, const QPointF& to) {
        const int steps = std::max(1, int(QLineF(At(from), At(to)).length() / 6));
        for (int i = 1; i <= steps; ++i) {
            MoveTo(from + (to - from) * i / steps);
            mClock->AdvanceMs(150);
            QCoreApplication::processEvents();
        }
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        GraphicsComponent* part = FromTheCircuitPalette(*display, c.mKind, c.mAt);
        ASSERT_NE(part, nullptr);
        auto* toggle = dynamic_cast<SwitchSPSTGraphicsItem*>(part);
        auto* changeover = dynamic_cast<SwitchSPDTGraphicsItem*>(part);
        const auto buttons = [part, toggle, changeover] {
            QList<ZToolFloatingButtonItem*> shown = part->GetFloatingButtons()->GetButtons();
            if (toggle)
                shown += toggle->GetInstantButtons()->GetButtons();
            if (changeover)
                shown += changeover->GetInstantButtons()->GetButtons();
            return shown;
        };
        MoveTo(away);
        mClock->AdvanceMs(ZToolFloatingButtonItem::DefaultFadeDelayMs + ZToolFloatingButtonItem::FadeMs);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        const QPointF middle = part->sceneBoundingRect().center();
        Glide(away, middle);
        Click(middle);
        mClock->AdvanceMs(CircuitGraphicsItem::ClickDelayMs + ZToolFloatingButtonItem::ShowMs);
        QCoreApplication::processEvents();
        const QList<ZToolFloatingButtonItem*> shown = buttons();
        ASSERT_GE(shown.size(), toggle ? 3 : 2) << "the click showed no buttons";
        Shot(QStringLiteral("circuit-buttons-") + QString::number(c.mKind));
        if (c.mShowsValue) {
            auto* editable = dynamic_cast<EditableComponentGraphicsItem*>(part);
            ASSERT_NE(editable, nullptr);
            ASSERT_NE(editable->GetLabel(), nullptr);
            const QRectF value = editable->GetLabel()->sceneBoundingRect();
            for (const ZToolFloatingButtonItem* button : shown)
                EXPECT_FALSE(button->sceneBoundingRect().intersects(value))
                    << "a button covers " << qPrintable(editable->GetLabel()->text());
        }
        if (toggle) {
            const QPointF onToggle
                = toggle->GetInstantButtons()->GetButtons().first()->sceneBoundingRect().center();
            EXPECT_TRUE(part->sceneBoundingRect().contains(onToggle)) << "the toggle lies outside the switch";
        }

        // From the middle to the farthest button, then away and back to it from outside.
        ZToolFloatingButtonItem* farthest = shown.first();
        for (ZToolFloatingButtonItem* button : shown) {
            if (QLineF(button->sceneBoundingRect().center(), middle).length()
                > QLineF(farthest->sceneBoundingRect().center(), middle).length())
                farthest = button;
        }
        const QPointF target = farthest->sceneBoundingRect().center();
        travel(middle, target);
        EXPECT_EQ(buttons().size(), shown.size()) << "the buttons went as the pointer came from inside";
        const QPointF outside = target + QPointF(0, -150);
        travel(target, outside);
        mClock->AdvanceMs(ZToolFloatingButtonItem::DefaultFadeDelayMs + ZToolFloatingButtonItem::FadeMs);
        QCoreApplication::processEvents();
        travel(outside, target);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(buttons().size(), shown.size()) << "the buttons went as the pointer came from outside";
        for (const ZToolFloatingButtonItem* button : buttons())
            EXPECT_DOUBLE_EQ(button->GetAlpha(), 1.0) << "a button faded";
        if (toggle) {
            // Its toggle, reached at last, closes the switch.
            Click(toggle->GetInstantButtons()->GetButtons().first()->sceneBoundingRect().center());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(toggle->IsClosed());
        }
        // A click on the empty page deselects: the buttons go.
        MoveTo(away);
        Click(away);
        mClock->AdvanceMs(CircuitGraphicsItem::ClickDelayMs + ZToolFloatingButtonItem::FadeMs);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(part->GetFloatingButtons()->GetButtons().isEmpty())
            << "the buttons stay after deselection";
    }
}

// A switch the pointer only rests on, never clicks: its toggle stays while the pointer lies still on
// the switch for longer than the fade delay, and while it glides from there to the toggle by a slow
// hand; the click that ends the glide throws the switch, and with the pointer gone the toggle fades.
TEST_F(CircuitButtonsRoadTest, ASwitchRestedOnKeepsItsToggleForThePointerGlidingToIt)
{
    WorkbookItem* item = DisplayFromTheShownPalette(DisplayClassNames::CircuitDisplayClass);
    ASSERT_NE(item, nullptr);
    auto* display = qobject_cast<VNCircuitDisplay*>(item->GetContentWidget());
    ASSERT_NE(display, nullptr);
    const QPointF away = InScene(*display, QPointF(900, 600));
    const auto settle = [this](int ms) {
        mClock->AdvanceMs(ms);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    const struct
    {
        const char* mName;
        int mKind;
        QPointF mAt;
    } cases[] = {
        { "an on-off switch", CircuitItemSwitchSPSTType, QPointF(120, 160) },
        { "a changeover switch", CircuitItemSwitchSPDTType, QPointF(480, 160) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        GraphicsComponent* part = FromTheCircuitPalette(*display, c.mKind, c.mAt);
        ASSERT_NE(part, nullptr);
        auto* onOff = dynamic_cast<SwitchSPSTGraphicsItem*>(part);
        auto* changeover = dynamic_cast<SwitchSPDTGraphicsItem*>(part);
        ASSERT_TRUE(onOff || changeover);
        ZFloatingButtonContainer* instant
            = onOff ? onOff->GetInstantButtons() : changeover->GetInstantButtons();
        // The buttons of the drop have faded with the pointer far away.
        MoveTo(away);
        Click(away);
        settle(ZToolFloatingButtonItem::DefaultFadeDelayMs + ZToolFloatingButtonItem::FadeMs);
        ASSERT_TRUE(instant->GetButtons().isEmpty());

        const QPointF middle = part->sceneBoundingRect().center();
        Glide(away, middle);
        settle(ZToolFloatingButtonItem::ShowMs);
        ASSERT_FALSE(instant->GetButtons().isEmpty()) << "the pointer over the switch shows no toggle";
        settle(2 * ZToolFloatingButtonItem::DefaultFadeDelayMs);
        ASSERT_FALSE(instant->GetButtons().isEmpty()) << "the toggle went while the pointer rested on it";
        ZToolFloatingButtonItem* toggle = instant->GetButtons().first();
        EXPECT_DOUBLE_EQ(toggle->GetAlpha(), 1.0);

        const QPointF target = toggle->sceneBoundingRect().center();
        const int moves = std::max(5, int(QLineF(At(middle), At(target)).length() / 4));
        for (int i = 1; i <= moves; ++i) {
            MoveTo(middle + (target - middle) * i / moves);
            settle(300);
            ASSERT_FALSE(instant->GetButtons().isEmpty())
                << "the toggle went at move " << i << " of " << moves;
            ASSERT_GT(instant->GetButtons().first()->GetAlpha(), 0.99) << "the toggle faded at move " << i;
        }
        Click(target);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (onOff)
            EXPECT_TRUE(onOff->IsClosed());
        else
            EXPECT_NE(changeover->GetState(), 0);
        // Once the pointer has left switch and toggle, the toggle fades after its delay.
        Glide(target, away);
        settle(ZToolFloatingButtonItem::DefaultFadeDelayMs + ZToolFloatingButtonItem::FadeMs + 100);
        EXPECT_TRUE(instant->GetButtons().isEmpty()) << "the toggle stays with the pointer gone";
    }
}

// A battery turned by its rotate button, a quarter at a time: in every orientation its value is
// written clear of its plates and leads, so that no grey of the picture shows inside the value's box.
TEST_F(CircuitButtonsRoadTest, ABatteryTurnedByItsButtonKeepsItsValueClearOfItsPicture)
{
    WorkbookItem* item = DisplayFromTheShownPalette(DisplayClassNames::CircuitDisplayClass);
    ASSERT_NE(item, nullptr);
    auto* display = qobject_cast<VNCircuitDisplay*>(item->GetContentWidget());
    ASSERT_NE(display, nullptr);
    auto* battery = dynamic_cast<EditableComponentGraphicsItem*>(
        FromTheCircuitPalette(*display, CircuitItemSourceType, QPointF(320, 240)));
    ASSERT_NE(battery, nullptr);
    ASSERT_NE(battery->GetLabel(), nullptr);
    const QPointF away = InScene(*display, QPointF(900, 600));
    const auto settle = [this](int ms) {
        mClock->AdvanceMs(ms);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    const QString rotateTip = ZResourceManager::GetString(13431);
    for (int quarter = 0; quarter < 4; ++quarter) {
        SCOPED_TRACE(quarter * 90);
        if (quarter > 0) {
            const QPointF middle = battery->sceneBoundingRect().center();
            Glide(away, middle);
            Click(middle);
            settle(CircuitGraphicsItem::ClickDelayMs + ZToolFloatingButtonItem::ShowMs);
            ZToolFloatingButtonItem* rotate = nullptr;
            for (ZToolFloatingButtonItem* button : battery->GetFloatingButtons()->GetButtons())
                rotate = button->toolTip() == rotateTip ? button : rotate;
            ASSERT_NE(rotate, nullptr) << "the clicked battery shows no rotate button";
            const QPointF onRotate = rotate->sceneBoundingRect().center();
            Glide(middle, onRotate);
            Click(onRotate);
            settle(CircuitGraphicsItem::RotateSettleMs);
            ASSERT_EQ(int(battery->rotation()) % 360, quarter * 90);
            Glide(onRotate, away);
        }
        MoveTo(away);
        Click(away);
        settle(ZToolFloatingButtonItem::DefaultFadeDelayMs + ZToolFloatingButtonItem::FadeMs);
        const QImage picture = WindowPicture();
        const QRectF label = battery->GetLabel()->sceneBoundingRect();
        const QRect box = QRect(At(label.topLeft()), At(label.bottomRight())).adjusted(2, 2, -2, -2);
        // The plates and leads are grey; under the value's half-white box they stay a darker grey,
        // where the value's own letters are blue.
        int grey = 0;
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                const QColor seen = picture.pixelColor(x, y);
                const int spread = std::max({ seen.red(), seen.green(), seen.blue() })
                    - std::min({ seen.red(), seen.green(), seen.blue() });
                grey += spread < 40 && qGray(seen.rgb()) < 200;
            }
        }
        if (grey > 0)
            Shot(QStringLiteral("circuit-battery-value-%1").arg(quarter * 90));
        EXPECT_EQ(grey, 0) << "the value " << qPrintable(battery->GetLabel()->text()) << " covers " << grey
                           << " grey pixels of the battery";
    }
}

// A voltmeter shown as a graph by its "Show as Graph" button: the graph takes the page's selection
// scope, as every graph on a page does, and the reopened meter's graph has the reopened page's.
TEST_F(CircuitButtonsRoadTest, AMetersGraphSelectsWithinItsPageAlsoAfterSaveAsAndOpen)
{
    WorkbookItem* item = DisplayFromTheShownPalette(DisplayClassNames::CircuitDisplayClass);
    ASSERT_NE(item, nullptr);
    auto* display = qobject_cast<VNCircuitDisplay*>(item->GetContentWidget());
    ASSERT_NE(display, nullptr);
    auto* meter = dynamic_cast<DisplayGraphicsItem*>(
        FromTheCircuitPalette(*display, CircuitItemVoltmeterType, QPointF(320, 240)));
    ASSERT_NE(meter, nullptr);
    const QPointF middle = meter->sceneBoundingRect().center();
    MoveTo(middle);
    Click(middle);
    mClock->AdvanceMs(CircuitGraphicsItem::ClickDelayMs + ZToolFloatingButtonItem::ShowMs);
    QCoreApplication::processEvents();
    ZToolFloatingButtonItem* asGraph = nullptr;
    for (ZToolFloatingButtonItem* button : meter->GetFloatingButtons()->GetButtons())
        asGraph = button->toolTip() == ZResourceManager::GetString(13441) ? button : asGraph;
    ASSERT_NE(asGraph, nullptr) << "the clicked voltmeter offers no graph";
    const QPointF onButton = asGraph->sceneBoundingRect().center();
    Glide(middle, onButton);
    Click(onButton);
    QCoreApplication::processEvents();
    ASSERT_NE(meter->GetGraph(), nullptr);
    ASSERT_TRUE(meter->GetGraph()->isVisible()) << "the voltmeter shows no graph";
    const QUuid page = CurrentPage()->GetContentScene()->GetPageId();
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(meter->GetGraph()->GetGraphIdentifier(), page);

    const QString path = mFolder.filePath(QStringLiteral("meter-graph.vlm"));
    SaveAsThroughTheFileMenu(path);
    OpenThroughTheFileMenu(path);
    DisplayGraphicsItem* reopened = nullptr;
    for (WorkbookItem* shown : CurrentPage()->GetContentScene()->GetItems()) {
        if (auto* circuit = qobject_cast<VNCircuitDisplay*>(shown->GetContentWidget())) {
            for (GraphicsComponent* part : circuit->GetDiagram()->GetAllItems())
                reopened = dynamic_cast<DisplayGraphicsItem*>(part) ? dynamic_cast<DisplayGraphicsItem*>(part)
                                                                    : reopened;
        }
    }
    ASSERT_NE(reopened, nullptr) << "the reopened page holds no voltmeter";
    // It shows no measurement, so it opens as its symbol; its graph is ready in the page's scope.
    ASSERT_NE(reopened->GetGraph(), nullptr);
    const QUuid reopenedPage = CurrentPage()->GetContentScene()->GetPageId();
    ASSERT_FALSE(reopenedPage.isNull());
    EXPECT_EQ(reopened->GetGraph()->GetGraphIdentifier(), reopenedPage);
}

// A wire drawn from the battery to a free point, its free end then dragged on along it and turned a
// corner from it: each is one undo step whose name the Edit menu shows, and no step of the history is
// nameless. Ctrl+Z takes them back in turn.
TEST_F(CircuitButtonsRoadTest, AFreeWireEndStretchedOrTurnedIsANamedUndoStep)
{
    WorkbookItem* item = DisplayFromTheShownPalette(DisplayClassNames::CircuitDisplayClass);
    ASSERT_NE(item, nullptr);
    auto* display = qobject_cast<VNCircuitDisplay*>(item->GetContentWidget());
    ASSERT_NE(display, nullptr);
    VNCircuitDiagram* diagram = display->GetDiagram();
    auto* battery = FromTheCircuitPalette(*display, CircuitItemSourceType, QPointF(40, 120));
    ASSERT_NE(battery, nullptr);
    QAction* undo = Action("mActionUndo");
    ASSERT_NE(undo, nullptr);
    const QUndoStack* stack
        = ZUndoStack::Instance()->findChild<QUndoStack*>(QStringLiteral("Main Undo Stack"));
    ASSERT_NE(stack, nullptr);
    const auto namelessSteps = [stack] {
        QStringList nameless;
        for (int i = 0; i < stack->count(); ++i) {
            const QUndoCommand* step = stack->command(i);
            if (step->text().trimmed().isEmpty())
                nameless << QStringLiteral("step %1").arg(i);
            for (int j = 0; j < step->childCount(); ++j) {
                if (step->child(j)->text().trimmed().isEmpty())
                    nameless << QStringLiteral("part %1 of step %2 (%3)").arg(j).arg(i).arg(step->text());
            }
        }
        return nameless.join(QStringLiteral(", "));
    };
    const QPointF end = Terminal(battery, 1) + QPointF(120, 0);
    const QPointF further = end + QPointF(80, 0);
    const QPointF down = further + QPointF(0, 120);
    const struct
    {
        const char* mName;
        QPointF mFrom;
        QPointF mTo;
        int mText;
        int mWires;
    } steps[] = {
        { "a wire to a free point", Terminal(battery, 1), end, 13448, 1 },
        { "its free end dragged on along it", end, further, 13449, 1 },
        { "a corner turned from its free end", further, down, 13448, 2 },
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.mName);
        const int before = UndoCount();
        DragWith(step.mFrom, step.mTo);
        EXPECT_EQ(UndoCount(), before + 1);
        EXPECT_EQ(diagram->GetAllWires().size(), step.mWires);
        EXPECT_TRUE(undo->text().endsWith(QLatin1Char(' ') + ZResourceManager::GetString(step.mText)))
            << qPrintable(undo->text());
        EXPECT_EQ(namelessSteps(), QString());
    }
    // The turn taken back, then the stretch: the wire ends where it was first drawn.
    QTest::keyClick(Window(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(diagram->GetAllWires().size(), 1);
    QTest::keyClick(Window(), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(diagram->GetAllWires().size(), 1);
    EXPECT_NEAR(diagram->GetAllWires().first()->GetLength(), QLineF(Terminal(battery, 1), end).length(), 1);
}

} // namespace
