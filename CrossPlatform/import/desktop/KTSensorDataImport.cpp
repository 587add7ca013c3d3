/*
 * Rebuilds recorded sensor measurements and, where only a raw signal counts, derives their rows
 * from it. The constructor matches the key name to a datasheet measurement and takes the EUID
 * stored for it; raw signals register themselves in the context by sensor type. Reading then
 * creates one data set per value set, and a derived measurement drops its own rows and replays
 * those of the registered raw import. ResolveLinks gives a replay that found no raw import a
 * second chance and ties hidden measurements to a visible one. The static readers fill the
 * calibrations and parameters in the context, so they have to run before a replay needs them.
 */
#include "CrossPlatform/import/desktop/KTSensorDataImport.h"

#include "CrossPlatform/import/container/Compartment.h"
#include "CrossPlatform/import/desktop/CIMeasurementDataTransformer.h"
#include "CrossPlatform/import/desktop/KT19ImportContext.h"
#include "CrossPlatform/import/desktop/KTRead.h"
#include "CrossPlatform/import/records/DataMeasurement.h"
#include "CrossPlatform/import/records/DataSetRecord.h"
#include "CrossPlatform/import/records/SensorRecord.h"
#include "framework/core/factory/ZExperimentUIDManager.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QDebug>
#include <QDomElement>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr int32_t KtSensorOutputSensorId = 20302;
constexpr int32_t KtSensorCustomTimerUnit = 256;
constexpr int32_t KtSensorSecondsUnit = 256;
constexpr int32_t KtSensorEdgeSensorGroup = 16;
// Both the calibration and the parameter names are cut to this length before they become keys in
// the context.
constexpr int32_t KtSensorLongestParameterName = 32;
enum KtSensorHardwareRecord : uint16_t {
    KtSensorCalibrationChild = 1007,
    KtSensorCalibrationNameRecord = 1008,
    KtSensorCalibrationNumbersRecord = 1009,
    KtSensorParameterNameRecord = 1005,
    KtSensorParameterValueRecord = 1006
};
// These names are matched exactly, both when the parameters are stored and when ReplayRawData
// looks them up.
const QString KtSensorDivisionsParameter = QStringLiteral("divisions");
const QString KtSensorDistanceParameter = QStringLiteral("linearCalDistance");

// Timer kind → (older ordinal → datasheet measurement id).
const std::map<int32_t, std::vector<int32_t>>& KtSensorTimerMeasurements()
{
    // The position in a row is the older ordinal: kind 1 turns ordinals 0, 1 and 2 into
    // measurements 5, 3 and 4.
    static const std::map<int32_t, std::vector<int32_t>> table {
        { 1, { 5, 3, 4 } },
        { 2, { 3, 4, 5 } },
        { 3, { 6, 7, 8 } },
        { 4, { 1, 2 } },
        { 5, { 3, 5 } },
        { 6, { 0, 1 } },
        { 11, { 5, 6 } },
    };
    return table;
}

// The sensors whose variable-named data sources name their first measurement by a number.
bool KtSensorNamesFirstByNumber(int32_t sensorId)
{
    return sensorId == 21005 || sensorId == 21006 || sensorId == 21008 || sensorId == 21017;
}

} // namespace

KTSensorDataImport::KTSensorDataImport(int32_t sensorType, const QString& keyName, KT19ImportContext& context)
    : KTDataImport(sensorType, keyName, context)
    , mSensorType(sensorType)
    , mMeasurement(std::make_unique<ImportHelper::DataMeasurement>())
{
    // The order matters: ResolveEuid builds its key from the ordinal and copies the units that
    // IdentifyMeasurement settles.
    IdentifyMeasurement();
    ResolveEuid();
}

KTSensorDataImport::~KTSensorDataImport()
{
    // A later raw import of the same sensor type may have taken over the entry, so it is removed
    // only while it still points here. Left in place, it would hand ReplayRawData a dangling
    // pointer.
    const auto found = mContext.mRawDataImports.find(mSensorType);
    if (found != mContext.mRawDataImports.end() && found.value() == this)
        mContext.mRawDataImports.erase(found);
}

