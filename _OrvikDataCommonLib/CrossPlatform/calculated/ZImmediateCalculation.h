#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/calculated/IImmediateCalculation.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCommonCalculationHolder.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZSingleValueSourceFace.h"

#include <cstdint>

// A single value that a formula gives: the calculator binds its expression, and the value is the
// expression's constant, taken again whenever the expression is set with a recompute or the source
// is told its calculation changed. It takes part in no collection. The repository owns it. Main
// thread only.
class ZImmediateCalculation
    : public ZCommonCalculationHolder<ZSingleValueSourceFace<ZData::IImmediateCalculation>>
{
public:
    static constexpr int32_t SourceType = 101;

    explicit ZImmediateCalculation(const QUuid& euid);
    // Made before loading, which gives it its EUID.
    ZImmediateCalculation();

    // Expression holder. The expression is not owned.
    void SetExpression(
        ZCalculationSupport::ICalculationExpression* expression, bool recompute, bool keepData) override;
    void RaiseCalculationSourceChanged() override;

    // Data-source answers of the kind.
    int32_t GetDataSourceType() const override { return SourceType; }
    int32_t GetKindCodeA() const override { return 0; }
    int32_t GetKindCodeB() const override { return 1; }
    bool CanUseCustomUnit() const override { return true; }
    bool CanUseGenericType(int32_t) const override { return false; }
    bool CanChangeBaseUnit() const override { return false; }
    int32_t GetKindState() const override { return 0; }
    bool IsCalculated() const override { return true; }
    bool IsPlainQueryA() const override { return false; }
    bool IsPlainQueryB() const override { return false; }
    bool IsPlainQueryC() const override { return false; }
    double GetResolution() const override { return 1e-8; }

private:
    // The expression's constant, unset when it has none.
    void TakeValueFromExpression();
};
