/*
 * Runs whole imports: a test puts a program file into a temporary folder, feeds it to a new helper
 * and compares the returned XML with the helper's block tables and the data repository. The file
 * usually wraps the program in an element that can also carry a version, code outputs and a
 * hardware descriptor. A helper keeps the results of its import, so a second import gets a helper
 * of its own. State set before the import, such as workspace names, mapper entries or event
 * handlers, decides how clashes and references are settled.
 */
#include "CrossPlatform/codetool/blocks/ZBlocklyXMLImportVersionWarningEventArgs.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/manager/events/ZHardwareMatcherRenameEventArgs.h"
#include "tests/CrossPlatform/codetool/blocks/BlockProgramFixture.h"
#include "tests/support/PrintQString.h"

#include <QDomDocument>
#include <QTemporaryDir>

namespace {

using Helper = InspectableHelper;

// Keeps each rename as "kind:old>new". Both names go into one arg call, which fills their places
// in a single pass, so a name that itself holds a mark such as %3 is not expanded.
struct ImportRenameLog : ZEventHandlerHost
{
    QStringList mLines;
    void On(ZHardwareMatcher&, const ZHardwareMatcherRenameEventArgs& a)
    {
        mLines << QStringLiteral("%1:%2>%3").arg(a.mKind).arg(a.mOldName, a.mNewName);
    }
};

// Records the version it was warned about and writes the answer back into the event arguments.
// They are taken by non-const reference because that is how the cancel reaches the import that
// raised the event.
struct VersionAnswer : ZEventHandlerHost
{
    bool mCancel = false;
    QStringList mVersions;
    void On(BlocklyXMLExportImportHelper&, ZBlocklyXMLImportVersionWarningEventArgs& a)
    {
        mVersions << a.mVersion;
        a.mCancel = mCancel;
    }
};

// The file object is local, so it is flushed and closed before the import opens the returned path.
// Opening for writing truncates, which lets a loop reuse one file name with shorter contents.
QString Write(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// Puts the outputs beside the <xml> element, not inside it. The single block is there so that an
// import that succeeds has a non-empty program to return; an empty result then means that it was
// called off.
QByteArray CodeOutputFile(const QString& version, const QString& outputs)
{
    return QStringLiteral("<orvik-exported-code version=\"%1\"><xml><block type=\"write_number\" id=\"w1\" "
                          "x=\"0\" y=\"0\"><field name=\"NUMERIC UED ID\">{11111111-2222-4333-8444-"
                          "555555555555}</field></block></xml><numeric-code-outputs>%2</numeric-code-outputs>"
                          "</orvik-exported-code>")
        .arg(version, outputs)
        .toUtf8();
}

// The default type is one the import makes a data set for; a test passes another to get an entry
// that is passed over. The name is escaped because it lands in an attribute, where a quote or "<"
// would break the file.
QString CodeOutput(const QUuid& euid, const QString& name, int type = 1013)
{
    return QStringLiteral(
        "<CodeOutput EUID=\"%1\"><DataSource DataMeasSourceType=\"%2\" LongName=\"%3\"/></CodeOutput>")
        .arg(euid.toString())
        .arg(type)
        .arg(name.toHtmlEscaped());
}

// The repository is one shared instance that may already hold sources, so callers compare the
// count before and after an import and never rely on the number itself.
int SourceCount()
{
    QList<ZData::IDataSource*> sources;
    ZDataRepository::Instance()->ListDataSources(sources);
    return sources.size();
}

} // namespace

TEST_F(BlockProgramFixture, NewerVersionWarnsAndACancelCreatesNothing)
{
    QTemporaryDir folder;
    // Versions up to 1.1 import without a question, and 1.0.9 counts as older than 1.1. The first
    // two rows have the handler ready to cancel, which shows that it is not asked at all. Both 1.2
    // and the one-part "2" are newer and raise the warning, and then the answer decides.
    const struct
    {
        const char* mVersion;
        bool mCancel;
        bool mWarned;
        bool mImported;
    } cases[] = {
        { "1.1", true, false, true },
        { "1.0.9", true, false, true },
        { "1.2", false, true, true },
        { "1.2", true, true, false },
        { "2", true, true, false },
    };
    for (const auto& c : cases) {
        // A new identifier for each row: with a shared one, the output made by an earlier row
        // would already exist and the count would not rise.
        const QUuid euid = QUuid::createUuid();
        const QString path = Write(folder, QStringLiteral("v.nbkx"),
            CodeOutputFile(QString::fromLatin1(c.mVersion), CodeOutput(euid, QStringLiteral("Made"))));
        const int before = SourceCount();
        Helper helper;
        VersionAnswer answer;
        answer.mCancel = c.mCancel;
        helper.mVersionWarningEvent.AddHandler(ZTwoArgDelegate(&answer, &VersionAnswer::On));
        const QString result = helper.ImportFromFile(path, true, false, QRect());
        EXPECT_EQ(answer.mVersions.size(), c.mWarned ? 1 : 0) << c.mVersion;
        // A cancel must show twice: in the empty result, and in a source count that has not moved,
        // so the question has to come before anything is created.
        EXPECT_EQ(result.isEmpty(), !c.mImported) << c.mVersion;
        EXPECT_EQ(SourceCount(), before + (c.mImported ? 1 : 0)) << c.mVersion;
    }
}

TEST_F(BlockProgramFixture, CodeOutputsAreMadeOnceUnderAFreeName)
{
    QTemporaryDir folder;
    ZDataRepository* repository = ZDataRepository::Instance();
    // These two take the names "Data" and "Data7" under identifiers of their own, so the file's
    // outputs of the same names clash by name only.
    repository->CreateSenseAndControlMeasurement(QStringLiteral("Data"), 1, 1, 1, QUuid::createUuid());
    repository->CreateSenseAndControlMeasurement(QStringLiteral("Data7"), 1, 1, 1, QUuid::createUuid());
    const QUuid data = QUuid::createUuid();
    const QUuid data7 = QUuid::createUuid();
    const QUuid fresh = QUuid::createUuid();
    const QUuid other = QUuid::createUuid();
    // Of the five outputs, the first carries the identifier of a data set that exists already, two
    // clash by name, one is free and the last has type 5, which is not made. That leaves three new
    // sources.
    const QString outputs = CodeOutput(mNumbers->GetEUID(), QStringLiteral("Renamed meanwhile"))
        + CodeOutput(data, QStringLiteral("Data")) + CodeOutput(data7, QStringLiteral("Data7"))
        + CodeOutput(fresh, QStringLiteral("<b>Fresh</b>")) + CodeOutput(other, QStringLiteral("Other"), 5);
    const QString path
        = Write(folder, QStringLiteral("outputs.nbkx"), CodeOutputFile(QStringLiteral("1.1"), outputs));
    const int before = SourceCount();
    Helper helper;
    ImportRenameLog log;
    helper.mRenameEvent.AddHandler(ZTwoArgDelegate(&log, &ImportRenameLog::On));
    EXPECT_FALSE(helper.ImportFromFile(path, true, false, QRect()).isEmpty());

    EXPECT_EQ(SourceCount(), before + 3);
    // The identifier decides whether an output is there already. The existing data set keeps its
    // name although the file calls it something else.
    EXPECT_EQ(mNumbers->GetLongName(), QStringLiteral("Count <a> & \"b\""));
    ASSERT_TRUE(repository->GetDataSource(data) && repository->GetDataSource(data7)
        && repository->GetDataSource(fresh));
    // A name without a number goes on with 2, and one that ends in a number counts up from it:
    // "Data" gives "Data2" and "Data7" gives "Data8".
    EXPECT_EQ(repository->GetDataSource(data)->GetLongName(), QStringLiteral("Data2"));
    EXPECT_EQ(repository->GetDataSource(data7)->GetLongName(), QStringLiteral("Data8"));
    EXPECT_EQ(repository->GetDataSource(fresh)->GetLongName(), QStringLiteral("<b>Fresh</b>"));
    EXPECT_EQ(repository->GetDataSource(other), nullptr);
    // Only the two clashes are reported. "Fresh" kept its name, and neither the existing data set
    // nor the type 5 entry raises an event.
    EXPECT_EQ(
        log.mLines, QStringList({ QStringLiteral("1013:Data>Data2"), QStringLiteral("1013:Data7>Data8") }));
    EXPECT_EQ(helper.GetNumericCodeOutputs().keys().size(), 3);
}

TEST_F(BlockProgramFixture, CartProgramComesBackBoundToTheConnectedHardware)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("cart.nbkx"));
    const QString program = Program(QStringLiteral("cart_program.xml"), Names());
    {
        // The exporter goes out of scope before the import starts. The second helper begins with
        // empty tables, so whatever it finds has travelled through the file.
        Helper exporter;
        ASSERT_TRUE(exporter.ExportProgram(path, program));
    }
    Helper helper;
    const QString imported = helper.ImportFromFile(path, true, false, QRect());
    QDomDocument document;
    ASSERT_TRUE(document.setContent(imported)) << imported.toStdString();
    EXPECT_EQ(document.documentElement().tagName(), QStringLiteral("xml"));
    EXPECT_EQ(helper.GetImportedXml(), imported);
    // Everything connected is itself again; the missing measurement names nothing now.
    EXPECT_TRUE(imported.contains(mCart->GetEUID().toString()));
    EXPECT_TRUE(imported.contains(mLoose->GetEUID().toString()));
    EXPECT_TRUE(imported.contains(mNumbers->GetEUID().toString()));
    EXPECT_FALSE(imported.contains(mMissing.toString()));
    // The null identifier stands where the missing measurement was named, so the block stays in
    // the program but points at nothing.
    EXPECT_TRUE(imported.contains(QUuid().toString()));
    // A measurement that was already invalid when saved counts as a missing reference, yet not as
    // unresolved hardware. The two groups are kept in separate tables, and a caller that wants
    // both must ask for both.
    EXPECT_TRUE(helper.HasInvalidMeasurementReferences());
    EXPECT_TRUE(helper.HasMissingReferences());
    EXPECT_FALSE(helper.HasUnresolvedHardwareReferences());
    EXPECT_EQ(helper.GetReferencedInvalidMeasurements(), QList<QUuid>({ mMissing }));
    EXPECT_EQ(helper.GetInvalidMeasurementBlocks(mMissing), QStringList({ QStringLiteral("b8") }));
    // The code-output data set is there already and is not made again; nothing was substituted.
    EXPECT_TRUE(helper.GetReferencedOutputs(true).isEmpty());
    EXPECT_FALSE(helper.HasHardwareReferences());
    // Asking for an identifier that is no key enters it empty.
    EXPECT_TRUE(helper.GetSensorBlocks(mMissing).isEmpty());
    EXPECT_TRUE(helper.GetReferencedSensors().contains(mMissing));
}