// Kind 2 with ordinal 1 gives 4. Kind 4 has two entries, so its ordinal 2 comes back unchanged.
int32_t KTSensorDataImport::TimerMeasurementId(int32_t timerKind, int32_t ordinal)
{
    const auto row = KtSensorTimerMeasurements().find(timerKind);
    if (row == KtSensorTimerMeasurements().end() || ordinal < 0 || ordinal >= int32_t(row->second.size()))
        return ordinal;
    return row->second[size_t(ordinal)];
}

void KTSensorDataImport::IdentifyMeasurement()
{
    // A key with a hash sign carries a number, so "#2" means ordinal 2; a key without one is a
    // variable name to be found in the datasheet.
    mVariableName = !mKeyName.contains(QLatin1Char('#'));
    if (!mVariableName) {
        QString digits = mKeyName;
        digits.remove(QLatin1Char('#'));
        mOrdinal = digits.toInt(nullptr, 10);
    }
    int32_t sensorId = 0;
    // The output sensor is looked up by variable name whatever its key looks like, so
    // mVariableName is forced on.
    if (mSensorType == OutputSensorType) {
        sensorId = KtSensorOutputSensorId;
        mRawData = true;
        mVariableName = true;
    } else if (mSensorType == CustomTimerType) {
        // A custom timer keeps sensor id 0 and leaves at the catalog check below, so everything it
        // needs is set here. Being marked raw also keeps its own rows from being dropped as
        // derived.
        mRawData = true;
        mVariableName = true;
        mVisible = true;
        mGenericType = 1;
        mUnitId = KtSensorCustomTimerUnit;
        mDefaultUnit = KtSensorCustomTimerUnit;
        mOrdinal = 1;
        mMeasurementName = QStringLiteral("CustomTimer");
    } else if (mVariableName) {
        sensorId = mContext.mSensorIds.value(mSensorType, 0);
    } else {
        // Numbered keys have their own sensor id table. On a timer the number is an older ordinal
        // and must be translated before it is compared with the datasheet ids.
        sensorId = mContext.mOrdinalSensorIds.value(mSensorType, 0);
        if (mContext.mTimerKinds.contains(mSensorType))
            mOrdinal = TimerMeasurementId(mContext.mTimerKinds.value(mSensorType), mOrdinal);
    }
    mCatalogSensorId = sensorId;
    QString match = mKeyName;
    bool isNumber = false;
    // For these sensors a positive number as key stands for the first measurement: "3" is looked
    // up as "0". The conversion comes before the isNumber test because it sets that flag.
    if (mVariableName && KtSensorNamesFirstByNumber(sensorId) && mKeyName.toInt(&isNumber, 10) > 0
        && isNumber)
        match = QStringLiteral("0");
    const ZDatasheetCatalog& catalog = ZDatasheetCatalog::Instance();
    QDomDocument document;
    QDomElement sheet = document.createElement(QStringLiteral("DataSheet"));
    // Without a sensor id or a datasheet the values set so far stay; for an ordinary sensor that
    // means unit -1 and not visible.
    if (sensorId <= 0 || !catalog.GetSensorElement(sensorId, sheet))
        return;
    const QString tag = QStringLiteral("Measurement");
    QDomElement found;
    for (QDomElement element = sheet.firstChildElement(tag); !element.isNull();
         element = element.nextSiblingElement(tag)) {
        bool ok = false;
        const int id = element.attribute(QStringLiteral("ID")).toInt(&ok, 10);
        // The ok flag keeps an unreadable ID, which converts to 0, from matching ordinal 0. The
        // first match wins.
        if ((mVariableName && element.attribute(QStringLiteral("CIVarName")) == match)
            || (!mVariableName && ok && id == mOrdinal)) {
            found = element;
            break;
        }
    }
    if (found.isNull()) {
        qDebug().noquote() << "KTSensorDataImport : sensor" << sensorId << "has no measurement for"
                           << mKeyName;
        return;
    }
    // The datasheet supplies the ordinal for a named measurement, and the sensor decides which
    // name is its raw signal. Any other named measurement of that sensor counts as derived and
    // gets its rows by replay. Numbered keys skip this and keep the rows of the file.
    if (mVariableName) {
        mOrdinal = found.attribute(QStringLiteral("ID")).toInt(nullptr, 10);
        switch (sensorId) {
        case KtSensorOutputSensorId:
            mRawData = true;
            break;
        case 21011:
            mRawData = match == QLatin1String("plateCounter");
            break;
        case 21018:
            mRawData = match == QLatin1String("flightTimer");
            break;
        case CIMeasurementDataTransformer::MotionSensorId:
            mRawData = match == QLatin1String("pingEchoTime");
            break;
        case CIMeasurementDataTransformer::StampedRotarySensorId:
            mRawData = match == QLatin1String("rotationCounts");
            break;
        case 21005:
        case 21017:
            mRawData = match == QLatin1String("0");
            break;
        default:
            // In the edge sensor group the name "0" marks the raw signal; for the remaining
            // sensors it is measurement 4.
            mRawData = catalog.SensorGroupContains(sensorId, KtSensorEdgeSensorGroup)
                ? match == QLatin1String("0")
                : mOrdinal == 4;
            break;
        }
    }
    QString name = ZHWResourceInfo::Instance().GetMeasurementName(sensorId, mOrdinal);
    // A name such as "Gate %1" with Ordinal 2 becomes "Gate 2".
    if (name.contains(QLatin1String("%1")))
        name.replace(QLatin1String("%1"), found.attribute(QStringLiteral("Ordinal")));
    mMeasurementName = name;
    const QString unitType = found.attribute(QStringLiteral("UnitType"));
    mGenericType = catalog.FindGenericMeasurement(found.attribute(QStringLiteral("MeasType")));
    mUnitId = catalog.FindUnit(unitType);
    // A missing InternalUnit converts to 0, so a measurement is visible unless the datasheet marks
    // it otherwise.
    mVisible = found.attribute(QStringLiteral("InternalUnit")).toInt() == 0;
    QVector<int> units;
    int defaultUnit = -1;
    mDefaultUnit = -1;
    if (catalog.ParseUnitGroups(unitType, found.attribute(QStringLiteral("UnitGroup")), units, defaultUnit))
        mDefaultUnit = defaultUnit;
    // One raw import is held per sensor type, and a later one replaces an earlier one. The context
    // does not own the pointer; the destructor takes it out again.
    if (mRawData)
        mContext.mRawDataImports[mSensorType] = this;
}

