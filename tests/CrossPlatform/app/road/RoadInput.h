#pragma once
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QString>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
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

// The shown view of the item's scene, or null.
inline QGraphicsView* ViewShowing(const QGraphicsItem& item)
{
    QGraphicsScene* scene = item.scene();
    for (QGraphicsView* view : scene ? scene->views() : QList<QGraphicsView*>()) {
        if (view->isVisible())
            return view;
    }
    return nullptr;
}
// The widget of the view's window that lies on top where the view shows the scene point: a tool bar,
// a palette or a dialog docked over the view takes a click there, as it would a person's.
inline QWidget* WidgetOnTop(QGraphicsView& view, const QPointF& scenePoint)
{
    QWidget* window = view.window();
    const QPoint at = view.viewport()->mapTo(window, view.mapFromScene(scenePoint));
    QWidget* top = window->childAt(at);
    return top ? top : window;
}
// A click where the view shows the scene point, as a person clicks: the pointer moved there, then
// pressed and let go on whatever lies on top there.
inline void ClickInTheView(QGraphicsView& view, const QPointF& scenePoint)
{
    // The view maps through the items' scene transforms, which the event loop keeps up to date.
    QCoreApplication::processEvents();
    const QPoint at = view.mapFromScene(scenePoint);
    ASSERT_TRUE(view.viewport()->rect().contains(at))
        << "the place " << at.x() << "," << at.y() << " is out of the view";
    QWidget* top = WidgetOnTop(view, scenePoint);
    const QPoint local = top->mapFrom(view.window(), view.viewport()->mapTo(view.window(), at));
    MovePointer(top, local);
    QTest::mousePress(top, Qt::LeftButton, Qt::NoModifier, local);
    QTest::mouseRelease(top, Qt::LeftButton, Qt::NoModifier, local);
    QCoreApplication::processEvents();
}
// What a click at the scene point would reach instead of the item or its parts, empty when nothing
// lies over it: a widget over the view, or the scene's first item there that takes presses, or nothing
// of the item when the place lies outside it.
inline QString WhatLiesOver(QGraphicsView& view, const QPointF& scenePoint, const QGraphicsItem& item)
{
    QWidget* top = WidgetOnTop(view, scenePoint);
    const auto named = [](const QObject& object) {
        return QString::fromLatin1(object.metaObject()->className())
            + (object.objectName().isEmpty() ? QString() : QStringLiteral(" ") + object.objectName());
    };
    if (top != view.viewport()) {
        QString widget = QStringLiteral("the widget ") + named(*top);
        for (QWidget* up = top->parentWidget(); up && up != view.window(); up = up->parentWidget())
            widget += QStringLiteral(" in ") + named(*up);
        return widget + QStringLiteral(" over the view");
    }
    for (QGraphicsItem* shown : view.items(view.mapFromScene(scenePoint))) {
        if (shown == &item || item.isAncestorOf(shown))
            return QString();
        if (!shown->isVisible() || shown->acceptedMouseButtons() == Qt::NoButton)
            continue;
        const QGraphicsObject* object = shown->toGraphicsObject();
        return QStringLiteral("the item ")
            + (object ? named(*object) : QStringLiteral("of type %1").arg(shown->type()))
            + QStringLiteral(" over it");
    }
    return QStringLiteral("no part of it");
}
// A place of the item where a click in the view reaches it or one of its parts, of those at eighths of
// its bounds; the null point when there is none.
inline QPointF PlaceThatReaches(QGraphicsView& view, const QGraphicsItem& item)
{
    const QRectF place = item.sceneBoundingRect();
    for (int row = 1; row < 8; ++row) {
        for (int column = 1; column < 8; ++column) {
            const QPointF at(
                place.left() + place.width() * column / 8, place.top() + place.height() * row / 8);
            if (view.viewport()->rect().contains(view.mapFromScene(at))
                && WhatLiesOver(view, at, item).isEmpty())
                return at;
        }
    }
    return QPointF();
}
// The dialog shown and the button of its button box clicked where it shows, as a person closes it: the
// dialog's result then. Rejected, with a failure, when the dialog shows no such button to click.
inline int ClickDialogButton(QDialog& dialog, QDialogButtonBox::StandardButton which)
{
    dialog.show();
    QCoreApplication::processEvents();
    auto* box = dialog.findChild<QDialogButtonBox*>();
    QPushButton* button = box ? box->button(which) : nullptr;
    if (!button || !button->isVisible() || !button->isEnabled()) {
        ADD_FAILURE() << "the dialog " << dialog.objectName().toStdString() << " shows no button " << which
                      << " to click";
        dialog.hide();
        return QDialog::Rejected;
    }
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    QCoreApplication::processEvents();
    return dialog.result();
}

// The first number of a shown text ("0.867 V·s", "-3.816", "8.8×10⁻¹⁵"), its decimals and its power of
// ten written out.
struct ShownNumber
{
    bool mFound = false;
    double mValue = 0;
    int mDecimals = 0;
    int mExponent = 0;
};

inline ShownNumber ReadShownNumber(const QString& text)
{
    static const QString superscripts = QStringLiteral("⁰¹²³⁴⁵⁶⁷⁸⁹");
    const QRegularExpressionMatch match = QRegularExpression(
        QStringLiteral("([-\u2212]?[0-9]+)(?:[.,]([0-9]+))?(?:\u00d710([\u207b\u207a]?[⁰¹²³⁴⁵⁶⁷⁸⁹]+))?"))
                                              .match(text);
    ShownNumber number;
    if (!match.hasMatch())
        return number;
    number.mFound = true;
    QString mantissa = match.captured(1) + QLatin1Char('.')
        + (match.captured(2).isEmpty() ? QStringLiteral("0") : match.captured(2));
    mantissa.replace(QChar(0x2212), QLatin1Char('-'));
    number.mDecimals = match.captured(2).size();
    const QString power = match.captured(3);
    for (const QChar digit : power) {
        const int value = superscripts.indexOf(digit);
        if (value >= 0)
            number.mExponent = number.mExponent * 10 + value;
    }
    if (power.startsWith(QChar(0x207b)))
        number.mExponent = -number.mExponent;
    number.mValue = mantissa.toDouble() * std::pow(10.0, number.mExponent);
    return number;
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
