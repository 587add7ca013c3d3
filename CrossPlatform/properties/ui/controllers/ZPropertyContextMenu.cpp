#include "CrossPlatform/properties/ui/controllers/ZPropertyContextMenu.h"
#include "CrossPlatform/properties/ui/controllers/ZMenuObjectController.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZViewSceneTransformer.h"

#include <QAction>
#include <QCursor>

ZPropertyContextMenu::ZPropertyContextMenu(QWidget* parent)
    : ZMenu(parent)
    , mController(nullptr)
    , mPosition(QCursor::pos())
{
    setObjectName(QStringLiteral("ZPropertyContextMenu"));
    setSeparatorsCollapsible(true);
    mController = new ZMenuObjectController(this);
    mController->setContextMenuPolicy(Qt::NoContextMenu);
    mController->hide();
}

ZPropertyContextMenu::~ZPropertyContextMenu()
{
    delete mController;
    mController = nullptr;
    mObjects.clear();
}

void ZPropertyContextMenu::SetObjects(const QList<ObjectEntry>& objects)
{
    // The list may be the stored one, which clearing empties.
    const QList<ObjectEntry> entries = objects;
    ClearObjects();
    QList<ObjectEntry> propertyObjects;
    for (const ObjectEntry& entry : entries) {
        if (auto* submenu = qobject_cast<QMenu*>(entry.object))
            mSubmenus.append(submenu);
        else
            propertyObjects.append(entry);
    }
    mObjects = propertyObjects;
    if (!mObjects.isEmpty())
        mController->SetObjects(mObjects);
    for (const QPointer<QMenu>& submenu : qAsConst(mSubmenus)) {
        if (submenu.isNull() || submenu == this)
            continue;
        addSeparator();
        addMenu(submenu);
    }
}

void ZPropertyContextMenu::ClearObjects()
{
    // The submenus belong to their displays: only their entries here go.
    for (const QPointer<QMenu>& submenu : qAsConst(mSubmenus))
        if (!submenu.isNull())
            removeAction(submenu->menuAction());
    mSubmenus.clear();
    mObjects.clear();
    mController->ClearObjects();
    // The entries are gone; what the menu still owns (the separators between them, which are no
    // entries) would pile up with every refill of a menu that lives on.
    const QList<QAction*> left = actions();
    for (QAction* action : left) {
        if (action->parent() == this) {
            removeAction(action);
            delete action;
        }
    }
}

QAction* ZPropertyContextMenu::Exec()
{
    return ZViewSceneTransformer::ExecMenuAt(this, mPosition);
}

QSize ZPropertyContextMenu::sizeHint() const
{
    return ZMenu::sizeHint();
}
