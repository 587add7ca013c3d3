#pragma once
#include <QIcon>
#include <QObject>
#include <QSet>
#include <QString>

class QtProperty;

// The owner of the property items of one kind: it makes them (addProperty), deletes them (clear, or
// its own destruction), tells the browsers about their changes, and gives the text and icon shown for
// an item's value. Subclasses keep the values. Main thread.
class QtAbstractPropertyManager : public QObject
{
    Q_OBJECT

public:
    explicit QtAbstractPropertyManager(QObject* parent = nullptr);
    ~QtAbstractPropertyManager() override;

    QSet<QtProperty*> properties() const { return mProperties; }
    // Deletes every item of this manager.
    void clear();
    // A new item with the name as its internal name and its label; null when createProperty gives none.
    QtProperty* addProperty(const QString& name = QString());

signals:
    void propertyInserted(QtProperty* property, QtProperty* parent, QtProperty* after);
    void propertyChanged(QtProperty* property);
    void propertyRemoved(QtProperty* property, QtProperty* parent);
    void propertyDestroyed(QtProperty* property);

protected:
    virtual bool hasValue(const QtProperty* property) const;
    virtual QIcon valueIcon(const QtProperty* property) const;
    virtual QString valueText(const QtProperty* property) const;
    // Called by addProperty once the item has its name and belongs to the manager.
    virtual void initializeProperty(QtProperty* property) = 0;
    // Called while an item is deleted, before it leaves the manager. A subclass whose own tables this
    // touches calls clear() in its destructor, since its override no longer runs from this one's.
    virtual void uninitializeProperty(QtProperty* property);
    virtual QtProperty* createProperty();

private:
    friend class QtProperty;
    QSet<QtProperty*> mProperties;
};
