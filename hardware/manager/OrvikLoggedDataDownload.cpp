/*
 * Steps through a queue of interfaces: Begin fills it, each Poll either advances the running
 * wireless export or starts the next interface, and Finish or Cancel empties it. mNext is the
 * index of the next interface to start, and mRunning is set while a wireless export spans several
 * polls. The pointers are kept between polls, so they are checked with HoldsInterface before they
 * are used.
 */
#include "hardware/manager/OrvikLoggedDataDownload.h"

#include "hardware/interfaces/wireless/BLEInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikInterface.h"

#include <QDebug>

OrvikLoggedDataDownload::OrvikLoggedDataDownload(OrvikHardware& hub)
    : mHub(hub)
{
}

OrvikLoggedDataDownload::~OrvikLoggedDataDownload()
{
    Cancel();
}

bool OrvikLoggedDataDownload::Begin(const QVector<Korvel::ISensor*>& devices)
{
    // Stops an export still under way before its queue is replaced.
    Cancel();
    mInterfaces = mHub.InterfacesOfSensors(devices);
    mNext = 0;
    if (mInterfaces.isEmpty()) {
        qWarning("OrvikHardware::HarvestLoggedData : no device of the harvest sits on an interface");
        return false;
    }
    return true;
}

Korvel::ILoggedDataDownload::Progress OrvikLoggedDataDownload::Poll()
{
    if (mRunning) {
        // The interface may have gone while the polls ran.
        if (!mHub.HoldsInterface(mRunning)) {
            qWarning("OrvikHardware::HarvestLoggedData : the interface went away during the download");
            mRunning = nullptr;
            return Finish(Failed);
        }
        const BLEInterface::LogExportState state = mRunning->StepLogExport();
        if (state == BLEInterface::LogExportState::Running)
            return Running;
        // Cleared here because Finish resets the queue but not mRunning.
        mRunning = nullptr;
        if (state == BLEInterface::LogExportState::Failed)
            return Finish(Failed);
        // The next interface waits for the next poll. With two interfaces, mNext is 1 after the
        // first, so this returns Running.
        return mNext < mInterfaces.size() ? Running : Finish(Done);
    }
    if (mNext >= mInterfaces.size())
        return Finish(Done);
    OrvikInterface* iface = mInterfaces[mNext++];
    if (!mHub.HoldsInterface(iface))
        return Finish(Failed);
    if (auto* wireless = dynamic_cast<BLEInterface*>(iface)) {
        const BLEInterface::LogExportState state = wireless->BeginLogExport(false);
        if (state == BLEInterface::LogExportState::Failed)
            return Finish(Failed);
        // Any state but Running or Failed counts as complete, and mRunning stays null.
        if (state == BLEInterface::LogExportState::Running)
            mRunning = wireless;
    } else if (!iface->ExportLogData(false)) {
        return Finish(Failed);
    }
    return mRunning || mNext < mInterfaces.size() ? Running : Finish(Done);
}

void OrvikLoggedDataDownload::Cancel()
{
    // An interface the hub no longer holds is dropped without a call on it.
    if (mRunning && mHub.HoldsInterface(mRunning))
        mRunning->CancelLogExport();
    mRunning = nullptr;
    mInterfaces.clear();
    mNext = 0;
}

Korvel::ILoggedDataDownload::Progress OrvikLoggedDataDownload::Finish(Progress outcome)
{
    mInterfaces.clear();
    mNext = 0;
    return outcome;
}
