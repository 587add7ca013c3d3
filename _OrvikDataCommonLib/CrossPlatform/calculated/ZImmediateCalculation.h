#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/calculated/IImmediateCalculation.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCommonCalculationHolder.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZSingleValueSourceFace.h"

#include <cstdint>

class ZImmediateCalculationValueChangedEventArgs;

// A single value that a formula gives: the calculator binds its expression, and the value follows
// every value the expression reports; nobody writes it from outside. It takes part in no collection.
// The repository owns it. Main thread only.
class ZImmediateCalculation
    : public ZCommonCalculationHolder<ZSingleValueSourceFace<ZData::IImmediateCalculation>>
{
public:
    static constexpr int32_t SourceType = 101;
    static constexpr int32_t DataGroupImmediateCalculation = 4;
    static constexpr int32_t DataIsReadOnly = 3;

    explicit ZImmediateCalculation(const QUuid& euid);
    // Made before loading, which gives it its EUID.
    ZImmediateCalculation();
    ~ZImmediateCalculation() override;

    // Expression holder. The expression is not owned; both flags are ignored. Binding again, even the
    // same expression, takes its value afresh and announces the binding.
    void SetExpression(ZCalculationSupport::ICalculationExpression* expression, bool, bool) override;
    void RaiseCalculationSourceChanged() override;

    // The value only comes from the bound expression.
    int32_t SetValue(const ZDataValue&) override { return DataIsReadOnly; }
    int32_t SetValueInDisplayUnit(const ZDataValue&) override { return DataIsReadOnly; }
    int32_t SetValueInUnit(const ZDataValue&, int32_t) override { return DataIsReadOnly; }

    // Data-source answers of the kind.
    int32_t GetDataSourceType() const override { return SourceType; }
    int32_t GetKindCodeA() const override { return 0; }
    int32_t GetKindCodeB() const override { return 1; }
    int32_t GetDataGroup() const override { return DataGroupImmediateCalculation; }
    bool CanUseCustomUnit() const override { return true; }
    bool CanUseGenericType(int32_t) const override { return true; }
    bool CanChangeBaseUnit() const override { return true; }
    int32_t GetKindState() const override { return 0; }
    bool IsCalculated() const override { return true; }
    bool IsPlainQueryA() const override { return false; }
    bool IsPlainQueryB() const override { return false; }
    bool IsPlainQueryC() const override { return false; }
    double GetResolution() const override { return 1e-8; }

private:
    void OnValueChanged(ZCalculationSupport::ICalculationExpression& expression,
        ZImmediateCalculationValueChangedEventArgs& args);
    void Unsubscribe();
};
