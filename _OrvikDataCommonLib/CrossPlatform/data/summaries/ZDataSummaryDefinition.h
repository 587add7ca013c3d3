#pragma once

#include <QList>

#include <cstdint>

class ZDataSummary;

// A tree of entry kinds that an asker wants in a data summary (2 to 30; 1 for a root). Owns its children.
// Built and used on the main thread.
class ZDataSummaryDefinition
{
public:
    static constexpr int32_t RootKind = 1;
    static constexpr int32_t FirstKind = 2;
    static constexpr int32_t LastKind = 30;

    ZDataSummaryDefinition() = default;
    explicit ZDataSummaryDefinition(int32_t kind);
    virtual ~ZDataSummaryDefinition();
    ZDataSummaryDefinition(const ZDataSummaryDefinition&) = delete;
    ZDataSummaryDefinition& operator=(const ZDataSummaryDefinition&) = delete;

    virtual void Clear();
    virtual ZDataSummaryDefinition* Create(int32_t kind);
    virtual ZDataSummaryDefinition* InsertAt(int index, int32_t kind);
    virtual ZDataSummaryDefinition* EntryAt(int index) const;

    ZDataSummary* GetEntry(int index) const;
    int LastIndexOfKind(int32_t kind) const;
    int32_t GetKind() const { return mKind; }
    int GetCount() const { return mChildren.size(); }

    static bool IsValidKind(int32_t kind) { return kind >= FirstKind && kind <= LastKind; }

protected:
    void Append(ZDataSummaryDefinition* child) { mChildren.append(child); }

private:
    int32_t mKind = RootKind;
    QList<ZDataSummaryDefinition*> mChildren;
};
