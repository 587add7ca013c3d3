#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZDataAdapter.h"

#include <QVector>

class ZStartStopCondition;

// The last link of a start or stop condition's private bundle: tests each new value with the
// condition and tells it the time of the first value that passes. It passes nothing on. Long changes
// are read in bounded blocks. Main thread only.
class ConditionTesterAdapter : public ZDataAdapter
{
public:
    static constexpr uint32_t AdapterRank = 45;
    // Values read from the data set at a time.
    static constexpr uint32_t BlockSize = 4096;

    explicit ConditionTesterAdapter(ZStartStopCondition* condition);

    ZDataAdapter* Clone() override { return nullptr; }
    int32_t GetAdapterType() override { return TypeConditionTester; }
    void GetAdapterToken(ZAdapterToken& token) override;
    bool IsOwnedByChain() override { return true; }
    int GetParameterCount() override { return 0; }
    bool PreservesUnits() override { return true; }
    void OnDataChanged(ZData::IDataRead& sender, ZData::ZDataChangedEventArgs& args) override;

    // The condition lets go of its bundle, which the repository deletes later: nothing is tested
    // meanwhile.
    void ForgetCondition() { mCondition = nullptr; }

    // Usable for a test: set, a number, neither excluded nor marked unusable.
    static bool IsTestable(const ZDataValue& value);

private:
    ZStartStopCondition* mCondition;
    QVector<ZDataValue> mBlock;
};
