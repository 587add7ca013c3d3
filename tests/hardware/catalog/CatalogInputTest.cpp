// Bad, odd and hostile catalog and string files: the readers answer "unknown" and never crash.
#include "framework/core/language/ZLocaleSettings.h"
#include "framework/core/paths/ProgramPaths.h"
#include "hardware/catalog/DatasheetCatalogNames.h"
#include "hardware/catalog/IDatasheetTranslator.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The buffer is passed on unopened, so LoadFrom has to open the device itself. The result is that
// of the load, and the catalog keeps nothing that depends on the buffer once this returns.
bool LoadBytes(ZDatasheetCatalog& catalog, const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    return catalog.LoadFrom(buffer);
}

bool LoadStringBytes(ZHWResourceInfo& info, const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    return info.LoadStrings(buffer);
}

// Puts the body under the root element that the catalog reader expects. The body is inserted as it
// stands, without escaping, so callers pass finished markup.
QByteArray Catalog(const QByteArray& body)
{
    return "<?xml version=\"1.0\"?>\n<Datasheets>" + body + "</Datasheets>";
}

// Apart from its declarations this is an ordinary catalog with one sensor. Its name would expand
// to 8 x 8 x 8 x 10 = 5,120 characters, too few to reach a size limit by themselves.
const QByteArray EntityBomb
    = "<?xml version=\"1.0\"?>\n<!DOCTYPE Datasheets [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b "
      "\"&a;&a;&a;&a;&a;&a;&a;&a;\">"
      "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;\">]>"
      "<Datasheets><Sensors><Sensor ID=\"1\" NameTag=\"&d;\"/></Sensors></Datasheets>";

TEST(CatalogInput, UnreadableCatalogsGiveAnEmptyCatalog)
{
    // The truncated case keeps 40 bytes: 22 for the declaration and its line break, 12 for the
    // root tag and 6 of the next tag, so the cut falls inside a tag name. The last case is exactly
    // one byte over the maximum.
    const struct
    {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        { "empty", QByteArray() },
        { "not XML", "ID=1 NameTag=Force" },
        { "truncated", Catalog("<Sensors><Sensor ID=\"1\">").left(40) },
        { "wrong root", "<?xml version=\"1.0\"?><Catalog><Sensors><Sensor ID=\"1\"/></Sensors></Catalog>" },
        { "entity expansion", EntityBomb },
        { "too large", QByteArray(static_cast<int>(DatasheetCatalogNames::MaxCatalogBytes) + 1, ' ') },
    };
    for (const auto& c : cases) {
        ZDatasheetCatalog catalog;
        // The info object registers itself with the catalog as its translator and withdraws when
        // destroyed. Declaring it after the catalog means it goes first, while the catalog still
        // exists.
        ZHWResourceInfo info(catalog);
        // A valid catalog with sensor 1 is loaded first. The checks below therefore show that a
        // failed load also drops the earlier content, instead of leaving the old entries to
        // answer.
        ASSERT_TRUE(LoadBytes(catalog, Catalog("<Sensors><Sensor ID=\"1\"/></Sensors>")));
        EXPECT_FALSE(LoadBytes(catalog, c.bytes)) << c.what;
        EXPECT_FALSE(catalog.IsLoaded()) << c.what;
        QDomElement element;
        double factor = 0;
        double offset = 0;
        EXPECT_FALSE(catalog.GetSensorElement(1, element)) << c.what;
        EXPECT_EQ(catalog.FindUnit(QStringLiteral("s")), -1) << c.what;
        EXPECT_FALSE(catalog.SensorGroupContains(1, 1)) << c.what;
        EXPECT_FALSE(catalog.ConvertUnit(256, 257, factor, offset)) << c.what;
        EXPECT_TRUE(catalog.GetInterfaceElement(3).isNull()) << c.what;
        EXPECT_EQ(info.GetUnitName(256), QString()) << c.what;
        // With no catalog data the lookups still return something fit to display where a fallback
        // exists: a fixed word for a measurement, the number for an interface. Units and sensors
        // give an empty string.
        EXPECT_EQ(info.GetGenericMeasurementName(1), QStringLiteral("None")) << c.what;
        EXPECT_EQ(info.GetInterfaceName(3), QStringLiteral("IFace #3")) << c.what;
        EXPECT_EQ(info.GetSensorName(1), QString()) << c.what;
    }
}

