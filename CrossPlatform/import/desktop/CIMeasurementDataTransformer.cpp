/*
 * Replays stored raw rows through live macros to get one derived measurement back. Construction
 * copies and patches a datasheet and picks the target element; SetParams, SetDivisions and
 * SetLinearDistance must come before the first TransformSample, which builds the sensor and its
 * macros once from that state. After that a row is packed into a byte record or a timer event and
 * fed to the macro list, whose target measurement calls OnNewData. That handler leaves its result
 * in mLastValue, mCurrentTime and mNewValue, which TransformSample reads as soon as the list
 * returns.
 */
#include "CrossPlatform/import/desktop/CIMeasurementDataTransformer.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/stream/IDataStreamProvider.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stream/ZNewDataEventArgs.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/macros/OrvikMeasurementList.h"
#include "hardware/macros/OrvikMeasurementMacro.h"
#include "hardware/macros/OrvikTimerEvent.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include <QDebug>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

constexpr int32_t TransformerEdgeSensorGroup = 16;
constexpr int32_t TransformerEdgeSensorId = 21017;
constexpr int32_t TransformerRotationMacro = 10;
constexpr int32_t TransformerDistanceMacro = 7;
const QString TransformerMeasurementTag = QStringLiteral("Measurement");
const QString TransformerIdAttribute = QStringLiteral("ID");

