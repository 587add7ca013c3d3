/*
 * Checks what BlocklyXMLExportImportHelper writes for a block program and how it judges file
 * versions. The fixture tests export a program into a temporary folder, read the file back and
 * compare its bytes or its parsed elements with the objects the fixture plugged in. Most call
 * ExportProgram, which does the whole job; one calls CollectReferencedHardware and ExportToFile
 * separately to change the hardware in between. The last two tests call static functions and need
 * neither hardware nor repository.
 */
#include "tests/CrossPlatform/codetool/blocks/BlockProgramFixture.h"
#include "tests/support/PrintQString.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

using Helper = InspectableHelper;

// A file that cannot be opened gives an empty array, so the comparison in the calling test fails
// instead of the read going wrong.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT_TRUE returns only from this function, so the calling test goes on after a failed open.
// The file is closed when the function returns, which makes the bytes available to a read that
// follows.
void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Lists direct child elements in document order, keeps repeated names and skips text nodes.
// Comparing the result with a full list therefore checks order and count as well as presence.
QStringList ChildNames(const QDomElement& element)
{
    QStringList names;
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        names << child.tagName();
    return names;
}

// The caller supplies the document so that it outlives the returned element and keeps the tree
// alive while the test walks it. After a parse error the root is a null element, whose children
// and attributes read as empty, so later checks fail without a crash.
QDomElement Parse(const QByteArray& bytes, QDomDocument& document)
{
    QString error;
    int line = 0;
    EXPECT_TRUE(document.setContent(bytes, &error, &line)) << error.toStdString() << " line " << line;
    return document.documentElement();
}

} // namespace

// Compares the whole file byte for byte: a program that refers to nothing gets no descriptor or
// code-output element, and its text is not reformatted.
TEST_F(BlockProgramFixture, ProgramWithoutReferencesIsWrittenBetweenTheTags)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("plain.blocks"));
    const QString program = Program(QStringLiteral("no_fields.xml"), Names());
    Helper helper;
    ASSERT_TRUE(helper.ExportProgram(path, program));
    EXPECT_EQ(ReadAll(path),
        QByteArray("<orvik-exported-code version=\"1.1\">") + program.toUtf8() + "</orvik-exported-code>");
}

