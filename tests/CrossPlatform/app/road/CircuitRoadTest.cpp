// A lit bulb: a circuit display from the display palette, a battery, a switch, an ammeter and a bulb
// dragged from its own palette and wired in series by drawn wires, the battery set to 4.5 V in its
// value dialog, the switch closed from its button; the engine's reading, the bulb's glow, and Undo.
#include "tests/CrossPlatform/app/road/RoadPageFixture.h"
#include "tests/support/ui/SceneMouse.h"

#include "CrossPlatform/circuit/AmmeterGraphicsItem.h"
#include "CrossPlatform/circuit/CircuitGraphicsItem.h"
#include "CrossPlatform/circuit/CircuitItemType.h"
#include "CrossPlatform/circuit/ImageItem.h"
#include "CrossPlatform/circuit/LampGraphicsItem.h"
#include "CrossPlatform/circuit/SourceGraphicsItem.h"
#include "CrossPlatform/circuit/SwitchSPSTGraphicsItem.h"
#include "CrossPlatform/circuit/VNCircuitComponentEditDialog.h"
#include "CrossPlatform/circuit/VNCircuitDiagram.h"
#include "CrossPlatform/circuit/VNCircuitDiagramViewport.h"
#include "CrossPlatform/circuit/VNCircuitDisplay.h"
#include "CrossPlatform/circuit/VNCircuitToolPalette.h"
#include "CrossPlatform/circuit/VNCircuitToolPaletteContainer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolFloatingButtonItem.h"

#include <QComboBox>
#include <QDrag>
#include <QGraphicsSceneDragDropEvent>
#include <QLineEdit>
#include <QPainter>
#include <QTest>

#include <cmath>

