/*
 * Checks how a bundle's inputs survive when their run or source is deleted, changes its unit or
 * gives way to another source, and how taking the change back restores them. The tests make the
 * repository or the source raise an event, and RecoveryLog writes down what the bundle reports in
 * turn. For each change that may be undone the bundle holds a listener, so the tests count
 * listeners to see whether an undo is still open. The log refers to the bundle and must go before
 * it, and both go before the repository.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/bundles/TwoColumnTestBundle.h"
#include "tests/support/data/TestDataSource.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZAdapterOffset.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZUnitConverterAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZRecoverableDataListener.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputDataSetChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputDataSetDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputDataSourceChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputDataSourceDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputDataSourceTypeChangingEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputUnitChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSourceTypeChangingArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZUnitChangedEventArgs.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/format/ZNumberFormatter.h"

#include <QDomDocument>

#include <functional>
#include <memory>

namespace {
// The log prints units as these numbers, so "unit 1286->1536" tells of a display unit that moved
// from kilometre to newton.
constexpr int32_t Metre = 1280;
constexpr int32_t Centimetre = 1281;
constexpr int32_t Millimetre = 1282;
constexpr int32_t Kilometre = 1286;
constexpr int32_t Newton = 1536;

// One line per recovery event of the face.
class RecoveryLog : public ZEventHandlerHost
{
public:
    // Events are subscribed on the face, while the bundle is kept so that handlers can look at an
    // input at the very moment of an event.
    explicit RecoveryLog(ZData::IDataBundle& face, ZDataBundle& bundle)
        : mBundle(bundle)
    {
        face.InputDataSetDeleted.AddHandler(ZTwoArgDelegate(this, &RecoveryLog::OnSetDeleted));
        face.InputDataSetRestored.AddHandler(ZTwoArgDelegate(this, &RecoveryLog::OnSetRestored));
        face.InputDataSetTracked.AddHandler(ZTwoArgDelegate(this, &RecoveryLog::OnTracked));
        face.InputDataSourceDeleted.AddHandler(ZTwoArgDelegate(this, &RecoveryLog::OnSourceDeleted));
        face.InputDataSourceRestored.AddHandler(ZTwoArgDelegate(this, &RecoveryLog::OnSourceRestored));
        face.InputUnitChanged.AddHandler(ZTwoArgDelegate(this, &RecoveryLog::OnUnit));
        face.InputSourceUnitChanged.AddHandler(ZTwoArgDelegate(this, &RecoveryLog::OnSourceUnit));
    }
    QStringList Take() { return std::exchange(mLines, QStringList()); }
    QStringList mLines;

private:
    // holds tells the order of events: 1 means the input still had the deleted run when the event
    // came, 0 that it had already let go of it.
    void OnSetDeleted(ZData::IDataBundle&, ZData::ZInputDataSetDeletedEventArgs& args)
    {
        // The event comes while the input still holds the data set.
        mLines << QStringLiteral("InputDataSetDeleted recoverable=%1 holds=%2")
                      .arg(int(args.mRecoverable))
                      .arg(int(mBundle.GetInputAt(args.mInput)->GetDataSetID() == args.mDataSetId));
    }
    void OnSetRestored(ZData::IDataBundle&, ZData::ZInputDataSetChangedEventArgs& args)
    {
        mLines << QStringLiteral("InputDataSetRestored %1").arg(args.mInput);
    }
    // The InputDataSetTracked event is logged under the text InputDataSetSwitched, and the
    // expected lists use that text.
    void OnTracked(ZData::IDataBundle&, ZData::ZInputDataSetChangedEventArgs& args)
    {
        mLines << QStringLiteral("InputDataSetSwitched %1").arg(args.mInput);
    }
    // connected is asked for during the event, so 0 shows that the input was cut off from its
    // source before the report.
    void OnSourceDeleted(ZData::IDataBundle&, ZData::ZInputDataSourceDeletedEventArgs& args)
    {
        mLines << QStringLiteral("InputDataSourceDeleted recoverable=%1 connected=%2")
                      .arg(int(args.mRecoverable))
                      .arg(int(mBundle.HasInputSource(args.mInput)));
    }
    void OnSourceRestored(ZData::IDataBundle&, ZData::ZInputDataSourceChangedEventArgs& args)
    {
        mLines << QStringLiteral("InputDataSourceRestored %1").arg(args.mInput);
    }
    // When a unit change is taken back, the previous unit arrives as -1, as in "unit -1->1281".
    void OnUnit(ZData::IDataBundle&, ZData::ZInputUnitChangedEventArgs& args)
    {
        mLines << QStringLiteral("unit %1->%2").arg(args.mPreviousUnit).arg(args.mNewUnit);
    }
    // The unit the data comes in, logged apart from the display unit so that tests can check which
    // of the two moves first.
    void OnSourceUnit(ZData::IDataBundle&, ZData::ZInputUnitChangedEventArgs& args)
    {
        mLines << QStringLiteral("source unit %1->%2").arg(args.mPreviousUnit).arg(args.mNewUnit);
    }

    // A plain reference, so the log must be destroyed before the bundle it was made for, also
    // where a test swaps bundles.
    ZDataBundle& mBundle;
};

// Gives null when the input's chain has no unit converter. The callers use the result unchecked,
// so call it just for inputs that are known to have one, like those made from the distance source.
ZUnitConverterAdapter* Converter(ZDataInput& input)
{
    return dynamic_cast<ZUnitConverterAdapter*>(input.FindInChain(ZDataAdapter::TypeUnitConverter, true));
}

// The input's unit, number format and adapters as one line.
QString Settings(ZDataInput& input)
{
    // Walks from the input towards the source, so the list shows the order of the adapters too:
    // two inputs with the same adapters in another order give different lines.
    QStringList adapters;
    for (ZDataAdapter* adapter = input.GetUpstream(); adapter; adapter = adapter->GetUpstream())
        adapters << QString::number(adapter->GetAdapterType());
    // Mode and digits are the parts of the format compared here; a change to some other part of it
    // would go unnoticed.
    const ZNumberFormatter format = input.GetNumberFormatter();
    return QStringLiteral("unit %1 format %2/%3 adapters %4")
        .arg(input.GetUnit())
        .arg(format.GetOutputFormatMode())
        .arg(format.GetDigits())
        .arg(adapters.join(','));
}

class ZDataBundleRecoveryTest : public RepositoryTest
{
protected:
    // Gives each test a distance source with one run, number 1, whose three rows hold 0, 1 and 2
    // as both time and value, and a bundle that has no inputs yet.
    void SetUp() override
    {
        RepositoryTest::SetUp();
        mSource = Register(1007, "distance");
        mRun = mSource->Add(1);
        for (int value = 0; value < 3; ++value)
            mRun->AppendValue(ZDataValue::MakeSet(value), ZDataValue::MakeSet(value));
        mBundle = std::make_unique<TwoColumnTestBundle>();
        mLog = std::make_unique<RecoveryLog>(*mBundle->GetDataBundle(), *mBundle);
    }
    // The log refers to the bundle, and the bundle's inputs and listeners refer to sources of the
    // repository, so they are taken down in that order.
    void TearDown() override
    {
        mLog.reset();
        mBundle.reset();
        RepositoryTest::TearDown();
    }
    // With a null run the token carries a null data set id and names the source alone.
    ZDataToken Token(WatchedMeasurement* source, ZDataSet* run) const
    {
        ZDataToken token = source->GetDataToken();
        token.SetDataSetID(run ? run->GetID() : QUuid());
        return token;
    }
    // The source announces a unit change; undo marks one being taken back.
    void ChangeUnit(int32_t from, int32_t to, bool undo = false)
    {
        ZData::ZUnitChangedEventArgs args(from, to, undo ? 1 : 0);
        mSource->DefaultUnitChanged.Raise(*mSource, args);
    }
    // The number of changes that could still be taken back; 0 means that the bundle no longer
    // waits for an undo.
    int Listeners() const { return mBundle->GetRecoverableListenerCount(); }

    // Plain pointers to objects this fixture does not delete. Tests that remove a source or run
    // for good do not use them afterwards.
    WatchedMeasurement* mSource = nullptr;
    ZDataSet* mRun = nullptr;
    std::unique_ptr<TwoColumnTestBundle> mBundle;
    std::unique_ptr<RecoveryLog> mLog;
};
} // namespace

// Follows one run through a deletion that is undone and then through one that becomes final, with
// the input's settings compared as a single line of text.
TEST_F(ZDataBundleRecoveryTest, DeletingTheRunKeepsTheInputUntilUndoneAndReportsTheFinalDeletionOnce)
{
    ASSERT_EQ(mBundle->AddInput(Token(mSource, mRun)), 0);
    ZDataInput& input = *mBundle->GetInputAt(0);
    // Starts the converter as metre to metre, so that the step to kilometre is a plain change of
    // the display unit.
    Converter(input)->SetSourceUnit(Metre);
    Converter(input)->SetTargetUnit(Metre);
    ASSERT_EQ(mBundle->SetInputUnit(0, Kilometre), int32_t(ZData::NoError));
    mBundle->SetInputNumberFormatter(0, ZNumberFormatter(0.0, ZNumberFormatter::SignificantFiguresMode, 5));
    mBundle->AddInputAdapter(0, new ZAdapterOffset(ZDataAdapter::TypeOffset, 2.5));
    mBundle->SetInputTrackingMode(0, ZDataBundle::TrackingLocked);
    // Taken after the last setting and before the deletion, so it is the state the undo has to
    // bring back.
    const QString before = Settings(input);
    // Throws away the events caused by the preparation, such as the change to kilometre.
    mLog->Take();

    mRepository->DeleteRun(mRun->GetID(), true, 0);
    // The event precedes the letting go: holds=1 inside the handler, yet the input's data set id
    // is null once DeleteRun has returned.
    EXPECT_EQ(mLog->Take(), QStringList { "InputDataSetDeleted recoverable=1 holds=1" });
    EXPECT_TRUE(input.GetDataSetID().isNull());
    EXPECT_EQ(Listeners(), 1);

    // Settings changed meanwhile are those of before the deletion again.
    mBundle->SetInputNumberFormatter(0, ZNumberFormatter(0.0, ZNumberFormatter::SignificantFiguresMode, 2));
    mRepository->UndeleteRun(mRun->GetID());
    EXPECT_EQ(mLog->Take(), QStringList { "InputDataSetRestored 0" });
    // The run object outlives a recoverable deletion, so its id can still be asked for here and is
    // the same as before.
    EXPECT_EQ(input.GetDataSetID(), mRun->GetID());
    EXPECT_EQ(Settings(input), before);
    EXPECT_EQ(Listeners(), 0);

    // Deletes recoverably once more and then for good. The input gave up the run the first time,
    // so the final report comes with holds=0, and the listener leaves with it.
    mRepository->DeleteRun(mRun->GetID(), true, 0);
    mLog->Take();
    mRepository->DeleteRun(mRun->GetID(), false, 0);
    EXPECT_EQ(mLog->Take(), QStringList { "InputDataSetDeleted recoverable=0 holds=0" });
    EXPECT_EQ(Listeners(), 0);
}

// Here the order differs from a run's deletion: the input loses its source first and the event
// follows.
TEST_F(ZDataBundleRecoveryTest, ARecoverableSourceDeletionDisconnectsFirstAndUndoReconnectsTheTimeColumnsToo)
{
    // The time column has to be input 0 and the measurement input 1, since the expected lines name
    // the inputs by number.
    ASSERT_EQ(mBundle->AddInput(mRepository->GetMasterTimeToken()), 0);
    ASSERT_EQ(mBundle->AddInput(Token(mSource, mRun)), 1);
    // The time column lost its run with the source's.
    mBundle->SetInputDataConnection(
        mBundle->GetInputAt(0), mBundle->GetInputAt(0)->GetDataSource(), QUuid(), true, false, false, 0);
    // Makes sure the time column really is without a run; otherwise its reconnection below would
    // prove nothing.
    ASSERT_FALSE(mBundle->GetInputAt(0)->IsConnected());
    mLog->Take();

    ASSERT_TRUE(mRepository->DeleteDataSource(mSource->GetEUID(), true));
    EXPECT_EQ(mLog->Take(), QStringList { "InputDataSourceDeleted recoverable=1 connected=0" });
    // One listener, which belongs to the measurement's input. The time column has none of its own,
    // so its run can come back only through the measurement's undo.
    EXPECT_EQ(Listeners(), 1);

    ASSERT_TRUE(mRepository->UndeleteDataSource(mSource->GetEUID()));
    // Asks for this one line and leaves room for others, because more than one input is
    // reconnected.
    EXPECT_TRUE(mLog->Take().contains(QStringLiteral("InputDataSourceRestored 1")));
    EXPECT_EQ(mBundle->GetInputAt(1)->GetDataSetID(), mRun->GetID());
    EXPECT_EQ(mBundle->GetInputAt(0)->GetDataSetID(), mRun->GetID());
    EXPECT_EQ(Listeners(), 0);

    // Deleted for good after a recoverable deletion: reported once more, not recoverable.
    ASSERT_TRUE(mRepository->DeleteDataSource(mSource->GetEUID(), true));
    mLog->Take();
    // The reset turns the recoverable deletion into a final one. It also ends the use of mSource
    // and mRun in this test.
    mRepository->Reset();
    EXPECT_TRUE(mLog->Take().contains(QStringLiteral("InputDataSourceDeleted recoverable=0 connected=0")));
    EXPECT_EQ(Listeners(), 0);
}

// Each case gets a new bundle with one input on the first run, performs its step, and compares
// both the events heard and the state the input ends in.
TEST_F(ZDataBundleRecoveryTest, AddedRunsAndUnitChangesFollowTheTrackingModeAndUndoNewestFirst)
{
    struct Case
    {
        const char* name;
        // Works on the fresh input after the log was emptied. Steps that prepare something
        // themselves empty the log again before the part that counts.
        std::function<void(ZDataInput&)> act;
        QStringList heard;
        // The input's data set afterwards: the first run, the one added, or the display unit.
        std::function<bool(ZDataInput&)> holds;
    };
    // The table's lambdas capture this by reference and read it when they run, so it is still null
    // while the table is built and must be set by a case's step before its check.
    ZDataSet* added = nullptr;
    QUuid pendingId;
    // Adds run number 2 in the given group. The group decides the cases that follow marked runs: 1
    // is ignored there and 0x600 is followed.
    const auto addRun = [&](int32_t group) { added = mSource->Add(2, group); };
    const Case cases[] = {
        { "tracking latest follows an added run", [&](ZDataInput&) { addRun(1); },
            { "InputDataSetSwitched 0" },
            [&](ZDataInput& input) { return input.GetDataSetID() == added->GetID(); } },
        { "tracking mode 0 ignores an added run",
            [&](ZDataInput& input) {
                input.SetTrackingMode(0);
                addRun(1);
            },
            {}, [&](ZDataInput& input) { return input.GetDataSetID() == mRun->GetID(); } },
        { "tracking mode 0 takes the run it waits for",
            [&](ZDataInput& input) {
                input.SetTrackingMode(0);
                // The input is tied to an id that no run has yet. When a run with that id arrives,
                // the input shows it without a switch event, because it never changed its choice.
                pendingId = QUuid::createUuid();
                mBundle->SetInputDataConnection(&input, mSource, pendingId, true, false, false, 0);
                mSource->Add(2, 1, pendingId);
            },
            {}, [&](ZDataInput& input) { return input.GetDataSetID() == pendingId; } },
        { "not following added runs",
            [&](ZDataInput&) {
                mBundle->SetTrackNewDataSets(false);
                addRun(1);
            },
            {}, [&](ZDataInput& input) { return input.GetDataSetID() == mRun->GetID(); } },
        { "following again: an input without a data set takes the run it missed",
            [&](ZDataInput& input) {
                mBundle->SetInputDataConnection(&input, mSource, QUuid(), true, false, false, 0);
                mBundle->SetTrackNewDataSets(false);
                // The newest by its number: the other cases' runs are number 2.
                added = mSource->Add(9, 1);
                mLog->Take();
                // Turning the tracking on again looks back for runs added meanwhile, but just for
                // inputs without a data set. The case after this one shows that an input with a
                // run keeps it.
                mBundle->SetTrackNewDataSets(true);
            },
            { "InputDataSetSwitched 0" },
            [&](ZDataInput& input) { return input.GetDataSetID() == added->GetID(); } },
        { "following again: an input keeps the run it shows",
            [&](ZDataInput&) {
                mBundle->SetTrackNewDataSets(false);
                addRun(1);
                mBundle->SetTrackNewDataSets(true);
            },
            {}, [&](ZDataInput& input) { return input.GetDataSetID() == mRun->GetID(); } },
        { "marked only: a run is ignored",
            [&](ZDataInput&) {
                mBundle->SetTrackOnlyTaggedDataSets(true);
                addRun(1);
            },
            {}, [&](ZDataInput& input) { return input.GetDataSetID() == mRun->GetID(); } },
        { "marked only: group 0x600 is followed, also without following added runs",
            [&](ZDataInput&) {
                // Both settings speak against an ordinary new run, yet one of group 0x600 gets
                // through: the marked-only rule wins over the switch for following new runs.
                mBundle->SetTrackNewDataSets(false);
                mBundle->SetTrackOnlyTaggedDataSets(true);
                addRun(0x600);
            },
            { "InputDataSetSwitched 0" },
            [&](ZDataInput& input) { return input.GetDataSetID() == added->GetID(); } },
        { "m to cm shown in km keeps km",
            [&](ZDataInput&) {
                mBundle->SetInputUnit(0, Kilometre);
                mLog->Take();
                // The display unit was chosen apart from the source's and still fits the new unit,
                // so just the source side moves.
                ChangeUnit(Metre, Centimetre);
            },
            { "source unit 1280->1281" }, [&](ZDataInput& input) { return input.GetUnit() == Kilometre; } },
        { "a unit of another group moves the display unit, display first",
            [&](ZDataInput&) {
                mBundle->SetInputUnit(0, Kilometre);
                mLog->Take();
                // Kilometre cannot show a force, so the display unit has to give way, and its
                // event comes before that of the source unit.
                ChangeUnit(Metre, Newton);
            },
            { "unit 1286->1536", "source unit 1280->1536" },
            [&](ZDataInput& input) { return input.GetUnit() == Newton; } },
        { "two unit changes undone newest first",
            [&](ZDataInput& input) {
                // Here the display unit equals the source's and therefore follows it: metre,
                // centimetre, millimetre. Each of the two changes leaves a listener behind.
                ChangeUnit(Metre, Centimetre);
                ChangeUnit(Centimetre, Millimetre);
                EXPECT_EQ(input.GetUnit(), Millimetre);
                EXPECT_EQ(Listeners(), 2);
                mLog->Take();
                // Both listeners are on the same source, but only the newest may act. If the older
                // one answered as well, the input would jump to metre in one go instead of
                // stopping at centimetre.
                ChangeUnit(Millimetre, Centimetre, true);
                EXPECT_EQ(input.GetUnit(), Centimetre);
                EXPECT_EQ(Converter(input)->GetSourceUnit(), Centimetre);
                ChangeUnit(Centimetre, Metre, true);
            },
            { "unit -1->1281", "source unit 1282->1281", "unit -1->1280", "source unit 1281->1280" },
            [&](ZDataInput& input) {
                return input.GetUnit() == Metre && Converter(input)->GetSourceUnit() == Metre
                    && Listeners() == 0;
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old log refers to the old bundle and goes first. The source is kept, so runs added
        // by earlier cases are still there, and a case must not take run 1 for the newest.
        mLog.reset();
        mBundle = std::make_unique<TwoColumnTestBundle>();
        mLog = std::make_unique<RecoveryLog>(*mBundle->GetDataBundle(), *mBundle);
        ASSERT_EQ(mBundle->AddInput(Token(mSource, mRun)), 0);
        ZDataInput& input = *mBundle->GetInputAt(0);
        Converter(input)->SetSourceUnit(Metre);
        Converter(input)->SetTargetUnit(Metre);
        // From here on the log belongs to the case: whatever adding the input and setting its
        // converter raised is dropped.
        mLog->Take();
        c.act(input);
        EXPECT_EQ(mLog->Take(), c.heard);
        EXPECT_TRUE(c.holds(input));
    }
}

// Leaves one listener of each sort open, for a unit, a run and a source, and then destroys the
// bundle under them.
TEST_F(ZDataBundleRecoveryTest, NoListenerOutlivesItsBundle)
{
    ASSERT_EQ(mBundle->AddInput(Token(mSource, mRun)), 0);
    Converter(*mBundle->GetInputAt(0))->SetSourceUnit(Metre);
    // This first change leaves the unit listener; the two deletions that follow add one each,
    // which makes the three counted below.
    ChangeUnit(Metre, Centimetre);
    mRepository->DeleteRun(mRun->GetID(), true, 0);
    ASSERT_TRUE(mRepository->DeleteDataSource(mSource->GetEUID(), true));
    EXPECT_EQ(Listeners(), 3);
    // Reset by hand in the middle of the test; TearDown later resets the empty pointers again,
    // which does nothing.
    mLog.reset();
    mBundle.reset();
    // The listeners went with the bundle: the source's events reach none of them.
    ASSERT_TRUE(mRepository->UndeleteDataSource(mSource->GetEUID()));
    // Nothing is compared from here on. The test passes if these events run through without
    // reaching a destroyed listener. The source came back before its run, the reverse of the
    // deletions.
    mRepository->UndeleteRun(mRun->GetID());
    ChangeUnit(Centimetre, Metre, true);
    mRepository->Reset();
}

// Drives a listener without a bundle, so the calls it makes to its owner can be counted one by
// one.
TEST_F(ZDataBundleRecoveryTest, AListenerThatNeverListenedOrWatchesNoMeasurementTouchesNoDataSetEvents)
{
    // Takes the bundle's place as owner and writes down each call without acting on it.
    struct Owner : public IRecoverableDataListenerOwner
    {
        QStringList calls;
        void RestoreInputDataSet(ZRecoverableDataListener&, ZData::ZDataSetUndeletedEventArgs&) override
        {
            calls << "restore data set";
        }
        void OnWatchedDataSetDeleted(ZRecoverableDataListener&, ZData::ZDataSetDeletedEventArgs&) override
        {
            calls << "data set deleted";
        }
        void RestoreInputDataSource(ZRecoverableDataListener&, ZData::ZDataSourceUndeletedEventArgs&) override
        {
            calls << "restore source";
        }
        void OnWatchedDataSourceDeleted(
            ZRecoverableDataListener&, ZData::ZDataSourceDeletedEventArgs&) override
        {
            calls << "source deleted";
        }
        void OnWatchedDataSourceTypeChanged(
            ZRecoverableDataListener&, ZData::ZDataSourceTypeChangingArgs&) override
        {
            calls << "type";
        }
        void OnWatchedUnitChanged(ZRecoverableDataListener&, ZData::ZUnitChangedEventArgs&) override
        {
            calls << "unit";
        }
        // Notes the request without deleting the listener. The unique_ptr in the test stays the
        // sole owner, so there is no double deletion.
        void RemoveListener(ZRecoverableDataListener&) override { calls << "remove"; }
    } owner;
    // Destroyed without ever having been given a source, so its destructor must cope with having
    // nothing to disconnect from.
    delete new ZRecoverableDataListener(&owner, 0);

    // Declared before the listeners, so it outlives them and their destructors can still
    // disconnect from it.
    TestSource constant(100);
    auto listener = std::make_unique<ZRecoverableDataListener>(&owner, 0);
    listener->ListenForDataSet(&constant, QUuid::createUuid(), new QDomDocument());
    EXPECT_EQ(listener->GetKind(), ZRecoverableDataListener::DataSetKind);
    // An undo of a unit change does not concern a listener that waits for a data set, so raising
    // it must leave the owner's list empty.
    ZData::ZUnitChangedEventArgs undo(Metre, Centimetre, 1);
    constant.DefaultUnitChanged.Raise(constant, undo);
    // Only the deletion for good reaches a data-set listener on a source without data sets.
    ZData::ZDataSourceDeletedEventArgs kept(&constant, true);
    constant.Deleted.Raise(constant, kept);
    ZData::ZDataSourceDeletedEventArgs gone(&constant, false);
    constant.Deleted.Raise(constant, gone);
    // Three events were raised and one call came: the unit undo and the recoverable deletion are
    // passed over, and the final deletion asks for the listener's removal.
    EXPECT_EQ(owner.calls, QStringList { "remove" });

    // Unit listeners: only the newest of an input hears the undo.
    owner.calls.clear();
    auto older = std::make_unique<ZRecoverableDataListener>(&owner, 0);
    // The first listener is still alive on the same source. It watches for a data set and ignores
    // unit events, so the calls counted below come from this one.
    older->ListenForUnitChange(&constant, Metre);
    older->Suspend();
    // While suspended the listener lets even a matching undo pass, which is how a bundle can keep
    // older listeners quiet.
    constant.DefaultUnitChanged.Raise(constant, undo);
    EXPECT_EQ(owner.calls, QStringList());
    older->Resume();
    // The second Resume must change nothing. If it connected the handler again, the one event
    // below would be noted as "unit" twice.
    older->Resume();
    constant.DefaultUnitChanged.Raise(constant, undo);
    EXPECT_EQ(owner.calls, QStringList { "unit" });
}

// Swaps the input's source for one of another type and back, and checks that the way back is
// accepted only from the source that took over.
TEST_F(ZDataBundleRecoveryTest, ASourceOfAnotherTypeTakesTheInputUntilTheChangeIsTakenBack)
{
    WatchedMeasurement* successor = Register(1010, "calculated distance");
    ZDataSet* successorRun = successor->Add(1);
    ASSERT_EQ(mBundle->AddInput(Token(mSource, mRun)), 0);
    // Set on the first source so that the end of the test can tell whether the input's settings
    // came back along with its source.
    mBundle->SetInputNumberFormatter(0, ZNumberFormatter(0.0, ZNumberFormatter::SignificantFiguresMode, 4));
    QStringList heard;
    // A local struct cannot use the test's local variables, so it gets the list through a pointer
    // that is set right below.
    struct TypeLog : ZEventHandlerHost
    {
        QStringList* lines;
        // Reads the sources' names during the event and writes "none" for a missing one instead of
        // following a null pointer.
        void On(ZData::IDataBundle&, ZData::ZInputDataSourceTypeChangingEventArgs& args)
        {
            *lines << QStringLiteral("%1 -> %2")
                          .arg(
                              args.mSourceBefore ? args.mSourceBefore->GetLongName() : QStringLiteral("none"),
                              args.mNewSource ? args.mNewSource->GetLongName() : QStringLiteral("none"));
        }
    } log;
    log.lines = &heard;
    mBundle->GetDataBundle()->InputDataSourceTypeChanging.AddHandler(ZTwoArgDelegate(&log, &TypeLog::On));

    // The 0 marks a change going forward. The token names both the new source and its run, so the
    // input can move to both at once.
    ZData::ZDataSourceTypeChangingArgs change(mSource->GetSourceType(), Token(successor, successorRun), 0);
    mSource->TypeChanging.Raise(*mSource, change);
    EXPECT_EQ(heard, QStringList { "distance -> calculated distance" });
    EXPECT_EQ(mBundle->GetInputAt(0)->GetDataSource(), successor);
    EXPECT_EQ(mBundle->GetInputAt(0)->GetDataSetID(), successorRun->GetID());
    EXPECT_EQ(Listeners(), 1);

    // Only the change being taken back, announced by the new source, restores the input.
    heard.clear();
    ZData::ZDataSourceTypeChangingArgs undo(successor->GetSourceType(), Token(mSource, mRun), 1);
    // The same undo raised by the first source is ignored: the input has left that source, and its
    // listener now waits on the successor.
    mSource->TypeChanging.Raise(*mSource, undo);
    EXPECT_EQ(heard, QStringList());
    // Raised by the successor, the undo brings back source, run and the four digits of the number
    // format, and the listener is used up.
    successor->TypeChanging.Raise(*successor, undo);
    EXPECT_EQ(heard, QStringList { "calculated distance -> distance" });
    EXPECT_EQ(mBundle->GetInputAt(0)->GetDataSource(), mSource);
    EXPECT_EQ(mBundle->GetInputAt(0)->GetDataSetID(), mRun->GetID());
    EXPECT_EQ(mBundle->GetInputAt(0)->GetNumberFormatter().GetDigits(), 4);
    EXPECT_EQ(Listeners(), 0);
}
