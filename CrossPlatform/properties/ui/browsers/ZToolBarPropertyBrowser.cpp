/*
 * Shows top-level properties as editors in a tool bar, with a menu of check marks that hides and
 * shows them. AddProperty leads through the base browser to itemInserted, which builds one record
 * per property: an editor action, optional separators and a checkable view action, found again by
 * name or by browser item. Entries with group id -1 belong to the bar at all times; of the others
 * only the current grouping's do, and SwitchGrouping exchanges them. SlotTriggered and
 * SetVisibilityState turn check marks into visibility. The visibility menu runs from a posted
 * event, the overflow menu from the event filter.
 */
#include "CrossPlatform/properties/ui/browsers/ZToolBarPropertyBrowser.h"
#include "CrossPlatform/properties/kit/QtBrowserItem.h"
#include "CrossPlatform/properties/kit/QtProperty.h"
#include "CrossPlatform/properties/managers/ZProperty.h"
#include "CrossPlatform/properties/ui/browsers/EditorWidgetAction.h"
#include "CrossPlatform/properties/ui/browsers/ZDelayedMenuEvent.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZImageIcon.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZMenu.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButton.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZViewSceneTransformer.h"

#include <QAbstractButton>
#include <QActionGroup>
#include <QCoreApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

namespace {

const QString ToolBarOverflowButtonName = QStringLiteral("qt_toolbar_ext_button");

// Takes the action out of every widget that shows it, so that Qt hands its widgets back through
// deleteWidget (deleted later, also one that runs a dialog just now), then deletes the action.
void ReleaseAndDeleteToolBarAction(QAction* action)
{
    // Null is normal here: an entry has separators only when its property asks for them.
    if (!action)
        return;
    const QList<QWidget*> containers = action->associatedWidgets();
    for (QWidget* container : containers)
        container->removeAction(action);
    delete action;
}

} // namespace

ZToolBarPropertyBrowser::ZToolBarPropertyBrowser(QWidget* parent)
    : QtAbstractPropertyBrowser(parent)
{
    setObjectName(QStringLiteral("ZToolBarPropertyBrowser"));

    mToolBar = new QToolBar(this);
    mToolBar->setObjectName(QStringLiteral("ZToolBarPropertyToolBar"));
    mToolBar->setMovable(false);
    mToolBar->setFloatable(false);
    mToolBar->setAllowedAreas(Qt::TopToolBarArea);
    mToolBar->setIconSize(QSize(18, 18));
    // Not exclusive, so each check mark toggles by itself; the group brings the triggers of all
    // view actions to one slot.
    mViewActionGroup = new QActionGroup(this);
    mViewActionGroup->setObjectName(QStringLiteral("ViewActionGroup"));
    mViewActionGroup->setExclusive(false);
    connect(mViewActionGroup, &QActionGroup::triggered, this, &ZToolBarPropertyBrowser::SlotTriggered);

    mLayout = new QHBoxLayout;
    mLayout->setContentsMargins(0, 0, 0, 0);
    mLayout->setSpacing(1);
    mLayout->addWidget(mToolBar);
    setLayout(mLayout);

    // Neither menu gets a parent, so the destructor deletes them. The view menu sits inside the
    // visibility menu as a widget action, which lets SwitchGrouping take the whole list out and
    // put it back as one action.
    mViewMenu = new ZMenu;
    mViewMenu->setContentsMargins(0, 0, 0, 0);
    mViewMenu->SetKeepOpen(true);
    mVisibilityMenu = new ZMenu;
    mVisibilityMenu->setContentsMargins(0, 0, 0, 0);
    mViewMenuAction = new QWidgetAction(mVisibilityMenu);
    mViewMenuAction->setDefaultWidget(mViewMenu);
    mVisibilityMenu->addAction(mViewMenuAction);

    // Does nothing if the tool bar has not made its overflow menu yet; showEvent tries again.
    TakeOverOverflowMenu();
}

