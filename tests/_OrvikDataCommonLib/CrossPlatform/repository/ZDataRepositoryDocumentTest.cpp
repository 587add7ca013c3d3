/*
 * Checks that a repository section keeps its sources, runs, trials, timers, constants and
 * selections when it is read from XML, saved and read again. A round trip here loads or builds the
 * sources, saves them to a DOM document, resets the repository, loads the saved section and
 * compares ids, values or whole elements. The test class supplies the steps around that: value
 * files on disk, fake sensors announced to the repository, and lookups that return runs and values
 * by id. Order matters: value files have to exist before the load that names them, and they have
 * to be kept before the reset. A sensor announced before the load is bound during it, while one
 * announced afterwards is bound to the measurement that was loaded without hardware.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/SectionChecks.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/xml/DomComparison.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionManager.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ISnapshotMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZExperimentalConstant.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZSnapshotMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelection.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelectionSummary.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ISingleValueDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZDataCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZClockTimerMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataTimer.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZTimeMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/KeptSourceEntries.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {
// These ids tie the expectations to the fixture documents: a lookup by one of them finds nothing
// unless the loaded entry carries the same id.
const QUuid BasicSensorId(QStringLiteral("{5e000000-0000-4000-8000-000000000001}"));
const QUuid MissingSensorId(QStringLiteral("{5e000000-0000-4000-8000-000000000009}"));
const QUuid MissingCopyId(QStringLiteral("{5e000000-0000-4000-8000-00000000000a}"));
const QUuid FirstTrialId(QStringLiteral("{7a000000-0000-4000-8000-000000000001}"));
const QUuid SecondTrialId(QStringLiteral("{7a000000-0000-4000-8000-000000000002}"));
const QUuid ClockId(QStringLiteral("{c1000000-0000-4000-8000-000000000001}"));
const QUuid ConstantId(QStringLiteral("{c0000000-0000-4000-8000-000000000001}"));

// The folder comes from an environment variable. A file that cannot be opened yields an empty
// array and no failure here, so a wrong folder shows up only in the assertions of the calling
// test.
QByteArray ReadFixture(const QString& name)
{
    QFile file(qEnvironmentVariable("VELMARIN_TEST_FIXTURES") + QLatin1Char('/') + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The caller supplies the document, which is filled in place, and gets its root element back. This
// gives a test the fixture as typed, to compare with what the repository writes after loading the
// same file.
QDomElement FixtureSection(QDomDocument& document, const QString& name)
{
    document.setContent(ReadFixture(name));
    return document.documentElement();
}

// Only direct DataSource children are searched, and the first match wins. No match gives a null
// element, whose attributes read as empty strings, so callers that depend on the entry check
// isNull first.
QDomElement EntryWithId(const QDomElement& section, const QUuid& euid)
{
    for (QDomElement entry = section.firstChildElement(QStringLiteral("DataSource")); !entry.isNull();
         entry = entry.nextSiblingElement(QStringLiteral("DataSource"))) {
        // Both sides are compared as parsed ids, so the letter case of the hexadecimal digits in
        // the document makes no difference.
        if (QUuid(entry.attribute(QStringLiteral("EUID"))) == euid)
            return entry;
    }
    return QDomElement();
}

// Lists the direct children in document order, with the source type appended where there is one: a
// constant's entry becomes "DataSource 100", while an element without that attribute stays a bare
// tag name such as "RunParameters".
QStringList ChildNames(const QDomElement& element)
{
    QStringList names;
    // Stepping from element to element passes over text and comments, so white space in the
    // document does not affect the list.
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        names << child.tagName()
                + (child.hasAttribute(QStringLiteral("DataMeasSourceType"))
                        ? QLatin1Char(' ') + child.attribute(QStringLiteral("DataMeasSourceType"))
                        : QString());
    return names;
}

// Adds the steps of a round trip to the sensor fixture, whose repository, fake hardware and
// staging folder the methods work on. The lookups go through the repository by id rather than
// through held pointers, so they can be used again after a reset and a second load.
class ZDataRepositoryDocumentTest : public SensorRepositoryTest
{
protected:
    // The value file the fixtures name, in the staging folder.
    void WriteValueFile(const QString& name, const QVector<double>& values)
    {
        // The path has to outlive the cache: it is read inside the block and used after it, once
        // the cache has been destroyed and the file can be moved.
        QString saved;
        {
            ZDataCache cache(false);
            // A failed ASSERT leaves only this method, not the test that called it. The test then
            // goes on without the file and fails later, where it compares the values.
            for (double value : values)
                ASSERT_EQ(cache.AppendValue(ZDataValue::MakeSet(value)), ZData::NoError);
            // The file must remain on disk when the cache goes out of scope at the end of the
            // block, because the rename below still needs it.
            cache.SetOwnsFile(false);
            saved = cache.GetSavedName();
        }
        QDir staging(mStaging.path());
        // QDir::rename does not replace an existing file, so one left under the same name has to
        // be removed first. The result of the removal is not needed: normally there is nothing to
        // remove.
        staging.remove(QStringLiteral("data/") + name);
        ASSERT_TRUE(staging.rename(saved, QStringLiteral("data/") + name));
    }
    // The connected sensor whose hardware measurement has that id, announced by the hub.
    FakeSensorHardware::FakeMeasurement& Connect(
        const QUuid& id, const QString& name = QStringLiteral("Temp"))
    {
        // Id and name are filled in before the announcement, so they are in place when the
        // repository first sees the measurement. The reference returned lets a test announce the
        // same hardware again after a reset.
        FakeSensorHardware::FakeSensor& sensor = mHardware.AddSensor(1);
        FakeSensorHardware::FakeMeasurement& measurement = mHardware.AddMeasurement(&sensor);
        measurement.mFacts.mId = id;
        measurement.mFacts.mName = name;
        mRepository->OnMeasurementAdded(measurement.Handle(), false);
        return measurement;
    }
    // Announces hardware that already exists in the fake, without adding another sensor. Called
    // before a load it makes the sensor available to the entries; called after one it tests the
    // late binding of a measurement loaded without hardware.
    void Announce(FakeSensorHardware::FakeMeasurement& measurement)
    {
        mRepository->OnMeasurementAdded(measurement.Handle(), false);
    }
    // An unknown id, a source that is not a ZDataMeasurement and a run without a data set all give
    // an empty vector, so a comparison with expected values fails instead of the test crashing on
    // a null pointer.
    QVector<double> ValuesOf(const QUuid& euid, uint32_t run)
    {
        QVector<double> values;
        auto* measurement = dynamic_cast<ZDataMeasurement*>(mRepository->GetDataSource(euid));
        ZDataSet* dataSet = measurement ? measurement->FindDataSet(1, int32_t(run)) : nullptr;
        for (uint32_t i = 0; dataSet && i < dataSet->GetCount(); ++i) {
            ZDataValue value;
            dataSet->GetValue(i, value);
            values << value.GetValue();
        }
        return values;
    }
    // Gives the run numbers in ascending order, so that expectations do not depend on the order in
    // which the measurement holds its data sets. An id that leads to no measurement gives an empty
    // list.
    QVector<int32_t> RunsOf(const QUuid& euid)
    {
        QVector<int32_t> runs;
        auto* measurement = dynamic_cast<ZDataMeasurement*>(mRepository->GetDataSource(euid));
        if (measurement)
            measurement->CollectRunNumbers(runs, 1);
        std::sort(runs.begin(), runs.end());
        return runs;
    }
    // Saves, keeps the value files, empties the repository as an opened experiment does and writes the
    // document to a file of the staging folder.
    QDomDocument SaveAndEmpty(const QString& fileName)
    {
        // The section is saved while the sources still exist, and the value files are kept before
        // Reset drops those sources. With the last two steps swapped, there would be no sources
        // left whose files could be kept, and the next load could not read the runs back.
        QDomDocument saved = SaveRepositorySection(*mRepository);
        // EXPECT is used because the ASSERT macros return without a value and so cannot stand in a
        // function that returns a document.
        EXPECT_TRUE(WriteDocument(mStaging.filePath(fileName), saved));
        KeepEveryValueFile(*mRepository);
        mRepository->Reset();
        return saved;
    }
};

// Two cycles are compared: fixture to first save, then first save to second save. The fixture
// itself is checked through the repository's getters, while the two saved documents have to match
// element by element.
TEST_F(ZDataRepositoryDocumentTest, BasicFixtureSavesLoadsAndSavesTheSame)
{
    // The values are compared exactly, not within a tolerance. 1e-300 is a good probe: it is far
    // below the range of single precision and would come back as 0 if the values were narrowed on
    // the way.
    WriteValueFile(QStringLiteral("basic-run1.tmp"), { 20.5, 21.0, 21.25, -0.0 });
    WriteValueFile(QStringLiteral("basic-run2.tmp"), { 1e-300, 3.0, 22.125 });
    // The sensor is announced before the load, which is why the list of measurements loaded
    // unbound is expected to be empty further down.
    FakeSensorHardware::FakeMeasurement& hardware = Connect(BasicSensorId);
    ASSERT_TRUE(mRepository->LoadSection(ReadFixture(QStringLiteral("repo-basic.xml"))));

    EXPECT_EQ(ValuesOf(BasicSensorId, 1), QVector<double>({ 20.5, 21.0, 21.25, -0.0 }));
    EXPECT_EQ(ValuesOf(BasicSensorId, 2), QVector<double>({ 1e-300, 3.0, 22.125 }));
    EXPECT_EQ(mRepository->GetCurrentTrialId(), SecondTrialId);
    EXPECT_EQ(mRepository->GetMasterTime()->GetEUID(),
        QUuid(QStringLiteral("{0a000000-0000-4000-8000-000000000001}")));
    EXPECT_DOUBLE_EQ(mRepository->GetTimer()->GetPeriod(), 0.5);
    auto* clock = dynamic_cast<ZClockTimerMeasurement*>(mRepository->GetDataSource(ClockId));
    ASSERT_NE(clock, nullptr);
    EXPECT_DOUBLE_EQ(clock->GetPeriod(), 0.1);
    EXPECT_TRUE(mRepository->GetMeasurementsLoadedUnbound().isEmpty());

    const QDomDocument first = SaveAndEmpty(QStringLiteral("first.xml"));
    // The masters and the timer are written as elements of their own ahead of the DataSource
    // entries, and the run parameters close the section. The five DataSource entries here are the
    // "5" passed to the comparison script below.
    EXPECT_EQ(ChildNames(first.documentElement()),
        QStringList({ "SelectionManager", "MasterTimeMeasurement", "MasterDateTimeMeasurement",
            "DataTimerMeasurement", "DataSource 1012", "DataSource 1006", "DataSource 1000", "DataSource 100",
            "DataSource 1003", "RunParameters" }));
    // The reset has emptied the repository, so the hardware is announced again before the second
    // load. Both documents are then saved with the sensor bound and can be expected to match.
    Announce(hardware);
    QDomElement section = first.documentElement();
    mRepository->Load(section);
    const QDomDocument second = SaveRepositorySection(*mRepository);
    ASSERT_TRUE(WriteDocument(mStaging.filePath(QStringLiteral("second.xml")), second));

    QString difference;
    EXPECT_TRUE(SameElement(first.documentElement(), second.documentElement(), &difference))
        << difference.toStdString();
    // The two files are compared a second time by a script outside the C++ code, which also gets
    // the expected numbers of sources, runs and trials. An exit code of 0 means agreement, and its
    // output is shown only on failure.
    QString output;
    EXPECT_EQ(CompareSectionsWithPython(mStaging.filePath(QStringLiteral("first.xml")),
                  mStaging.filePath(QStringLiteral("second.xml")),
                  { "--sources", "5", "--runs", "3", "--trials", "2" }, &output),
        0)
        << output.toStdString();
    EXPECT_EQ(CheckWithXmllint(mStaging.filePath(QStringLiteral("second.xml")), &output), 0)
        << output.toStdString();
}

// Four cases are set up next to the sources the repository has of its own: a sensor with a virtual
// copy, a constant that stays, a constant that is deleted, and a measurement marked as not
// persistent. Only the first two cases may add entries to the saved section.
TEST_F(ZDataRepositoryDocumentTest, SaveWritesEachLiveSourceOnceAndClearsTheWrittenFlags)
{
    ZSensorMeasurement* real = RegisterSensorOf(mHardware.AddMeasurement(nullptr));
    mRepository->CreateSensorMeasurement(real, QStringLiteral("Copy"));
    mRepository->CreateConstant(QStringLiteral("Kept"), ZDataValue::MakeSet(1.0), true);
    const ZDataToken deleted
        = mRepository->CreateConstant(QStringLiteral("Deleted"), ZDataValue::MakeSet(2.0), true);
    ASSERT_TRUE(mRepository->DeleteDataSource(deleted.GetEUID(), true));
    WatchedMeasurement* transient = Register(1007, QStringLiteral("Transient"));
    transient->SetPersistent(false);

    const QDomDocument saved = SaveRepositorySection(*mRepository);
    const QDomElement section = saved.documentElement();
    // Each string is the long name, a space and the virtual flag. The first two entries have no
    // long name, so they read " FALSE", with the space in front; the sensor and its copy differ in
    // the flag as well as in the name.
    QStringList names;
    for (QDomElement entry = section.firstChildElement(QStringLiteral("DataSource")); !entry.isNull();
         entry = entry.nextSiblingElement(QStringLiteral("DataSource")))
        names << entry.attribute(QStringLiteral("LongName")) + QLatin1Char(' ')
                + entry.attribute(QStringLiteral("MeasurementIsVirtual"));
    EXPECT_EQ(names, QStringList({ " FALSE", " FALSE", "Temperature FALSE", "Copy TRUE", "Kept FALSE" }))
        << "masters have their own elements; deleted and transient sources are not written";
    EXPECT_EQ(ChildNames(section).last(), "RunParameters");
    EXPECT_TRUE(section.hasAttribute(QStringLiteral("CurrentTrialID")));
    // Saving marks sources as written while it runs, and the marks have to be gone afterwards. The
    // loop covers the sources the repository still lists, whether or not they got an entry.
    for (ZDataSource* source : mRepository->GetSources())
        EXPECT_FALSE(source->IsWritten()) << source->GetLongName().toStdString();
}

// Two older layouts are loaded one after the other into the same repository: one with trials but
// no current trial named, and one that has runs and no trials.
TEST_F(ZDataRepositoryDocumentTest, LegacyFixturesLoad)
{
    ASSERT_TRUE(mRepository->LoadSection(ReadFixture(QStringLiteral("repo-legacy.xml"))));
    // Without the PeriodIsDouble mark a period counts as milliseconds while the timer reports
    // seconds, so a stored 50 has to come out as 0.05.
    EXPECT_DOUBLE_EQ(mRepository->GetTimer()->GetPeriod(), 0.05) << "milliseconds without PeriodIsDouble";
    auto* clock = dynamic_cast<ZClockTimerMeasurement*>(mRepository->GetDataSource(ClockId));
    ASSERT_NE(clock, nullptr);
    EXPECT_DOUBLE_EQ(clock->GetPeriod(), 0.25);
    EXPECT_EQ(mRepository->GetCurrentTrialId(), FirstTrialId) << "without CurrentTrialID the first trial";
    EXPECT_EQ(ZDataRepository::GetDataParameterManager()->GetTrialNumbers(), QVector<uint32_t>({ 1, 2 }));
    EXPECT_EQ(mRepository->GetKeptEntries().CountEntries(), 0) << "the calculations are not the repository's";
    // The calculations of the old document are neither counted as kept entries nor written back,
    // so the saved section must not contain their element.
    const QDomDocument saved = SaveRepositorySection(*mRepository);
    EXPECT_TRUE(saved.documentElement().firstChildElement(QStringLiteral("CalculationManager")).isNull());

    // The second document must not inherit from the first. Trial numbers 1 and 2 were present a
    // moment ago, so the empty list and the null current trial expected below also show that they
    // were cleared.
    mRepository->Reset();
    ASSERT_TRUE(mRepository->LoadSection(ReadFixture(QStringLiteral("repo-legacy-runs.xml"))));
    ZDataParameterManager* manager = ZDataRepository::GetDataParameterManager();
    EXPECT_TRUE(manager->GetRunNumbers().contains(1) && manager->GetRunNumbers().contains(2));
    EXPECT_TRUE(manager->GetTrialNumbers().isEmpty());
    EXPECT_EQ(mRepository->GetCurrentTrialId(), QUuid());
    EXPECT_NE(mRepository->GetDataSource(ConstantId), nullptr);
}

// No hardware is announced before the first load, so the sensor and its copy start unbound. They
// are then saved in that state, loaded again and bound by a late announcement, and the runs have
// to survive all of it.
TEST_F(ZDataRepositoryDocumentTest, MissingSensorLoadsUnboundKeepsItsRunsAndIsBoundWhenAnnounced)
{
    WriteValueFile(QStringLiteral("missing-run1.tmp"), { 101.0, 101.5, 102.0, 102.5 });
    WriteValueFile(QStringLiteral("missing-run2.tmp"), { 99.0, 99.25, 99.5 });
    // The capture starts before the load, because the two messages about missing hardware are
    // logged while the entries are read.
    LogCapture log;
    ASSERT_TRUE(mRepository->LoadSection(ReadFixture(QStringLiteral("repo-missing-sensor.xml"))));

    EXPECT_TRUE(log.Contains(QStringLiteral("\"Pressure\" is loaded without its hardware")));
    EXPECT_TRUE(log.Contains(QStringLiteral("\"Pressure copy\" is loaded without its hardware")));
    // The sensor and its virtual copy are both reported, in this order. A copy has an id of its
    // own but depends on the same hardware, so it is unbound too.
    EXPECT_EQ(mRepository->GetMeasurementsLoadedUnbound(), QList<QUuid>({ MissingSensorId, MissingCopyId }));
    auto* unbound = dynamic_cast<ZSensorMeasurement*>(mRepository->GetDataSource(MissingSensorId));
    ASSERT_NE(unbound, nullptr);
    EXPECT_EQ(unbound->GetHardwareMeasurement(), nullptr);
    EXPECT_EQ(RunsOf(MissingSensorId), QVector<int32_t>({ 1, 2 }));
    EXPECT_EQ(ValuesOf(MissingSensorId, 2), QVector<double>({ 99.0, 99.25, 99.5 }));
    EXPECT_NE(mRepository->GetDataSource(ConstantId), nullptr) << "the other entries load";

    // Saved while unbound: the entry keeps its data sets and every key it came with.
    QDomDocument fixture;
    // Read straight from the fixture file, not from the repository, so that the saved entry can be
    // compared with the text it came from.
    const QDomElement original
        = EntryWithId(FixtureSection(fixture, QStringLiteral("repo-missing-sensor.xml")), MissingSensorId);
    const QDomDocument saved = SaveAndEmpty(QStringLiteral("unbound.xml"));
    const QDomElement entry = EntryWithId(saved.documentElement(), MissingSensorId);
    ASSERT_FALSE(entry.isNull());
    // Only direct DataSet children count. The fixture's measurement has runs 1 and 2, so two are
    // expected even though no sensor was there when the section was saved.
    int dataSets = 0;
    for (QDomElement child = entry.firstChildElement(QStringLiteral("DataSet")); !child.isNull();
         child = child.nextSiblingElement(QStringLiteral("DataSet")))
        ++dataSets;
    EXPECT_EQ(dataSets, 2);
    EXPECT_EQ(entry.attribute(QStringLiteral("LongNameDiffers")),
        original.attribute(QStringLiteral("LongNameDiffers")));
    EXPECT_EQ(
        EntryWithId(saved.documentElement(), MissingCopyId).attribute(QStringLiteral("MeasurementIsVirtual")),
        "TRUE");

    // Opened again, now the sensor is announced after the load: the same measurement is bound, with
    // its copy, and no second one is made.
    QDomElement section = saved.documentElement();
    mRepository->Load(section);
    auto* again = dynamic_cast<ZSensorMeasurement*>(mRepository->GetDataSource(MissingSensorId));
    ASSERT_NE(again, nullptr);
    // Taken after the load and before the announcement. An unchanged count together with an
    // unchanged pointer shows that the announcement bound the existing measurement instead of
    // registering another.
    const int sourceCount = mRepository->GetSources().size();
    FakeSensorHardware::FakeSensor& sensor = mHardware.AddSensor(1);
    FakeSensorHardware::FakeMeasurement& hardware = mHardware.AddMeasurement(&sensor);
    // The matching id is what links this hardware to the loaded measurement. No name is set here,
    // and the measurement is still expected to keep "Pressure" from the document.
    hardware.mFacts.mId = MissingSensorId;
    Announce(hardware);
    EXPECT_EQ(mRepository->GetDataSource(MissingSensorId), again);
    EXPECT_EQ(mRepository->GetSources().size(), sourceCount);
    EXPECT_EQ(again->GetHardwareMeasurement(), hardware.Handle());
    EXPECT_EQ(again->GetLongName(), "Pressure") << "the saved name stays";
    auto* copy = dynamic_cast<ZSensorMeasurement*>(mRepository->GetDataSource(MissingCopyId));
    ASSERT_NE(copy, nullptr);
    // The hardware carries the sensor's id, not the copy's, so the copy can have received this
    // handle only through the measurement it was copied from.
    EXPECT_EQ(copy->GetHardwareMeasurement(), hardware.Handle());
    EXPECT_TRUE(mRepository->GetMeasurementsLoadedUnbound().isEmpty());
    EXPECT_EQ(ValuesOf(MissingSensorId, 1), QVector<double>({ 101.0, 101.5, 102.0, 102.5 }));
}

// The order of the entries, their attributes and their nested elements are compared with the
// fixture, and the saved section is then loaded and saved once more to see that nothing is lost or
// doubled.
TEST_F(ZDataRepositoryDocumentTest, EntriesOfEveryKindLoadAndAreSavedBackInTheirOrder)
{
    QDomDocument fixture;
    const QDomElement original = FixtureSection(fixture, QStringLiteral("repo-kept-entries.xml"));
    ASSERT_TRUE(mRepository->LoadSection(ReadFixture(QStringLiteral("repo-kept-entries.xml"))));
    // Every kind has its class now: nothing is kept unread.
    EXPECT_EQ(mRepository->GetKeptEntries().CountEntries(), 0);
    EXPECT_NE(
        mRepository->GetDataSource(QUuid(QStringLiteral("{fa000000-0000-4000-8000-000000000001}"))), nullptr);

    const QDomDocument saved = SaveRepositorySection(*mRepository);
    QStringList order;
    for (QDomElement entry = saved.documentElement().firstChildElement(QStringLiteral("DataSource"));
         !entry.isNull(); entry = entry.nextSiblingElement(QStringLiteral("DataSource")))
        order << entry.attribute(QStringLiteral("DataMeasSourceType"));
    EXPECT_EQ(order, QStringList({ "1012", "1006", "1007", "101", "100", "1015", "200" }));
    // The calculations are sources now: each writes its own keys and keeps the others, the data
    // calculation its formula and its data set's id too.
    const QUuid calculationId(QStringLiteral("{ca000000-0000-4000-8000-000000000001}"));
    // Goes through the attributes of the fixture's entry and looks up each one in the saved entry.
    // The check runs one way: a key that came in must go out with the same value, while further
    // keys in the saved entry are accepted.
    for (const QUuid& id :
        { calculationId, QUuid(QStringLiteral("{ca000000-0000-4000-8000-000000000002}")) }) {
        const QDomElement written = EntryWithId(saved.documentElement(), id);
        const QDomNamedNodeMap typed = EntryWithId(original, id).attributes();
        for (int i = 0; i < typed.count(); ++i) {
            const QDomAttr attribute = typed.item(i).toAttr();
            EXPECT_EQ(written.attribute(attribute.name()), attribute.value())
                << attribute.name().toStdString();
        }
    }
    // Used on both saved documents. elementsByTagName searches all levels, so a size of 1 also
    // rules out a second expression nested deeper, while firstChildElement requires the expression
    // and the data set directly under the entry.
    const auto expectCalculationKept = [&](const QDomDocument& document) {
        const QDomElement calculation = EntryWithId(document.documentElement(), calculationId);
        EXPECT_EQ(calculation.elementsByTagName(QStringLiteral("CalculationExpression")).size(), 1);
        EXPECT_EQ(calculation.firstChildElement(QStringLiteral("CalculationExpression"))
                      .attribute(QStringLiteral("Text")),
            "d/dt(x)");
        EXPECT_EQ(
            calculation.firstChildElement(QStringLiteral("DataSet")).attribute(QStringLiteral("DataSetID")),
            "{1b000000-0000-4000-8000-000000000001}");
    };
    expectCalculationKept(saved);
    // The trial parameter, once kept as it stood, is read and written by its own class.
    const QUuid parameterId(QStringLiteral("{ea000000-0000-4000-8000-000000000001}"));
    ZData::IDataSource* parameter = mRepository->GetDataSource(parameterId);
    ASSERT_NE(parameter, nullptr);
    EXPECT_EQ(parameter->GetSourceType(), 1015);
    EXPECT_EQ(EntryWithId(saved.documentElement(), parameterId).attribute(QStringLiteral("LongName")),
        QStringLiteral("Distance"));
    // Looks at a plain attribute and at a nested list, since an entry could keep its own keys and
    // still lose its children.
    const QDomElement video = EntryWithId(
        saved.documentElement(), QUuid(QStringLiteral("{fa000000-0000-4000-8000-000000000001}")));
    EXPECT_EQ(video.attribute(QStringLiteral("KeyOfTheVideoServices")), "42");
    EXPECT_EQ(video.firstChildElement(QStringLiteral("VideoFiles"))
                  .firstChildElement()
                  .attribute(QStringLiteral("Name")),
        "run1.mp4");

    // Reading the saved section again keeps them once.
    mRepository->Reset();
    QDomElement section = saved.documentElement();
    mRepository->Load(section);
    const QDomDocument again = SaveRepositorySection(*mRepository);
    QStringList orderAgain;
    for (QDomElement entry = again.documentElement().firstChildElement(QStringLiteral("DataSource"));
         !entry.isNull(); entry = entry.nextSiblingElement(QStringLiteral("DataSource")))
        orderAgain << entry.attribute(QStringLiteral("DataMeasSourceType"));
    // Equal lists mean that the second load neither dropped nor repeated an entry, nor moved one
    // to another place.
    EXPECT_EQ(orderAgain, order);
    expectCalculationKept(again);
    QString difference;
    EXPECT_TRUE(SameElement(EntryWithId(saved.documentElement(), parameterId),
        EntryWithId(again.documentElement(), parameterId), &difference))
        << difference.toStdString();
}

// One bad entry must not stop the load. The section mixes unreadable types, a malformed id and
// repeated ids with two good constants, one of which comes last, so it is reached only if reading
// goes on past all the bad ones.
TEST_F(ZDataRepositoryDocumentTest, BadEntriesAreSkippedAndTheOthersLoad)
{
    const QByteArray document = R"(<DataRepository CurrentTrialID="not a trial">
 <MasterTimeMeasurement EUID="broken" LongName="Lost"/>
 <DataSource DataMeasSourceType="abc" EUID="{c0000000-0000-4000-8000-0000000000b1}"/>
 <DataSource EUID="{c0000000-0000-4000-8000-0000000000b2}"/>
 <DataSource DataMeasSourceType="100" EUID="malformed" LongName="Malformed"/>
 <DataSource DataMeasSourceType="100" EUID="{c0000000-0000-4000-8000-000000000001}" LongName="First" IsUserDefined="TRUE"/>
 <DataSource DataMeasSourceType="100" EUID="{c0000000-0000-4000-8000-000000000001}" LongName="Twice" IsUserDefined="TRUE"/>
 <DataSource DataMeasSourceType="1000" EUID="{c0000000-0000-4000-8000-000000000001}" LongName="Sensor twice"/>
 <DataSource DataMeasSourceType="1007" EUID="{c0000000-0000-4000-8000-000000000001}" LongName="Kept twice"/>
 <DataSource DataMeasSourceType="99999999999" EUID="{c0000000-0000-4000-8000-0000000000b3}"/>
 <DataSource DataMeasSourceType="100" EUID="{c0000000-0000-4000-8000-000000000002}" LongName="Second" IsUserDefined="TRUE"/>
</DataRepository>)";
    LogCapture log;
    // Noted before the load because the document gives this master the id "broken", which is no
    // UUID. The master has to keep the id it had.
    const QUuid masterTime = mRepository->GetMasterTime()->GetEUID();
    ASSERT_TRUE(mRepository->LoadSection(document));
    EXPECT_EQ(mRepository->GetDataSource(ConstantId)->GetLongName(), "First");
    EXPECT_NE(
        mRepository->GetDataSource(QUuid(QStringLiteral("{c0000000-0000-4000-8000-000000000002}"))), nullptr);
    EXPECT_EQ(mRepository->GetKeptEntries().CountEntries(), 0);
    EXPECT_EQ(mRepository->GetMasterTime()->GetEUID(), masterTime) << "a master keeps a usable identity";
    // Four entries share the id ending in 01. "First" takes it, and "Twice", "Sensor twice" and
    // "Kept twice" are turned away, which makes three messages. The type of the later entry does
    // not matter, only the id.
    EXPECT_EQ(log.Count(QStringLiteral("is taken")), 3);
    EXPECT_TRUE(log.Contains(QStringLiteral("\"malformed\"")));
    // The types "abc" and 99999999999 and the missing type are no usable numbers; the large one
    // exceeds 2147483647, the highest value of a signed 32-bit type.
    EXPECT_TRUE(log.Contains(QStringLiteral("unknown type")));
    EXPECT_TRUE(log.Contains(QStringLiteral("names no trial")));

    // Text that is not well-formed and a foreign root element are refused as a whole, unlike bad
    // entries within a section. A section nested in an experiment's root element is accepted.
    EXPECT_FALSE(mRepository->LoadSection("<DataRepository><DataSource"));
    EXPECT_FALSE(mRepository->LoadSection("<Other/>"));
    EXPECT_TRUE(mRepository->LoadSection("<KTProExperiment><DataRepository/></KTProExperiment>"));
}
} // namespace

namespace {
// One row of the table below. The test addresses rows by position as well as by type, and the two
// differ: index 3 holds type 4, index 2 type 5 and index 9 type 12. Reordering the table therefore
// means changing those indices.
struct PredefinedConstant
{
    int32_t mType;
    const char* mName;
    double mValue;
};
// The thirteen definitions in the order the application registers them.
const PredefinedConstant PredefinedConstants[]
    = { { 3, "c", 299792458 }, { 6, "e", 1.602176462e-19 }, { 5, "G", 6.673e-11 }, { 4, "g", 9.80665 },
          { 7, "h", 6.62606876e-34 }, { 8, "k", 1.3806503e-23 }, { 9, "R", 8.314472 },
          { 10, "NA", 6.02214199e23 }, { 11, "mu0", 1.2566370614359e-6 }, { 12, "eps0", 8.854187817e-12 },
          { 13, "me", 9.10938188e-31 }, { 14, "mp", 1.67262158e-27 }, { 15, "mn", 1.67492716e-27 } };

// Returns the constants in the order in which the repository lists its sources and leaves out
// user-defined ones. The pointers belong to the repository's current contents, so the list has to
// be fetched again after a reset and load.
QList<ZExperimentalConstant*> PredefinedIn(ZDataRepository& repository)
{
    QList<ZExperimentalConstant*> constants;
    for (ZDataSource* source : repository.GetSources()) {
        auto* constant = dynamic_cast<ZExperimentalConstant*>(source);
        if (constant && !constant->IsUserDefined())
            constants << constant;
    }
    return constants;
}

// Unwraps the value object that GetValue fills, so that tests can compare plain numbers.
double ValueOf(ZExperimentalConstant& constant)
{
    ZDataValue value;
    constant.GetValue(value);
    return value.GetValue();
}
} // namespace

// First the order and the values are checked in a fresh repository, then a document that has
// eleven of the thirteen constants is loaded and the missing two have to be added.
TEST_F(ZDataRepositoryDocumentTest, PredefinedConstantsComeInOrderAndADocumentGetsOnlyThoseItLacks)
{
    // The definitions are registered before the reset, and the emptied repository is then expected
    // to hold all thirteen in table order.
    for (const PredefinedConstant& definition : PredefinedConstants)
        mRepository->AddConstantDefinition(definition.mType, QString::fromLatin1(definition.mName), QString(),
            ZDataValue::MakeSet(definition.mValue), QStringLiteral("u"));
    mRepository->Reset();
    QList<ZExperimentalConstant*> constants = PredefinedIn(*mRepository);
    ASSERT_EQ(constants.size(), 13);
    for (int i = 0; i < constants.size(); ++i) {
        EXPECT_EQ(constants[i]->GetConstantType(), PredefinedConstants[i].mType) << i;
        EXPECT_EQ(ValueOf(*constants[i]), PredefinedConstants[i].mValue) << i;
    }
    // The constants are all present at this point, so a further call must add nothing.
    mRepository->AddPredefinedConstants();
    EXPECT_EQ(PredefinedIn(*mRepository).size(), 13);

    // A document whose g was changed and which lacks G and eps0; a user constant of eps0's type number
    // does not stand in for it.
    constants[3]->SetValue(ZDataValue::MakeSet(9.81));
    const QUuid mine
        = mRepository->CreateConstant(QStringLiteral("mine"), ZDataValue::MakeSet(1.0), true).GetEUID();
    QDomDocument saved = SaveRepositorySection(*mRepository);
    QDomElement section = saved.documentElement();
    // The type number is set in the saved DOM because CreateConstant takes none. QDomElement
    // copies refer to the same node, so changing the returned element changes the saved document.
    EntryWithId(section, mine).setAttribute(QStringLiteral("ConstantType"), QStringLiteral("12"));
    // Index 2 is G and index 9 is eps0. Their ids are read here, before the reset, while the
    // pointers in the list still belong to the repository's contents.
    for (const QUuid& dropped : { constants[2]->GetEUID(), constants[9]->GetEUID() }) {
        QDomElement entry = EntryWithId(section, dropped);
        ASSERT_FALSE(entry.isNull());
        section.removeChild(entry);
    }
    mRepository->Reset();
    mRepository->Load(section);
    constants = PredefinedIn(*mRepository);
    // Eleven come from the document and two are added, which makes 13. "mine" is user-defined and
    // not counted, although it now has the type number of eps0.
    ASSERT_EQ(constants.size(), 13);
    // Keyed by type because the added constants need not stand at their old positions after the
    // load.
    QMap<int32_t, double> values;
    for (ZExperimentalConstant* constant : constants)
        values.insert(constant->GetConstantType(), ValueOf(*constant));
    // The changed g must come from the document: 9.81, not the 9.80665 of its definition. G and
    // eps0 come back with their defined values, and the last row stands for the constants left
    // untouched.
    EXPECT_EQ(values.value(4), 9.81);
    EXPECT_EQ(values.value(5), 6.673e-11);
    EXPECT_EQ(values.value(12), 8.854187817e-12);
    EXPECT_EQ(values.value(15), 1.67492716e-27);
}

// Immediate calculations, model ranges and snapshots come back through the section, the snapshot
// with its group for later snapshots.
TEST_F(ZDataRepositoryDocumentTest, SingleValuesRangesAndSnapshotsReopen)
{
    ZData::ISingleValueDataSource* single = mRepository->NewImmediateCalculation(QStringLiteral("w"));
    mRepository->AddDataSource(single);
    ZData::IDataMeasurement* range = mRepository->NewModelRange(QStringLiteral("x"), 0.0, 10.0, 100);
    mRepository->AddDataSource(range);
    auto* base = new TestDataMeasurement(1000);
    base->SetLongName(QStringLiteral("Voltage"));
    mRepository->AddDataSource(base);
    const ZDataToken snapshotToken
        = mRepository->CreateSnapshotMeasurement(6, QStringLiteral("FFT"), base->GetEUID(), 2);
    // The ids are copied out while the sources exist. After the reset the sources are looked up by
    // id and the earlier pointers are not used again.
    const QUuid singleId = single->GetEUID();
    const QUuid rangeId = range->GetEUID();

    QDomDocument saved = SaveRepositorySection(*mRepository);
    QDomElement section = saved.documentElement();
    mRepository->Reset();
    mRepository->Load(section);

    ZData::IDataSource* reopened = mRepository->GetDataSource(singleId);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetSourceType(), 101);
    auto* reopenedRange = dynamic_cast<ZData::IDataMeasurement*>(mRepository->GetDataSource(rangeId));
    ASSERT_NE(reopenedRange, nullptr);
    QList<ZDataSet*> dataSets;
    reopenedRange->GetDataSets(dataSets, ZData::IDataMeasurement::SelectAll);
    ASSERT_EQ(dataSets.size(), 1);
    // A range from 0.0 to 10.0 cut into 100 steps has 101 points, because both ends are included.
    EXPECT_EQ(dataSets[0]->GetCount(), 101u);
    EXPECT_EQ(dataSets[0]->GetDataGroup(), 7);
    auto* snapshot
        = dynamic_cast<ZData::ISnapshotMeasurement*>(mRepository->GetDataSource(snapshotToken.GetEUID()));
    ASSERT_NE(snapshot, nullptr);
    // The snapshot has a data group of its own, 8 next to the range's 7. It has to return with the
    // document, since the data set created below must be placed in the same group.
    EXPECT_EQ(snapshot->GetDataGroup(), 8);
    QUuid later;
    snapshot->CreateSnapshotDataSet(QStringLiteral("Snapshot 1"), later, 1);
    ASSERT_NE(snapshot->GetDataSet(later), nullptr);
    EXPECT_EQ(snapshot->GetDataSet(later)->GetDataGroup(), 8);
}

namespace {
// The kinds of the name notices a source raises.
class NameKindLog : public ZEventHandlerHost
{
public:
    // Subscribes at once, so notices are recorded from construction on and earlier name changes do
    // not appear in the list.
    explicit NameKindLog(ZData::IDataSource& source)
    {
        source.NameChanged.AddHandler(ZTwoArgDelegate(this, &NameKindLog::OnName));
    }

    // In order of arrival, repeats included, so a test can tell one notice from two of the same
    // kind.
    QList<int32_t> mKinds;

private:
    void OnName(ZData::IDataSource&, ZData::ZNameChangedEventArgs& args) { mKinds << args.mNameKind; }
};
} // namespace

// A snapshot of a sensor's quantity shows the channel in its symbol as the sensor does.
TEST_F(ZDataRepositoryDocumentTest, ASnapshotFollowsTheChannelInItsSensorsSymbol)
{
    // The id and channel name are set before the sensor is registered, so the measurement can
    // report "CH 1" from the start.
    FakeSensorHardware::FakeMeasurement& hardware = mHardware.AddMeasurement(&mHardware.AddSensor(1));
    hardware.mFacts.mId = QUuid::createUuid();
    hardware.mFacts.mChannelName = QStringLiteral("CH 1");
    ZSensorMeasurement* sensor = RegisterSensorOf(hardware);
    ASSERT_EQ(sensor->GetChannelIDName(), QStringLiteral("CH 1"));
    const ZDataToken token
        = mRepository->CreateSnapshotMeasurement(6, QStringLiteral("FFT"), sensor->GetEUID(), 2);
    auto* snapshot = dynamic_cast<ZSnapshotMeasurement*>(mRepository->GetDataSource(token.GetEUID()));
    ASSERT_NE(snapshot, nullptr);
    snapshot->SetSymbolName(QStringLiteral("V"));
    // Created after the symbol has been set, so that change is not in the list and the first entry
    // comes from the sensor's switch.
    NameKindLog log(*snapshot);

    sensor->SetShowChannelIDNameInSymbol(true);
    EXPECT_EQ(log.mKinds, QList<int32_t>({ 3 }));
    EXPECT_TRUE(snapshot->GetShowChannelIDInSymbol());
    EXPECT_TRUE(snapshot->GetDisplaySymbolName().contains(QStringLiteral("CH 1")));
    // Its own flag only follows the sensor; other names of the sensor change nothing here.
    snapshot->SetShowChannelIDInSymbol(false);
    sensor->SetLongName(QStringLiteral("Potential"));
    EXPECT_TRUE(snapshot->GetShowChannelIDInSymbol());
    sensor->SetShowChannelIDNameInSymbol(false);
    // Two entries for two switches of the sensor's flag. The attempt to clear the snapshot's own
    // flag and the sensor's new long name added none.
    EXPECT_EQ(log.mKinds, QList<int32_t>({ 3, 3 }));
    EXPECT_EQ(snapshot->GetDisplaySymbolName(), QStringLiteral("V"));
}

// Two selections on one token are saved, dropped with the reset and loaded again. They differ in
// kind, index range against value range, and in being active, so both forms and both states of the
// flag are covered.
TEST_F(ZDataRepositoryDocumentTest, AnExperimentsSelectionsAreOpenedAsTheyWereSaved)
{
    FakeSensorHardware::FakeMeasurement& hardware = Connect(BasicSensorId);
    ZDataToken token = mRepository->GetDataSource(BasicSensorId)->GetDataToken();
    token.SetDataSetID(QUuid::createUuid());
    const QUuid scope(QStringLiteral("{5c000000-0000-4000-8000-000000000001}"));
    ZSelectionManager& manager = ZSelectionManager::Instance();
    // The scope is created first, because both selection sets are created within it and are
    // expected to report it again after the load.
    manager.CreateScope(scope);
    ZSelection rows(manager.CreateSelectionSet(token, scope), token);
    rows.SetIndexRange(4, 9);
    ZSelection values(manager.CreateSelectionSet(token, scope), token);
    values.SetValueRange(ZDataValue::MakeSet(20.5), ZDataValue::MakeSet(21.25));
    values.mActive = false;
    // The ranges and the inactive flag were set on the local objects; this call passes them on to
    // the manager, whose contents are what gets saved.
    for (const ZSelection* selection : { &rows, &values })
        manager.UpdateSelection(*selection, false, false, ZSelectionSummary());

    const QDomDocument first = SaveAndEmpty(QStringLiteral("selections.xml"));
    // The manager is a shared instance that is not recreated with the repository. A null id here
    // shows that the reset removed the selection, so what is found after the load must have come
    // from the document.
    EXPECT_TRUE(manager.GetSelection(rows.mSelectionID).mSelectionID.isNull());
    Announce(hardware);
    QDomElement section = first.documentElement();
    mRepository->Load(section);
    for (const ZSelection* selection : { &rows, &values }) {
        const ZSelection back = manager.GetSelection(selection->mSelectionID);
        EXPECT_TRUE(back == *selection);
        // The flag, the token and the scope are compared one by one, so the result does not depend
        // on how much operator== takes into account.
        EXPECT_EQ(back.mActive, selection->mActive);
        EXPECT_TRUE(back.mDataToken == token);
        EXPECT_EQ(manager.GetScopeIdOf(selection->mSelectionID), scope);
    }
    const QDomDocument second = SaveRepositorySection(*mRepository);
    const QString element = QStringLiteral("SelectionManager");
    QString difference;
    EXPECT_TRUE(SameElement(first.documentElement().firstChildElement(element),
        second.documentElement().firstChildElement(element), &difference))
        << difference.toStdString();
    // Guards the comparison above: two sections without any selections would match as well, so the
    // number saved is checked too.
    EXPECT_EQ(first.documentElement()
                  .firstChildElement(element)
                  .elementsByTagName(QStringLiteral("Selection"))
                  .size(),
        2);
}
