/*
 * Turns one recorded measurement of a handheld file into a measurement record, with a data set for
 * each data list that has a run number. ImportMeasurement splits the data identifier, has
 * IdentifyMeasurement match it with the datasheet catalog, and lets ReadDataLists load the values
 * and scale-offset infos. It relies on the sensor, timer and EUID maps of the import context, so
 * the hardware step has to run first. ResolveLinks and DeriveScaledMeasurements look at sibling
 * imports, so the whole list must have been through ImportMeasurement before either is called.
 */
#include "CrossPlatform/import/handheld/HVXSensorDataImport.h"

#include "CrossPlatform/import/handheld/HVXImportContext.h"
#include "CrossPlatform/import/handheld/HVXRead.h"
#include "CrossPlatform/import/records/DataMeasurement.h"
#include "CrossPlatform/import/records/DataSetRecord.h"
#include "CrossPlatform/import/records/ImportText.h"
#include "CrossPlatform/import/records/InterfaceRecord.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QDomElement>

#include <algorithm>
#include <map>

namespace {

constexpr int32_t HandheldRecordedTypeCode = 1000;
constexpr int32_t HandheldCustomTimerUnit = 256;

// Timer type → (handheld measurement id → datasheet measurement id).
const std::map<int32_t, std::vector<int32_t>>& TimerMeasurements()
{
    // The position in a vector is the handheld's number and the entry there the datasheet's id, so
    // the order matters: timer type 3 with number 2 gives 8. A type that is not listed, such as 7,
    // leaves the number untranslated.
    static const std::map<int32_t, std::vector<int32_t>> table {
        { 1, { 5, 3, 4 } },
        { 2, { 5, 3, 4 } },
        { 3, { 6, 7, 8 } },
        { 4, { 1, 2 } },
        { 5, { 3, 5 } },
        { 6, { 0, 1 } },
        { 11, { 5, 6 } },
    };
    return table;
}

} // namespace

void HVXSensorDataImport::ImportMeasurement(
    HVXExperimentDataCompartment& data, int32_t index, int32_t dataIdentifier)
{
    if (HVXRead::Int(data, 2) == 0)
        return;
    HVXMeasurementDataCompartment measurement;
    // index counts from 0, the occurrences in the file from 1.
    if (!HVXRead::Child(data, 4, index + 1, measurement))
        return;
    const int32_t lists
        = HVXRead::Clamp(HVXRead::Int(measurement, 3), HVXImportContext::MaximumDataLists, "data lists");
    HVXGeneralDataCompartment general;
    // The result is not tested: without this child, general stays empty, the name comes out empty
    // and the source id is 0.
    HVXRead::Child(measurement, 0, 1, general);
    mName = ImportHelper::PlainText(HVXRead::TextOr(general, 1));
    const QString fileName = mName;
    mMeasurement->mName = mName;
    mDataIdentifier = dataIdentifier;
    // The upper 16 bits hold the sensor number, the lower 16 the measurement number: 0x00030002
    // gives sensor 3, number 2. The unsigned cast keeps an identifier with its top bit set from
    // giving a negative sensor number.
    mSensorNumber = int32_t(uint32_t(dataIdentifier) >> 16);
    mSourceId = HVXRead::Int(general, 0);
    // A measurement of an unknown sensor keeps the file's name but gets no data sets, and its
    // source id is not entered in the context.
    if (!mContext.mSensorEuids.contains(mSensorNumber))
        return;
    // Emptied so that the datasheet's name can take its place. The file's name returns below only
    // if the context holds an EUID under the final id.
    mName.clear();
    const int64_t own
        = HVXImportContext::MeasurementKey(mSensorNumber, int32_t(uint32_t(dataIdentifier) & 0xFFFFu));
    // First lookup, with the number as the file has it. IdentifyMeasurement may replace that
    // number (timer type 1, number 0 becomes 5), so a second lookup follows with the final id, and
    // a hit there wins. If both miss, mEuid keeps the value it had.
    if (mContext.mMeasurementEuids.contains(own))
        mEuid = mContext.mMeasurementEuids.value(own);
    IdentifyMeasurement(mSensorNumber, QString::number(uint32_t(dataIdentifier) & 0xFFFFu));
    const int64_t key = HVXImportContext::MeasurementKey(mSensorNumber, mMeasurementId);
    if (mContext.mMeasurementEuids.contains(key)) {
        mEuid = mContext.mMeasurementEuids.value(key);
        mName = fileName;
    }
    // An internal measurement gets these two from a visible sibling in ResolveLinks.
    if (mVisible) {
        mDisplayUnitId = mUnitId;
        mAxisEuid = mEuid;
    }
    mMeasurement->mTypeCode = HandheldRecordedTypeCode;
    mMeasurement->mEuid = mEuid;
    mMeasurement->mName = mName;
    mMeasurement->mBaseUnit = mUnitId;
    mMeasurement->mDefaultUnit = mDefaultUnitId;
    mMeasurement->mGenericType = mGenericType;
    // If a source id occurs twice, the later measurement's EUID replaces the earlier one.
    mContext.mSourceEuids[mSourceId] = mEuid;
    ReadDataLists(measurement, lists);
}