namespace {

using namespace VNCircuitLibrary;

class CircuitRoadTest : public RoadPageFixture
{
protected:
    // A drag of the kind's palette picture that ends over the viewport at the diagram point.
    GraphicsComponent* FromTheCircuitPalette(VNCircuitDisplay& display, int kind, const QPointF& at)
    {
        ImageItem* picture = nullptr;
        for (ImageItem* item : display.GetPalette()->GetContainer()->GetShownItems())
            picture = item->GetKind() == kind ? item : picture;
        EXPECT_NE(picture, nullptr) << "the palette shows no picture of kind " << kind;
        if (!picture)
            return nullptr;
        VNCircuitDiagram* diagram = display.GetDiagram();
        VNCircuitDiagramViewport* viewport = display.GetViewport();
        const QList<GraphicsComponent*> before = diagram->GetAllItems();
        mAsker->PlayDrag(QStringLiteral("CircuitComponentDrag"), [viewport, diagram, at](QDrag& drag) {
            const QPointF over = viewport->mapFromItem(diagram, at);
            QGraphicsSceneDragDropEvent drop(QEvent::GraphicsSceneDrop);
            drop.setPos(over);
            drop.setScenePos(viewport->mapToScene(over));
            drop.setMimeData(drag.mimeData());
            drop.setPossibleActions(Qt::CopyAction);
            drop.setProposedAction(Qt::CopyAction);
            viewport->scene()->sendEvent(viewport, &drop);
            return Qt::CopyAction;
        });
        QGraphicsSceneMouseEvent move(QEvent::GraphicsSceneMouseMove);
        move.setButtonDownScreenPos(Qt::LeftButton, QPoint(0, 0));
        move.setScreenPos(QPoint(40, 0));
        move.setButtons(Qt::LeftButton);
        picture->scene()->sendEvent(picture, &move);
        for (GraphicsComponent* item : diagram->GetAllItems()) {
            if (!before.contains(item))
                return item;
        }
        return nullptr;
    }
    // A wire drawn by the pointer from one scene point to another.
    void DrawWire(const QPointF& from, const QPointF& to)
    {
        QGraphicsScene* scene = CurrentPage()->GetContentScene();
        SceneMouse mouse(*scene);
        const QPointF step = (to - from) / 4;
        mouse.DragThrough(from, { from + step, from + 2 * step, from + 3 * step, to });
        QGraphicsSceneMouseEvent away(QEvent::GraphicsSceneMouseMove);
        away.setScenePos(QPointF(-4000, -4000));
        away.setButtons(Qt::NoButton);
        QApplication::sendEvent(scene, &away);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static QPointF Terminal(GraphicsComponent* item, int index)
    {
        return item->mapToScene(item->GetTerminalPoints().at(index));
    }
    // The bulb as the page draws it.
    static QImage BulbPicture(LampGraphicsItem& bulb)
    {
        const QRectF area = bulb.sceneBoundingRect();
        QImage picture(area.size().toSize(), QImage::Format_ARGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        bulb.scene()->render(&painter, QRectF(QPointF(), area.size()), area);
        painter.end();
        return picture;
    }
    void Undo()
    {
        if (QAction* undo = Action("mActionUndo"))
            undo->trigger();
    }
};

TEST_F(CircuitRoadTest, ABulbInSeriesWithASwitchAndAnAmmeterLightsWhenTheSwitchClosesAndUndoOpensIt)
{
    WorkbookItem* item = DisplayFromThePalette(DisplayClassNames::CircuitDisplayClass);
    ASSERT_NE(item, nullptr) << "the display palette made no circuit display";
    // Made larger, so that the whole circuit shows at the first zoom.
    item->setGeometry(QRectF(item->pos(), QSizeF(960, 560)));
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

    const QPointF right = Terminal(ammeter, 1);
    const QPointF corner(right.x(), Terminal(bulb, 1).y());
    DrawWire(Terminal(battery, 1), Terminal(toggle, 0));
    DrawWire(Terminal(toggle, 1), Terminal(ammeter, 0));
    DrawWire(right, corner);
    DrawWire(Terminal(bulb, 1), corner);
    DrawWire(Terminal(battery, 0), Terminal(bulb, 0));
    ASSERT_EQ(diagram->GetAllWires().size(), 5);

    // A double click opens the battery's value dialog; 4.5 typed in its own unit.
    mAsker->AnswerDialog(QStringLiteral("EditComponentValue"), [battery](QDialog& dialog) {
        auto& form = dynamic_cast<VNCircuitComponentEditDialog&>(dialog);
        form.editValue->selectAll();
        QTest::keyClicks(form.editValue, QStringLiteral("4.5"));
        const int index = form.unitComboBox->findData(battery->GetUnit());
        if (index >= 0)
            form.unitComboBox->setCurrentIndex(index);
        return int(QDialog::Accepted);
    });
    {
        // A double click as the scene hears it: press, release, the second press, release.
        SceneMouse mouse(*CurrentPage()->GetContentScene());
        const QPointF onBattery = battery->sceneBoundingRect().center();
        mouse.Drag(onBattery, onBattery);
        mouse.DoubleClick(onBattery);
        mouse.Release(onBattery);
    }
    ASSERT_DOUBLE_EQ(battery->GetVoltage(), 4.5);

    EXPECT_NEAR(ammeter->GetReading(), 0, 1e-9) << "the switch is open";
    EXPECT_FALSE(bulb->HasGlow());
    const QImage unlit = BulbPicture(*bulb);

    // A click selects the switch and shows its button; a click on that closes it.
    SceneMouse(*CurrentPage()->GetContentScene())
        .Drag(toggle->sceneBoundingRect().center(), toggle->sceneBoundingRect().center());
    mClock->AdvanceMs(CircuitGraphicsItem::ClickDelayMs);
    QCoreApplication::processEvents();
    ASSERT_NE(toggle->GetInstantButtons(), nullptr);
    ASSERT_EQ(toggle->GetInstantButtons()->GetButtons().size(), 1) << "the switch shows no button";
    ZToolFloatingButtonItem* button = toggle->GetInstantButtons()->GetButtons().first();
    const QPointF onButton = button->sceneBoundingRect().center();
    SceneMouse(*CurrentPage()->GetContentScene()).Drag(onButton, onButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(toggle->IsClosed());

    const double expected = 4.5 / bulb->GetResistance();
    EXPECT_NEAR(std::abs(ammeter->GetReading()), expected, expected * 1e-3);
    EXPECT_TRUE(bulb->HasGlow());
    // Just inside the glow's rim, above the bulb's symbol: white while it is dark.
    const LampGraphicsItem::Glow glow
        = LampGraphicsItem::GlowForPower(expected * expected * bulb->GetResistance());
    const QPoint rim = (bulb->mapToScene(LampGraphicsItem::GlowCentre() - QPointF(0, glow.mRadius - 4))
        - bulb->sceneBoundingRect().topLeft())
                           .toPoint();
    const QImage lit = BulbPicture(*bulb);
    EXPECT_NE(lit.pixel(rim), unlit.pixel(rim)) << "the bulb does not draw lit";

    Undo();
    EXPECT_FALSE(toggle->IsClosed());
    EXPECT_NEAR(ammeter->GetReading(), 0, 1e-9);
    EXPECT_FALSE(bulb->HasGlow());
    EXPECT_EQ(BulbPicture(*bulb).pixel(rim), unlit.pixel(rim));
}

} // namespace