TEST(CatalogInput, MissingCatalogFileIsAnEmptyCatalog)
{
    QTemporaryDir folder;
    // The resource folder is shared by the whole process. It points at an empty temporary folder
    // here and is reset at the end, because the folder is deleted with this test and later tests
    // must not search it.
    SetResourceDir(QDir(folder.path()));
    ZDatasheetCatalog catalog;
    ZHWResourceInfo info(catalog);
    EXPECT_FALSE(catalog.Load());
    EXPECT_FALSE(catalog.IsLoaded());
    EXPECT_FALSE(info.BuildStringMaps(QStringLiteral("enu")));
    // Without a string file the tag comes back unchanged, so callers still have a text to show.
    EXPECT_EQ(info.TranslateInterfaceString(QStringLiteral("NoChannelID")), QStringLiteral("NoChannelID"));
    SetResourceDir(QDir());
}

TEST(CatalogInput, OddEntriesAreSkippedOrAnswerUnknown)
{
    ZDatasheetCatalog catalog;
    ZHWResourceInfo info(catalog);
    // One catalog mixes sound and faulty entries. The load as a whole must succeed, and a faulty
    // entry must cost no more than itself: its neighbours stay usable.
    ASSERT_TRUE(LoadBytes(catalog, Catalog(R"(
        <Units>
          <UnitGroup ID="1" Name="Time" Default="s" USDefault="m">
            <Unit ID="0" Tag="s" Scale="1" Offset="0"/>
            <Unit ID="1" Tag="zero" Scale="0" Offset="0"/>
            <Unit ID="2" Tag="nan" Scale="nan" Offset="0"/>
            <Unit ID="300" Tag="wide" Scale="2" Offset="0"/>
            <Unit ID="3" Tag="s" Scale="3" Offset="0"/>
            <Unit ID="4" Tag="ms" Scale="1000" Offset="0"/>
          </UnitGroup>
          <UnitGroup ID="5" Name="Length"><Unit ID="0" Tag="m" Scale="1"/></UnitGroup>
          <UnitGroup ID="128" Name="User"><Unit ID="0" Tag="user" Scale="1"/></UnitGroup>
        </Units>
        <SensorGroups>
          <Group ID="1" SensorIDs="1,x-3"/>
          <Group ID="2" SensorIDs="5-3"/>
          <Group ID="3" SensorIDs="0-9223372036854775807"/>
          <Group ID="4" SensorIDs=" 7 , -2 ,9-9"/>
          <Group ID="4" SensorIDs="1"/>
        </SensorGroups>
        <Interfaces>
          <Interface ID="3" NameTag="Fennet" Image="../../secret.png" DiscoveryImage="C:\evil.png">
            <Channel ID="0" HitRect="1,2,3"/>
            <Channel ID="1" HitRect="a,b,c,d"/>
            <Channel HitRect="1,2,3,4"/>
            <Channel ID="3" HitRect="5,6,7,8"/>
          </Interface>
        </Interfaces>
        <Sensors>
          <Sensor ID="7" NameTag="First" Icon="../../../etc/passwd"/>
          <Sensor ID="7" NameTag="Second"/>
          <Sensor ID="abc" NameTag="NoId"/>
          <Sensor ID="99999999999" NameTag="TooWide"/>
          <Sensor ID="9" NameTag="Nine" Icon="sub/dir.png"/>
        </Sensors>)")));

    // Units: zero, NaN, out-of-range and duplicate-tag units are skipped; a default must be of its group.
    EXPECT_EQ(catalog.FindUnit(QStringLiteral("zero")), -1);
    EXPECT_EQ(catalog.FindUnit(QStringLiteral("nan")), -1);
    // A unit ID has to fit in eight bits. With 300 the code would be 256 + 300 = 556, which is 2 x
    // 256 + 44 and so would read as unit 44 of group 2.
    EXPECT_EQ(catalog.FindUnit(QStringLiteral("wide")), -1);
    // A unit code is the group ID times 256 plus the unit ID, so unit 0 of group 1 is 256. The
    // second unit tagged s would be 259 and is dropped, which the lookup of 259 below confirms.
    EXPECT_EQ(catalog.FindUnit(QStringLiteral("s")), 256);
    // Units without an Offset load in other tests here, so it is the group ID of 128 that keeps
    // this one out.
    EXPECT_EQ(catalog.FindUnit(QStringLiteral("user")), -1);
    EXPECT_EQ(catalog.FindUnitInfo(259), nullptr);
    // The US default names m, which exists but belongs to group 5, so group 1 is left with -1 and
    // not with a unit of another quantity.
    EXPECT_EQ(catalog.FindUnitGroup(1)->mUSDefault, -1);
    // Of the six units listed, IDs 0 and 4 survive: 256 + 0 and 256 + 4, in file order.
    EXPECT_EQ(catalog.FindUnitGroup(1)->mUnits, (QVector<int> { 256, 260 }));

    // Groups: malformed lists answer false, wide ranges cost nothing, the first of two equal ids wins.
    EXPECT_FALSE(catalog.SensorGroupContains(1, 1));
    // The range 5-3 runs backwards, so it contains nothing, not even the 4 between its ends.
    EXPECT_FALSE(catalog.SensorGroupContains(4, 2));
    EXPECT_TRUE(catalog.SensorGroupContains(9, 3));
    QList<QPair<QString, int>> entries;
    catalog.GetSensorGroupEntries(3, entries);
    // The range reaches the largest 64-bit number, yet the result has two entries, sensors 7 and
    // 9. The work has to follow the sensors in the catalog; stepping through the range would not
    // finish.
    EXPECT_EQ(entries.size(), 2);
    EXPECT_TRUE(catalog.SensorGroupContains(7, 4));
    // A leading minus belongs to the number, while one between two numbers marks a range. The list
    // therefore reads as 7, then -2, then the one-element range 9 to 9, with the spaces ignored.
    EXPECT_TRUE(catalog.SensorGroupContains(-2, 4));
    EXPECT_TRUE(catalog.SensorGroupContains(9, 4));
    EXPECT_FALSE(catalog.SensorGroupContains(1, 4));

    // Sensors: the first of two equal ids is kept; ids that are no 32-bit number are skipped.
    QDomElement element;
    ASSERT_TRUE(catalog.GetSensorElement(7, element));
    EXPECT_EQ(element.attribute(QStringLiteral("NameTag")), QStringLiteral("First"));
    // Converting text such as abc with toInt gives 0 on failure. Finding nothing under 0 shows
    // that the bad IDs were skipped and not stored under that value.
    EXPECT_FALSE(catalog.FindEntry(0));

    // Stored file names never leave their folder.
    EXPECT_EQ(info.GetIconPath(7), QString());
    EXPECT_TRUE(info.GetIconPath(9).endsWith(QStringLiteral("/Images/Hardware/sub/dir.png")))
        << qPrintable(info.GetIconPath(9));
    EXPECT_EQ(info.GetDiscoveryImagePath(3, 0), QString());
    ZInterfaceChannelImage image;
    ASSERT_TRUE(info.GetInterfaceChannelImage(3, image));
    EXPECT_EQ(image.mImagePath, QString());
    // Channel 0 has three numbers, channel 1 has letters and the third has no ID, so channel 3
    // alone remains. Its four numbers are x, y, width and height, and the channel ID is stored
    // beside the rectangle.
    ASSERT_EQ(image.mChannels.size(), 1);
    EXPECT_EQ(image.mChannels[0].first, QRect(5, 6, 7, 8));
    EXPECT_EQ(image.mChannels[0].second, 3);
}

TEST(CatalogInput, StringFiles)
{
    const QByteArray good
        = "<DatasheetStrings><InterfaceStrings><String Tag=\"Fennet\">Fennet Interface</String>"
          "<String Tag=\"Empty\"></String></InterfaceStrings></DatasheetStrings>";
    const struct
    {
        const char* what;
        QByteArray bytes;
        bool loads;
    } cases[] = {
        { "good", good, true },
        { "wrong root",
            "<Strings><InterfaceStrings><String Tag=\"Fennet\">F</String></InterfaceStrings></Strings>",
            false },
        { "entity expansion", EntityBomb, false },
        { "not XML", "Fennet\tFennet", false },
        { "too large", QByteArray(static_cast<int>(DatasheetCatalogNames::MaxStringFileBytes) + 1, ' '),
            false },
    };
    for (const auto& c : cases) {
        ZDatasheetCatalog catalog;
        ZHWResourceInfo info(catalog);
        // The good file is loaded before each case, so a failing load has an earlier text that it
        // must clear.
        LoadStringBytes(info, good);
        EXPECT_EQ(LoadStringBytes(info, c.bytes), c.loads) << c.what;
        // A file that cannot be read leaves no text of the one before.
        EXPECT_EQ(info.TranslateInterfaceString(QStringLiteral("Fennet")),
            c.loads ? QStringLiteral("Fennet Interface") : QStringLiteral("Fennet"))
            << c.what;
        // Missing and empty texts give the tag itself.
        EXPECT_EQ(info.TranslateInterfaceString(QStringLiteral("Empty")), QStringLiteral("Empty")) << c.what;
        // The file has no sensor strings at all. The sensor lookup also falls back to the tag but
        // adds an asterisk, unlike the interface lookup above.
        EXPECT_EQ(info.TranslateSensorString(QStringLiteral("Empty")), QStringLiteral("Empty*")) << c.what;
    }
}

TEST(CatalogInput, LanguageCodesChooseTheStringFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("Strings")));
    // The lambda returns nothing because ASSERT_TRUE needs a void function. The file is flushed
    // and closed when the lambda ends, so the text is on disk before it is read.
    const auto write = [&](const char* code, const char* text) {
        QFile file(folder.path() + QStringLiteral("/Strings/DatasheetStrings_") + QLatin1String(code)
            + QStringLiteral(".xml"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("<DatasheetStrings><InterfaceStrings><String Tag=\"NoChannelID\">") + text
            + "</String></InterfaceStrings></DatasheetStrings>");
    };
    write("enu", "Not Connected %1");
    write("fra", "Non connecte %1");
    SetResourceDir(QDir(folder.path()));
    ZDatasheetCatalog catalog;
    ZHWResourceInfo info(catalog);
    // The code that is kept need not match the text found: deu stays selected while English fills
    // in. A code that is no plain language name falls back to enu, and upper case is lowered
    // before use.
    const struct
    {
        const char* code;
        const char* expected;
        const char* kept;
    } cases[] = {
        { "fra", "Non connecte %1", "fra" },
        { "deu", "Not Connected %1", "deu" }, // no German file: English texts
        { "../../x", "Not Connected %1", "enu" },
        { "FRA", "Non connecte %1", "fra" },
        { "", "Not Connected %1", "enu" },
    };
    // The same info object serves all cases, so each build has to replace the last one; French
    // text left over from the first case would show up in the deu case.
    for (const auto& c : cases) {
        EXPECT_TRUE(info.BuildStringMaps(QString::fromLatin1(c.code))) << c.code;
        EXPECT_EQ(info.TranslateInterfaceString(QStringLiteral("NoChannelID")), QString::fromUtf8(c.expected))
            << c.code;
        EXPECT_EQ(info.GetLanguageCode(), QString::fromLatin1(c.kept)) << c.code;
    }
    SetResourceDir(QDir());
}

TEST(CatalogInput, BinaryDatasheetsRoundTripAndRefuseDamage)
{
    SetResourceDir(QDir(QCoreApplication::applicationDirPath()));
    ZDatasheetCatalog catalog;
    ASSERT_TRUE(catalog.Load());
    // The folder can be reset at once, since the loaded catalog answers from memory from here on.
    SetResourceDir(QDir());
    QDomElement original;
    ASSERT_TRUE(catalog.GetSensorElement(1130, original));
    const QByteArray bytes = ZDatasheetCatalog::MakeBinaryDatasheet(original);

    QDomDocument document;
    // ParseBinaryDatasheet fills an element that the caller supplies, and a QDomElement has to be
    // created by a document before it can hold attributes.
    QDomElement parsed = document.createElement(QStringLiteral("Sensor"));
    document.appendChild(parsed);
    ASSERT_TRUE(catalog.ParseBinaryDatasheet(QStringLiteral("Motion"), bytes, parsed));
    EXPECT_EQ(parsed.attribute(QStringLiteral("MaxRate")), QStringLiteral("100Hz"));
    // The name comes from the argument given to the parser, which stores it as the Name attribute.
    EXPECT_EQ(parsed.attribute(QStringLiteral("Name")), QStringLiteral("Motion"));
    EXPECT_EQ(
        FindMeasurementElementById(parsed, 100).attribute(QStringLiteral("Value")), QStringLiteral("343"));
    EXPECT_EQ(parsed.elementsByTagName(QStringLiteral("Measurement")).count(), 5);

    QByteArray badName = bytes;
    // A hyphen may not begin an XML name, so this single changed byte makes the attribute unusable
    // while the length of the data stays right.
    badName[4] = '-'; // first byte of the first attribute name
    const struct
    {
        const char* what;
        QByteArray bytes;
    } damaged[] = {
        { "empty", QByteArray() },
        { "unknown version", QByteArray(1, '\x02') + bytes.mid(1) },
        { "truncated", bytes.left(bytes.size() - 3) },
        { "bad attribute name", badName },
        { "measurement first", QByteArray("\x01\x02\x00", 3) },
        { "unknown record", bytes + "\x09\x00" },
        { "too large", bytes + QByteArray(DatasheetCatalogNames::MaxBinaryDatasheetBytes, '\x02') },
    };
    for (const auto& d : damaged) {
        // The element starts with one attribute, and a refused datasheet must leave exactly that.
        // The truncated case fails near its end, after much valid data, so nothing may reach the
        // element before the whole input has been accepted.
        QDomElement kept = document.createElement(QStringLiteral("Sensor"));
        kept.setAttribute(QStringLiteral("ID"), 5);
        EXPECT_FALSE(catalog.ParseBinaryDatasheet(QString(), d.bytes, kept)) << d.what;
        EXPECT_EQ(kept.attribute(QStringLiteral("ID")), QStringLiteral("5")) << d.what;
        EXPECT_EQ(kept.attributes().count(), 1) << d.what;
    }
}

} // namespace

