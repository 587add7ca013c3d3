#pragma once
// The circuit display in the shown main window, every step a pointer or key event at its place (a drag's
// drop through the asker's seam, as the view receives it).
#include "tests/CrossPlatform/app/road/RoadPageFixture.h"

#include "CrossPlatform/circuit/AmmeterGraphicsItem.h"
#include "CrossPlatform/circuit/CircuitComponentLabelItem.h"
#include "CrossPlatform/circuit/CircuitGraphicsItem.h"
#include "CrossPlatform/circuit/CircuitItemType.h"
#include "CrossPlatform/circuit/Connector.h"
#include "CrossPlatform/circuit/DisplayOverlayText.h"
#include "CrossPlatform/circuit/ImageItem.h"
#include "CrossPlatform/circuit/LampGraphicsItem.h"
#include "CrossPlatform/circuit/LinePathItem.h"
#include "CrossPlatform/circuit/SourceGraphicsItem.h"
#include "CrossPlatform/circuit/SwitchSPSTGraphicsItem.h"
#include "CrossPlatform/circuit/VNCircuitComponentEditDialog.h"
#include "CrossPlatform/circuit/VNCircuitDiagram.h"
#include "CrossPlatform/circuit/VNCircuitDiagramViewport.h"
#include "CrossPlatform/circuit/VNCircuitDisplay.h"
#include "CrossPlatform/circuit/VNCircuitToolPalette.h"
#include "CrossPlatform/circuit/VNCircuitToolPaletteContainer.h"
#include "CrossPlatform/circuit/VoltmeterGraphicsItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolFloatingButtonItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QDrag>
#include <QDropEvent>
#include <QGraphicsView>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <QUndoStack>
#include <QWindow>

#include <cmath>

class CircuitRoadFixture : public RoadPageFixture
{
protected:
    void SetUp() override
    {
        RoadPageFixture::SetUp();
        if (HasFatalFailure())
            return;
        Window()->resize(1400, 900);
        Window()->show();
        QApplication::processEvents();
        // A new experiment in the shown window, whose page takes the window's size.
        QAction* fresh = Action("mActionNewExperiment");
        ASSERT_NE(fresh, nullptr);
        QToolButton* button = nullptr;
        for (QToolButton* candidate : Window()->findChildren<QToolButton*>())
            button = candidate->defaultAction() == fresh && candidate->isVisible() ? candidate : button;
        ASSERT_NE(button, nullptr) << "no tool bar button for a new experiment";
        QTest::mouseClick(Screen(), Qt::LeftButton, {}, button->mapTo(Window(), button->rect().center()));
        QApplication::processEvents();
    }

