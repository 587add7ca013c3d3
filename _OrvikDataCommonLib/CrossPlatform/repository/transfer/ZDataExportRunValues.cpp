// ZDataExport: the run parameters (a run's name, number, comment), each run's one value written beside
// its run's columns.
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataRead.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZTextValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/transfer/ZDataExport.h"
#include "framework/core/language/ZLocaleSettings.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int32_t RunParameterSourceType = 1014;
constexpr int32_t RunRecordGroup = 1;
} // namespace

bool ZDataExport::IsRunParameter(ZData::IDataMeasurement& measurement)
{
    return measurement.GetSourceType() == RunParameterSourceType && measurement.GetDataParameterPart();
}

// Pairs each run parameter with its records for this run, in the order of mRunParameters and then
// of the data set ids. A record must belong to the run group, carry the run's number and be wanted
// by the export. The pointers are borrowed, not owned by the list.
QList<QPair<ZData::IDataMeasurement*, ZData::IDataInfo*>> ZDataExport::WantedRunRecords(uint32_t run) const
{
    QList<QPair<ZData::IDataMeasurement*, ZData::IDataInfo*>> records;
    // A run number the parameters know without a recording has nothing its values could stand beside.
    const bool recorded = std::any_of(
        mRunMeasurements.cbegin(), mRunMeasurements.cend(), [run](ZData::IDataMeasurement* measurement) {
            return measurement->FindDataSet(RunRecordGroup, int32_t(run)) != nullptr;
        });
    if (!recorded)
        return records;
    for (ZData::IDataMeasurement* parameter : mRunParameters) {
        QList<QUuid> ids;
        parameter->GetDataSetIds(ids, ZData::IDataMeasurement::SelectRecorded);
        for (const QUuid& id : qAsConst(ids)) {
            // Either step may give null, and such a data set is passed over without ending the
            // search.
            ZData::IDataRead* read = parameter->GetDataRead(id);
            ZData::IDataInfo* record = read ? read->GetDataInfo() : nullptr;
            if (record && record->GetDataGroup() == RunRecordGroup && record->GetDataGroupNumber() == run
                && IsWanted(record->GetToken()))
                records.append({ parameter, record });
        }
    }
    return records;
}

// Gives one column for each wanted record, in the order WantedRunRecords found them, with the
// header already put together for the language's direction.
QVector<ZDataExport::RunValueColumn> ZDataExport::RunValueColumnsOf(uint32_t run) const
{
    QVector<RunValueColumn> columns;
    const bool rightToLeft = ZLocaleSettings::IsRightToLeft();
    for (const auto& [parameter, record] : WantedRunRecords(run)) {
        RunValueColumn column;
        column.mParameter = parameter;
        const QString label = ColumnLabel(*parameter, parameter->GetUnitName());
        // Both texts are filled in one pass, so a record name containing "%1" stays as it is.
        column.mHeader = rightToLeft ? QStringLiteral("%2 %1").arg(label, record->GetName())
                                     : QStringLiteral("%1 %2").arg(label, record->GetName());
        // The run's value is entry 0 of the record; later entries are not looked at.
        ZData::IDataRead* read = record->GetDataRead();
        ZDataValue value;
        ZTextValue text;
        // A number the parameter holds is written exactly as a run summary's is; a text (a comment
        // such as "50 cm") as the table shows it.
        if (read && read->GetCount() > 0 && read->GetValue(0, value) == 0 && value.IsUsable()
            && value.GetState() != ZDataValue::StateText && std::isfinite(value.GetValue())) {
            // Marks that mValue counts and not mText. A stored number 50 comes here, while the
            // text "50 cm" fails the state test and goes to the branch below.
            column.mNumber = true;
            column.mValue = value.GetValue();
        } else if (read && read->GetCount() > 0 && read->GetDisplayValue(0, text) == 0) {
            // Also takes values that are no finite number, such as an infinity, as their display
            // text.
            column.mText = text.GetText();
        }
        // Appended even when neither read succeeded, so the header keeps its place and the number
        // of columns depends only on the records.
        columns.append(column);
    }
    return columns;
}
