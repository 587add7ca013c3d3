#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZStorageCacheBase.h"

#include <vector>

// The stored text storage: ZTextValue records held only in the value file (attribute, byte length,
// UTF-16LE text each), found through their offsets; a text is decoded when read. Appends write after
// the last record; other changes rewrite the file, and one the file cannot take changes nothing.
// No lock of its own: the owning data set serialises every call.
class ZStringCache : public ZStorageCacheBase
{
public:
    ZStringCache();
    explicit ZStringCache(bool keepTrailingUnset);

    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

    int GetStorageType() const override { return TextCache; }
    bool IsText() const override { return true; }
    bool IsIncreasing() override { return false; }
    void CommitPreview(uint32_t&, uint32_t&) override { }
    void DropPreview(uint32_t&, uint32_t&) override { }
    std::unique_ptr<IDataStorage> Clone() const override;
    void Clear() override;
    void Close(bool deleteFile) override;
    uint32_t GetTextAt(uint32_t index, ZTextValue& out) override;
    uint32_t GetValueAt(uint32_t index, ZDataValue& out) override;
    uint32_t GetTexts(uint32_t first, uint32_t& count, QVector<ZTextValue>& out) override;
    uint32_t GetValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out) override;
    uint32_t FindText(const ZTextValue& text) override;
    uint32_t FindValue(const ZDataValue&) override { return ZData::NoIndex; }
    uint32_t FindTextUnbounded(const ZTextValue& text) override { return FindText(text); }
    uint32_t FindValueUnbounded(const ZDataValue&) override { return ZData::NoIndex; }
    uint32_t FindNearestIndex(const ZDataValue&, bool, bool) override { return ZData::NoIndex; }
    uint32_t FindSortedPosition(const ZDataValue&, bool& exact) override;
    uint32_t AppendText(const ZTextValue& text) override;
    uint32_t AppendValue(const ZDataValue& value) override;
    uint32_t AppendTexts(const QVector<ZTextValue>& texts) override;
    uint32_t AppendPackedTexts(const ZPackedTexts& texts) override;
    uint32_t AppendValues(const QVector<ZDataValue>& values) override;
    uint32_t AppendDoubles(
        const double* first, const double* end, uint32_t count, int stride, uint32_t flags) override;
    uint32_t InsertText(uint32_t index, const ZTextValue& text) override;
    uint32_t InsertValue(uint32_t index, const ZDataValue& value) override;
    uint32_t InsertTexts(uint32_t index, const QVector<ZTextValue>& texts) override;
    uint32_t InsertValues(uint32_t index, const QVector<ZDataValue>& values) override;
    uint32_t ExtendToValue(const ZDataValue&, bool) override { return ZData::InvalidOperation; }
    uint32_t SetTextAt(uint32_t index, const ZTextValue& text) override;
    uint32_t SetValueAt(uint32_t index, const ZDataValue& value) override;
    uint32_t SetTexts(uint32_t index, const QVector<ZTextValue>& texts) override;
    uint32_t SetValues(uint32_t index, const QVector<ZDataValue>& values) override;
    void SetOffset(double) override { }
    bool SupportsOffset() const override { return false; }
    uint32_t DeleteAt(uint32_t index) override;
    uint32_t DeleteRange(uint32_t first, uint32_t last) override;
    uint32_t Evaluate(const ZDataValue&, ZDataValue&) override { return ZData::InvalidOperation; }
    uint32_t ExcludeRange(uint32_t first, uint32_t count, QVector<ZSelectionChangeRecord>& changes) override;
    uint32_t IncludeRange(uint32_t first, uint32_t count, QVector<ZSelectionChangeRecord>& changes) override;
    bool HasExclusions() override;
    bool HasExclusionsIn(uint32_t first, uint32_t last) override;
    bool HasInclusionsIn(uint32_t first, uint32_t last) override;
    bool HasFixedElementSize() const override { return false; }
    std::unique_ptr<ZStorageCacheBase> CreateEmpty() const override;
    void TrimTrailingUnset() override;

private:
    int RecordCount() const { return int(mOffsets.size()); }
    ZTextValue RecordAt(int index) const;
    uint32_t AttributeAt(int index) const;
    void SetAttributeAt(int index, uint32_t attribute);
    QVector<ZTextValue> Records() const;
    // Writes the records as the whole file; FileSystemError (and nothing changed) when it cannot take them.
    uint32_t Rewrite(const QVector<ZTextValue>& records);
    // Room for added bytes after the used ones, or null with the error in result.
    unsigned char* RoomAtEndBytes(uint64_t added, uint32_t& result);
    void TrimRecords(QVector<ZTextValue>& records) const;
    uint32_t CheckRoom(uint64_t count) const;
    uint32_t InsertRecords(uint32_t index, const QVector<ZTextValue>& records);
    uint32_t AppendRecords(const QVector<ZTextValue>& records);
    uint32_t SetRecords(uint32_t index, const QVector<ZTextValue>& records);
    uint32_t ChangeExclusion(
        uint32_t first, uint32_t count, bool exclude, QVector<ZSelectionChangeRecord>& changes);
    static ZTextValue FromValue(const ZDataValue& value);
    static QVector<ZTextValue> FromValues(const QVector<ZDataValue>& values);

    // Byte offset of each record in the file.
    std::vector<uint64_t> mOffsets;
};
