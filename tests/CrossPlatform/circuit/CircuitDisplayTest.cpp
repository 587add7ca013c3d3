/*
 * Drives a whole circuit display, from palette through viewport to diagram and simulation, by way
 * of scene events, properties and XML elements. Displays come from the same registry of names the
 * program uses, and each is kept in a list so that the teardown can delete it. Many tests start
 * from a small loop of battery, lamp and two wires, whose lamp current shows whether the circuit
 * is joined and simulated. The undo stack, the simulator registry and the registered component
 * kinds outlive a display, so they are reset between tests.
 */
#include "tests/CrossPlatform/circuit/CircuitFixture.h"

#include "CrossPlatform/circuit/CircuitComponentLibrary.h"
#include "CrossPlatform/circuit/ImageItem.h"
#include "CrossPlatform/circuit/LampGraphicsItem.h"
#include "CrossPlatform/circuit/LinePathItem.h"
#include "CrossPlatform/circuit/SimulatorRegistry.h"
#include "CrossPlatform/circuit/SourceGraphicsItem.h"
#include "CrossPlatform/circuit/SpiceInput.h"
#include "CrossPlatform/circuit/VNCircuitDiagram.h"
#include "CrossPlatform/circuit/VNCircuitDiagramViewport.h"
#include "CrossPlatform/circuit/VNCircuitDisplay.h"
#include "CrossPlatform/circuit/VNCircuitToolPalette.h"
#include "CrossPlatform/circuit/VNCircuitToolPaletteContainer.h"
#include "CrossPlatform/displays/RegisterDisplays.h"
#include "framework/constants/CircuitSimulationConstants.h"
#include "framework/constants/DisplayConstants.h"
#include "framework/core/factory/NamedCreatorRegistry.h"
#include "tests/support/LogCapture.h"

#include <QDomDocument>
#include <QDrag>
#include <QFileInfo>
#include <QGraphicsLayout>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>

#include <cmath>
#include <memory>

// A display of 900 by 600 in the scene, made as the workbook makes it, with the program's component
// kinds and the real engine.
class CircuitDisplayTest : public CircuitTest
{
protected:
    // The order matters: the base class prepares the scene that Make adds to, and RegisterDisplays
    // has to run before Make asks the registry for a display by its class name.
    void SetUp() override
    {
        CircuitTest::SetUp();
        SpiceInput::UseEngine(nullptr);
        RegisterDisplays();
        mDisplay = Make();
        ASSERT_NE(mDisplay, nullptr);
    }
    void TearDown() override
    {
        ZUndoStack::Instance()->Clear();
        for (VNCircuitDisplay* display : mMade)
            delete display;
        // Objects released with deleteLater wait for an event loop, which does not run between
        // tests, so their deletion is forced here, before the simulator registry is destroyed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SimulatorRegistry::Destroy();
        SpiceInput::UseEngine(nullptr);
        RegisterTestComponentKinds();
        CircuitTest::TearDown();
    }
    // Gives null when the registry makes nothing or an object of another class; that object is
    // deleted here because nobody else holds it. A display that is made goes into mMade, so
    // callers must not delete it themselves.
    VNCircuitDisplay* Make()
    {
        QObject* made = NamedCreatorRegistry::Instance().Create(DisplayClassNames::CircuitDisplayClass);
        auto* display = qobject_cast<VNCircuitDisplay*>(made);
        if (!display) {
            delete made;
            return nullptr;
        }
        mMade.append(display);
        mScene.addItem(display);
        display->resize(900, 600);
        // Lays the display out at once. Otherwise the new size would reach the palette and
        // viewport with a later event, and a test reading their geometry straight away would see
        // old values.
        display->layout()->activate();
        return display;
    }
    // A battery on top and a lamp below, joined by two wires, in the display's diagram.
    LampGraphicsItem* LampLoop(VNCircuitDisplay* display)
    {
        // A component's terminals lie 80 below its position, at its left and right edge, 160
        // apart. The battery at (0, 0) thus has them at (0, 80) and (160, 80), the lamp at (0,
        // 320) has them at (0, 400) and (160, 400), and the two upright wires at x 0 and 160 close
        // the loop.
        VNCircuitDiagram* diagram = display->GetDiagram();
        diagram->CreateComponent(CircuitItemSourceType, QPointF(0, 0));
        auto* lamp
            = dynamic_cast<LampGraphicsItem*>(diagram->CreateComponent(CircuitItemLampType, QPointF(0, 320)));
        for (double x : { 0.0, 160.0 }) {
            auto* wire = new LinePathItem(diagram, diagram);
            wire->SetOrientation(LinePathItem::Vertical);
            wire->SetEnds(QPointF(x, 80), QPointF(x, 400));
        }
        // Runs the circuit now, so that callers can read the lamp's current without waiting for
        // events. The result is null if the lamp was not made as a LampGraphicsItem, which callers
        // check first.
        diagram->Simulate();
        return lamp;
    }
    // Renders the part of the scene that the item covers, so its children and whatever else lies
    // there are in the picture. The item must be in a scene.
    static QImage Picture(QGraphicsItem* item, const QSize& size)
    {
        QImage picture(size, QImage::Format_ARGB32);
        // A new QImage holds undefined pixels, so it is filled before anything is painted over it.
        picture.fill(Qt::white);
        QPainter painter(&picture);
        // The empty target rectangle means the whole image.
        item->scene()->render(&painter, QRectF(), item->sceneBoundingRect());
        painter.end();
        return picture;
    }