void KTSensorDataImport::ResolveEuid()
{
    // The EUID stored under sensor type and ordinal comes first. Only a custom timer falls back to
    // its key name, and when nothing is found the EUID stays null.
    const int64_t key = KT19ImportContext::MeasurementKey(mSensorType, mOrdinal);
    if (mContext.mSensorEuids.contains(key))
        mResolvedEuid = mContext.mSensorEuids.value(key);
    else if (mSensorType == CustomTimerType)
        mResolvedEuid = mContext.mTimerMeasurements.value(mKeyName);
    // A visible measurement is its own link target. A hidden one keeps unit -1 and a null EUID
    // here until ResolveLinks finds its partner.
    if (mVisible) {
        mLinkedUnit = mUnitId;
        mLinkedEuid = mResolvedEuid;
    }
    mMeasurement->mTypeCode = SourceTypeCode;
    mMeasurement->mEuid = mResolvedEuid;
    mMeasurement->mBaseUnit = mUnitId;
    mMeasurement->mDefaultUnit = mDefaultUnit;
    mMeasurement->mGenericType = mGenericType;
}

int32_t KTSensorDataImport::GetUnitId(int32_t axis) const
{
    // The independent axis uses the unit of the first column; without columns, axis 0 gets the
    // linked unit as well.
    if (axis == 0 && !mColumns.empty())
        return mColumns.front().mUnitId;
    return mLinkedUnit;
}