TEST_F(BlockProgramFixture, InvalidMeasurementsBecomeTheNullIdentifierListedOncePerBlock)
{
    const QString a = mMissing.toString();
    const QString b = QUuid::createUuid().toString();
    const QString file
        = QStringLiteral("<orvik-exported-code version=\"1.1\"><xml>"
                         "<block type=\"sum\" id=\"s1\"><field name=\"Measurement Name\">%1</field>"
                         "<value name=\"B\"><shadow type=\"m\"><field name=\"Measurement "
                         "Name\">%1</field></shadow></value></block>"
                         "<block type=\"m\" id=\"s2\"><field name=\"Measurement Name\">%2</field></block>"
                         "<block type=\"m\" id=\"s3\"><field name=\"Measurement Name\">%1</field></block>"
                         "</xml><hardware-descriptor><InvalidMeas EUID=\"%1\"/><InvalidMeas EUID=\"%2\"/>"
                         "<InvalidMeas EUID=\"not a uuid\"/></hardware-descriptor></orvik-exported-code>")
              .arg(a, b);
    QTemporaryDir folder;
    Helper helper;
    const QString imported
        = helper.ImportFromFile(Write(folder, QStringLiteral("m.nbkx"), file.toUtf8()), true, false, QRect());
    EXPECT_FALSE(imported.contains(a));
    EXPECT_FALSE(imported.contains(b));
    // One null identifier for each measurement field: two under s1, counting the one in its
    // shadow, and one each in s2 and s3. The descriptor names the identifiers too, but it is not
    // part of the returned program. Its entry that is no identifier at all does not disturb the
    // import.
    EXPECT_EQ(imported.count(QUuid().toString()), 4);
    // The shadow inside s1 has no id of its own and names the same measurement, so s1 could be
    // entered twice; it must appear once, and the blocks follow the order of the program.
    EXPECT_EQ(helper.GetInvalidMeasurementBlocks(mMissing),
        QStringList({ QStringLiteral("s1"), QStringLiteral("s3") }));
    EXPECT_EQ(
        helper.GetInvalidMeasurementBlocks(QUuid::fromString(b)), QStringList({ QStringLiteral("s2") }));
}

