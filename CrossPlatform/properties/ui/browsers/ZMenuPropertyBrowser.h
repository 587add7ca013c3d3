#pragma once
#include "CrossPlatform/properties/kit/QtAbstractPropertyBrowser.h"

#include <QList>
#include <QMap>

class QAction;
class QMenu;
class QtBrowserItem;

// The browser of the property context menu: for each item it asks the kit for the editor, keeps that
// editor hidden as its own child, and puts one action into the menu that stands for it. The action
// carries the tool-button editor's icon, check state and pop-up menu, and triggering it clicks the
// editor, so a choice takes the editor's own road to the objects; the item gives the action its text,
// tips and enabled and visible states. An editor that is no tool button gets no action. The browser
// widget is never shown and has no parent; the menu is not owned and owns the actions. Main thread.
class ZMenuPropertyBrowser : public QtAbstractPropertyBrowser
{
    Q_OBJECT

public:
    // One record per browser item.
    struct MenuEntry
    {
        // Null when the kit made none, or once it is destroyed.
        QWidget* mEditor = nullptr;
        // Null when the item has no tool-button editor.
        QAction* mAction = nullptr;
    };

    // The menu is taken only when it is a QMenu.
    explicit ZMenuPropertyBrowser(QWidget* menu);
    ~ZMenuPropertyBrowser() override;

    // A separator at the end of the menu; nothing on an empty menu or without one.
    void AddSeparator();
    // Brings the entry's action up to date with its item and its editor.
    void UpdateEntry(MenuEntry* entry);

    QMenu* GetTargetMenu() const { return mTargetMenu; }
    // The entries in the order of their items.
    const QList<MenuEntry*>& GetEntries() const { return mEntries; }

protected:
    void itemInserted(QtBrowserItem* item, QtBrowserItem* afterItem) override;
    void itemRemoved(QtBrowserItem* item) override;
    void itemChanged(QtBrowserItem* item) override;

private slots:
    void slotEditorDestroyed();
    void SlotUpdate();

private:
    QAction* CreateAction(QWidget* editor);

    QMenu* mTargetMenu = nullptr;
    QMap<QtBrowserItem*, MenuEntry*> mEntriesByItem;
    QMap<MenuEntry*, QtBrowserItem*> mItemsByEntry;
    // By the editor's address as an object, which is all that is left of it in its destroyed().
    QMap<const QObject*, MenuEntry*> mEntriesByEditor;
    QList<MenuEntry*> mEntries;
};
