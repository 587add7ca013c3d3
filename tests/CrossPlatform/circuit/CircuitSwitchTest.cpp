/*
 * Drives the on-off and the changeover switch of a circuit diagram through mouse clicks, undo and
 * redo, simulation, and saving and loading, and checks state, picture and buttons after the steps.
 * The fixture builds a fresh diagram in a shown view for each test, and its helpers place
 * components, draw wires and click buttons. Pictures are judged by their pixels, so a test sees
 * what is drawn and not which file name was set. Tests that depend on fading move the fixture's
 * clock by hand. Changeover states are numbered 0 for open, 1 for the bottom contact and 2 for the
 * top one.
 */
#include "tests/CrossPlatform/circuit/CircuitFixture.h"

#include "CrossPlatform/circuit/CircuitComponentLibrary.h"
#include "CrossPlatform/circuit/ComponentImageSymbol.h"
#include "CrossPlatform/circuit/Connector.h"
#include "CrossPlatform/circuit/LampGraphicsItem.h"
#include "CrossPlatform/circuit/LinePathItem.h"
#include "CrossPlatform/circuit/SimulatorRegistry.h"
#include "CrossPlatform/circuit/SourceGraphicsItem.h"
#include "CrossPlatform/circuit/SpiceInput.h"
#include "CrossPlatform/circuit/SwitchSPDTGraphicsItem.h"
#include "CrossPlatform/circuit/SwitchSPSTGraphicsItem.h"
#include "CrossPlatform/circuit/VNCircuitDiagram.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphicsSvgItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolFloatingButtonItem.h"
#include "framework/core/language/ZResourceManager.h"
#include "tests/support/LogCapture.h"

#include <QDomDocument>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QWindow>

#include <cmath>

namespace {

QImage Draw(ZGraphicsSvgItem* image)
{
    QImage picture(160, 160, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so without the fill two drawings of one picture
    // could differ in their background.
    picture.fill(Qt::white);
    QPainter painter(&picture);
    image->paint(&painter, nullptr, nullptr);
    painter.end();
    return picture;
}

QString Picture(const char* fileName)
{
    return ZResourceManager::GetImagePath(QString::fromLatin1(fileName));
}

// Whether the switch shows the picture file.
bool Shows(CircuitGraphicsItem* item, const char* fileName)
{
    ZGraphicsSvgItem file(Picture(fileName));
    // Both images go through the same Draw on equal canvases, so the comparison is pixel for
    // pixel. It reads the horizontal image, whatever the item's rotation.
    return Draw(item->GetSymbol()->GetHorizontalImage()) == Draw(&file);
}

} // namespace

// A real diagram with the program's component kinds and the real engine, in a view that takes clicks.
class CircuitSwitchTest : public CircuitTest
{
protected:
    void SetUp() override
    {
        CircuitTest::SetUp();
        // Comes after the base SetUp so that the program's kinds are the ones registered when a
        // test creates components. TearDown registers the test kinds again for the tests that
        // follow.
        CircuitComponentLibrary::Instance().RegisterComponents();
        SpiceInput::UseEngine(nullptr);
        SimulatorRegistry::Create();
        mCircuit = new VNCircuitDiagram(nullptr, nullptr);
        mScene.addItem(mCircuit);
        // A fixed rectangle keeps the scene from growing as items are added, which would shift the
        // mapping from scene to view. At 1600 by 1200 it fits the 1700 by 1300 view without
        // scrolling, so buttons inside it can be clicked.
        mScene.setSceneRect(-400, -400, 1600, 1200);
        mView.setScene(&mScene);
        mView.resize(1700, 1300);
        mView.show();
        // Clicks and pointer moves need a window that is on screen. If this fails, the test body
        // is skipped but TearDown still runs.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mView));
    }
    void TearDown() override
    {
        // The order matters: the view lets go of the scene, the diagram goes next, then objects
        // waiting in deleteLater. Only after that is the registry destroyed, so none of them
        // outlives it.
        mView.setScene(nullptr);
        delete mCircuit;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SimulatorRegistry::Destroy();
        SpiceInput::UseEngine(nullptr);
        RegisterTestComponentKinds();
        CircuitTest::TearDown();
    }

