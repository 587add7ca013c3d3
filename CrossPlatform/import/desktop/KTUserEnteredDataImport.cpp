/*
 * Turns a typed table into measurements, one per column with its own identifier, and fills each
 * with a data set per accepted value set. ReadDefinition has to run before value sets and rows
 * arrive, because AddDataSet and AppendRow walk the list it builds. Whether the table is the
 * context's first user source decides how runs are bound: the default table joins the file's runs
 * through the context's run map, while another table gets a new run identifier for each value set.
 */
#include "CrossPlatform/import/desktop/KTUserEnteredDataImport.h"

#include "CrossPlatform/import/container/Compartment.h"
#include "CrossPlatform/import/desktop/KT19ImportContext.h"
#include "CrossPlatform/import/desktop/KTRead.h"
#include "CrossPlatform/import/records/DataSetRecord.h"
#include "CrossPlatform/import/records/UserEnteredMeasurement.h"
#include "framework/core/factory/ZExperimentUIDManager.h"

#include <QDebug>
#include <QDomElement>

namespace {
constexpr uint16_t KtUserValueSetChild = 5;
// Run number that matches no run of the file; AddDataSet turns it into run 1 when the default
// table has a single value set.
constexpr int32_t KtUserTemplateRun = -2;
} // namespace

KTUserEnteredDataImport::KTUserEnteredDataImport(const QString& keyName, KT19ImportContext& context)
    : KTDataImport(UserEnteredKind, keyName, context)
{
}

// Defined here because the header just forward-declares UserEnteredMeasurement, and destroying the
// unique_ptr elements needs the complete type.
KTUserEnteredDataImport::~KTUserEnteredDataImport() = default;

// Compared afresh on each call, so the context's first-source fields must be settled before
// ReadDefinition, which stores the answer in the measurements.
bool KTUserEnteredDataImport::IsFirstUserSource() const
{
    return mContext.mFirstUserSourcePresent && mContext.mFirstUserSourceKind == mKind
        && mContext.mFirstUserSourceName == mKeyName;
}

// The last column stands for the table: with two columns this is the second one, the column the
// default table writes. Null until ReadDefinition has found a column.
QUuid KTUserEnteredDataImport::GetMeasurementEuid() const
{
    return mEuids.empty() ? QUuid() : mEuids.back();
}

// Axis 0 is the first column; an axis outside the columns gives a null identifier.
QUuid KTUserEnteredDataImport::GetAxisSourceEuid(int32_t axis) const
{
    return axis >= 0 && size_t(axis) < mEuids.size() ? mEuids[size_t(axis)] : QUuid();
}

void KTUserEnteredDataImport::ReadDefinition(Compartment& definition)
{
    // The base reads first: the loop below depends on mColumns and mName, and nothing in this
    // class fills them.
    KTDataImport::ReadDefinition(definition);
    const bool first = IsFirstUserSource();
    for (const Column& column : mColumns) {
        const QUuid euid = ZExperimentUIDManager::Instance().CreateUID();
        auto measurement = std::make_unique<ImportHelper::UserEnteredMeasurement>();
        measurement->mUserDataType = 1;
        if (!column.mUnits.isEmpty())
            measurement->SetUnitFromText(column.mUnits);
        measurement->mDataSetsTrackRuns = first;
        // Column "X" of table "Data" becomes "Data:X".
        measurement->mName = mName + QLatin1Char(':') + column.mName;
        measurement->mEuid = euid;
        mMeasurements.push_back(std::move(measurement));
        // Both lists grow together, so one index means the same column in either.
        mEuids.push_back(euid);
    }
}

void KTUserEnteredDataImport::ReadValueSets(Compartment& definition)
{
    mValueSetCount = 0;
    // Counted ahead of the base's reading because AddDataSet must know whether there is exactly
    // one set. Children are numbered from 1: with two sets the lookup of the third fails and the
    // count stays 2.
    while (mValueSetCount < KT19ImportContext::MaximumValueSets
        && KTRead::Child(definition, KtUserValueSetChild, mValueSetCount + 1))
        ++mValueSetCount;
    // The count normally ends on a failed lookup, so the compartment is cleared before the base
    // reads from it.
    KTRead::Clear(definition);
    KTDataImport::ReadValueSets(definition);
}

// Binds one value set to a run and gives each column a data set for it; false leaves the set out
// and adds nothing to the measurements.
bool KTUserEnteredDataImport::AddDataSet(ValueSet& values)
{
    const bool first = IsFirstUserSource();
    bool groupOne = false;
    if (first) {
        const auto found = mContext.mRunEuids.find(values.mRunNumber);
        if (found != mContext.mRunEuids.end()) {
            values.mRunEuid = found.value();
        } else if (values.mRunNumber == KtUserTemplateRun && mValueSetCount == 1) {
            // The default table of a file without runs: its one data set becomes run 1.
            values.mRunEuid = mContext.mFirstRunEuid;
            // Registered under 1, so a later lookup of run 1 finds this identifier. The value set
            // itself keeps -2, which is why groupOne puts the number on the records below.
            mContext.mRunEuids.insert(1, values.mRunEuid);
            mContext.mFirstRunTaken = true;
            groupOne = true;
        } else {
            qDebug().noquote() << "KTUserEnteredDataImport : run" << values.mRunNumber << "of" << mKeyName
                               << "is no run of the file; its values are left out";
            return false;
        }
    } else {
        values.mRunEuid = ZExperimentUIDManager::Instance().CreateUID();
    }
    for (const std::unique_ptr<ImportHelper::UserEnteredMeasurement>& measurement : mMeasurements) {
        std::unique_ptr<ImportHelper::DataSetRecord> record
            = NewDataSetRecord(ImportHelper::DataSetRecord::TextColumn, values);
        if (groupOne)
            record->mDataGroupNumber = 1;
        if (first) {
            // Set after NewDataSetRecord so that these values replace what it filled in.
            record->mForceDataGroup1 = true;
            record->mDataGroup = 1;
            record->mName.clear();
        }
        measurement->AddDataSet(record.release());
    }
    return true;
}

// The row number serves as x. Row 3 with values 1.5 and 2.5 appends (3, 1.5) to the first column
// and (3, 2.5) to the second. Columns beyond count and columns without a data set at this index
// are skipped.
void KTUserEnteredDataImport::AppendRow(int32_t index, const double* values, int32_t count, int32_t row)
{
    for (size_t i = 0; i < mMeasurements.size() && int32_t(i) < count; ++i)
        if (ImportHelper::DataSetRecord* record = mMeasurements[i]->GetDataSet(index))
            record->AppendIndexedValue(double(row), values[i]);
}

void KTUserEnteredDataImport::WriteDataSource(QDomElement& repository)
{
    const bool first = IsFirstUserSource();
    for (size_t i = 0; i < mMeasurements.size(); ++i) {
        // The default table's first column is the run's own index, which the program keeps itself.
        if (first && i == 0)
            continue;
        ImportHelper::DataSource::WriteMeasurementElement(*mMeasurements[i], repository);
    }
}