ZToolBarPropertyBrowser::~ZToolBarPropertyBrowser()
{
    // Only the records are deleted here. The view actions go with their group, and the separators
    // are children of this browser.
    for (WidgetItem* entry : qAsConst(mItems))
        delete entry;
    mItems.clear();
    qDeleteAll(mGroupings);
    mGroupings.clear();
    delete mViewActionGroup;
    // Deleting a layout does not delete the widgets in it; the tool bar goes further down.
    delete mLayout;
    // The view menu is the default widget of the visibility menu's only action, which deletes it.
    QPointer<ZMenu> viewMenu = mViewMenu;
    delete mVisibilityMenu;
    // The guarded pointer is null by now if the visibility menu took the view menu with it, so
    // nothing is deleted twice.
    delete viewMenu;
    // The tool bar's layout points at the overflow menu until the tool bar has gone; their last events
    // are none of the filter's business.
    if (mOverflowButton)
        mOverflowButton->removeEventFilter(this);
    if (mOverflowMenu)
        mOverflowMenu->removeEventFilter(this);
    delete mToolBar;
    // TakeOverOverflowMenu took away its parent, so it does not go with the tool bar.
    delete mOverflowMenu;
}

QMenu* ZToolBarPropertyBrowser::GetVisibilityMenu() const
{
    return mVisibilityMenu;
}

// Null until TakeOverOverflowMenu has found the button.
QToolButton* ZToolBarPropertyBrowser::GetOverflowButton() const
{
    return qobject_cast<QToolButton*>(mOverflowButton.data());
}

QMenu* ZToolBarPropertyBrowser::OverflowMenu() const
{
    return qobject_cast<QMenu*>(mOverflowMenu.data());
}

// Can be called any number of times: it returns early until the button has a menu, and again once
// the menu has been taken.
void ZToolBarPropertyBrowser::TakeOverOverflowMenu()
{
    if (mOverflowMenu)
        return;
    if (!mOverflowButton)
        mOverflowButton = findChild<QToolButton*>(ToolBarOverflowButtonName);
    QToolButton* button = GetOverflowButton();
    // The tool bar makes the menu when it lays itself out outside a main window.
    if (!button || !button->menu())
        return;
    QMenu* menu = button->menu();
    menu->setObjectName(QStringLiteral("qt_toolbar_ext_button_menu"));
    // A parentless pop-up, so that it opens as a window of its own also when the tool bar sits in a
    // graphics scene; taking the parent away takes the pop-up flag too.
    menu->setParent(nullptr);
    menu->installEventFilter(this);
    menu->setWindowFlags(menu->windowFlags() | Qt::Popup);
    button->installEventFilter(this);
    mOverflowMenu = menu;
}

void ZToolBarPropertyBrowser::showEvent(QShowEvent* event)
{
    QtAbstractPropertyBrowser::showEvent(event);
    TakeOverOverflowMenu();
}

void ZToolBarPropertyBrowser::AddProperty(QObject* object, ZProperty* property)
{
    if (!property)
        return;
    // Recorded before addProperty, which leads to itemInserted: an editor made during that call
    // looks its objects up in ConnectSignalSlotPairs and would otherwise find none to connect to.
    mObjectsByProperty.insert(property, object);
    addProperty(property);
}

