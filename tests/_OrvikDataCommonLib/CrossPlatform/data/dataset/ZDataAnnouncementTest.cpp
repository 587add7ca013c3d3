#include "tests/_OrvikDataCommonLib/CrossPlatform/data/dataset/DataSetFixtures.h"
#include "tests/support/data/StubDataSetContainer.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataAnnouncement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QStringList>

#include <functional>
#include <memory>

using namespace ZData;

namespace {
// One of a data set's listeners: it notes each change it hears and reads the rows an append names.
// The one that meets the stop ends the run, as the stop condition does, by cutting it at a time.
class RowReader : public ZEventHandlerHost
{
public:
    RowReader(ZDataSet& dataSet, QString name, QStringList& heard)
        : mName(std::move(name))
        , mHeard(heard)
    {
        dataSet.DataSetChanged.AddHandler(ZTwoArgDelegate(this, &RowReader::OnChanged));
    }
    void OnChanged(ZDataSet& dataSet, ZDataChangedEventArgs& args)
    {
        QString note = QStringLiteral("%1 %2 %3..%4")
                           .arg(mName, args.mChangeType == ChangeAppended ? "append" : "cut")
                           .arg(args.mFirstIndex)
                           .arg(args.mLastIndex);
        if (args.mChangeType == ChangeAppended) {
            uint32_t count = uint32_t(args.mLastIndex - args.mFirstIndex + 1);
            QVector<ZDataValue> rows;
            const uint32_t read = dataSet.GetValues(uint32_t(args.mFirstIndex), count, rows);
            note += read == NoError && count == uint32_t(rows.size()) ? " read" : " unread";
        }
        mHeard << note;
        if (mEndsTheRunAt && args.mChangeType == ChangeAppended)
            ZDataAnnouncement::RunWhenSettled([&dataSet, at = *mEndsTheRunAt] { dataSet.SetEndTime(at); });
    }
    std::unique_ptr<double> mEndsTheRunAt;

private:
    const QString mName;
    QStringList& mHeard;
};

class ZDataAnnouncementTest : public StagingFolderTest
{
protected:
    StubDataSetContainer mContainer;
};
} // namespace

// The listener in the middle meets the stop while an append is told: the run is cut at the stop once
// the listener after it has read the appended rows too, and every listener hears the cut after the
// append.
TEST_F(ZDataAnnouncementTest, ARunEndedWhileItsRowsAreToldIsCutOnceEveryListenerReadThem)
{
    ZDataSet run(QUuid::createUuid(), 1u, ZDataSet::DataGroupRun, false, ZDataSet::IndVarTime, MakeCache({}),
        MakeCache({}), &mContainer);
    QStringList heard;
    RowReader first(run, QStringLiteral("first"), heard);
    RowReader stop(run, QStringLiteral("stop"), heard);
    RowReader last(run, QStringLiteral("last"), heard);
    stop.mEndsTheRunAt = std::make_unique<double>(5.0);
    QVector<ZDataValue> times;
    QVector<ZDataValue> values;
    for (int i = 0; i < 10; ++i) {
        times << ZDataValue::MakeSet(i);
        values << ZDataValue::MakeSet(100.0 * i);
    }
    ASSERT_EQ(run.AppendValues(times, values), NoError);
    EXPECT_EQ(heard,
        (QStringList { "first append 0..9 read", "stop append 0..9 read", "last append 0..9 read",
            "first cut 6..9", "stop cut 6..9", "last cut 6..9" }));
    EXPECT_EQ(run.GetCount(), 6u);
    EXPECT_FALSE(ZDataAnnouncement::IsUnderWay());
}

// Outside an announcement a task runs at once; inside, after it, in the order given; a task given by a
// task runs after that one, not inside it.
TEST_F(ZDataAnnouncementTest, TasksRunOnceTheOutermostAnnouncementEndsInTheirOrder)
{
    QStringList ran;
    ZDataAnnouncement::RunWhenSettled([&] { ran << QStringLiteral("alone"); });
    EXPECT_EQ(ran, QStringList { "alone" });
    {
        const ZDataAnnouncement::Scope outer;
        ZDataAnnouncement::RunWhenSettled([&] {
            ran << QStringLiteral("a");
            ZDataAnnouncement::RunWhenSettled([&] { ran << QStringLiteral("a's"); });
            ran << QStringLiteral("a ends");
        });
        {
            const ZDataAnnouncement::Scope inner;
            ZDataAnnouncement::RunWhenSettled([&] { ran << QStringLiteral("b"); });
        }
        EXPECT_TRUE(ZDataAnnouncement::IsUnderWay());
        EXPECT_EQ(ran, QStringList { "alone" }) << "nothing runs inside the announcement";
    }
    EXPECT_EQ(ran, (QStringList { "alone", "a", "a ends", "b", "a's" }));
}