    QGraphicsView* View() const { return CurrentPage()->GetContentScene()->views().value(0); }
    QWindow* Screen() const { return Window()->windowHandle(); }
    // A scene point of the page in the window's coordinates.
    QPoint At(const QPointF& scenePoint) const
    {
        QGraphicsView* view = View();
        return view->viewport()->mapTo(Window(), view->mapFromScene(scenePoint));
    }
    void Press(const QPointF& scenePoint) { QTest::mousePress(Screen(), Qt::LeftButton, {}, At(scenePoint)); }
    void Release(const QPointF& scenePoint)
    {
        QTest::mouseRelease(Screen(), Qt::LeftButton, {}, At(scenePoint));
    }
    void MoveTo(const QPointF& scenePoint) { QTest::mouseMove(Screen(), At(scenePoint)); }
    void Click(const QPointF& scenePoint) { QTest::mouseClick(Screen(), Qt::LeftButton, {}, At(scenePoint)); }
    // The pointer from one place to another in steps of a few pixels, as a hand moves it.
    void Glide(const QPointF& from, const QPointF& to)
    {
        const int steps = std::max(1, int(QLineF(At(from), At(to)).length() / 6));
        for (int i = 1; i <= steps; ++i)
            MoveTo(from + (to - from) * i / steps);
    }
    // Pressed at one place, glided to the other and released there.
    void DragWith(const QPointF& from, const QPointF& to)
    {
        MoveTo(from);
        Press(from);
        Glide(from, to);
        Release(to);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QPointF InScene(VNCircuitDisplay& display, const QPointF& diagramPoint) const
    {
        return display.GetDiagram()->mapToScene(diagramPoint);
    }
    // The kind's picture pressed and dragged out of the palette; the drag ends with a drop on the
    // page's view over the diagram point. The new component, or null.
    GraphicsComponent* FromTheCircuitPalette(VNCircuitDisplay& display, int kind, const QPointF& at)
    {
        ImageItem* picture = nullptr;
        for (ImageItem* item : display.GetPalette()->GetContainer()->GetShownItems())
            picture = item->GetKind() == kind ? item : picture;
        EXPECT_NE(picture, nullptr) << "the palette shows no picture of kind " << kind;
        if (!picture)
            return nullptr;
        VNCircuitDiagram* diagram = display.GetDiagram();
        const QList<GraphicsComponent*> before = diagram->GetAllItems();
        QGraphicsView* view = View();
        const QPoint over = view->mapFromScene(diagram->mapToScene(at));
        mAsker->PlayDrag(QStringLiteral("CircuitComponentDrag"), [view, over](QDrag& drag) {
            QWidget* target = view->viewport();
            QDragEnterEvent enter(over, Qt::CopyAction, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &enter);
            QDragMoveEvent move(over, Qt::CopyAction, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &move);
            QDropEvent drop(over, Qt::CopyAction, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &drop);
            return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
        });
        const QPointF from = picture->sceneBoundingRect().center();
        MoveTo(from);
        Press(from);
        MoveTo(from + QPointF(QApplication::startDragDistance() + 10, 0));
        Release(from + QPointF(QApplication::startDragDistance() + 10, 0));
        for (GraphicsComponent* item : diagram->GetAllItems()) {
            if (!before.contains(item))
                return item;
        }
        return nullptr;
    }
    // A double click on the shown palette's entry of the display class: the new display's item.
    WorkbookItem* DisplayFromTheShownPalette(const QString& className)
    {
        PageDisplayPaletteItem* entry = nullptr;
        for (PageDisplayPaletteItem* candidate : Window()->findChildren<PageDisplayPaletteItem*>(className))
            entry = candidate->isVisible() ? candidate : entry;
        EXPECT_NE(entry, nullptr) << "the display palette shows no entry " << qPrintable(className);
        if (!entry)
            return nullptr;
        const QList<WorkbookItem*> before = CurrentPage()->GetContentScene()->GetItems();
        QTest::mouseDClick(Screen(), Qt::LeftButton, {}, entry->mapTo(Window(), entry->rect().center()));
        for (WorkbookItem* item : CurrentPage()->GetContentScene()->GetItems()) {
            if (!before.contains(item))
                return item;
        }
        return nullptr;
    }
    static QPointF Terminal(GraphicsComponent* item, int index)
    {
        return item->mapToScene(item->GetTerminalPoints().at(index));
    }
    static int UndoCount()
    {
        const QUndoStack* stack
            = ZUndoStack::Instance()->findChild<QUndoStack*>(QStringLiteral("Main Undo Stack"));
        return stack ? stack->index() : -1;
    }
    QImage WindowPicture() const { return Window()->grab().toImage(); }
    // The pixels of current dots on the picture along a straight wire between two scene points. A dot
    // hangs right of and below its point: the band along the wire leaves out the dot at its first end.
    int DotsOn(const QImage& picture, const QPointF& from, const QPointF& to) const
    {
        const QRect line = QRect(At(from), At(to)).normalized();
        const QRect band
            = line.width() < line.height() ? line.adjusted(-2, 24, 24, -4) : line.adjusted(24, -2, -4, 24);
        int count = 0;
        for (int x = band.left(); x <= band.right(); ++x) {
            for (int y = band.top(); y <= band.bottom(); ++y) {
                const QColor seen = picture.pixelColor(x, y);
                const int off
                    = std::abs(seen.red() - 213) + std::abs(seen.green() - 216) + std::abs(seen.blue() - 224);
                count += off < 12 ? 1 : 0;
            }
        }
        return count;
    }
    // The window's picture beside the test program, for a person to look at.
    void Shot(const QString& name) const
    {
        const QString path
            = QDir(QCoreApplication::applicationDirPath()).filePath(name + QStringLiteral(".png"));
        EXPECT_TRUE(Window()->grab().save(path)) << qPrintable(path);
    }
};
