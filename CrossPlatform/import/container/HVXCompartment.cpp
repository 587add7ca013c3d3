/*
 * Reads and writes a compartment's numbered items and gathers the items of a whole tree of
 * compartments. An item is spread over several records that share one number n, so its fields are
 * fetched one by one and the compartment's status is looked at once after the series. The reading
 * methods clear that status when done; WriteItem leaves it set, and ReadItem then answers -1 until
 * ClearStatus is called.
 */
#include "CrossPlatform/import/container/HVXCompartment.h"

#include "CrossPlatform/import/container/Compartment.h"
#include "CrossPlatform/import/container/HVXItem.h"

#include <QDebug>

#include <map>
#include <memory>
#include <new>

namespace {
Compartment* MakeScratch()
{
    // A failed allocation also ends in null, so the held pointer can be null and the methods that
    // use it test for that.
    auto* compartment = new (std::nothrow) Compartment;
    if (compartment && compartment->CreateScratch(0) != Compartment::Ok) {
        qWarning().noquote() << "HVXCompartment : cannot make an empty compartment";
        delete compartment;
        return nullptr;
    }
    return compartment;
}
} // namespace

HVXCompartment::HVXCompartment()
    : mCompartment(MakeScratch())
    , mOwns(true)
{
}

HVXCompartment::HVXCompartment(Compartment* compartment)
    : mCompartment(compartment)
    , mOwns(true)
{
}

HVXCompartment::~HVXCompartment()
{
    if (mOwns)
        delete mCompartment;
}

void HVXCompartment::SetCompartment(Compartment* compartment)
{
    // Without this test an owned compartment would be deleted and then held again.
    if (compartment == mCompartment)
        return;
    if (mOwns)
        delete mCompartment;
    // The owning flag carries over to the new compartment unchanged.
    mCompartment = compartment;
}

void HVXCompartment::EnsureCompartment()
{
    if (!mCompartment && mOwns)
        mCompartment = MakeScratch();
}

int32_t HVXCompartment::GetStatus() const
{
    return mCompartment ? mCompartment->GetStatus() : -1;
}

void HVXCompartment::ClearStatus()
{
    if (mCompartment)
        mCompartment->SetStatus(0);
}

int32_t HVXCompartment::ReadItem(HVXItem& item, int32_t n)
{
    if (!mCompartment || mCompartment->GetStatus() != 0)
        return -1;
    Compartment& c = *mCompartment;
    c.GetInt32(ItemIdRecord, item.mId, n);
    c.GetText(ItemNameRecord, &item.mName, n);
    c.GetText(ItemSecondTextRecord, &item.mSecondText, n);
    c.GetInt32(ItemValueRecord, item.mValue, n);
    c.GetBool(ItemFlagRecord, item.mFlag, n);
    // The flag has to be read before this point, since it decides whether the data is fetched.
    if (item.mFlag)
        c.GetBlob(ItemDataRecord, HVXItem::DataLength, item.mData, n);
    const int32_t status = c.GetStatus();
    c.SetStatus(0);
    return status;
}

int32_t HVXCompartment::WriteItem(const HVXItem& item)
{
    if (!mCompartment)
        return -1;
    Compartment& c = *mCompartment;
    c.PutInt32(ItemIdRecord, item.mId);
    c.PutText(ItemNameRecord, item.mName);
    c.PutText(ItemSecondTextRecord, item.mSecondText);
    c.PutInt32(ItemValueRecord, item.mValue);
    c.PutBool(ItemFlagRecord, item.mFlag);
    if (item.mFlag)
        c.PutBlob(ItemDataRecord, HVXItem::DataLength, item.mData, false);
    return c.GetStatus();
}

void HVXCompartment::ReadAllItems(std::vector<HVXItem>& items)
{
    if (!mCompartment)
        return;
    Compartment& c = *mCompartment;
    // Numbering has no stored count: the first n without a readable id ends the list.
    for (int32_t n = 1;; ++n) {
        HVXItem item;
        c.GetInt32(ItemIdRecord, item.mId, n);
        if (c.GetStatus() != 0)
            break;
        if (ReadItem(item, n) != 0)
            break;
        items.push_back(item);
    }
    // The probe that ended the loop left its failure set.
    c.SetStatus(0);
    // Each listing of a child id opens the next occurrence of that id.
    std::map<int16_t, int32_t> listed;
    for (int32_t k = 1;; ++k) {
        int16_t childId = 0;
        if (c.GetInt16(ChildListRecord, childId, k) != Compartment::Ok)
            break;
        // A listing of 5, 7, 5 opens occurrence 1 of 5, occurrence 1 of 7, then occurrence 2 of 5.
        const int32_t occurrence = ++listed[childId];
        std::unique_ptr<Compartment> child;
        if (c.GetChild(uint16_t(childId), child, occurrence) == Compartment::Ok) {
            // The reader takes ownership and deletes the child at the end of this block, after its
            // own children have been read.
            HVXCompartment reader(child.release());
            reader.ReadAllItems(items);
        }
        // A child that cannot be opened is skipped and must not stop the next listing.
        c.SetStatus(0);
    }
    c.SetStatus(0);
}
