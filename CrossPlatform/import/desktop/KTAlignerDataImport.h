#pragma once
#include "CrossPlatform/import/desktop/KTDataImport.h"

// An older desktop data source that only pairs two others, entry 0 for x and entry 1 for y: it writes
// nothing, and whoever refers to it is led to those sources. Owned by the importer; main thread.
class KTAlignerDataImport : public KTDataImport
{
public:
    // Entries beyond these are never read.
    static constexpr int32_t MaximumEntries = 64;

    struct Entry
    {
        QString mName;
        int32_t mKind = 0;
        QUuid mEuid;
        int32_t mUnitId = -1;
    };

    KTAlignerDataImport(const QString& keyName, KT19ImportContext& context);

    void ImportDefinition(Compartment& aligner) override;
    bool ResolveLinks(const std::vector<std::unique_ptr<KTDataImport>>& imports) override;
    bool IsDerived() const override { return true; }
    bool IsAligner() const override { return true; }
    QUuid GetMeasurementEuid() const override { return GetAxisSourceEuid(1); }
    int32_t GetUnitId(int32_t axis) const override;
    int32_t GetDisplayUnitId() const override { return GetUnitId(1); }
    QUuid GetAxisSourceEuid(int32_t axis) const override;

    const std::vector<Entry>& GetEntries() const { return mEntries; }

private:
    std::vector<Entry> mEntries;
};
