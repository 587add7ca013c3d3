#include "hardware/transports/onboard/OnBoardDriverSet.h"

#include "hardware/transports/onboard/QtOnBoardSensorDriver.h"
#include "hardware/transports/onboard/QtOnBoardSoundDriver.h"

#include <QCoreApplication>
#include <QDebug>

namespace {

struct ComputerDrivers
{
    QtOnBoardSensorDriver mAccelerometer { QtOnBoardSensorDriver::Kind::Accelerometer };
    QtOnBoardSensorDriver mLight { QtOnBoardSensorDriver::Kind::Light };
    QtOnBoardSensorDriver mTemperature { QtOnBoardSensorDriver::Kind::Temperature };
    QtOnBoardSoundDriver mSound;
};

ComputerDrivers* gComputerDrivers = nullptr;

// The drivers hold Qt objects that must go while the application still exists.
void DeleteComputerDrivers()
{
    delete gComputerDrivers;
    gComputerDrivers = nullptr;
}

} // namespace

OnBoardDriverSet OnBoardDriverSet::ForComputer()
{
    if (!gComputerDrivers) {
        if (!QCoreApplication::instance()) {
            qWarning() << "OnBoardDriverSet::ForComputer : asked before the application exists";
            return {};
        }
        gComputerDrivers = new ComputerDrivers;
        qAddPostRoutine(DeleteComputerDrivers);
    }
    return { &gComputerDrivers->mAccelerometer, &gComputerDrivers->mLight, &gComputerDrivers->mTemperature,
        &gComputerDrivers->mSound };
}
