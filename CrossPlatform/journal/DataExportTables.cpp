/*
 * Builds tab-separated tables by looking up measurements in the repository, collecting one reader
 * per column together with its heading, and then writing all rows in one pass. Headings and
 * readers are added in the same step, which keeps each heading above its own column when an entry
 * is skipped. Both public functions append to the caller's text and share the row writer,
 * differing in the cell function they hand it.
 */
#include "CrossPlatform/journal/DataExportTables.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataRead.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/language/ZResourceManager.h"

#include <cmath>

namespace {
constexpr int IndexHeadingTextId = 10491;
constexpr int RunTitleTextId = 10164;
// Attribute words from here up carry flags that make a value unfit to show.
constexpr uint32_t FirstUnfitAttribute = 268435456u;

ZData::IDataMeasurement* FindTableMeasurement(const QUuid& id)
{
    // Null without a repository, for an unknown id and for a source that is not a measurement, so
    // one check covers all three.
    ZDataRepository* repository = ZDataRepository::Instance();
    return repository ? dynamic_cast<ZData::IDataMeasurement*>(repository->GetDataSource(id)) : nullptr;
}

QString MeasurementLabel(const ZData::IDataMeasurement& measurement)
{
    return measurement.GetNamingConvention() != 0 ? measurement.GetDisplayLongName()
                                                  : measurement.GetLongName();
}

// Past a column's end a read gives an unset value holding 0.
ZDataValue ValueAt(ZData::IDataRead* column, uint32_t index)
{
    ZDataValue value;
    if (index < column->GetCount())
        column->GetValue(index, value);
    return value;
}

// QString::number ignores the locale, so the decimal sign is a point everywhere: 0.1234567 gives
// 0.123457 and 1234567 gives 1.23457e+06.
QString TableNumber(double value)
{
    return QString::number(value, 'g', 6);
}

void AppendRows(const QList<ZData::IDataRead*>& columns, QString& text, QString (*cell)(const ZDataValue&))
{
    // Needed because first() may not be called on an empty list.
    if (columns.isEmpty())
        return;
    // With columns of 3 and 5 values, 3 rows are written and the last two values are left out;
    // with 5 and 3, the second column's last two cells come from unset values.
    const uint32_t rows = columns.first()->GetCount();
    for (uint32_t row = 0; row < rows; ++row) {
        text += QString::number(row + 1);
        for (ZData::IDataRead* column : columns) {
            text += QLatin1Char('\t');
            text += cell(ValueAt(column, row));
        }
        text += QLatin1Char('\n');
    }
}

QString RunCell(const ZDataValue& value)
{
    // The tab is already written by AppendRows, so an empty cell keeps later columns in place.
    if (value.IsUnset() || std::isnan(value.GetValue()) || value.GetAttribute() >= FirstUnfitAttribute)
        return QString();
    return TableNumber(value.GetValue());
}

QString MeasurementCell(const ZDataValue& value)
{
    // No test for unset values here, so a short column is filled up with 0.
    return TableNumber(value.GetValue());
}
} // namespace

void AppendRunTable(uint32_t runNumber, QList<QUuid> measurementIds, QString& text)
{
    const QString heading = ZResourceManager::GetString(IndexHeadingTextId);
    QString labels = heading;
    QString names = heading;
    QList<ZData::IDataRead*> columns;
    for (const QUuid& id : qAsConst(measurementIds)) {
        ZData::IDataMeasurement* measurement = FindTableMeasurement(id);
        ZDataSet* dataSet
            = measurement ? measurement->FindDataSet(ZDataSet::DataGroupRun, int32_t(runNumber)) : nullptr;
        ZData::IDataRead* read = dataSet ? measurement->GetDataRead(dataSet->GetID()) : nullptr;
        // Covers a missing measurement, run or reader alike. When no column is left, the title and
        // both heading lines are still written, without rows.
        if (!read)
            continue;
        labels += QLatin1Char('\t') + MeasurementLabel(*measurement);
        names += QLatin1Char('\t') + dataSet->GetName();
        columns.append(read);
    }
    text += ZResourceManager::GetString(RunTitleTextId).arg(runNumber);
    text += QLatin1Char('\n') + labels + QLatin1Char('\n') + names + QLatin1Char('\n');
    AppendRows(columns, text, &RunCell);
}

void AppendMeasurementTable(const QUuid& measurementId, QList<QUuid> dataSetIds, QString& text)
{
    // The lookup is skipped for an empty list; in either case the text stays untouched.
    ZData::IDataMeasurement* measurement
        = dataSetIds.isEmpty() ? nullptr : FindTableMeasurement(measurementId);
    if (!measurement)
        return;
    text += MeasurementLabel(*measurement) + QLatin1Char('\n')
        + ZResourceManager::GetString(IndexHeadingTextId);
    QList<ZData::IDataRead*> columns;
    for (const QUuid& id : qAsConst(dataSetIds)) {
        ZDataSet* dataSet = measurement->GetDataSet(id);
        ZData::IDataRead* read = dataSet ? measurement->GetDataRead(id) : nullptr;
        // An unknown data set gets neither heading nor column, and the others move left.
        if (!read)
            continue;
        text += QLatin1Char('\t') + dataSet->GetName();
        columns.append(read);
    }
    text += QLatin1Char('\n');
    AppendRows(columns, text, &MeasurementCell);
}
