#pragma once

#include <QUuid>

#include <cstdint>
#include <utility>

// The answers a data-source kind gives about itself, as fields that a test sets: its type code and
// whether its units and generic type may change. It takes part in collections and is not calculated.
template <class Base> class TestSourceKind : public Base
{
public:
    template <typename... Args>
    explicit TestSourceKind(int32_t type, Args&&... args)
        : Base(std::forward<Args>(args)...)
        , mType(type)
    {
    }

    int32_t GetDataSourceType() const override { return mType; }
    int32_t GetKindCodeA() const override { return 1; }
    int32_t GetKindCodeB() const override { return 1; }
    bool CanUseCustomUnit() const override { return mCanUseCustomUnit; }
    bool CanUseGenericType(int32_t) const override { return mCanUseGenericType; }
    bool CanChangeBaseUnit() const override { return mCanChangeBaseUnit; }
    int32_t GetKindState() const override { return 1; }
    bool IsCalculated() const override { return false; }
    double GetResolution() const override { return 1e-8; }

    int32_t mType;
    bool mCanUseCustomUnit = true;
    bool mCanUseGenericType = true;
    bool mCanChangeBaseUnit = true;
};
