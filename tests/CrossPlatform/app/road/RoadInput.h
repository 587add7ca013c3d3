#pragma once
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProcess>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

// What a person does with the main window's menus: a click on the menu's title in the menu bar, then
// a click on the entry in the menu that opened. The entry's action has run when it returns; false
// (and a test failure) when no menu of the bar holds it, or it is not there to click.
inline bool ChooseMenuEntry(QMainWindow& window, QAction* entry)
{
    QMenuBar* bar = window.menuBar();
    if (!bar || !entry) {
        ADD_FAILURE() << "no menu bar or no entry";
        return false;
    }
    for (QAction* title : bar->actions()) {
        QMenu* menu = title->menu();
        if (!menu || !menu->actions().contains(entry))
            continue;
        const QRect titlePlace = bar->actionGeometry(title);
        if (titlePlace.isEmpty()) {
            ADD_FAILURE() << "the menu's title is not in the bar: " << title->text().toStdString();
            return false;
        }
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, titlePlace.center());
        if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000)) {
            ADD_FAILURE() << "the menu did not open: " << title->text().toStdString();
            return false;
        }
        const QRect place = menu->actionGeometry(entry);
        if (place.isEmpty() || !entry->isEnabled() || !entry->isVisible()) {
            ADD_FAILURE() << "the entry cannot be clicked: " << entry->text().toStdString();
            menu->close();
            return false;
        }
        // Moved over first, as a pointer goes, so the menu marks the entry it then takes.
        QTest::mouseMove(menu, place.center());
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, place.center());
        QCoreApplication::processEvents();
        return true;
    }
    ADD_FAILURE() << "no menu holds " << entry->text().toStdString();
    return false;
}

// A click at a place of the widget made by the window system's own pointer, as a person's hand makes it.
// Only such a click brings a window to the front on a display without a window manager: the test
// library's events go round the window system. Offscreen, where a shown window is in front already, the
// test library's click. False (and a failure) when no click could be made.
inline bool ClickThroughTheWindowSystem(QWidget& widget, const QPoint& at)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        QTest::mouseClick(&widget, Qt::LeftButton, Qt::NoModifier, at);
        QCoreApplication::processEvents();
        return true;
    }
    const QPoint global = widget.mapToGlobal(at);
    const int status = QProcess::execute(QStringLiteral("xdotool"),
        { QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()),
            QString::number(global.y()), QStringLiteral("click"), QStringLiteral("1") });
    if (status != 0) {
        ADD_FAILURE() << "xdotool could not click (" << status << "); scripts/debian-packages.txt lists it";
        return false;
    }
    // The press and the release reach the program from the display server on later turns of the loop.
    QCoreApplication::processEvents();
    return true;
}

// The pointer moved to a place of the widget with buttons held, as a pull does: a move event there (the
// test library's own move only sets the cursor, which the offscreen screen turns into no event).
inline void MovePointer(QWidget* widget, const QPoint& at, Qt::MouseButtons held = Qt::NoButton)
{
    QCursor::setPos(widget->mapToGlobal(at));
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
    QCoreApplication::processEvents();
}

// A double click as a person makes it: the test library's double click leaves its button pressed for
// the application (no release follows the second press), which would turn the next press anywhere into
// a move; the release is sent here.
inline void DoubleClick(QWidget* widget, const QPoint& at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::mouseDClick(widget, Qt::LeftButton, modifiers, at);
    QTest::mouseRelease(widget, Qt::LeftButton, modifiers, at);
}

// An entry of a combo box chosen from the keyboard, as a person does in a dialog: Home, then Down
// until the entry is the box's; false (and a test failure) when Down does not reach it.
inline bool ChooseComboEntry(QComboBox& box, int index)
{
    QTest::keyClick(&box, Qt::Key_Home);
    for (int step = 0; step < box.count() && box.currentIndex() != index; ++step)
        QTest::keyClick(&box, Qt::Key_Down);
    if (box.currentIndex() == index)
        return true;
    ADD_FAILURE() << "the keys did not reach the entry " << box.itemText(index).toStdString();
    return false;
}

// A click on a check box's or radio button's mark, where a person aims, whatever its text.
inline void ClickMark(QAbstractButton* button)
{
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible()) << button->text().toStdString();
    QStyleOptionButton option;
    option.initFrom(button);
    const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
    const QRect mark = button->style()->subElementRect(
        radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, button);
    QTest::mouseClick(
        button, Qt::LeftButton, Qt::NoModifier, mark.isValid() ? mark.center() : button->rect().center());
}

// The first entry of a menu that a program's own code hands to its modal seam, chosen as a person
// chooses it: the menu shown, submenus opened by moving over their entries, the entry clicked at its
// place. Its action has run when it returns; null (and a test failure) when no shown, enabled entry
// is taken. Menus that the seam runs are not shown by the program under test, so they are shown here,
// at the place the program runs them (the seam's request).
inline QAction* ClickShownMenuEntry(
    QMenu& menu, const std::function<bool(const QAction&)>& takes, const QPoint& at, int depth = 0)
{
    if (!menu.isVisible()) {
        menu.popup(at);
        if (!QTest::qWaitFor([&menu] { return menu.isVisible(); }, 2000)) {
            ADD_FAILURE() << "the menu did not show: " << menu.title().toStdString();
            return nullptr;
        }
    }
    // Its entries are filled as it shows.
    QCoreApplication::processEvents();
    for (QAction* action : menu.actions()) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        const QRect place = menu.actionGeometry(action);
        if (QMenu* sub = action->menu()) {
            if (!action->isEnabled() || place.isEmpty())
                continue;
            QTest::mouseMove(&menu, place.center());
            menu.setActiveAction(action);
            if (!QTest::qWaitFor([sub] { return sub->isVisible(); }, 2000))
                continue;
            if (QAction* found = ClickShownMenuEntry(*sub, takes, at, depth + 1))
                return found;
            continue;
        }
        if (!takes(*action))
            continue;
        if (!action->isEnabled() || place.isEmpty()) {
            ADD_FAILURE() << "the entry cannot be clicked: " << action->text().toStdString();
            menu.close();
            return nullptr;
        }
        QTest::mouseMove(&menu, place.center());
        QTest::mouseClick(&menu, Qt::LeftButton, Qt::NoModifier, place.center());
        QCoreApplication::processEvents();
        return action;
    }
    if (depth == 0) {
        menu.close();
    }
    return nullptr;
}