// The same file imported again into the program that holds its first copy: the page would give the
// clashing blocks new ids, so they get them here, and the block tables name the new copy's blocks.
TEST_F(BlockProgramFixture, ASecondImportOfTheSameFileListsItsOwnBlocks)
{
    const QString a = mMissing.toString();
    const QString file
        = QStringLiteral("<orvik-exported-code version=\"1.1\"><xml>"
                         "<block type=\"m\" id=\"s1\"><field name=\"Measurement Name\">%1</field>"
                         "<value name=\"B\"><shadow type=\"m\" id=\"k1\"></shadow></value></block>"
                         "<block type=\"m\" id=\"s2\" x=\"5\"><field name=\"Measurement Name\">%1</field>"
                         "</block></xml><hardware-descriptor><InvalidMeas EUID=\"%1\"/>"
                         "</hardware-descriptor></orvik-exported-code>")
              .arg(a);
    QTemporaryDir folder;
    const QString path = Write(folder, QStringLiteral("m.nbkx"), file.toUtf8());
    Helper first;
    const QString program = first.ImportFromFile(path, true, false, QRect());
    EXPECT_EQ(first.GetInvalidMeasurementBlocks(mMissing), QStringList({ "s1", "s2" })) << "no clash: kept";

    Helper second;
    // Has to come before the import: the ids used in the open program are learned here, and
    // without them s1, s2 and k1 would look free and be kept as in the first import.
    second.ReadWorkspaceNames(program);
    const QString again = second.ImportFromFile(path, true, false, QRect());
    const QStringList listed = second.GetInvalidMeasurementBlocks(mMissing);
    ASSERT_EQ(listed.size(), 2);
    QDomDocument document;
    ASSERT_TRUE(document.setContent(again));
    // Blocks are collected first and shadows after them, so the first two entries are the blocks
    // in document order and the third is the shadow. The comparison with the listed blocks below
    // relies on this.
    QStringList ids;
    for (const QString& tag : { QStringLiteral("block"), QStringLiteral("shadow") }) {
        const QDomNodeList blocks = document.elementsByTagName(tag);
        for (int i = 0; i < blocks.size(); ++i)
            ids << blocks.at(i).toElement().attribute(QStringLiteral("id"));
    }
    ASSERT_EQ(ids.size(), 3);
    for (const QString& id : ids) {
        EXPECT_FALSE(QStringList({ "s1", "s2", "k1" }).contains(id)) << qPrintable(id);
        // The new ids must differ from each other as well as from the old ones, or the page would
        // have a clash again within the copy.
        EXPECT_EQ(ids.count(id), 1) << qPrintable(id);
    }
    // The listed blocks are the new copy's, in its order, and nothing else of it changed.
    EXPECT_EQ(listed, ids.mid(0, 2));
    // The attribute after the id is still directly behind it, which shows that only the id's value
    // was exchanged in the text.
    EXPECT_TRUE(again.contains(QStringLiteral("id=\"%1\" x=\"5\"").arg(listed[1])));
}

