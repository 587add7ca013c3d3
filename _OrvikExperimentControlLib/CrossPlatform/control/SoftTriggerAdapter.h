#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZDataAdapter.h"
#include "framework/core/events/ZEvent.h"

namespace Conditions {
class ICondition;
}

// A link in a displayed bundle's input chain that holds the data back until a trigger fires: while
// armed it tests each new value with the trigger, and from the change holding the first value that
// passes on it lets every change through until it is armed again. Main thread only.
class SoftTriggerAdapter : public ZDataAdapter
{
public:
    static constexpr uint32_t AdapterRank = 45;

    explicit SoftTriggerAdapter(Conditions::ICondition* condition);
    ~SoftTriggerAdapter() override;

    ZDataAdapter* Clone() override { return nullptr; }
    int32_t GetAdapterType() override { return TypeSoftTrigger; }
    void GetAdapterToken(ZAdapterToken& token) override;
    bool IsOwnedByChain() override { return true; }
    int GetParameterCount() override { return 0; }
    bool PreservesUnits() override { return true; }
    void OnDataChanged(ZData::IDataRead& sender, ZData::ZDataChangedEventArgs& args) override;

    // Testing again, passing nothing until the next trigger.
    void Arm();
    bool IsTesting() const { return mTesting; }
    bool IsPassing() const { return mPassing; }

    // Raised by the destructor while it has handlers, so that the owner forgets the adapter.
    ZEvent<SoftTriggerAdapter&> Destroyed;

private:
    Conditions::ICondition* mCondition;
    bool mTesting = false;
    bool mPassing = false;
};
