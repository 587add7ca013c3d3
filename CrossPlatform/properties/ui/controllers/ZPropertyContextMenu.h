#pragma once
#include "CrossPlatform/properties/ui/controllers/ObjectEntry.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZMenu.h"

#include <QList>
#include <QPoint>
#include <QPointer>

class ZMenuObjectController;

// A pop-up menu of the properties that objects expose for menus: one entry per property, and choosing
// one changes it as one undo step. A right-click handler makes one without parent, sets its objects,
// runs it at the cursor position it took when it was made and deletes it; the main window keeps one in
// its menu bar and refills it each time it opens. An object that is itself a menu (a display's own
// choices, such as the runs a table can move) is shown as a submenu after a separator, below the
// properties. Owns its hidden controller; the objects and such submenus are not owned. Main thread.
class ZPropertyContextMenu : public ZMenu
{
    Q_OBJECT

public:
    explicit ZPropertyContextMenu(QWidget* parent = nullptr);
    ~ZPropertyContextMenu() override;

    // Replaces the objects: the menu then holds one entry per exposed property of each, in list order.
    void SetObjects(const QList<ObjectEntry>& objects);
    // Forgets the objects; the property entries go.
    void ClearObjects();
    // Runs the menu at the stored position through the user asker; the triggered action, or null.
    QAction* Exec();

    QSize sizeHint() const override;

    const QList<ObjectEntry>& GetObjects() const { return mObjects; }
    ZMenuObjectController* GetController() const { return mController; }
    QPoint GetPosition() const { return mPosition; }

private:
    QList<ObjectEntry> mObjects;
    // The submenus taken from the objects, in list order.
    QList<QPointer<QMenu>> mSubmenus;
    ZMenuObjectController* mController;
    QPoint mPosition;
};
