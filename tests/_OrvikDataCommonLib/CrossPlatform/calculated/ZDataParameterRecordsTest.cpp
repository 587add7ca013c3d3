/*
 * Exercises the two maps that hold a parameter's records, one keyed by run and one by trial,
 * directly and without a real parameter measurement. Tests first store values in the manager, then
 * call Populate, which creates records for the runs or trials that have a value; a map is empty
 * before that. A small owner object stands in for the measurement side, and a recorder turns
 * notices into text lines whose order and number are compared. The manager is the shared state:
 * names set on a record are read back from it, and row ids used for lookup come from it.
 */
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZDataParameterMeasurementRunToDataInfoMap.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZDataParameterMeasurementTrialNumberToInfoMap.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZRunParameterDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZTrialParameterTrialInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetSingletonValueChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataParameterReferenceMeasurementAccess.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "tests/support/data/TwoTrialsOfThreeRuns.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace {
// The measurement side of a record: the parameter it shows and the measurement it belongs to.
class RecordOwner final : public ZData::IDataParameterReferenceMeasurementAccess
{
public:
    // Keeps a plain pointer and does not own the measurement, which the fixture hands to the
    // repository.
    RecordOwner(TestDataMeasurement* measurement, const QUuid& parameterId)
        : mMeasurement(measurement)
        , mParameterId(parameterId)
    {
    }
    // A parameter measurement's EUID is its parameter's id.
    QUuid GetEUID() override { return mParameterId; }
    // Token and measurement come from the test measurement, whereas the EUID is the parameter's
    // id. Notices a record raises on its measurement therefore arrive at the TestDataMeasurement.
    ZDataToken GetDataToken() override { return mMeasurement->GetDataToken(); }
    ZData::IDataMeasurement* GetDataMeasurement() override { return mMeasurement; }
    // The owner offers no records or values of its own: lookups give null, and the value queries
    // below return 8 and leave their output argument untouched.
    ZData::IDataInfo* GetRunInfo(int32_t) override { return nullptr; }
    ZData::IDataInfo* GetTrialInfo(int32_t) override { return nullptr; }
    uint32_t GetRunValueText(int32_t, QVariant&) override { return 8; }
    uint32_t GetRunValue(int32_t, ZDataValue&) override { return 8; }
    uint32_t GetTrialValueText(int32_t, QVariant&) override { return 8; }
    uint32_t GetTrialValue(int32_t, ZDataValue&) override { return 8; }

private:
    TestDataMeasurement* mMeasurement;
    QUuid mParameterId;
};

// One line per notice of the records it listens to.
class RecordNotices : public ZEventHandlerHost
{
public:
    void Listen(ZData::IDataInfo& info)
    {
        info.NameChanged.AddHandler(ZTwoArgDelegate(this, &RecordNotices::OnName));
        info.SymbolChanged.AddHandler(ZTwoArgDelegate(this, &RecordNotices::OnSymbol));
    }
    void ListenTrial(ZData::ITrialInfo& info)
    {
        info.TrialNameChanged.AddHandler(ZTwoArgDelegate(this, &RecordNotices::OnTrialName));
        info.TrialSymbolChanged.AddHandler(ZTwoArgDelegate(this, &RecordNotices::OnTrialSymbol));
    }
    void ListenSingletons(ZData::IDataMeasurement& measurement)
    {
        measurement.DataSetSingletonValueChanged.AddHandler(
            ZTwoArgDelegate(this, &RecordNotices::OnSingleton));
    }
    // Lines stand in order of arrival, so comparing the whole list also catches extra, repeated or
    // swapped notices.
    QStringList mLines;

private:
    void OnName(ZData::IDataInfo& info, ZData::ZDataSetNameChangedEventArgs& args)
    {
        mLines << QStringLiteral("name %1: %2").arg(info.GetDataGroupNumber()).arg(args.mName);
    }
    void OnSymbol(ZData::IDataInfo& info, ZData::ZDataSymbolChangedEventArgs&)
    {
        mLines << QStringLiteral("symbol %1").arg(info.GetDataGroupNumber());
    }
    void OnTrialName(ZData::ITrialInfo&, ZData::ZTrialNameChangedEventArgs& args)
    {
        mLines << QStringLiteral("trial name: %1").arg(args.mName);
    }
    void OnTrialSymbol(ZData::ITrialInfo&, ZData::ZDataSymbolChangedEventArgs&) { mLines << "trial symbol"; }
    void OnSingleton(ZData::IDataMeasurement&, ZData::ZDataSetSingletonValueChangedEventArgs& args)
    {
        // The suffix shows whether the notice carried a trial: group 1, number 2 without one gives
        // "singleton 1/2", group 2048, number 2 with one gives "singleton 2048/2 trial".
        mLines << QStringLiteral("singleton %1/%2%3")
                      .arg(args.mDataGroup)
                      .arg(args.mNumber)
                      .arg(args.mTrialInfo ? QStringLiteral(" trial") : QString());
    }
};

