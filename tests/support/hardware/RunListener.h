/*
 * The listener subscribes to the hub's events when it is built and to a measurement's new data in
 * Follow, then collects what arrives in lists and a counter that a test can read directly. Samples
 * go into vectors supplied by the caller and held by pointer, so these must stay alive as long as
 * data can arrive.
 */
#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/stream/ZNewDataEventArgs.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/ErrorEventArgs.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include <QStringList>
#include <QVector>

// What a measurement publishes, and the hub's errors.
class RunListener : public ZEventHandlerHost
{
public:
    explicit RunListener(OrvikHardware& hub)
    {
        hub.OnError.AddHandler(ZTwoArgDelegate(this, &RunListener::OnError));
        hub.OnSamplingStopped.AddHandler(ZTwoArgDelegate(this, &RunListener::OnStopped));
        hub.OnTriggerFired.AddHandler(ZOneArgDelegate(this, &RunListener::OnTriggerFired));
    }
    void Follow(OrvikMeasurement* measurement, QVector<double>* times, QVector<double>* values)
    {
        mFollowed.append({ measurement, times, values });
        // The entry is stored before the handler is added, so the first event already finds its
        // vectors.
        measurement->NewDataEvent.AddHandler(ZTwoArgDelegate(this, &RunListener::OnNewData));
    }

    QStringList mErrors;
    int mStops = 0;
    QVector<int> mTriggersFired;

private:
    struct Followed
    {
        OrvikMeasurement* measurement;
        QVector<double>* times;
        QVector<double>* values;
    };
    void OnTriggerFired(int value) { mTriggersFired.append(value); }
    void OnError(Korvel::IKorvel&, Korvel::ErrorEventArgs& arguments)
    {
        mErrors.append(QStringLiteral("%1 %2").arg(arguments.mErrorCode).arg(arguments.mStopSampling));
    }
    void OnStopped(Korvel::IKorvel&, const ZEventArgs&) { ++mStops; }
    void OnNewData(Korvel::IDataStreamProvider& source, Korvel::ZNewDataEventArgs& arguments)
    {
        for (const Followed& followed : qAsConst(mFollowed)) {
            // One handler serves all followed measurements, and the address of the stream provider
            // tells them apart. The search goes on after a match, so each entry with that provider
            // gets the samples.
            if (followed.measurement->GetDataStreamProvider() != &source)
                continue;
            // Both vectors grow together, so an index names the time and value of one sample; a
            // batch of five adds five to each.
            for (int32_t i = 0; i < arguments.mCount; ++i) {
                followed.times->append(arguments.TimeAt(i));
                followed.values->append(arguments.ValueAt(i));
            }
        }
    }

    QVector<Followed> mFollowed;
};