    // The display most tests work on; it is also in mMade, which does the deleting.
    VNCircuitDisplay* mDisplay = nullptr;
    // Every display that Make handed out, in order of making.
    QList<VNCircuitDisplay*> mMade;
};

TEST_F(CircuitDisplayTest, TheDisplayShowsTheRoundedPaletteLeftOfTheDiagramWithALitLamp)
{
    EXPECT_EQ(mDisplay->objectName(), QStringLiteral("VNCircuitDisplay"));
    const QRectF palette = mDisplay->GetPalette()->geometry();
    const QRectF viewport = mDisplay->GetViewport()->geometry();
    // The small allowance covers rounding in the layout's floating point sums, where the two edges
    // may touch.
    EXPECT_LT(palette.right(), viewport.left() + 1e-9);
    EXPECT_GT(palette.width(), 0);
    EXPECT_GT(viewport.width(), palette.width());
    EXPECT_EQ(mDisplay->GetPalette()->GetContainer()->GetShownItems().size(), 9);
    LampGraphicsItem* lamp = LampLoop(mDisplay);
    ASSERT_NE(lamp, nullptr);
    // The sign of the current depends on which way round the lamp is joined, so just its size is
    // compared.
    EXPECT_NEAR(std::abs(lamp->GetCurrent()), 0.05, 1e-5);
    // As a page shows it: the first show places the diagram's origin at the top left.
    mDisplay->hide();
    mDisplay->show();
    QCoreApplication::sendPostedEvents();
    const QPointF offset = mDisplay->GetViewport()->GetOffset();
    EXPECT_LT(std::abs(offset.x()) + std::abs(offset.y()), 2) << offset.x() << ", " << offset.y();
    // The picture has the display's own size, so coordinates from the layout serve as pixel
    // positions.
    const QImage picture = Picture(mDisplay, QSize(900, 600));
    // The palette's colour at its middle, the viewport's white beside it.
    const QPoint inPalette = palette.center().toPoint();
    // Samples row 575 of 600, near the foot of the palette, at the middle of its width.
    EXPECT_EQ(picture.pixelColor(QPoint(inPalette.x(), 590 - 15)), QColor(226, 232, 254));
    // The picture stays on disk beside the test program for looking at; the check fails if that
    // folder cannot be written.
    EXPECT_TRUE(picture.save(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("circuit-display.png"))));
}