TEST_F(BlockProgramFixture, CartProgramFileCarriesItsHardwareAndCodeOutputs)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("cart.blocks"));
    Helper helper;
    ASSERT_TRUE(helper.ExportProgram(path, Program(QStringLiteral("cart_program.xml"), Names())));
    const QByteArray bytes = ReadAll(path);
    // Kept beside the test program for people to read.
    const QString kept = QCoreApplication::applicationDirPath() + QStringLiteral("/test-output");
    // The temporary folder is deleted at the end of the test, so the copy goes beside the
    // executable. mkpath also succeeds when the folder is already there.
    QDir().mkpath(kept);
    WriteAll(kept + QStringLiteral("/cart-program.blocks"), bytes);

    QDomDocument document;
    const QDomElement root = Parse(bytes, document);
    EXPECT_EQ(root.tagName(), QStringLiteral("orvik-exported-code"));
    EXPECT_EQ(root.attribute(QStringLiteral("version")), QStringLiteral("1.1"));
    EXPECT_EQ(ChildNames(root),
        QStringList({ QStringLiteral("xml"), QStringLiteral("hardware-descriptor"),
            QStringLiteral("numeric-code-outputs") }));

    const QDomElement descriptor = root.firstChildElement(QStringLiteral("hardware-descriptor"));
    // In this list an entry comes after the one it refers to: the second Interface before the
    // loose Sensor, and that Sensor before its Measurement. The Output refers back to the cart at
    // the top.
    EXPECT_EQ(ChildNames(descriptor),
        QStringList({ QStringLiteral("Interface"), QStringLiteral("HWAccessory"), QStringLiteral("Interface"),
            QStringLiteral("Sensor"), QStringLiteral("Measurement"), QStringLiteral("Output"),
            QStringLiteral("InvalidMeas") }));
    const QString null = QUuid().toString();
    // Turns the attributes into one sorted string, because QDomNamedNodeMap promises no order.
    // Type=1029, SubType=0 and EUID=x become "EUID=x SubType=0 Type=1029" in whatever order they
    // were stored. Comparing the full string also catches an attribute that should not be there.
    const auto attributes = [](const QDomElement& element) {
        QStringList pairs;
        const QDomNamedNodeMap map = element.attributes();
        for (int i = 0; i < map.count(); ++i)
            pairs << map.item(i).nodeName() + QLatin1Char('=') + map.item(i).nodeValue();
        pairs.sort();
        return pairs.join(QLatin1Char(' '));
    };
    QDomElement element = descriptor.firstChildElement();
    EXPECT_EQ(attributes(element),
        QStringLiteral("EUID=%1 SubType=%2 Type=1029")
            .arg(mCart->GetEUID().toString())
            .arg(mCart->GetSubType()));
    // The accessory has no identifier of its own here: it repeats the cart's EUID, type and
    // subtype and adds the accessory type.
    element = element.nextSiblingElement();
    EXPECT_EQ(attributes(element),
        QStringLiteral("AccessoryDeviceType=%1 EUID=%2 SubType=%3 Type=1029")
            .arg(mCart->GetAccessoryType())
            .arg(mCart->GetEUID().toString())
            .arg(mCart->GetSubType()));
    // Stands in for the interface the loose sensor lacks. Its null EUID is the one the sensor's
    // IEUID names next, so that reference still finds an entry in the file. That sensor has no
    // Channel attribute, unlike a sensor plugged into a port.
    element = element.nextSiblingElement();
    EXPECT_EQ(attributes(element), QStringLiteral("EUID=%1 SubType=0 Type=0").arg(null));
    element = element.nextSiblingElement();
    EXPECT_EQ(attributes(element),
        QStringLiteral("EUID=%1 ID=1001 IEUID=%2").arg(mLoose->GetEUID().toString(), null));
    element = element.nextSiblingElement();
    EXPECT_EQ(attributes(element),
        QStringLiteral("EUID=%1 ID=1 SEUID=%2")
            .arg(MeasurementOf(mLoose).toString(), mLoose->GetEUID().toString()));
    element = element.nextSiblingElement();
    // The channel number is asked from the hub, so the test does not depend on which channel the
    // fan was given.
    Korvel::IInterfaceChannel* outputChannel = mHub->FindChannelOfOutput(mCartOutput);
    ASSERT_NE(outputChannel, nullptr);
    EXPECT_EQ(attributes(element),
        QStringLiteral("Channel=%1 EUID=%2 ID=7 IEUID=%3")
            .arg(outputChannel->GetChannelNumber())
            .arg(mCartOutput->GetEUID().toString(), mCart->GetEUID().toString()));
    element = element.nextSiblingElement();
    EXPECT_EQ(attributes(element), QStringLiteral("EUID=%1").arg(mMissing.toString()));

    const QDomElement outputs = root.firstChildElement(QStringLiteral("numeric-code-outputs"));
    EXPECT_EQ(ChildNames(outputs), QStringList({ QStringLiteral("CodeOutput") }));
    const QDomElement output = outputs.firstChildElement();
    EXPECT_EQ(output.attribute(QStringLiteral("EUID")), mNumbers->GetEUID().toString());
    const QDomElement source = output.firstChildElement(QStringLiteral("DataSource"));
    EXPECT_EQ(source.attribute(QStringLiteral("DataMeasSourceType")), QStringLiteral("1013"));
    EXPECT_EQ(source.attribute(QStringLiteral("MeasurementIsVirtual")), QStringLiteral("FALSE"));
    // The name's markup characters come back as they were.
    EXPECT_TRUE(QString::fromUtf8(bytes).contains(QStringLiteral("Count &lt;a> &amp; &quot;b&quot;")))
        << bytes.toStdString();
    // Reaching the block through the DOM shows that the program is embedded as elements and not as
    // escaped text.
    EXPECT_EQ(root.firstChildElement(QStringLiteral("xml"))
                  .firstChildElement(QStringLiteral("block"))
                  .attribute(QStringLiteral("id")),
        QStringLiteral("b1"));
}

