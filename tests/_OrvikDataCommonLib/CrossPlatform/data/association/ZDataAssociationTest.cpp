/*
 * Checks which events of a measurement, its trials and its data sets a ZDataAssociation passes on
 * to its container, and which data sets it follows while doing so. Owner plays the container: each
 * callback becomes one line of text, and a test raises events on a TestMeasurement or edits it,
 * then compares the lines from Take with the expected list in order. Handler counts on the source
 * and on the data sets show what the association is subscribed to at that moment. MakeAssociation
 * has to run before events are relayed, since it sets the association that Owner expects to hear
 * from.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/data/association/TestMeasurement.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/data/source/DataSourceTestKinds.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/association/ZDataAssociation.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/association/ZDataAssociationContainer.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"

#include <QStringList>

#include <functional>
#include <memory>

using namespace ZData;

namespace {
// Writes one line per call it hears and checks that each names the expected association first.
class Owner : public ZDataAssociationContainer
{
public:
    void OnBaseUnitChanged(ZDataAssociation& a, ZUnitChangedEventArgs& args) override
    {
        // Only the new unit goes into the line, so args built as (1, 2, 0) give "BaseUnit 2".
        Record(a, QStringLiteral("BaseUnit %1").arg(args.mNewUnit));
    }
    void OnDefaultUnitChanged(ZDataAssociation& a, ZUnitChangedEventArgs& args) override
    {
        Record(a, QStringLiteral("DefaultUnit %1").arg(args.mNewUnit));
    }
    void OnDataSetAdded(ZDataAssociation& a, ZDataSetAddedEventArgs& args) override
    {
        Record(a, "Added " + Label(args.mDataSetID));
    }
    void OnDataSetDeleted(ZDataAssociation& a, ZDataSetDeletedEventArgs& args) override
    {
        // The " kept" ending tells a recoverable deletion from a final one: RemoveDataSet(id,
        // true) gives "Deleted r2 kept", with false it is "Deleted r1".
        Record(a, "Deleted " + Label(args.mDataSetID) + (args.mRecoverable ? " kept" : ""));
    }
    void OnDataSetUndeleted(ZDataAssociation& a, ZDataSetUndeletedEventArgs& args) override
    {
        Record(a, "Undeleted " + Label(args.mDataSetID));
    }
    void OnDataSetReplaced(ZDataAssociation& a, ZDataSetAddedEventArgs& args) override
    {
        Record(a, "Replaced " + Label(args.mDataSetID));
    }
    void OnDataSetsTrackRunsChanged(ZDataAssociation& a, ZDataSetsTrackRunsChangedEventArgs& args) override
    {
        // arg takes the bool as a number, so false is written as "TrackRuns 0".
        Record(a, QStringLiteral("TrackRuns %1").arg(args.mDataSetsTrackRuns));
    }
    void OnSingletonValueChanged(ZDataAssociation& a, ZDataSetSingletonValueChangedEventArgs& args) override
    {
        Record(a, QStringLiteral("Singleton %1").arg(args.mNumber));
    }
    void OnTrialAdded(ZDataAssociation& a, TrialEventArgs& args) override
    {
        Record(a, QStringLiteral("TrialAdded %1").arg(args.mTrialNumber));
    }
    void OnTrialDeleted(ZDataAssociation& a, TrialEventArgs& args) override
    {
        Record(a, QStringLiteral("TrialDeleted %1").arg(args.mTrialNumber));
    }
    void OnTrialUndeleted(ZDataAssociation& a, TrialEventArgs& args) override
    {
        Record(a, QStringLiteral("TrialUndeleted %1").arg(args.mTrialNumber));
    }
    void OnSourceDeleted(ZDataAssociation& a, ZDataSourceDeletedEventArgs& args) override
    {
        Record(a, QStringLiteral("SourceDeleted") + (args.mKeptForUndo ? " kept" : ""));
    }
    void OnSourceUndeleted(ZDataAssociation& a, ZDataSourceUndeletedEventArgs&) override
    {
        Record(a, QStringLiteral("SourceUndeleted"));
    }
    void OnDataSetChanged(ZDataAssociation& a, ZDataSet& dataSet, ZDataChangedEventArgs& args) override
    {
        Record(a, "Changed " + Label(dataSet.GetID()) + (args.mPrimary ? " primary" : ""));
    }
    void OnDataSetCleared(ZDataAssociation& a, ZDataSet& dataSet, ZDataChangedEventArgs&) override
    {
        Record(a, "Cleared " + Label(dataSet.GetID()));
    }
    void OnDataSetFrameStarted(ZDataAssociation& a, ZDataSet& dataSet) override
    {
        Record(a, "FrameStarted " + Label(dataSet.GetID()));
    }
    void OnDataSetFrameCompleted(ZDataAssociation& a, ZDataSet& dataSet) override
    {
        Record(a, "FrameCompleted " + Label(dataSet.GetID()));
    }

    // Returns the lines heard since the last call and empties the list, so consecutive checks in
    // one test do not see each other's lines.
    QStringList Take()
    {
        QStringList lines = mLines;
        mLines.clear();
        return lines;
    }
    // An id that did not come through AddRun reads as "?", which makes the comparison of lines
    // fail instead of passing unnoticed.
    QString Label(const QUuid& id) const { return mLabels.value(id, QStringLiteral("?")); }

    // Not owned and compared by address only, so it may stay set after the association is
    // destroyed. While it is null, a relayed call fails the check in Record.
    ZDataAssociation* mExpected = nullptr;
    QMap<QUuid, QString> mLabels;
    QStringList mLines;
    // Runs inside each call, after the line is written.
    std::function<void(const QString&)> mDuringCall;

private:
    // Common end of all callbacks. A wrong association is reported without stopping, so the line
    // is still written and the later comparison still tells what was heard.
    void Record(ZDataAssociation& association, const QString& line)
    {
        EXPECT_EQ(&association, mExpected) << line.toStdString();
        mLines.append(line);
        // The hook comes last because it may destroy the association; nothing after it touches the
        // reference.
        if (mDuringCall)
            mDuringCall(line);
    }
};

// A data source that is not a measurement.
using PlainSource = TestSource;

class ZDataAssociationTest : public StagingFolderTest
{
protected:
    void SetUp() override
    {
        StagingFolderTest::SetUp();
        // The services are a member of the fixture and are registered by address, so TearDown
        // takes the registration back before the member is gone.
        IDataMeasurementServices::Register(&mServices);
    }
    void TearDown() override { IDataMeasurementServices::Register(nullptr); }

    // Adds a run under a fresh id. The number is what an association compares with its data group
    // number, so two runs with the same number but different ids can stand for a run and its
    // repetition.
    ZDataSet* AddRun(TestMeasurement& source, int32_t number, const QString& label)
    {
        const QUuid id = QUuid::createUuid();
        // The label has to be known before AddDataSet, because an attached association relays the
        // addition during that call and Owner would write "?" for it.
        mOwner.mLabels.insert(id, label);
        return source.AddDataSet(number, ZDataSet::DataGroupRun, id);
    }
    // Returns an association that is not yet attached, so a test can set an id or a group number
    // first. Each call also moves the expectation of Owner to the new association; only one can be
    // listened to at a time.
    std::unique_ptr<ZDataAssociation> MakeAssociation(bool relayAll = true)
    {
        auto association = std::make_unique<ZDataAssociation>(&mOwner);
        association->SetRelayAllDataChanges(relayAll);
        mOwner.mExpected = association.get();
        return association;
    }
    // Raises the event without editing data, which lets a test choose the primary mark freely.
    static void Change(ZDataSet& dataSet, bool primary = false)
    {
        ZDataChangedEventArgs args(0, 0, ZData::ChangeAppended, primary);
        dataSet.DataSetChanged.Raise(dataSet, args);
    }
    static void Cleared(ZDataSet& dataSet)
    {
        ZDataChangedEventArgs args(-1, -1, ZData::ChangeDeleted);
        dataSet.DataCleared.Raise(dataSet, args);
    }
    // Every data-set event of each data set, in order.
    static void TouchAll(const QList<ZDataSet*>& dataSets)
    {
        // Four events for each data set: two followed data sets therefore give eight lines, and
        // one that is not followed gives none.
        for (ZDataSet* dataSet : dataSets) {
            Change(*dataSet);
            Cleared(*dataSet);
            dataSet->FrameStarted.Raise(*dataSet);
            dataSet->FrameCompleted.Raise(*dataSet);
        }
    }

    TestMeasurementServices mServices;
    Owner mOwner;
};

TEST_F(ZDataAssociationTest, RelaysEveryEventOfSourceTrialsAndDataSetsWithItselfFirst)
{
    // A trial parameter type is needed here, as the trial events are not followed for other kinds
    // of measurement.
    TestMeasurement source(ZDataAssociation::TrialParameterType);
    ZDataSet* run1 = AddRun(source, 1, "r1");
    auto association = MakeAssociation();
    ASSERT_TRUE(association->Attach(&source));

    ZUnitChangedEventArgs base(1, 2, 0);
    source.BaseUnitChanged.Raise(source, base);
    ZUnitChangedEventArgs unit(2, 3, 0);
    source.DefaultUnitChanged.Raise(source, unit);
    ZDataSetsTrackRunsChangedEventArgs track(false);
    source.DataSetsTrackRunsChanged.Raise(source, track);
    // The third argument is the number that ends up in the line, hence "Singleton 7".
    ZDataSetSingletonValueChangedEventArgs singleton(QUuid::createUuid(), 2048, 7, nullptr, nullptr);
    source.DataSetSingletonValueChanged.Raise(source, singleton);
    TrialEventArgs trial(QUuid::createUuid(), 4, nullptr, true);
    source.TrialAdded.Raise(source, trial);
    source.TrialDeleted.Raise(source, trial);
    source.TrialUndeleted.Raise(source, trial);
    // Events that the association does not follow stay unheard.
    source.TrialDeleting.Raise(source, trial);
    source.TrialRunAdded.Raise(source, trial);
    // A deletion kept for undo does not end the subscriptions, so the events raised below are
    // still heard.
    source.AnnounceDeletion(true);
    ZDataSourceUndeletedEventArgs back(&source);
    source.Undeleted.Raise(source, back);
    TouchAll({ run1 });
    // No id was set, so the association follows all data sets and takes up this one although it
    // was added after Attach.
    ZDataSet* run2 = AddRun(source, 2, "r2");
    source.RemoveDataSet(run2->GetID(), true);
    source.RestoreDataSet(run2->GetID());

    EXPECT_EQ(mOwner.Take(),
        (QStringList { "BaseUnit 2", "DefaultUnit 3", "TrackRuns 0", "Singleton 7", "TrialAdded 4",
            "TrialDeleted 4", "TrialUndeleted 4", "SourceDeleted kept", "SourceUndeleted", "Changed r1",
            "Cleared r1", "FrameStarted r1", "FrameCompleted r1", "Added r2", "Deleted r2 kept",
            "Undeleted r2" }));
    EXPECT_EQ(source.mLastListingFlags, IDataMeasurement::SelectAll);
}

TEST_F(ZDataAssociationTest, FollowsTrialsOnlyOfTheTrialParameterKinds)
{
    // The types are written as plain numbers, so a changed constant in the association shows up
    // here. 1016 lies between two accepted types and is refused: the rule is a choice of single
    // values, not a range.
    const struct
    {
        int32_t type;
        bool followsTrials;
    } cases[] = { { 1015, true }, { 1017, true }, { 1016, false }, { 1014, false }, { 1000, false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        TestMeasurement source(c.type);
        auto association = MakeAssociation();
        ASSERT_TRUE(association->Attach(&source));
        // The three handlers are those for trials added, deleted and undeleted.
        EXPECT_EQ(source.TrialHandlerCount(), c.followsTrials ? 3 : 0);
        TrialEventArgs trial(QUuid::createUuid(), 1, nullptr, false);
        source.TrialAdded.Raise(source, trial);
        EXPECT_EQ(mOwner.Take(), c.followsTrials ? QStringList { "TrialAdded 1" } : QStringList {});
        association->Detach();
        EXPECT_EQ(source.TrialHandlerCount(), 0);
    }
}

TEST_F(ZDataAssociationTest, DropsPrimaryChangesUnlessToldToRelayAll)
{
    // Of the four combinations only one is dropped: a primary change while relayAll is off.
    // Changes that are not primary pass in both settings.
    const struct
    {
        bool relayAll;
        bool primary;
        bool relayed;
    } cases[]
        = { { false, false, true }, { false, true, false }, { true, false, true }, { true, true, true } };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("relayAll %1 primary %2").arg(c.relayAll).arg(c.primary).toStdString());
        TestMeasurement source;
        ZDataSet* run1 = AddRun(source, 1, "r1");
        auto association = MakeAssociation(c.relayAll);
        association->Attach(&source);
        Change(*run1, c.primary);
        const QString line = QStringLiteral("Changed r1") + (c.primary ? " primary" : "");
        EXPECT_EQ(mOwner.Take(), c.relayed ? QStringList { line } : QStringList {});
    }
}

TEST_F(ZDataAssociationTest, AnEditOfAFollowedDataSetReachesTheOwner)
{
    TestMeasurement source;
    ZDataSet* run1 = AddRun(source, 1, "r1");
    // With relayAll off a primary change would be dropped, so hearing the edit also shows that
    // AppendValue raises a change that is not primary.
    auto association = MakeAssociation(false);
    association->Attach(&source);
    ASSERT_EQ(run1->AppendValue(ZDataValue::MakeSet(0.0), ZDataValue::MakeSet(1.5)), ZData::NoError);
    EXPECT_EQ(mOwner.Take(), QStringList { "Changed r1" });
}

TEST_F(ZDataAssociationTest, FollowsOneDataSetOrAll)
{
    TestMeasurement source;
    ZDataSet* run1 = AddRun(source, 1, "r1");
    ZDataSet* run2 = AddRun(source, 2, "r2");
    auto association = MakeAssociation();
    association->Attach(&source);
    // Attach subscribed to both runs; choosing one id must also remove the handlers from the
    // other.
    association->SetDataSetID(run2->GetID());
    EXPECT_EQ(association->GetDataSet(), run2);
    // Finding and listing ask the whole measurement and are not narrowed by the followed id, so
    // run1 is still found while only run2 is followed.
    EXPECT_EQ(association->FindDataSet(run1->GetID()), run1);
    EXPECT_EQ(association->ListDataSetIDs(13), (QList<QUuid> { run1->GetID(), run2->GetID() }));
    TouchAll({ run1, run2 });
    EXPECT_EQ(
        mOwner.Take(), (QStringList { "Changed r2", "Cleared r2", "FrameStarted r2", "FrameCompleted r2" }));

    // A null id means all data sets. GetDataSet then has no single data set to return and gives
    // null.
    association->SetDataSetID(QUuid());
    EXPECT_EQ(association->GetDataSet(), nullptr);
    TouchAll({ run1, run2 });
    EXPECT_EQ(mOwner.Take().size(), 8);
    // run2 was already followed before the switch to all. Four handlers and not eight show that it
    // was unsubscribed first, or its events would arrive twice.
    EXPECT_EQ(DataSetHandlerCount(*run1), 4);
    EXPECT_EQ(DataSetHandlerCount(*run2), 4);
}

TEST_F(ZDataAssociationTest, SettingTheFollowedIdAgainChangesNothing)
{
    TestMeasurement source;
    ZDataSet* run1 = AddRun(source, 1, "r1");
    auto association = MakeAssociation();
    association->Attach(&source);
    association->SetDataSetID(run1->GetID());
    // Resubscribing lists the data sets of the source and would overwrite this zero, so a zero
    // left in place proves that the second call did nothing.
    source.mLastListingFlags = 0;
    association->SetDataSetID(run1->GetID());
    EXPECT_EQ(source.mLastListingFlags, 0) << "no unsubscribe and resubscribe";
    EXPECT_EQ(DataSetHandlerCount(*run1), 4);
}

TEST_F(ZDataAssociationTest, AnIdSetBeforeAttachSubscribesToThatDataSetOnly)
{
    TestMeasurement source;
    ZDataSet* run1 = AddRun(source, 1, "r1");
    ZDataSet* run2 = AddRun(source, 2, "r2");
    auto association = MakeAssociation();
    // Without a source the id is only remembered; Attach uses it later to pick the data set to
    // subscribe to.
    association->SetDataSetID(run1->GetID());
    EXPECT_EQ(association->GetDataSetID(), run1->GetID());
    EXPECT_EQ(association->GetDataSet(), nullptr) << "detached";
    association->Attach(&source);
    EXPECT_EQ(DataSetHandlerCount(*run1), 4);
    EXPECT_EQ(DataSetHandlerCount(*run2), 0);
    EXPECT_EQ(association->GetDataSet(), run1);

    // An id the measurement does not know is kept but follows nothing.
    association->SetDataSetID(QUuid::createUuid());
    // The old subscription goes even though no data set takes its place, so the association does
    // not keep relaying a run that no longer matches its id.
    EXPECT_EQ(DataSetHandlerCount(*run1), 0);
    EXPECT_EQ(association->GetDataSet(), nullptr);
}

TEST_F(ZDataAssociationTest, FollowingAllRelaysAndSubscribesEveryNewDataSet)
{
    TestMeasurement source;
    auto association = MakeAssociation();
    association->Attach(&source);
    // The measurement was empty at Attach, so the handlers on both runs can only come from the
    // relayed additions.
    ZDataSet* run1 = AddRun(source, 1, "r1");
    ZDataSet* run2 = AddRun(source, 2, "r2");
    TouchAll({ run1, run2 });
    EXPECT_EQ(mOwner.Take(),
        (QStringList { "Added r1", "Added r2", "Changed r1", "Cleared r1", "FrameStarted r1",
            "FrameCompleted r1", "Changed r2", "Cleared r2", "FrameStarted r2", "FrameCompleted r2" }));
}

TEST_F(ZDataAssociationTest, ANewDataSetOfTheFollowedGroupNumberReplacesTheFollowedOne)
{
    TestMeasurement source;
    ZDataSet* run3 = AddRun(source, 3, "r3");
    auto association = MakeAssociation(false);
    // Both settings are needed for a replacement: the id says which data set is followed now, the
    // group number says which new data set may take its place.
    association->SetDataSetID(run3->GetID());
    association->SetDataGroupNumber(3);
    association->Attach(&source);

    AddRun(source, 4, "r4");
    EXPECT_EQ(mOwner.Take(), QStringList {}) << "another group number is ignored";
    EXPECT_EQ(association->GetDataSetID(), run3->GetID());

    // Same number 3 under a new id: the association moves its id and its handlers to the new run,
    // and the owner hears "Replaced" instead of "Added".
    ZDataSet* again = AddRun(source, 3, "r3'");
    EXPECT_EQ(mOwner.Take(), QStringList { "Replaced r3'" });
    EXPECT_EQ(association->GetDataSetID(), again->GetID());
    EXPECT_EQ(association->GetDataSet(), again);
    TouchAll({ run3, again });
    EXPECT_EQ(mOwner.Take(),
        (QStringList { "Changed r3'", "Cleared r3'", "FrameStarted r3'", "FrameCompleted r3'" }))
        << "the replaced data set is no longer followed";
    // The old run still exists in the measurement, so leftover handlers on it would keep relaying
    // outdated data.
    EXPECT_EQ(DataSetHandlerCount(*run3), 0);
}

TEST_F(ZDataAssociationTest, WithoutAGroupNumberANewDataSetOfAnotherIdIsIgnored)
{
    TestMeasurement source;
    ZDataSet* run3 = AddRun(source, 3, "r3");
    auto association = MakeAssociation();
    association->Attach(&source);
    association->SetDataSetID(run3->GetID());
    // It has the same number as the followed run, but the association was given no group number,
    // so the match is not made. The owner does not hear of the addition either.
    ZDataSet* other = AddRun(source, 3, "r3'");
    EXPECT_EQ(mOwner.Take(), QStringList {});
    EXPECT_EQ(association->GetDataSetID(), run3->GetID());
    EXPECT_EQ(DataSetHandlerCount(*other), 0);
}

TEST_F(ZDataAssociationTest, DeletionsReachTheOwnerAlwaysAndUndeletionsOnlyForTheFollowed)
{
    TestMeasurement source;
    ZDataSet* run1 = AddRun(source, 1, "r1");
    ZDataSet* run2 = AddRun(source, 2, "r2");
    auto association = MakeAssociation();
    association->Attach(&source);
    association->SetDataSetID(run1->GetID());

    // run2 is not followed, yet its deletion is relayed; the matching RestoreDataSet below stays
    // silent for it.
    source.RemoveDataSet(run2->GetID(), true);
    source.RemoveDataSet(run1->GetID(), true);
    EXPECT_EQ(mOwner.Take(), (QStringList { "Deleted r2 kept", "Deleted r1 kept" }));
    // A recoverable deletion leaves the object alive, which is why run1 can still be read and
    // raised here.
    EXPECT_EQ(DataSetHandlerCount(*run1), 0);
    TouchAll({ run1 });
    EXPECT_EQ(mOwner.Take(), QStringList {}) << "a deleted data set is not followed";

    source.RestoreDataSet(run2->GetID());
    source.RestoreDataSet(run1->GetID());
    EXPECT_EQ(mOwner.Take(), QStringList { "Undeleted r1" });
    // The followed id outlived the deletion, so the restored run is recognised and subscribed
    // again.
    EXPECT_EQ(DataSetHandlerCount(*run1), 4);
    EXPECT_EQ(DataSetHandlerCount(*run2), 0);

    // Destroyed for good: nothing is left to unsubscribe later.
    source.RemoveDataSet(run1->GetID(), false);
    // run1 points to a destroyed object from here on and must not be read, so no handler count is
    // checked.
    EXPECT_EQ(mOwner.Take(), QStringList { "Deleted r1" });
    association->Detach();
}

TEST_F(ZDataAssociationTest, TheFrameFlagFollowsTheFollowedDataSetsFrames)
{
    TestMeasurement source;
    ZDataSet* run1 = AddRun(source, 1, "r1");
    auto association = MakeAssociation();
    association->Attach(&source);
    // Before the first frame the flag is already true; it is false only between a start and its
    // completion.
    EXPECT_TRUE(association->IsFrameCompleted());
    run1->FrameStarted.Raise(*run1);
    EXPECT_FALSE(association->IsFrameCompleted());
    run1->FrameCompleted.Raise(*run1);
    EXPECT_TRUE(association->IsFrameCompleted());
    // Leaves a frame open, so that the destructor runs in the middle of it and still has to remove
    // the handlers.
    run1->FrameStarted.Raise(*run1);
    association.reset();
    EXPECT_EQ(DataSetHandlerCount(*run1), 0);
}

TEST_F(ZDataAssociationTest, DetachForgetsTheFollowedIdButKeepsTheGroupNumber)
{
    TestMeasurement source(ZDataAssociation::TrialParameterCalculationType);
    ZDataSet* run1 = AddRun(source, 1, "r1");
    auto association = MakeAssociation();
    association->SetDataSetID(run1->GetID());
    association->SetDataGroupNumber(1);
    association->Attach(&source);
    // An attached association refuses every further Attach, even of the same source; otherwise
    // each handler would be added twice.
    EXPECT_FALSE(association->Attach(&source)) << "already attached";
    association->Detach();
    EXPECT_EQ(association->GetSource(), nullptr);
    EXPECT_EQ(association->GetMeasurement(), nullptr);
    EXPECT_TRUE(association->GetDataSetID().isNull());
    // The group number and the relay setting are configuration and outlast Detach, while the id
    // belongs to a data set of the source just left and is reset to null.
    EXPECT_EQ(association->GetDataGroupNumber(), 1);
    EXPECT_TRUE(association->GetRelayAllDataChanges());
    EXPECT_EQ(source.SourceHandlerCount() + source.TrialHandlerCount() + DataSetHandlerCount(*run1), 0);
    EXPECT_TRUE(association->ListDataSetIDs(13).isEmpty());
    EXPECT_EQ(association->FindDataSet(run1->GetID()), nullptr);
}

TEST_F(ZDataAssociationTest, DestroyingAnAttachedAssociationLeavesNoHandlerAnywhere)
{
    TestMeasurement source(ZDataAssociation::TrialParameterType);
    ZDataSet* run1 = AddRun(source, 1, "r1");
    ZDataSet* run2 = AddRun(source, 2, "r2");
    {
        // The inner scope ends without a Detach, so the destructor alone has to unsubscribe.
        auto association = MakeAssociation();
        association->Attach(&source);
        // Nine events of the source itself: base unit, default unit, track runs, singleton value,
        // source deleted and undeleted, and data set added, deleted and undeleted. A replacement
        // has no event of its own, since it arrives as an addition.
        EXPECT_EQ(source.SourceHandlerCount(), 9);
        EXPECT_EQ(source.TrialHandlerCount(), 3);
        EXPECT_EQ(DataSetHandlerCount(*run1) + DataSetHandlerCount(*run2), 8);
    }
    EXPECT_EQ(source.SourceHandlerCount() + source.TrialHandlerCount(), 0);
    EXPECT_EQ(DataSetHandlerCount(*run1) + DataSetHandlerCount(*run2), 0);
}

TEST_F(ZDataAssociationTest, LetsGoOfASourceDestroyedFirst)
{
    // Covers both settings for the announcement of the deletion, as the association has to let go
    // in either case.
    for (bool announceFirst : { false, true }) {
        SCOPED_TRACE(announceFirst);
        auto source = std::make_unique<TestMeasurement>(ZDataAssociation::TrialParameterType);
        source->mAnnounceDeletionFirst = announceFirst;
        AddRun(*source, 1, "r1");
        auto association = MakeAssociation();
        association->Attach(source.get());
        source.reset();
        const QStringList heard = mOwner.Take();
        // Only the last line is checked, because other lines may come before it.
        EXPECT_EQ(heard.last(), QStringLiteral("SourceDeleted"));
        EXPECT_EQ(association->GetSource(), nullptr);
        // Neither detaching nor destroying may reach the dead source.
        association->Detach();
        association.reset();
    }
}

TEST_F(ZDataAssociationTest, AnOwnerThatMovesToAnotherSourceOnDeletionStaysWithIt)
{
    TestMeasurement replacement;
    ZDataSet* other = AddRun(replacement, 1, "o1");
    auto source = std::make_unique<TestMeasurement>();
    auto association = MakeAssociation();
    association->Attach(source.get());
    mOwner.mDuringCall = [&](const QString& line) {
        // Matches the final deletion only; one kept for undo would read "SourceDeleted kept".
        if (line == QStringLiteral("SourceDeleted")) {
            // Detach has to come first, since Attach returns false while a source is still set.
            association->Detach();
            association->Attach(&replacement);
        }
    };
    source.reset();
    // The hook holds references to locals of this test, while mOwner lives on until the fixture is
    // destroyed.
    mOwner.mDuringCall = nullptr;
    // The association is still inside its handling of the deletion when the owner moves it. What
    // it does after the callback must not clear the new source.
    EXPECT_EQ(association->GetSource(), &replacement);
    EXPECT_EQ(replacement.SourceHandlerCount(), 9);
    Change(*other);
    EXPECT_EQ(mOwner.Take(), (QStringList { "SourceDeleted", "Changed o1" }));
}

TEST_F(ZDataAssociationTest, ADeletionKeptForUndoKeepsFollowingTheSource)
{
    TestMeasurement source;
    ZDataSet* run1 = AddRun(source, 1, "r1");
    auto association = MakeAssociation();
    association->Attach(&source);
    source.AnnounceDeletion(true);
    // Unlike a final deletion, which resets the source to null, this one leaves the association
    // attached, so a change of run1 still gets through.
    EXPECT_EQ(association->GetSource(), &source);
    Change(*run1);
    EXPECT_EQ(mOwner.Take(), (QStringList { "SourceDeleted kept", "Changed r1" }));
}

TEST_F(ZDataAssociationTest, TheOwnerMayDestroyTheAssociationInsideARelay)
{
    // Each entry is the line during which the owner destroys the association. The relay must not
    // touch its own members after such a call returns.
    for (const QString& during :
        { QStringLiteral("Deleted r1 kept"), QStringLiteral("SourceDeleted"), QStringLiteral("Added r2"),
            QStringLiteral("Replaced r1'"), QStringLiteral("FrameStarted r1") }) {
        SCOPED_TRACE(during.toStdString());
        auto source = std::make_unique<TestMeasurement>();
        ZDataSet* run1 = AddRun(*source, 1, "r1");
        auto association = MakeAssociation();
        association->SetDataGroupNumber(1);
        association->SetDataSetID(run1->GetID());
        association->Attach(source.get());
        // Back to following all, so that "Added r2" is relayed at all; with the id of r1 set, a
        // run of another number would be ignored.
        association->SetDataSetID(QUuid());
        mOwner.mDuringCall = [&](const QString& line) {
            if (line == during)
                association.reset();
        };
        // Each branch provokes its own line. "SourceDeleted" needs none, as the reset of the
        // source below raises it.
        if (during == "Replaced r1'") {
            // A replacement needs a followed id again; the new run then matches group number 1
            // that was set above.
            association->SetDataSetID(run1->GetID());
            AddRun(*source, 1, "r1'");
        } else if (during == "Added r2")
            AddRun(*source, 2, "r2");
        else if (during == "FrameStarted r1")
            run1->FrameStarted.Raise(*run1);
        else if (during == "Deleted r1 kept")
            source->RemoveDataSet(run1->GetID(), true);
        // In the other four cases the association is already gone here, so the source must be able
        // to die without calling it.
        source.reset();
        mOwner.mDuringCall = nullptr;
        EXPECT_EQ(association, nullptr);
        // Discards the lines of this round so that they do not pile up for the next one.
        mOwner.Take();
    }
}

TEST_F(ZDataAssociationTest, AMeasurementWithoutDataSetsOfItsOwnRelaysButFollowsNoDataSet)
{
    // For this type GetMeasurement gives null although the source is attached, and everything
    // about data sets depends on it.
    TestMeasurement index(1006);
    ZDataSet* own = AddRun(index, 1, "i1");
    auto association = MakeAssociation();
    association->Attach(&index);
    EXPECT_EQ(association->GetMeasurement(), nullptr);
    EXPECT_EQ(DataSetHandlerCount(*own), 0);
    // Even the id of an existing data set leads nowhere without a measurement to look it up in.
    association->SetDataSetID(own->GetID());
    EXPECT_EQ(association->GetDataSet(), nullptr);
    ZUnitChangedEventArgs unit(1, 2, 0);
    index.DefaultUnitChanged.Raise(index, unit);
    // The addition is not relayed, so the unit change stays the only line.
    AddRun(index, 2, "i2");
    EXPECT_EQ(mOwner.Take(), QStringList { "DefaultUnit 2" });
}

TEST_F(ZDataAssociationTest, RefusesNullSourcesAndSourcesThatAreNotMeasurements)
{
    PlainSource plain;
    auto association = MakeAssociation();
    EXPECT_FALSE(association->Attach(nullptr));
    EXPECT_FALSE(association->Attach(&plain));
    EXPECT_EQ(association->GetSource(), nullptr);
    // The refusal comes before anything is subscribed, so a refused source is left without a
    // handler.
    EXPECT_EQ(plain.Deleted.HandlerCount(), 0);
}

TEST_F(ZDataAssociationTest, WithoutRepositoryServicesNoDataSetIsFollowed)
{
    // Takes back what SetUp registered; it has to happen before Attach, which decides what to
    // subscribe to.
    IDataMeasurementServices::Register(nullptr);
    TestMeasurement source;
    ZDataSet* run1 = AddRun(source, 1, "r1");
    auto association = MakeAssociation();
    EXPECT_TRUE(association->Attach(&source));
    EXPECT_EQ(DataSetHandlerCount(*run1), 0);
    // Only the data sets depend on the services. Attach still succeeds, and the nine source
    // handlers are in place.
    EXPECT_EQ(source.SourceHandlerCount(), 9);
}
} // namespace
