#pragma once
#include <cstdint>
#include <vector>

class Compartment;
struct HVXItem;

// Base of the handheld file's compartment readers: holds the compartment one of them reads, and owns
// it. Created empty (on a scratch compartment of its own, in which every lookup finds nothing) and
// given the real one by SetCompartment. One thread at a time, as its compartment.
class HVXCompartment
{
public:
    // Ids of the item directory.
    enum ItemId : uint16_t {
        ItemIdRecord = 0xFF38,
        ItemNameRecord = 0xFF37,
        ItemSecondTextRecord = 0xFF36,
        ItemValueRecord = 0xFF35,
        ItemFlagRecord = 0xFF34,
        ItemDataRecord = 0xFF33,
        ChildListRecord = 0xFF9C
    };

    HVXCompartment();
    // Holds compartment and owns it.
    explicit HVXCompartment(Compartment* compartment);
    virtual ~HVXCompartment();
    HVXCompartment(const HVXCompartment&) = delete;
    HVXCompartment& operator=(const HVXCompartment&) = delete;

    Compartment* GetCompartment() const { return mCompartment; }
    // Deletes the held compartment when owned, then holds compartment (or none).
    void SetCompartment(Compartment* compartment);
    void SetOwns(bool owns) { mOwns = owns; }
    bool GetOwns() const { return mOwns; }
    // Makes a scratch compartment when none is held and this object owns what it holds.
    void EnsureCompartment();
    // The held compartment's status; -1 when none is held.
    int32_t GetStatus() const;
    void ClearStatus();

    // Item n (from 1); 0, -1 without a compartment, else the status, which is then cleared.
    int32_t ReadItem(HVXItem& item, int32_t n);
    int32_t WriteItem(const HVXItem& item);
    // This compartment's items, then those of its listed children, depth first.
    void ReadAllItems(std::vector<HVXItem>& items);

private:
    Compartment* mCompartment = nullptr;
    bool mOwns = true;
};