void ZToolBarPropertyBrowser::itemInserted(QtBrowserItem* item, QtBrowserItem*)
{
    // Sub-items and properties that are no ZProperty get no entry; the other methods find none for
    // them and leave them alone.
    if (!item || item->parent())
        return;
    auto* property = dynamic_cast<ZProperty*>(item->property());
    if (!property)
        return;
    auto* entry = new WidgetItem;
    mItems.append(entry);
    const QString name = property->internalName();
    mItemsByName.insert(name, entry);
    // Both maps are filled before the editor action reaches the tool bar, because
    // CreateEditorWidget returns null for an item that has no entry.
    mBrowserItemsByItem.insert(entry, item);
    mItemsByBrowserItem.insert(item, entry);

    entry->mEditorAction = new EditorWidgetAction(mToolBar, item, this);
    if (property->GetToolBarSeparatorBefore()) {
        entry->mSeparatorBefore = new QAction(this);
        entry->mSeparatorBefore->setSeparator(true);
    }
    if (property->GetToolBarSeparatorAfter()) {
        entry->mSeparatorAfter = new QAction(this);
        entry->mSeparatorAfter->setSeparator(true);
    }
    entry->mGroupId = property->mPropertyGroupId;
    entry->mEditorAction->setEnabled(property->isEnabled());
    // The action carries the property's texts: every change notice of the action hands them to its
    // widgets again.
    entry->mEditorAction->setToolTip(property->toolTip());
    entry->mEditorAction->setWhatsThis(property->whatsThis());
    entry->mPropertyName = name;

    entry->mViewAction = new QAction(property->propertyName(), mViewActionGroup);
    entry->mViewAction->setIcon(property->mIcon);
    entry->mViewAction->setObjectName(QStringLiteral("ViewAction"));
    entry->mViewAction->setCheckable(true);
    entry->mViewAction->setChecked(property->isVisible());
    // The name is how SlotTriggered finds the entry again from the action alone.
    entry->mViewAction->setData(QVariant(name));
    // An entry that its metadata hides starts hidden, as its unchecked menu entry says.
    ShowEntry(entry, entry->mViewAction->isChecked());

    if (entry->mGroupId == -1) {
        mUngroupedNames.append(name);
    } else {
        // An id seen for the first time puts a null pointer into the map, and the reference lets
        // the new grouping take its place there.
        Grouping*& grouping = mGroupings[entry->mGroupId];
        if (!grouping)
            grouping = new Grouping;
        grouping->mItems.insert(entry);
        grouping->mNames.append(name);
        // An entry of a grouping that is not current is recorded but put in neither the bar nor
        // the menu. With current id 3, for example, an entry of group 2 waits until
        // SwitchGrouping(2).
        if (entry->mGroupId != mCurrentGroupId)
            return;
    }
    AppendEntry(entry);
}

// Adds at the end, in the order separator, editor, separator. The entry must not be in the bar or
// the menu already if it is to move to the end.
void ZToolBarPropertyBrowser::AppendEntry(WidgetItem* entry)
{
    mViewMenu->addAction(entry->mViewAction);
    if (entry->mSeparatorBefore)
        mToolBar->addAction(entry->mSeparatorBefore);
    mToolBar->addAction(entry->mEditorAction);
    if (entry->mSeparatorAfter)
        mToolBar->addAction(entry->mSeparatorAfter);
}

// Makes one editor for the given parent and sets it up like the action: texts, the bar's icon
// size, the event filter and the connections to the property's objects.
QWidget* ZToolBarPropertyBrowser::CreateEditorWidget(QtBrowserItem* item, QWidget* parent)
{
    if (!mItemsByBrowserItem.contains(item))
        return nullptr;
    QtProperty* property = item->property();
    QWidget* editor = createEditor(property, parent);
    if (!editor)
        return nullptr;
    editor->setToolTip(property->toolTip());
    editor->setWhatsThis(property->whatsThis());
    if (auto* button = qobject_cast<QAbstractButton*>(editor))
        button->setIconSize(mToolBar->iconSize());
    // The filter reports mouse presses on the editor through SignalMouseButtonPressed.
    editor->installEventFilter(this);
    ConnectSignalSlotPairs(item, editor);
    return editor;
}

void ZToolBarPropertyBrowser::ConnectSignalSlotPairs(QtBrowserItem* item, QWidget* editor)
{
    auto* property = dynamic_cast<ZProperty*>(item->property());
    if (!property)
        return;
    // One property can stand for several objects, and the editor is connected to each. Objects
    // destroyed since AddProperty read as null and are skipped.
    const QList<QPointer<QObject>> objects = mObjectsByProperty.values(property);
    for (const QPointer<QObject>& object : objects) {
        if (object)
            property->ConnectEditorToObject(object, editor);
    }
}