void HVXSensorDataImport::ReadDataLists(HVXMeasurementDataCompartment& measurement, int32_t count)
{
    for (int32_t n = 1; n <= count; ++n) {
        HVXDataListCompartment list;
        HVXRead::Child(measurement, 4, n, list);
        ValueSet values;
        // Int32 tells a run number of 0 from an absent one, which Int would not. A list that could
        // not be opened is empty and is skipped here, while the lists after it are still read.
        if (!HVXRead::Int32(list, 1, values.mRunNumber))
            continue;
        values.mName = ImportHelper::PlainText(HVXRead::TextOr(list, 0));
        std::unique_ptr<ImportHelper::DataSetRecord> record = NewDataSetRecord(0, values);
        ReadDataListValues(list, *record);
        AddDataSet(values, std::move(record));
        mValueSets.push_back(values);
        const int32_t infos = HVXRead::Clamp(
            HVXRead::Int(list, 6), HVXImportContext::MaximumScaleOffsetInfos, "scale-offset infos");
        for (int32_t k = 1; k <= infos; ++k) {
            HVXScaleOffsetInfoCompartment info;
            // Unlike a missing data list, a missing info ends its loop. The infos of all lists go
            // into one vector, with no note of the list they came from.
            if (!HVXRead::Child(list, 7, k, info))
                break;
            ScaleOffset scaled;
            scaled.mMeasurementId = HVXRead::Short(info, 0);
            scaled.mScale = HVXRead::DoubleOr(info, 1, 0.0);
            scaled.mOffset = HVXRead::DoubleOr(info, 2, 0.0);
            mScaleOffsets.push_back(scaled);
        }
    }
}

void HVXSensorDataImport::IdentifyMeasurement(int32_t sensorNumber, const QString& measurementId)
{
    // The '#' is dropped for the numeric id only; the match by name below compares the text as it
    // was passed in. Text that is no number gives id 0.
    QString digits = measurementId;
    digits.remove(QLatin1Char('#'));
    mMeasurementId = digits.toInt(nullptr, 10);
    int32_t candidate = 0;
    if (sensorNumber == VariableNameSensor) {
        mMatchedByName = true;
    } else if (sensorNumber == CustomTimerSensor) {
        // These values stand if one of the early returns below finds no datasheet entry for the
        // custom timer.
        mMatchedByName = true;
        mGenericType = 1;
        mVisible = true;
        mUnitId = HandheldCustomTimerUnit;
        mMeasurementId = 1;
        mMeasurementName = QStringLiteral("CustomTimer");
        mDefaultUnitId = HandheldCustomTimerUnit;
    } else {
        candidate = mContext.mSensorIds.value(sensorNumber, 0);
    }
    if (mContext.mTimerTypes.contains(sensorNumber)) {
        const auto table = TimerMeasurements().find(mContext.mTimerTypes.value(sensorNumber));
        // A number outside the table stays as it is: type 4 has two entries, so number 2 remains
        // 2.
        if (table != TimerMeasurements().end() && mMeasurementId >= 0
            && mMeasurementId < int32_t(table->second.size()))
            mMeasurementId = table->second[size_t(mMeasurementId)];
    }
    mCatalogSensorId = 0;
    const QUuid sensorEuid = mContext.mSensorEuids.value(sensorNumber);
    // The context knows the sensor by its EUID, the catalog by its id; the sensor record links the
    // two. Without a matching record the id stays 0 and the method returns before it asks the
    // catalog.
    for (const ImportHelper::SensorRecord& sensor : mHardware.GetSensors())
        if (sensor.mEuid == sensorEuid) {
            mCatalogSensorId = int32_t(sensor.mSensorId);
            break;
        }
    const ZDatasheetCatalog& catalog = ZDatasheetCatalog::Instance();
    QDomDocument document;
    QDomElement sheet = document.createElement(QStringLiteral("DataSheet"));
    if (mCatalogSensorId <= 0 || !catalog.GetSensorElement(mCatalogSensorId, sheet))
        return;
    const QString tag = QStringLiteral("Measurement");
    QDomElement match;
    for (QDomElement element = sheet.firstChildElement(tag); !element.isNull();
         element = element.nextSiblingElement(tag)) {
        const bool byName = mMatchedByName && element.attribute(QStringLiteral("CIVarName")) == measurementId;
        bool ok = false;
        const int id = element.attribute(QStringLiteral("ID")).toInt(&ok, 10);
        // The first entry that fits wins. An entry whose ID is not a number can be found by name
        // only.
        if (byName || (!mMatchedByName && ok && id == mMeasurementId)) {
            match = element;
            break;
        }
    }
    if (match.isNull())
        return;
    // Replaces the provisional id by the datasheet's, which ImportMeasurement needs for its second
    // EUID lookup.
    if (mMatchedByName)
        mMeasurementId = match.attribute(QStringLiteral("ID")).toInt(nullptr, 10);
    const ZHWResourceInfo& names = ZHWResourceInfo::Instance();
    QString name = names.GetMeasurementName(candidate, mMeasurementId);
    // An alternative id names the sensor family, not the catalog entry the record was made of.
    if (name.isEmpty())
        name = names.GetMeasurementName(mCatalogSensorId, mMeasurementId);
    // A name such as "Angle %1" with Ordinal 2 becomes "Angle 2".
    if (name.contains(QLatin1String("%1")))
        name.replace(QLatin1String("%1"), match.attribute(QStringLiteral("Ordinal")));
    mMeasurementName = name;
    mName = name;
    const QString unitType = match.attribute(QStringLiteral("UnitType"));
    mGenericType = catalog.FindGenericMeasurement(match.attribute(QStringLiteral("MeasType")));
    mUnitId = catalog.FindUnit(unitType);
    // The presence of the attribute decides, whatever its value.
    mVisible = !match.hasAttribute(QStringLiteral("InternalUnit"));
    QVector<int> units;
    int defaultUnit = -1;
    if (catalog.ParseUnitGroups(unitType, match.attribute(QStringLiteral("UnitGroup")), units, defaultUnit))
        mDefaultUnitId = defaultUnit;
}

