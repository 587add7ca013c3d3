#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/calculated/IExperimentalConstant.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZSingleValueSourceFace.h"

#include <cstdint>

// A named constant of the experiment: one the user made, or one of the predefined constants that
// the repository makes from its definitions. It holds its value in its base unit and takes part in
// no collection. The repository owns it. Main thread only.
class ZExperimentalConstant : public ZSingleValueSourceFace<ZData::IExperimentalConstant>
{
public:
    static constexpr int32_t SourceType = 100;
    static constexpr int32_t DataGroupExperimentalConstants = 5;

    ZExperimentalConstant(const QUuid& euid, bool userDefined);
    // Made before loading, which gives it its EUID.
    ZExperimentalConstant();

    void SetConstantType(int32_t type) { mConstantType = type; }
    // Units as a definition gives them, without a notice: a generic type and unit code, or a custom
    // unit text (the unit becomes the custom one).
    void SetDefinedUnit(int32_t genericType, int32_t unit);
    void SetCustomUnitText(const QString& text);

    // Constant face.
    bool IsUserDefined() const override { return mIsUserDefined; }
    int32_t GetConstantType() const override { return mConstantType; }

    // Data-source answers of the kind.
    int32_t GetDataSourceType() const override { return SourceType; }
    int32_t GetKindCodeA() const override { return 0; }
    int32_t GetKindCodeB() const override { return 1; }
    bool IsDataEditable() const override { return mIsUserDefined; }
    int32_t GetDataGroup() const override { return DataGroupExperimentalConstants; }
    bool CanUseCustomUnit() const override { return false; }
    bool CanUseGenericType(int32_t) const override { return false; }
    bool CanChangeBaseUnit() const override { return false; }
    int32_t GetKindState() const override { return 0; }
    bool IsCalculated() const override { return false; }
    bool IsPlainQueryA() const override { return false; }
    bool IsPlainQueryB() const override { return false; }
    bool IsPlainQueryC() const override { return false; }
    double GetResolution() const override { return 1e-8; }
    void SaveSourceSettings(QDomElement& element) override;
    void LoadSourceSettings(QDomElement& element) override;

private:
    bool mIsUserDefined;
    int32_t mConstantType = 0;
};
