#pragma once
#include "CrossPlatform/properties/managers/ZPropertyManagerBase.h"

#include <QHash>
#include <QList>

class ZBoolPropertyManager;
class ZCheckListType;

// Holds check lists: names with a tick each. Every name is shown as a switch of its own, a bool
// sub-property made anew whenever the names change, in name order; a tick in one of them comes back
// as an edit of the whole list. Owns its bool sub-manager and the sub-properties made in it. While a
// value is pushed into the switches, their own signals do not travel back up. Main thread.
class ZCheckListPropertyManager : public ZPropertyManagerBase
{
    Q_OBJECT

public:
    explicit ZCheckListPropertyManager(QObject* parent = nullptr);
    ~ZCheckListPropertyManager() override;

    // For a browser that gives the switches editors of their own.
    ZBoolPropertyManager* GetBoolPropertyManager() const { return mBoolManager; }

public slots:
    void SetValue(QtProperty* property, const QVariant& value) override;
    void UpdateValue(QtProperty* property, const QVariant& value) override;

private slots:
    virtual void slotBoolListChanged(QtProperty* property, const QVariant& value);
    virtual void slotPropertyDestroyed(QtProperty* property);

protected:
    // The ticked names, in name order, joined by commas.
    QString valueText(const QtProperty* property) const override;
    void initializeProperty(QtProperty* property) override;
    void uninitializeProperty(QtProperty* property) override;

private:
    // Stores the list and pushes it into the switches, made anew when the names changed; false when
    // nothing was stored.
    bool StoreAndPushDown(QtProperty* property, const QVariant& value, bool edit);
    void DeleteSwitches(const QtProperty* property);

    ZBoolPropertyManager* mBoolManager;
    // Per item its switches, one per name; a destroyed one leaves an empty place.
    QHash<const QtProperty*, QList<QtProperty*>> mSwitches;
    QHash<const QtProperty*, QtProperty*> mSwitchParents;
    bool mPushingDown = false;
};
