#pragma once
#include "CrossPlatform/properties/ZCheckListType.h"
#include "CrossPlatform/properties/kit/QtAbstractPropertyBrowser.h"

#include <QHash>
#include <QMap>
#include <QMultiMap>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QVector>

class EditorWidgetAction;
class QAction;
class QActionGroup;
class QHBoxLayout;
class QMenu;
class QToolBar;
class QToolButton;
class QWidgetAction;
class ZMenu;
class ZProperty;

// A property browser that shows each top-level item as one entry of a tool bar: the item's editor sits
// in the tool bar, framed by separators when the metadata asks. A visibility button at the end opens a
// menu with one check entry per item, through which the user hides and shows entries; the hosting
// display saves and restores that state. Entries may belong to groupings: only the ungrouped entries
// and those of the current grouping are in the tool bar. Its pop-ups (the visibility menu and the
// tool bar's overflow menu, which it takes over) run through the scene transformer, so that a tool bar
// inside a graphics scene opens them at the right place. Made by the tool-bar object controller, a
// child of it. Main thread.
class ZToolBarPropertyBrowser : public QtAbstractPropertyBrowser
{
    Q_OBJECT

public:
    explicit ZToolBarPropertyBrowser(QWidget* parent = nullptr);
    ~ZToolBarPropertyBrowser() override;

    // Records the object for the item (several per item allowed) and adds the item at top level.
    void AddProperty(QObject* object, ZProperty* property);
    // Shows the ungrouped entries and those of the grouping; -1 shows the ungrouped ones alone. An id
    // without entries changes nothing.
    void SwitchGrouping(int groupId);
    // Every entry's property name, with the check state of its entry in the visibility menu under its
    // index.
    ZCheckListType GetVisibilityState() const;
    // A saved state: names without an entry are ignored, a missing check value shows the entry.
    void SetVisibilityState(const ZCheckListType& state);
    bool IsVisibilityButtonHidden() const { return mVisibilityButtonHidden; }
    void SetVisibilityButtonHidden(bool hidden);
    // Reaches only the visibility button that exists now.
    void SetVisibilityButtonToolTip(const QString& toolTip);

    QToolBar* GetToolBar() const { return mToolBar; }
    QToolButton* GetOverflowButton() const;
    QMenu* GetVisibilityMenu() const;
    ZMenu* GetViewMenu() const { return mViewMenu; }
    int GetCurrentGroupId() const { return mCurrentGroupId; }

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // A mouse button was pressed on an editor, the visibility button or the overflow button or menu.
    void SignalMouseButtonPressed();

public slots:
    // Makes sure the visibility button is the last action, shown unless it is kept hidden.
    void SlotUpdate();

protected slots:
    void SlotTriggered(QAction* action);
    void SlotVisibilityButtonClicked();

protected:
    void customEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void itemInserted(QtBrowserItem* item, QtBrowserItem* afterItem) override;
    void itemRemoved(QtBrowserItem* item) override;
    void itemChanged(QtBrowserItem* item) override;

private:
    friend class EditorWidgetAction;

    // One entry of the tool bar.
    struct WidgetItem
    {
        int mGroupId = -1;
        QAction* mSeparatorBefore = nullptr;
        QAction* mSeparatorAfter = nullptr;
        EditorWidgetAction* mEditorAction = nullptr;
        QAction* mViewAction = nullptr;
        QString mPropertyName;
    };
    struct Grouping
    {
        QSet<WidgetItem*> mItems;
        QStringList mNames;
    };

    QWidget* CreateEditorWidget(QtBrowserItem* item, QWidget* parent);
    QWidget* CreateVisibilityButton(QWidget* parent);
    void ConnectSignalSlotPairs(QtBrowserItem* item, QWidget* editor);
    // The property's texts and enabled state on the editor action and every widget made from it.
    void UpdateActionState(WidgetItem* entry);
    // Shows or hides the entry's editor and separators.
    static void ShowEntry(WidgetItem* entry, bool shown);
    void InsertEntryBefore(WidgetItem* entry, WidgetItem* anchor);
    void AppendEntry(WidgetItem* entry);
    void RemoveEntryFromToolBar(WidgetItem* entry);
    bool IsShownGrouping(const WidgetItem* entry) const;
    // Finds the tool bar's overflow menu and takes it over, once it exists.
    void TakeOverOverflowMenu();
    void ExecOverflowMenu();
    QMenu* OverflowMenu() const;

    ZMenu* mViewMenu;
    ZMenu* mVisibilityMenu;
    QWidgetAction* mViewMenuAction;
    QToolBar* mToolBar;
    QHBoxLayout* mLayout;
    EditorWidgetAction* mVisibilityAction = nullptr;
    QActionGroup* mViewActionGroup;
    QStringList mUngroupedNames;
    bool mVisibilityButtonHidden = false;
    // Kept for the buttons made later: the bar makes its visibility button anew on each rebuild.
    QString mVisibilityToolTip;
    QMultiMap<ZProperty*, QPointer<QObject>> mObjectsByProperty;
    QMap<QtBrowserItem*, WidgetItem*> mItemsByBrowserItem;
    QMap<WidgetItem*, QtBrowserItem*> mBrowserItemsByItem;
    QMap<QString, WidgetItem*> mItemsByName;
    QVector<WidgetItem*> mItems;
    QHash<int, Grouping*> mGroupings;
    int mCurrentGroupId = -1;
    // Both held as objects: the event filter compares them with objects that may be half destroyed.
    QPointer<QObject> mOverflowButton;
    // Taken out of its button; deleted after the tool bar, whose layout points at it.
    QPointer<QObject> mOverflowMenu;
};
