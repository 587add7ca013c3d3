#pragma once
#include "CrossPlatform/properties/managers/ZPropertyManagerBase.h"

#include <QHash>

class ZBoolPropertyManager;
class ZCheckListPropertyManager;

// Holds check lists with an on/off state. Each item has two sub-properties, made with it and deleted
// with it: the state as a switch and the check list (with a switch per name). An edit of either comes
// back as an edit of the whole value; the names and the ticks are pushed into the check list whenever
// either changed. Owns its two sub-managers. While a value is pushed down, the sub-managers' signals
// do not travel back up. Main thread.
class ZCheckListTypeWithStatePropertyManager : public ZPropertyManagerBase
{
    Q_OBJECT

public:
    explicit ZCheckListTypeWithStatePropertyManager(QObject* parent = nullptr);
    ~ZCheckListTypeWithStatePropertyManager() override;

    ZBoolPropertyManager* GetStatePropertyManager() const { return mStateManager; }
    ZCheckListPropertyManager* GetCheckListPropertyManager() const { return mCheckListManager; }

public slots:
    void SetValue(QtProperty* property, const QVariant& value) override;
    void UpdateValue(QtProperty* property, const QVariant& value) override;

private slots:
    void slotStateChanged(QtProperty* property, const QVariant& value);
    void slotBoolListChanged(QtProperty* property, const QVariant& value);
    void slotPropertyDestroyed(QtProperty* property);

protected:
    // Always empty: the sub-properties and the editor show the value.
    QString valueText(const QtProperty* property) const override;
    void initializeProperty(QtProperty* property) override;
    void uninitializeProperty(QtProperty* property) override;

private:
    // Stores the value and pushes the changed parts down; false when nothing was stored.
    bool StoreAndPushDown(QtProperty* property, const QVariant& value, bool edit);

    ZCheckListPropertyManager* mCheckListManager;
    ZBoolPropertyManager* mStateManager;
    QHash<const QtProperty*, QtProperty*> mStateProperties;
    QHash<const QtProperty*, QtProperty*> mStateParents;
    QHash<const QtProperty*, QtProperty*> mCheckListProperties;
    QHash<const QtProperty*, QtProperty*> mCheckListParents;
    bool mPushingDown = false;
};
