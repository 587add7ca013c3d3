#include "tests/support/data/StubReplayControl.h"
#include "tests/video/services/datasources/VideoSourceFixture.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZTextValue.h"
#include "video/services/datasources/ZVideoSnapshotDataSource.h"
#include "video/services/datasources/ZVideoSnapshotSet.h"

#include <QElapsedTimer>

#include <algorithm>
#include <atomic>
#include <limits>
#include <random>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Each data-changed event of a set as "appended 0-2" or "deleted 1-1", with " replay" for those the
// replay caused.
class DataChangeLog : public ZEventHandlerHost
{
public:
    explicit DataChangeLog(ZData::IDataRead& read)
    {
        read.DataChanged.AddHandler(ZTwoArgDelegate(this, &DataChangeLog::OnChanged));
    }
    void OnChanged(ZData::IDataRead&, ZData::ZDataChangedEventArgs& args)
    {
        mEvents << QStringLiteral("%1 %2-%3%4")
                       .arg(args.mChangeType == ZData::ChangeAppended ? "appended" : "deleted")
                       .arg(args.mFirstIndex)
                       .arg(args.mLastIndex)
                       .arg(args.mFromReplay   ? " replay"
                               : args.mPrimary ? ""
                                               : " ?");
    }
    QStringList Take()
    {
        QStringList events = mEvents;
        mEvents.clear();
        return events;
    }
    QStringList mEvents;
};

class ZVideoSnapshotSetTest : public VideoSourceTest
{
protected:
    void SetUp() override
    {
        VideoSourceTest::SetUp();
        mOwner = std::make_unique<ZVideoSnapshotDataSource>(QUuid::createUuid(), true);
    }
    void TearDown() override
    {
        mOwner.reset();
        VideoSourceTest::TearDown();
    }
    std::unique_ptr<ZVideoSnapshotSet> MakeSet(
        const QUuid& runId = QUuid::createUuid(), uint32_t runNumber = 1)
    {
        return std::make_unique<ZVideoSnapshotSet>(
            runId, runNumber, ZVideoSnapshotSet::DataGroupRun, false, mOwner.get());
    }
    static QString TextAt(ZVideoSnapshotSet& set, uint32_t index)
    {
        ZTextValue text;
        return set.GetDisplayValueFull(index, text) == ZData::NoError ? text.GetText() : QStringLiteral("?");
    }
    static double TimeAt(ZVideoSnapshotSet& set, uint32_t index)
    {
        ZDataValue time;
        return set.GetIndependentValueFull(index, time) == ZData::NoError
            ? time.GetValue()
            : std::numeric_limits<double>::quiet_NaN();
    }

    std::unique_ptr<ZVideoSnapshotDataSource> mOwner;
};

TEST_F(ZVideoSnapshotSetTest, SnapshotsAppearAndDisappearAsTheReplayPassesThem)
{
    std::unique_ptr<ZVideoSnapshotSet> set = MakeSet();
    DataChangeLog log(*set);
    set->AddSnapshot(1.0, QStringLiteral("images/a.png"));
    set->AddSnapshot(2.0, QStringLiteral("images/b.png"));
    set->AddSnapshot(3.0, QStringLiteral("images/c.png"));
    EXPECT_EQ(log.Take(), (QStringList { "appended 0-0", "appended 1-1", "appended 2-2" }));

    StubReplayControl replay;
    set->BeginReplay(&replay);
    EXPECT_TRUE(set->IsReplayLimited());
    EXPECT_EQ(set->GetCount(), 3u);
    const struct
    {
        double mTime;
        uint32_t mCount;
        QStringList mEvents;
    } steps[] = {
        { 0.5, 0, { "deleted 0-2 replay" } },
        { 2.0, 2, { "appended 0-1 replay" } },
        { 2.5, 2, {} },
        { 5.0, 3, { "appended 2-2 replay" } },
        { 1.5, 1, { "deleted 1-2 replay" } },
        { 2.0, 2, { "appended 1-1 replay" } },
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.mTime);
        replay.MoveTo(step.mTime);
        EXPECT_EQ(set->GetCount(), step.mCount);
        EXPECT_EQ(log.Take(), step.mEvents);
    }

    // At 2 s the third picture is hidden from the normal reads only.
    ZTextValue text;
    ZDataValue time;
    EXPECT_EQ(set->GetDisplayValue(2, text), uint32_t(ZData::InvalidIndex));
    EXPECT_EQ(set->GetIndependentValue(2, time), uint32_t(ZData::InvalidIndex));
    EXPECT_EQ(set->GetFullCount(), 3u);
    EXPECT_EQ(TextAt(*set, 2), QStringLiteral("images/c.png"));
    EXPECT_EQ(TimeAt(*set, 2), 3.0);
    uint32_t index = 0;
    EXPECT_EQ(set->GetDisplayValueAt(ZDataValue::MakeSet(3.0), index, text), uint32_t(ZData::NoError));
    EXPECT_EQ(index, 2u);
    EXPECT_EQ(set->GetLastDisplayValue(text), uint32_t(ZData::NoError));
    EXPECT_EQ(text.GetText(), QStringLiteral("images/b.png"));
    EXPECT_EQ(set->FindIndex(ZDataValue::MakeSet(9.0), false, false), 1u);
    EXPECT_EQ(set->FindIndex(ZDataValue::MakeSet(2.5), true, false), uint32_t(ZData::NoIndex));
    uint32_t count = 5;
    QVector<ZTextValue> texts;
    EXPECT_EQ(set->GetDisplayValues(0, count, texts), uint32_t(ZData::NoError));
    EXPECT_EQ(count, 2u);

    // A second replay while one runs changes nothing.
    StubReplayControl other;
    set->BeginReplay(&other);
    other.MoveTo(0.0);
    EXPECT_EQ(set->GetCount(), 2u);

    set->EndReplay();
    EXPECT_FALSE(set->IsReplayLimited());
    EXPECT_EQ(set->GetCount(), 3u);
    EXPECT_EQ(log.Take(), QStringList { "appended 2-2 replay" });
    replay.MoveTo(0.5);
    EXPECT_EQ(set->GetCount(), 3u);
    EXPECT_TRUE(log.Take().isEmpty());
}

