#pragma once
#include "CrossPlatform/properties/managers/ZPropertyManagerBase.h"

#include <QHash>

class ZIntPropertyManager;

// Holds integer minimum and maximum pairs. Each item has a lower and an upper integer sub-property,
// made and deleted with it, renamed by the item's "rangeLowerString" and "rangeUpperString"; an edit
// of either bound comes back as an edit of the whole pair. Owns its integer sub-manager. A whole pair
// set at once is one edit: while its bounds are pushed down, the sub-manager's signals do not travel
// back up. Main thread.
class ZMinMaxPropertyManager : public ZPropertyManagerBase
{
    Q_OBJECT

public:
    explicit ZMinMaxPropertyManager(QObject* parent = nullptr);
    ~ZMinMaxPropertyManager() override;

    ZIntPropertyManager* GetIntPropertyManager() const { return mIntManager; }

public slots:
    void SetValue(QtProperty* property, const QVariant& value) override;
    void UpdateValue(QtProperty* property, const QVariant& value) override;
    void slotIntChanged(QtProperty* property, const QVariant& value);
    void slotPropertyDestroyed(QtProperty* property);

protected:
    // The range text of the two bounds in plain decimal.
    QString valueText(const QtProperty* property) const override;
    void initializeProperty(QtProperty* property) override;
    void uninitializeProperty(QtProperty* property) override;

private:
    QtProperty* AddBound(
        QtProperty* property, const QString& name, QHash<const QtProperty*, QtProperty*>& bounds);
    void RenameBound(QtProperty* bound, const QVariant& name);

    ZIntPropertyManager* mIntManager;
    QHash<const QtProperty*, QtProperty*> mLowerProperties;
    QHash<const QtProperty*, QtProperty*> mUpperProperties;
    QHash<const QtProperty*, QtProperty*> mLowerParents;
    QHash<const QtProperty*, QtProperty*> mUpperParents;
    bool mPushingDown = false;
};