namespace {

TEST(CatalogInput, NameMapsFollowAReloadedCatalog)
{
    ZDatasheetCatalog catalog;
    ZHWResourceInfo info(catalog);
    ASSERT_TRUE(LoadStringBytes(info,
        "<DatasheetStrings><UnitStrings><String Tag=\"s\">sec</String>"
        "<String Tag=\"h\">hr</String></UnitStrings></DatasheetStrings>"));
    const QByteArray generic = "<GenericMeasurements><GenericMeasurement ID=\"1\" Name=\"Time\" "
                               "UnitGroup=\"1\"/></GenericMeasurements>";
    ASSERT_TRUE(LoadBytes(catalog,
        Catalog(generic
            + "<Units><UnitGroup ID=\"1\"><Unit ID=\"0\" Tag=\"s\" Scale=\"1\"/></UnitGroup></Units>")));
    // The string file also translates h, but this catalog has no such unit yet. The name map lists
    // the units the catalog has, not the texts available.
    EXPECT_EQ(info.GetUnitNameMap().keys(), QStringList { QStringLiteral("sec") });
    ASSERT_TRUE(LoadBytes(catalog,
        Catalog(generic
            + "<Units><UnitGroup ID=\"1\"><Unit ID=\"0\" Tag=\"s\" Scale=\"1\"/>"
              "<Unit ID=\"4\" Tag=\"h\" Scale=\"0.000277\"/></UnitGroup></Units>")));
    // The map was already built once above, so a reload has to invalidate it. The keys come back
    // sorted by translated name, which puts hr before sec whatever the file order.
    EXPECT_EQ(info.GetUnitNameMap().keys(), (QStringList { QStringLiteral("hr"), QStringLiteral("sec") }));
    // The value packs two numbers into 64 bits: 1 in the upper half and the unit code 1 x 256 + 4
    // = 260 in the lower.
    EXPECT_EQ(info.GetUnitTextMap().value(QStringLiteral("hr")), (qint64(1) << 32) | 260);
}

} // namespace

