#pragma once
#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cstdlib>

// A property dialog as a person reads and uses it.

// The editor in the row of the dialog whose name label reads so, below the group's heading.
template <class Editor> Editor* EditorOfDialogRow(QDialog& dialog, const QString& group, const QString& name)
{
    QWidget* heading = nullptr;
    for (auto* button : dialog.findChildren<QToolButton*>(QStringLiteral("groupingButton"))) {
        if (button->text() == group && button->isVisible())
            heading = button;
    }
    if (!heading)
        return nullptr;
    const int top = heading->mapTo(&dialog, QPoint()).y();
    Editor* found = nullptr;
    int nearest = 0;
    for (QLabel* label : dialog.findChildren<QLabel*>(QStringLiteral("propertyLabel"))) {
        if (!label->isVisible() || label->text() != name)
            continue;
        const int y = label->mapTo(&dialog, QPoint()).y();
        if (y < top || (found && y > nearest))
            continue;
        for (Editor* editor : label->parentWidget()->findChildren<Editor*>()) {
            const int editorY = editor->mapTo(&dialog, QPoint()).y();
            if (editor->isVisible() && std::abs(editorY - y) < label->height()) {
                found = editor;
                nearest = y;
            }
        }
    }
    return found;
}

// The combo box's list opened by a click, the entry reached by the arrow keys and taken by Enter
// (the list refuses a click that comes as quickly after its opening as a test sends it).
inline void ChooseInComboByKeys(QComboBox* combo, const QString& entry)
{
    ASSERT_NE(combo, nullptr);
    QTest::mouseClick(combo, Qt::LeftButton, Qt::NoModifier, combo->rect().center());
    QAbstractItemView* list = combo->view();
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->isVisible(); }, 2000)) << "the list did not open";
    const int row = combo->findText(entry);
    ASSERT_GE(row, 0) << "the list holds no " << entry.toStdString();
    for (int at = list->currentIndex().row(); at < row; ++at)
        QTest::keyClick(list, Qt::Key_Down);
    for (int at = list->currentIndex().row(); at > row; --at)
        QTest::keyClick(list, Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([list] { return !list->isVisible(); }, 2000)) << "the list stayed open";
    ASSERT_EQ(combo->currentText(), entry);
}
