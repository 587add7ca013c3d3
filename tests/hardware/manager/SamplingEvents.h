/*
 * Writes the hub's sampling events and those of chosen measurements into a shared journal as short
 * texts, so a test can compare their order with the interface calls recorded there. The hub's
 * events are heard from construction on, a measurement's only after Follow. Published data does
 * not go into the journal but is collected as times and values.
 */
#pragma once
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/manager/IInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/ErrorEventArgs.h"
#include "hardware/manager/events/InterfaceEventArgs.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "tests/support/hardware/CallJournal.h"

#include <QVector>

// What the sampling tests hear, written into the test's journal beside the interfaces' calls:
// "Armed", "FrameComplete", "Error <code> <stop>", "Watched <interface identifier or none>", and for
// the measurements followed "Found <name>" and "Complete <name>"; the blocks those publish are kept.
class SamplingEvents : public ZEventHandlerHost
{
public:
    SamplingEvents(OrvikHardware& hub, CallJournal& journal)
        : mJournal(journal)
    {
        hub.OnTriggerArmed.AddHandler(ZOneArgDelegate(this, &SamplingEvents::OnArmed));
        hub.OnFrameComplete.AddHandler(ZOneArgDelegate(this, &SamplingEvents::OnFrameComplete));
        hub.OnError.AddHandler(ZTwoArgDelegate(this, &SamplingEvents::OnError));
        hub.OnWatchedMeasurementEvent.AddHandler(ZTwoArgDelegate(this, &SamplingEvents::OnWatched));
    }

    // The pointer is used at once and must not be null. Blocks published before this call are not
    // collected.
    void Follow(OrvikMeasurement* measurement)
    {
        measurement->TriggerFoundEvent.AddHandler(ZTwoArgDelegate(this, &SamplingEvents::OnFound));
        measurement->CaptureCompleteEvent.AddHandler(ZTwoArgDelegate(this, &SamplingEvents::OnComplete));
        measurement->NewDataEvent.AddHandler(ZTwoArgDelegate(this, &SamplingEvents::OnNewData));
    }

    // Published (time, value) pairs, and the number of samples, of the followed measurements.
    QVector<double> mTimes;
    // Entry i belongs to entry i of mTimes. Several followed measurements share both lists, in the
    // order in which their blocks arrive.
    QVector<double> mValues;

private:
    void OnArmed(int) { mJournal.Add(QStringLiteral("Armed")); }
    void OnFrameComplete(int) { mJournal.Add(QStringLiteral("FrameComplete")); }
    void OnError(Korvel::IKorvel&, Korvel::ErrorEventArgs& arguments)
    {
        // The arguments fill the places from left to right: the code first, then the stop flag.
        mJournal.Add(QStringLiteral("Error %1 %2").arg(arguments.mErrorCode).arg(arguments.mStopSampling));
    }
    void OnWatched(Korvel::IKorvel&, Korvel::InterfaceEventArgs& arguments)
    {
        // The event may carry no interface, so the pointer is tested before its identifier is
        // read.
        mJournal.Add(
            QStringLiteral("Watched %1")
                .arg(arguments.mInterface ? arguments.mInterface->GetIdentifier() : QStringLiteral("none")));
    }
    void OnFound(Korvel::IKorvel&, Korvel::MeasurementEventArgs& arguments)
    {
        mJournal.Add(QStringLiteral("Found ") + arguments.mMeasurement->GetName());
    }
    void OnComplete(Korvel::IKorvel&, Korvel::MeasurementEventArgs& arguments)
    {
        mJournal.Add(QStringLiteral("Complete ") + arguments.mMeasurement->GetName());
    }
    void OnNewData(Korvel::IDataStreamProvider&, Korvel::ZNewDataEventArgs& arguments)
    {
        // Appends instead of replacing: blocks of 5 and 3 samples leave 8 entries in each list.
        for (int32_t i = 0; i < arguments.mCount; ++i) {
            mTimes.append(arguments.TimeAt(i));
            mValues.append(arguments.ValueAt(i));
        }
    }

    // Held by reference, so the journal has to outlive this object.
    CallJournal& mJournal;
};