TEST_F(CircuitDisplayTest, TheStyleIsTheDisplaysOwnElseTheLocalesAndItSwapsThePalettesPictures)
{
    EXPECT_EQ(VNCircuitDisplay::StyleForCountry(QLocale::UnitedStates), 1);
    EXPECT_EQ(VNCircuitDisplay::StyleForCountry(QLocale::Germany), 2);
    EXPECT_EQ(VNCircuitDisplay::StyleForCountry(QLocale::UnitedKingdom), 2);
    // Gives the bare file name of the palette picture at a position. It asks the container afresh
    // on each call, so it sees the pictures as they are after a style change.
    const auto shown = [this](int position) {
        return QFileInfo(mDisplay->GetPalette()->GetContainer()->GetShownItems().at(position)->GetImagePath())
            .fileName();
    };
    ZListType list = mDisplay->GetComponentStyleList();
    ASSERT_EQ(list.GetNames().size(), 2);
    // The list counts from 0 and the style from 1: index 1 gives style 2, and index 0 further down
    // gives style 1.
    list.SetIndex(1);
    // Sets the style by property name, which also checks that the property is declared and takes a
    // ZListType.
    mDisplay->setProperty("ComponentStyle", QVariant::fromValue(list));
    EXPECT_EQ(mDisplay->GetComponentStyle(), 2);
    EXPECT_EQ(shown(1), QStringLiteral("resistorINTPalette.svg"));
    EXPECT_EQ(shown(2), QStringLiteral("lampINTPalette.svg"));
    EXPECT_EQ(shown(4), QStringLiteral("capacitorINTPalette.svg"));
    // The battery has one picture for both styles, so it must not change along with its
    // neighbours.
    EXPECT_EQ(shown(0), QStringLiteral("batteryPalette.svg"));
    list.SetIndex(0);
    mDisplay->setProperty("ComponentStyle", QVariant::fromValue(list));
    EXPECT_EQ(mDisplay->GetComponentStyle(), 1);
    EXPECT_EQ(shown(1), QStringLiteral("resistorUSPalette.svg"));
    EXPECT_EQ(shown(2), QStringLiteral("lampUSPalette.svg"));
    EXPECT_EQ(shown(4), QStringLiteral("capacitorUSPalette.svg"));
    EXPECT_EQ(mDisplay->GetPalette()->GetContainer()->GetShownItems().size(), 9);
}

TEST_F(CircuitDisplayTest, PlayAndStopAreUndoableAndSwapTheButtons)
{
    QSignalSpy grouping(mDisplay, &VNCircuitDisplay::SwitchGrouping);
    EXPECT_TRUE(mDisplay->IsPlayAnimation());
    // Emits the display's own signal, so the switch takes the route that ends in an undo step,
    // unlike a direct call of SetPlayAnimation.
    emit mDisplay->NotifyToggleFlowAnimation();
    EXPECT_FALSE(mDisplay->IsPlayAnimation());
    EXPECT_TRUE(mDisplay->GetDiagram()->IsAnimationPaused());
    ASSERT_EQ(UndoCount(), 1);
    EXPECT_EQ(UndoStack()->text(0), ZResourceManager::GetString(13411));
    // QSignalSpy::wait counts just what arrives while it runs the event loop, so this passes only
    // if SwitchGrouping comes after the toggle has returned. Its argument is 0 for stopped and 1
    // for playing.
    ASSERT_TRUE(grouping.wait(1000));
    EXPECT_EQ(grouping.last().at(0).toInt(), 0);
    UndoStack()->undo();
    EXPECT_TRUE(mDisplay->IsPlayAnimation());
    EXPECT_FALSE(mDisplay->GetDiagram()->IsAnimationPaused());
    ASSERT_TRUE(grouping.wait(1000));
    EXPECT_EQ(grouping.last().at(0).toInt(), 1);
    // Stop shows while it plays, Play while it is stopped: their property groups.
    EXPECT_TRUE(mDisplay->GetMetaData(QStringLiteral("PlayFlowAnimation")).contains(QLatin1String("0")));
    EXPECT_NE(mDisplay->GetMetaData(QStringLiteral("StopFlowAnimation")),
        mDisplay->GetMetaData(QStringLiteral("PlayFlowAnimation")));
}

