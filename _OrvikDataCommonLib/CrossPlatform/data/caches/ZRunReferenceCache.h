#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZBaseReferenceCache.h"

// Rows that refer to runs and read the last value of one other measurement in that run. Read-only.
// No lock of its own: the owning data set serialises every call.
class ZRunReferenceCache : public ZBaseReferenceCache
{
public:
    ZRunReferenceCache() = default;
    explicit ZRunReferenceCache(const QUuid& id)
        : mSourceID(id)
    {
    }

    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

    bool IsText() const override { return false; }
    std::unique_ptr<ZStorageCacheBase> CreateEmpty() const override;

    QUuid GetSourceID() const override { return mSourceID; }
    bool ReadsRawReferences() const override { return false; }
    bool IsRunReference() const override { return true; }
    uint32_t GetRunValue(uint32_t run, ZDataValue& out) override;
    uint32_t GetRunText(uint32_t run, ZTextValue& out) override;
    uint32_t GetTrialValue(uint32_t, ZDataValue&) override { return NotSupported; }
    uint32_t GetTrialText(uint32_t, ZTextValue&) override { return NotSupported; }
    uint32_t SetRunValue(uint32_t, const ZDataValue&) override { return NotSupported; }
    uint32_t SetRunText(uint32_t, const ZTextValue&) override { return NotSupported; }
    uint32_t SetTrialValue(uint32_t, const ZDataValue&) override { return NotSupported; }
    uint32_t SetTrialText(uint32_t, const ZTextValue&) override { return NotSupported; }

protected:
    void SaveKind(QDomElement& element) const override;

private:
    QUuid mSourceID;
};
