/*
 * Sends blocks of time and value pairs from a stream to a listener and checks that they arrive
 * until the listener is destroyed. The collector derives from ZEventHandlerHost, and the end of
 * its scope leaves the event with no handlers, so a later flush reaches nobody.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/stream/IDataStreamProvider.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
class FlushingStream : public Korvel::IDataStreamProvider
{
public:
    void Flush(const std::vector<double>& pairs)
    {
        // Pairs lie flat as time, value, so four doubles make a count of 2.
        Korvel::ZNewDataEventArgs args(pairs.data(), static_cast<int32_t>(pairs.size() / 2));
        if (NewDataEvent.HandlerCount() > 0)
            NewDataEvent.Raise(*this, args);
    }
};

// Copies what it keeps, as listeners must: the pairs belong to the sender.
class Collector : public ZEventHandlerHost
{
public:
    void OnNewData(Korvel::IDataStreamProvider&, Korvel::ZNewDataEventArgs& args)
    {
        for (int32_t i = 0; i < args.mCount; ++i)
            mSamples.push_back({ args.TimeAt(i), args.ValueAt(i) });
    }
    std::vector<std::pair<double, double>> mSamples;
};

TEST(IDataStreamProviderTest, BlocksReachListenersUntilTheyLeave)
{
    FlushingStream stream;
    {
        Collector collector;
        stream.NewDataEvent.AddHandler(ZTwoArgDelegate(&collector, &Collector::OnNewData));
        stream.Flush({ 0.0, 1.5, 0.1, 2.5 });
        stream.Flush({});
        ASSERT_EQ(collector.mSamples.size(), 2u);
        EXPECT_EQ(collector.mSamples[1], std::make_pair(0.1, 2.5));
    }
    EXPECT_EQ(stream.NewDataEvent.HandlerCount(), 0);
    stream.Flush({ 0.2, 3.0 });
    // A null block gets a count of 0 whatever count was passed.
    Korvel::ZNewDataEventArgs none(nullptr, 5);
    EXPECT_EQ(none.mCount, 0);
}
} // namespace
