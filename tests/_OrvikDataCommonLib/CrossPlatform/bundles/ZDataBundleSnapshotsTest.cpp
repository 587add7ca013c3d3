/*
 * Checks the runs a bundle makes when it takes a snapshot of its two columns. A snapshot is stored
 * in a pair of measurements, one for x and one for y. The first snapshot of a kind creates the
 * pair in the repository, and later ones of that kind add a run to both. The tests call
 * CreateSnapshotRun through one helper, collect the resulting measurements from the repository,
 * and check their values, links, names and error codes. The columns are locked to their runs
 * first, because taking a snapshot adds further runs.
 */
#include "tests/support/QtPrinters.h"
#include "tests/support/bundles/BundleRunTest.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZSnapshotMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "framework/core/format/ZNumberFormatter.h"

#include <memory>

namespace {
// A two-column bundle whose x column holds 0.5, 1.5, ... and whose y column holds 10, 20, ...
class ZDataBundleSnapshotsTest : public BundleRunTest
{
protected:
    void SetUp() override
    {
        BundleRunTest::SetUp();
        // Each column stays on its run as further runs come.
        mBundle->SetAllInputLocked(true);
        // The arguments are row count, first value and step, so the x column ends at 0.5 + 3 * 1.0
        // = 3.5 and the y column at 10 + 3 * 10 = 40.
        ASSERT_EQ(mBundle->AddInput(NewRun(4, 0.5, 1.0)), 0);
        ASSERT_EQ(mBundle->AddInput(NewRun(4, 10.0, 10.0)), 1);
    }
    // Input 1 always serves as y, while the caller picks x. The new run's id comes back in id, the
    // result is the error code, and number fills the %1 of the run name, so 2 gives "Snapshot 2".
    int Snapshot(QUuid& id, int32_t kind, int32_t number, ZDataInput* x, double offset = 0.0)
    {
        return mBundle->CreateSnapshotRun(id, kind, number, QStringLiteral("Snapshot %1"), mSource, offset,
            mBundle->GetInputAt(1), x, nullptr, nullptr);
    }
    // Finds the snapshot measurements by their dynamic type among all the repository's sources, so
    // the ordinary test runs are passed over.
    QList<ZSnapshotMeasurement*> Snapshots() const
    {
        QList<ZSnapshotMeasurement*> found;
        for (ZDataSource* source : mRepository->GetSources()) {
            if (auto* snapshot = dynamic_cast<ZSnapshotMeasurement*>(source))
                found << snapshot;
        }
        return found;
    }
    static QVector<double> Column(ZDataSet* run, bool independent)
    {
        QVector<double> values;
        // A null run yields an empty column, so a missing run shows up as a failed comparison and
        // not as a crash.
        for (uint32_t row = 0; run && row < run->GetCount(); ++row) {
            ZDataValue value;
            independent ? run->GetIndependentValue(row, value) : run->GetValue(row, value);
            values << value.GetValue();
        }
        return values;
    }
};
} // namespace

