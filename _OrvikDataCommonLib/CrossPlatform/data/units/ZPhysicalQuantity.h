#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "framework/core/xml/ISavable.h"

#include <QMetaType>
#include <QString>

// A data value with its unit code, and a flag that owners clear while the value is not yet computed.
// A plain value: copy it freely; owners that share one across threads protect it.
class ZPhysicalQuantity : public ZDataValue, public ISavable
{
public:
    ZPhysicalQuantity() = default;
    ZPhysicalQuantity(double value, int32_t unit)
        : ZDataValue(MakeSet(value))
        , mUnit(unit)
    {
    }
    ZPhysicalQuantity(int value, int32_t unit)
        : ZDataValue(MakeSet(double(value)))
        , mUnit(unit)
    {
    }
    ZPhysicalQuantity(const ZDataValue& value, int32_t unit)
        : ZDataValue(value)
        , mUnit(unit)
    {
    }
    ZPhysicalQuantity(const ZPhysicalQuantity&) = default;
    ZPhysicalQuantity& operator=(const ZPhysicalQuantity&) = default;
    ~ZPhysicalQuantity() override = default;

    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;
    virtual QString ToText() const;
    virtual QString ToDebugString() const;

    bool IsValid() const { return IsUsable() && mValid; }
    bool GetValidFlag() const { return mValid; }
    void SetValidFlag(bool valid) { mValid = valid; }
    int32_t GetUnit() const { return mUnit; }
    void SetUnit(int32_t unit) { mUnit = unit; }

private:
    int32_t mUnit = 0;
    bool mValid = true;
};

Q_DECLARE_METATYPE(ZPhysicalQuantity)
