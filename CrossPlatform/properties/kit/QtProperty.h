#pragma once
#include <QIcon>
#include <QList>
#include <QMetaType>
#include <QString>

class QtAbstractPropertyManager;

// One item of the property browsers: a label with a value that its manager keeps, tips, an enabled, a
// visible and a constant flag, and sub-items. The name given to the manager's addProperty stays the
// item's internal name while the label may change. A constant item is disabled and ignores later enable
// requests. Made by a manager and owned by it; deleting it takes it out of its parents and of every
// browser. Main thread.
class QtProperty
{
public:
    virtual ~QtProperty();
    QtProperty(const QtProperty&) = delete;
    QtProperty& operator=(const QtProperty&) = delete;

    QList<QtProperty*> subProperties() const { return mSubProperties; }
    QtAbstractPropertyManager* propertyManager() const { return mManager; }

    const QString& internalName() const { return mInternalName; }
    const QString& propertyName() const { return mName; }
    const QString& toolTip() const { return mToolTip; }
    const QString& statusTip() const { return mStatusTip; }
    const QString& whatsThis() const { return mWhatsThis; }
    bool isEnabled() const { return mEnabled; }
    bool isVisible() const { return mVisible; }
    bool isConstant() const { return mConstant; }
    // What the manager says about the item's value.
    bool hasValue() const;
    QIcon valueIcon() const;
    QString valueText() const;

    void setPropertyName(const QString& text);
    void setToolTip(const QString& text);
    void setStatusTip(const QString& text);
    void setWhatsThis(const QString& text);
    void setEnabled(bool enable);
    void setVisible(bool visible);
    void setConstant(bool constant);

    // A sub-item is refused when it is null, already a sub-item here, or this item itself or one of
    // its parents.
    void addSubProperty(QtProperty* property);
    void insertSubProperty(QtProperty* property, QtProperty* afterProperty);
    void removeSubProperty(QtProperty* property);

protected:
    explicit QtProperty(QtAbstractPropertyManager* manager);
    // Tells the browsers that the item's label, tips, flags or value changed.
    void propertyChanged();

private:
    friend class QtAbstractPropertyManager;
    bool IsSelfOrAncestor(const QtProperty* property) const;
    void ChangeText(QString& member, const QString& text);

    QtAbstractPropertyManager* mManager;
    QString mInternalName;
    QString mName;
    QString mToolTip;
    QString mStatusTip;
    QString mWhatsThis;
    bool mEnabled = true;
    bool mVisible = true;
    bool mConstant = false;
    QList<QtProperty*> mSubProperties;
    QList<QtProperty*> mParents;
};

// Signals carry items; spies and queued connections need the pointer type.
Q_DECLARE_METATYPE(QtProperty*)