QWidget* ZToolBarPropertyBrowser::CreateVisibilityButton(QWidget* parent)
{
    auto* button = new ZToolButton(parent);
    // A button made while the visibility button is hidden starts hidden as well.
    if (mVisibilityAction)
        button->setVisible(mVisibilityAction->isVisible());
    button->setPopupMode(QToolButton::InstantPopup);
    button->setAutoRaise(true);
    button->setCheckable(false);
    button->setToolTip(mVisibilityToolTip);
    // The shared icon: a bar makes this button anew on every rebuild, and reading the file each time
    // was an eighth of the rebuild.
    button->setIcon(ZImageIcon::Load(QStringLiteral("general_VisibilityMenu.ico")));
    button->installEventFilter(this);
    // The button gets no menu of its own here; the slot opens the shared visibility menu under
    // whichever button sent the click.
    connect(button, &QToolButton::clicked, this, &ZToolBarPropertyBrowser::SlotVisibilityButtonClicked);
    return button;
}

// Hands the property's texts and enabled state to the action and to the widgets it has already
// made. Visibility is left out on purpose of the check marks: after insertion the view action
// decides it, not the property.
void ZToolBarPropertyBrowser::UpdateActionState(WidgetItem* entry)
{
    QtBrowserItem* item = mBrowserItemsByItem.value(entry);
    if (!entry->mEditorAction || !item || !item->property())
        return;
    const QtProperty* property = item->property();
    entry->mEditorAction->setToolTip(property->toolTip());
    entry->mEditorAction->setWhatsThis(property->whatsThis());
    entry->mEditorAction->setEnabled(property->isEnabled());
    entry->mEditorAction->ApplyToCreatedWidgets(
        property->toolTip(), property->whatsThis(), property->isEnabled());
}

void ZToolBarPropertyBrowser::itemChanged(QtBrowserItem* item)
{
    if (WidgetItem* entry = mItemsByBrowserItem.value(item))
        UpdateActionState(entry);
}

void ZToolBarPropertyBrowser::itemRemoved(QtBrowserItem* item)
{
    WidgetItem* entry = mItemsByBrowserItem.value(item);
    if (!entry)
        return;
    mItems.removeOne(entry);
    if (auto* property = dynamic_cast<ZProperty*>(item->property()))
        mObjectsByProperty.remove(property);
    if (entry->mGroupId == -1) {
        mUngroupedNames.removeOne(entry->mPropertyName);
    } else if (Grouping* grouping = mGroupings.value(entry->mGroupId)) {
        grouping->mItems.remove(entry);
        grouping->mNames.removeOne(entry->mPropertyName);
        // The last entry to leave takes its grouping along. If that grouping was the current one,
        // the bar falls back to -1, which leaves the ungrouped entries only.
        if (grouping->mItems.isEmpty()) {
            if (mCurrentGroupId == entry->mGroupId)
                mCurrentGroupId = -1;
            mGroupings.remove(entry->mGroupId);
            delete grouping;
        }
    }
    mItemsByBrowserItem.remove(item);
    mBrowserItemsByItem.remove(entry);

    mViewActionGroup->removeAction(entry->mViewAction);
    mViewMenu->removeAction(entry->mViewAction);
    delete entry->mViewAction;
    // The browser item is going away, so the action lets go of it before the release below makes
    // Qt hand its widgets back.
    entry->mEditorAction->ForgetBrowserItem();
    ReleaseAndDeleteToolBarAction(entry->mEditorAction);
    ReleaseAndDeleteToolBarAction(entry->mSeparatorBefore);
    ReleaseAndDeleteToolBarAction(entry->mSeparatorAfter);

    // Of two entries with the same name the map holds the later one, so the key goes only if it
    // still leads to this entry.
    const auto named = mItemsByName.find(entry->mPropertyName);
    if (named != mItemsByName.end() && named.value() == entry)
        mItemsByName.erase(named);
    delete entry;

    // The view menu holds the entries of the bar's current set only. Once it is empty there is
    // nothing to choose, and the visibility button goes too; SlotUpdate makes a new one.
    if (mViewMenu->actions().isEmpty()) {
        ReleaseAndDeleteToolBarAction(mVisibilityAction);
        mVisibilityAction = nullptr;
    }
    mToolBar->update();
}

