#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZDataAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZUnitConversion.h"

// Shows a bundle input's values in another unit of their group, and converts values and typed texts
// written through it back into the data's own unit. Independent values pass unchanged.
// Threading: reads from any thread under the chain's read lock; units change on the main thread under
// its write lock.
class ZUnitConverterAdapter : public ZDataAdapter
{
public:
    static constexpr uint32_t AdapterRank = 50;
    static const QString SourceUnitAttribute;
    static const QString TargetUnitAttribute;

    ZUnitConverterAdapter();

    // The data's own unit, and the unit shown; -1 unset.
    void SetSourceUnit(int32_t unit);
    void SetTargetUnit(int32_t unit);
    int32_t GetSourceUnit() const { return mConversion.GetSourceUnit(); }
    int32_t GetTargetUnit() const { return mConversion.GetTargetUnit(); }
    const ZUnitConversion& GetConversion() const { return mConversion; }
    // The source's value kind: texts are converted for kinds 0, 1 and 3.
    void SetValueKind(int32_t kind) { mValueKind = kind; }
    int32_t GetValueKind() const { return mValueKind; }

    ZDataAdapter* Clone() override;
    int32_t GetAdapterType() override { return TypeUnitConverter; }
    void GetAdapterToken(ZAdapterToken& token) override;
    bool IsOwnedByChain() override { return true; }
    int GetParameterCount() override { return 0; }
    bool PreservesUnits() override { return false; }
    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

    uint32_t GetValue(uint32_t index, ZDataValue& out) override;
    uint32_t GetValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out) override;
    uint32_t GetSteppedValues(
        uint32_t first, uint32_t& count, QVector<ZDataValue>& out, const ZValueSteps& later) override;
    // Conversions change numbers only: the marks are the upstream's.
    uint32_t GetExcludedRuns(uint32_t first, uint32_t count, ZIndexRanges& runs) override;
    uint32_t GetValueAt(const ZDataValue& x, uint32_t& index, ZDataValue& out) override;
    uint32_t GetLastValue(ZDataValue& out) override;
    uint32_t GetLastValidValue(ZDataValue& out) override;
    uint32_t MapValue(const ZDataValue& in, ZDataValue& out) override;
    uint32_t FindIndex(const ZDataValue& x, bool roundUp, bool mustBeInRange) override;
    void AdjustValue(ZDataValue& value) override;

    uint32_t SetVariantAt(uint32_t index, const ZDataValue& independent, const QVariant& value) override;
    uint32_t SetValueAt(uint32_t index, const ZDataValue& independent, const ZDataValue& dependent) override;
    uint32_t SetValueAtIndependent(const ZDataValue& independent, const ZDataValue& dependent) override;
    uint32_t AppendTextValue(const ZDataValue& independent, const ZTextValue& text) override;
    uint32_t AppendValue(const ZDataValue& independent, const ZDataValue& dependent) override;
    uint32_t AppendValues(
        const QVector<ZDataValue>& independents, const QVector<ZDataValue>& dependents) override;
    uint32_t WriteVariantAt(uint32_t index, const ZDataValue& independent, const QVariant& value) override;
    uint32_t WriteValueAt(
        uint32_t index, const ZDataValue& independent, const ZDataValue& dependent) override;
    uint32_t WriteBlocks(uint32_t index, const QVector<ZDataValue>& independents,
        const QVector<ZDataValue>& dependents) override;
    uint32_t ReplaceVariantAt(uint32_t index, const ZDataValue& independent, const QVariant& value) override;
    uint32_t ReplaceValueAt(
        uint32_t index, const ZDataValue& independent, const ZDataValue& dependent) override;
    uint32_t WriteValues(uint32_t index, const QVector<ZDataValue>& independents,
        const QVector<ZDataValue>& dependents) override;
    uint32_t WriteDependentValues(uint32_t index, const QVector<ZDataValue>& dependents) override;

    // A typed number in the unit shown, rewritten in the data's own unit with the decimals it needs;
    // other texts unchanged.
    QString ConvertTextBack(const QString& text);

private:
    QVariant ConvertVariantBack(const QVariant& value);
    ZDataValue Back(const ZDataValue& value) const;
    QVector<ZDataValue> Back(const QVector<ZDataValue>& values) const;
    bool ConvertsTexts() const;

    ZUnitConversion mConversion;
    int32_t mValueKind = 0;
};