TEST_F(BlockProgramFixture, LikeSensorsMatchedCrosswiseKeepTheirOwnBlocks)
{
    // Two like sensors on ports 0 and 1; the file was written with them on each other's port.
    auto* bus = new ScriptedInterface(BusType);
    mHub->AppendInterface(bus);
    OrvikSensor* first = Place(bus, 0, 1001);
    OrvikSensor* second = Place(bus, 1, 1001);
    ASSERT_TRUE(first && second);
    const QString program = QStringLiteral("<xml><block type=\"zero_sensor\" id=\"z1\" x=\"0\" "
                                           "y=\"0\"><field name=\"Zero Sensor Name\">%1</field></block>"
                                           "<block type=\"zero_sensor\" id=\"z2\" x=\"0\" y=\"50\"><field "
                                           "name=\"Zero Sensor Name\">%2</field></block>"
                                           "</xml>")
                                .arg(first->GetEUID().toString(), second->GetEUID().toString());
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("crosswise.nbkx"));
    {
        Helper exporter;
        ASSERT_TRUE(exporter.ExportProgram(path, program));
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    // Channel 0 and 1 trade places in the descriptor.
    bytes.replace("Channel=\"0\"", "Channel=\"@\"")
        .replace("Channel=\"1\"", "Channel=\"0\"")
        .replace("Channel=\"@\"", "Channel=\"1\"");
    // The detour through "@" keeps the two channels apart: changing 0 straight to 1 would leave
    // two 1s, and the next step would turn both into 0.
    const QString swapped = Write(folder, QStringLiteral("swapped.nbkx"), bytes);

    Helper helper;
    const QString imported = helper.ImportFromFile(swapped, true, false, QRect());
    const QMap<QUuid, Korvel::ISensor*>& sensors = helper.mMapper.GetSensors();
    ASSERT_TRUE(sensors.value(first->GetEUID()) && sensors.value(second->GetEUID()));
    // The mapper is keyed by the identifier in the file and gives the live sensor. The first
    // sensor's entry now says channel 1, where the second one sits, so each saved identifier leads
    // to the other sensor.
    EXPECT_EQ(sensors.value(first->GetEUID()), second);
    EXPECT_EQ(sensors.value(second->GetEUID()), first);
    QDomDocument document;
    ASSERT_TRUE(document.setContent(imported)) << imported.toStdString();
    const QDomElement z1 = document.documentElement().firstChildElement();
    const QDomElement z2 = z1.nextSiblingElement();
    // Here each new identifier is also an old one. Replacing over the whole text one after the
    // other would turn first into second and then both back into first, leaving z1 and z2 on the
    // same sensor; each field has to be exchanged once.
    EXPECT_EQ(z1.text(), sensors.value(first->GetEUID())->GetEUID().toString());
    EXPECT_EQ(z2.text(), sensors.value(second->GetEUID())->GetEUID().toString());
}

