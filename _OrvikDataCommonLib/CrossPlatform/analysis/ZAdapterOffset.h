#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZDataAdapter.h"

// Adds a constant to every set value on its way through a bundle input's chain, for example a run's
// start time so that a time column shows clock time. Its type tells the bundle which offset it is.
// Threading: reads from any thread under the chain's read lock; the offset changes on the main thread
// under its write lock.
class ZAdapterOffset : public ZDataAdapter
{
public:
    static constexpr uint32_t AdapterRank = 300;
    static const QString OffsetAttribute;

    // Type 1007, 1012 or 1017; any other type is taken as 1007.
    explicit ZAdapterOffset(int32_t type = TypeOffset, double offset = 0.0);

    // A number that is not finite is refused with a log line: the offset stays.
    void SetOffset(double offset);
    double GetOffset() const { return mOffset; }

    ZDataAdapter* Clone() override;
    int32_t GetAdapterType() override { return mType; }
    void GetAdapterToken(ZAdapterToken& token) override;
    bool IsOwnedByChain() override { return true; }
    int GetParameterCount() override { return 1; }
    bool PreservesUnits() override { return true; }
    void SetParameter1(const QVariant& value) override;
    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

    uint32_t GetValue(uint32_t index, ZDataValue& out) override;
    uint32_t GetValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out) override;
    uint32_t GetSteppedValues(
        uint32_t first, uint32_t& count, QVector<ZDataValue>& out, const ZValueSteps& later) override;
    // The shift changes numbers only: the marks are the upstream's.
    uint32_t GetExcludedRuns(uint32_t first, uint32_t count, ZIndexRanges& runs) override;
    uint32_t GetValueAt(const ZDataValue& x, uint32_t& index, ZDataValue& out) override;
    uint32_t GetLastValue(ZDataValue& out) override;
    uint32_t GetLastValidValue(ZDataValue& out) override;
    uint32_t GetLastValidDisplayValue(ZTextValue& out) override;
    uint32_t MapValue(const ZDataValue& in, ZDataValue& out) override;
    uint32_t FindIndex(const ZDataValue& x, bool roundUp, bool mustBeInRange) override;
    uint32_t GetIndexOf(const ZDataValue& x) override;
    void AdjustValue(ZDataValue& value) override;

private:
    // Only set, ordinary values move; unset and not-a-number values pass as they are. Inline: block
    // reads shift every value.
    void Shift(ZDataValue& value) const
    {
        if (value.GetState() == ZDataValue::StateSet)
            value = ZDataValue(value.GetAttribute(), value.GetValue() + mOffset);
    }
    ZDataValue Unshifted(const ZDataValue& key) const;

    int32_t mType;
    double mOffset = 0.0;
};
