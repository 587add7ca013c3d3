#pragma once
#include "CrossPlatform/properties/kit/QtAbstractEditorFactoryBase.h"
#include "CrossPlatform/properties/kit/QtProperty.h"

#include <QHash>
#include <QSet>

// An editor factory for the items of one manager class: the set of managers it serves, each connected
// once, and editors built by the subclass for their items. A served manager leaves the set when a
// browser lets it go or when it is destroyed. Main thread.
template <class PropertyManager> class QtAbstractEditorFactory : public QtAbstractEditorFactoryBase
{
public:
    explicit QtAbstractEditorFactory(QObject* parent = nullptr)
        : QtAbstractEditorFactoryBase(parent)
    {
    }

    QWidget* createEditor(QtProperty* property, QWidget* parent) override
    {
        PropertyManager* manager = propertyManager(property);
        return manager ? createEditor(manager, property, parent) : nullptr;
    }

    void addPropertyManager(PropertyManager* manager)
    {
        if (!manager || mManagers.contains(manager))
            return;
        mManagers.insert(manager);
        mManagerObjects.insert(manager, manager);
        mObjectManagers.insert(manager, manager);
        connectPropertyManager(manager);
        QObject::connect(manager, SIGNAL(destroyed(QObject*)), this, SLOT(managerDestroyed(QObject*)));
    }

    QSet<PropertyManager*> propertyManagers() const { return mManagers; }

    // The served manager that owns the item, or null.
    PropertyManager* propertyManager(QtProperty* property) const
    {
        if (!property)
            return nullptr;
        return mManagerObjects.value(property->propertyManager(), nullptr);
    }

protected:
    virtual void connectPropertyManager(PropertyManager* manager) = 0;
    virtual QWidget* createEditor(PropertyManager* manager, QtProperty* property, QWidget* parent) = 0;
    virtual void disconnectPropertyManager(PropertyManager* manager) = 0;

    void managerDestroyed(QObject* manager) override
    {
        // Looked up by the address it had as an object: the manager's own part is gone by now.
        const auto found = mObjectManagers.find(manager);
        if (found == mObjectManagers.end())
            return;
        PropertyManager* gone = found.value();
        mObjectManagers.erase(found);
        mManagers.remove(gone);
        for (auto entry = mManagerObjects.begin(); entry != mManagerObjects.end(); ++entry) {
            if (entry.value() == gone) {
                mManagerObjects.erase(entry);
                return;
            }
        }
    }

    void breakConnection(QtAbstractPropertyManager* manager) override
    {
        PropertyManager* served = mManagerObjects.value(manager, nullptr);
        if (!served)
            return;
        QObject::disconnect(manager, SIGNAL(destroyed(QObject*)), this, SLOT(managerDestroyed(QObject*)));
        disconnectPropertyManager(served);
        mManagers.remove(served);
        mManagerObjects.remove(manager);
        mObjectManagers.remove(manager);
    }

private:
    QSet<PropertyManager*> mManagers;
    // The served managers by their kit part and by their object part, both taken while they lived.
    QHash<const QtAbstractPropertyManager*, PropertyManager*> mManagerObjects;
    QHash<const QObject*, PropertyManager*> mObjectManagers;
};