namespace {

// The catalog's names come from whatever translator it is given, and from its own tags without one.
class FixedTranslator : public IDatasheetTranslator
{
public:
    // Each answer contains the argument or is derived from it, and the wording differs by method,
    // so a test can tell which method supplied a name and for which ID.
    QString GetSensorName(int sensorId) const override { return QStringLiteral("sensor %1").arg(sensorId); }
    QString GetSensorListName(int sensorId) const override { return QStringLiteral("list %1").arg(sensorId); }
    QString TranslateMeasurementString(const QString& tag) const override { return tag.toUpper(); }
    QString GetUnitName(int unitCode) const override { return QStringLiteral("unit %1").arg(unitCode); }
};

TEST(CatalogInput, NamesComeFromTheTranslatorInPlace)
{
    ZDatasheetCatalog catalog;
    ASSERT_TRUE(LoadBytes(catalog,
        Catalog("<Units><UnitGroup ID=\"1\"><Unit ID=\"0\" Tag=\"s\" Scale=\"1\"/></UnitGroup></Units>"
                "<Sensors><Sensor ID=\"7\" NameTag=\"probe\" ListNameTag=\"probes\">"
                "<Measurement ID=\"1\" NameTag=\"temp\"/></Sensor></Sensors>")));
    // The names are fetched anew on each call, which lets the same three lookups be compared
    // before, during and after a change of translator. Using value(0) gives an empty name if the
    // list is empty, where indexing would fail.
    const auto names = [&] {
        QList<QPair<QString, int>> ids;
        catalog.GetSensorMeasurementIds(7, ids);
        return QStringList { catalog.FindEntry(7)->mName, catalog.GetSensorListName(7), ids.value(0).first };
    };
    EXPECT_EQ(names(), (QStringList { "probe", "probes", "temp" }));
    FixedTranslator translator;
    catalog.SetTranslator(&translator);
    EXPECT_EQ(names(), (QStringList { "sensor 7", "list 7", "TEMP" }));
    {
        ZHWResourceInfo info(catalog);
        // Constructing the info object replaces the translator set before it; the two are not
        // chained.
        EXPECT_EQ(catalog.GetTranslator(), &info);
        EXPECT_EQ(info.GetMeasurementName(7, 1), QStringLiteral("temp"));
        EXPECT_TRUE(info.GetMeasurementName(7, 2).isEmpty());
        // No string file was loaded, so the measurement lookup gives the bare tag while the sensor
        // name marks the untranslated tag with a question mark.
        EXPECT_EQ(info.GetSensorName(7), QStringLiteral("?probe"));
    }
    // Destroying the info object clears the pointer, so the catalog is not left with a dangling
    // one. The earlier FixedTranslator is not put back, and names come from the tags again.
    EXPECT_EQ(catalog.GetTranslator(), nullptr);
    EXPECT_EQ(names(), (QStringList { "probe", "probes", "temp" }));
}

TEST(CatalogInput, FilledElementsAreCopiesOfTheEntry)
{
    ZDatasheetCatalog catalog;
    ASSERT_TRUE(LoadBytes(catalog,
        Catalog(
            "<Interfaces><Interface ID=\"3\" NameTag=\"Fennet\"><Channel ID=\"0\"/></Interface></Interfaces>"
            "<Sensors><Sensor ID=\"1\" NumInputs=\"1\"><Measurement ID=\"0\" "
            "DataSize=\"2\"/></Sensor></Sensors>")));
    // Adapting a datasheet (as the interfaces do for analog sensors) leaves the catalog as it was.
    QDomElement sensor;
    ASSERT_TRUE(catalog.GetSensorElement(1, sensor));
    // QDomElement is a handle to a shared node. If the catalog handed out its own node, this write
    // would change the stored datasheet and the second fetch would read 0 instead of 2.
    FindMeasurementElementById(sensor, 0).setAttribute(QStringLiteral("DataSize"), 0);
    QDomElement again;
    ASSERT_TRUE(catalog.GetSensorElement(1, again));
    EXPECT_EQ(
        FindMeasurementElementById(again, 0).attribute(QStringLiteral("DataSize")), QStringLiteral("2"));

    // Filling the catalog's own element with itself keeps it whole.
    QDomElement own = catalog.GetInterfaceElement(3);
    ASSERT_TRUE(catalog.GetInterfaceElement(3, own));
    EXPECT_EQ(catalog.GetInterfaceElement(3).attribute(QStringLiteral("NameTag")), QStringLiteral("Fennet"));
    EXPECT_EQ(catalog.GetInterfaceElement(3).elementsByTagName(QStringLiteral("Channel")).count(), 1);
}

} // namespace

