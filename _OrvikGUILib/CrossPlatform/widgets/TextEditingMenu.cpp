/*
 * Builds a text editor's context menu from a snapshot of its state: the state decides which
 * entries exist and which are enabled. Undo and Redo go straight to the application's undo stack,
 * while the other entries call the receiver's slots by name.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/TextEditingMenu.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"

#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>

namespace TextEditingMenu {

void Fill(QMenu* menu, const State& state, QObject* receiver, const char* cutSlot, const char* copySlot,
    const char* pasteSlot, const char* selectAllSlot)
{
    if (!menu)
        return;
    menu->clear();
    // The text after the tab is shown in the shortcut column. The action gets no real shortcut, so
    // it cannot compete with the editor's own key.
    auto entry = [menu](const char* label, QKeySequence::StandardKey key, bool enabled) {
        QAction* action = menu->addAction(QCoreApplication::translate("TextEditingMenu", label)
            + QLatin1Char('\t') + QKeySequence(key).toString(QKeySequence::PortableText));
        action->setEnabled(enabled);
        return action;
    };
    if (state.mEditable) {
        ZUndoStack* stack = ZUndoStack::Instance();
        QObject::connect(
            entry(QT_TRANSLATE_NOOP("TextEditingMenu", "&Undo"), QKeySequence::Undo, state.mUndoAvailable),
            &QAction::triggered, stack, &ZUndoStack::Undo);
        QObject::connect(
            entry(QT_TRANSLATE_NOOP("TextEditingMenu", "&Redo"), QKeySequence::Redo, state.mRedoAvailable),
            &QAction::triggered, stack, &ZUndoStack::Redo);
        menu->addSeparator();
        QObject::connect(
            entry(QT_TRANSLATE_NOOP("TextEditingMenu", "Cu&t"), QKeySequence::Cut, state.mSelection),
            SIGNAL(triggered()), receiver, cutSlot);
    }
    // Read-only but selectable text gets Copy without Cut or Paste; with neither flag set, Select
    // All is the one entry.
    if (state.mSelectable || state.mEditable)
        QObject::connect(
            entry(QT_TRANSLATE_NOOP("TextEditingMenu", "&Copy"), QKeySequence::Copy, state.mSelection),
            SIGNAL(triggered()), receiver, copySlot);
    if (state.mEditable)
        QObject::connect(
            entry(QT_TRANSLATE_NOOP("TextEditingMenu", "&Paste"), QKeySequence::Paste, state.mCanPaste),
            SIGNAL(triggered()), receiver, pasteSlot);
    menu->addSeparator();
    // The flag is mEmpty, so a default State gives a disabled Select All.
    QObject::connect(
        entry(QT_TRANSLATE_NOOP("TextEditingMenu", "Select All"), QKeySequence::SelectAll, !state.mEmpty),
        SIGNAL(triggered()), receiver, selectAllSlot);
    menu->addSeparator();
}

} // namespace TextEditingMenu
