/*
 * Undo and redo are one pass over the changed objects with the two value tables swapped. WriteAll
 * sends one table through PropertyUtils::WriteProperty and refills the other with what that call
 * returns; Report then signals the outcome. When WriteAll finds no living object, the command
 * marks itself obsolete and reports nothing.
 */
#include "CrossPlatform/properties/MetaObjectCommand.h"
#include "CrossPlatform/properties/PropertyUtils.h"

#include <QMetaProperty>

MetaObjectCommand::MetaObjectCommand()
{
    setText(QObject::tr("Property Changed"));
}

void MetaObjectCommand::AddChange(
    QObject* object, int propertyIndex, const QVariant& newValue, const QVariant& oldValue)
{
    if (!object)
        return;
    // A repeated object keeps its one place in the list, so WriteAll writes it once, with the
    // latest index and values.
    if (!mChangedObjects.contains(object))
        mChangedObjects.append(object);
    mPropertyIndexes.insert(object, propertyIndex);
    mNewValues.insert(object, newValue);
    mOldValues.insert(object, oldValue);
}

bool MetaObjectCommand::WriteAll(const QHash<QObject*, QVariant>& values, QHash<QObject*, QVariant>& held)
{
    bool any = false;
    for (const QPointer<QObject>& watched : qAsConst(mChangedObjects)) {
        QObject* object = watched.data();
        if (!object)
            continue;
        any = true;
        held[object]
            = PropertyUtils::WriteProperty(object, values.value(object), mPropertyIndexes.value(object, 0));
    }
    return any;
}

void MetaObjectCommand::Report(QHash<QObject*, QVariant>& values)
{
    // The first object still alive stands for the rest: one signal goes out per pass, however many
    // objects were written.
    for (const QPointer<QObject>& watched : qAsConst(mChangedObjects)) {
        QObject* first = watched.data();
        if (!first)
            continue;
        const int index = mPropertyIndexes.value(first, -1);
        if (index < 0)
            return;
        QMetaProperty property = first->metaObject()->property(index);
        emit UndoRedoOccurred(first, index, property, values[first]);
        return;
    }
}

void MetaObjectCommand::redo()
{
    if (mSkipFirstRedo) {
        mSkipFirstRedo = false;
        return;
    }
    if (!WriteAll(mNewValues, mOldValues)) {
        setObsolete(true);
        return;
    }
    Report(mNewValues);
}

void MetaObjectCommand::undo()
{
    if (!WriteAll(mOldValues, mNewValues)) {
        setObsolete(true);
        return;
    }
    Report(mOldValues);
}
