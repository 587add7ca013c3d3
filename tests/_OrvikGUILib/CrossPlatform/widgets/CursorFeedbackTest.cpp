/*
 * Checks that a scoped override cursor is undone on both ways out of its scope, and that a cursor
 * event keeps its own copy of the cursor along with its sender.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZCursorNotifyEvent.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZScopedOverrideCursor.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <stdexcept>

TEST(ZScopedOverrideCursor, ShowsItsCursorForTheScopeAndRestoresItWhenAnExceptionLeavesIt)
{
    // The override cursor is application-wide, so one left over from elsewhere would spoil the
    // null checks below.
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    {
        ZScopedOverrideCursor busy(Qt::WaitCursor);
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    try {
        ZScopedOverrideCursor busy(Qt::WaitCursor);
        // Unwinding destroys the scoped cursor before the handler runs.
        throw std::runtime_error("compression failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(ZCursorNotifyEvent, CarriesACopyOfTheCursorAndItsSenderUnderItsOwnType)
{
    QWidget selector;
    QCursor cursor(Qt::PointingHandCursor);
    const ZCursorNotifyEvent event(cursor, &selector);
    // If the event shared the caller's cursor, this change would show up as an arrow below.
    cursor.setShape(Qt::ArrowCursor);
    EXPECT_EQ(event.type(), ZCursorNotifyEvent::RegisteredEventType);
    // Qt reserves the types below User for its own events.
    EXPECT_GE(int(event.type()), int(QEvent::User));
    EXPECT_EQ(event.Cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(event.Selector(), &selector);
}