TEST_F(BlockProgramFixture, FilesThatHoldNoBlockProgramImportNothing)
{
    QTemporaryDir folder;
    // The length is passed because the text holds zero bytes and would otherwise end at the first
    // of them. The picture contains both <xml> and </xml>, so finding the two tags is not enough
    // to accept a file.
    QByteArray png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR<xml>", 21);
    png += QByteArray(64, '\0') + "</xml>";
    const QString bare = QStringLiteral("<xml><block type=\"a\" id=\"a1\" x=\"1\" y=\"1\"/></xml>");
    // An <xml> element is taken out of a foreign root, and a bare one is returned as it is. The
    // last file starts correctly but is cut off before </xml>, and gives nothing instead of a
    // partial program.
    const struct
    {
        const char* mName;
        QByteArray mBytes;
        QString mResult;
    } cases[] = {
        { "picture.nbkx", png, QString() },
        { "other.nbkx", "<html><body><xml></xml></body></html>", QStringLiteral("<xml></xml>") },
        { "words.nbkx", "just words", QString() },
        { "bare.nbkx", bare.toUtf8(), bare },
        { "cut.nbkx", "<orvik-exported-code version=\"1.1\"><xml><block type=\"a\">", QString() },
    };
    for (const auto& c : cases) {
        const int before = SourceCount();
        Helper helper;
        EXPECT_EQ(helper.ImportFromFile(Write(folder, QString::fromLatin1(c.mName), c.mBytes), true, false,
                      QRect(0, 0, 100, 100)),
            c.mResult)
            << c.mName;
        EXPECT_EQ(helper.GetImportedXml(), c.mResult) << c.mName;
        EXPECT_EQ(SourceCount(), before) << c.mName;
    }
    Helper helper;
    // A file that cannot be opened gives the same empty result as one without a program, so a
    // caller cannot tell the two apart by the return value.
    EXPECT_EQ(helper.ImportFromFile(folder.filePath(QStringLiteral("absent.nbkx")), true, false, QRect()),
        QString());
}