TEST_F(BlockProgramFixture, ActuvoSensorsNameTheirInterfaceAndPort)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("actuvo.blocks"));
    Helper helper;
    ASSERT_TRUE(helper.ExportProgram(path, Program(QStringLiteral("actuvo_program.xml"), Names())));
    QDomDocument document;
    const QDomElement descriptor
        = Parse(ReadAll(path), document).firstChildElement(QStringLiteral("hardware-descriptor"));
    // Keyed by sensor ID, so the order of the Sensor elements does not matter. The expected map is
    // exact: 2501 on port 0 and 2502 on port 1, with the temperature sensor on port 2 left out.
    QMap<QString, QString> channels;
    for (QDomElement sensor = descriptor.firstChildElement(QStringLiteral("Sensor")); !sensor.isNull();
         sensor = sensor.nextSiblingElement(QStringLiteral("Sensor"))) {
        EXPECT_EQ(sensor.attribute(QStringLiteral("IEUID")), mActuvo->GetEUID().toString());
        channels.insert(sensor.attribute(QStringLiteral("ID")), sensor.attribute(QStringLiteral("Channel")));
    }
    const QMap<QString, QString> expected { { QStringLiteral("2501"), QStringLiteral("0") },
        { QStringLiteral("2502"), QStringLiteral("1") } };
    EXPECT_EQ(channels, expected);
    EXPECT_TRUE(descriptor.firstChildElement(QStringLiteral("InvalidMeas")).isNull());

    // The matcher of an import reads the descriptor back.
    ZHardwareMatcher matcher;
    matcher.LoadSavedHardware(descriptor);
    // The single key is asserted first because first() below needs a map that is not empty.
    ASSERT_EQ(matcher.GetSavedInterfaces().keys(), QList<QUuid>({ mActuvo->GetEUID() }));
    const ZHardwareMatcher::SavedInterface& saved = matcher.GetSavedInterfaces().first();
    EXPECT_EQ(saved.mType, ActuvoType);
    // The ports come back as integers: the attribute "1" of sensor 2502 is read as mChannel 1.
    QMap<int, int> ports;
    for (const ZHardwareMatcher::SavedSensor& sensor : saved.mSensors)
        ports.insert(sensor.mID, sensor.mChannel);
    EXPECT_EQ(ports, (QMap<int, int> { { 2501, 0 }, { 2502, 1 } }));
}

TEST_F(BlockProgramFixture, OnlyInvalidMeasurementsGiveADescriptorOfThoseAlone)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("invalid.blocks"));
    // The first identifier belongs to nothing, while the second is the measurement of the
    // photogate that is plugged into the bus. Both must end up as InvalidMeas in program order,
    // and the photogate must not bring in its interface or sensor.
    const QString program
        = QStringLiteral("<xml><block type=\"read\"><field name=\"Measurement Name\">%1</field>"
                         "</block><block type=\"read\"><field name=\"Measurement Name\">%2</field>"
                         "</block></xml>")
              .arg(mMissing.toString(), MeasurementOf(mPhotogate).toString());
    Helper helper;
    ASSERT_TRUE(helper.ExportProgram(path, program));
    QDomDocument document;
    const QDomElement root = Parse(ReadAll(path), document);
    const QDomElement descriptor = root.firstChildElement(QStringLiteral("hardware-descriptor"));
    EXPECT_EQ(ChildNames(descriptor),
        QStringList({ QStringLiteral("InvalidMeas"), QStringLiteral("InvalidMeas") }));
    EXPECT_EQ(descriptor.firstChildElement().attribute(QStringLiteral("EUID")), mMissing.toString());
}