TEST_F(ZDataBundleSnapshotsTest, TwoSnapshotsOfAKindMakeOnePairWithARunEach)
{
    QUuid first;
    ASSERT_EQ(Snapshot(first, 1, 1, mBundle->GetInputAt(0), 0.25), int(ZData::NoError));
    ASSERT_FALSE(first.isNull());
    QUuid second;
    ASSERT_EQ(Snapshot(second, 1, 2, mBundle->GetInputAt(0), 0.25), int(ZData::NoError));
    EXPECT_NE(second, first);
    const QList<ZSnapshotMeasurement*> pair = Snapshots();
    ASSERT_EQ(pair.size(), 2) << "one pair for the kind";
    // The order within the pair is not relied on. The x measurement is the one without a natural
    // independent source, and y names x as its own.
    ZSnapshotMeasurement* x = pair.at(0)->GetNaturalIndependentSourceId().isNull() ? pair.at(0) : pair.at(1);
    ZSnapshotMeasurement* y = x == pair.at(0) ? pair.at(1) : pair.at(0);
    EXPECT_EQ(y->GetNaturalIndependentSourceId(), x->GetEUID());
    for (ZSnapshotMeasurement* snapshot : { x, y }) {
        EXPECT_EQ(snapshot->GetBaseSourceId(), mSource->GetEUID());
        EXPECT_EQ(snapshot->GetSnapshotType(), 1);
        ASSERT_NE(snapshot->GetDataSet(first), nullptr);
        ASSERT_NE(snapshot->GetDataSet(second), nullptr);
        EXPECT_EQ(snapshot->GetDataSet(second)->GetName(), QStringLiteral("Snapshot 2"));
        // The independent values of a snapshot run are its row numbers, in the x and the y
        // measurement alike.
        EXPECT_EQ(Column(snapshot->GetDataSet(first), true), QVector<double>({ 0, 1, 2, 3 }));
    }
    EXPECT_EQ(y->GetGenericType(), 69);
    // The offset of 0.25 is added to x only: 0.5 becomes 0.75 and 3.5 becomes 3.75, while the y
    // values stay at 10 to 40.
    EXPECT_EQ(Column(x->GetDataSet(first), false), QVector<double>({ 0.75, 1.75, 2.75, 3.75 })) << "shifted";
    EXPECT_EQ(Column(y->GetDataSet(second), false), QVector<double>({ 10, 20, 30, 40 }));

    // The source lists its pair, and the two list each other, once however many snapshots.
    auto* source = dynamic_cast<ZDataSource*>(mSource);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->GetRelatedSourceIds(0, 0), QList<QUuid>({ x->GetEUID() }));
    EXPECT_EQ(source->GetRelatedSourceIds(0, 1), QList<QUuid>({ y->GetEUID() }));
    EXPECT_EQ(y->GetRelatedSourceIds(2, 0), QList<QUuid>({ x->GetEUID() }));
    EXPECT_EQ(x->GetRelatedSourceIds(2, 1), QList<QUuid>({ y->GetEUID() }));
    EXPECT_EQ(x->GetNaturalIndependentVariableType(QUuid()), 2);
    EXPECT_EQ(y->GetNumberFormatter().GetOutputFormatMode(), int(ZNumberFormatter::FixedDecimalsMode));
    EXPECT_EQ(y->GetNumberFormatter().GetFixedDecimals(), 0) << "counts are whole numbers";

    // Another kind makes a pair of its own.
    QUuid fft;
    // The second kind adds two measurements to the two already there, and the source's list of x
    // measurements grows from one entry to two.
    ASSERT_EQ(Snapshot(fft, 2, 1, mBundle->GetInputAt(0)), int(ZData::NoError));
    EXPECT_EQ(Snapshots().size(), 4);
    EXPECT_EQ(source->GetRelatedSourceIds(0, 0).size(), 2);
}

TEST_F(ZDataBundleSnapshotsTest, APairIsNamedByTheRepositorysTextsForItsKind)
{
    mRepository->SetBinsNamePattern(QStringLiteral("%1 Bins"));
    mRepository->SetCountsNamePattern(QStringLiteral("%1 Counts"));
    mRepository->SetFrequencyNamePattern(QStringLiteral("%1 Frequency"));
    mRepository->SetFFTNamePattern(QStringLiteral("FFT %1"));
    const QString name = mSource->GetLongName();
    QUuid id;
    ASSERT_EQ(Snapshot(id, 1, 1, mBundle->GetInputAt(0)), int(ZData::NoError));
    // One snapshot of each kind makes four measurements, and each of the four patterns names one
    // of them. Both lists are sorted, so the order in the repository does not matter.
    ASSERT_EQ(Snapshot(id, 2, 1, mBundle->GetInputAt(0)), int(ZData::NoError));
    QStringList names;
    for (ZSnapshotMeasurement* snapshot : Snapshots())
        names << snapshot->GetLongName();
    names.sort();
    QStringList expected { name + QStringLiteral(" Bins"), name + QStringLiteral(" Counts"),
        name + QStringLiteral(" Frequency"), QStringLiteral("FFT ") + name };
    expected.sort();
    EXPECT_EQ(names, expected);
}

TEST_F(ZDataBundleSnapshotsTest, ABadRequestAnswersItsCodeAndMakesNothing)
{
    // Input 2 has two rows against the four of the y column, and input 3 is added without any
    // source. The cases below use them as unsuitable x inputs.
    ASSERT_EQ(mBundle->AddInput(NewRun(2, 1.0, 1.0)), 2);
    ASSERT_EQ(mBundle->AddInput(ZDataToken()), 3);
    struct Case
    {
        const char* name;
        int32_t kind;
        ZDataInput* x;
        int code;
    };
    const Case cases[] = {
        { "kind 0", 0, mBundle->GetInputAt(0), ZData::InvalidValue },
        { "an unknown kind", 7, mBundle->GetInputAt(0), ZData::InvalidValue },
        { "a short x input", 1, mBundle->GetInputAt(2), ZData::ValueNotFound },
        { "an x input without data", 2, mBundle->GetInputAt(3), ZData::NoDataConnection },
        { "no x input", 2, nullptr, ZData::NoDataConnection },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as a real id, so the null checked after the call shows that a failed request
        // clears it. No half of a pair may be left in the repository either.
        QUuid id = QUuid::createUuid();
        EXPECT_EQ(Snapshot(id, c.kind, 1, c.x), c.code);
        EXPECT_TRUE(id.isNull());
        EXPECT_TRUE(Snapshots().isEmpty());
    }
}
