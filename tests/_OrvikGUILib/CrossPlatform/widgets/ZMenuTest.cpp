/*
 * Checks a popup menu with two extras: it can stay open while its entries are clicked, and it can
 * show a small triangle pointing at the widget it belongs to. Mouse events are sent straight to
 * the menu, in its own coordinates, and take effect before the sending call returns. The menus are
 * opened with popup, which returns at once, so each test can look at the menu between events. The
 * last test paints the triangle alone into an image and reads single pixels.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZMenu.h"
#include "_OrvikGUILib/CrossPlatform/widgets/Triangle.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

void SendMenuMouse(QMenu& menu, QEvent::Type type, const QPoint& at)
{
    // The held buttons are those after the event, so a release reports none while a press or a
    // double click reports the left one.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, menu.mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(&menu, &event);
}

void ClickMenuAt(QMenu& menu, const QPoint& at)
{
    SendMenuMouse(menu, QEvent::MouseButtonPress, at);
    SendMenuMouse(menu, QEvent::MouseButtonRelease, at);
}

TEST(ZMenuTest, AMenuKeptOpenTriggersEntriesWithoutClosing)
{
    // The entry is triggered either way; only what becomes of the menu depends on the flag.
    for (const bool keepOpen : { false, true }) {
        ZMenu menu;
        menu.SetKeepOpen(keepOpen);
        QAction* entry = menu.addAction(QStringLiteral("Entry"));
        // The check mark records the triggering: each one flips it.
        entry->setCheckable(true);
        menu.popup(QPoint(10, 10));
        ASSERT_TRUE(menu.isVisible());
        const QPoint at = menu.actionGeometry(entry).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&menu, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&menu, &release);
        EXPECT_TRUE(entry->isChecked()) << keepOpen;
        EXPECT_EQ(menu.isVisible(), keepOpen);
        menu.hide();
    }
}

// A menu opened by a press shows under the pointer, which is let go over one of its entries: that
// release chooses nothing, the next click does.
TEST(ZMenuTest, TheReleaseOfTheClickThatOpenedAKeptOpenMenuTriggersNothing)
{
    ZMenu menu;
    menu.SetKeepOpen(true);
    QAction* entry = menu.addAction(QStringLiteral("Delete Last Run"));
    entry->setCheckable(true);
    entry->setChecked(true);
    menu.popup(QPoint(10, 10));
    ASSERT_TRUE(menu.isVisible());
    const QPoint at = menu.actionGeometry(entry).center();
    SendMenuMouse(menu, QEvent::MouseButtonRelease, at);
    EXPECT_TRUE(entry->isChecked());
    EXPECT_TRUE(menu.isVisible());
    // A full click flips the mark from checked to unchecked, which shows that the release before
    // it was dropped and not merely delayed.
    ClickMenuAt(menu, at);
    EXPECT_FALSE(entry->isChecked());
    // Shown again, it waits for a press of its own.
    menu.hide();
    menu.popup(QPoint(10, 10));
    SendMenuMouse(menu, QEvent::MouseButtonRelease, at);
    // A release taken for a click would have checked the entry again.
    EXPECT_FALSE(entry->isChecked());
}

TEST(ZMenuTest, AKeptOpenMenuSwallowsClicksThatHitNoEntry)
{
    // Where the click lands: on the separator line, outside the menu, or as a double click on the
    // first entry.
    enum Where { OnSeparator, Beside, DoubleClickOnEntry };
    const struct
    {
        // The last case is the counterpart without the flag, where a click beside the menu has to
        // close it.
        Where mWhere;
        bool mKeepOpen;
        bool mOpenAfter;
    } cases[] = {
        { OnSeparator, true, true },
        { Beside, true, true },
        { DoubleClickOnEntry, true, true },
        { Beside, false, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mWhere << (c.mKeepOpen ? " kept open" : ""));
        ZMenu menu;
        menu.SetKeepOpen(c.mKeepOpen);
        QAction* first = menu.addAction(QStringLiteral("Voltage"));
        QAction* separator = menu.addSeparator();
        menu.addAction(QStringLiteral("Current"));
        int triggered = 0;
        QObject::connect(first, &QAction::triggered, [&triggered] { ++triggered; });
        menu.popup(QPoint(100, 100));
        ASSERT_TRUE(menu.isVisible());
        switch (c.mWhere) {
        case OnSeparator:
            ClickMenuAt(menu, menu.actionGeometry(separator).center());
            break;
        case Beside:
            // A negative x lies left of the menu. An open popup receives such clicks too, and it
            // is the menu that decides whether they close it.
            ClickMenuAt(menu, QPoint(-20, menu.height() / 2));
            break;
        case DoubleClickOnEntry:
            // Sent alone, without a press and release around it, so that a count above 0 could
            // only come from the double click itself.
            SendMenuMouse(menu, QEvent::MouseButtonDblClick, menu.actionGeometry(first).center());
            break;
        }
        EXPECT_EQ(menu.isVisible(), c.mOpenAfter);
        EXPECT_EQ(triggered, 0);
        menu.hide();
    }

    // Cleared again, the menu closes on a click beside it as any menu does.
    ZMenu menu;
    menu.addAction(QStringLiteral("Voltage"));
    // Switched on and off again before the menu opens, so nothing of the first setting may linger.
    menu.SetKeepOpen(true);
    menu.SetKeepOpen(false);
    menu.popup(QPoint(100, 100));
    ClickMenuAt(menu, QPoint(-20, 5));
    EXPECT_FALSE(menu.isVisible());
}

// The pointer stands where its anchor is: a tenth of the anchor's width in from the side the menu
// opens on, above a menu below the anchor and below a menu above it.
TEST(ZMenuTest, ThePointerPointsFromTheMenuToItsAnchor)
{
    QWidget anchor;
    anchor.setGeometry(300, 250, 200, 30);
    anchor.show();
    const QPoint topLeft = anchor.mapToGlobal(QPoint(0, 0));
    const QPoint bottomRight = anchor.mapToGlobal(anchor.rect().bottomRight());
    // bottomRight is the last pixel inside, so a width of 200 gives a distance of 199 and an inset
    // of 19.9.
    const double inset = std::abs(bottomRight.x() - topLeft.x()) * 0.1;
    const struct
    {
        // In order: below the anchor, below it but starting 50 pixels further left, above it, and
        // 10 pixels down, which overlaps the anchor's height of 30 and leaves no room for a
        // pointer.
        QPoint mAt;
        bool mShown;
        int mDirection;
    } cases[] = {
        { topLeft + QPoint(0, 40), true, Triangle::PointsUp },
        { topLeft + QPoint(-50, 40), true, Triangle::PointsUp },
        { topLeft + QPoint(0, -150), true, Triangle::PointsDown },
        { topLeft + QPoint(0, 10), false, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mAt.x() << "," << c.mAt.y());
        ZMenu menu(&anchor);
        for (const char* text : { "One", "Two", "Three" })
            menu.addAction(QString::fromLatin1(text));
        menu.SetShowPointer(true);
        menu.popup(c.mAt);
        ASSERT_TRUE(menu.isVisible());
        Triangle* pointer = menu.GetPointer();
        EXPECT_EQ(pointer->isVisible(), c.mShown);
        if (c.mShown) {
            // The place the menu really took, since popup may move it to keep it on the screen.
            const QRect shown = menu.geometry();
            // A menu starting at or right of the anchor's left edge puts the pointer near that
            // edge, any other near the right one, where the pointer's own width of 15 is taken off
            // too. With the anchor at 300 that gives int(319.9) = 319 or int(499 - 19.9 - 15) =
            // 464.
            const int x
                = shown.left() >= topLeft.x() ? int(topLeft.x() + inset) : int(bottomRight.x() - inset - 15);
            // The pointer is 10 high, so both positions let it overlap the menu by two pixel rows:
            // upwards it covers top - 8 to top + 1, downwards bottom - 1 to bottom + 8.
            const int y = c.mDirection == Triangle::PointsUp ? shown.top() - 8 : shown.bottom() - 1;
            EXPECT_EQ(pointer->geometry(), QRect(x, y, 15, 10));
            EXPECT_EQ(pointer->GetDirection(), c.mDirection);
        }
        menu.hide();
        // The pointer has to go with its menu; it would otherwise stay behind on the screen.
        EXPECT_FALSE(pointer->isVisible());
    }

    ZMenu plain(&anchor);
    plain.addAction(QStringLiteral("One"));
    plain.popup(topLeft + QPoint(0, 40));
    // GetPointer gives an object even when no pointer was asked for; it is just not shown.
    EXPECT_FALSE(plain.GetPointer()->isVisible()) << "the program's menus show no pointer";
    plain.hide();
    EXPECT_FALSE(plain.GetPointer()->isVisible());
}

TEST(ZMenuTest, ThePointerIsATriangleWithItsBaseOnTheMenu)
{
    const QColor blue(QStringLiteral("#005596"));
    for (const int direction : { int(Triangle::PointsUp), int(Triangle::PointsDown) }) {
        SCOPED_TRACE(direction);
        Triangle pointer;
        pointer.SetDirection(direction);
        pointer.resize(15, 10);
        QImage image(pointer.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // DrawChildren alone leaves out the window background, so pixels outside the triangle stay
        // transparent and can be told apart.
        pointer.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        // Pointing up, the base is at the bottom, row 9, and the apex at the top; pointing down it
        // is mirrored. Column 7 is the middle of the 15.
        const int baseY = direction == Triangle::PointsUp ? 8 : 1;
        const int apexSideY = direction == Triangle::PointsUp ? 1 : 8;
        EXPECT_EQ(image.pixelColor(7, baseY), blue) << "inside, by the base";
        EXPECT_EQ(image.pixelColor(7, direction == Triangle::PointsUp ? 9 : 0), blue) << "the base line";
        EXPECT_EQ(image.pixelColor(0, apexSideY).alpha(), 0) << "beside the apex";
        EXPECT_EQ(image.pixelColor(14, apexSideY).alpha(), 0);
    }
    Triangle fresh;
    EXPECT_EQ(fresh.GetDirection(), Triangle::PointsUp);
    EXPECT_TRUE(fresh.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(fresh.windowType(), Qt::Tool);
    // Lets the screen show through in the corners beside the apex.
    EXPECT_TRUE(fresh.testAttribute(Qt::WA_TranslucentBackground));
}

} // namespace