TEST_F(CircuitDisplayTest, TheSavedElementRoundTripsItsSettingsItsCircuitAndItsReading)
{
    LampGraphicsItem* lamp = LampLoop(mDisplay);
    ASSERT_NE(lamp, nullptr);
    // Taken before the resistor is added; that one stands apart at (640, 0), joined to nothing,
    // and so has no part in the loop.
    const double current = std::abs(lamp->GetCurrent());
    auto* turned = dynamic_cast<CircuitGraphicsItem*>(
        mDisplay->GetDiagram()->CreateComponent(CircuitItemResistorType, QPointF(640, 0)));
    ASSERT_NE(turned, nullptr);
    turned->RotateBy(90);
    ZListType style = mDisplay->GetComponentStyleList();
    style.SetIndex(1);
    // Style, palette and animation are all moved away from what a new display has, so a setting
    // that was not loaded would show up as a difference.
    mDisplay->SetComponentStyleList(style);
    mDisplay->SetPaletteShown(false);
    mDisplay->SetPlayAnimation(false);
    QDomDocument document;
    QDomElement page = document.createElement(QStringLiteral("Page"));
    document.appendChild(page);
    mDisplay->Save(page);
    // Save adds a child element of its own to the element it is given; the attributes and the
    // circuit are inside that child.
    QDomElement saved = page.firstChildElement(QStringLiteral("VNCircuitDisplay"));
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.attribute(QStringLiteral("CircuitAnimationStyle")), QStringLiteral("0"));
    EXPECT_EQ(saved.attribute(QStringLiteral("CircuitComponentStyle")), QStringLiteral("2"));
    EXPECT_EQ(saved.attribute(QStringLiteral("CircuitShowPalette")), QStringLiteral("FALSE"));
    EXPECT_EQ(saved.attribute(QStringLiteral("CircuitPlayAnimation")), QStringLiteral("FALSE"));
    EXPECT_EQ(saved.firstChildElement().tagName(), QStringLiteral("CircuitComponents"));
    // Battery, lamp and resistor are the three components; the two wires are saved apart from
    // them, under CircuitLines.
    EXPECT_EQ(saved.firstChildElement(QStringLiteral("CircuitComponents")).childNodes().size(), 3);
    EXPECT_EQ(saved.firstChildElement(QStringLiteral("CircuitLines")).childNodes().size(), 2);

    VNCircuitDisplay* loaded = Make();
    ASSERT_NE(loaded, nullptr);
    // Has to be connected before Load, since the signal is expected during that call.
    QSignalSpy grouping(loaded, &VNCircuitDisplay::SwitchGrouping);
    loaded->Load(saved);
    EXPECT_EQ(loaded->GetOwnComponentStyle(), 2);
    EXPECT_FALSE(loaded->IsPaletteShown());
    EXPECT_FALSE(loaded->GetPalette()->isVisible());
    EXPECT_FALSE(loaded->IsPlayAnimation());
    // Nothing waits here, unlike after a toggle: the signal must have been sent by the time Load
    // returns.
    ASSERT_EQ(grouping.count(), 1);
    EXPECT_EQ(grouping.at(0).at(0).toInt(), 0);
    // Three components and two wires.
    ASSERT_EQ(loaded->GetDiagram()->GetAllItems().size(), 5);
    bool sawTurned = false;
    LampGraphicsItem* loadedLamp = nullptr;
    // Searches by kind and class, so the test does not depend on the order in which the items were
    // loaded.
    for (GraphicsComponent* item : loaded->GetDiagram()->GetAllItems()) {
        if (auto* component = dynamic_cast<CircuitGraphicsItem*>(item)) {
            if (component->GetComponentType() == CircuitItemResistorType) {
                sawTurned = true;
                EXPECT_EQ(component->rotation(), 90);
                EXPECT_EQ(component->GetDiagramTerminalPoints(), turned->GetDiagramTerminalPoints());
            }
        }
        if (auto* found = dynamic_cast<LampGraphicsItem*>(item))
            loadedLamp = found;
    }
    EXPECT_TRUE(sawTurned);
    ASSERT_NE(loadedLamp, nullptr);
    // Loaded paused: the reading comes with the run that resuming asks for.
    loaded->SetPlayAnimation(true);
    // The tolerance is far tighter than the one used against 0.05, because the same circuit is
    // calculated twice.
    EXPECT_NEAR(std::abs(loadedLamp->GetCurrent()), current, 1e-9);
}

