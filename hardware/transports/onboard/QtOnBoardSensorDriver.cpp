#include "hardware/transports/onboard/QtOnBoardSensorDriver.h"

#include "framework/avdevices/OnBoardSensorProbe.h"

#include <QAccelerometer>
#include <QAmbientTemperatureSensor>
#include <QDebug>
#include <QLightSensor>

#include <cmath>

QtOnBoardSensorDriver::QtOnBoardSensorDriver(Kind kind)
    : mKind(kind)
{
}

QtOnBoardSensorDriver::~QtOnBoardSensorDriver() = default;

int QtOnBoardSensorDriver::GetRecordValueCount() const
{
    return mKind == Kind::Accelerometer ? 3 : 1;
}

bool QtOnBoardSensorDriver::IsDevicePresent()
{
    switch (mKind) {
    case Kind::Accelerometer:
        return OnBoardSensorProbe::HasAccelerometer();
    case Kind::Light:
        return OnBoardSensorProbe::HasLightSensor();
    case Kind::Temperature:
        return OnBoardSensorProbe::HasTemperatureSensor();
    }
    return false;
}

bool QtOnBoardSensorDriver::StartSampling(double periodSeconds)
{
    if (!IsDevicePresent())
        return false;
    if (!mSensor) {
        switch (mKind) {
        case Kind::Accelerometer:
            mSensor = std::make_unique<QAccelerometer>();
            break;
        case Kind::Light:
            mSensor = std::make_unique<QLightSensor>();
            break;
        case Kind::Temperature:
            mSensor = std::make_unique<QAmbientTemperatureSensor>();
            break;
        }
        QObject::connect(mSensor.get(), &QSensor::readingChanged, mSensor.get(), [this] { TakeReading(); });
    }
    const double rate = periodSeconds > 0.0 ? std::round(1.0 / periodSeconds) : 0.0;
    if (rate >= 1.0 && rate <= 1000.0)
        mSensor->setDataRate(int(rate));
    mPending.clear();
    if (!mSensor->start()) {
        qWarning() << "QtOnBoardSensorDriver::StartSampling : the sensor" << mSensor->type()
                   << "did not start";
        return false;
    }
    return true;
}

void QtOnBoardSensorDriver::StopSampling()
{
    if (mSensor)
        mSensor->stop();
}

void QtOnBoardSensorDriver::TakeReading()
{
    QSensorReading* reading = mSensor ? mSensor->reading() : nullptr;
    if (!reading)
        return;
    if (mPending.size() >= MaxPendingValues)
        mPending.erase(mPending.begin(), mPending.begin() + GetRecordValueCount());
    switch (mKind) {
    case Kind::Accelerometer: {
        auto* acceleration = static_cast<QAccelerometerReading*>(reading);
        mPending.insert(mPending.end(), { acceleration->x(), acceleration->y(), acceleration->z() });
        break;
    }
    case Kind::Light:
        mPending.push_back(static_cast<QLightReading*>(reading)->lux());
        break;
    case Kind::Temperature:
        mPending.push_back(static_cast<QAmbientTemperatureReading*>(reading)->temperature());
        break;
    }
}

bool QtOnBoardSensorDriver::ReadPendingRecords(std::vector<double>& values)
{
    if (mPending.empty())
        return false;
    values.insert(values.end(), mPending.begin(), mPending.end());
    mPending.clear();
    return true;
}

void QtOnBoardSensorDriver::ReleaseDevice()
{
    mSensor.reset();
    mPending.clear();
}
