#include "CrossPlatform/calibration/CalibrateBaseCommand.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/stream/MeasurementEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ISensorMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/manager/ISensor.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/MeasurementRemovedEventArgs.h"
#include "hardware/measurements/ICalibration.h"
#include "hardware/measurements/IMeasurement.h"

#include <QDebug>

CalibrateBaseCommand::CalibrateBaseCommand(Korvel::ICalibration* calibration, const QString& text)
    : QUndoCommand(nullptr)
{
    Korvel::IMeasurement* measurement = calibration ? calibration->GetMeasurement() : nullptr;
    Korvel::ISensor* sensor = measurement ? measurement->GetSensor() : nullptr;
    if (measurement && sensor) {
        mMeasurementId = measurement->GetEUID();
        mSensorId = sensor->GetEUID();
    } else {
        mForgotten = true;
    }
    setText(text);
    if (OrvikHardware* hub = OrvikHardware::AvailableInstance()) {
        hub->OnMeasurementRemoved.AddHandler(
            ZTwoArgDelegate(this, &CalibrateBaseCommand::OnMeasurementRemoved));
        hub->OnMeasurementRestored.AddHandler(
            ZTwoArgDelegate(this, &CalibrateBaseCommand::OnMeasurementRestored));
    }
    ChangeUseCount(true);
}

CalibrateBaseCommand::~CalibrateBaseCommand()
{
    if (OrvikHardware* hub = OrvikHardware::AvailableInstance()) {
        hub->OnMeasurementRemoved.RemoveHandler(
            ZTwoArgDelegate(this, &CalibrateBaseCommand::OnMeasurementRemoved));
        hub->OnMeasurementRestored.RemoveHandler(
            ZTwoArgDelegate(this, &CalibrateBaseCommand::OnMeasurementRestored));
    }
    if (!mForgotten)
        ChangeUseCount(false);
}

Korvel::ICalibration* CalibrateBaseCommand::FindCalibration() const
{
    if (mForgotten)
        return nullptr;
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    Korvel::ISensor* sensor = hub ? hub->FindSensorByEuid(mSensorId) : nullptr;
    Korvel::IMeasurement* measurement = sensor ? sensor->FindMeasurementByEuid(mMeasurementId) : nullptr;
    return measurement ? measurement->GetCalibration() : nullptr;
}

void CalibrateBaseCommand::ReportFailure(const char* step)
{
    qWarning().noquote() << "CalibrateBaseCommand :" << step << "failed for measurement"
                         << mMeasurementId.toString();
    if (mFailureReport)
        *mFailureReport = true;
}

void CalibrateBaseCommand::OnMeasurementRemoved(
    Korvel::IKorvel&, Korvel::MeasurementRemovedEventArgs& arguments)
{
    if (mForgotten || !arguments.mMeasurement || arguments.mMeasurement->GetEUID() != mMeasurementId)
        return;
    // The use goes with the measurement: the data source no longer counts this command.
    mForgotten = true;
}

void CalibrateBaseCommand::OnMeasurementRestored(Korvel::IKorvel&, Korvel::MeasurementEventArgs& arguments)
{
    if (!mForgotten || mMeasurementId.isNull() || !arguments.mMeasurement
        || arguments.mMeasurement->GetEUID() != mMeasurementId)
        return;
    mForgotten = false;
    // The data source kept the use it counted while the measurement was away.
    ChangeUseCount(true);
}

void CalibrateBaseCommand::ChangeUseCount(bool take)
{
    ZDataRepository* repository = mForgotten ? nullptr : ZDataRepository::Instance();
    if (!repository || (take == mHoldsUse))
        return;
    if (ZData::ISensorMeasurement* source = repository->GetSensorMeasurement(mMeasurementId)) {
        if (take)
            source->IncrementUseCount();
        else
            source->DecrementUseCount();
        mHoldsUse = take;
    }
}
