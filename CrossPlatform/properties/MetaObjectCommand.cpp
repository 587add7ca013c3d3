#include "CrossPlatform/properties/MetaObjectCommand.h"

#include <QMetaMethod>
#include <QMetaProperty>

MetaObjectCommand::MetaObjectCommand()
{
    setText(QObject::tr("Property Changed"));
}

void MetaObjectCommand::AddChange(
    QObject* object, int propertyIndex, const QVariant& newValue, const QVariant& oldValue)
{
    mChangedObjects.insert(object);
    mPropertyIndexes.insert(object, propertyIndex);
    mNewValues.insert(object, newValue);
    mOldValues.insert(object, oldValue);
}

QVariant MetaObjectCommand::Write(QObject* object, const QVariant& value)
{
    if (!object || !value.isValid())
        return QVariant();
    const QMetaProperty property = object->metaObject()->property(mPropertyIndexes.value(object, 0));
    const QVariant before = property.read(object);
    property.write(object, value);
    if (property.hasNotifySignal()) {
        const QMetaMethod notify = property.notifySignal();
        if (notify.parameterCount() == 0)
            notify.invoke(object, Qt::DirectConnection);
    }
    return before;
}

void MetaObjectCommand::Report(QHash<QObject*, QVariant>& values)
{
    if (mChangedObjects.isEmpty())
        return;
    QObject* first = *mChangedObjects.cbegin();
    const int index = mPropertyIndexes.value(first, -1);
    if (!first || index < 0)
        return;
    QMetaProperty property = first->metaObject()->property(index);
    emit UndoRedoOccurred(first, index, property, values[first]);
}

void MetaObjectCommand::redo()
{
    if (mSkipFirstRedo) {
        mSkipFirstRedo = false;
        return;
    }
    for (QObject* object : qAsConst(mChangedObjects)) {
        if (object)
            mOldValues[object] = Write(object, mNewValues.value(object));
    }
    Report(mNewValues);
}

void MetaObjectCommand::undo()
{
    for (QObject* object : qAsConst(mChangedObjects)) {
        if (object)
            mNewValues[object] = Write(object, mOldValues.value(object));
    }
    Report(mOldValues);
}
