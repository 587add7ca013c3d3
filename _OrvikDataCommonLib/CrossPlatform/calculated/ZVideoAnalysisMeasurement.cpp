/*
 * Keeps one data set of numbers for each run of a video analysis, plus the tracked object's name
 * and the link to a video sensor. CreateRunDataSet builds the value and time storages and passes
 * both to a ZDataSet whose id is the run's own row id, so the later lookups and the deletion work
 * with run ids. Setters that change what is displayed raise an event only on a real change. Save
 * and load carry the storage kinds, the name and the sensor's id; the sensor pointer is found
 * again through the current hardware.
 */
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZVideoAnalysisMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZNumberFormatterChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/IDataStorage.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ISensorHardware.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDebug>
#include <QDomElement>
#include <QRegularExpression>

#include <memory>

namespace {
// The four attribute names are part of saved experiments: with another spelling here, values
// already saved under these names would no longer be found on loading.
const QString StorageKindKey = QStringLiteral("UserBuffStorageType");
const QString IndependentTypeKey = QStringLiteral("MeasurementIndVarType");
const QString ObjectNameKey = QStringLiteral("VideoAnalysisObjectName");
const QString SensorKey = QStringLiteral("VideoAnalysisSensorEUID");
constexpr double VideoCacheEpsilon = 1e-9;
// Labels take the object's name only when asked.
constexpr int32_t LabelWithObjectName = 1;
} // namespace

ZVideoAnalysisMeasurement::ZVideoAnalysisMeasurement(
    const QUuid& euid, int32_t genericType, int32_t independentVariableType)
    : ZDataMeasurementFace<ZData::IVideoAnalysisMeasurement>(euid)
    , mIndependentVariableType(independentVariableType)
    , mValueStorageKind(1)
{
    SetDataGroup(DataGroupRun);
    SetGenericTypeAndUnit(genericType, 0, true, 0);
}

// The null id and the member defaults stand only until LoadSourceSettings fills in the settings.
ZVideoAnalysisMeasurement::ZVideoAnalysisMeasurement()
    : ZDataMeasurementFace<ZData::IVideoAnalysisMeasurement>(QUuid())
{
    SetDataGroup(DataGroupRun);
}

// Puts the object's name in place of the placeholder: with the name "Ball", "%1 height" becomes
// "Ball height", while "Height" comes back unchanged.
QString ZVideoAnalysisMeasurement::WithObjectName(const QString& text) const
{
    // QString::arg warns about a text without a place for the argument.
    static const QRegularExpression placeholder(QStringLiteral("%\\d"));
    return text.contains(placeholder) ? text.arg(mObjectName) : text;
}

QString ZVideoAnalysisMeasurement::GetDisplayLabel(int32_t kind, int32_t flags) const
{
    // The base class is asked without the name flag, and the name is put in afterwards: flags 3
    // reach it as 2, and the label it returns then goes through WithObjectName.
    const QString label = ZDataMeasurement::GetDisplayLabel(kind, flags & ~LabelWithObjectName);
    return (flags & LabelWithObjectName) ? WithObjectName(label) : label;
}

void ZVideoAnalysisMeasurement::SetObjectName(const QString& name)
{
    if (name == mObjectName)
        return;
    mObjectName = name;
    FireSourceChanged();
}

void ZVideoAnalysisMeasurement::SetNumberFormatter(const ZNumberFormatter& format)
{
    // A copy taken before storing, because the event has to carry both the old and the new format.
    const ZNumberFormatter before = GetNumberFormatter();
    if (!format.DiffersFrom(before))
        return;
    ZDataMeasurement::SetNumberFormatter(format);
    // The new format is read back from the measurement, so listeners get what is really in effect.
    ZData::ZNumberFormatterChangedEventArgs args(before, GetNumberFormatter());
    FireNumberFormatterChanged(args);
}

bool ZVideoAnalysisMeasurement::IsDataSetFixedInterval(const QUuid& dataSetId) const
{
    // The cast is needed because the lookup is not a const method; nothing is changed here. An id
    // without a data set answers false.
    ZDataSet* dataSet = const_cast<ZVideoAnalysisMeasurement*>(this)->LookupDataSet(dataSetId);
    return dataSet && dataSet->IsIndependentEvenlySpaced();
}

ZData::IDataEdit* ZVideoAnalysisMeasurement::GetDataEdit(const QUuid& dataSetId)
{
    return LookupDataSet(dataSetId);
}