// The value truncated toward zero into the integer's range; NaN gives 0.
template <typename T> T TransformerTruncated(double value)
{
    if (std::isnan(value))
        return 0;
    // Both ends are tested before the cast, because converting a double outside the integer's
    // range is undefined in C++. As int16_t, 40000.0 gives 32767, -40000.0 gives -32768 and 12.9
    // gives 12.
    if (value <= double(std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
    if (value >= double(std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    return T(value);
}

} // namespace

CIMeasurementDataTransformer::CIMeasurementDataTransformer(int32_t sensorId, int32_t measurementId)
    : mSensorId(sensorId)
    , mMeasurementId(measurementId)
{
    QDomElement catalogSheet = mDocument.createElement(QStringLiteral("DataSheet"));
    if (sensorId <= 0 || !ZDatasheetCatalog::Instance().GetSensorElement(sensorId, catalogSheet)) {
        qDebug().noquote() << "CIMeasurementDataTransformer : no datasheet of sensor" << sensorId;
        return;
    }
    // The sheet is a copy: the fix-ups below never reach the catalog.
    mSheet = mDocument.importNode(catalogSheet, true).toElement();
    mDocument.appendChild(mSheet);
    // The patches apply to ids 20000 to 20298 and are made while the sheet is still plain XML,
    // since BuildFromDatasheet later takes whatever the sheet holds then.
    const bool olderDigital = sensorId >= 20000 && sensorId < 20299;
    for (QDomElement element = mSheet.firstChildElement(TransformerMeasurementTag); !element.isNull();
         element = element.nextSiblingElement(TransformerMeasurementTag)) {
        const int id = element.attribute(TransformerIdAttribute).toInt();
        if (olderDigital && id == 0) {
            element.setAttribute(QStringLiteral("DataSize"), QStringLiteral("0"));
        } else if (olderDigital && id == 4) {
            element.setAttribute(QStringLiteral("Type"), QStringLiteral("RawDigital"));
            element.setAttribute(QStringLiteral("DataSize"), QStringLiteral("8"));
            element.removeAttribute(QStringLiteral("Inputs"));
        }
        if (id == measurementId && mTarget.isNull())
            mTarget = element;
    }
    if (mTarget.isNull())
        qDebug().noquote() << "CIMeasurementDataTransformer : sensor" << sensorId << "has no measurement"
                           << measurementId;
}

// Defined here, where OrvikSensor is complete: the header only forward-declares it, and unique_ptr
// needs the full type to delete it.
CIMeasurementDataTransformer::~CIMeasurementDataTransformer() = default;

void CIMeasurementDataTransformer::SetParams(const QString& params)
{
    // mTarget is a node inside mSheet, so this attribute is part of what BuildFromDatasheet later
    // reads.
    if (!mTarget.isNull())
        mTarget.setAttribute(QStringLiteral("Params"), params);
}

void CIMeasurementDataTransformer::SetDivisions(int32_t divisions)
{
    if (divisions < 1) {
        qDebug().noquote() << "CIMeasurementDataTransformer : divisions" << divisions << "ignored";
        return;
    }
    mDivisions = divisions;
}

OrvikMeasurementList* CIMeasurementDataTransformer::GetMacroList() const
{
    return mSensor ? &mSensor->GetMeasurementList() : nullptr;
}

void CIMeasurementDataTransformer::ResetMacro()
{
    if (mSensor)
        mSensor->GetMeasurementList().ResetAll();
}

bool CIMeasurementDataTransformer::BuildMacro()
{
    // Set before any return, so that a failed build is not tried again for each row.
    mBuildTried = true;
    if (mTarget.isNull())
        return false;
    mSensor = std::make_unique<OrvikSensor>();
    mSensor->BuildFromDatasheet(mSheet);
    mTargetMeasurement = mSensor->FindMeasurementById(mMeasurementId);
    if (!mTargetMeasurement || !mTargetMeasurement->GetMacro()) {
        qDebug().noquote() << "CIMeasurementDataTransformer : no macro for measurement" << mMeasurementId
                           << "of sensor" << mSensorId;
        // The sensor itself is kept after this failure: GetMacroList then gives a list, while
        // TransformSample refuses because the target is null.
        mTargetMeasurement = nullptr;
        return false;
    }
    for (OrvikMeasurement* measurement : mSensor->GetMeasurements(true))
        if (measurement->GetMacro())
            // Every pair on its own, so that each row's value is seen.
            measurement->GetMacro()->SetBuffer(0, true);
    // Replayed values count whatever the datasheet says of the measurement's visibility.
    mTargetMeasurement->SetInternal(false);
    mTargetMeasurement->SetActive(true);
    mTargetMeasurement->NewDataEvent.AddHandler(
        ZTwoArgDelegate(this, &CIMeasurementDataTransformer::OnNewData));
    OrvikMeasurementList& list = mSensor->GetMeasurementList();
    list.ResetAll();
    mRawSampleSize = list.RawRecordSize();
    // Each row writes the same leading bytes; the macros only read the row, so the rest stays zero.
    mSample.assign(size_t(std::max(mRawSampleSize, 0)), 0);
    if (mSensorId == StampedRotarySensorId) {
        // Both factors are relative to 360: the default 360 divisions give 1.0 and 1440 give 0.25,
        // while a linear distance of 180 gives 0.5. They are set once here, so later calls of
        // SetDivisions or SetLinearDistance do not reach the macros.
        if (OrvikMeasurementMacro* rotation = list.FindById(TransformerRotationMacro))
            rotation->SetParam(0, 360.0 / mDivisions);
        if (OrvikMeasurementMacro* distance = list.FindById(TransformerDistanceMacro))
            distance->SetParam(0, mLinearDistance / 360.0);
    } else if (mSensorId == RotarySensorId) {
        if (OrvikMeasurementMacro* distance = list.FindById(TransformerDistanceMacro))
            distance->SetParam(0, mLinearDistance);
    }
    mDigitalCounter = mTarget.hasAttribute(QStringLiteral("IsDigitalCounter"));
    mEdges = ZDatasheetCatalog::Instance().SensorGroupContains(mSensorId, TransformerEdgeSensorGroup)
        || mSensorId == TransformerEdgeSensorId;
    return true;
}

bool CIMeasurementDataTransformer::TransformSample(
    int32_t row, double time, double raw, double period, double& outTime, double& outValue)
{
    if (!mBuildTried)
        BuildMacro();
    if (!mSensor || !mTargetMeasurement)
        return false;
    OrvikMeasurementList& list = mSensor->GetMeasurementList();
    // The row's own time is the fallback when no value arrives, and the flag is cleared so that an
    // earlier row's result is not reported again. mLastValue is left alone, so outValue repeats
    // the previous value when the return is false.
    mCurrentTime = time;
    mNewValue = false;
    const double start = row * period;
    uint8_t bytes[8] = {};
    int32_t size = 0;
    if (mDigitalCounter) {
        if (mSensorId == StampedRotarySensorId) {
            const int32_t value = TransformerTruncated<int32_t>(raw);
            std::memcpy(bytes, &value, sizeof value);
            size = sizeof value;
        } else {
            const int16_t value = TransformerTruncated<int16_t>(raw);
            std::memcpy(bytes, &value, sizeof value);
            size = sizeof value;
        }
    } else if (mSensorId == MotionSensorId) {
        // Echo times in microseconds; a hostile value stops at the integer's end.
        const int32_t value = TransformerTruncated<int32_t>(raw * 1000000.0);
        std::memcpy(bytes, &value, sizeof value);
        size = sizeof value;
    } else if (mEdges) {
        // An edge goes to the macros as an event with its absolute time; size stays 0, so no
        // sample record follows. A raw value of 5.0 counts as Unblocked, 0.0 as Blocked.
        OrvikTimerEvent event;
        event.mTime = time;
        event.mKind = raw >= 4.5 ? OrvikTimerEvent::Unblocked : OrvikTimerEvent::Blocked;
        list.ProcessTimerEvent(event);
    } else {
        std::memcpy(bytes, &raw, sizeof raw);
        size = sizeof raw;
    }
    if (size > 0 && mRawSampleSize > 0) {
        // The row is as wide as the macros read; what the older file kept fills its start.
        std::memcpy(mSample.data(), bytes, size_t(std::min(size, mRawSampleSize)));
        list.ProcessSamples(mSample.data(), mRawSampleSize, period, start, false);
    }
    // One period is added whether the time came from the handler or from the row: 0.50 with a
    // period of 0.05 is reported as 0.55.
    if (mSensorId == MotionSensorId)
        mCurrentTime += period;
    outTime = mCurrentTime;
    outValue = mLastValue;
    return mNewValue;
}

void CIMeasurementDataTransformer::OnNewData(
    Korvel::IDataStreamProvider&, Korvel::ZNewDataEventArgs& arguments)
{
    if (arguments.mCount <= 0)
        return;
    // The first value of a batch is enough because BuildMacro asks the macros to deliver each pair
    // on its own; if one row raises several events, the last one stands.
    mLastValue = arguments.ValueAt(0);
    mCurrentTime = arguments.TimeAt(0);
    mNewValue = true;
}