namespace {

TEST(CatalogInput, StringMapsFollowTheSelectedLanguage)
{
    const QDir programFolder(QCoreApplication::applicationDirPath());
    SetResourceDir(programFolder);
    // The selected language is process-wide state, like the resource folder. BuildStringMaps
    // without an argument reads it, so the language has to be chosen before the maps are built.
    ZLocaleSettings::LoadLanguages(QStringLiteral("dex"), false, programFolder, QStringLiteral("Velmarin"));
    ASSERT_EQ(ZLocaleSettings::GetLanguageAbbreviation(), QStringLiteral("dex"));
    ZDatasheetCatalog catalog;
    ZHWResourceInfo info(catalog);
    // The German datasheet strings ship beside the English ones.
    EXPECT_TRUE(info.BuildStringMaps());
    EXPECT_EQ(info.GetLanguageCode(), QStringLiteral("dex"));
    EXPECT_EQ(
        info.TranslateInterfaceString(QStringLiteral("NoChannelID")), QStringLiteral("Nicht verbunden %1"));
    EXPECT_EQ(info.TranslateMeasurementString(QStringLiteral("SoundWave")), QStringLiteral("Schallwelle"));
    // Switching back to English checks that the maps are replaced a second time, and it also
    // leaves the shared language setting on enu for the tests that follow.
    ZLocaleSettings::LoadLanguages(QStringLiteral("enu"), false, programFolder, QStringLiteral("Velmarin"));
    EXPECT_TRUE(info.BuildStringMaps());
    EXPECT_EQ(
        info.TranslateInterfaceString(QStringLiteral("NoChannelID")), QStringLiteral("Not Connected %1"));
    SetResourceDir(QDir());
}

} // namespace
