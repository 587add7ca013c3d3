/*
 * Checks how a repository swaps one data source for another, keeps cross-run pairs, applies data
 * offsets and gathers sensor run numbers. Each test registers measurements through the fixture,
 * calls the repository, and reads the result from the measurements themselves, from the text lines
 * of two recording helpers, or from a count of the sources. Bundles learn of a replacement by a
 * direct call and outside listeners by an event, so the two helpers write separate lists. The
 * recording objects are put in place before the call under test, since they see nothing that
 * happened earlier.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/SectionChecks.h"
#include "tests/support/QtPrinters.h"

#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundleRaising.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCrossRunMeasurement.h"

#include <gtest/gtest.h>

namespace {
// A bundle that notes every switch of its inputs.
class SwitchNotingBundle : public ZDataBundleRaising<ZData::IDataBundle>
{
public:
    // The list is borrowed: two bundles of one test write into the same one, so its length tells
    // how many bundles were called.
    explicit SwitchNotingBundle(QStringList* lines)
        : ZDataBundleRaising(nullptr)
        , mLines(lines)
    {
    }
    int GetBundleKind() override { return OneColumnKind; }
    ZData::IDataBundle* GetDataBundle() override { return nullptr; }
    // Writes down the arguments as they arrive and changes no input of its own, so a line proves
    // the call and nothing about a real bundle's reaction.
    void ReplaceInputDataSource(const QUuid& oldSourceId, const QUuid& newSourceId, int32_t value) override
    {
        *mLines << QStringLiteral("bundle %1 -> %2 (%3)")
                       .arg(oldSourceId.toString(), newSourceId.toString())
                       .arg(value);
    }

private:
    QStringList* mLines;
};

// Turns each replacement event into one line of text, so a test can compare ids, undo flag, name
// and number of events in one expectation.
class ReplacementListener : public ZEventHandlerHost
{
public:
    explicit ReplacementListener(ZData::IRepository& repository)
    {
        repository.DataSourceReplaced.AddHandler(ZTwoArgDelegate(this, &ReplacementListener::OnReplaced));
    }
    QStringList mLines;

private:
    void OnReplaced(ZData::IRepository&, ZData::ZDataSourceReplacedEventArgs& args)
    {
        // The name is filled in last, so a name that itself holds a marker such as %1 is not
        // expanded by a later step.
        mLines << QStringLiteral("replaced %1 -> %2 undo %3 \"%4\"")
                      .arg(args.mOldId.toString(), args.mNewId.toString())
                      .arg(args.mUndo)
                      .arg(args.mName);
    }
};

// Returns the first cross-run source that has both the given source id and the group; the tests
// find the mean in group 14 and the deviation in group 15. The result is null when the pair was
// not made, so callers check it or have counted the pairs before.
ZCrossRunMeasurement* CrossRunOfGroup(ZDataRepository& repository, const QUuid& sourceId, int32_t group)
{
    for (ZDataSource* source : repository.GetSources()) {
        auto* crossRun = dynamic_cast<ZCrossRunMeasurement*>(source);
        if (crossRun && crossRun->GetSourceEUID() == sourceId && crossRun->GetDataGroup() == group)
            return crossRun;
    }
    return nullptr;
}

// Counts single measurements and not pairs: two sources with a mean and a deviation each give 4.
int CountCrossRuns(ZDataRepository& repository)
{
    int count = 0;
    for (ZDataSource* source : repository.GetSources())
        count += source->GetDataSourceType() == ZCrossRunMeasurement::SourceType ? 1 : 0;
    return count;
}

using ZDataRepositoryReplacementTest = SensorRepositoryTest;

TEST_F(ZDataRepositoryReplacementTest, ReplacementCopiesThePresentationLinksTheIdsAndSwitchesEveryBundle)
{
    WatchedMeasurement* before = Register(1007, QStringLiteral("Speed"));
    // The second source starts with a different name, so finding "Speed" on it later proves that
    // the name was copied.
    WatchedMeasurement* after = Register(1007, QStringLiteral("New"));
    before->SetShortName(QStringLiteral("v"));
    before->SetSymbolName(QStringLiteral("vx"));
    before->SetNamingConvention(1);
    before->SetDefaultUnit(0x0300);
    // The formatter is changed in a local object and must be set back, or the 5 digits would never
    // reach the measurement.
    ZNumberFormatter format = before->GetNumberFormatter();
    format.SetDigits(5);
    before->SetNumberFormatter(format);
    before->SetShowMeasurementSymbol(true);
    before->SetShowUnits(false);
    before->SetDefaultAccuracy(0.125);
    before->SetAccuracyType(1);
    QStringList bundleLines;
    auto* second = new SwitchNotingBundle(&bundleLines);
    auto* first = new SwitchNotingBundle(&bundleLines);
    mRepository->AddBundle(second);
    mRepository->AddBundle(first);
    ReplacementListener listener(*mRepository);

    mRepository->ReplaceDataSource(before->GetEUID(), after->GetEUID(), 0);
    EXPECT_EQ(after->GetLongName(), "Speed");
    EXPECT_EQ(after->GetShortName(), "v");
    EXPECT_EQ(after->GetSymbolName(), "vx");
    EXPECT_EQ(after->GetNamingConvention(), 1);
    EXPECT_EQ(after->GetDefaultUnit(), 0x0300);
    EXPECT_EQ(after->GetNumberFormatter().GetDigits(), 5);
    EXPECT_TRUE(after->GetShowMeasurementSymbol());
    EXPECT_FALSE(after->GetShowUnits());
    EXPECT_EQ(after->GetDefaultAccuracy(), 0.125);
    EXPECT_EQ(after->GetAccuracyType(), 1);
    // The link is kept at both ends: the new source knows what it replaces, and the old one knows
    // what replaced it.
    EXPECT_EQ(after->GetReplacesId(), before->GetEUID());
    EXPECT_EQ(before->GetReplacedById(), after->GetEUID());
    // Both bundles receive the same ids and value, so the two expected lines are equal and the
    // order of the bundles is not tested.
    const QString expectedSwitch = QStringLiteral("bundle %1 -> %2 (0)")
                                       .arg(before->GetEUID().toString(), after->GetEUID().toString());
    EXPECT_EQ(bundleLines, QStringList({ expectedSwitch, expectedSwitch }));
    EXPECT_EQ(listener.mLines,
        QStringList({ QStringLiteral("replaced %1 -> %2 undo 0 \"Speed\"")
                          .arg(before->GetEUID().toString(), after->GetEUID().toString()) }));

    // The undo is the same operation with the ids swapped.
    bundleLines.clear();
    // By now both sources carry the name "Speed" from the first copy, so the event shows that name
    // in this direction too.
    mRepository->ReplaceDataSource(after->GetEUID(), before->GetEUID(), 1);
    EXPECT_EQ(listener.mLines.last(),
        QStringLiteral("replaced %1 -> %2 undo 1 \"Speed\"")
            .arg(after->GetEUID().toString(), before->GetEUID().toString()));
    EXPECT_EQ(bundleLines.size(), 2);

    // An id of no live source changes nothing and tells nobody.
    listener.mLines.clear();
    // Two ways to miss a live source are tried: an id that was never registered, and one whose
    // source has just been deleted. The listener's list was emptied first, so a single event from
    // either call would show.
    mRepository->ReplaceDataSource(before->GetEUID(), QUuid::createUuid(), 0);
    ASSERT_TRUE(mRepository->DeleteDataSource(after->GetEUID(), true));
    mRepository->ReplaceDataSource(before->GetEUID(), after->GetEUID(), 0);
    EXPECT_TRUE(listener.mLines.isEmpty());
}

TEST_F(ZDataRepositoryReplacementTest, CrossRunPairsAreMadeOnceAndFollowOnlyTheirSource)
{
    WatchedMeasurement* first = Register(1007, QStringLiteral("First"));
    WatchedMeasurement* second = Register(1007, QStringLiteral("Second"));
    // The unit is set before the pair exists, because the new mean is expected to start with it.
    first->SetDefaultUnit(0x0200);
    EXPECT_FALSE(mRepository->HasCrossRunMeasurementsFor(first->GetEUID()));

    // The second pair is made first, so the list order differs from the sources' order.
    mRepository->UpdateCrossRunDataSource(second->GetEUID(), { 4 });
    mRepository->UpdateCrossRunDataSource(first->GetEUID(), { 1, 2 });
    // Two sources with one pair each make 4, which also covers the unchecked lookups in the second
    // source's groups below.
    EXPECT_EQ(CountCrossRuns(*mRepository), 4);
    ZCrossRunMeasurement* mean = CrossRunOfGroup(*mRepository, first->GetEUID(), 14);
    ZCrossRunMeasurement* deviation = CrossRunOfGroup(*mRepository, first->GetEUID(), 15);
    ASSERT_NE(mean, nullptr);
    ASSERT_NE(deviation, nullptr);
    EXPECT_EQ(mean->GetLongName(), "CrossRun");
    EXPECT_EQ(deviation->GetLongName(), "CrossRunSD");
    EXPECT_TRUE(mean->IsMean());
    EXPECT_FALSE(deviation->IsMean());
    // The pair is derived data: it is hidden, and not being persistent it must also be absent from
    // the saved section below.
    EXPECT_TRUE(mean->IsHidden());
    EXPECT_FALSE(mean->IsPersistent());
    EXPECT_EQ(mean->GetDefaultUnit(), 0x0200) << "the unit of the source";
    EXPECT_EQ(mean->GetRuns(), QVector<int32_t>({ 1, 2 }));
    EXPECT_EQ(deviation->GetRuns(), QVector<int32_t>({ 1, 2 }));
    EXPECT_EQ(CrossRunOfGroup(*mRepository, second->GetEUID(), 14)->GetRuns(), QVector<int32_t>({ 4 }));

    // The list goes from {1, 2} through four steps: adding 2 again changes nothing, adding 3 gives
    // {1, 2, 3}, removing the absent 7 changes nothing, and removing 1 leaves {2, 3}.
    mRepository->UpdateCrossRunDataSourceRun(first->GetEUID(), 2, true);
    mRepository->UpdateCrossRunDataSourceRun(first->GetEUID(), 3, true);
    mRepository->UpdateCrossRunDataSourceRun(first->GetEUID(), 7, false);
    mRepository->UpdateCrossRunDataSourceRun(first->GetEUID(), 1, false);
    EXPECT_EQ(mean->GetRuns(), QVector<int32_t>({ 2, 3 }));
    EXPECT_EQ(deviation->GetRuns(), QVector<int32_t>({ 2, 3 }));
    // The other source's pair must still hold its own run 4, which shows that updates are matched
    // by source id.
    EXPECT_EQ(CrossRunOfGroup(*mRepository, second->GetEUID(), 15)->GetRuns(), QVector<int32_t>({ 4 }));
    EXPECT_EQ(CountCrossRuns(*mRepository), 4) << "no pair is made twice";

    // Nothing for a null id or a source that cannot have a pair; the pairs are never saved.
    const ZDataToken constant
        = mRepository->CreateConstant(QStringLiteral("c"), ZDataValue::MakeSet(1.0), true);
    mRepository->UpdateCrossRunDataSource(QUuid(), { 1 });
    // A constant is a live source with a valid id, so this case differs from the null id above:
    // here the kind of source rules the pair out.
    mRepository->UpdateCrossRunDataSourceRun(constant.GetEUID(), 1, true);
    EXPECT_EQ(CountCrossRuns(*mRepository), 4);
    const QDomDocument saved = SaveRepositorySection(*mRepository);
    for (QDomElement entry = saved.documentElement().firstChildElement(QStringLiteral("DataSource"));
         !entry.isNull(); entry = entry.nextSiblingElement(QStringLiteral("DataSource")))
        EXPECT_NE(entry.attribute(QStringLiteral("DataMeasSourceType")), "1018");
    // Runs of the experiment make no data set in them.
    mean->StartCollectionShort(QUuid::createUuid(), 1, 1, 1);
    // Even after a collection start was announced to it, the mean has no data set.
    EXPECT_EQ(mean->CountDataSets(ZData::IDataMeasurement::SelectAll), 0);
}

// A measurement's choice of runs reaches its cross-run pair through the repository.
TEST_F(ZDataRepositoryReplacementTest, AMeasurementsRunSelectionReachesItsCrossRunPair)
{
    WatchedMeasurement* speed = Register(1007, QStringLiteral("Speed"));
    ZData::IDataMeasurement& face = *speed;
    // The calls go to the measurement and not to the repository; the pair found next shows that
    // the measurement passed its runs on.
    face.UpdateCrossRunData({ 1, 2 });
    ZCrossRunMeasurement* mean = CrossRunOfGroup(*mRepository, speed->GetEUID(), 14);
    ZCrossRunMeasurement* deviation = CrossRunOfGroup(*mRepository, speed->GetEUID(), 15);
    ASSERT_NE(mean, nullptr);
    ASSERT_NE(deviation, nullptr);
    EXPECT_EQ(mean->GetRuns(), QVector<int32_t>({ 1, 2 }));
    EXPECT_EQ(speed->CountDataSets(ZData::IDataMeasurement::SelectAll), 2) << "its own cross-run data sets";

    // Adding 3 and removing 1 turns {1, 2} into {2, 3} in both members, and the existing pair is
    // updated in place, so the count stays 2.
    face.UpdateCrossRunDataForRun(3, true);
    face.UpdateCrossRunDataForRun(1, false);
    EXPECT_EQ(mean->GetRuns(), QVector<int32_t>({ 2, 3 }));
    EXPECT_EQ(deviation->GetRuns(), QVector<int32_t>({ 2, 3 }));
    EXPECT_EQ(CountCrossRuns(*mRepository), 2);
}

TEST_F(ZDataRepositoryReplacementTest, DataOffsetsAnswerTheirCodesAndChangeValuesOnce)
{
    WatchedMeasurement* numbers = Register(1007, QStringLiteral("Numbers"));
    ZDataSet* run = numbers->Add(1);
    // The first value is the independent one and the second the dependent one: 1.0 and 10.0 are
    // the starting points for the offsets below.
    ASSERT_EQ(run->AppendValue(ZDataValue::MakeSet(1.0), ZDataValue::MakeSet(10.0)), ZData::NoError);
    WatchedMeasurement* texts = Register(1001, QStringLiteral("Texts"));
    texts->mStorageKind = -1;
    ZDataSet* textRun = texts->Add(1);

    // Code 12 answers both an unknown source and an unknown data set of a known source, while 10
    // answers a source whose storage kind was set to -1. The text source and its run do exist, so
    // the two codes cannot be confused here.
    EXPECT_EQ(mRepository->SetDependentDataOffset(QUuid::createUuid(), run->GetID(), 1.0), 12);
    EXPECT_EQ(mRepository->SetDependentDataOffset(numbers->GetEUID(), QUuid::createUuid(), 1.0), 12);
    EXPECT_EQ(mRepository->SetDependentDataOffset(texts->GetEUID(), textRun->GetID(), 1.0), 10);

    // The counter is attached after the value was appended, so that change is not counted.
    NoticeCounter changes(*run);
    EXPECT_EQ(mRepository->SetDependentDataOffset(numbers->GetEUID(), run->GetID(), 2.5), 0);
    EXPECT_EQ(mRepository->SetDependentDataOffset(numbers->GetEUID(), run->GetID(), 2.5), 0);
    // An offset is a setting and not an addition: giving 2.5 twice causes one notice and leaves
    // 10.0 + 2.5 = 12.5, not 15.0. The count is read before the independent offset is set, so it
    // covers the dependent calls alone.
    EXPECT_EQ(changes.mCount, 1);
    EXPECT_EQ(mRepository->SetIndependentDataOffset(numbers->GetEUID(), run->GetID(), -1.0), 0);
    ZDataValue value;
    ASSERT_EQ(run->GetValue(0, value), ZData::NoError);
    EXPECT_EQ(value.GetValue(), 12.5);
    ASSERT_EQ(run->GetIndependentValue(0, value), ZData::NoError);
    // The independent offset of -1.0 moves 1.0 to 0.0 and leaves the dependent value at 12.5.
    EXPECT_EQ(value.GetValue(), 0.0);
}

TEST_F(ZDataRepositoryReplacementTest, SensorRunNumbersAreCollectedOnceIncludingDeletedSensors)
{
    ZSensorMeasurement* left = RegisterSensorOf(mHardware.AddMeasurement(&mHardware.AddSensor(1)));
    // The hardware object is kept by reference because its handle is needed later to report the
    // removal.
    FakeSensorHardware::FakeMeasurement& rightHardware = mHardware.AddMeasurement(&mHardware.AddSensor(1));
    ZSensorMeasurement* right = RegisterSensorOf(rightHardware);
    AddRunDataSet(*left, 1);
    AddRunDataSet(*left, 2);
    AddRunDataSet(*right, 5);
    Register(1007, QStringLiteral("Not a sensor"))->Add(9);
    // The removal takes the right sensor out of the live sources, as the null lookup confirms, yet
    // its run 5 must still be collected.
    mRepository->OnMeasurementRemoved(rightHardware.Handle(), true);
    ASSERT_EQ(mRepository->GetDataSource(right->GetEUID()), nullptr);

    // The list starts with 2, which the left sensor also has. The result {1, 2, 5} shows that
    // found runs are merged into the caller's list without a duplicate, and that run 9 of the
    // non-sensor measurement is left out.
    QVector<int32_t> runs { 2 };
    mRepository->CollectSensorRunNumbers(runs);
    // Sorting keeps the expectation independent of the order in which the sources are visited.
    std::sort(runs.begin(), runs.end());
    EXPECT_EQ(runs, QVector<int32_t>({ 1, 2, 5 }));
}
} // namespace