// An experiment hands the display the element it saved into, as it does every display.
TEST_F(CircuitDisplayTest, TheElementThePageSavedIntoLoadsTheCircuit)
{
    ASSERT_NE(LampLoop(mDisplay), nullptr);
    QDomDocument document;
    QDomElement page = document.createElement(QStringLiteral("WorkbookItem"));
    document.appendChild(page);
    mDisplay->Save(page);
    VNCircuitDisplay* loaded = Make();
    ASSERT_NE(loaded, nullptr);
    // The element passed in is the parent this time, so Load has to find the display's own element
    // inside it. The round trip above passes that inner element directly, and both forms must
    // work.
    loaded->Load(page);
    EXPECT_EQ(loaded->GetDiagram()->GetAllItems().size(), mDisplay->GetDiagram()->GetAllItems().size());
    EXPECT_EQ(loaded->IsPlayAnimation(), mDisplay->IsPlayAnimation());
}

TEST_F(CircuitDisplayTest, SettingsOutOfRangeKeepTheCurrentValuesWithALogLine)
{
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("VNCircuitDisplay"));
    // Two style numbers that the display does not accept sit beside a valid animation setting, so
    // one bad attribute must not stop the rest from loading.
    element.setAttribute(QStringLiteral("CircuitComponentStyle"), 5);
    element.setAttribute(QStringLiteral("CircuitAnimationStyle"), 9);
    element.setAttribute(QStringLiteral("CircuitPlayAnimation"), QStringLiteral("TRUE"));
    document.appendChild(element);
    QSignalSpy grouping(mDisplay, &VNCircuitDisplay::SwitchGrouping);
    // Has to exist before Load to catch the lines it writes.
    LogCapture log;
    mDisplay->Load(element);
    // A new display has 0 here, meaning no style of its own, in which case the locale decides.
    EXPECT_EQ(mDisplay->GetOwnComponentStyle(), 0);
    EXPECT_EQ(mDisplay->GetAnimationStyle(), 0);
    EXPECT_TRUE(log.Contains(QStringLiteral("component style 5")));
    EXPECT_TRUE(log.Contains(QStringLiteral("animation style 9")));
    // Playing already: nothing to switch.
    EXPECT_EQ(grouping.count(), 0);
}

