#pragma once

#include "framework/core/events/ZEventHandlerHost.h"

#include <cstdint>

class ZDataBundle;

namespace ZData {
class IDataBundle;
class ZInputDataSetChangedEventArgs;
class ZInputDataSetDeletedEventArgs;
class ZInputDataSourceChangedEventArgs;
class ZInputDataSourceDeletedEventArgs;
class ZInputDataSourceReplacedEventArgs;
class ZInputNumberFormatterChangedEventArgs;
class ZInputUnitChangedEventArgs;
} // namespace ZData

// The input events of an analysis bundle's inner bundle raised again as the analysis bundle's own,
// with the analysis bundle as sender and the arguments unchanged. The analysis bundle owns the relay
// and ends it (Detach) before it lets its inner bundle go. Main thread only.
class ZInnerBundleRelay : public ZEventHandlerHost
{
public:
    enum Event : uint32_t {
        SourceDeleted = 0x1,
        SourceRestored = 0x2,
        DataSetTracked = 0x4,
        SourceChanged = 0x8,
        DataSetChanged = 0x10,
        NumberFormatterChanged = 0x20,
        SourceReplaced = 0x40,
        DataSetDeleted = 0x80,
        DataSetRestored = 0x100,
        UnitChanged = 0x200
    };

    explicit ZInnerBundleRelay(ZDataBundle& outer);
    ~ZInnerBundleRelay() override;

    // Subscribes to the events named; a subscription that exists is not added again.
    void Attach(ZData::IDataBundle& inner, uint32_t events);
    void Detach();

private:
    void OnSourceDeleted(ZData::IDataBundle&, ZData::ZInputDataSourceDeletedEventArgs& args);
    void OnSourceRestored(ZData::IDataBundle&, ZData::ZInputDataSourceChangedEventArgs& args);
    void OnDataSetTracked(ZData::IDataBundle&, ZData::ZInputDataSetChangedEventArgs& args);
    void OnSourceChanged(ZData::IDataBundle&, ZData::ZInputDataSourceChangedEventArgs& args);
    void OnDataSetChanged(ZData::IDataBundle&, ZData::ZInputDataSetChangedEventArgs& args);
    void OnNumberFormatterChanged(ZData::IDataBundle&, ZData::ZInputNumberFormatterChangedEventArgs& args);
    void OnSourceReplaced(ZData::IDataBundle&, ZData::ZInputDataSourceReplacedEventArgs& args);
    void OnDataSetDeleted(ZData::IDataBundle&, ZData::ZInputDataSetDeletedEventArgs& args);
    void OnDataSetRestored(ZData::IDataBundle&, ZData::ZInputDataSetChangedEventArgs& args);
    void OnUnitChanged(ZData::IDataBundle&, ZData::ZInputUnitChangedEventArgs& args);

    ZDataBundle& mOuter;
    ZData::IDataBundle* mInner = nullptr;
    uint32_t mEvents = 0;
};
