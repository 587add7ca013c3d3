#pragma once
#include "CrossPlatform/properties/kit/QtAbstractPropertyManager.h"

#include <QHash>
#include <QList>
#include <QMultiHash>
#include <QVariant>

class ZProperty;

// The base of the program's property managers: it keeps a value per item and tells three roads
// apart. SetValue is an edit from the user interface (ValueChanged with the value goes to the object,
// ValueChanged alone refreshes the editors); UpdateValue is news from the object (UpdateUI refreshes
// the editors, nothing goes back); ReinitializeUI rebuilds the editors. A value equal to the held one is
// ignored by the first two. Items are found by their internal name, newest first. The subclasses
// give the value texts and icons. An edit of an item under the values-differ mark is never ignored: the
// objects it shows disagree, so even the value the item holds is news to some of them. Main thread;
// every signal is delivered directly.
class ZPropertyManagerBase : public QtAbstractPropertyManager
{
    Q_OBJECT

public:
    explicit ZPropertyManagerBase(QObject* parent = nullptr);
    ~ZPropertyManagerBase() override;

    // A copy of the held value; invalid for an item this manager does not hold.
    QVariant Value(const QtProperty* property) const { return mValues.value(property); }
    // The items made under the name, newest first.
    QList<QtProperty*> GetPropertiesByName(const QString& name) const
    {
        return mPropertiesByName.values(name);
    }

public slots:
    virtual void SetValue(QtProperty* property, const QVariant& value);
    virtual void UpdateValue(QtProperty* property, const QVariant& value);
    virtual void ReinitializeUI(QtProperty* property, const QVariant& value, bool byPassValueCheck);

signals:
    void ValueChanged(QtProperty* property, const QVariant& value);
    void ValueChanged(QtProperty* property);
    void UpdateUI(QtProperty* property);
    void ReinitializePropertyUI(QtProperty* property);

protected:
    // The values-differ text while the item is marked, else nothing.
    QString valueText(const QtProperty* property) const override;
    void initializeProperty(QtProperty* property) override;
    void uninitializeProperty(QtProperty* property) override;
    QtProperty* createProperty() override;

    bool Holds(const QtProperty* property) const { return mValues.contains(property); }
    // Stores a value on the road of an edit (edit) or of news from the object; false, storing nothing,
    // for an item not held or a value equal to the held one, except on an edit of a marked item.
    bool StoreChanged(QtProperty* property, const QVariant& value, bool edit);
    // Stores without comparing and without a signal; nothing for an item not held.
    void StoreValue(const QtProperty* property, const QVariant& value);
    // The signals that end an edit, and news from the object.
    void EmitEdited(QtProperty* property, const QVariant& value);
    void EmitUpdated(QtProperty* property);
    // Whether the item is marked as showing objects that disagree.
    static bool ValuesDiffer(const QtProperty* property);
    // The text under the values-differ mark: the template with the text, or the text alone.
    static QString MarkedText(const QtProperty* property, const QString& text);
    // The range text of two bound texts, with the values-differ text while the item is marked.
    static QString RangeText(const QtProperty* property, const QString& lower, const QString& upper);

private:
    QMultiHash<QString, QtProperty*> mPropertiesByName;
    QHash<const QtProperty*, QVariant> mValues;
};