ZData::IFullReplayDataReadAccess* ZVideoAnalysisMeasurement::GetFullReplayAccess(const QUuid& dataSetId)
{
    return LookupDataSet(dataSetId);
}

// A null id on return tells the caller that no data set was made; that is why it is cleared before
// the first check.
void ZVideoAnalysisMeasurement::CreateRunDataSet(QUuid& dataSetId, uint32_t runNumber, double period)
{
    dataSetId = QUuid();
    ZDataRepository* repository = ZDataRepository::Instance();
    ZDataParameterManager* manager = ZDataRepository::GetDataParameterManager();
    if (!repository || !manager || !manager->HasRun(runNumber))
        return;
    const QUuid runId = manager->GetRunRowId(runNumber);
    std::unique_ptr<IDataStorage> values(
        repository->CreateCache(mValueStorageKind, 0, VideoCacheEpsilon, false, false));
    // A period other than 0 describes all times by itself, such as 0.04 for a frame every 0.04;
    // with 0 the times get a storage of their own, to be filled one by one.
    std::unique_ptr<IDataStorage> times(period != 0.0
            ? ZDataRepository::CreateIntervalCache(period)
            : repository->CreateCache(1, 0, VideoCacheEpsilon, false, false));
    // Both storages are still held by smart pointers here, so if only one could be made it is
    // freed on return.
    if (!values || !times) {
        qWarning() << "ZVideoAnalysisMeasurement::CreateRunDataSet : no storage of kind" << mValueStorageKind
                   << "for run" << runNumber;
        return;
    }
    dataSetId = runId;
    // From here the data set holds the storages; release keeps the smart pointers from deleting
    // them as well. Times go before values in the argument list.
    AddDataSet(new ZDataSet(runId, runNumber, DataGroupRun, false, mIndependentVariableType, times.release(),
        values.release(), this));
}

void ZVideoAnalysisMeasurement::DeleteRunDataSet(const QUuid& dataSetId, bool keepForUndo)
{
    // Collection must let go of the data set before it is deleted, or it would keep pointing at
    // one that has left the measurement.
    if (GetCollectionDataSet() && GetCollectionDataSet()->GetID() == dataSetId)
        SetCollectionDataSet(nullptr);
    ZDataMeasurement::DeleteDataSet(dataSetId, keepForUndo);
}

void ZVideoAnalysisMeasurement::SaveSourceSettings(QDomElement& element)
{
    ZDataMeasurement::SaveSourceSettings(element);
    if (element.isNull())
        return;
    XmlWriteIntAttribute(element, StorageKindKey, mValueStorageKind);
    XmlWriteIntAttribute(element, IndependentTypeKey, mIndependentVariableType);
    element.setAttribute(ObjectNameKey, mObjectName);
    ZData::ISensorHardware* hardware = ZData::ISensorHardware::Current();
    // The pointer means nothing in another session, so the hardware's id for the sensor is
    // written. Without a sensor or hardware the attribute is left out.
    if (mVideoSensor && hardware)
        element.setAttribute(SensorKey, hardware->GetVideoSensorId(*mVideoSensor).toString());
}

void ZVideoAnalysisMeasurement::LoadSourceSettings(QDomElement& element)
{
    ZDataMeasurement::LoadSourceSettings(element);
    if (element.isNull())
        return;
    int value = 0;
    // A missing or unreadable attribute gives 0, not the value held before loading.
    mValueStorageKind = XmlReadIntAttribute(element, StorageKindKey, value) ? value : 0;
    mIndependentVariableType = XmlReadIntAttribute(element, IndependentTypeKey, value) ? value : 0;
    mObjectName = element.attribute(ObjectNameKey);
    // Cleared first, so that a link from before the load does not survive when the saved sensor is
    // not found.
    mVideoSensor = nullptr;
    const QUuid sensorId(element.attribute(SensorKey));
    ZData::ISensorHardware* hardware = ZData::ISensorHardware::Current();
    if (sensorId.isNull() || !hardware)
        return;
    // The sensor must already be known to the hardware at this point; the search is not repeated
    // later by this method.
    for (Korvel::IVideoSensor* sensor : hardware->GetVideoSensors()) {
        if (sensor && hardware->GetVideoSensorId(*sensor) == sensorId) {
            mVideoSensor = sensor;
            return;
        }
    }
}