// Two trials: trial 1 with runs 1 and 2, trial 2 with run 3; a run parameter "Mass" and a trial
// parameter "Angle".
class ParameterRecords : public ::testing::Test
{
protected:
    // mAngle is declared after mOwner but already has its value here, because default member
    // initialisers run before the constructor body. The owner reports mAngle even when the run map
    // is filled for mMass; Populate receives the parameter separately.
    ParameterRecords()
    {
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        mRepository = ZDataRepository::Instance();
        mManager = ZDataRepository::GetDataParameterManager();
        mMeasurement = new TestDataMeasurement(1014);
        mRepository->AddDataSource(mMeasurement);
        mOwner = std::make_unique<RecordOwner>(mMeasurement, mAngle);
        MakeTwoTrialsOfThreeRuns(*mRepository);
        mManager->AddRunParameter(mMass, QStringLiteral("Mass"), 1);
        mManager->AddTrialParameter(mAngle, QStringLiteral("Angle"), 1);
    }
    ~ParameterRecords() override
    {
        // Members are destroyed after this body ends, so without the resets the maps and their
        // records would outlive the repository.
        mRunMap.reset();
        mTrialMap.reset();
        ZDataRepository::DestroyInstance();
    }

    // Handling one event may post another, so a single pass could leave notices undelivered. Three
    // rounds let such follow-ups arrive before a test compares its lines.
    static void Deliver()
    {
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }

    QString RunName(uint32_t run)
    {
        // The variant goes in holding a text and is read back as the result. Asking the manager,
        // not the record, shows whether a name set on the record was really stored.
        QVariant value(QStringLiteral("NoFormat"));
        mManager->GetRunParameterValue(value, run, BuiltInParameterIds[RunNameParameter]);
        return value.toString();
    }

    ZDataRepository* mRepository = nullptr;
    ZDataParameterManager* mManager = nullptr;
    TestDataMeasurement* mMeasurement = nullptr;
    std::unique_ptr<RecordOwner> mOwner;
    const QUuid mMass = QUuid::createUuid();
    const QUuid mAngle = QUuid::createUuid();
    // Both maps start empty. Each test sets its values first and then calls Populate, since a run
    // or trial without a value gets no record.
    std::unique_ptr<ZDataParameterMeasurementRunToDataInfoMap> mRunMap
        = std::make_unique<ZDataParameterMeasurementRunToDataInfoMap>();
    std::unique_ptr<ZDataParameterMeasurementTrialNumberToInfoMap> mTrialMap
        = std::make_unique<ZDataParameterMeasurementTrialNumberToInfoMap>();
};
} // namespace

