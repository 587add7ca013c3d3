#pragma once

#include "framework/core/events/ZEvent.h"

#include <QUuid>
#include <cstdint>

class ZAlignmentResetEventArgs;
class ZDataInput;

namespace ZData {
class IDataBundle;
}

// What a frame-rate control reads of a bundle it watches: its inputs, its timing and its burst mode.
// Main thread only.
class IBundleDetail
{
public:
    virtual QUuid GetBundleId() const = 0;
    virtual int GetInputCount() const = 0;
    // Null for an index out of range.
    virtual ZDataInput* GetInputAt(int index) const = 0;
    // Of the time reference, else of the bundle's own time input, else 1.0.
    virtual double GetSamplePeriod() = 0;
    // The frame time of the data set behind the time reference for the frame range; 0 without one.
    virtual double GetFrameTime(int first, int last) = 0;
    virtual int GetBundleKind() = 0;
    // Burst (frame) mode: 0 off, 1 complete frames, 2 as data is available.
    virtual void SetBurstMode(int mode) = 0;
    virtual int GetBurstMode() = 0;
    // The kind's face.
    virtual ZData::IDataBundle* GetDataBundle() = 0;
    virtual ~IBundleDetail() = default;

    ZEvent<IBundleDetail&, ZAlignmentResetEventArgs&> mAlignmentResetEvent;
    // Raised first thing in the destructor of the bundle.
    ZEvent<IBundleDetail&> mDetailDestroyedEvent;
};
