#pragma once

#include "framework/core/xml/ISavable.h"

#include <QByteArray>
#include <QUuid>

class QMimeData;

// The by-identity reference to a data source (and optionally one of its data sets), kept in files, on
// the clipboard and in drag-and-drop data. A plain value.
class ZDataToken : public ISavable
{
public:
    static const QString MimeFormat;
    // The largest drag or clipboard payload read as a token; a token takes under 200 bytes.
    static constexpr int MaxMimeBytes = 1024;
    static const QString MimeFormatAlt;

    // The token that means no data source: null identifiers, type 0, no unit. Built on first use, so
    // other constants may copy it before main in any order.
    static const ZDataToken& Null();

    ZDataToken() = default;
    explicit ZDataToken(const QMimeData& mime);
    explicit ZDataToken(const QByteArray& bytes);
    // Every field as given, as the byte form would carry them: the unit is not checked.
    ZDataToken(const QUuid& euid, const QUuid& dataSetId, int32_t dataSourceType, int32_t unitType)
        : mEUID(euid)
        , mDataSetID(dataSetId)
        , mDataSourceType(dataSourceType)
        , mUnitType(unitType)
    {
    }
    ZDataToken(const ZDataToken&) = default;
    ZDataToken& operator=(const ZDataToken&) = default;
    ~ZDataToken() override = default;

    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

    QByteArray ToByteArray() const;
    void WriteToMimeData(QMimeData& mime) const;
    void WriteToMimeDataAlt(QMimeData& mime) const;
    // False (token unchanged) when the mime data holds nothing readable under the format.
    bool ReadFromMimeData(const QMimeData& mime);
    bool ReadFromMimeDataAlt(const QMimeData& mime);
    static bool CanDecodeMeasurement(const QMimeData& mime);

    // False (unit kept) when the new unit is not compatible with the present one.
    bool SetUnitType(int32_t unit);
    // The reference to the data source alone: the same token without a data-set identifier.
    ZDataToken GetSourceToken() const;
    // A token for every run of the same source: the null data-set id stands for all of them.
    void MakeMeasurementWide(ZDataToken& out) const;
    bool IsMeasurementWide() const { return !mEUID.isNull() && mDataSetID.isNull(); }

    const QUuid& GetEUID() const { return mEUID; }
    void SetEUID(const QUuid& id) { mEUID = id; }
    const QUuid& GetDataSetID() const { return mDataSetID; }
    void SetDataSetID(const QUuid& id) { mDataSetID = id; }
    int32_t GetDataSourceType() const { return mDataSourceType; }
    void SetDataSourceType(int32_t type) { mDataSourceType = type; }
    int32_t GetUnitType() const { return mUnitType; }
    // A row for manual sampling, -1 none; neither saved nor compared.
    int32_t GetRowIndex() const { return mRowIndex; }
    void SetRowIndex(int32_t row) { mRowIndex = row; }

    bool operator==(const ZDataToken& other) const;
    bool operator!=(const ZDataToken& other) const { return !(*this == other); }

private:
    QByteArray ToMimeBytes() const;
    bool FromMimeBytes(const QByteArray& bytes);

    QUuid mEUID;
    QUuid mDataSetID;
    int32_t mDataSourceType = 0;
    int32_t mUnitType = -1;
    int32_t mRowIndex = -1;
};