QUuid KTSensorDataImport::GetAxisSourceEuid(int32_t axis) const
{
    return axis == 1 ? mLinkedEuid : QUuid();
}

void KTSensorDataImport::ReadDefinition(Compartment& definition)
{
    // The base class goes first, because the columns and the name used below come from it.
    KTDataImport::ReadDefinition(definition);
    if (mColumns.size() == 2) {
        mColumns[0].mUnitId = KtSensorSecondsUnit;
        mColumns[1].mUnitId = mUnitId;
    }
    mMeasurement->mName = mName;
}

void KTSensorDataImport::ReadValueSets(Compartment& definition)
{
    // The base class reads first so that the data sets exist: the replay writes into them by index
    // and creates none itself.
    KTDataImport::ReadValueSets(definition);
    if (IsDerivedTimer())
        ReplayRawData();
}

bool KTSensorDataImport::AddDataSet(ValueSet& values)
{
    // The EUID of a run is shared through the context. The first import that meets run 3 creates
    // its EUID and records its name; later imports of run 3 reuse both, so their data belong to
    // the same run.
    const auto found = mContext.mRunEuids.find(values.mRunNumber);
    if (found != mContext.mRunEuids.end()) {
        values.mRunEuid = found.value();
    } else {
        values.mRunEuid = ZExperimentUIDManager::Instance().CreateUID();
        mContext.mRunEuids.insert(values.mRunNumber, values.mRunEuid);
        mContext.mRunNames.insert(values.mRunNumber, values.mName);
    }
    std::unique_ptr<ImportHelper::DataSetRecord> record
        = NewDataSetRecord(ImportHelper::DataSetRecord::SensorValues, values);
    // The times are mostly evenly spaced: an interval then stands for them, decided in FinishDataSet.
    record->HoldBackIndependent();
    // Ownership passes to the measurement here; from now on the data set is reached through
    // GetDataSet with its index.
    mMeasurement->AddDataSet(record.release());
    return true;
}

void KTSensorDataImport::AppendRow(int32_t index, const double* values, int32_t count, int32_t)
{
    // Rows of a derived measurement count only while ReplayRawData supplies them; those from the
    // file are dropped.
    if (IsDerivedTimer() && !mReplaying)
        return;
    if (count < 2) {
        // A row needs a time and a value.
        if (!mShortRowReported)
            qDebug().noquote() << "KTSensorDataImport::AppendRow : rows of" << count << "values in"
                               << mKeyName << "are left out";
        mShortRowReported = true;
        return;
    }
    if (ImportHelper::DataSetRecord* record = mMeasurement->GetDataSet(index))
        record->AppendPoint(values[0], values[1]);
}

void KTSensorDataImport::AppendRows(
    int32_t index, const double* values, int32_t count, int32_t stride, int32_t rows, int32_t row)
{
    // Dropped, short or empty input goes through the base class, so only complete time and value
    // rows reach the bulk append below.
    if ((IsDerivedTimer() && !mReplaying) || count < 2 || rows <= 0) {
        KTDataImport::AppendRows(index, values, count, stride, rows, row);
        return;
    }
    // Times start at the first value and measurements at the second, both advancing by the stride.
    // With stride 2 and three rows the times are at 0, 2 and 4 and the measurements at 1, 3 and 5.
    if (ImportHelper::DataSetRecord* record = mMeasurement->GetDataSet(index))
        record->AppendPoints(values, values + 1, uint32_t(rows), stride);
}

void KTSensorDataImport::FinishDataSet(int32_t index, int32_t)
{
    // Decided over all rows, so that a run that starts evenly and then pauses keeps its own times.
    ImportHelper::DataSetRecord* record = mMeasurement->GetDataSet(index);
    if (!record)
        return;
    // When the held back times have been settled here nothing is left to do; otherwise the
    // interval is tested over the whole run, which takes at least two points.
    if (record->StoreHeldBack(true))
        return;
    const uint32_t count = record->GetCount();
    if (count >= 2 && record->HasConstantInterval(count))
        record->ConvertToIntervalStorage();
}

