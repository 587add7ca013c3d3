#pragma once
#include "CrossPlatform/properties/kit/QtAbstractPropertyManager.h"

// Makes heading items that carry no value, only sub-items. Main thread.
class QtGroupPropertyManager : public QtAbstractPropertyManager
{
    Q_OBJECT

public:
    explicit QtGroupPropertyManager(QObject* parent = nullptr);

protected:
    bool hasValue(const QtProperty* property) const override;
    void initializeProperty(QtProperty* property) override;
};
