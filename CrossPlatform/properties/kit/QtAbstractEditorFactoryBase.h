#pragma once
#include <QObject>

class QtAbstractPropertyManager;
class QtProperty;
class QWidget;

// What a browser needs of an editor factory whatever its manager class: an editor for an item, and a
// way to let a manager go. QtAbstractEditorFactory gives the typed rest. Main thread.
class QtAbstractEditorFactoryBase : public QObject
{
    Q_OBJECT

public:
    // A new editor for the item with the parent, or null when the item's manager is not served.
    virtual QWidget* createEditor(QtProperty* property, QWidget* parent) = 0;

protected:
    explicit QtAbstractEditorFactoryBase(QObject* parent = nullptr);

    // The browser stops using this factory for the manager.
    virtual void breakConnection(QtAbstractPropertyManager* manager) = 0;

protected slots:
    virtual void managerDestroyed(QObject* manager) = 0;

private:
    friend class QtAbstractPropertyBrowser;
};