bool HVXSensorDataImport::ResolveLinks(const std::vector<std::unique_ptr<HVXDataImport>>& imports)
{
    // Only an identified internal measurement takes anything from a sibling; the walk is skipped for
    // the others, so that a file of many empty measurements costs no square of their number.
    if (mVisible || mMeasurementId < 0)
        return true;
    for (const std::unique_ptr<HVXDataImport>& item : imports) {
        auto* other = dynamic_cast<HVXSensorDataImport*>(item.get());
        // A sibling has to be visible, of the same sensor, of the same datasheet name and equal in
        // bits 8 to 15 of the unit id: 0x0102 goes with 0x0105 but not with 0x0202. The first in
        // list order wins.
        if (!other || other == this || other->mSensorNumber != mSensorNumber || !other->mVisible
            || other->mMeasurementName != mMeasurementName
            || ((other->mUnitId >> 8) & 0xFF) != ((mUnitId >> 8) & 0xFF))
            continue;
        if (!mVisible) {
            mDisplayUnitId = other->mUnitId;
            mAxisEuid = other->mEuid;
        }
        break;
    }
    // Finding no sibling is no failure: the display unit and axis stay as they were.
    return true;
}

void HVXSensorDataImport::DeriveScaledMeasurements(const std::vector<std::unique_ptr<HVXDataImport>>& imports)
{
    // The targets by (sensor number, datasheet measurement id), in list order, so that a file of many
    // infos costs no walk of the whole list for each.
    std::multimap<int64_t, HVXSensorDataImport*> targets;
    for (const std::unique_ptr<HVXDataImport>& item : imports)
        if (auto* target = dynamic_cast<HVXSensorDataImport*>(item.get());
            target && target->mMeasurementId >= 0)
            targets.emplace(
                HVXImportContext::MeasurementKey(target->mSensorNumber, target->mMeasurementId), target);
    for (const std::unique_ptr<HVXDataImport>& item : imports) {
        auto* source = dynamic_cast<HVXSensorDataImport*>(item.get());
        if (!source || !source->mVisible || source->mMeasurement->GetDataSetCount() == 0)
            continue;
        for (const ScaleOffset& scaled : source->mScaleOffsets) {
            const auto range = targets.equal_range(
                HVXImportContext::MeasurementKey(source->mSensorNumber, scaled.mMeasurementId));
            for (auto found = range.first; found != range.second; ++found) {
                HVXSensorDataImport* target = found->second;
                // Passes over a target that has data sets of its own or was filled by an earlier
                // info, so nothing is added twice. This also rules out the source itself, whose
                // list of data sets must not grow while it is being read.
                if (target->mMeasurement->GetDataSetCount() != 0)
                    continue;
                // A sensor's value sets follow its data sets one for one.
                const size_t sets
                    = std::min(size_t(source->mMeasurement->GetDataSetCount()), source->mValueSets.size());
                for (size_t d = 0; d < sets; ++d) {
                    const ImportHelper::DataSetRecord& from = *source->mMeasurement->GetDataSet(int(d));
                    ValueSet values;
                    values.mRunNumber = source->mValueSets[d].mRunNumber;
                    values.mName = from.mName;
                    std::unique_ptr<ImportHelper::DataSetRecord> record = NewDataSetRecord(0, values);
                    for (uint32_t i = 0; i < from.GetCount(); ++i) {
                        const QPointF point = from.GetPoint(i);
                        // x is kept and y scaled: a scale of 1.8 and an offset of 32 turn 20 into
                        // 68.
                        record->AppendPoint(point.x(), point.y() * scaled.mScale + scaled.mOffset);
                    }
                    target->AddDataSet(values, std::move(record));
                    // Keeps the target's value sets in step with its data sets, as ReadDataLists
                    // does.
                    target->mValueSets.push_back(values);
                }
            }
        }
    }
}

void HVXSensorDataImport::WriteDataSource(QDomElement& element)
{
    // Works from the state of mMeasurement at the call, so ImportMeasurement has to have filled in
    // the EUID, name and units.
    ImportHelper::DataSource::WriteMeasurementElement(*mMeasurement, element);
}
