#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZDataAdapter.h"

class ZQuickCalcProcessor;

// Shows the dependent values of its upstream through one fixed function (square, root, logarithm,
// calibration, ...) chosen by the quick-calculation kind. Threading: as every adapter, main thread.
class ZQuickCalcAdapter : public ZDataAdapter
{
public:
    static constexpr uint32_t DefaultRank = 75;
    static const QString KindAttribute;

    // Before loading: default rank, no kind.
    ZQuickCalcAdapter();
    ZQuickCalcAdapter(uint32_t rank, int32_t kind);
    ~ZQuickCalcAdapter() override;

    uint32_t GetValue(uint32_t index, ZDataValue& out) override;
    uint32_t GetValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out) override;
    uint32_t GetValueAt(const ZDataValue& x, uint32_t& index, ZDataValue& out) override;
    uint32_t GetLastValue(ZDataValue& out) override;
    uint32_t MapValue(const ZDataValue& in, ZDataValue& out) override;
    void AdjustValue(ZDataValue& value) override;

    // Edits that carry dependent values write them back through the inverse function; independent values
    // and the caller's own values are left as they are.
    uint32_t SetValueAt(uint32_t index, const ZDataValue& independent, const ZDataValue& dependent) override;
    uint32_t SetValueAtIndependent(const ZDataValue& independent, const ZDataValue& dependent) override;
    uint32_t AppendValue(const ZDataValue& independent, const ZDataValue& dependent) override;
    uint32_t WriteValueAt(
        uint32_t index, const ZDataValue& independent, const ZDataValue& dependent) override;
    uint32_t ReplaceValueAt(
        uint32_t index, const ZDataValue& independent, const ZDataValue& dependent) override;
    uint32_t AppendValues(
        const QVector<ZDataValue>& independents, const QVector<ZDataValue>& dependents) override;
    uint32_t WriteBlocks(uint32_t index, const QVector<ZDataValue>& independents,
        const QVector<ZDataValue>& dependents) override;
    uint32_t WriteValues(uint32_t index, const QVector<ZDataValue>& independents,
        const QVector<ZDataValue>& dependents) override;
    uint32_t WriteDependentValues(uint32_t index, const QVector<ZDataValue>& dependents) override;

    ZDataAdapter* Clone() override;
    int32_t GetAdapterType() override { return TypeQuickCalc; }
    void GetAdapterToken(ZAdapterToken& token) override;
    bool IsOwnedByChain() override { return true; }
    int GetParameterCount() override { return 1; }
    bool PreservesUnits() override { return false; }
    void SetParameter1(const QVariant& value) override;

    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

    int32_t GetKind() const { return mKind; }

    // The label of a quantity or unit seen through a quick calculation. The templates hold "%1"; they
    // are set once at start-up, before any label is built.
    static QString QuickCalcText(int32_t kind, const QString& text, bool isUnit);
    static void SetQuickCalcTemplate(int32_t kind, const QString& text);
    static void SetQuickCalcUnitOperators(const QString& text);
    static void SetQuickCalcUnitWrapper(const QString& text);

private:
    void SetKind(int32_t kind);
    // The stored form of values written through this adapter.
    ZDataValue Inverse(const ZDataValue& value) const;
    QVector<ZDataValue> Inverse(const QVector<ZDataValue>& values) const;

    ZQuickCalcProcessor* mProcessor;
    int32_t mKind;
};
