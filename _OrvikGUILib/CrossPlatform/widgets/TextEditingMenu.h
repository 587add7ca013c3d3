#pragma once

class QMenu;
class QObject;

// The built-in context menu of the program's text editors, filled while no workspace fills it: the
// application's Undo and Redo, Cut, Copy, Paste and Select All, each shortcut shown in its label (the
// editor and the window own the keys). Main thread only.
namespace TextEditingMenu {

struct State
{
    bool mEditable = false;
    bool mSelectable = false;
    bool mSelection = false;
    bool mUndoAvailable = false;
    bool mRedoAvailable = false;
    bool mCanPaste = false;
    bool mEmpty = true;
};

// Clears the menu and fills it; the entries call the receiver's slots (Qt's SLOT() names). The labels are
// translatable texts of this menu's own.
void Fill(QMenu* menu, const State& state, QObject* receiver, const char* cutSlot, const char* copySlot,
    const char* pasteSlot, const char* selectAllSlot);

} // namespace TextEditingMenu