// With current id 2, entries of group -1 and 2 count as shown and those of group 3 do not.
bool ZToolBarPropertyBrowser::IsShownGrouping(const WidgetItem* entry) const
{
    return entry->mGroupId == -1 || entry->mGroupId == mCurrentGroupId;
}

// Takes the actions out without deleting them; the entry stays in mItems and can be put back
// later.
void ZToolBarPropertyBrowser::RemoveEntryFromToolBar(WidgetItem* entry)
{
    mViewMenu->removeAction(entry->mViewAction);
    if (entry->mSeparatorBefore)
        mToolBar->removeAction(entry->mSeparatorBefore);
    mToolBar->removeAction(entry->mEditorAction);
    if (entry->mSeparatorAfter)
        mToolBar->removeAction(entry->mSeparatorAfter);
}

// Puts the entry directly before the anchor in both the menu and the bar. An entry already there
// is moved, since Qt takes an action out before inserting it again.
void ZToolBarPropertyBrowser::InsertEntryBefore(WidgetItem* entry, WidgetItem* anchor)
{
    // Qt appends an action inserted before one that the widget does not hold.
    mViewMenu->insertAction(anchor->mViewAction, entry->mViewAction);
    // Built from right to left, each action before the one just placed. An entry A with both
    // separators, put before an anchor that has a leading separator, gives: separator, A,
    // separator, the anchor's separator, the anchor.
    QAction* place = anchor->mSeparatorBefore ? anchor->mSeparatorBefore : anchor->mEditorAction;
    if (entry->mSeparatorAfter)
        mToolBar->insertAction(place, entry->mSeparatorAfter);
    mToolBar->insertAction(entry->mSeparatorAfter ? entry->mSeparatorAfter : place, entry->mEditorAction);
    if (entry->mSeparatorBefore)
        mToolBar->insertAction(entry->mEditorAction, entry->mSeparatorBefore);
}

void ZToolBarPropertyBrowser::SwitchGrouping(int groupId)
{
    if (!mViewMenu || !mVisibilityMenu)
        return;
    // An unknown id changes nothing; -1 is accepted and leaves only the ungrouped entries.
    if (groupId != -1 && !mGroupings.contains(groupId))
        return;
    mCurrentGroupId = groupId;
    mVisibilityMenu->removeAction(mViewMenuAction);
    // Taken out while entries move and added again at the end, so the visibility button stays last
    // even when AppendEntry runs.
    if (mVisibilityAction)
        mToolBar->removeAction(mVisibilityAction);

    // Runs backwards so that the entries behind each one are settled before it looks for its
    // anchor. With groups A -1, B 2, C 3, D 2, E -1 and a switch to 2, D goes before E, C is taken
    // out and B goes before D: A, B, D, E.
    for (int index = mItems.size() - 1; index >= 0; --index) {
        WidgetItem* entry = mItems.at(index);
        if (entry->mGroupId == -1)
            continue;
        if (entry->mGroupId != groupId) {
            RemoveEntryFromToolBar(entry);
            continue;
        }
        QtBrowserItem* item = mBrowserItemsByItem.value(entry);
        if (!item || !dynamic_cast<ZProperty*>(item->property()))
            continue;
        if (index + 1 < mItems.size()) {
            // Stands in when no later entry is shown. The loop has already taken this last entry
            // out of the bar, so inserting before it appends.
            WidgetItem* anchor = mItems.constLast();
            for (int next = index + 1; next < mItems.size(); ++next) {
                if (IsShownGrouping(mItems.at(next))) {
                    anchor = mItems.at(next);
                    break;
                }
            }
            InsertEntryBefore(entry, anchor);
        } else {
            // Taken out first, so that it goes to the end also when it is in the tool bar already.
            RemoveEntryFromToolBar(entry);
            AppendEntry(entry);
        }
        // Putting the action back can make new editor widgets, so texts and enabled state are
        // handed out again.
        UpdateActionState(entry);
    }

    mVisibilityMenu->addAction(mViewMenuAction);
    if (mVisibilityAction)
        mToolBar->addAction(mVisibilityAction);
}