bool KTSensorDataImport::ResolveLinks(const std::vector<std::unique_ptr<KTDataImport>>& imports)
{
    // mReplayed is still false when no raw import was registered while the value sets were read,
    // for instance because it came later in the file.
    if (IsDerivedTimer() && !mReplayed)
        ReplayRawData();
    if (mVisible)
        return true;
    for (const std::unique_ptr<KTDataImport>& item : imports) {
        auto* other = dynamic_cast<KTSensorDataImport*>(item.get());
        // The partner must be visible and share the sensor type, the measurement name and the
        // second lowest byte of the unit id. Units 0x0102 and 0x0105 match, 0x0102 and 0x0205 do
        // not.
        if (!other || other == this || other->mSensorType != mSensorType || !other->mVisible
            || other->mMeasurementName != mMeasurementName
            || ((other->mUnitId >> 8) & 0xFF) != ((mUnitId >> 8) & 0xFF))
            continue;
        mLinkedUnit = other->mUnitId;
        mLinkedEuid = other->mResolvedEuid;
        // A unit chosen for the hidden measurement moves to the partner as its default, because
        // the hidden one is not written.
        if (mUnitOverride)
            other->mMeasurement->mDefaultUnit = mUnitId;
        break;
    }
    // Finding no partner is no failure: the linked unit stays -1 and the linked EUID null.
    return true;
}

void KTSensorDataImport::WriteDataSource(QDomElement& repository)
{
    // Hidden measurements are reached through the EUID of their visible partner, so they get no
    // element of their own.
    if (mVisible)
        ImportHelper::DataSource::WriteMeasurementElement(*mMeasurement, repository);
}

void KTSensorDataImport::ReplayRawData()
{
    const std::array<double, 4> calibration = mContext.mCalibrations.value(
        KT19ImportContext::NameKey(mSensorType, mKeyName), std::array<double, 4> { 0.0, 0.0, 0.0, 0.0 });
    KTSensorDataImport* raw = mContext.mRawDataImports.value(mSensorType, nullptr);
    // Leaving before mReplayed is set lets ResolveLinks try again once the raw import is there.
    if (!raw || raw == this)
        return;
    mReplayed = true;
    // Opens the guard in AppendRow and AppendRows for the derived rows; it is closed again after
    // the last run.
    mReplaying = true;
    CIMeasurementDataTransformer transformer(mContext.mSensorIds.value(mSensorType, 0), mOrdinal);
    // Four zeros mean that there is no calibration, so the transformer keeps its own parameters.
    if (calibration[0] != 0.0 || calibration[1] != 0.0 || calibration[2] != 0.0 || calibration[3] != 0.0) {
        QStringList numbers;
        // The shortest form that reads back to the same double, so no precision is lost on the way
        // through text.
        for (const double number : calibration)
            numbers << QString::number(number, 'g', QLocale::FloatingPointShortest);
        transformer.SetParams(numbers.join(QLatin1Char(',')));
    }
    const KT19ImportContext::NameKey divisions(mSensorType, KtSensorDivisionsParameter);
    if (mContext.mSensorParameters.contains(divisions)) {
        const double value = mContext.mSensorParameters.value(divisions);
        // An infinite, undefined or too large value becomes 0, since converting it to an integer
        // would be undefined. A fraction is cut off: 10.9 gives 10.
        transformer.SetDivisions(
            std::isfinite(value) && value < double(std::numeric_limits<int32_t>::max()) ? int32_t(value) : 0);
    }
    const KT19ImportContext::NameKey distance(mSensorType, KtSensorDistanceParameter);
    if (mContext.mSensorParameters.contains(distance))
        transformer.SetLinearDistance(mContext.mSensorParameters.value(distance));
    const double period = mContext.mSamplePeriods.value(mSensorType, 0.0);
    std::vector<double> times;
    std::vector<double> counts;
    std::vector<double> pairs;
    // Raw and derived data sets are paired by position, so run i of the raw signal fills data set
    // i here.
    for (size_t i = 0; i < raw->mValueSets.size(); ++i) {
        const ImportHelper::DataSetRecord* source = raw->mMeasurement->GetDataSet(int(i));
        if (!source)
            continue;
        // Reset per run and not per block, so that what the transformer has gathered carries over
        // from one block to the next.
        transformer.ResetMacro();
        const uint32_t rows = source->GetCount();
        // The raw rows a block at a time, and the derived ones appended together.
        constexpr uint32_t Block = 4096;
        // A run of 10000 rows is handled as 4096, 4096 and 1808.
        for (uint32_t first = 0; first < rows; first += Block) {
            const uint32_t count = std::min(Block, rows - first);
            source->GetPoints(first, count, times, counts);
            pairs.clear();
            for (uint32_t k = 0; k < count; ++k) {
                double time = 0.0;
                double value = 0.0;
                // The row number counts through the whole run, not the block. A sample that yields
                // no result adds no row, so the derived set can be shorter than the raw one.
                if (transformer.TransformSample(
                        int32_t(first + k), times[k], counts[k], period, time, value)) {
                    pairs.push_back(time);
                    pairs.push_back(value);
                }
            }
            AppendRows(int32_t(i), pairs.data(), 2, 2, int32_t(pairs.size() / 2), int32_t(first));
        }
        FinishDataSet(int32_t(i), int32_t(rows));
    }
    mReplaying = false;
}