TEST_F(ZVideoSnapshotSetTest, ReadsOutsideTheSnapshotsAnswerTheirCodes)
{
    std::unique_ptr<ZVideoSnapshotSet> set = MakeSet();
    ZTextValue text;
    ZDataValue value;
    uint32_t index = 0;
    EXPECT_EQ(set->GetCount(), 0u);
    EXPECT_EQ(set->GetDisplayValue(0, text), uint32_t(ZData::InvalidIndex));
    EXPECT_EQ(set->GetLastDisplayValue(text), uint32_t(ZData::ValueNotFound));
    EXPECT_EQ(set->GetDisplayValueAt(ZDataValue::MakeSet(1.0), index, text), uint32_t(ZData::ValueNotFound));
    EXPECT_EQ(index, uint32_t(ZData::NoIndex));
    set->AddSnapshot(1.0, QStringLiteral("images/a.png"));
    EXPECT_EQ(set->GetValue(0, value), uint32_t(ZData::InvalidOperation));
    EXPECT_EQ(set->GetValueFull(0, value), ZVideoSnapshotSet::NotSupported);
    EXPECT_EQ(set->GetIndexOf(ZDataValue::MakeSet(1.0 + 1e-9)), 0u);
    EXPECT_EQ(set->GetIndexOf(ZDataValue::MakeSet(1.5)), uint32_t(ZData::NoIndex));
    EXPECT_EQ(set->GetDataRead(), set.get());
    EXPECT_TRUE(set->HasData());
}

TEST_F(ZVideoSnapshotSetTest, SavedSnapshotsComeBackCheckedSortedAndWithTheirNameAndSymbol)
{
    const QUuid runId = QUuid::createUuid();
    std::unique_ptr<ZVideoSnapshotSet> set
        = std::make_unique<ZVideoSnapshotSet>(runId, 3, ZVideoSnapshotSet::DataGroupNone, true, mOwner.get());
    set->SetName(QStringLiteral("Melting"));
    set->AddSnapshot(2.0, QStringLiteral("images/b.png"));
    set->AddSnapshot(std::numeric_limits<double>::quiet_NaN(), QStringLiteral("images/lost.png"));
    set->AddSnapshot(1.0, QStringLiteral("images/../main.xml"));
    set->AddSnapshot(3.0, QStringLiteral("images/c.png"));
    set->SetSyncOffset(-0.5);
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("VideoSnapshotSet"));
    document.appendChild(element);
    set->Save(element);
    EXPECT_EQ(element.attribute(QStringLiteral("VideoSnapshotSetSyncOffset")), QStringLiteral("-0.5"));
    // As when the experiment is opened again: the value files stay, the set goes.
    const ZDataSymbol symbol = set->GetSymbol();
    set->KeepStorageFiles();
    set.reset();

    auto loaded = std::make_unique<ZVideoSnapshotSet>(
        QUuid(), 0, ZVideoSnapshotSet::DataGroupNone, false, mOwner.get());
    loaded->Load(element);
    EXPECT_EQ(loaded->GetID(), runId);
    EXPECT_EQ(loaded->GetDataGroupNumber(), 3u);
    EXPECT_EQ(loaded->GetName(), QStringLiteral("Melting"));
    EXPECT_TRUE(loaded->IsReadOnly());
    EXPECT_TRUE(loaded->GetSymbol() == symbol);
    EXPECT_DOUBLE_EQ(loaded->GetSyncOffset(), -0.5);
    ASSERT_EQ(loaded->GetFullCount(), 3u);
    const QStringList texts = { TextAt(*loaded, 0), TextAt(*loaded, 1), TextAt(*loaded, 2) };
    // The path that leaves "images" is a missing picture.
    EXPECT_EQ(texts, (QStringList { "", "images/b.png", "images/c.png" }));
    EXPECT_EQ(TimeAt(*loaded, 0), 1.0);
    EXPECT_EQ(TimeAt(*loaded, 2), 3.0);
    // The search needs ascending times.
    EXPECT_EQ(loaded->FindIndex(ZDataValue::MakeSet(2.5), false, true), 1u);

    element.setAttribute(QStringLiteral("VideoSnapshotSetSyncOffset"), QStringLiteral("2e12"));
    loaded->Load(element);
    EXPECT_EQ(loaded->GetSyncOffset(), 0.0);
}

