/*
 * Puts one announced sensor on channel 0 of a connected interface, with a hub, the repository
 * singleton and the controller singleton around it. Tests act on the controller or raise hub
 * events, then read collected data back through the repository: the sensor's measurement gives an
 * EUID, that finds the repository's measurement, and a run's row id finds the data set. The steps
 * of SetUp depend on each other, so their order matters.
 */
#pragma once
#include "tests/hardware/manager/HubRepositoryFixture.h"
#include "tests/support/hardware/RecordingInterface.h"
#include "tests/support/hardware/SamplingCatalog.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZSensorMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikMeasurement.h"

// A real sensor (the catalog's slow probe) on a scripted interface beside the repository, with the
// controller listening to the hub.
class ProbeOnHubFixture : public HubRepositoryFixture
{
protected:
    void SetUp() override
    {
        HubRepositoryFixture::SetUp();
        ASSERT_TRUE(LoadCatalog());
        // Forgets numbers handed out by earlier tests, because tests expect the first run to be
        // number 1.
        ZNumberedObjectID::ResetNumberBook();
        mHub = &CreateHardware();
        ZDataRepository::CreateInstance();
        mControl = ZExperimentControl::Instance();
        mControl->Initialize();
        mInterface = AddInterface(QStringLiteral("A"), 4);
        mInterface->SetConnected(true);
        ASSERT_TRUE(mInterface->BuildChannels(SamplingCatalog::InterfaceId));
        mProbe = mInterface->PlaceSensor(SamplingCatalog::SlowSensor, 0);
        ASSERT_NE(mProbe, nullptr);
        mProbe->Announce();
    }
    void TearDown() override
    {
        mControl->Cleanup();
        ZNumberedObjectID::ResetNumberBook();
        HubRepositoryFixture::TearDown();
    }
    // SetUp calls this before the hub exists; a derived fixture can override it to load another
    // catalog.
    virtual bool LoadCatalog() { return SamplingCatalog::Load(); }
    // The repository's measurement of the probe's volts, or null.
    ZSensorMeasurement* VoltsMirror() const
    {
        OrvikMeasurement* volts = mProbe->FindMeasurementById(SamplingCatalog::VoltsMeasurement);
        return volts
            ? dynamic_cast<ZSensorMeasurement*>(ZDataRepository::Instance()->GetDataSource(volts->GetEUID()))
            : nullptr;
    }
    // The data set of the probe's volts in the run, or null.
    ZDataSet* VoltsOfRun(int run) const
    {
        ZSensorMeasurement* mirror = VoltsMirror();
        const QUuid runId = ZDataRepository::GetDataParameterManager()->GetRunRowId(uint32_t(run));
        // A run without a row has a null id, so an unknown run number ends as null here.
        return mirror && !runId.isNull() ? mirror->LookupDataSet(runId) : nullptr;
    }

    OrvikHardware* mHub = nullptr;
    ZExperimentControl* mControl = nullptr;
    RecordingInterface* mInterface = nullptr;
    OrvikSensor* mProbe = nullptr;
};