    template <class Item> Item* Between(int kind, double x, double y)
    {
        // The kind's position lies 80 above y, which puts the left terminal of a two-terminal part
        // at (x, y) and the right one at (x + 160, y). The cast gives null when the created item
        // is of another class, so callers assert the result before using it.
        return dynamic_cast<Item*>(mCircuit->CreateComponent(kind, QPointF(x, y - 80)));
    }
    LinePathItem* Wire(const QPointF& a, const QPointF& b)
    {
        auto* wire = new LinePathItem(mCircuit, mCircuit);
        wire->SetOrientation(a.x() == b.x() ? LinePathItem::Vertical : LinePathItem::Horizontal);
        // Sorts the ends so that the left or upper one comes first, whichever way round the caller
        // gives them. The points must share an x or a y: (0, 10) and (10, 0) would turn into (0,
        // 0) and (10, 10).
        wire->SetEnds(QPointF(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
            QPointF(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
        return wire;
    }
    // A left click on the button through the view, as a person makes it.
    void Click(ZToolFloatingButtonItem* button)
    {
        // A failed assertion here leaves only this helper; the calling test goes on, so its own
        // checks must catch the missing click.
        ASSERT_NE(button, nullptr);
        const QPoint at = mView.mapFromScene(button->sceneBoundingRect().center());
        QTest::mouseClick(mView.viewport(), Qt::LeftButton, Qt::NoModifier, at);
        // Control doesn't return to the event loop between the steps of a test, so objects that
        // the click released with deleteLater are deleted here. Pointers to buttons fetched before
        // a click must not be used after it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static ZToolFloatingButtonItem* InstantButton(ZFloatingButtonContainer* container, int index)
    {
        const QList<ZToolFloatingButtonItem*>& buttons = container->GetButtons();
        // Gives null past the end of the list, as when no buttons are shown. The index must not be
        // negative.
        return index < buttons.size() ? buttons.at(index) : nullptr;
    }
    // A missing button gives (-1, -1), so a position check fails with a readable value and the
    // test doesn't crash.
    static QPointF Place(ZToolFloatingButtonItem* button) { return button ? button->pos() : QPointF(-1, -1); }

    QGraphicsView mView;
    VNCircuitDiagram* mCircuit = nullptr;
};

TEST_F(CircuitSwitchTest, TheOnOffButtonClosesAndOpensOneUndoStepEachWithARunAfterEveryChange)
{
    auto* toggle = Between<SwitchSPSTGraphicsItem>(CircuitItemSwitchSPSTType, 0, 80);
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(Shows(toggle, "SPSTopen.svg"));
    // With true the buttons are read from GetInstantButtons; the turn test passes false and reads
    // GetFloatingButtons.
    toggle->ShowFloatingButtons(true);
    ASSERT_EQ(toggle->GetInstantButtons()->GetButtons().size(), 1);
    EXPECT_EQ(InstantButton(toggle->GetInstantButtons(), 0)->toolTip(), ZResourceManager::GetString(13433));
    // The count only adds up, so it is taken again before each change. The checks ask for a
    // greater count, not for exactly one more, so a change may request several runs.
    int runs = mCircuit->GetSimulationRequestCount();

    Click(InstantButton(toggle->GetInstantButtons(), 0));
    EXPECT_TRUE(toggle->IsClosed());
    EXPECT_TRUE(Shows(toggle, "SPSTclosed.svg"));
    EXPECT_EQ(UndoCount(), 1);
    // The undo step carries the tooltip of the button that was pressed: 13433 when an open switch
    // is closed, 13434 when a closed one is opened.
    EXPECT_EQ(UndoStack()->text(0), ZResourceManager::GetString(13433));
    EXPECT_GT(mCircuit->GetSimulationRequestCount(), runs);
    // Shown again at once, one button with the action the state now offers.
    ASSERT_EQ(toggle->GetInstantButtons()->GetButtons().size(), 1);
    EXPECT_EQ(InstantButton(toggle->GetInstantButtons(), 0)->toolTip(), ZResourceManager::GetString(13434));

    runs = mCircuit->GetSimulationRequestCount();
    UndoStack()->undo();
    EXPECT_FALSE(toggle->IsClosed());
    EXPECT_TRUE(Shows(toggle, "SPSTopen.svg"));
    EXPECT_GT(mCircuit->GetSimulationRequestCount(), runs);
    runs = mCircuit->GetSimulationRequestCount();
    UndoStack()->redo();
    EXPECT_TRUE(toggle->IsClosed());
    EXPECT_GT(mCircuit->GetSimulationRequestCount(), runs);

    toggle->ShowFloatingButtons(true);
    Click(InstantButton(toggle->GetInstantButtons(), 0));
    EXPECT_FALSE(toggle->IsClosed());
    EXPECT_TRUE(Shows(toggle, "SPSTopen.svg"));
    // Undo and redo of the first click left one step on the stack, so the second click adds index
    // 1. Undoing it closes the switch again.
    EXPECT_EQ(UndoStack()->text(1), ZResourceManager::GetString(13434));
    UndoStack()->undo();
    EXPECT_TRUE(toggle->IsClosed());
    EXPECT_TRUE(Shows(toggle, "SPSTclosed.svg"));
}

TEST_F(CircuitSwitchTest, TheChangeoverButtonsThrowToTheirContactOrOpenAndToggleAlternatesTheThrows)
{
    auto* changeover = Between<SwitchSPDTGraphicsItem>(CircuitItemSwitchSPDTType, 0, 80);
    ASSERT_NE(changeover, nullptr);
    EXPECT_TRUE(Shows(changeover, "SPDTopen.svg"));
    ZFloatingButtonContainer* buttons = changeover->GetInstantButtons();
    // The right button comes first.
    const auto left = [&] { return InstantButton(buttons, 1); };
    // Both lambdas look the button up on every call, because a click can replace the buttons while
    // the container stays the same.
    const auto right = [&] { return InstantButton(buttons, 0); };
    changeover->ShowFloatingButtons(true);
    ASSERT_EQ(buttons->GetButtons().size(), 2);

    // The three clicks go from open to bottom, from bottom straight to top, and from top to open.
    // Pressing the button of the contact already thrown opens the switch, and a direct change from
    // one contact to the other is a single undo step, hence three steps in all.
    Click(left());
    EXPECT_EQ(changeover->GetState(), SwitchSPDTGraphicsItem::Bottom);
    EXPECT_TRUE(Shows(changeover, "SPDTclosed2.svg"));
    // Only the button of the thrown contact offers 13434; the other one still offers 13433.
    EXPECT_EQ(left()->toolTip(), ZResourceManager::GetString(13434));
    EXPECT_EQ(right()->toolTip(), ZResourceManager::GetString(13433));
    Click(right());
    EXPECT_EQ(changeover->GetState(), SwitchSPDTGraphicsItem::Top);
    EXPECT_TRUE(Shows(changeover, "SPDTclosed.svg"));
    Click(right());
    EXPECT_EQ(changeover->GetState(), SwitchSPDTGraphicsItem::Open);
    EXPECT_EQ(UndoCount(), 3);
    EXPECT_EQ(UndoStack()->text(2), ZResourceManager::GetString(13434));

    // Each undo puts back the state the switch had before its step.
    UndoStack()->undo();
    EXPECT_EQ(changeover->GetState(), SwitchSPDTGraphicsItem::Top);
    UndoStack()->undo();
    EXPECT_EQ(changeover->GetState(), SwitchSPDTGraphicsItem::Bottom);
    UndoStack()->undo();
    EXPECT_EQ(changeover->GetState(), SwitchSPDTGraphicsItem::Open);
    EXPECT_TRUE(Shows(changeover, "SPDTopen.svg"));

    // Toggle mode from a fresh switch: bottom, open, top; its undo goes back one state.
    auto* fresh = Between<SwitchSPDTGraphicsItem>(CircuitItemSwitchSPDTType, 400, 80);
    ASSERT_NE(fresh, nullptr);
    // The state alone doesn't decide the next one: from 0 the switch goes to 1 the first time, to
    // 2 the second and to 1 the third. It has to remember which contact it left last, and the
    // fifth step shows that the cycle starts over.
    const int states[] = { 1, 0, 2, 0, 1 };
    for (int state : states) {
        fresh->SlotSwitchStateTriggered();
        EXPECT_EQ(fresh->GetState(), state);
    }
    UndoStack()->undo();
    EXPECT_EQ(fresh->GetState(), 0);
}

TEST_F(CircuitSwitchTest, TheChangeoverButtonsMoveWithItsTurn)
{
    auto* changeover = Between<SwitchSPDTGraphicsItem>(CircuitItemSwitchSPDTType, 0, 80);
    ASSERT_NE(changeover, nullptr);
    const double s = ZToolFloatingButtonItem::ButtonSize;
    for (double turn : { 0.0, 90.0, 180.0, 270.0 }) {
        SCOPED_TRACE(turn);
        changeover->setRotation(turn);
        changeover->ShowFloatingButtons(true);
        // Read after the rotation, so the expected places are built from the turned box. A
        // position is a button's top left corner, so a button above or to the left of the box, or
        // flush with its right or bottom edge, has the size s taken off.
        const QRectF r = changeover->GetDiagramBoundingRect();
        const QPointF left = Place(InstantButton(changeover->GetInstantButtons(), 1));
        const QPointF right = Place(InstantButton(changeover->GetInstantButtons(), 0));
        if (turn == 0) {
            EXPECT_EQ(left, QPointF(r.right() - s, r.bottom()));
            EXPECT_EQ(right, QPointF(r.right() - s, r.top() - s));
        } else if (turn == 180) {
            // At the left edge.
            EXPECT_EQ(left, QPointF(r.left(), r.top() - s));
            EXPECT_EQ(right, QPointF(r.left(), r.bottom()));
        } else if (turn == 90) {
            // A quarter turn is clockwise on screen: the right end of the switch moves to the
            // bottom, and what was above it moves to the right. So the right button, above the box
            // at 0 degrees, now stands to the right of it.
            EXPECT_EQ(left, QPointF(r.left() - s, r.bottom() - s));
            EXPECT_EQ(right, QPointF(r.right(), r.bottom() - s));
        } else {
            EXPECT_EQ(left, QPointF(r.right(), r.top()));
            EXPECT_EQ(right, QPointF(r.left() - s, r.top()));
        }
    }
    changeover->setRotation(180);
    changeover->HideFloatingButtons();
    changeover->ShowFloatingButtons(false);
    const QList<ZToolFloatingButtonItem*> own = changeover->GetFloatingButtons()->GetButtons();
    ASSERT_EQ(own.size(), 2);
    const QRectF r = changeover->GetDiagramBoundingRect();
    // Unlike the instant buttons, this row doesn't follow the turn. At 180 degrees it still lies
    // above the box, starting at the right edge and running leftwards by one button size.
    EXPECT_EQ(own.at(0)->pos(), QPointF(r.right() - s, r.top() - s));
    EXPECT_EQ(own.at(1)->pos(), QPointF(r.right() - 2 * s, r.top() - s));
}

TEST_F(CircuitSwitchTest, AnOpenSwitchInALampLoopStopsTheCurrentAndClosingItLetsItFlow)
{
    // Battery on top, lamp below, the switch in the right-hand side.
    Between<SourceGraphicsItem>(CircuitItemSourceType, 0, 80);
    auto* lamp = Between<LampGraphicsItem>(CircuitItemLampType, 0, 400);
    auto* toggle = Between<SwitchSPSTGraphicsItem>(CircuitItemSwitchSPSTType, 320, 240);
    ASSERT_NE(lamp, nullptr);
    ASSERT_NE(toggle, nullptr);
    // The wires close one loop: battery right terminal (160, 80), along to (320, 80), down to the
    // switch at (320, 240), out at (480, 240), down to (480, 400), back to the lamp at (160, 400),
    // and from its left end (0, 400) up to the battery. The switch is the only break in it.
    Wire(QPointF(0, 80), QPointF(0, 400));
    Wire(QPointF(160, 80), QPointF(320, 80));
    Wire(QPointF(320, 80), QPointF(320, 240));
    Wire(QPointF(480, 240), QPointF(480, 400));
    Wire(QPointF(160, 400), QPointF(480, 400));
    mCircuit->Simulate();
    // The sign depends on the direction in which the lamp is read, so only the size of the current
    // is checked.
    EXPECT_NEAR(std::abs(lamp->GetCurrent()), 0, 1e-9);

    toggle->SlotSwitchStateTriggered();
    EXPECT_TRUE(toggle->IsClosed());
    // Simulate isn't called again after the first run. The new current is read straight away, so
    // both the toggle and its undo must have finished a run before they return.
    EXPECT_NEAR(std::abs(lamp->GetCurrent()), 0.05, 1e-5);
    UndoStack()->undo();
    EXPECT_FALSE(toggle->IsClosed());
    EXPECT_NEAR(std::abs(lamp->GetCurrent()), 0, 1e-9);
}

TEST_F(CircuitSwitchTest, TheChangeoverSwitchJoinsItsCommonTerminalToTheThrownContactOnly)
{
    auto* changeover = Between<SwitchSPDTGraphicsItem>(CircuitItemSwitchSPDTType, 0, 80);
    ASSERT_NE(changeover, nullptr);
    // The order of the points is fixed: the common terminal, the top contact, the bottom contact.
    // Since y grows downwards, the check on top and bottom expects the smaller y for the top.
    const QVector<QPointF> points = changeover->GetDiagramTerminalPoints();
    ASSERT_EQ(points.size(), 3);
    Connector* common = mCircuit->FindConnectorAt(points.at(0));
    Connector* top = mCircuit->FindConnectorAt(points.at(1));
    Connector* bottom = mCircuit->FindConnectorAt(points.at(2));
    ASSERT_TRUE(common && top && bottom);
    EXPECT_LT(top->scenePos().y(), bottom->scenePos().y());
    struct Case
    {
        int mState;
        Connector* mJoined;
    };
    // In state 1, common and bottom are each other's partner and top has none; state 2 swaps the
    // contacts. In state 0 the joined contact is null, so no pair connects and every lookup gives
    // null.
    for (const Case& c : { Case { 0, nullptr }, Case { 1, bottom }, Case { 2, top } }) {
        SCOPED_TRACE(c.mState);
        changeover->SetState(c.mState);
        EXPECT_EQ(changeover->GetOtherConnector(common), c.mJoined);
        EXPECT_EQ(changeover->CarriesCurrent(), c.mState != 0);
        EXPECT_EQ(changeover->IsCurrentLimiting(), c.mState == 0);
        for (Connector* contact : { top, bottom }) {
            const bool joined = contact == c.mJoined;
            EXPECT_EQ(changeover->ConnectsTerminals(common, contact), joined);
            EXPECT_EQ(changeover->ConnectsTerminals(contact, common), joined);
            EXPECT_EQ(changeover->GetOtherConnector(contact), joined ? common : nullptr);
        }
        // The two contacts never join each other, whichever one is thrown.
        EXPECT_FALSE(changeover->ConnectsTerminals(top, bottom));
    }
}

TEST_F(CircuitSwitchTest, SwitchStatesRoundTripAndBadSavedStatesLoadOpen)
{
    auto* toggle = Between<SwitchSPSTGraphicsItem>(CircuitItemSwitchSPSTType, 0, 80);
    auto* changeover = Between<SwitchSPDTGraphicsItem>(CircuitItemSwitchSPDTType, 400, 80);
    ASSERT_TRUE(toggle && changeover);
    toggle->Toggle();
    changeover->SetState(2);
    QDomDocument document;
    QDomElement saved = document.createElement(QStringLiteral("VNCircuitDisplay"));
    document.appendChild(saved);
    mCircuit->Save(saved);
    const QDomElement components = saved.firstChildElement(QStringLiteral("CircuitComponents"));
    ASSERT_EQ(components.childNodes().size(), 2);
    // Counts the attributes found, since the loop would pass without checking anything if neither
    // had been written.
    int checked = 0;
    for (QDomElement e = components.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (e.hasAttribute(QStringLiteral("CircuitSwitchSPSTState"))) {
            EXPECT_EQ(e.attribute(QStringLiteral("CircuitSwitchSPSTState")), QStringLiteral("TRUE"));
            ++checked;
        }
        if (e.hasAttribute(QStringLiteral("CircuitSwitchSPDTState"))) {
            EXPECT_EQ(e.attribute(QStringLiteral("CircuitSwitchSPDTState")), QStringLiteral("2"));
            ++checked;
        }
    }
    EXPECT_EQ(checked, 2);

    // Both items start out with the open picture, so a closed picture afterwards proves that Load
    // changes the drawing along with the state. They have no parent item, so the unique pointers
    // own them.
    auto* loadedToggle = new SwitchSPSTGraphicsItem(Picture("SPSTopen.svg"), nullptr);
    auto* loadedChangeover = new SwitchSPDTGraphicsItem(Picture("SPDTopen.svg"), nullptr);
    std::unique_ptr<QGraphicsItem> keepToggle(loadedToggle);
    std::unique_ptr<QGraphicsItem> keepChangeover(loadedChangeover);
    // Two children were asserted above, so the one without the on-off attribute must be the
    // changeover switch.
    for (QDomElement e = components.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (e.hasAttribute(QStringLiteral("CircuitSwitchSPSTState")))
            loadedToggle->Load(e);
        else
            loadedChangeover->Load(e);
    }
    EXPECT_TRUE(loadedToggle->IsClosed());
    EXPECT_TRUE(Shows(loadedToggle, "SPSTclosed.svg"));
    EXPECT_EQ(loadedChangeover->GetState(), 2);
    EXPECT_TRUE(Shows(loadedChangeover, "SPDTclosed.svg"));

    // A state outside 0 to 2, or no number, loads open with a line; so does an on-off state that is
    // no boolean. A missing one keeps the switch open.
    const struct
    {
        // The attribute name also picks the class under test, and a null text leaves the attribute
        // out. The value 2147483648 is one more than a signed 32-bit integer holds, so it must be
        // refused and not wrap to a negative state.
        const char* mName;
        const char* mText;
    } bad[] = {
        { "CircuitSwitchSPDTState", "-1" },
        { "CircuitSwitchSPDTState", "3" },
        { "CircuitSwitchSPDTState", "2147483648" },
        { "CircuitSwitchSPDTState", "closed" },
        { "CircuitSwitchSPSTState", "closed" },
        { "CircuitSwitchSPSTState", nullptr },
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.mText ? c.mText : "missing");
        QDomElement e = document.createElement(QStringLiteral("CircuitComponent"));
        if (c.mText)
            e.setAttribute(QString::fromLatin1(c.mName), QString::fromLatin1(c.mText));
        LogCapture log;
        if (QString::fromLatin1(c.mName).contains(QLatin1String("SPDT"))) {
            SwitchSPDTGraphicsItem item(Picture("SPDTopen.svg"), nullptr);
            // Starting from state 1 shows that a bad value resets the switch to open and doesn't
            // just leave the old state in place.
            item.SetState(1);
            item.Load(e);
            EXPECT_EQ(item.GetState(), 0);
            EXPECT_FALSE(item.CarriesCurrent());
            EXPECT_TRUE(Shows(&item, "SPDTopen.svg"));
            EXPECT_FALSE(log.Lines().isEmpty());
        } else {
            SwitchSPSTGraphicsItem item(Picture("SPSTopen.svg"), nullptr);
            item.Load(e);
            EXPECT_FALSE(item.IsClosed());
            EXPECT_TRUE(Shows(&item, "SPSTopen.svg"));
            // A missing attribute must load silently, while text that is no boolean must leave a
            // line in the log.
            EXPECT_EQ(log.Lines().isEmpty(), c.mText == nullptr);
        }
    }
}

TEST_F(CircuitSwitchTest, TheToggleButtonsStayWhileThePointerTravelsOverTheSwitchToThem)
{
    auto* toggle = Between<SwitchSPSTGraphicsItem>(CircuitItemSwitchSPSTType, 0, 80);
    auto* changeover = Between<SwitchSPDTGraphicsItem>(CircuitItemSwitchSPDTType, 480, 80);
    ASSERT_TRUE(toggle && changeover);
    const struct
    {
        SwitchBaseGraphicsItem* mSwitch;
        ZFloatingButtonContainer* mButtons;
        int mCount;
    } cases[]
        = { { toggle, toggle->GetInstantButtons(), 1 }, { changeover, changeover->GetInstantButtons(), 2 } };
    QWindow* window = mView.windowHandle();
    ASSERT_NE(window, nullptr);
    const auto pointAt = [this, window](const QPointF& scene) {
        // The move goes to the window and not to the viewport, so the point is first mapped from
        // the scene to the viewport and then to the view.
        QTest::mouseMove(window, mView.viewport()->mapTo(&mView, mView.mapFromScene(scene)));
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mCount);
        c.mSwitch->HideFloatingButtons();
        // Starts on an empty spot, so that the next move enters the switch afresh and brings up
        // its buttons.
        pointAt(QPointF(-300, -300));
        const QPointF middle = c.mSwitch->sceneBoundingRect().center();
        pointAt(middle);
        ASSERT_EQ(c.mButtons->GetButtons().size(), c.mCount) << "no buttons over the switch";
        const QPointF target = c.mButtons->GetButtons().first()->sceneBoundingRect().center();
        // Rested on the switch until the buttons faded, then on its way to the first button, a
        // tenth of a second a step.
        mClock.AdvanceMs(ZToolFloatingButtonItem::DefaultFadeDelayMs + ZToolFloatingButtonItem::FadeMs);
        // Ten steps of 100 ms make a trip of one second, with step 10 exactly on the button's
        // centre. The count is checked after each step, so a failure names the point where the
        // buttons vanished.
        for (int step = 1; step <= 10; ++step) {
            pointAt(middle + (target - middle) * step / 10.0);
            mClock.AdvanceMs(100);
            ASSERT_EQ(c.mButtons->GetButtons().size(), c.mCount) << "the buttons went at step " << step;
        }
        // The buttons had faded before the trip began, so full opacity here shows that the pointer
        // brought them back.
        EXPECT_DOUBLE_EQ(c.mButtons->GetButtons().first()->GetAlpha(), 1.0);
        EXPECT_TRUE(c.mButtons->GetButtons().first()->IsHovered());
    }
}

TEST_F(CircuitSwitchTest, AThrownChangeoverSwitchIsDrawnForAPersonToLookAt)
{
    auto* changeover = Between<SwitchSPDTGraphicsItem>(CircuitItemSwitchSPDTType, 0, 80);
    auto* toggle = Between<SwitchSPSTGraphicsItem>(CircuitItemSwitchSPSTType, 320, 80);
    ASSERT_TRUE(changeover && toggle);
    Wire(QPointF(80, 160), QPointF(80, 240));
    Wire(QPointF(80, -80), QPointF(80, 0));
    changeover->SetState(1);
    toggle->Toggle();
    changeover->ShowFloatingButtons(true);
    toggle->ShowFloatingButtons(true);
    // The buttons fade in.
    mClock.AdvanceMs(ZToolFloatingButtonItem::ShowMs);
    QImage picture(800, 400, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    // The source is 800 by 400 scene units, as large as the image in pixels, so nothing is scaled.
    // The scene point (-100, -100) falls on pixel (0, 0), which is why the lookup below adds 100
    // to both coordinates.
    mScene.render(&painter, QRectF(), QRectF(-100, -100, 800, 400));
    painter.end();
    const QString path
        = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("circuit-switches.png"));
    // Written next to the test program, replacing the picture of the run before; a folder that
    // can't be written to fails the test.
    EXPECT_TRUE(picture.save(path));

    // The picture's pixel of a scene point.
    const auto at = [&picture](const QPointF& scene) {
        return picture.pixelColor((scene + QPointF(100, 100)).toPoint());
    };
    const QColor blade(0x2f, 0x7f, 0xd0);
    // Thrown to its bottom contact: the blade runs from the common terminal's stud down to the bottom
    // contact's, and the way to the top contact is open.
    EXPECT_TRUE(Shows(changeover, "SPDTclosed2.svg"));
    // Colours are compared exactly, so a sample point must lie well inside the blade, away from
    // its smoothed edges. The points (63, 100) and (63, 60) mirror each other about the switch's
    // middle line at y = 80.
    EXPECT_EQ(at(QPointF(63, 100)), blade) << "no blade to the bottom contact";
    EXPECT_EQ(at(QPointF(63, 60)), QColor(Qt::white)) << "a blade to the top contact";
    // The closed switch's blade joins its two studs.
    EXPECT_EQ(at(QPointF(400, 80)), blade) << "the on-off switch is not drawn closed";
    // Each instant button at the place that its switch's state gives, with the action it offers.
    const QList<ZToolFloatingButtonItem*> thrown = changeover->GetInstantButtons()->GetButtons();
    ASSERT_EQ(thrown.size(), 2);
    // The switch's box runs from (0, 0) to (160, 160) and a button is 44 wide, so the right button
    // stands at 160 - 44 = 116 and 0 - 44 = -44. The left one has the same x and begins at the
    // lower edge, 160.
    EXPECT_EQ(thrown.at(0)->pos(), QPointF(116, -44)) << "the right button, above the top contact";
    EXPECT_EQ(thrown.at(0)->toolTip(), ZResourceManager::GetString(13433));
    EXPECT_EQ(thrown.at(1)->pos(), QPointF(116, 160)) << "the left button, below the bottom contact";
    EXPECT_EQ(thrown.at(1)->toolTip(), ZResourceManager::GetString(13434));
    const QList<ZToolFloatingButtonItem*> closed = toggle->GetInstantButtons()->GetButtons();
    ASSERT_EQ(closed.size(), 1);
    // In the on-off switch's own box, at the right-hand end of its buttons' row.
    EXPECT_EQ(closed.at(0)->pos(), QPointF(436, -4));
    EXPECT_EQ(closed.at(0)->toolTip(), ZResourceManager::GetString(13434));
    for (const ZToolFloatingButtonItem* button : thrown + closed) {
        const QRectF box = button->sceneBoundingRect();
        // Samples every second unit both ways, about 22 by 22 = 484 points for a button 44 wide,
        // and wants more than 50 of them not white. That fails for a button that is listed but
        // still invisible. The wires at x = 80 lie outside the buttons' boxes, so they don't add
        // to the count.
        int drawn = 0;
        for (double x = box.left(); x < box.right(); x += 2) {
            for (double y = box.top(); y < box.bottom(); y += 2)
                drawn += at(QPointF(x, y)) != QColor(Qt::white) ? 1 : 0;
        }
        EXPECT_GT(drawn, 50) << "a button is not drawn at " << box.x() << ", " << box.y();
    }
}
