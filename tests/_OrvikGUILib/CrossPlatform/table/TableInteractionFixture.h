/*
 * Drives a table section the way a user would, by sending mouse and key events to a shown view.
 * Mouse() maps a point of the section through the scene to the viewport, and the press, drag,
 * release and click helpers build on it. SelectionEventCounter listens to the section's events, so
 * a test can compare what the user did with what was announced. The window must be active before
 * events are sent, so SetUp waits for it.
 */
#pragma once
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "tests/_OrvikGUILib/CrossPlatform/table/TableSectionFixture.h"
#include "tests/support/timing/TestClock.h"
#include "tests/support/ui/ProgramPictures.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

// Counts the selection notifications of a section.
struct SelectionEventCounter : public ZEventHandlerHost
{
    explicit SelectionEventCounter(ZTableSection& section)
        : mSection(section)
    {
        section.SelectionChangedEvent.AddHandler(ZOneArgDelegate(this, &SelectionEventCounter::OnChanged));
        section.CellPressedEvent.AddHandler(ZTwoArgDelegate(this, &SelectionEventCounter::OnPressed));
    }
    // The destructor reaches into the section, so a counter must go before it. A counter local to
    // a test body does, since TearDown deletes the section later.
    ~SelectionEventCounter() override
    {
        mSection.SelectionChangedEvent.RemoveHandler(
            ZOneArgDelegate(this, &SelectionEventCounter::OnChanged));
        mSection.CellPressedEvent.RemoveHandler(ZTwoArgDelegate(this, &SelectionEventCounter::OnPressed));
    }
    void OnChanged(ZTableSection&) { ++changes; }
    void OnPressed(ZTableSection&, const ZTableSupport::Cell& cell) { pressed.append(cell); }

    ZTableSection& mSection;
    int changes = 0;
    QVector<ZTableSupport::Cell> pressed;
};

// A section of 4 columns of 60 and 10 rows of the default height at the top left of a shown, active
// 400 x 300 view, selecting ranges; a recording undo stack; the program's pictures; the test clock. Mouse
// positions are in section coordinates.
class TableInteractionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mResources = GetBaseDir();
        UseProgramPictures();
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
        mSection = new TestTableSection;
        mScene.addItem(mSection);
        mSection->setGeometry(QRectF(0, 0, 240, 200));
        mSection->AppendColumns(4);
        mSection->AppendRows(10);
        mSection->SetSelectionMode(2);
        // Scene and view are both 400 x 300 and the frame is off, so a scene point and its
        // viewport pixel have the same coordinates and no scroll bars take up room.
        mScene.setSceneRect(QRectF(0, 0, 400, 300));
        mView.setFrameShape(QFrame::NoFrame);
        mView.setAlignment(Qt::AlignLeft | Qt::AlignTop);
        mView.resize(400, 300);
        mView.show();
        mView.activateWindow();
        // activateWindow() only asks; the window system grants it later, and keys need the focus
        // that comes with it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&mView));
    }
    void TearDown() override
    {
        delete mSection;
        // Objects released with deleteLater() are destroyed now, while the clock and the scene
        // still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ZUndoStack::DestroyInstance();
        SetResourceDir(mResources);
    }

    // A mouse event at a point of the item (the section when none is given).
    void Mouse(QEvent::Type type, const QPointF& at, Qt::MouseButton button, Qt::MouseButtons buttons,
        Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QGraphicsItem* item = nullptr)
    {
        const QPoint point = mView.mapFromScene((item ? item : mSection)->mapToScene(at));
        QMouseEvent event(type, point, mView.viewport()->mapToGlobal(point), button, buttons, modifiers);
        QApplication::sendEvent(mView.viewport(), &event);
    }
    void Press(const QPointF& at, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
        Qt::MouseButton button = Qt::LeftButton)
    {
        Mouse(QEvent::MouseButtonPress, at, button, button, modifiers);
    }
    // A move has no button of its own, only the held one, here the left; so it follows a left
    // press.
    void DragTo(const QPointF& at) { Mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton); }
    void Release(const QPointF& at, Qt::MouseButton button = Qt::LeftButton)
    {
        // Qt reports the buttons still held after the event, hence none on release.
        Mouse(QEvent::MouseButtonRelease, at, button, Qt::NoButton);
    }
    void Click(const QPointF& at, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
        Qt::MouseButton button = Qt::LeftButton)
    {
        Press(at, modifiers, button);
        Release(at, button);
    }
    // The middle of a cell.
    QPointF At(int row, int column) const { return mSection->ComputeCellRect(row, column).center(); }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(mView.viewport(), key, modifiers);
    }
    void Type(const QString& text) { QTest::keyClicks(mView.viewport(), text); }
    // The container's part: the bar's moves scroll the section's rows.
    void AttachScrollBar(QScrollBar& bar)
    {
        // A bar going from 0 to 3 scrolls by -3, and back to 1 by 2. The first difference counts
        // from 0, so the bar is to be attached at value 0.
        QObject::connect(&bar, &QScrollBar::valueChanged, [this, last = 0](int value) mutable {
            mSection->ScrollRows(last - value);
            last = value;
        });
        mSection->SetScrollBar(&bar);
    }
    int UndoSteps() const { return ZUndoStack::Instance()->ActiveIndex(); }
    static QVector<ZTableSupport::CellRange> Ranges(const ZTableSection& section)
    {
        return section.GetSelectionRanges();
    }
    static ZTableSupport::CellRange Range(int r0, int c0, int r1, int c1)
    {
        // Both corners belong to the range: Range(1, 0, 2, 2) is two rows by three columns.
        return ZTableSupport::CellRange(ZTableSupport::Cell(r0, c0), ZTableSupport::Cell(r1, c1));
    }

    QDir mResources;
    // First: the timers of the section and its editors run on it.
    TestClock mClock;
    QGraphicsScene mScene;
    QGraphicsView mView { &mScene };
    TestTableSection* mSection = nullptr;
};
