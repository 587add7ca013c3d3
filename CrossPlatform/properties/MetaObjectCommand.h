#pragma once
#include <QHash>
#include <QObject>
#include <QSet>
#include <QUndoCommand>
#include <QVariant>

class QMetaProperty;

// The undo command of a property change made through the meta-object system: for each object the
// index of one property with its new and old value. The creator has written the new values already
// when it pushes the command, so the first redo writes nothing; later redos write the new values and
// undos the old ones, each keeping what the object really held for the opposite direction.
class MetaObjectCommand : public QObject, public QUndoCommand
{
    Q_OBJECT

public:
    MetaObjectCommand();

    // One property per object: a second change of the same object replaces the first.
    void AddChange(QObject* object, int propertyIndex, const QVariant& newValue, const QVariant& oldValue);

    void redo() override;
    void undo() override;

signals:
    void UndoRedoOccurred(QObject* object, int propertyIndex, QMetaProperty& metaProperty, QVariant& value);

private:
    // Writes the value (an invalid one writes nothing) and answers the value the property held.
    QVariant Write(QObject* object, const QVariant& value);
    void Report(QHash<QObject*, QVariant>& values);

    QSet<QObject*> mChangedObjects;
    QHash<QObject*, int> mPropertyIndexes;
    QHash<QObject*, QVariant> mNewValues;
    QHash<QObject*, QVariant> mOldValues;
    bool mSkipFirstRedo = true;
};
