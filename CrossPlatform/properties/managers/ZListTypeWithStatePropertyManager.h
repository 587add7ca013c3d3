#pragma once
#include "CrossPlatform/properties/managers/ZPropertyManagerBase.h"

#include <QHash>

class ZBoolPropertyManager;
class ZListTypePropertyManager;

// Holds choice lists with an on/off state. Each item has two sub-properties, made and deleted with it:
// the state as a switch and the choice list. A change of either comes back as an edit of the whole
// value (from the list, only its chosen index). Owns its two sub-managers. While a value is pushed
// down, the sub-managers' signals do not travel back up. Main thread.
class ZListTypeWithStatePropertyManager : public ZPropertyManagerBase
{
    Q_OBJECT

public:
    explicit ZListTypeWithStatePropertyManager(QObject* parent = nullptr);
    ~ZListTypeWithStatePropertyManager() override;

    ZBoolPropertyManager* GetStatePropertyManager() const { return mStateManager; }
    ZListTypePropertyManager* GetListTypePropertyManager() const { return mListManager; }

public slots:
    void SetValue(QtProperty* property, const QVariant& value) override;
    void UpdateValue(QtProperty* property, const QVariant& value) override;
    // The base's, then the sub-properties' editors are rebuilt with the whole value.
    void ReinitializeUI(QtProperty* property, const QVariant& value, bool byPassValueCheck) override;
    void slotPropertyDestroyed(QtProperty* property);
    void slotBoolChanged(QtProperty* stateProperty, const QVariant& value);
    void slotEnumChanged(QtProperty* enumProperty, const QVariant& value);

protected:
    // Always empty: the sub-properties and the editor show the value.
    QString valueText(const QtProperty* property) const override;
    void initializeProperty(QtProperty* property) override;
    void uninitializeProperty(QtProperty* property) override;

private:
    // Stores the value and pushes both parts down; false when nothing was stored.
    bool StoreAndPushDown(QtProperty* property, const QVariant& value, bool edit);

    ZBoolPropertyManager* mStateManager;
    ZListTypePropertyManager* mListManager;
    QHash<const QtProperty*, QtProperty*> mStateProperties;
    QHash<const QtProperty*, QtProperty*> mStateParents;
    QHash<const QtProperty*, QtProperty*> mListProperties;
    QHash<const QtProperty*, QtProperty*> mListParents;
    bool mPushingDown = false;
};
