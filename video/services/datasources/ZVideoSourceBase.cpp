/*
 * Supplies the neutral answers a video source inherits for collection, replay and run sets, so
 * that a source overrides just the calls it acts on. The constructor sets the id and the units.
 * Binding stores one video measurement, through which the current sensor hardware is later asked
 * for the camera.
 */
#include "video/services/datasources/ZVideoSourceBase.h"

#include "_OrvikDataCommonLib/CrossPlatform/measurements/ISensorHardware.h"

ZVideoSourceBase::ZVideoSourceBase(const QUuid& euid)
{
    SetEUID(euid);
    StoreUnits(0, 0);
}

void ZVideoSourceBase::BeginRun(const QUuid&, int32_t, int32_t, int32_t)
{
}

void ZVideoSourceBase::PreStartEnded(double, bool, int32_t)
{
}

void ZVideoSourceBase::EndRun()
{
}

void ZVideoSourceBase::SelectReplaySet(const QUuid&, ZData::IDataReplayControl*)
{
}

void ZVideoSourceBase::ClearReplaySet()
{
}

void ZVideoSourceBase::DeleteRunSet(const QUuid&, bool)
{
}

void ZVideoSourceBase::UndeleteRunSet(const QUuid&)
{
}

QUuid ZVideoSourceBase::FindRunSetId(int32_t, int32_t) const
{
    return QUuid();
}

bool ZVideoSourceBase::HasDataSets() const
{
    return false;
}

bool ZVideoSourceBase::BindVideoMeasurement(Korvel::IVideoMeasurement* measurement)
{
    if (!measurement || mVideoMeasurement)
        return false;
    mVideoMeasurement = measurement;
    return true;
}

Korvel::IVideoSensor* ZVideoSourceBase::BoundVideoSensor() const
{
    // Asked anew at each call and not cached, so null also comes back when no hardware is current
    // or its read fails.
    ZData::ISensorHardware* hardware = ZData::ISensorHardware::Current();
    ZData::ISensorHardware::VideoMeasurement facts;
    if (!mVideoMeasurement || !hardware || !hardware->ReadVideoMeasurement(*mVideoMeasurement, facts))
        return nullptr;
    return facts.mSensor;
}