TEST_F(BlockProgramFixture, ImportedBlocksMoveIntoTheVisibleAreaOnlyFromOutside)
{
    const QString file = QStringLiteral("<orvik-exported-code version=\"1.1\"><xml>"
                                        "<block type=\"a\" id=\"a1\" x=\"1000\" y=\"1000\"></block>"
                                        "<block type=\"b\" id=\"b1\" x=\"1100\" y=\"1200\"></block>"
                                        "</xml></orvik-exported-code>");
    QTemporaryDir folder;
    const QString path = Write(folder, QStringLiteral("far.nbkx"), file.toUtf8());
    {
        Helper helper;
        // Area (1000,1000) 101 by 201, centre (1050,1100); target centre (50,50).
        const QString moved = helper.ImportFromFile(path, true, false, QRect(0, 0, 100, 100));
        // The shift is 50 - 1050 = -1000 across and 50 - 1100 = -1050 down, the same for both
        // blocks, so their distance from each other stays. Only the centres are brought together:
        // a1 ends at y -50, above the target area.
        EXPECT_TRUE(moved.contains(QLatin1String("id=\"a1\" x=\"0\" y=\"-50\""))) << moved.toStdString();
        EXPECT_TRUE(moved.contains(QLatin1String("id=\"b1\" x=\"100\" y=\"150\""))) << moved.toStdString();
    }
    // The first target overlaps the blocks' area although a1 itself lies outside it, and that is
    // enough to leave everything in place. An empty rectangle means that no visible area is known
    // and moves nothing either.
    for (const QRect& target : { QRect(1050, 1050, 400, 400), QRect() }) {
        Helper helper;
        // The expected text is cut from the file, from <xml> up to and including the six
        // characters of </xml>, so the program must come back character for character.
        EXPECT_EQ(helper.ImportFromFile(path, true, false, target),
            file.mid(file.indexOf(QLatin1String("<xml>")),
                file.indexOf(QLatin1String("</xml>")) + 6 - file.indexOf(QLatin1String("<xml>"))));
    }
}

TEST_F(BlockProgramFixture, ImportMergesNamesWithTheOpenProgram)
{
    const QString file = QStringLiteral(
        "<orvik-exported-code version=\"1.1\"><xml><variables><variable id=\"i1\">Count</variable>"
        "<variable id=\"i2\">fresh</variable></variables>"
        "<block type=\"procedures_defnoreturn\" id=\"p1\"><field name=\"NAME\">move</field></block>"
        "<block type=\"variables_get\" id=\"g1\"><field name=\"VAR\" id=\"i1\">Count</field></block>"
        "<block type=\"variables_get\" id=\"g2\"><field name=\"VAR\" id=\"i2\">fresh</field></block>"
        "</xml></orvik-exported-code>");
    QTemporaryDir folder;
    const QString path = Write(folder, QStringLiteral("names.nbkx"), file.toUtf8());
    const QString open
        = QStringLiteral("<xml><variables><variable id=\"e1\">count</variable></variables>"
                         "<block type=\"procedures_defreturn\" id=\"q\"><field name=\"NAME\">move</field>"
                         "</block></xml>");
    {
        Helper helper;
        helper.ReadWorkspaceNames(open);
        const QString imported = helper.ImportFromFile(path, true, false, QRect());
        // "Count" clashes with the open program's "count", so the comparison ignores letter case.
        // The procedure clashes too, although one definition returns a value and the other does
        // not.
        EXPECT_TRUE(imported.contains(QLatin1String(">Count2</field>")));
        EXPECT_TRUE(imported.contains(QLatin1String(">fresh</field>")));
        EXPECT_TRUE(imported.contains(QLatin1String("<field name=\"NAME\">move2</field>")));
        EXPECT_TRUE(helper.mPendingVariableNames.isEmpty());
    }
    {
        Helper helper;
        helper.ReadWorkspaceNames(open);
        // The second argument is false this time: the clash is not renamed at once but left
        // pending for the caller, while "fresh", which clashes with nothing, is entered as taken
        // straight away.
        helper.ImportFromFile(path, false, false, QRect());
        EXPECT_EQ(helper.mPendingVariableNames, QStringList { QStringLiteral("Count") });
        EXPECT_EQ(helper.mTakenVariableNames, QStringList { QStringLiteral("fresh") });
        ASSERT_TRUE(helper.ResolvePendingVariable(false, QStringLiteral("i1"), QString()));
        // Settling without a rename moves the variable to the open program's identifier e1 and
        // leaves the spelling "Count" in the text.
        EXPECT_TRUE(helper.GetImportedXml().contains(QLatin1String("id=\"e1\">Count</field>")));
    }
}