TEST_F(BlockProgramFixture, TwoLooseSensorsShareOnePlaceholderInterface)
{
    OrvikSensor* second = mHub->AddUnconnectedSensor(1001);
    ASSERT_NE(second, nullptr);
    // The fields stand directly under the root, so the scan has to find them without a block
    // around them. Both sensors have the same catalog ID and differ only in EUID, yet each needs
    // its own Sensor entry while the null interface is written once.
    const QString program = QStringLiteral("<xml><field name=\"Zero Sensor Name\">%1</field>"
                                           "<field name=\"Zero Sensor Name\">%2</field></xml>")
                                .arg(mLoose->GetEUID().toString(), second->GetEUID().toString());
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("loose.blocks"));
    Helper helper;
    ASSERT_TRUE(helper.ExportProgram(path, program));
    QDomDocument document;
    const QDomElement descriptor
        = Parse(ReadAll(path), document).firstChildElement(QStringLiteral("hardware-descriptor"));
    EXPECT_EQ(ChildNames(descriptor),
        QStringList({ QStringLiteral("Interface"), QStringLiteral("Sensor"), QStringLiteral("Sensor") }));
    EXPECT_EQ(descriptor.firstChildElement().attribute(QStringLiteral("EUID")), QUuid().toString());
}

TEST_F(BlockProgramFixture, FailedExportReportsItAndKeepsTheOldFile)
{
    QTemporaryDir folder;
    const QString locked = folder.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(locked));
    const QString path = locked + QStringLiteral("/program.blocks");
    WriteAll(path, "old program");
    // Without write permission on the folder no file in it can be created, renamed or replaced,
    // though the old file keeps its own permissions. The owner could still overwrite that file in
    // place, so the expected failure relies on the export having to create something in the
    // folder.
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // Read before rights are dropped: the checkout may lie in a folder only its owner can enter.
    const QString program = Program(QStringLiteral("cart_program.xml"), Names());
    ASSERT_FALSE(program.isEmpty());
    // The superuser writes anywhere: the export runs as nobody then.
    const bool root = ::geteuid() == 0;
    // Only the effective user changes. The real and saved ids stay 0, which is what lets
    // seteuid(0) restore the rights afterwards.
    if (root)
        ASSERT_EQ(::seteuid(65534), 0);
    Helper helper;
    // The result is stored and judged only after the rights are back, so no failed check can leave
    // the process running as the other user. Reading the old file also has to wait, because the
    // temporary folder admits only its owner.
    const bool written = helper.ExportProgram(path, program);
    if (root)
        ASSERT_EQ(::seteuid(0), 0);
    EXPECT_FALSE(written);
    EXPECT_EQ(ReadAll(path), QByteArray("old program"));
    // QTemporaryDir can delete the file inside only once the folder is writable again.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(BlockProgramFixture, HardwareAndDataSetsGoneSinceTheScanAreLeftOut)
{
    Helper helper;
    helper.CollectReferencedHardware(Program(QStringLiteral("measurements.xml"), Names()));
    ASSERT_EQ(helper.GetMapper().GetSensors().keys(), QList<QUuid>({ mBusTemperature->GetEUID() }));
    // The page's export asks for a file name between the scan and the writing: meanwhile the sensor
    // is unplugged for good and the text data set deleted.
    ASSERT_TRUE(mBus->RemoveSensor(mBus->GetOrvikChannels().value(2), false, false, nullptr));
    // The lookup by the saved identifier proves that the hub has forgotten the sensor, which the
    // test relies on before it writes.
    ASSERT_EQ(mHub->FindSensorByEuid(mBusSensorEuid), nullptr);
    ASSERT_TRUE(ZDataRepository::Instance()->DeleteDataSource(mTexts->GetEUID(), true));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("later.blocks"));
    // The text passed here refers to nothing, so whatever hardware and data sets the file lists
    // come from the tables filled by the earlier scan. The bus is still plugged in and keeps its
    // Interface entry, while the removed sensor and its measurement get none.
    ASSERT_TRUE(helper.ExportToFile(path, QStringLiteral("<xml/>")));
    QDomDocument document;
    const QDomElement root = Parse(ReadAll(path), document);
    const QDomElement descriptor = root.firstChildElement(QStringLiteral("hardware-descriptor"));
    EXPECT_EQ(ChildNames(descriptor),
        QStringList({ QStringLiteral("Interface"), QStringLiteral("InvalidMeas"),
            QStringLiteral("InvalidMeas"), QStringLiteral("InvalidMeas"), QStringLiteral("InvalidMeas") }));
    // Holds both when the element is absent and when it is there but empty, since a child of a
    // null element is null too.
    EXPECT_TRUE(root.firstChildElement(QStringLiteral("text-code-outputs")).firstChildElement().isNull());
    EXPECT_EQ(ChildNames(root.firstChildElement(QStringLiteral("numeric-code-outputs"))),
        QStringList({ QStringLiteral("CodeOutput") }));
}

