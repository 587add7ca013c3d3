/*
 * Keeps a tree of kinds in which each node owns its children by raw pointer, so deleting or
 * clearing a node frees everything below it.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/summaries/ZDataSummaryDefinition.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/summaries/ZDataSummary.h"

// Kind 1 is not valid here either and becomes 0; a root gets its kind from the default
// constructor.
ZDataSummaryDefinition::ZDataSummaryDefinition(int32_t kind)
    : mKind(IsValidKind(kind) ? kind : 0)
{
}

ZDataSummaryDefinition::~ZDataSummaryDefinition()
{
    ZDataSummaryDefinition::Clear();
}

void ZDataSummaryDefinition::Clear()
{
    for (ZDataSummaryDefinition* child : qAsConst(mChildren)) {
        // Runs while the child is still whole, so an override of Clear takes effect; its
        // destructor then finds an empty list.
        child->Clear();
        delete child;
    }
    mChildren.clear();
}

ZDataSummaryDefinition* ZDataSummaryDefinition::Create(int32_t kind)
{
    if (!IsValidKind(kind))
        return nullptr;
    auto* child = new ZDataSummaryDefinition(kind);
    mChildren.append(child);
    return child;
}

ZDataSummaryDefinition* ZDataSummaryDefinition::InsertAt(int index, int32_t kind)
{
    // The index must name an existing child: with three children 0 to 2 pass and 3 is refused, so
    // adding at the end takes Create.
    if (!IsValidKind(kind) || index < 0 || index >= mChildren.size())
        return nullptr;
    auto* child = new ZDataSummaryDefinition(kind);
    mChildren.insert(index, child);
    return child;
}

ZDataSummaryDefinition* ZDataSummaryDefinition::EntryAt(int index) const
{
    return index >= 0 && index < mChildren.size() ? mChildren.at(index) : nullptr;
}

ZDataSummary* ZDataSummaryDefinition::GetEntry(int index) const
{
    return dynamic_cast<ZDataSummary*>(EntryAt(index));
}

int ZDataSummaryDefinition::LastIndexOfKind(int32_t kind) const
{
    for (int i = mChildren.size() - 1; i >= 0; --i)
        if (mChildren.at(i)->GetKind() == kind)
            return i;
    return -1;
}