// A reader on another thread sees every snapshot whole while the main thread appends; the main
// thread's own listeners may read, and another thread may read from them, as no lock is held.
TEST_F(ZVideoSnapshotSetTest, ReadersOnOtherThreadsSeeWholeSnapshotsWhileTheyAreAdded)
{
    std::unique_ptr<ZVideoSnapshotSet> set = MakeSet();
    constexpr uint32_t Snapshots = 400;
    std::atomic<bool> done { false };
    std::atomic<uint32_t> torn { 0 };
    std::thread reader([&] {
        while (!done.load()) {
            const uint32_t count = set->GetCount();
            if (count == 0)
                continue;
            ZTextValue text;
            ZDataValue time;
            const uint32_t last = count - 1;
            if (set->GetDisplayValue(last, text) != ZData::NoError
                || set->GetIndependentValue(last, time) != ZData::NoError
                || text.GetText() != QStringLiteral("images/%1.png").arg(last)
                || time.GetValue() != double(last))
                ++torn;
        }
    });
    struct Listener : ZEventHandlerHost
    {
        void OnChanged(ZData::IDataRead& read, ZData::ZDataChangedEventArgs&)
        {
            uint32_t seen = 0;
            std::thread other([&] { seen = read.GetCount(); });
            other.join();
            mSeen = seen;
        }
        uint32_t mSeen = 0;
    } listener;
    set->DataChanged.AddHandler(ZTwoArgDelegate(&listener, &Listener::OnChanged));
    for (uint32_t i = 0; i < Snapshots; ++i)
        set->AddSnapshot(double(i), QStringLiteral("images/%1.png").arg(i));
    done.store(true);
    reader.join();
    EXPECT_EQ(torn.load(), 0u);
    EXPECT_EQ(listener.mSeen, Snapshots);
}

// The replay moves the visible count at its update rate: one search per update over the stored
// times, compared with a plain search over the same times in a vector.
TEST_F(ZVideoSnapshotSetTest, AReplayUpdateCostsOneSearch)
{
    constexpr int Count = 10000;
    constexpr int Updates = 4000;
    std::unique_ptr<ZVideoSnapshotSet> set = MakeSet();
    std::vector<double> times;
    for (int i = 0; i < Count; ++i) {
        times.push_back(0.01 * i);
        set->AddSnapshot(times.back(), QStringLiteral("images/s.png"));
    }
    std::mt19937 random(7);
    std::uniform_real_distribution<double> anywhere(0.0, 0.01 * Count);
    std::vector<double> replayTimes(Updates);
    for (double& t : replayTimes)
        t = anywhere(random);

    StubReplayControl replay;
    set->BeginReplay(&replay);
    QElapsedTimer clock;
    clock.start();
    for (double t : replayTimes)
        replay.MoveTo(t);
    const double setMicroseconds = double(clock.nsecsElapsed()) / 1000.0 / Updates;
    EXPECT_EQ(set->GetCount(),
        uint32_t(std::upper_bound(times.begin(), times.end(), replayTimes.back()) - times.begin()));

    size_t sum = 0;
    clock.restart();
    for (double t : replayTimes)
        sum += size_t(std::upper_bound(times.begin(), times.end(), t) - times.begin());
    const double plainMicroseconds = std::max(double(clock.nsecsElapsed()) / 1000.0 / Updates, 1e-3);
    RecordProperty("update_us", QString::number(setMicroseconds, 'f', 3).toStdString());
    RecordProperty("plain_us", QString::number(plainMicroseconds, 'f', 3).toStdString());
    std::printf(
        "replay update %.3f us, plain search %.3f us (%zu)\n", setMicroseconds, plainMicroseconds, sum % 10);
    EXPECT_LT(setMicroseconds, 50.0);
    set->EndReplay();
}

} // namespace