// Lists the entries of all groupings, shown or not, in the order of mItems; each check is keyed by
// the position of its name. A second entry that is unchecked gives mChecks[1] = false.
ZCheckListType ZToolBarPropertyBrowser::GetVisibilityState() const
{
    ZCheckListType state;
    for (int index = 0; index < mItems.size(); ++index) {
        const WidgetItem* entry = mItems.at(index);
        state.mNames.append(entry->mPropertyName);
        state.mChecks.insert(index, entry->mViewAction->isChecked());
    }
    return state;
}

void ZToolBarPropertyBrowser::SetVisibilityState(const ZCheckListType& state)
{
    // A saved state comes from a file: at most as many names as the bar has entries are applied.
    if (state.mNames.size() > mItems.size())
        qWarning() << "ZToolBarPropertyBrowser: a visibility state of" << state.mNames.size() << "names for"
                   << mItems.size() << "entries; only as many names as entries are applied";
    int applied = 0;
    for (const QString& name : state.mNames) {
        // Only names that match an entry count towards the limit: with three entries, the loop
        // stops after the third match, and unknown names before it are passed over.
        if (applied >= mItems.size())
            break;
        WidgetItem* entry = mItemsByName.value(name);
        if (!entry)
            continue;
        ++applied;
        // A name without a recorded check counts as checked. Names a and b with only check 1 =
        // false leave a shown and b hidden.
        const bool checked = state.mChecks.value(state.mNames.indexOf(name), true);
        // Setting the check in code does not emit triggered, so SlotTriggered does not run and the
        // entry is shown or hidden here.
        entry->mViewAction->setChecked(checked);
        if (IsShownGrouping(entry))
            ShowEntry(entry, checked);
    }
}

// The separators follow their editor, so a hidden entry leaves no stray line in the bar.
void ZToolBarPropertyBrowser::ShowEntry(WidgetItem* entry, bool shown)
{
    if (entry->mEditorAction)
        entry->mEditorAction->setVisible(shown);
    if (entry->mSeparatorBefore)
        entry->mSeparatorBefore->setVisible(shown);
    if (entry->mSeparatorAfter)
        entry->mSeparatorAfter->setVisible(shown);
}

void ZToolBarPropertyBrowser::SetVisibilityButtonHidden(bool hidden)
{
    if (hidden == mVisibilityButtonHidden)
        return;
    // Remembered even while there is no visibility action; SlotUpdate applies it when it makes
    // one.
    mVisibilityButtonHidden = hidden;
    if (mVisibilityAction)
        mVisibilityAction->setVisible(!hidden);
}

void ZToolBarPropertyBrowser::SetVisibilityButtonToolTip(const QString& toolTip)
{
    // Kept for the buttons made later, which read it in CreateVisibilityButton.
    mVisibilityToolTip = toolTip;
    if (mVisibilityAction) {
        mVisibilityAction->setToolTip(toolTip);
        mVisibilityAction->ApplyToCreatedWidgets(toolTip, QString(), true);
    }
}

// Makes the visibility action on the first call, or again after itemRemoved has deleted it, and
// puts it at the end of the bar. Further calls only refresh its visibility.
void ZToolBarPropertyBrowser::SlotUpdate()
{
    if (!mVisibilityAction) {
        // Unlike an entry's action, this one has no browser item.
        mVisibilityAction = new EditorWidgetAction(mToolBar, nullptr, this);
        mVisibilityAction->setToolTip(mVisibilityToolTip);
        mToolBar->addAction(mVisibilityAction);
    }
    mVisibilityAction->setVisible(!mVisibilityButtonHidden);
}

