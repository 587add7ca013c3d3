#pragma once
#include "tests/CrossPlatform/app/road/RoadPageFixture.h"
#include "tests/CrossPlatform/app/road/RoadToolBar.h"
#include "tests/support/videoanalysis/FallingDiscMovie.h"

#include "CrossPlatform/movie/VNVideoAnalysis.h"
#include "CrossPlatform/properties/kit/QtBrowserItem.h"
#include "CrossPlatform/properties/kit/QtProperty.h"
#include "CrossPlatform/properties/ui/browsers/EditorWidgetAction.h"
#include "CrossPlatform/properties/ui/browsers/ZToolBarPropertyBrowser.h"
#include "CrossPlatform/workbook/WorkbookItemToolbar.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextButton.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZVideoOverlay.h"

#include <QApplication>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QScrollArea>
#include <QToolBar>
#include <QTreeWidget>
#include <QWheelEvent>
#include <QtTest/QTest>

// The video analysis display in the road's main window: the falling disc's movie opened in it from the
// palette, and a person's clicks and drags on the page's view and the display's tool bar.
class RoadVideoAnalysisFixture : public RoadPageFixture
{
protected:
    // The video analysis displays of the current page.
    int AnalysisDisplays() const
    {
        // A new experiment's page makes its scene when it is first shown.
        WorkbookPageContentScene* scene = CurrentPage() ? CurrentPage()->GetContentScene() : nullptr;
        int count = 0;
        for (WorkbookItem* item : scene ? scene->GetItems() : QList<WorkbookItem*>())
            count += qobject_cast<OrvikVideo::VNVideoAnalysis*>(item->GetContentWidget()) ? 1 : 0;
        return count;
    }
    // A row of a tree pressed and pulled sideways past the drag distance, then let go, as a person
    // starts a row's drag: the pointer moves onto the row first.
    // The drag's own loop takes the pointer's further moves, so the pull ends with the move that started
    // it.
    void PullRow(QTreeWidget& tree, QTreeWidgetItem& row)
    {
        tree.scrollToItem(&row);
        QWidget* viewport = tree.viewport();
        QScrollArea* panel = nullptr;
        for (QWidget* up = tree.parentWidget(); up && !panel; up = up->parentWidget())
            panel = qobject_cast<QScrollArea*>(up);
        // The panel slides open on the program's clock and may hold the row below what it shows: the
        // person waits until the row shows, turning the wheel over the panel when it lies below.
        QPoint at;
        const bool shown = QTest::qWaitFor(
            [&] {
                mClock->AdvanceMs(20);
                QCoreApplication::processEvents();
                const QRect place = tree.visualItemRect(&row);
                at = place.center();
                const QRect visible = viewport->visibleRegion().boundingRect();
                if (!place.isEmpty() && visible.contains(at))
                    return true;
                if (panel && !place.isEmpty() && !visible.isEmpty()) {
                    const QPoint middle = panel->viewport()->rect().center();
                    QWheelEvent wheel(middle, panel->viewport()->mapToGlobal(middle), QPoint(),
                        QPoint(0, at.y() > visible.bottom() ? -120 : 120), Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
                    QApplication::sendEvent(panel->viewport(), &wheel);
                }
                return false;
            },
            5000);
        ASSERT_TRUE(shown) << "the row never shows in Experiment Data";
        MovePointer(viewport, at);
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, at);
        const int step = QApplication::startDragDistance() + 4;
        const int drags = mAsker->RequestsOf(QStringLiteral("QDrag")).size();
        QPoint last = at;
        for (int part = 1; part <= 4 && mAsker->RequestsOf(QStringLiteral("QDrag")).size() == drags; ++part) {
            last = at + QPoint(part * step / 2, 0);
            MovePointer(viewport, last, Qt::LeftButton);
        }
        // The button comes up at the end, whether a drag's loop took it or the tree.
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, last);
    }
    // The page's view, where a person points.
    QGraphicsView* PageView() const { return CurrentPage()->GetPageContent(); }
    // A mouse event at a scene point, sent where the view shows it, as the pointer makes it.
    void MouseOnPage(
        QEvent::Type type, const QPointF& scenePoint, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QGraphicsView* view = PageView();
        // The view maps through the items' scene transforms, which the event loop keeps up to date.
        QCoreApplication::processEvents();
        const QPoint at = view->mapFromScene(scenePoint);
        QMouseEvent event(type, at, view->viewport()->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &event);
    }
    void ClickOnPage(const QPointF& scenePoint)
    {
        MouseOnPage(QEvent::MouseButtonPress, scenePoint, Qt::LeftButton, Qt::LeftButton);
        MouseOnPage(QEvent::MouseButtonRelease, scenePoint, Qt::LeftButton, Qt::NoButton);
    }
    // Pressed at from, moved in steps, released at to.
    void DragOnPage(const QPointF& from, const QPointF& to)
    {
        MouseOnPage(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        for (int step = 1; step <= 4; ++step)
            MouseOnPage(QEvent::MouseMove, from + (to - from) * step / 4.0, Qt::NoButton, Qt::LeftButton);
        MouseOnPage(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }
    // The disc's movie written and opened in a video analysis display from the palette by its "open a
    // movie" choice, filed under a new run; the overlay of the analysed movie, or null.
    ZVideoOverlay* OpenTheDiscMovie(WorkbookItem*& item, OrvikVideo::VNVideoAnalysis*& display)
    {
        const QString movie = mFolder.filePath(QStringLiteral("falling-disc.avi"));
        EXPECT_TRUE(FallingDiscMovie::Write(movie)) << "the movie writer could not make an MJPG AVI";
        item = DisplayFromThePalette(DisplayClassNames::VideoAnalysisClass);
        display = item ? qobject_cast<OrvikVideo::VNVideoAnalysis*>(item->GetContentWidget()) : nullptr;
        EXPECT_NE(display, nullptr);
        if (!display)
            return nullptr;
        // The experiment holds no run yet: the analysis files the movie under a new one, asking nothing.
        mAsker->AnswerFile(QStringLiteral("ChooseMovieFile"), movie);
        ZTextButton* open = nullptr;
        for (QGraphicsItem* shown : display->scene()->items()) {
            auto* button = dynamic_cast<ZTextButton*>(shown);
            if (button && display->isAncestorOf(button) && button->isVisible()
                && button->objectName() == QLatin1String("Video_Player_Open_File_Label"))
                open = button;
        }
        EXPECT_NE(open, nullptr) << "the display offers no movie to open";
        if (!open)
            return nullptr;
        ClickOnPage(open->sceneBoundingRect().center());
        EXPECT_TRUE(QTest::qWaitFor([display] { return display->IsInAnalysisMode(); }, 10000))
            << "the opened movie was not analysed";
        return dynamic_cast<ZVideoOverlay*>(display->FindAnalysisOverlay(display->CurrentVideoId()));
    }
    // A point of the movie's picture where the page shows it.
    static QPointF OnPicture(ZVideoOverlay& overlay, const QPointF& picture)
    {
        return overlay.mapToScene(picture);
    }
    // The button of a property on the item's tool bar, as the bar shows it; null when the bar has none.
    static QWidget* ToolBarButton(WorkbookItem& item, const QString& property)
    {
        return PropertyToolBarButton(item, property);
    }
    // A click on the property's tool-bar button; the command it gives runs on the next turn.
    static void ClickToolBar(WorkbookItem& item, const QString& property)
    {
        ClickPropertyToolBarButton(item, property);
    }
};
