#include "CrossPlatform/properties/ui/browsers/ZMenuPropertyBrowser.h"
#include "CrossPlatform/properties/kit/QtBrowserItem.h"
#include "CrossPlatform/properties/kit/QtProperty.h"
#include "CrossPlatform/properties/managers/ZProperty.h"
#include "CrossPlatform/properties/managers/ZPropertyManagerBase.h"
#include "CrossPlatform/properties/ui/editors/EditorSupport.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButton.h"

#include <QAction>
#include <QMenu>

ZMenuPropertyBrowser::ZMenuPropertyBrowser(QWidget* menu)
    : QtAbstractPropertyBrowser(nullptr)
    , mTargetMenu(qobject_cast<QMenu*>(menu))
{
}

ZMenuPropertyBrowser::~ZMenuPropertyBrowser()
{
    // The editors are this widget's children, but they go while it is still a browser: their
    // destroyed() reaches the browser's slots, which a plain widget no longer has. The actions stay
    // with the menu.
    for (MenuEntry* entry : qAsConst(mEntries))
        delete entry->mEditor;
    qDeleteAll(mItemsByEntry.keys());
    mItemsByEntry.clear();
    mEntriesByItem.clear();
    mEntriesByEditor.clear();
    mEntries.clear();
}

void ZMenuPropertyBrowser::itemInserted(QtBrowserItem* item, QtBrowserItem* afterItem)
{
    MenuEntry* after = afterItem ? mEntriesByItem.value(afterItem) : nullptr;
    auto* entry = new MenuEntry;
    if (after)
        mEntries.insert(mEntries.indexOf(after) + 1, entry);
    else
        mEntries.append(entry);
    entry->mEditor = createEditor(item->property(), this);
    if (entry->mEditor) {
        entry->mEditor->hide();
        connect(entry->mEditor, &QObject::destroyed, this, &ZMenuPropertyBrowser::slotEditorDestroyed);
        mEntriesByEditor.insert(entry->mEditor, entry);
        entry->mAction = CreateAction(entry->mEditor);
        // Whatever place the entry has, its action goes last: the controller adds its items in order.
        if (entry->mAction)
            mTargetMenu->addAction(entry->mAction);
    }
    mItemsByEntry.insert(entry, item);
    mEntriesByItem.insert(item, entry);
    UpdateEntry(entry);
}

QAction* ZMenuPropertyBrowser::CreateAction(QWidget* editor)
{
    auto* button = qobject_cast<ZToolButton*>(editor);
    // An editor that is no tool button (a font editor) has nothing a menu entry could stand for.
    if (!button || !mTargetMenu)
        return nullptr;
    auto* action = new QAction(button->icon(), EditorSupport::MenuEntryText(button->text()), mTargetMenu);
    action->setCheckable(button->isCheckable());
    action->setChecked(button->isChecked());
    action->setMenu(button->menu());
    connect(action, &QAction::triggered, button, &QToolButton::clicked);
    button->setDefaultAction(action);
    return action;
}

void ZMenuPropertyBrowser::UpdateEntry(MenuEntry* entry)
{
    QtBrowserItem* item = mItemsByEntry.value(entry);
    QtProperty* property = item ? item->property() : nullptr;
    auto* button = qobject_cast<ZToolButton*>(entry ? entry->mEditor : nullptr);
    if (!property || !button || !button->defaultAction())
        return;
    QAction* action = button->defaultAction();
    // Display names may be user text: an "&" is shown, never taken as a shortcut mark.
    action->setText(EditorSupport::MenuEntryText(property->propertyName()));
    action->setToolTip(property->toolTip());
    action->setWhatsThis(property->whatsThis());
    action->setEnabled(property->isEnabled());
    action->setVisible(property->isVisible());
    auto* zItem = dynamic_cast<ZProperty*>(property);
    if (!action->isCheckable() && zItem)
        action->setIcon(zItem->mIcon);
    // A value from elsewhere (an undo) reaches the button with its signals blocked, and after this
    // news of the item: the check mark follows the item's value itself.
    auto* manager = qobject_cast<ZPropertyManagerBase*>(property->propertyManager());
    if (action->isCheckable() && manager && manager->Value(property).canConvert<bool>())
        action->setChecked(manager->Value(property).toBool());
    // A rebuilt pop-up of the button replaces the one the action opened.
    if (action->menu() != button->menu())
        action->setMenu(button->menu());
}

void ZMenuPropertyBrowser::itemRemoved(QtBrowserItem* item)
{
    MenuEntry* entry = mEntriesByItem.value(item);
    if (!entry)
        return;
    if (entry->mAction && mTargetMenu)
        mTargetMenu->removeAction(entry->mAction);
    mEntriesByItem.remove(item);
    mItemsByEntry.remove(entry);
    mEntries.removeAll(entry);
    delete entry->mAction;
    entry->mAction = nullptr;
    // Its destroyed() clears the editor member and the editor's key at once.
    delete entry->mEditor;
    delete entry;
}

void ZMenuPropertyBrowser::itemChanged(QtBrowserItem* item)
{
    if (MenuEntry* entry = mEntriesByItem.value(item))
        UpdateEntry(entry);
}

void ZMenuPropertyBrowser::AddSeparator()
{
    if (mTargetMenu && !mTargetMenu->actions().isEmpty())
        mTargetMenu->addSeparator();
}

void ZMenuPropertyBrowser::slotEditorDestroyed()
{
    const QObject* editor = sender();
    const auto found = mEntriesByEditor.find(editor);
    if (!editor || found == mEntriesByEditor.end())
        return;
    found.value()->mEditor = nullptr;
    mEntriesByEditor.remove(editor);
}

void ZMenuPropertyBrowser::SlotUpdate()
{
    const QList<MenuEntry*> entries = mEntries;
    for (MenuEntry* entry : entries)
        UpdateEntry(entry);
}
