#pragma once
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QUndoCommand>
#include <QVariant>

class QMetaProperty;

// The undo command of a property change made through the meta-object system: for each object the
// index of one property with its new and old value, written as the property views write (enumerations
// by position). The creator has written the new values already when it pushes the command, so the
// first redo writes nothing; later redos write the new values and undos the old ones, each keeping
// what the object really held for the opposite direction, and each reports one of the objects. The
// objects are watched, not owned: one that has gone (an adapter deleted with its dialog) is skipped,
// and a command with none left is obsolete, so that the stack drops it. Owned by the undo stack once
// pushed; main thread.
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
    // Writes each object's value (an invalid one writes nothing) and keeps what the object held as
    // the value of the opposite direction; false when no object is left.
    bool WriteAll(const QHash<QObject*, QVariant>& values, QHash<QObject*, QVariant>& held);
    void Report(QHash<QObject*, QVariant>& values);

    // In the order they were added; an object that has gone reads null.
    QList<QPointer<QObject>> mChangedObjects;
    // Keyed by the objects' addresses, looked up only for objects still there.
    QHash<QObject*, int> mPropertyIndexes;
    QHash<QObject*, QVariant> mNewValues;
    QHash<QObject*, QVariant> mOldValues;
    bool mSkipFirstRedo = true;
};
