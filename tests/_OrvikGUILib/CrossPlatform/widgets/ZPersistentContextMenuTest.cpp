/*
 * Sends mouse presses and releases to an open menu and checks that a checkable entry toggles while
 * the menu stays open, whereas a plain entry triggers and closes it. Each row of the table gets a
 * menu of its own, so no check state carries over.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZPersistentContextMenu.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// The menu has to be shown first, since the click aims at the entry's laid-out geometry. The
// release names the left button as its cause but reports none as held, as it is up by then.
void ClickPersistentEntry(QMenu& menu, QAction* entry)
{
    const QPoint at = menu.actionGeometry(entry).center();
    QMouseEvent press(
        QEvent::MouseButtonPress, at, menu.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&menu, &press);
    QMouseEvent release(
        QEvent::MouseButtonRelease, at, menu.mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&menu, &release);
}

TEST(ZPersistentContextMenuTest, ACheckEntryTogglesOncePerReleaseAndTheMenuStaysOpen)
{
    const struct
    {
        bool mCheckable;
        bool mEnabled;
        int mTriggered;
        bool mOpenAfter;
    } cases[] = {
        { true, true, 1, true }, { true, false, 0, true }, // as in any menu: nothing happens
        { false, true, 1, false }, // as in any menu: triggered, and the menu closes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mCheckable << c.mEnabled);
        ZPersistentContextMenu menu;
        QAction* mean = menu.addAction(QStringLiteral("Mean"));
        QAction* entry = menu.addAction(QStringLiteral("Standard deviation"));
        entry->setCheckable(c.mCheckable);
        entry->setEnabled(c.mEnabled);
        QSignalSpy triggered(entry, &QAction::triggered);
        menu.popup(QPoint(50, 50));
        ASSERT_TRUE(menu.isVisible());
        ClickPersistentEntry(menu, entry);
        EXPECT_EQ(triggered.count(), c.mTriggered);
        EXPECT_EQ(entry->isChecked(), c.mCheckable && c.mTriggered == 1);
        EXPECT_EQ(entry->isEnabled(), c.mEnabled);
        EXPECT_EQ(menu.isVisible(), c.mOpenAfter);
        // Only the first row gets here: the disabled entry never triggers, and the plain one has
        // closed its menu.
        if (c.mOpenAfter && c.mTriggered) {
            ClickPersistentEntry(menu, entry);
            EXPECT_EQ(triggered.count(), 2);
            EXPECT_FALSE(entry->isChecked()) << "the second release toggles it back";
            EXPECT_TRUE(menu.isVisible());
        }
        EXPECT_FALSE(mean->isChecked());
        menu.hide();
    }
}

} // namespace
