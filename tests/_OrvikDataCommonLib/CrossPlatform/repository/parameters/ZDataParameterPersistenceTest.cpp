/*
 * Checks that run and trial parameters survive being written as an XML element and read back. Most
 * tests fill one manager, turn it into bytes with SavedRunParameters, read those bytes into a
 * second, freshly reset manager and question that one through its getters. Fixture files and
 * hand-made XML stand in for the saved bytes where older layouts or damaged entries are wanted. A
 * damaged entry costs its own value or row and leaves a log line, while a document refused as a
 * whole leaves the manager as it was.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/parameters/ParameterManagerTest.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedTimeZone.h"
#include "tests/support/xml/DomComparison.h"

#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZParameterValueCodec.h"
#include "framework/core/xml/ZXmlDocumentReader.h"

#include <QDataStream>
#include <QDateTime>
#include <QDomDocument>
#include <QFile>

#include <functional>

namespace {
namespace Codes = DataParameterCodes;

// These ids are fixed because the fixture files carry them too. A changed id here would no longer
// find its parameter or row after a fixture is loaded.
const QUuid MassId(QStringLiteral("{5e1a0001-0000-4000-8000-000000000001}"));
const QUuid MaterialId(QStringLiteral("{5e1a0001-0000-4000-8000-000000000002}"));
const QUuid ColourId(QStringLiteral("{5e1a0001-0000-4000-8000-000000000003}"));
const QUuid TrialRowId(QStringLiteral("{7a000000-0000-4000-8000-000000000001}"));
const QUuid RunRowId(QStringLiteral("{1b000000-0000-4000-8000-000000000001}"));

// Answers an empty array when the file can't be opened, for instance because the environment
// variable isn't set. Callers assert that the result isn't empty before they parse it, so a
// missing fixture shows up as such and not as a parse error.
QByteArray Fixture(const char* name)
{
    QFile file(qEnvironmentVariable("VELMARIN_TEST_FIXTURES") + QLatin1Char('/') + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ZDataParameterPersistenceTest : public ParameterManagerTest
{
protected:
    // Loads bytes into a reset manager, as a file is opened.
    static bool Load(ZDataParameterManager& manager, const QByteArray& bytes)
    {
        // The loops below load one case after another into the same manager. The reset keeps rows
        // and definitions of one case from answering the checks of the next.
        manager.Reset();
        return manager.LoadRunParameters(bytes);
    }

    // Separate from the manager that was saved, so whatever is read from it can have come through
    // the XML alone.
    ZDataParameterManager mLoaded;
};

// One run of one trial with a number and a text entered by a person, as saved by this writer; the
// script that decodes the values reads the same file.
void MakeUserValues(ZDataParameterManager& manager)
{
    // Uses fixed ids and values throughout, because the result is compared with a stored file; a
    // random id would differ on each run. Both parameters are defined before a row gets a value
    // for them.
    manager.Reset();
    manager.AddRunParameter(MassId, QStringLiteral("Mass"), Codes::UserDefined);
    manager.AddRunParameter(MaterialId, QStringLiteral("Material"), Codes::UserDefined);
    manager.AddTrialRow(TrialRowId);
    manager.ForceRowValue(TrialRowId, BuiltInParameterIds[TrialNumberParameter], 1u);
    manager.ForceRowValue(TrialRowId, BuiltInParameterIds[TrialNameParameter], QStringLiteral("Trial 1"));
    manager.AddRunRow(RunRowId);
    manager.ForceRowValue(RunRowId, BuiltInParameterIds[RunTrialParameter], TrialRowId);
    manager.ForceRowValue(RunRowId, BuiltInParameterIds[RunNumberParameter], 1u);
    manager.ForceRowValue(RunRowId, BuiltInParameterIds[RunNameParameter], QStringLiteral("Run 1"));
    manager.ForceRowValue(RunRowId, BuiltInParameterIds[RecordingModeParameter], 1);
    manager.ForceRowValue(RunRowId, MassId, 9.81);
    // The dash and the Greek letter lie outside Latin-1, so a text narrowed to 8 bits on its way
    // through the codec would come back changed.
    manager.ForceRowValue(RunRowId, MaterialId, QStringLiteral("Kupfer \u2013 Draht \u00e4\u03c0"));
}

TEST_F(ZDataParameterPersistenceTest, SavingLoadingAndSavingAgainGivesTheSameElement)
{
    // Local times are written as seconds since 1970 in UTC. Without a fixed zone the number
    // expected below would depend on the machine the test runs on.
    ScopedTimeZone zone;
    const QUuid trial1 = AddTrial(1, "Left");
    const QUuid trial2 = AddTrial(2, "Right");
    const QUuid run1 = AddRun(1, trial1, "Run 1");
    AddRun(2, trial1, "Run 2");
    const QUuid run3 = AddRun(3, trial2, "Run 3");
    // This row gets a run number but no trial, so the lists of runs by trial checked at the end
    // must not contain it.
    mManager.AddRunRow(AutoRunDataSetId);
    mManager.ForceRowValue(AutoRunDataSetId, Id(RunNumberParameter), Codes::PreviewRunNumber);
    // Run and trial parameters are added alternately on purpose. A reader that took the groups one
    // after the other would give Mass, Material, Colour, while the check at the end expects Mass,
    // Colour, Material.
    mManager.AddRunParameter(MassId, "Mass", Codes::UserDefined);
    mManager.AddTrialParameter(ColourId, "Colour", Codes::UserDefined);
    mManager.AddRunParameter(MaterialId, "Material", Codes::UserDefined | Codes::Hidden);
    const QDateTime start(QDate(2024, 3, 5), QTime(10, 0), Qt::LocalTime);
    mManager.ForceRowValue(run1, Id(RunStartTimeParameter), start);
    // The three times of this run all differ, 90 seconds after and 5 seconds before the start, so
    // two attributes swapped by the writer or the reader can't go unnoticed.
    mManager.ForceRowValue(run1, Id(RunStopTimeParameter), start.addSecs(90));
    mManager.ForceRowValue(run1, Id(RecordingStartParameter), start.addSecs(-5));
    // One third has no finite decimal form. It is written with 16 digits, which are enough to read
    // the same double back; fewer digits would make the second save differ from the first.
    mManager.ForceRowValue(
        run1, Id(SamplingRatesParameter), QVariantMap { { "{s1}", 0.1 }, { "{s2}", 1.0 / 3.0 } });
    mManager.ForceRowValue(run1, Id(RecordingModeParameter), 4);
    mManager.ForceRowValue(run3, Id(RunCommentParameter), "windy");
    mManager.ForceRowValue(run1, MassId, 2.5);
    // A user parameter isn't bound to one type: this one holds a UTC time here, and a text in
    // other tests.
    mManager.ForceRowValue(run3, MaterialId, QDateTime(QDate(2023, 1, 2), QTime(3, 4), Qt::UTC));
    mManager.ForceRowValue(trial2, ColourId, "red");
    // One preset belongs to a run parameter and one to a trial parameter, since the two groups are
    // saved and read separately. Both are keyed by a trial.
    mManager.SetParameterPreset(MassId, trial2, 7.5);
    mManager.SetParameterPreset(ColourId, trial1, "blue");

    const QDomDocument first = SavedRunParameters(mManager);
    const QDomNodeList values = first.elementsByTagName("ParameterValue");
    QStringList periods;
    QStringList startTimes;
    // Looks at the attributes in the XML itself. Comparing two saves isn't enough, because a
    // writer and a reader that make the same mistake would still agree with each other.
    for (int i = 0; i < values.size(); ++i) {
        const QDomElement value = values.at(i).toElement();
        if (value.hasAttribute("RunStartTime"))
            startTimes << value.attribute("RunStartTime");
        // Each sensor has its own child element. They follow in the key order of the map, so {s1}
        // with 0.1 comes before {s2}.
        for (QDomElement rate = value.firstChildElement("SampleRates"); !rate.isNull();
             rate = rate.nextSiblingElement("SampleRates"))
            periods << rate.attribute("Period");
    }
    // 10:00 at 5:30 east of UTC is 04:30 UTC; unset times are left out.
    EXPECT_EQ(startTimes, QStringList { "1709613000" });
    EXPECT_EQ(periods, (QStringList { "0.1", "0.3333333333333333" }));

    ASSERT_TRUE(Load(mLoaded, first.toByteArray()));
    // The second save is made from what was loaded, so anything the reader drops or alters appears
    // as a difference between the two elements.
    const QDomDocument second = SavedRunParameters(mLoaded);
    QString difference;
    EXPECT_TRUE(SameElement(first.documentElement(), second.documentElement(), &difference))
        << difference.toStdString();

    QVariant value;
    EXPECT_EQ(mLoaded.GetParameterPreset(MassId, trial2, value), Codes::Done);
    EXPECT_EQ(value.toDouble(), 7.5);
    EXPECT_EQ(mLoaded.GetParameterPreset(ColourId, trial1, value), Codes::Done)
        << "trial presets are read too";
    EXPECT_EQ(value, "blue");
    value = QStringLiteral("NoFormat");
    mLoaded.GetRunParameterValue(value, 1, Id(RunStartTimeParameter));
    EXPECT_EQ(value.toDateTime(), start);
    // The variable starts as a valid text, so a read that left it alone would fail the check for
    // an invalid value.
    value = QStringLiteral("NoFormat");
    mLoaded.GetRunParameterValue(value, 2, Id(RunStartTimeParameter));
    EXPECT_FALSE(value.isValid()) << "an unset time stays unset";
    EXPECT_EQ(mLoaded.GetRunsOfTrial(1), (QVector<uint32_t> { 1, 2 }));
    EXPECT_EQ(mLoaded.GetRunsOfTrial(2), QVector<uint32_t> { 3 });
    QList<QUuid> ids;
    mLoaded.GetParameterIds(4095, ids);
    // The first ten ids are skipped; the parameters added by the test come after them.
    EXPECT_EQ(ids.mid(10), (QList<QUuid> { MassId, ColourId, MaterialId }))
        << "the order parameters were added";
}

TEST_F(ZDataParameterPersistenceTest, UserValuesAreWrittenAsTheDecodingScriptReadsThem)
{
    // Checks both directions against a stored file: first that the writer produces its element,
    // then that the reader gets the values out of it. A format changed in writer and reader alike
    // would pass a round trip but fails here.
    MakeUserValues(mManager);
    const QByteArray fixture = Fixture("UserValues.xml");
    ASSERT_FALSE(fixture.isEmpty());
    QDomDocument expected;
    ASSERT_TRUE(ZXmlDocumentReader::Read(fixture, ZXmlDocumentReader::DefaultMaximumSize, expected));
    QString difference;
    EXPECT_TRUE(
        SameElement(SavedRunParameters(mManager).documentElement(), expected.documentElement(), &difference))
        << difference.toStdString() << "\n"
        << SavedRunParameters(mManager).toString().toStdString();

    // Loads the stored bytes and not the ones just written, so the reader is tested independently
    // of the writer.
    ASSERT_TRUE(Load(mLoaded, fixture));
    QVariant value("NoFormat");
    mLoaded.GetRunParameterValue(value, 1, MassId);
    EXPECT_EQ(value, 9.81);
    value = QStringLiteral("NoFormat");
    mLoaded.GetRunParameterValue(value, 1, MaterialId);
    EXPECT_EQ(value, QStringLiteral("Kupfer \u2013 Draht \u00e4\u03c0"));
}

TEST_F(ZDataParameterPersistenceTest, CraftedUserValuesLoadAsInvalidWithALogLine)
{
    MakeUserValues(mManager);
    QByteArray list;
    {
        QDataStream stream(&list, QIODevice::WriteOnly);
        // The layout of streamed data depends on the stream version, so it is fixed before
        // anything is written.
        stream.setVersion(QDataStream::Qt_5_15);
        // These bytes are a well-formed variant. They are refused for the type they hold, whereas
        // the next case claims more data than is there.
        stream << QVariant(QStringList { "a" });
    }
    // Type 10 (text), not null, 0x7FFFFFFE bytes claimed and none there.
    const QByteArray twoGigabytes = QByteArray::fromHex("0000000a007ffffffe");
    const QVector<QPair<const char*, QByteArray>> cases {
        { "a list type", list },
        { "a text claiming 2 GB", twoGigabytes },
    };
    for (const auto& crafted : cases) {
        SCOPED_TRACE(crafted.first);
        // Starts from a good save and swaps the encoded 9.81 for the crafted bytes, so the rest of
        // the document stays as the writer makes it.
        QByteArray bytes = SavedRunParameters(mManager).toByteArray();
        const QString mass = ZParameterValueCodec::Encode(9.81);
        // If the encoded text weren't found, the replacement below would do nothing and the test
        // would load an intact value.
        ASSERT_TRUE(bytes.contains(mass.toLatin1()));
        bytes.replace(mass.toLatin1(), crafted.second.toBase64());
        // Created anew for each case, just before the load, so a line logged for an earlier case
        // can't satisfy the check.
        LogCapture log;
        ASSERT_TRUE(Load(mLoaded, bytes));
        QVariant value("NoFormat");
        // The code is Done although the value is lost: row and parameter both exist, and the
        // unreadable value counts as unset. One bad value doesn't make the load fail either.
        EXPECT_EQ(mLoaded.GetRunParameterValue(value, 1, MassId), Codes::Done);
        EXPECT_FALSE(value.isValid());
        EXPECT_TRUE(log.Contains("ZParameterValueCodec::Decode"));
        value = QStringLiteral("NoFormat");
        mLoaded.GetRunParameterValue(value, 1, MaterialId);
        EXPECT_TRUE(value.isValid()) << "the other values load";
    }
}

TEST_F(ZDataParameterPersistenceTest, FilesWithoutTrialsOrParameterListLoadAsOlderVersionsMeantThem)
{
    ScopedTimeZone zone;
    const QUuid runA(QStringLiteral("{1b000000-0000-4000-8000-00000000000a}"));
    const QUuid runB(QStringLiteral("{1b000000-0000-4000-8000-00000000000b}"));
    // Pairs a fixture with the checks to run on the manager that has loaded it, since each older
    // layout has its own consequences.
    struct Case
    {
        const char* fixture;
        std::function<void(ZDataParameterManager&)> check;
    };
    const QVector<Case> cases {
        { "RunParametersWithoutTrials.xml",
            [&](ZDataParameterManager& manager) {
                QVariant value;
                EXPECT_EQ(manager.GetParameterValue(value, runA, Id(RunTrialParameter)), Codes::Done);
                EXPECT_FALSE(value.isValid()) << "no trial to join";
                EXPECT_EQ(manager.GetParameterValue(value, runB, Id(RunCommentParameter)), Codes::Done);
                EXPECT_FALSE(value.isValid());
                // Runs without a trial still count and keep their numbers. Asked for the trial of
                // such a run, the manager answers 0.
                EXPECT_TRUE(manager.GetTrialNumbers().isEmpty());
                EXPECT_EQ(manager.GetRunNumbers(), (QVector<uint32_t> { 1, 2 }));
                EXPECT_EQ(manager.GetTrialOfRun(1), 0u);
                EXPECT_EQ(manager.GetParameterValue(value, runA, Id(RunStartTimeParameter)), Codes::Done);
                // The expected time is local, so this check relies on the zone fixed at the top of
                // the test.
                EXPECT_EQ(value.toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
            } },
        { "RunParametersWithoutList.xml",
            [&](ZDataParameterManager& manager) {
                QList<QUuid> ids;
                manager.GetParameterIds(4095, ids);
                // Without a stored list the order has to be derived: the user parameters of the
                // run group sorted by id, then those of the trial group. So Colour comes last
                // here, while a stored list may place it between the other two.
                EXPECT_EQ(ids.mid(10), (QList<QUuid> { MassId, MaterialId, ColourId }))
                    << "user parameters by id, runs' first";
                int32_t attributes = 0;
                manager.GetParameterAttributes(Id(RunNumberParameter), attributes);
                EXPECT_EQ(attributes, 0x500);
                manager.GetParameterAttributes(Id(TrialNumberParameter), attributes);
                EXPECT_EQ(attributes, 0x500);
                EXPECT_EQ(manager.GetRunsOfTrial(1), QVector<uint32_t> { 1 });
                QVariant preset;
                EXPECT_EQ(manager.GetParameterPreset(ColourId, TrialRowId, preset), Codes::Done);
                EXPECT_EQ(preset, "green");
            } },
        { "RunParametersWithUserDefinedName.xml",
            [&](ZDataParameterManager& manager) {
                QString name;
                // This name comes from the loaded file, and the value read below is checked
                // separately, so the two can't be mistaken for one another.
                manager.GetParameterName(Id(RunNameParameter), name);
                EXPECT_EQ(name, "Title");
                QVariant value("NoFormat");
                manager.GetRunParameterValue(value, 1, Id(RunNameParameter));
                EXPECT_EQ(value, "from Value");
                manager.GetParameterName(Id(RunCommentParameter), name);
                EXPECT_EQ(name, "!RunComment!") << "a built-in keeps its name unless user-defined";
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        const QByteArray fixture = Fixture(c.fixture);
        ASSERT_FALSE(fixture.isEmpty());
        ASSERT_TRUE(Load(mLoaded, fixture));
        c.check(mLoaded);
    }
}

TEST_F(ZDataParameterPersistenceTest, MalformedEntriesReadAsDefaultsWithALogLine)
{
    ScopedTimeZone zone;
    // QString::arg fills the lowest marker that is left. Mass's id takes %1 here, which leaves %2
    // for the rows that the loop puts in later.
    const QString runGroup
        = QStringLiteral("<RunParameters><RunParameterGroup>"
                         "<RunParameterDefinition RunParameterID=\"%1\" RunParameterAttributes=\"1\" "
                         "RunParameterName=\"Mass\"/>"
                         "%2</RunParameterGroup><TrialParameterGroup/><DataParameterList/></RunParameters>")
              .arg(MassId.toString());
    const QString number = Id(RunNumberParameter).toString();
    const QString rates = Id(SamplingRatesParameter).toString();
    const QString start = Id(RunStartTimeParameter).toString();
    const QString mode = Id(RecordingModeParameter).toString();
    // The row and value templates are filled by a call with two arguments, which replaces both
    // markers in one pass. Percent signs inside an inserted value, as in the base64 case, are
    // therefore not searched for markers.
    const QString row = QStringLiteral("<RunParameterSet RunParameterID=\"%1\">%2</RunParameterSet>");
    const QString value = QStringLiteral("<ParameterValue ID=\"%1\" %2/>");
    // The names refer to the order of the ids, not to the place in the document. The case with a
    // number given twice writes the row with the higher id first to tell the two orders apart.
    const QString first = QUuid(QStringLiteral("{00000000-0000-4000-8000-000000000001}")).toString();
    const QString last = QUuid(QStringLiteral("{f0000000-0000-4000-8000-000000000001}")).toString();
    struct Case
    {
        const char* name;
        QString rows;
        // Text that has to appear in the log, or null where the input is accepted silently and the
        // log must stay empty.
        const char* logged;
        std::function<void(ZDataParameterManager&)> check;
    };
    // A row whose id can't be parsed isn't found by its number 4. A number with trailing
    // characters isn't read up to the first bad one: "4x" gives 0, not 4, and the row remains, to
    // be found under 0.
    const QVector<Case> cases {
        { "a row id that is none", row.arg("{run", value.arg(number, "RunNumber=\"4\"")), "is no identifier",
            [](ZDataParameterManager& m) { EXPECT_EQ(m.GetRunRowId(4), QUuid()); } },
        { "a run number that is none", row.arg(first, value.arg(number, "RunNumber=\"4x\"")), "malformed",
            [&](ZDataParameterManager& m) { EXPECT_EQ(m.GetRunRowId(0), QUuid(first)); } },
        { "a period that is none",
            row.arg(first,
                value.arg(number, "RunNumber=\"1\"")
                    + QStringLiteral(
                        "<ParameterValue ID=\"%1\"><SampleRates SensorID=\"{s}\" Period=\"fast\"/>"
                        "</ParameterValue>")
                          .arg(rates)),
            "malformed",
            [&](ZDataParameterManager& m) {
                QVariant v("NoFormat");
                m.GetRunParameterValue(v, 1, Id(SamplingRatesParameter));
                // The sensor keeps its entry and just the period falls back to 0, so the map still
                // has one element.
                EXPECT_EQ(v.toMap(), (QVariantMap { { "{s}", 0.0 } }));
            } },
        { "a mode that is none",
            row.arg(first, value.arg(number, "RunNumber=\"1\"") + value.arg(mode, "SamplingMode=\"one\"")),
            "malformed",
            [&](ZDataParameterManager& m) {
                QVariant v("NoFormat");
                m.GetRunParameterValue(v, 1, Id(RecordingModeParameter));
                EXPECT_EQ(v, 0);
            } },
        { "a time before 1970",
            row.arg(first, value.arg(number, "RunNumber=\"1\"") + value.arg(start, "RunStartTime=\"-5\"")),
            "malformed",
            [&](ZDataParameterManager& m) {
                QVariant v("NoFormat");
                m.GetRunParameterValue(v, 1, Id(RunStartTimeParameter));
                // A negative time becomes second 0. It is neither left unset nor read as five
                // seconds before 1970.
                EXPECT_EQ(v.toDateTime(), QDateTime::fromSecsSinceEpoch(0));
            } },
        { "a value that is no base64",
            row.arg(
                first, value.arg(number, "RunNumber=\"1\"") + value.arg(MassId.toString(), "Value=\"%%%\"")),
            "no base64",
            [&](ZDataParameterManager& m) {
                QVariant v("NoFormat");
                EXPECT_EQ(m.GetRunParameterValue(v, 1, MassId), Codes::Done);
                EXPECT_FALSE(v.isValid());
            } },
        { "a row given twice",
            row.arg(first, value.arg(number, "RunNumber=\"1\""))
                + row.arg(first, value.arg(number, "RunNumber=\"2\"")),
            nullptr,
            [&](ZDataParameterManager& m) {
                // The later row of the same id replaces the earlier one: number 1 is gone, number
                // 2 remains, and one run is counted.
                EXPECT_EQ(m.GetRunNumbers(), QVector<uint32_t> { 2 });
                EXPECT_EQ(m.GetRunCount(), 1u);
            } },
        { "a number given twice",
            row.arg(last, value.arg(number, "RunNumber=\"1\""))
                + row.arg(first, value.arg(number, "RunNumber=\"1\"")),
            nullptr,
            [&](ZDataParameterManager& m) {
                // Different ids with one number both stay, so the count is 2, but the number leads
                // to the row that comes first in the document. If ids decided, the other row would
                // be found.
                EXPECT_EQ(m.GetRunRowId(1), QUuid(last));
                EXPECT_EQ(m.GetRunCount(), 2u);
            } },
        { "a value of a parameter nobody defines",
            row.arg(first,
                value.arg(number, "RunNumber=\"1\"")
                    + value.arg(QUuid::createUuid().toString(), "Value=\"AAAABgA/+AAAAAAAAA==\"")),
            nullptr,
            [&](ZDataParameterManager& m) {
                QList<QUuid> ids;
                m.GetParameterIds(4095, ids);
                // The value's id is random and no definition mentions it, so the list must not
                // grow beyond the ten entries that other tests skip.
                EXPECT_EQ(ids.size(), 10);
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        // The load has to succeed in each case, whatever is wrong with the single entry.
        ASSERT_TRUE(Load(mLoaded, runGroup.arg(c.rows).toUtf8()));
        if (c.logged)
            EXPECT_TRUE(log.Contains(QLatin1String(c.logged))) << log.Lines().join('\n').toStdString();
        else
            EXPECT_TRUE(log.Lines().isEmpty()) << log.Lines().join('\n').toStdString();
        c.check(mLoaded);
    }
}

TEST_F(ZDataParameterPersistenceTest, BytesTheReaderRefusesLoadNothing)
{
    // The trial is there before the load, so the last check can show that a refused document
    // leaves existing content in place.
    AddTrial(1);
    // The second and third document are well formed. They are refused for their root element and
    // for their document type, not for their syntax.
    const QVector<QPair<const char*, QByteArray>> cases {
        { "not well formed", "<RunParameters><RunParameterGroup></RunParameters>" },
        { "another element", "<DataRepository/>" },
        { "a document type", "<!DOCTYPE x [<!ENTITY a \"b\">]><RunParameters/>" },
        { "nothing", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        LogCapture log;
        // Calls the manager directly, because the Load helper resets it first and would remove the
        // trial that has to survive.
        EXPECT_FALSE(mManager.LoadRunParameters(c.second));
        EXPECT_FALSE(log.Lines().isEmpty());
        EXPECT_EQ(mManager.GetTrialNumbers(), QVector<uint32_t> { 1 });
    }
}
} // namespace
