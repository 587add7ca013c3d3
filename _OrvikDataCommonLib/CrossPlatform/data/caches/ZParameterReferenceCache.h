/*
 * Supplies the base class, which holds the rows of references, with the parameter those rows are
 * read through. mSourceID names the parameter, and the cache type decides whether the column is
 * text, numbers or the raw references. The getters and setters for runs and trials are the hooks
 * through which a row's number becomes a value, or a write reaches the parameter.
 */
#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZBaseReferenceCache.h"

// Rows that refer to runs or trials and read the value of one run or trial parameter for them; writes
// set the parameter. No lock of its own: the owning data set serialises every call.
class ZParameterReferenceCache : public ZBaseReferenceCache
{
public:
    // Save writes these numbers, so renumbering them would change how saved columns load.
    enum ParamCacheType { TextParameter = 0, NumberParameter = 1, RawReferences = 2 };
    static const QString DataMeasSourceTypeAttribute;
    static const QString DataParamCacheTypeAttribute;

    // Has the null source id until Load reads one.
    ZParameterReferenceCache() = default;
    ZParameterReferenceCache(const QUuid& id, int32_t dataMeasSourceType, int32_t dataParamCacheType);

    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

    // RawReferences counts as not text.
    bool IsText() const override { return mDataParamCacheType == TextParameter; }
    std::unique_ptr<ZStorageCacheBase> CreateEmpty() const override;

    QUuid GetSourceID() const override { return mSourceID; }
    bool ReadsRawReferences() const override { return mDataParamCacheType == RawReferences; }
    bool IsRunReference() const override { return false; }
    uint32_t GetRunValue(uint32_t run, ZDataValue& out) override;
    uint32_t GetRunText(uint32_t run, ZTextValue& out) override;
    uint32_t GetTrialValue(uint32_t trial, ZDataValue& out) override;
    uint32_t GetTrialText(uint32_t trial, ZTextValue& out) override;
    uint32_t SetRunValue(uint32_t run, const ZDataValue& value) override;
    uint32_t SetRunText(uint32_t run, const ZTextValue& text) override;
    uint32_t SetTrialValue(uint32_t trial, const ZDataValue& value) override;
    uint32_t SetTrialText(uint32_t trial, const ZTextValue& text) override;

    int32_t GetDataMeasSourceType() const { return mDataMeasSourceType; }
    int32_t GetDataParamCacheType() const { return mDataParamCacheType; }

protected:
    void SaveKind(QDomElement& element) const override;

private:
    QUuid mSourceID;
    // Saved, loaded and passed on by CreateEmpty; no method here acts on its value.
    int32_t mDataMeasSourceType = 0;
    int32_t mDataParamCacheType = NumberParameter;
};