TEST_F(BlockProgramFixture, SubstitutedAndRefusedHardwareIsListedWithItsBlocks)
{
    const QUuid savedSensor = QUuid::createUuid();
    const QUuid refused = QUuid::createUuid();
    const QUuid refusedSensor = QUuid::createUuid();
    const QUuid refusedMeasurement = QUuid::createUuid();
    const QString file = QStringLiteral(
        "<orvik-exported-code version=\"1.1\"><xml>"
        "<block type=\"zero_sensor\" id=\"z1\"><field name=\"Zero Sensor Name\">%1</field></block>"
        "<block type=\"push\" id=\"r1\"><field name=\"InterfaceUID\">%2</field>"
        "<field name=\"Zero Sensor Name\">%3</field></block>"
        "<block type=\"read\" id=\"r2\"><field name=\"Measurement Name\">%4</field></block>"
        "<block type=\"none\" id=\"n1\"><field "
        "name=\"InterfaceUID\">{00000000-0000-0000-0000-000000000000}</field>"
        "</block></xml></orvik-exported-code>")
                             .arg(savedSensor.toString(), refused.toString(), refusedSensor.toString(),
                                 refusedMeasurement.toString());
    QTemporaryDir folder;
    // The file has no descriptor, so the matcher's decisions are entered by hand. They have to be
    // in place before the import, which reads them while it rewrites the blocks.
    Helper helper;
    // What the matcher decided: a substitute for the sensor, and an interface it was not let make.
    helper.mMapper.SetSensor(savedSensor, mBusTemperature);
    helper.mMapper.SetSubstituted(savedSensor, true);
    // The loose sensors' placeholder interface: text naming nothing stays so.
    helper.mMapper.SetInterface(QUuid(), mCart);
    ZHardwareMatcher::SavedInterface entry;
    entry.mEUID = refused;
    entry.mSensors.append(ZHardwareMatcher::SavedSensor { refusedSensor, 1005, 0, {}, nullptr });
    entry.mSensors.first().mMeasurements.append(
        ZHardwareMatcher::SavedMeasurement { refusedMeasurement, 1, nullptr });
    static_cast<ZHardwareMatcher&>(helper).OnInterfaceRefused(entry);
    // One call for the interface also enters its sensor and that sensor's measurement, the parent
    // before its children, since none of them can be bound once the interface is refused.
    EXPECT_EQ(helper.mUnresolvedHardwareIds, QVector<QUuid>({ refused, refusedSensor, refusedMeasurement }));

    const QString imported
        = helper.ImportFromFile(Write(folder, QStringLiteral("h.nbkx"), file.toUtf8()), true, false, QRect());
    EXPECT_TRUE(imported.contains(mBusTemperature->GetEUID().toString()));
    // The list is keyed by the substitute's own identifier, the one that now stands in the
    // program, and not by the identifier saved in the file.
    EXPECT_EQ(helper.GetReferencedSensors(), QList<QUuid>({ mBusTemperature->GetEUID() }));
    EXPECT_EQ(helper.GetSensorBlocks(mBusTemperature->GetEUID()), QStringList({ QStringLiteral("z1") }));
    EXPECT_TRUE(helper.HasHardwareReferences());

    EXPECT_TRUE(helper.HasUnresolvedHardwareReferences());
    // r1 names both the interface and its sensor, so it is listed under each of the two.
    EXPECT_EQ(helper.GetUnresolvedHardwareBlocks(refused), QStringList({ QStringLiteral("r1") }));
    EXPECT_EQ(helper.GetUnresolvedHardwareBlocks(refusedSensor), QStringList({ QStringLiteral("r1") }));
    EXPECT_EQ(helper.GetUnresolvedHardwareBlocks(refusedMeasurement), QStringList({ QStringLiteral("r2") }));
    // Three of the four come from the refused interface, sensor and measurement; the fourth is the
    // one n1 held from the start. It must not be bound to the cart, although the mapper has an
    // entry for the null identifier.
    EXPECT_EQ(imported.count(QUuid().toString()), 4);
    EXPECT_FALSE(imported.contains(mCart->GetEUID().toString()));
}

TEST_F(BlockProgramFixture, CodeOutputsBeyondTheBoundAreNotMade)
{
    QString outputs;
    // Every output has its own identifier and the same name, so each would be made under a new
    // number if nothing stopped it. The four beyond the bound are dropped, and those before them
    // are still made.
    for (int i = 0; i < BlocklyXMLExportImportHelper::MaxCodeOutputs + 4; ++i)
        outputs += CodeOutput(QUuid::createUuid(), QStringLiteral("Data"));
    QTemporaryDir folder;
    const int before = SourceCount();
    Helper helper;
    helper.ImportFromFile(
        Write(folder, QStringLiteral("many.nbkx"), CodeOutputFile(QStringLiteral("1.1"), outputs)), true,
        false, QRect());
    EXPECT_EQ(SourceCount(), before + BlocklyXMLExportImportHelper::MaxCodeOutputs);
    EXPECT_EQ(helper.GetNumericCodeOutputs().size(), BlocklyXMLExportImportHelper::MaxCodeOutputs);
}
