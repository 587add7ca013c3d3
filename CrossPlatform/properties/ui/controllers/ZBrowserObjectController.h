#pragma once
#include "CrossPlatform/properties/ui/controllers/ZObjectController.h"

class QtAbstractPropertyManager;

// The object controller of the property panels and dialogs (facing 1): a manager for every value type
// these views edit, the editors of the panels made through one editor factory per editor class, and
// categories nested at the category separator into groups found by their name alone. The concrete
// browser kinds derive from it: each makes its kit browser, stores it as the browser, then calls
// CreateEditorFactories, and calls UnsetEditorFactories in its destructor while the browser lives.
// The managers and factories are children of the controller. Main thread.
class ZBrowserObjectController : public ZObjectController
{
    Q_OBJECT

public:
    ~ZBrowserObjectController() override;

    // Nothing when the object is shown already with the same flag.
    void SetObject(QObject* object, bool recordUndo) override;
    // Each level of the category is a group: one found by its name wherever it sits, else a new one
    // under the level before (at top level for the first); the item goes into the last level's group.
    void AddPropertyToCategory(const QString& category, QtProperty* item, bool topLevel) override;

protected:
    explicit ZBrowserObjectController(QWidget* parent = nullptr);

    // Needs the browser: the factories are set in it for the managers they serve.
    void CreateEditorFactories() override;
    void UnsetEditorFactories() override;
    // UpdateProperties is queued, so that a burst of requests makes one refresh; the rest are direct.
    void ConnectObjectSignals(const QMetaObject* metaObject, QObject* object) override;

private:
    // The managers and sub-managers that editor factories serve, in the order they are bound.
    QList<QtAbstractPropertyManager*> FactoryManagers() const;
    template <class Manager> Manager* TableManager(int userType) const;
};
