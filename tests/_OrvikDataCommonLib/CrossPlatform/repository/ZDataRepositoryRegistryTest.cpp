/*
 * Exercises the repository as a registry: sources and bundles are filed, looked up by id or token,
 * deleted with or without undo, restored and wiped by Reset. Most tests register a few fake
 * sources, act through the repository and then compare its answers, the listener's lines and the
 * destruction flags with what is expected. Deleting with true keeps a source for undo, with false
 * destroys it, so ids are copied and flags kept outside the objects before anything goes for good.
 * Other tests cover the master sources that follow registered data, the cloning of cache layouts
 * and the moving of a data set's start.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/data/dataset/DataSetFixtures.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/measurements/FakeSensorHardware.h"

#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundleRaising.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZExperimentalConstant.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZWavelengthMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZEvaluationCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ISingleValueDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZDataCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZIndexCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZIntervalCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZModelRangeCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZStringCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZIndexMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZSensorMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZTimeMeasurement.h"
#include "framework/constants/DataModelIdentifiers.h"

#include <QDomDocument>
#include <QTest>

#include <functional>
#include <limits>
#include <memory>

namespace {
// A bundle the repository files; it notes how often it was destroyed and whether it was told to go.
class FiledBundle : public ZDataBundleRaising<ZData::IDataBundle>
{
public:
    // A null id leaves the bundle the id its base gave it. Passing the id of a filed bundle sets
    // up the replacement case.
    FiledBundle(int* destroyed, const QUuid& id = QUuid())
        : ZDataBundleRaising(nullptr)
        , mDestroyed(destroyed)
    {
        if (!id.isNull())
            SetBundleId(id);
    }
    // Counts through a pointer because the bundle is gone when the test looks; the counter must
    // outlive the bundle. A count, unlike a flag, also shows a bundle destroyed twice.
    ~FiledBundle() override { ++*mDestroyed; }

    int GetBundleKind() override { return OneColumnKind; }
    int GetNumberOfInputs() override { return mTokens.size(); }
    // An input without an entry yields a default token. Keys should run from 0 without gaps, since
    // the number of inputs is the number of entries.
    ZDataToken GetInputToken(int input) override { return mTokens.value(input); }

    QMap<int, ZDataToken> mTokens;

private:
    int* mDestroyed;
};

// Writes the name of a master whenever it announces a new data set.
class MasterDataSetLog : public ZEventHandlerHost
{
public:
    // Keeps a reference to the caller's list, which therefore has to outlive this log.
    explicit MasterDataSetLog(QStringList& order)
        : mOrder(order)
    {
    }
    // The name is filed under the address of the same interface type that the event later passes
    // as sender, so OnAdded can look it up directly.
    void Listen(ZData::IDataMeasurement& master, const QString& name)
    {
        mNames.insert(&master, name);
        master.DataSetAdded.AddHandler(ZTwoArgDelegate(this, &MasterDataSetLog::OnAdded));
    }

private:
    void OnAdded(ZData::IDataMeasurement& sender, ZData::ZDataSetAddedEventArgs&)
    {
        mOrder << mNames.value(&sender);
    }

    QStringList& mOrder;
    QMap<ZData::IDataMeasurement*, QString> mNames;
};

// Builds on the sensor fixture, from which the tests get the repository, the fake hardware, the
// listener and the helpers that register sources.
class ZDataRepositoryRegistryTest : public SensorRepositoryTest
{
protected:
    // A source on which the other depends: it follows it out and back.
    static void Depends(ZDataSource& dependant, ZDataSource& on)
    {
        // The link is stored on the source that is depended on and names the dependant, so
        // deleting a source can walk on to what follows it. Depends(*b, *a) makes b go when a
        // goes.
        on.AddRelationship(2, dependant.GetDataSourceType(), dependant.GetEUID());
    }
};

TEST_F(ZDataRepositoryRegistryTest, RegistrationTellsTheMastersInTheirOrderAndConstantsOnlyTheIndex)
{
    ZTimeMeasurement* time = mRepository->GetMasterTime();
    ZTimeMeasurement* dateTime = mRepository->GetMasterDateTime();
    ZIndexMeasurement* index = mRepository->GetMasterIndex();
    ZWavelengthMeasurement* wavelength = mRepository->GetMasterWavelength();
    ASSERT_TRUE(time && dateTime && index && wavelength);
    EXPECT_EQ(mRepository->GetMasterTimeToken(), time->GetDataToken());
    EXPECT_EQ(mRepository->GetMasterDateTimeToken(), dateTime->GetDataToken());
    EXPECT_EQ(mRepository->GetIndexToken(), index->GetDataToken());
    EXPECT_EQ(mRepository->GetWavelengthToken(), wavelength->GetDataToken());
    EXPECT_FALSE(mRepository->GetAnySourceToken().GetEUID().isNull());
    // Asked twice on purpose: the token has to stay the same from call to call.
    EXPECT_EQ(mRepository->GetAnySourceToken(), mRepository->GetAnySourceToken());

    // The time masters make their data sets of a followed run as they hear of it: time first.
    QStringList order;
    MasterDataSetLog log(order);
    log.Listen(*time, "time");
    log.Listen(*dateTime, "date-time");
    log.Listen(*wavelength, "wavelength");
    auto* calculation = new WatchedMeasurement(1007, "calc");
    // The run exists before the source is registered, so the masters must take up data already
    // present, not only data added later.
    ZDataSet* run = calculation->Add(1);
    ASSERT_EQ(run->AppendValue(ZDataValue::MakeSet(0.5), ZDataValue::MakeSet(1.0)), ZData::NoError);
    mRepository->AddDataSource(calculation);
    // The log listens to the wavelength master as well, so its absence here shows that it made no
    // data set.
    EXPECT_EQ(order, (QStringList { "time", "date-time" }));
    EXPECT_EQ(time->CountAssociations(), 1);
    EXPECT_EQ(dateTime->CountAssociations(), 1);
    EXPECT_EQ(index->CountAssociations(), 1);
    // A wavelength follows only wavelength data.
    EXPECT_EQ(wavelength->CountAssociations(), 0);

    // A constant is told only to the index, whose one row it makes.
    order.clear();
    const ZDataToken constant = mRepository->CreateConstant("g", ZDataValue::MakeSet(9.81), true);
    mRepository->CreateVideoSnapshotSource("pictures", true);
    EXPECT_TRUE(order.isEmpty());
    // The snapshot source is registered too but has no single value, so only the constant is
    // listed.
    EXPECT_EQ(index->GetSingleValueSources(), QList<QUuid> { constant.GetEUID() });

    // A deleted source is followed no more; a restored one is told of again.
    ASSERT_TRUE(mRepository->DeleteDataSource(calculation->GetEUID(), true));
    // Each count falls back from 1 to 0 although the source still exists, kept for undo.
    EXPECT_EQ(time->CountAssociations(), 0);
    EXPECT_EQ(index->CountAssociations(), 0);
    ASSERT_TRUE(mRepository->UndeleteDataSource(calculation->GetEUID()));
    EXPECT_EQ(time->CountAssociations(), 1);
    EXPECT_EQ(index->CountAssociations(), 1);
    ASSERT_NE(time->GetDataSet(run->GetID()), nullptr);
    // 0.5 is the independent value appended to the run above; its measured value is 1.0. The
    // restored data set is found under the id of the run it follows.
    EXPECT_EQ(ReadTimes(*time->GetDataSet(run->GetID())), QVector<double> { 0.5 });
}

TEST_F(ZDataRepositoryRegistryTest, PredefinedConstantsAreMadeAgainByEveryResetBesideTheUsersOnes)
{
    // The definitions survive a Reset, which makes the constants from them. Here unit and generic
    // type are given as numbers; the next two definitions give their unit as text.
    mRepository->AddConstantDefinitionWithUnit(
        3, "Speed of light", "c", ZDataValue::MakeSet(299792458.0), 9, 0x0900);
    mRepository->AddConstantDefinition(
        6, "Elementary charge", "e", ZDataValue::MakeSet(1.602176462e-19), "C");
    mRepository->AddConstantDefinition(13, "Electron mass", "", ZDataValue::MakeSet(9.10938188e-31), "kg");
    mRepository->Reset();
    // Swept away by the Reset that follows, so it must not show up in the list below.
    mRepository->CreateConstantWithUnitText("Spring constant", ZDataValue::MakeSet(20.0), true, "N/m");
    // The second Reset shows that the predefined constants are made anew and not added to those of
    // the first.
    mRepository->Reset();
    mRepository->CreateConstant("Mine", ZDataValue::MakeSet(1.0), true);

    QStringList constants;
    QList<ZDataSource*> constantSources;
    for (ZDataSource* source : mRepository->GetSources()) {
        auto* constant = dynamic_cast<ZExperimentalConstant*>(source);
        if (!constant)
            continue;
        constantSources << constant;
        ZDataValue value;
        constant->GetValue(value);
        // A double passed to arg() is written with six significant digits, hence 2.99792e+08 for
        // 299792458. Name and symbol go in by one call, so a percent sign in a name could not be
        // taken for a placeholder.
        constants << QStringLiteral("%1 %2 \"%3\" %4 %5 %6")
                         .arg(constant->GetConstantType())
                         .arg(constant->GetLongName(), constant->GetSymbolName())
                         .arg(value.GetValue())
                         .arg(constant->GetDefaultUnit())
                         .arg(constant->IsUserDefined() ? "user" : "predefined");
    }
    // 2304 is the 0x0900 given with the first definition. The two constants whose unit came as
    // text report 32768, and the user's constant, made without a unit, reports -1.
    EXPECT_EQ(constants,
        (QStringList { "3 Speed of light \"c\" 2.99792e+08 2304 predefined",
            "6 Elementary charge \"e\" 1.60218e-19 32768 predefined",
            "13 Electron mass \"\" 9.10938e-31 32768 predefined", "0 Mine \"\" 1 -1 user" }));
    // Must stop the test on failure, since the checks below read entries 0, 1 and 3 with at().
    ASSERT_EQ(constantSources.size(), 4);
    EXPECT_EQ(constantSources.at(1)->GetUnitName(), "C");
    // A definition without a generic type ends up with 1000, while the first one keeps the 9 it
    // was given.
    EXPECT_EQ(constantSources.at(1)->GetGenericType(), 1000);
    EXPECT_EQ(constantSources.at(0)->GetGenericType(), 9);

    // Predefined constants cannot be deleted; the user's can.
    EXPECT_FALSE(mRepository->DeleteDataSource(constantSources.at(0)->GetEUID(), true));
    EXPECT_TRUE(mRepository->DeleteDataSource(constantSources.at(3)->GetEUID(), true));
    // The refused deletion has to leave the constant live and still found by its value lookup.
    EXPECT_NE(mRepository->GetSingleValueSource(constantSources.at(0)->GetEUID()), nullptr);
}

// Runs every lookup in a table against the id of every source made here, so a lookup that finds
// too much fails as surely as one that finds too little.
TEST_F(ZDataRepositoryRegistryTest, LookupsFindLiveSourcesOfTheirKindsOnly)
{
    ZSensorMeasurement* sensor = RegisterSensorOf(mHardware.AddMeasurement(&mHardware.AddSensor(1001)));
    const ZDataToken constant = mRepository->CreateConstant("g", ZDataValue::MakeSet(9.81), true);
    ZData::IDataSource* video = mRepository->NewVideoDataSource("movie");
    ASSERT_NE(video, nullptr);
    // Making a video source does not register it; it is found only after AddDataSource.
    EXPECT_EQ(mRepository->GetDataSource(video->GetEUID()), nullptr);
    mRepository->AddDataSource(video);
    const ZDataToken snapshot = mRepository->CreateVideoSnapshotSource("pictures", false);
    WatchedMeasurement* calculation = Register(1007, "calc");
    WatchedMeasurement* analysis = Register(1009, "track");
    WatchedMeasurement* index = Register(1006, "index");

    using Lookup = std::function<const void*(const QUuid&)>;
    struct Case
    {
        const char* name;
        // The lookups return different pointer types. As const void* they fit one table, since
        // only null or not null matters here.
        Lookup lookup;
        // The complete list of ids this lookup may find; any other id has to give null.
        QList<QUuid> finds;
    };
    const QUuid sensorId = sensor->GetEUID();
    const QUuid videoId = video->GetEUID();
    const QList<QUuid> all { sensorId, constant.GetEUID(), videoId, snapshot.GetEUID(),
        calculation->GetEUID(), analysis->GetEUID(), index->GetEUID() };
    // A local copy lets the lambdas below capture the pointer itself by value.
    ZDataRepository* repository = mRepository;
    // Some rows overlap: the snapshot source counts as video, and the source of type 1009 is found
    // both as video analysis and as a measurement. The source of type 1006 keeps data sets, yet
    // the measurement lookup does not return it.
    const Case cases[] = {
        { "data source", [=](const QUuid& id) { return repository->GetDataSource(id); }, all },
        { "video", [=](const QUuid& id) { return repository->GetVideoDataSource(id); },
            { videoId, snapshot.GetEUID() } },
        { "data sets", [=](const QUuid& id) { return repository->GetDataSetSource(id); },
            { sensorId, videoId, snapshot.GetEUID(), calculation->GetEUID(), analysis->GetEUID(),
                index->GetEUID() } },
        { "sensor", [=](const QUuid& id) { return repository->GetSensorMeasurement(id); }, { sensorId } },
        { "single value", [=](const QUuid& id) { return repository->GetSingleValueSource(id); },
            { constant.GetEUID() } },
        { "video analysis", [=](const QUuid& id) { return repository->GetVideoAnalysisMeasurement(id); },
            { analysis->GetEUID() } },
        { "measurement", [=](const QUuid& id) { return repository->GetMeasurement(id); },
            { sensorId, calculation->GetEUID(), analysis->GetEUID() } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QUuid& id : all)
            EXPECT_EQ(c.lookup(id) != nullptr, c.finds.contains(id))
                << mRepository->GetDataSource(id)->GetLongName().toStdString();
        // A null id and an id nobody uses must both be answered with null.
        EXPECT_EQ(c.lookup(QUuid()), nullptr);
        EXPECT_EQ(c.lookup(QUuid::createUuid()), nullptr);
    }
    EXPECT_EQ(mRepository->CountVisibleSourcesOfType(1007), 1);

    // Marked deleted, a source leaves every live lookup and is found as deleted.
    ASSERT_TRUE(mRepository->DeleteDataSource(videoId, true));
    ASSERT_TRUE(mRepository->DeleteDataSource(calculation->GetEUID(), true));
    for (const Case& c : cases) {
        EXPECT_EQ(c.lookup(videoId), nullptr) << c.name;
        EXPECT_EQ(c.lookup(calculation->GetEUID()), nullptr) << c.name;
    }
    EXPECT_EQ(mRepository->GetDeletedDataSource(videoId), video);
    // A live source is not found as deleted, so an id is answered by one of the two lookups and
    // not by both.
    EXPECT_EQ(mRepository->GetDeletedDataSource(sensorId), nullptr);
    EXPECT_EQ(mRepository->CountVisibleSourcesOfType(1007), 0);
}

TEST_F(ZDataRepositoryRegistryTest, BuiltInAndHardwareBoundSourcesRefuseDeletion)
{
    mRepository->AddConstantDefinition(3, "c", "c", ZDataValue::MakeSet(3e8), "m/s");
    mRepository->Reset();
    // The first source is the predefined constant that the Reset has just made. A braced list is
    // evaluated from left to right, so it is read before the sensor is registered.
    QList<QUuid> kept { mRepository->GetSources().first()->GetEUID(),
        RegisterSensorOf(mHardware.AddMeasurement(&mHardware.AddSensor(1001)))->GetEUID() };
    // Sources of these types have to refuse as well. Type 1007, which other tests delete freely,
    // is not among them.
    for (int32_t type : { 1002, 1003, 1004, 1006, 1008, 1012, 1018 })
        kept << Register(type, QString::number(type))->GetEUID();
    // Listening starts after the setup, so the announcements of the new sources stay out and the
    // empty list below shows that refusals are silent.
    mListener.Listen(*mRepository);
    for (const QUuid& id : kept) {
        EXPECT_FALSE(mRepository->DeleteDataSource(id, true));
        // Refusal must not depend on the mode: neither keeping for undo nor deleting for good may
        // succeed.
        EXPECT_FALSE(mRepository->DeleteDataSource(id, false));
        EXPECT_NE(mRepository->GetDataSource(id), nullptr);
    }
    EXPECT_TRUE(mListener.mLines.isEmpty());
    EXPECT_FALSE(mRepository->DeleteDataSource(QUuid(), true));
    // Only a source marked as deleted can be restored; this one is live.
    EXPECT_FALSE(mRepository->UndeleteDataSource(kept.first()));
}

// Runs one scenario over three shapes of dependency among a, b and c: delete for undo, restore,
// delete again and give up. In every shape b depends on a, and c on b.
TEST_F(ZDataRepositoryRegistryTest, DependantsLeaveAndComeBackAfterTheirSourceEachOnce)
{
    struct Case
    {
        const char* name;
        bool cycle;
        bool readFromFile;
    };
    for (const Case& shape : { Case { "chain", false, false }, Case { "cycle", true, false },
             Case { "read from a file", true, true } }) {
        SCOPED_TRACE(shape.name);
        bool goneA = false;
        bool goneB = false;
        bool goneC = false;
        // The flag outlives the source and tells later whether it was destroyed, when its pointer
        // can no longer be used.
        WatchedMeasurement* a = Register(1007, "a", &goneA);
        WatchedMeasurement* b = Register(1016, "b", &goneB);
        WatchedMeasurement* c = Register(1001, "c", &goneC);
        if (shape.readFromFile) {
            // The first relationship comes from the experiment document.
            QDomDocument document;
            QDomElement element = document.createElement("DataSource");
            a->SaveSourceSettings(element);
            QDomElement relationship = document.createElement("DataSourceRelationship");
            relationship.setAttribute("RelationshipType", 2);
            relationship.setAttribute("RelationshipDataSourceType", 1016);
            relationship.setAttribute("RelationshipDataSourceID", b->GetEUID().toString());
            element.appendChild(relationship);
            // The element holds a's own saved settings plus one relationship to b, named by b's
            // type 1016 and its id. Loading it back into a therefore adds the link without going
            // through AddRelationship.
            a->LoadSourceSettings(element);
        } else {
            Depends(*b, *a);
        }
        Depends(*c, *b);
        // Closes the loop: a now depends on c as well. The walk from a comes back to a and must
        // still announce each source once.
        if (shape.cycle)
            Depends(*a, *c);
        // Drops the lines written while a, b and c were registered; from the second shape on the
        // listener is already attached then.
        mListener.mLines.clear();
        mListener.Listen(*mRepository);

        ASSERT_TRUE(mRepository->DeleteDataSource(a->GetEUID(), true));
        // The source comes first and its dependants follow along the chain. The word kept reflects
        // the true passed for undo.
        EXPECT_EQ(mListener.mLines, (QStringList { "deleted a kept", "deleted b kept", "deleted c kept" }));
        for (WatchedMeasurement* source : { a, b, c })
            EXPECT_EQ(mRepository->GetDeletedDataSource(source->GetEUID()), source);
        // Deleting it again for undo deletes nothing.
        EXPECT_FALSE(mRepository->DeleteDataSource(a->GetEUID(), true));

        mListener.mLines.clear();
        ASSERT_TRUE(mRepository->UndeleteDataSource(a->GetEUID()));
        // Restoring runs in the same order as deleting, so a source is back before what depends on
        // it.
        EXPECT_EQ(mListener.mLines, (QStringList { "undeleted a", "undeleted b", "undeleted c" }));
        for (WatchedMeasurement* source : { a, b, c })
            EXPECT_EQ(mRepository->GetDataSource(source->GetEUID()), source);

        // Kept for undo and then given up: the source and what went with it go for good.
        const QUuid first = a->GetEUID();
        ASSERT_TRUE(mRepository->DeleteDataSource(first, true));
        mListener.mLines.clear();
        // Called on a source already marked deleted, false still succeeds and destroys it with its
        // dependants, whereas true did nothing above. The id was copied beforehand because a no
        // longer exists after this.
        ASSERT_TRUE(mRepository->DeleteDataSource(first, false));
        EXPECT_EQ(mListener.mLines, (QStringList { "deleted a gone", "deleted b gone", "deleted c gone" }));
        EXPECT_TRUE(goneA && goneB && goneC);
        EXPECT_FALSE(mRepository->UndeleteDataSource(first));
        mListener.mLines.clear();
    }

    // A live source deleted for good goes at once.
    bool gone = false;
    EXPECT_TRUE(mRepository->DeleteDataSource(Register(1007, "calc", &gone)->GetEUID(), false));
    // The listener is still attached from the loop, so the registration is announced as well as
    // the deletion.
    EXPECT_EQ(mListener.mLines, (QStringList { "added calc", "deleted calc gone" }));
    EXPECT_TRUE(gone);
}

TEST_F(ZDataRepositoryRegistryTest, ABundleFiledUnderALiveIdReplacesTheOldOneWhichGoesOnce)
{
    int firstGone = 0;
    int secondGone = 0;
    auto* first = new FiledBundle(&firstGone);
    EXPECT_EQ(mRepository->AddBundle(first), first);
    // Filing the same bundle again must not count as a replacement, or the repository would let go
    // of the bundle it has just been given.
    EXPECT_EQ(mRepository->AddBundle(first), first);
    EXPECT_EQ(first->GetRepository(), mRepository);

    const QUuid id = first->GetBundleId();
    // Takes the id of the first bundle while that one is still filed, which is what triggers the
    // replacement.
    auto* second = new FiledBundle(&secondGone, id);
    EXPECT_EQ(mRepository->AddBundle(second), second);
    EXPECT_EQ(mRepository->FindBundle(id), second);
    // The old bundle is cut off from the repository at once, though it is destroyed only later.
    EXPECT_EQ(first->GetRepository(), nullptr);
    // The old one may be inside its own call: it goes on the next turn of the event loop.
    EXPECT_EQ(firstGone, 0);
    // The wait turns the event loop, so the postponed destruction can happen; it gives up after
    // five seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return firstGone == 1; }, 5000));

    // A bundle of no entry is not deleted.
    int strangerGone = 0;
    // This bundle lives on the stack and was never filed. DeleteBundle must leave it alone, as
    // deleting it there would be an error; its counter is checked after the Reset.
    FiledBundle stranger(&strangerGone);
    mRepository->DeleteBundle(&stranger);
    mRepository->DeleteBundle(nullptr);

    // Emptying the experiment tells the bundles to go and destroys them once.
    mRepository->Reset();
    // Checked directly after the Reset without turning the event loop, so this destruction is not
    // postponed. The first bundle must still count 1, not 2.
    EXPECT_EQ(secondGone, 1);
    EXPECT_EQ(mRepository->FindBundle(id), nullptr);
    EXPECT_EQ(firstGone, 1);
    EXPECT_EQ(strangerGone, 0);

    // The two-column kind is filed under its id like any other.
    ZData::IDataBundle* pair = mRepository->CreateBundle2D(nullptr);
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->GetBundleKind(), int(ZDataBundle::TwoColumnKind));
    ASSERT_NE(mRepository->FindBundle(pair->GetEUID()), nullptr);
    // CreateBundle2D hands out the bundle as an IDataBundle, so the entry found is compared
    // through GetDataBundle.
    EXPECT_EQ(mRepository->FindBundle(pair->GetEUID())->GetDataBundle(), pair);
    // A deleted bundle is no longer found, while the others still are.
    ZData::IDataBundle* other = mRepository->CreateBundle2D(nullptr);
    ASSERT_NE(other, nullptr);
    // The id is copied first, since the bundle must not be used after DeleteBundle.
    const QUuid pairId = pair->GetEUID();
    mRepository->DeleteBundle(pair);
    EXPECT_EQ(mRepository->FindBundle(pairId), nullptr);
    ASSERT_NE(mRepository->FindBundle(other->GetEUID()), nullptr);
    EXPECT_EQ(mRepository->FindBundle(other->GetEUID())->GetDataBundle(), other);
}

TEST_F(ZDataRepositoryRegistryTest, ABundleItsOwnerDeletedNoLongerAsksThatOwnerWhileItWaitsToGo)
{
    // An owner that deletes its bundle on its way out; the bundle lives on until the event loop turns.
    struct CountingOwner : ZData::IDataBundleOwner
    {
        QString GetOwnerName() const override { return QStringLiteral("CountingOwner"); }
        bool WantsSnapshotTimeOffset() const override
        {
            // Each question is counted; the answer itself plays no part in the test.
            ++mAsked;
            return false;
        }
        bool AcceptsSourceReplacement(const QUuid&) const override { return false; }
        // Mutable because the owner is asked through a const method.
        mutable int mAsked = 0;
    } owner;
    ZData::IDataBundle* bundle = mRepository->CreateBundle2D(&owner);
    ASSERT_NE(bundle, nullptr);
    WatchedMeasurement* source = Register(1007, "voltage");
    // The bundle gets a source and the master time as inputs before the run starts; the check
    // after the first run confirms that it then asks its owner.
    bundle->SetInput(1, source->GetDataToken());
    bundle->SetInput(0, mRepository->GetMasterTimeToken());
    const double none = std::numeric_limits<double>::max();
    mRepository->BeginTimedCollection(
        1, 1, QStringLiteral("Run 1"), ZDataMeasurement::ManualMode, 0.0, false, none);
    mRepository->FinishTimedCollection();
    // Without this the final zero would prove nothing, as the owner might never have been asked at
    // all.
    ASSERT_GT(owner.mAsked, 0) << "a collection start asks a live owner";

    owner.mAsked = 0;
    mRepository->DeleteBundle(bundle);
    // The test does not turn the event loop after deleting the bundle, so this start comes while
    // the bundle still waits to be destroyed. It must no longer reach the owner.
    mRepository->BeginTimedCollection(
        2, 2, QStringLiteral("Run 2"), ZDataMeasurement::ManualMode, 0.0, false, none);
    mRepository->FinishTimedCollection();
    EXPECT_EQ(owner.mAsked, 0);
}

// Cloning copies the kind of a cache and its settings but not its stored values. The caches built
// here cover number, text, range, interval, index and evaluation storage.
TEST_F(ZDataRepositoryRegistryTest, ACacheLayoutIsClonedEmptyWithItsSettings)
{
    std::unique_ptr<IDataStorage> number(mRepository->CreateCache(1, 4000, 1e-9, true, true));
    ASSERT_NE(number, nullptr);
    // One value is stored so that the count of 0 in the copy means something.
    number->AppendValue(ZDataValue::MakeSet(1.0));
    std::unique_ptr<IDataStorage> text(mRepository->CreateCache(-1, 10, 0.5, false, false));
    // The type of the third argument decides its meaning: an uint32_t is a number of steps, a
    // double is an increment.
    ZModelRangeCache steps(0.0, 10.0, uint32_t(5));
    ZModelRangeCache increments(0.0, 10.0, 3.0);
    ZIntervalCache interval(0.25);
    ZIndexCache index(7);
    // This kind has no layout to clone; the answer for it is null, the same as for a null pointer.
    ZEvaluationCache evaluation(nullptr);

    std::unique_ptr<IDataStorage> copy(ZDataRepository::CloneCacheLayout(number.get()));
    auto* numberCopy = dynamic_cast<ZDataCache*>(copy.get());
    ASSERT_NE(numberCopy, nullptr);
    EXPECT_EQ(numberCopy->GetCount(), 0u);
    EXPECT_TRUE(numberCopy->GetKeepTrailingUnset());
    EXPECT_TRUE(numberCopy->GetDeleteOnClose());
    EXPECT_EQ(numberCopy->GetReservedCount(), 4000u);
    EXPECT_EQ(numberCopy->GetEpsilon(), 1e-9);

    // Resetting the pointer destroys the previous copy, so numberCopy must not be used from here
    // on.
    copy.reset(ZDataRepository::CloneCacheLayout(text.get()));
    auto* textCopy = dynamic_cast<ZStringCache*>(copy.get());
    ASSERT_NE(textCopy, nullptr);
    // Only 10 entries were asked for, but 1000 are reserved, while the 4000 of the number cache
    // was kept as given. Small requests are raised.
    EXPECT_EQ(textCopy->GetReservedCount(), 1000u);
    EXPECT_EQ(textCopy->GetEpsilon(), 0.5);

    for (const ZModelRangeCache* range : { &steps, &increments }) {
        copy.reset(ZDataRepository::CloneCacheLayout(range));
        auto* rangeCopy = dynamic_cast<ZModelRangeCache*>(copy.get());
        ASSERT_NE(rangeCopy, nullptr);
        // The values of a range follow from its settings, so its copy has the full count, unlike
        // the other copies, which start empty.
        EXPECT_EQ(rangeCopy->GetCount(), range->GetCount());
        EXPECT_EQ(rangeCopy->GetInterval(), range->GetInterval());
        EXPECT_EQ(rangeCopy->GetEnd(), range->GetEnd());
    }
    copy.reset(ZDataRepository::CloneCacheLayout(&interval));
    ASSERT_NE(dynamic_cast<ZIntervalCache*>(copy.get()), nullptr);
    EXPECT_EQ(copy->GetInterval(), 0.25);
    copy.reset(ZDataRepository::CloneCacheLayout(&index));
    ASSERT_NE(dynamic_cast<ZIndexCache*>(copy.get()), nullptr);
    // The index cache was made with 7 rows, but its count is treated as content and the copy
    // starts at 0.
    EXPECT_EQ(copy->GetCount(), 0u);
    EXPECT_EQ(ZDataRepository::CloneCacheLayout(&evaluation), nullptr);
    EXPECT_EQ(ZDataRepository::CloneCacheLayout(nullptr), nullptr);
}

TEST_F(ZDataRepositoryRegistryTest, HoldingSensorMeasurementsCountsEachOnceAndSourcesAreAcquiredByToken)
{
    ZSensorMeasurement* sensor = RegisterSensorOf(mHardware.AddMeasurement(&mHardware.AddSensor(1001)));
    WatchedMeasurement* calculation = Register(1007, "calc");
    mRepository->SetHoldSensorMeasurements(true);
    // Holding is a state and not a count: switching it on twice gives one use, and a single switch
    // off takes it back.
    mRepository->SetHoldSensorMeasurements(true);
    EXPECT_EQ(sensor->GetUseCount(), 1);
    // The calculation is registered too, but holding applies to sensor measurements only.
    EXPECT_EQ(calculation->GetUseCount(), 0);
    mRepository->SetHoldSensorMeasurements(false);
    EXPECT_EQ(sensor->GetUseCount(), 0);

    mRepository->AcquireSource(calculation->GetDataToken());
    // A token that names no source is ignored.
    mRepository->AcquireSource(ZDataToken());
    EXPECT_EQ(calculation->GetUseCount(), 1);
    mRepository->ReleaseSource(calculation->GetDataToken());
    // One release more than was acquired; the count must stop at 0 and not go to -1.
    mRepository->ReleaseSource(calculation->GetDataToken());
    EXPECT_EQ(calculation->GetUseCount(), 0);
}

// The master index counts a row for a constant only while the constant is live.
TEST_F(ZDataRepositoryRegistryTest, ADeletedConstantGivesTheIndexNoRowUntilItIsRestored)
{
    ZIndexMeasurement* index = mRepository->GetMasterIndex();
    // The reader is fetched once and asked throughout the test, so it has to follow later
    // deletions and restorations by itself.
    ZData::IDataRead& rows = *index->GetDataRead(ZIndexMeasurement::IndexDataSetId());
    ZDataSet* presented = index->GetDataSet(ZIndexMeasurement::IndexDataSetId());
    ASSERT_NE(presented, nullptr);
    const ZDataToken g = mRepository->CreateConstant("g", ZDataValue::MakeSet(9.81), true);
    const ZDataToken c = mRepository->CreateConstant("c", ZDataValue::MakeSet(3e8), true);
    // Two constants share the single row; the index does not add one for each.
    ASSERT_EQ(rows.GetCount(), 1u);

    ASSERT_TRUE(mRepository->DeleteDataSource(g.GetEUID(), true));
    EXPECT_EQ(index->GetSingleValueSources(), QList<QUuid> { c.GetEUID() });
    // The other constant is still live, so the row stays until that one goes too.
    EXPECT_EQ(rows.GetCount(), 1u);
    ASSERT_TRUE(mRepository->DeleteDataSource(c.GetEUID(), true));
    EXPECT_EQ(rows.GetCount(), 0u);
    // The data set the index presents must agree with the reader, or a view would show a row that
    // has no data.
    EXPECT_EQ(presented->GetCount(), 0u);

    ASSERT_TRUE(mRepository->UndeleteDataSource(g.GetEUID()));
    // Only g was restored; c is still deleted and must not come back with it.
    EXPECT_EQ(index->GetSingleValueSources(), QList<QUuid> { g.GetEUID() });
    EXPECT_EQ(rows.GetCount(), 1u);
    EXPECT_EQ(presented->GetCount(), 1u);
    // Given up for good, it leaves no row either.
    ASSERT_TRUE(mRepository->DeleteDataSource(g.GetEUID(), false));
    EXPECT_TRUE(index->GetSingleValueSources().isEmpty());
    EXPECT_EQ(rows.GetCount(), 0u);
}

TEST_F(ZDataRepositoryRegistryTest, TheAnalysisBundleCreatorsMakeTheirKindWithItsInnerBundle)
{
    // Both bundles are made while the table is filled, so they exist side by side in the
    // repository before the first one is checked.
    const struct
    {
        const char* mOperation;
        ZData::IDataBundle* mMade;
        int mKind;
    } cases[] = {
        { "CreateBundleFFT", mRepository->CreateBundleFFT(nullptr), 3 },
        { "CreateBundleHistogram", mRepository->CreateBundleHistogram(nullptr), 5 },
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.mMade, nullptr) << c.mOperation;
        EXPECT_EQ(c.mMade->GetBundleKind(), c.mKind) << c.mOperation;
        EXPECT_TRUE(mRepository->HoldsBundle(c.mMade)) << c.mOperation;
        // No input has been set yet, so there is nothing to fill a row.
        EXPECT_EQ(c.mMade->GetNumberOfRows(), 0) << c.mOperation;
        mRepository->DeleteBundle(c.mMade);
    }
}

// A token names its data set whatever kind of source holds it; a bundle's id names what its input reads.
TEST_F(ZDataRepositoryRegistryTest, ATokensDataSetIsFoundForEverySourceThatKeepsDataSets)
{
    auto* calculation = new WatchedMeasurement(1007, "calc");
    ZDataSet* run = calculation->Add(1);
    mRepository->AddDataSource(calculation);
    // A source's own token names no data set. The copy gets the run's id as well, and only then
    // does it lead to the run.
    ZDataToken ofRun = calculation->GetDataToken();
    ofRun.SetDataSetID(run->GetID());
    EXPECT_EQ(mRepository->FindDataSetByToken(ofRun), run);

    ZIndexMeasurement* index = mRepository->GetMasterIndex();
    ZDataToken ofIndex = index->GetDataToken();
    ofIndex.SetDataSetID(ZIndexMeasurement::IndexDataSetId());
    EXPECT_EQ(
        mRepository->FindDataSetByToken(ofIndex), index->GetDataSet(ZIndexMeasurement::IndexDataSetId()));

    ZTimeMeasurement* time = mRepository->GetMasterTime();
    ZDataToken ofTime = time->GetDataToken();
    // The master time files its data set under the id of the run it follows. The same data set id
    // therefore leads to different data sets, depending on the source in the token.
    ofTime.SetDataSetID(run->GetID());
    EXPECT_EQ(mRepository->FindDataSetByToken(ofTime), time->GetDataSet(run->GetID()));
    EXPECT_NE(mRepository->FindDataSetByToken(ofTime), nullptr);

    int gone = 0;
    auto* bundle = new FiledBundle(&gone);
    bundle->mTokens.insert(0, ofRun);
    mRepository->AddBundle(bundle);
    ZDataToken ofBundle;
    // Only the bundle's id is set. The data set comes from the token held by its input 0, which
    // names the run.
    ofBundle.SetEUID(bundle->GetBundleId());
    EXPECT_EQ(mRepository->FindDataSetByToken(ofBundle), run);

    // None for what holds no such data set: an unknown id, a null data-set id, a constant, a source
    // marked deleted.
    ZDataToken unknown = ofRun;
    // The source exists but holds no data set of this id.
    unknown.SetDataSetID(QUuid::createUuid());
    ZDataToken constant = mRepository->CreateConstant("g", ZDataValue::MakeSet(9.81), true);
    // Even with the id of a real run the constant leads nowhere, since it keeps no data sets.
    constant.SetDataSetID(run->GetID());
    for (const ZDataToken& token : { unknown, calculation->GetDataToken(), constant, ZDataToken() })
        EXPECT_EQ(mRepository->FindDataSetByToken(token), nullptr)
            << token.GetEUID().toString().toStdString();
    ASSERT_TRUE(mRepository->DeleteDataSource(calculation->GetEUID(), true));
    EXPECT_EQ(mRepository->FindDataSetByToken(ofRun), nullptr);
    // The bundle is still filed, but its input names a run of a deleted source, so nothing is
    // found through it either.
    EXPECT_EQ(mRepository->FindDataSetByToken(ofBundle), nullptr);
    mRepository->Reset();
    // The bundle was handed to the repository and the test never deletes it; the Reset destroys it
    // exactly once.
    EXPECT_EQ(gone, 1);
}

// Moves the start of three data sets that differ in how their times are stored, then undoes the
// moves. A move either answers NoError, with one notice and one undo record, or it changes
// nothing.
TEST_F(ZDataRepositoryRegistryTest, ADataSetsStartMovesAsOneUndoableOffsetWhereItsTimesTakeOne)
{
    WatchedMeasurement* source = Register(1007, "speed");
    // Adds a data set with the given times and the values 4, 5, 6, numbered one above those
    // already there. The caches are handed over with the call and not freed here.
    const auto add = [source](IDataStorage* times) {
        QUuid made;
        source->CreateDataSet(made, 1, source->CountDataSets(0) + 1, QUuid::createUuid(),
            QStringLiteral("run"), ZDataSet::IndVarTime, true, times, MakeCache({ 4.0, 5.0, 6.0 }), 0.0);
        return source->GetDataSet(made);
    };
    // The appended times are half a unit apart, matching the interval; their start of 1.0 is what
    // the last undo must bring back.
    auto* grid = new ZIntervalCache(0.5);
    for (double t : { 1.0, 1.5, 2.0 })
        ASSERT_EQ(grid->AppendValue(ZDataValue::MakeSet(t)), ZData::NoError);
    ZDataSet* fixedRate = add(grid);
    ZDataSet* stored = add(MakeCache({ 0.0, 0.1, 0.2 }));
    ZDataSet* indexed = add(new ZIndexCache(3));
    ASSERT_TRUE(fixedRate && stored && indexed);
    const QUuid euid = source->GetEUID();
    const double nan = std::numeric_limits<double>::quiet_NaN();

    struct Case
    {
        const char* name;
        ZDataSet* dataSet;
        // True adds the value to the present start; false makes the value the new start.
        bool shift;
        double value;
        uint32_t answer;
        QVector<double> times;
    };
    // The rows build on each other and must stay in this order. The fixed rate goes from 1.0 to
    // 10.0 and then by -0.5 to 9.5; the stored times go from 0.0 to 2.0 and then to 3.0, where the
    // refused NaN leaves them.
    const Case cases[] = {
        { "fixed rate set", fixedRate, false, 10.0, ZData::NoError, { 10.0, 10.5, 11.0 } },
        { "fixed rate shifted", fixedRate, true, -0.5, ZData::NoError, { 9.5, 10.0, 10.5 } },
        { "stored times set", stored, false, 2.0, ZData::NoError, { 2.0, 2.1, 2.2 } },
        { "stored times shifted", stored, true, 1.0, ZData::NoError, { 3.0, 3.1, 3.2 } },
        { "not a number", stored, false, nan, ZData::InvalidValue, { 3.0, 3.1, 3.2 } },
        { "index times", indexed, false, 1.0, ZData::InvalidOperation, { 0.0, 1.0, 2.0 } },
        { "index times shifted", indexed, true, 1.0, ZData::InvalidOperation, { 0.0, 1.0, 2.0 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each row, so it counts only the notices of that one move.
        NoticeCounter notices(*c.dataSet);
        const int records = c.dataSet->GetTransactionCount();
        const uint32_t answer = c.shift
            ? mRepository->ShiftDataSetStartValue(euid, c.dataSet->GetID(), c.value)
            : mRepository->SetDataSetStartValue(euid, c.dataSet->GetID(), c.value);
        EXPECT_EQ(answer, c.answer);
        for (int i = 0; i < c.times.size(); ++i) {
            ZDataValue t;
            c.dataSet->GetIndependentValue(uint32_t(i), t);
            EXPECT_NEAR(t.GetValue(), c.times[i], 1e-9) << i;
        }
        const bool changed = c.answer == ZData::NoError;
        EXPECT_EQ(notices.mCount, changed ? 1 : 0);
        // A refused move must leave no record behind, or a later undo would take back something
        // that never happened.
        EXPECT_EQ(c.dataSet->GetTransactionCount(), records + (changed ? 1 : 0));
        // Only the times move; the measured values beside them stay as they were.
        EXPECT_EQ(ReadValues(*c.dataSet), (QVector<double> { 4.0, 5.0, 6.0 }));
    }

    // Each move is undone back to the start it replaced.
    ASSERT_EQ(fixedRate->RecoverOffset(fixedRate->GetNewestTransactionID()), ZData::NoError);
    // Undoing the newest record takes back the shift, from 9.5 to 10.0. The second undo below
    // takes back the set, from 10.0 to the original 1.0.
    EXPECT_EQ(ReadTimes(*fixedRate), (QVector<double> { 10.0, 10.5, 11.0 }));
    ASSERT_EQ(fixedRate->RecoverOffset(fixedRate->GetNewestTransactionID()), ZData::NoError);
    EXPECT_EQ(ReadTimes(*fixedRate), (QVector<double> { 1.0, 1.5, 2.0 }));

    // Missing measurement or data set; a deleted measurement is missing too.
    WatchedMeasurement* gone = Register(1007, "gone");
    // Ids are taken before the source is deleted; the run itself is real, so only the deletion can
    // make the calls fail.
    const QUuid goneRun = gone->Add(1)->GetID();
    ASSERT_TRUE(mRepository->DeleteDataSource(gone->GetEUID(), true));
    // The pairs are an unknown source with a real data set, a real source with an unknown data
    // set, and a deleted source with its own run.
    const std::pair<QUuid, QUuid> missing[] = { { QUuid::createUuid(), stored->GetID() },
        { euid, QUuid::createUuid() }, { gone->GetEUID(), goneRun } };
    for (const auto& [sourceId, dataSetId] : missing) {
        EXPECT_EQ(mRepository->SetDataSetStartValue(sourceId, dataSetId, 1.0), ZData::InvalidValue);
        EXPECT_EQ(mRepository->ShiftDataSetStartValue(sourceId, dataSetId, 1.0), ZData::InvalidValue);
    }
}
} // namespace
