/*
 * Takes the repository's independent measurements through one scenario and compares the lines it
 * logs with a stored text. The steps cover the sources present at the start, the master time over
 * two sources, an index measurement over two associated data sets, and a follower whose master is
 * deleted. Their order matters: the built-in sources are listed before any other is registered,
 * and the master is deleted only after the last line that reads it. All lines are compared
 * together at the end.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/measurements/IndependentFixture.h"

#include "framework/core/events/ZTwoArgDelegate.h"

#include <QFile>
#include <QTest>

namespace {
using IndependentVariablesGoldenTest = IndependentMeasurementTest;

// Notes that a source announced its final deletion.
class DeletionWatch : public ZEventHandlerHost
{
public:
    explicit DeletionWatch(ZData::IDataSource& source)
    {
        // The flag is set from inside the event, so the test can poll it while the event loop
        // runs.
        source.Deleted.AddHandler(ZTwoArgDelegate(this, &DeletionWatch::OnDeleted));
    }
    bool mGone = false;

private:
    void OnDeleted(ZData::IDataSource&, ZData::ZDataSourceDeletedEventArgs&) { mGone = true; }
};

// Whether the master's data set of the run keeps its times at a fixed interval, and which.
QString StorageOf(ZTimeMeasurement& time, const QUuid& runId)
{
    // A run the master holds no data set for reads "none", which keeps it apart from one with
    // explicit times.
    ZDataSet* dataSet = time.GetDataSet(runId);
    if (!dataSet)
        return QStringLiteral("none");
    return dataSet->IsIndependentEvenlySpaced()
        ? QStringLiteral("interval %1").arg(dataSet->GetIndependentInterval())
        : QStringLiteral("explicit");
}

TEST_F(IndependentVariablesGoldenTest, AFreshRepositoryWithTwoSourcesWritesTheGoldenText)
{
    QStringList log;
    QStringList types;
    // Read before the test registers its own sources, so the list holds only what the repository
    // brings itself. The line below needs at least two of them.
    for (const ZDataSource* source : Repository().GetSources())
        types << QString::number(source->GetDataSourceType());
    log << QStringLiteral("built-ins: %1 (fixed EUIDs %2 %3)")
               .arg(types.join(' '), Repository().GetSources().at(0)->GetEUID().toString(),
                   Repository().GetSources().at(1)->GetEUID().toString());

    FollowedMeasurement* first = MakeSource();
    FollowedMeasurement* second = MakeSource();
    const QUuid runOne = QUuid::createUuid();
    const QUuid fast = QUuid::createUuid();
    const QUuid odd = QUuid::createUuid();
    AddRun(*first, runOne, 1, { 0.0, 0.5, 1.0 });
    AddRun(*second, runOne, 1, { 0.25, 0.5, 0.75 });
    // The two pairs differ in how their intervals fit: 0.05 goes into 0.1 exactly twice, while
    // 0.03 does not divide 0.1 evenly.
    AddIntervalRun(*first, fast, 2, 0.1, 11);
    AddIntervalRun(*second, fast, 2, 0.05, 21);
    AddIntervalRun(*first, odd, 3, 0.1, 11);
    AddIntervalRun(*second, odd, 3, 0.03, 30);
    Register(first);
    Register(second);
    log << QStringLiteral("time run 1: %1").arg(Joined(ReadTimes(*MasterTime().GetDataSet(runOne))));
    log << QStringLiteral("intervals 0.1+0.05: %1").arg(StorageOf(MasterTime(), fast));
    log << QStringLiteral("intervals 0.1+0.03: %1").arg(StorageOf(MasterTime(), odd));

    ZData::IIndependentMeasurement* index = Repository().CreateBundleIndependentSource(3, nullptr);
    const QUuid five = QUuid::createUuid();
    const QUuid eight = QUuid::createUuid();
    AddRun(*first, five, 4, Series(0.0, 5));
    AddRun(*second, eight, 4, Series(0.0, 8));
    // The token first stands for the measurement and is then narrowed to one data set, so each
    // association names a single run.
    ZDataToken token = first->GetDataToken();
    token.SetDataSetID(five);
    index->AddAssociation(token);
    token = second->GetDataToken();
    token.SetDataSetID(eight);
    index->AddAssociation(token);
    ZData::IDataRead* rows = index->GetDataRead(ZIndexMeasurement::IndexDataSetId());
    ZDataValue last;
    // Position 7 is the last of the longer data set's eight rows and lies past the five of the
    // shorter one.
    rows->GetValue(7, last);
    log << QStringLiteral("index count: %1, value(7) = %2").arg(rows->GetCount()).arg(last.GetValue());

    auto* follower = dynamic_cast<ZTimeMeasurement*>(Repository().CreateBundleIndependentSource(1, nullptr));
    ZTimeMeasurement* master = &MasterTime();
    // Taken while the master still exists, to be compared with the follower's name afterwards.
    const QString copied = follower->GetLongName();
    DeletionWatch watch(*master);
    // The deletion is queued, so the test has to let the event loop run, for five seconds at most.
    // The watch is attached beforehand so that the notice cannot be missed.
    Repository().QueueSourceForDeletion(master);
    ASSERT_TRUE(QTest::qWaitFor([&] { return watch.mGone; }, 5000));
    // Three things must hold: no reference is left, the long name is unchanged, and the short name
    // equals that of ZDataSource, whose qualified call goes past any override.
    const bool ownCopy = follower->GetReferenceMeasurement() == nullptr && follower->GetLongName() == copied
        && follower->GetShortName() == follower->ZDataSource::GetShortName();
    log << QStringLiteral("follower after its master went: %1")
               .arg(ownCopy ? QStringLiteral("names from its own copy")
                            : QStringLiteral("names from elsewhere"));

    QFile golden(
        qEnvironmentVariable("VELMARIN_TEST_FIXTURES") + QStringLiteral("/IndependentVariables.golden"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly | QIODevice::Text));
    // The final newline is added because join puts breaks only between lines. Text mode turns CRLF
    // into a plain newline, so either line ending in the stored file compares equal.
    EXPECT_EQ(log.join('\n') + '\n', QString::fromUtf8(golden.readAll()));
}
} // namespace