void KTSensorDataImport::ReadSensorCalibration(
    Compartment& hardware, KT19ImportContext& context, int32_t sensorType)
{
    for (int32_t n = 1; n <= KT19ImportContext::MaximumItems; ++n) {
        std::unique_ptr<Compartment> record = KTRead::Child(hardware, KtSensorCalibrationChild, n);
        // Records are numbered from 1 without gaps; the first missing one ends the list.
        if (!record)
            break;
        const QString name
            = KTRead::TextOr(*record, KtSensorCalibrationNameRecord, 1, KtSensorLongestParameterName);
        std::array<double, 4> numbers { 0.0, 0.0, 0.0, 0.0 };
        // Stored under the name that ReplayRawData later looks up as its key name. Unless exactly
        // four numbers can be read, no entry is made.
        if (KTRead::Doubles(*record, KtSensorCalibrationNumbersRecord, 4, numbers.data()))
            context.mCalibrations[KT19ImportContext::NameKey(sensorType, name)] = numbers;
    }
}

void KTSensorDataImport::ReadSensorParameters(
    Compartment& hardware, ImportHelper::SensorRecord& record, KT19ImportContext& context, int32_t sensorType)
{
    for (int32_t n = 1; n <= KT19ImportContext::MaximumItems; ++n) {
        QString name;
        // A missing name ends the list, while a missing value only skips that one parameter.
        if (!KTRead::Text(hardware, KtSensorParameterNameRecord, name, n, KtSensorLongestParameterName))
            break;
        double value = 0.0;
        if (!KTRead::Double(hardware, KtSensorParameterValueRecord, value, n))
            continue;
        if (name == KtSensorDistanceParameter) {
            record.mDistanceForFullRotation = value;
        } else if (name == KtSensorDivisionsParameter) {
            // 360.0 is stored as 360; 0.5, an infinite value or one beyond the integer range
            // leaves the record's resolution as it was.
            if (std::isfinite(value) && value >= 1.0 && value < double(std::numeric_limits<int32_t>::max()))
                record.mResolution = uint32_t(value);
            else
                qDebug().noquote() << "KTSensorDataImport::ReadSensorParameters : divisions" << value
                                   << "of sensor type" << sensorType << "ignored";
        }
        // Kept for parameters of any name, and also when the record refused the value;
        // ReplayRawData applies its own limits.
        context.mSensorParameters[KT19ImportContext::NameKey(sensorType, name)] = value;
    }
    // The list normally ends on a failed read, whose status would otherwise block the next reads
    // from this hardware.
    KTRead::Clear(hardware);
}