TEST_F(ParameterRecords, PopulateMakesRecordsForRunsAndTrialsWithAValue)
{
    // Expected records follow from the values: mass on runs 1 and 3 gives records 1 and 3, while a
    // value on trial 1 alone gives records 1 and 2, the runs of that trial.
    struct Case
    {
        const char* name;
        QVector<uint32_t> runsWithMass;
        QVector<uint32_t> trialsWithMass; // the run parameter's value given by a trial
        QList<int32_t> runRecords;
    };
    const QVector<Case> cases = {
        { "no value", {}, {}, {} },
        { "run values", { 1, 3 }, {}, { 1, 3 } },
        { "a trial's value covers its runs", {}, { 1 }, { 1, 2 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new map and a new parameter id per case keep the values of one case from producing
        // records in the next.
        ZDataParameterMeasurementRunToDataInfoMap map;
        const QUuid parameter = QUuid::createUuid();
        mManager->AddRunParameter(parameter, QString::fromLatin1(c.name), 1);
        // The same id is registered for runs and for trials, so that a value stored on a trial can
        // count for its runs.
        mManager->AddTrialParameter(parameter, QString::fromLatin1(c.name), 1);
        for (const uint32_t run : c.runsWithMass)
            mManager->SetRunParameterValue(run, parameter, 1.5);
        for (const uint32_t trial : c.trialsWithMass)
            mManager->SetTrialParameterValue(trial, parameter, 2.5);
        map.Populate(mOwner.get(), parameter);
        QList<int32_t> numbers;
        QList<ZData::IDataInfo*> infos;
        map.ListInfos(infos);
        for (ZData::IDataInfo* info : infos)
            numbers << int32_t(info->GetDataGroupNumber());
        // The lists are compared in order, so ListInfos has to deliver the records by ascending
        // run number.
        EXPECT_EQ(numbers, c.runRecords);
        for (ZData::IDataInfo* info : infos) {
            EXPECT_EQ(info->GetID(), mManager->GetRunRowId(info->GetDataGroupNumber()));
            // A record's id is the manager's row id of its run, and looking it up has to lead back
            // to the same object.
            EXPECT_EQ(map.FindById(info->GetID()), info);
            EXPECT_EQ(info->GetDataGroup(), 1);
        }
    }
    // Trial 1 gets no angle, hence the count of 1. Trial 2 holds run 3 alone, which the two
    // ContainsRun checks confirm from both sides.
    mManager->SetTrialParameterValue(2, mAngle, 30);
    mTrialMap->Populate(mOwner.get(), mAngle);
    EXPECT_EQ(mTrialMap->Count(), 1);
    ZData::ITrialInfo* trial = mTrialMap->FindById(mManager->GetTrialRowId(2));
    ASSERT_NE(trial, nullptr);
    EXPECT_TRUE(trial->HasValue());
    EXPECT_TRUE(trial->ContainsRun(3));
    EXPECT_FALSE(trial->ContainsRun(1));
    EXPECT_EQ(mTrialMap->FindById(QUuid::createUuid()), nullptr) << "an id the manager does not know";
}

TEST_F(ParameterRecords, ANameFollowsItsOwnRunOnly)
{
    mManager->SetRunParameterValue(1, mMass, 1.0);
    mManager->SetRunParameterValue(2, mMass, 2.0);
    mRunMap->Populate(mOwner.get(), mMass);
    // Run 3 has no mass and so no record. The assertion also guards the unchecked casts below,
    // which rely on the records of runs 1 and 2 being there.
    ASSERT_EQ(mRunMap->Count(), 2);
    auto* first = static_cast<ZRunParameterDataInfo*>(mRunMap->Find(1));
    auto* second = static_cast<ZRunParameterDataInfo*>(mRunMap->Find(2));
    RecordNotices notices;
    notices.Listen(*first);
    // Run 2 is listened to as well, so a rename reaching the wrong record would show up as an
    // additional line.
    notices.Listen(*second);
    EXPECT_EQ(first->GetName(), "Run 1");

    first->SetName(QStringLiteral("Ramp"));
    // Queued notices have to be in before the lines are compared; a second "name 1: Ramp" arriving
    // late would otherwise go unnoticed.
    Deliver();
    EXPECT_EQ(RunName(1), "Ramp");
    EXPECT_EQ(RunName(2), "Run 2");
    EXPECT_EQ(first->GetName(), "Ramp");
    EXPECT_EQ(notices.mLines, QStringList({ "name 1: Ramp" }));
}

TEST_F(ParameterRecords, ATrialNameIsAnnouncedAtOnceAndAgainByTheManager)
{
    mManager->SetTrialParameterValue(1, mAngle, 30);
    mTrialMap->Populate(mOwner.get(), mAngle);
    auto* trial = static_cast<ZTrialParameterTrialInfo*>(mTrialMap->Find(1));
    ASSERT_NE(trial, nullptr);
    RecordNotices notices;
    notices.ListenTrial(*trial);
    trial->SetName(QStringLiteral("Steep"));
    Deliver();
    // One SetName gives two identical lines here, unlike a run's name, which is announced once.
    // Code listening to trial names has to cope with the repetition.
    EXPECT_EQ(notices.mLines, QStringList({ "trial name: Steep", "trial name: Steep" }));
    EXPECT_EQ(trial->GetName(), "Steep");
    EXPECT_FALSE(trial->GetStartTime().isValid());
    EXPECT_EQ(trial->GetTrialMeasurement(), nullptr) << "the owner follows no trials";
}

TEST_F(ParameterRecords, AnEqualSymbolRaisesNothingAndADifferentOneOnce)
{
    mManager->SetRunParameterValue(1, mMass, 1.0);
    mManager->SetTrialParameterValue(1, mAngle, 30);
    mRunMap->Populate(mOwner.get(), mMass);
    mTrialMap->Populate(mOwner.get(), mAngle);
    ZDataParameterDataInfo* run = mRunMap->Find(1);
    ZDataParameterDataInfo* trial = mTrialMap->Find(1);
    // The value is the largest 32-bit number, 0xFFFFFFFF, so a colour read before a symbol exists
    // must not be taken for a real one.
    EXPECT_EQ(run->GetColor(), uint32_t(-1)) << "no symbol yet";
    RecordNotices notices;
    notices.Listen(*run);
    notices.ListenTrial(*trial->AsTrialInfo());
    for (ZDataParameterDataInfo* record : { run, trial }) {
        // A copy, so changing its shape leaves the record alone until SetDataSymbol is called. The
        // first call passes an equal symbol and the third repeats the second, which leaves one
        // change per record.
        ZDataSymbol symbol = record->GetSymbol();
        record->SetDataSymbol(symbol);
        // The remainder keeps the shape in range: the last one, ShapeCount - 1, wraps round to 0.
        symbol.SetShape((symbol.GetShape() + 1) % ZDataSymbol::ShapeCount);
        record->SetDataSymbol(symbol);
        record->SetDataSymbol(symbol);
        EXPECT_EQ(record->GetSymbol(), symbol);
    }
    // The events are not pumped in this test, so symbol notices have to be raised directly within
    // SetDataSymbol, first for the run and then for the trial.
    EXPECT_EQ(notices.mLines, QStringList({ "symbol 1", "trial symbol" }));
}

TEST_F(ParameterRecords, SymbolsAreSavedAutomaticallyAndLoadBack)
{
    mManager->SetRunParameterValue(1, mMass, 1.0);
    mManager->SetRunParameterValue(3, mMass, 3.0);
    mManager->SetTrialParameterValue(2, mAngle, 30);
    mRunMap->Populate(mOwner.get(), mMass);
    mTrialMap->Populate(mOwner.get(), mAngle);
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("DataSource"));
    document.appendChild(root);
    // Both maps write below the same element, so on loading each has to pick out its own entries
    // by id. No symbol was set beforehand, yet the records of runs 1 and 3 and trial 2 are
    // expected to give three DataSymbol elements.
    mRunMap->Save(root);
    mTrialMap->Save(root);
    // An entry of a run without a record and one without a symbol are passed over.
    QDomElement stray = document.createElement(QStringLiteral("DataSetAttributes"));
    stray.setAttribute(QStringLiteral("DataSetID"), QUuid::createUuid().toString());
    root.appendChild(stray);
    QDomElement bare = document.createElement(QStringLiteral("DataSetAttributes"));
    // Run 1 now has two entries, the saved one and this later one without a symbol. Loading must
    // not let the second undo the first, which the last check of the test verifies.
    bare.setAttribute(QStringLiteral("DataSetID"), mManager->GetRunRowId(1).toString());
    root.appendChild(bare);
    EXPECT_EQ(root.elementsByTagName(QStringLiteral("DataSymbol")).size(), 3);
    const ZDataSymbol run3 = mRunMap->Find(3)->GetSymbol();
    const ZDataSymbol trial2 = mTrialMap->Find(2)->GetSymbol();

    ZDataParameterMeasurementRunToDataInfoMap runs;
    ZDataParameterMeasurementTrialNumberToInfoMap trials;
    // Records have to exist before Load, which assigns symbols to records already present and does
    // not create any.
    runs.Populate(mOwner.get(), mMass);
    trials.Populate(mOwner.get(), mAngle);
    runs.Load(root);
    trials.Load(root);
    EXPECT_EQ(runs.Find(3)->GetSymbol(), run3);
    EXPECT_EQ(trials.Find(2)->GetSymbol(), trial2);
    EXPECT_EQ(runs.Find(1)->GetSymbol(), mRunMap->Find(1)->GetSymbol());
}

TEST_F(ParameterRecords, AnUndoneDeletionReturnsTheSameRecord)
{
    mManager->SetRunParameterValue(1, mMass, 1.0);
    mManager->SetRunParameterValue(2, mMass, 2.0);
    mRunMap->Populate(mOwner.get(), mMass);
    ZDataParameterDataInfo* record = mRunMap->Find(2);
    // An id without a record gives null and changes nothing, so the count stays at 2.
    EXPECT_EQ(mRunMap->RemoveById(QUuid::createUuid(), true), nullptr);
    EXPECT_EQ(mRunMap->Count(), 2);
    EXPECT_EQ(mRunMap->GetLastNumber(), 2);
    // With true the record leaves the lookup but is kept in the map for a later restore. The
    // returned pointer is then just a reference, and the caller must not delete it.
    EXPECT_EQ(mRunMap->RemoveById(record->GetID(), true), record);
    EXPECT_FALSE(mRunMap->Contains(2));
    // A kept record no longer counts: with run 2 set aside, the last number falls from 2 to 1.
    EXPECT_EQ(mRunMap->GetLastNumber(), 1);
    EXPECT_EQ(mRunMap->GetLastId(1), mManager->GetRunRowId(1));
    // The run map answers for group 1; another group gives a null id here and a null record in
    // FindByGroupAndNumber below.
    EXPECT_EQ(mRunMap->GetLastId(2048), QUuid());
    // Restoring returns the original object, so pointers taken before the removal are valid for
    // lookups again.
    EXPECT_EQ(mRunMap->RestoreDeleted(2), record);
    EXPECT_EQ(mRunMap->FindByGroupAndNumber(1, 2), record);
    EXPECT_EQ(mRunMap->FindByGroupAndNumber(2048, 2), nullptr);
    // Kept, then deleted for good: the kept record is handed over for destruction.
    mRunMap->RemoveByNumber(2, true);
    // With false the map gives up ownership, even of a record it had set aside, so the caller has
    // to destroy it. The local pointer does so at the end of the test, before the fixture tears
    // down the repository.
    std::unique_ptr<ZDataParameterDataInfo> gone(mRunMap->RemoveByNumber(2, false));
    EXPECT_EQ(gone.get(), record);
    EXPECT_EQ(mRunMap->RestoreDeleted(2), nullptr);
}

TEST_F(ParameterRecords, SingletonNoticesReachTheRecordsOfTheRunOrTrial)
{
    for (uint32_t run = 1; run <= 3; ++run)
        mManager->SetRunParameterValue(run, mMass, double(run));
    mManager->SetTrialParameterValue(2, mAngle, 30);
    mRunMap->Populate(mOwner.get(), mMass);
    mTrialMap->Populate(mOwner.get(), mAngle);
    RecordNotices notices;
    // These notices are raised on the measurement, which the records reach through their owner,
    // and not on the records themselves.
    notices.ListenSingletons(*mMeasurement);
    // Group 1 addresses one run, giving "singleton 1/2". Group 2048 addresses a trial, and the run
    // map passes it on to that trial's runs: trial 1 gives 1/1 and 1/2. Group 5 matches nothing
    // and adds no line.
    mRunMap->RaiseSingletonValueChanged(1, 2);
    mRunMap->RaiseSingletonValueChanged(2048, 1);
    mRunMap->RaiseSingletonValueChanged(5, 1);
    // The trial map reacts to group 2048 with its own record and ignores group 1, so the five
    // calls leave four lines in total.
    mTrialMap->RaiseSingletonValueChanged(2048, 2);
    mTrialMap->RaiseSingletonValueChanged(1, 2);
    EXPECT_EQ(notices.mLines,
        QStringList({ "singleton 1/2", "singleton 1/1", "singleton 1/2", "singleton 2048/2 trial" }));
}