TEST_F(CircuitDisplayTest, DeleteWithTwoSelectedIsOneStepAndWithNoneTravelsOn)
{
    LampGraphicsItem* lamp = LampLoop(mDisplay);
    ASSERT_NE(lamp, nullptr);
    VNCircuitDiagram* diagram = mDisplay->GetDiagram();
    QKeyEvent nothing(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    mScene.sendEvent(mDisplay, &nothing);
    // Qt creates events as accepted, so false means that the key was actively passed on, leaving
    // it to whoever else handles Backspace.
    EXPECT_FALSE(nothing.isAccepted());
    EXPECT_EQ(UndoCount(), 0);
    diagram->SelectItems({ lamp, diagram->GetAllItems().first() }, true);
    QKeyEvent remove(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    mScene.sendEvent(mDisplay, &remove);
    EXPECT_TRUE(remove.isAccepted());
    EXPECT_EQ(UndoCount(), 1);
    // Deleting hides the item and keeps the object, which is why the lamp pointer can still be
    // used here and after the undo.
    EXPECT_FALSE(lamp->isVisible());
    UndoStack()->undo();
    EXPECT_TRUE(lamp->isVisible());
    // The test does not call Simulate again: undoing has to bring back the reading along with the
    // items.
    EXPECT_NEAR(std::abs(lamp->GetCurrent()), 0.05, 1e-5);
}

TEST_F(CircuitDisplayTest, APaletteDragCarriesTheKindThatTheViewportTurnsIntoOneStep)
{
    // The second argument scales the picture: the width is 199 at 1.331 and 98 at 0.6561.
    EXPECT_EQ(VNCircuitToolPalette::MakeDragImage(CircuitItemResistorType, 1.331, 1).width(), 199);
    EXPECT_EQ(VNCircuitToolPalette::MakeDragImage(CircuitItemResistorType, 0.6561, 1).width(), 98);
    ScriptedAsker asker;
    VNCircuitDiagramViewport* viewport = mDisplay->GetViewport();
    // A real drag would block in its own event loop until the mouse is released. The scripted
    // answer takes its place: it drops the drag's data on the viewport and returns the action the
    // drag is to report.
    asker.PlayDrag(QStringLiteral("CircuitComponentDrag"), [&](QDrag& drag) {
        QGraphicsSceneDragDropEvent drop(QEvent::GraphicsSceneDrop);
        drop.setPos(QPointF(200, 200));
        // Both positions describe the same point, once in the viewport's coordinates and once in
        // the scene's.
        drop.setScenePos(viewport->mapToScene(QPointF(200, 200)));
        drop.setMimeData(drag.mimeData());
        drop.setPossibleActions(Qt::CopyAction);
        drop.setProposedAction(Qt::CopyAction);
        mScene.sendEvent(viewport, &drop);
        return Qt::CopyAction;
    });
    ImageItem* lampPicture = mDisplay->GetPalette()->GetContainer()->GetShownItems().at(2);
    // No press is sent; the move event itself carries where the button went down, and the 40
    // pixels from there to the current position are enough to start a drag.
    QGraphicsSceneMouseEvent move(QEvent::GraphicsSceneMouseMove);
    move.setButtonDownScreenPos(Qt::LeftButton, QPoint(0, 0));
    move.setScreenPos(QPoint(40, 0));
    move.setButtons(Qt::LeftButton);
    mScene.sendEvent(lampPicture, &move);
    ASSERT_EQ(mDisplay->GetDiagram()->GetAllItems().size(), 1);
    EXPECT_EQ(mDisplay->GetDiagram()->GetAllItems().first()->GetComponentType(), CircuitItemLampType);
    // The drop must leave a single undo step, though it both creates the component and places it.
    EXPECT_EQ(UndoCount(), 1);
    EXPECT_EQ(UndoStack()->text(0), ZResourceManager::GetString(13445));
    // A move shorter than the drag distance starts nothing.
    move.setScreenPos(QPoint(1, 0));
    // Reuses the event with the pointer 1 pixel from the press; the count of requests must stay at
    // the one from the first move.
    mScene.sendEvent(lampPicture, &move);
    EXPECT_EQ(asker.RequestsOf(QStringLiteral("CircuitComponentDrag")).size(), 1);
}

TEST_F(CircuitDisplayTest, AComponentOnTopOfAnotherInTheFileLoadsShownOverlapping)
{
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("VNCircuitDisplay"));
    QDomElement components = document.createElement(QStringLiteral("CircuitComponents"));
    for (int i = 0; i < 3; ++i) {
        QDomElement component = document.createElement(QStringLiteral("CircuitComponent"));
        component.setAttribute(QStringLiteral("CircuitComponentType"), CircuitItemResistorType);
        QDomElement at = document.createElement(QStringLiteral("CircuitComponentPos"));
        // The first two components share the position (80, 80), and the third stands clear of them
        // at x 480.
        at.setAttribute(QStringLiteral("X"), i == 2 ? 480 : 80);
        at.setAttribute(QStringLiteral("Y"), 80);
        component.appendChild(at);
        components.appendChild(component);
    }
    element.appendChild(components);
    document.appendChild(element);
    LogCapture log;
    mDisplay->Load(element);
    const QList<GraphicsComponent*> items = mDisplay->GetDiagram()->GetAllItems();
    ASSERT_EQ(items.size(), 3);
    EXPECT_NE(items.at(0)->GetStateColor(), QColor(Qt::red));
    // Just the later of the two is marked red: a component is compared with those loaded before
    // it, so the first one keeps its normal colour.
    EXPECT_EQ(items.at(1)->GetStateColor(), QColor(Qt::red));
    EXPECT_NE(items.at(2)->GetStateColor(), QColor(Qt::red));
    EXPECT_EQ(log.Count(QStringLiteral("shown overlapping")), 1);
}

TEST_F(CircuitDisplayTest, APaletteShorterThanItsColumnScrollsIt)
{
    VNCircuitToolPalette* palette = mDisplay->GetPalette();
    EXPECT_FALSE(palette->IsScrollBarShown());
    const double column = palette->GetContainer()->effectiveSizeHint(Qt::PreferredSize).height();
    // Makes sure the column is of a real height before the display is made low; the exact check
    // against the palette's height follows after the resize.
    ASSERT_GT(column, 200);
    mDisplay->resize(900, 230);
    mDisplay->layout()->activate();
    const double height = palette->size().height();
    ASSERT_LT(height, column);
    EXPECT_TRUE(palette->IsScrollBarShown());
    // The range is the hidden part of the column, cut to whole pixels: a column of 450.5 in a
    // palette 230 high would give 220.
    EXPECT_EQ(palette->GetScrollBar()->maximum(), static_cast<int>(column - height));
    palette->GetScrollBar()->setValue(40);
    // Scrolling shifts the container by its transform and leaves its geometry alone, so a bar
    // value of 40 appears as -40 here. QScrollBar limits the value to its maximum, so at least 40
    // pixels must be hidden.
    EXPECT_EQ(palette->GetContainer()->transform().dy(), -40);
    mDisplay->resize(900, 600);
    mDisplay->layout()->activate();
    EXPECT_FALSE(palette->IsScrollBarShown());
    // Once everything fits, the offset has to go back to 0, or the top of the column would stay
    // out of view with no bar to bring it back.
    EXPECT_EQ(palette->GetScrollBar()->value(), 0);
}

// On a small page the palette scrolls: its bar keeps a scroll bar's width, and the palette, bar
// included, stays left of the diagram.
TEST_F(CircuitDisplayTest, ASmallDisplaysPaletteBarIsThinAndLeftOfTheDiagram)
{
    mDisplay->resize(540, 340);
    mDisplay->layout()->activate();
    QCoreApplication::sendPostedEvents();
    // Lays out a second time, because events posted during the first pass, such as a request for a
    // new layout, have been delivered only now.
    mDisplay->layout()->activate();
    VNCircuitToolPalette* palette = mDisplay->GetPalette();
    ASSERT_TRUE(palette->IsScrollBarShown());
    const QScrollBar* bar = palette->GetScrollBar();
    // Measured against the bar's own size hint, since the width of a scroll bar differs between
    // platforms and styles.
    EXPECT_LE(bar->width(), 2 * bar->sizeHint().width());
    const double column = palette->GetContainer()->effectiveSizeHint(Qt::PreferredSize).width();
    // The palette has to widen by the bar's width, so that the bar does not cover the pictures.
    EXPECT_NEAR(palette->size().width(), column + bar->width(), 1);
    EXPECT_LE(palette->geometry().right(), mDisplay->GetViewport()->geometry().left() + 1e-9);
}