void ZToolBarPropertyBrowser::SlotTriggered(QAction* action)
{
    if (!action)
        return;
    if (QMenu* menu = OverflowMenu())
        menu->close();
    const QString name = action->data().toString();
    WidgetItem* entry = mItemsByName.value(name);
    if (!entry || !entry->mEditorAction)
        return;
    // Only ungrouped entries and those of the current grouping react; a trigger from any other
    // changes nothing in the bar.
    if (!mUngroupedNames.contains(name)) {
        const Grouping* grouping = mGroupings.value(mCurrentGroupId);
        if (!grouping || !grouping->mNames.contains(name))
            return;
    }
    const bool checked = entry->mViewAction->isChecked();
    entry->mEditorAction->setVisible(checked);
    if (QtBrowserItem* item = mBrowserItemsByItem.value(entry)) {
        // Set after the visibility, because Qt disables an action while it is invisible.
        if (item->property())
            entry->mEditorAction->setEnabled(item->property()->isEnabled());
    }
    if (entry->mSeparatorBefore)
        entry->mSeparatorBefore->setVisible(checked);
    if (entry->mSeparatorAfter)
        entry->mSeparatorAfter->setVisible(checked);
}

void ZToolBarPropertyBrowser::SlotVisibilityButtonClicked()
{
    auto* button = qobject_cast<ZToolButton*>(sender());
    ZViewSceneTransformer* transformer = ZViewSceneTransformer::Instance();
    if (!button || !transformer)
        return;
    const QPoint position = transformer->MapWidgetPointToGlobal(button, QPoint(0, button->height()));
    // The event queue owns the event and drops it undelivered if this browser is destroyed first.
    QCoreApplication::postEvent(
        this, new ZDelayedMenuEvent(mVisibilityMenu, position), Qt::NormalEventPriority);
}

void ZToolBarPropertyBrowser::customEvent(QEvent* event)
{
    if (event->type() != ZDelayedMenuEvent::RegisteredEventType) {
        QtAbstractPropertyBrowser::customEvent(event);
        return;
    }
    auto* delayed = static_cast<ZDelayedMenuEvent*>(event);
    // The menu can have been destroyed between the posting and the delivery.
    if (!delayed->mMenu)
        return;
    delayed->mMenu->raise();
    ZViewSceneTransformer::ExecMenuAt(delayed->mMenu, delayed->mGlobalPos);
}

// Runs the overflow menu under its button and returns only when the menu has closed.
void ZToolBarPropertyBrowser::ExecOverflowMenu()
{
    ZViewSceneTransformer* transformer = ZViewSceneTransformer::Instance();
    QPointer<QToolButton> button = GetOverflowButton();
    if (!transformer || !button)
        return;
    const QPoint position = transformer->MapWidgetPointToGlobal(button, QPoint(0, button->height()));
    ZViewSceneTransformer::ExecMenuAt(OverflowMenu(), position);
    // The menu's loop may have ended the tool bar.
    if (!button)
        return;
    // The filter pressed the button down by hand and kept the press from it, so it has to be let
    // up by hand too.
    button->setDown(false);
    button->update();
}

// Watches the editors, the visibility button, the overflow button and the overflow menu. Only
// presses and double clicks on the overflow button can be consumed; the rest goes on to the base
// class.
bool ZToolBarPropertyBrowser::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress)
        emit SignalMouseButtonPressed();
    QToolButton* overflowButton = watched == mOverflowButton.data() ? GetOverflowButton() : nullptr;
    QMenu* overflowMenu = watched == mOverflowMenu.data() ? OverflowMenu() : nullptr;
    if (overflowButton) {
        if (type == QEvent::MouseButtonPress) {
            const QRect area = overflowButton->rect();
            if (area.isValid() && area.contains(static_cast<QMouseEvent*>(event)->pos())) {
                overflowButton->setDown(true);
                overflowButton->setAttribute(Qt::WA_UnderMouse, true);
                // Consuming the press keeps the tool button from opening the menu a second time.
                // Without a transformer the press goes on to the button, which handles it in its
                // own way.
                if (ZViewSceneTransformer::Instance()) {
                    ExecOverflowMenu();
                    return true;
                }
            }
        } else if (type == QEvent::MouseButtonDblClick) {
            // The second press of a quick pair arrives as a double click, which the button would
            // otherwise treat as another press.
            return true;
        }
    } else if (overflowMenu) {
        // The menu closes when its last action has gone, so no empty pop-up stays open.
        if (type == QEvent::ChildRemoved && overflowMenu->actions().isEmpty())
            overflowMenu->close();
    }
    return QtAbstractPropertyBrowser::eventFilter(watched, event);
}
