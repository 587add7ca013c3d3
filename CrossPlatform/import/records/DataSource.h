#pragma once
#include "framework/core/format/ZNumberFormatter.h"

#include <QString>
#include <QUuid>

#include <cstdint>

class QDomElement;
class QDomNode;

namespace ZData {
class IDataSource;
}

namespace ImportHelper {

class DataMeasurement;

// The record of one data source of an older file, filled by an importer and written as a DataSource
// element of the new experiment document. Owned by the importer; main thread.
class DataSource
{
public:
    static constexpr int32_t CustomUnit = 32768;

    DataSource() = default;
    virtual ~DataSource() = default;
    DataSource(const DataSource&) = delete;
    DataSource& operator=(const DataSource&) = delete;

    // The unit fields from a unit text of the older file: a catalog unit, also after "deg" becomes the
    // degree sign, else a custom unit of that text.
    void SetUnitFromText(const QString& text);
    // The catalog's (generic measurement << 32 | unit) of a unit text, with the same "deg" retry.
    static bool LookUpUnitText(const QString& text, qint64& value);
    // Gives a source that is live before its element is loaded (the calculator makes an imported
    // formula's source, and the load then skips the element as taken) the unit fields of the record.
    void ApplyUnitTo(ZData::IDataSource& source) const;

    // A DataSource element with the common attributes and the record's own, appended to parent.
    static QDomElement WriteSourceElement(DataSource& record, QDomNode& parent);
    // The same with the measurement's data sets.
    static QDomElement WriteMeasurementElement(DataMeasurement& record, QDomNode& parent);

    virtual void WriteAttributes(QDomElement& element);

    int32_t mTypeCode = 0;
    QString mName;
    int32_t mDefaultUnit = -1;
    int32_t mBaseUnit = -1;
    QUuid mEuid;
    QString mCustomUnitText;
    int32_t mGenericType = 0;
    bool mVisible = true;
    bool mHasNumberFormat = false;
    ZNumberFormatter mNumberFormat;
    bool mHasDisplayRange = false;
    double mMinimumDisplayValue = 0.0;
    double mMaximumDisplayValue = 10.0;
    double mAccuracy = 0.0;

private:
    static QDomElement WriteCommon(DataSource& record, QDomNode& parent);
};

} // namespace ImportHelper
