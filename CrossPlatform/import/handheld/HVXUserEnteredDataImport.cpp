/*
 * Turns one manual data set of a handheld file into a user-entered measurement with a single data
 * set of numbers or texts. ImportData does the whole conversion: it creates the measurement's id,
 * files it in the shared context, reads the rows, and joins the column to run 0. The finished
 * record stays in mRecords until WriteDataSource writes it out, so ImportData has to come first.
 * The context carries run 0 from one manual data set to the next.
 */
#include "CrossPlatform/import/handheld/HVXUserEnteredDataImport.h"

#include "CrossPlatform/import/handheld/HVXImportContext.h"
#include "CrossPlatform/import/handheld/HVXRead.h"
#include "CrossPlatform/import/records/DataSetRecord.h"
#include "CrossPlatform/import/records/ImportText.h"
#include "CrossPlatform/import/records/UserEnteredMeasurement.h"
#include "framework/core/factory/ZExperimentUIDManager.h"

#include <QDebug>
#include <QDomElement>

namespace {
constexpr int32_t HandheldTextValues = 2;
constexpr int32_t HandheldNumberValues = 1;
} // namespace

HVXUserEnteredDataImport::HVXUserEnteredDataImport(
    ImportHelper::InterfaceRecord& hardware, HVXImportContext& context)
    : HVXDataImport(hardware, context)
{
}

HVXUserEnteredDataImport::~HVXUserEnteredDataImport() = default;

QUuid HVXUserEnteredDataImport::GetRunEuid(int32_t) const
{
    // The column belongs to a single run, so the number asked for makes no difference. The id is
    // null until ImportData has run.
    return mRunEuid;
}

QUuid HVXUserEnteredDataImport::GetAxisSourceEuid(int32_t, bool) const
{
    return mEuid;
}

void HVXUserEnteredDataImport::ImportData(HVXExperimentDataCompartment& data, int32_t index)
{
    HVXManualDataCompartment manual;
    // The index counts from 0 and the file's children from 1, so index 0 reads child 1.
    HVXRead::Child(data, 6, index + 1, manual);
    HVXGeneralDataCompartment general;
    HVXRead::Child(manual, 0, 1, general);
    const bool texts = HVXRead::Bool(manual, 1);
    auto record = std::make_unique<ImportHelper::UserEnteredMeasurement>();
    record->mEuid = ZExperimentUIDManager::Instance().CreateUID();
    record->mUserDataType = texts ? HandheldTextValues : HandheldNumberValues;
    const QString units = ImportHelper::PlainText(HVXRead::TextOr(general, 2));
    if (!units.isEmpty())
        record->SetUnitFromText(units);
    mName = ImportHelper::PlainText(HVXRead::TextOr(general, 1));
    record->mName = mName;
    mSourceId = HVXRead::Int(general, 0);
    mEuid = record->mEuid;
    // Filed under the handheld's own source number, replacing whatever id was held there.
    mContext.mSourceEuids[mSourceId] = mEuid;

    ValueSet values;
    values.mName = mName;
    auto dataSet = std::make_unique<ImportHelper::DataSetRecord>(
        texts ? ImportHelper::DataSetRecord::TextColumn : ImportHelper::DataSetRecord::SensorValues);
    if (!texts) {
        // Typed numbers in rows, which the user may change.
        dataSet->mIndependentKind = 2;
        dataSet->mReadOnly = false;
    }
    dataSet->mName = mName;
    values.mColor = ZDataSymbol().GetColor();
    values.mHasColor = true;
    dataSet->mSymbol.SetColor(values.mColor);
    const int32_t count
        = HVXRead::Clamp(HVXRead::Int(manual, 2), HVXImportContext::MaximumManualRows, "manual rows");
    // A missing value ends the column rather than repeating the one before.
    for (int32_t n = 0; n < count; ++n) {
        // Rows are stored from 0 although the file's items count from 1. With three rows declared
        // and the third missing, the column gets rows 0 and 1.
        if (texts) {
            QString text;
            if (!HVXRead::Text(manual, 4, text, n + 1))
                break;
            dataSet->AppendIndexedText(double(n), text);
        } else {
            double number = 0.0;
            if (!HVXRead::Double(manual, 3, number, n + 1))
                break;
            dataSet->AppendIndexedValue(double(n), number);
        }
    }
    // When no run exists yet, this data set creates run 0 and names it after itself. A second
    // manual data set then finds the run and takes the same id, so both columns stand in one run
    // under the first one's name.
    if (mContext.mRunEuids.isEmpty()) {
        mRunEuid = ZExperimentUIDManager::Instance().CreateUID();
        mContext.mRunEuids.insert(0, mRunEuid);
        mContext.mRunNames.insert(0, mName);
    } else {
        mRunEuid = mContext.mRunEuids.value(0);
    }
    dataSet->mDataSetId = mRunEuid;
    // The pointer is given up here, so everything on the data set, its run id included, has to be
    // set before this.
    record->AddDataSet(dataSet.release());
    mRecords.push_back(std::move(record));
}

void HVXUserEnteredDataImport::WriteDataSource(QDomElement& element)
{
    for (const std::unique_ptr<ImportHelper::UserEnteredMeasurement>& record : mRecords)
        ImportHelper::DataSource::WriteMeasurementElement(*record, element);
}