TEST(BlocklyXMLExportImportHelper, ComparesDottedVersions)
{
    struct Case
    {
        const char* first;
        const char* second;
        int result;
    };
    // Parts are compared as numbers, so 1.10 is above 1.9 although it sorts lower as text. The
    // first difference decides: 2 beats 1.99. If all shared parts are equal, the longer version is
    // the higher one, even for a trailing zero, so 1.1 is below 1.1.0. A part that is not a number
    // counts as 0, which makes 1.a equal to 1.0.
    const Case cases[] = {
        { "1.10", "1.9", 1 },
        { "1.9", "1.10", -1 },
        { "1.1", "1.1", 0 },
        { "1.1.1", "1.1", 1 },
        { "1.1", "1.1.0", -1 },
        { "1.a", "1.0", 0 },
        { "", "0", 0 },
        { "2", "1.99", 1 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            BlocklyXMLExportImportHelper::CompareVersions(QLatin1String(c.first), QLatin1String(c.second)),
            c.result)
            << c.first << " against " << c.second;
    }
}

TEST(BlocklyXMLExportImportHelper, TellsBlockFilesOfNewerVersions)
{
    QTemporaryDir folder;
    // The name is both the trace label and the file name, so it must not contain a slash. Status 1
    // means the content is not an exported block file, and 0 means its root was recognised.
    struct Case
    {
        const char* name;
        QByteArray content;
        int status;
        bool newer;
        const char* version;
    };
    const QByteArray picture = QByteArray::fromHex("89504e470d0a1a0a0000000d49484452");
    // The root tag is checked before the version, so version 9 on another root is not newer. Files
    // are measured against 1.1, the version the export writes: 1.1.1 is newer because it has an
    // extra part, while 1.1 and 1.0 are not. A missing version attribute still gives status 0 but
    // leaves the version argument untouched.
    const Case cases[] = {
        { "picture", picture, 1, false, "unchanged" },
        { "other root", "<xml version=\"9\"/>", 1, false, "unchanged" },
        { "version 1.2", "<orvik-exported-code version=\"1.2\"><xml/></orvik-exported-code>", 0, true,
            "1.2" },
        { "version 1.1.1", "<orvik-exported-code version=\"1.1.1\"/>", 0, true, "1.1.1" },
        { "version 1.1", "<orvik-exported-code version=\"1.1\"/>", 0, false, "1.1" },
        { "version 1.0", "<orvik-exported-code version=\"1.0\"/>", 0, false, "1.0" },
        { "no version", "<orvik-exported-code><xml/></orvik-exported-code>", 0, false, "unchanged" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder.filePath(QString::fromLatin1(c.name));
        WriteAll(path, c.content);
        // Both start with values the function does not report, so a result that was never written
        // shows up in the comparison.
        int status = -1;
        QString version = QStringLiteral("unchanged");
        EXPECT_EQ(BlocklyXMLExportImportHelper::IsFileVersionNewer(path, status, version), c.newer);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(version, QLatin1String(c.version));
    }
    // A file that does not exist gives the same status 1 as one with foreign content, so the
    // status alone cannot tell the two apart.
    int status = -1;
    QString version;
    EXPECT_FALSE(BlocklyXMLExportImportHelper::IsFileVersionNewer(
        folder.filePath(QStringLiteral("absent")), status, version));
    EXPECT_EQ(status, 1);
}
