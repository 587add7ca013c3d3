#pragma once
#include "tests/support/timing/TestClock.h"
#include "tests/support/usb/SimulatedBusFixture.h"
#include "tests/support/usb/SimulatedFirmwareTarget.h"

#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/firmware/FirmwareProcedureTable.h"
#include "hardware/firmware/FirmwareTable.h"
#include "hardware/firmware/FirmwareUpgradeManager.h"
#include "hardware/firmware/OrvikFirmwareDevice.h"
#include "hardware/firmware/OrvikFirmwareUpgradeRequestEventArgs.h"
#include "hardware/firmware/OrvikFirmwareUpgradeStatusEventArgs.h"
#include "hardware/transports/usb/UsbDriverEventHandler.h"
#include "hardware/transports/usb/UsbDriverMgrList.h"

#include <QBuffer>
#include <QTest>

#include <functional>

// The firmware manager between a simulated bus and a listener that plays the hardware manager's part:
// an arrival is asked whether it is in an upgrade and registered, a removal unregisters, and a cycle
// is the connection poll (the buses are left alone while a step runs). The function generator's image
// (type 18) is shipped at 2.5. The requests and statuses heard are kept; the answer to a request is
// the test's.
class FirmwareUpgradeManagerFixture : public SimulatedBusFixture,
                                      public ZEventHandlerHost,
                                      public UsbDriverEventHandler
{
protected:
    static constexpr uint32_t FunctionGenerator = 10;

    void SetUp() override
    {
        SimulatedBusFixture::SetUp();
        mManager = FirmwareUpgradeManager::Instance();
        QByteArray versions = QByteArray(FirmwareTable::FindRow(18)->mFileName) + " 2.5\n";
        QBuffer file(&versions);
        file.open(QIODevice::ReadOnly);
        FirmwareTable::ReadVersions(file);
    }
    void TearDown() override
    {
        Listen(false);
        FirmwareUpgradeManager::Destroy();
        for (uint32_t id : mProcedureIds)
            FirmwareProcedureTable::Unregister(id);
        FirmwareTable::ResetVersions();
        SimulatedBusFixture::TearDown();
    }

    void Listen(bool listen = true)
    {
        const ZTwoArgDelegate onRequest(this, &FirmwareUpgradeManagerFixture::OnRequest);
        const ZTwoArgDelegate onStatus(this, &FirmwareUpgradeManagerFixture::OnStatus);
        if (listen) {
            mManager->UpgradeRequest.AddHandler(onRequest);
            mManager->UpgradeStatus.AddHandler(onStatus);
        } else {
            mManager->UpgradeRequest.RemoveHandler(onRequest);
            mManager->UpgradeStatus.RemoveHandler(onStatus);
        }
    }
    void Procedure(uint32_t deviceId, FirmwareProcedureTable::Procedure procedure)
    {
        mProcedureIds.append(deviceId);
        FirmwareProcedureTable::Register(deviceId, std::move(procedure));
    }

    // A function generator on the bus running that version.
    std::shared_ptr<SimulatedFirmwareTarget> Plug(int major, int minor, int product = FunctionGenerator)
    {
        auto target = std::make_shared<SimulatedFirmwareTarget>(Maker(), product);
        target->SetInfo(major, minor, "running");
        mBus.Plug(target);
        mTargets.append(target);
        return target;
    }
    // A target told to restart re-enumerates (unplugged and plugged in again) before the bus is polled.
    void Cycle()
    {
        if (!mManager->IsStepRunning()) {
            for (const std::shared_ptr<SimulatedFirmwareTarget>& target : qAsConst(mTargets)) {
                if (target->TakeRestart()) {
                    mBus.Unplug(target);
                    mBus.Plug(target);
                }
            }
            UsbDriverMgrList::PollForConnections(*this);
        }
        mManager->Poll(*this);
    }
    // Cycles, moving the clock on while a worker sleeps on it, until the condition holds.
    bool CycleUntil(const std::function<bool()>& condition)
    {
        return QTest::qWaitFor(
            [&] {
                if (mClock.SleepingThreadCount() > 0)
                    mClock.AdvanceMs(1000);
                Cycle();
                return condition();
            },
            10000);
    }
    OrvikFirmwareDevice* Only() const
    {
        const QVector<OrvikFirmwareDevice*> devices = mManager->CopyDevices();
        return devices.size() == 1 ? devices.first() : nullptr;
    }
    int32_t StateOfOnly() const { return Only() ? Only()->GetState() : -1; }

    bool OnUsbDeviceArrived(UsbDriver* driver) override
    {
        mClaims.append(mManager->IsDeviceInUpgrade(driver));
        mManager->RegisterDevice(driver, nullptr);
        return true;
    }
    bool OnUsbDeviceRemoved(UsbDriver* driver) override
    {
        mManager->UnregisterDevice(driver, nullptr);
        return true;
    }
    void OnRequest(FirmwareUpgradeManager&, OrvikFirmwareUpgradeRequestEventArgs& request)
    {
        mRequests.append(request);
        request.mAccepted = mAccept;
        if (mInsideRequest)
            mInsideRequest();
    }
    void OnStatus(FirmwareUpgradeManager&, OrvikFirmwareUpgradeStatusEventArgs& status)
    {
        mStatuses.append(status);
        if (mCancelHeartbeat && status.mProgress == -1 && !status.mFinished)
            status.mCancel = true;
    }
    QList<int32_t> Progress() const
    {
        QList<int32_t> progress;
        for (const OrvikFirmwareUpgradeStatusEventArgs& status : mStatuses) {
            if (status.mProgress >= 0 && !status.mFinished)
                progress.append(status.mProgress);
        }
        return progress;
    }

    TestClock mClock;
    FirmwareUpgradeManager* mManager = nullptr;
    QList<uint32_t> mProcedureIds;
    QList<std::shared_ptr<SimulatedFirmwareTarget>> mTargets;
    QList<bool> mClaims;
    QList<OrvikFirmwareUpgradeRequestEventArgs> mRequests;
    QList<OrvikFirmwareUpgradeStatusEventArgs> mStatuses;
    bool mAccept = true;
    bool mCancelHeartbeat = false;
    std::function<void()> mInsideRequest;
};
