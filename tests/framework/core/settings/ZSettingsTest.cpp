/*
 * Runs the settings code against real INI files in a temporary folder and checks where values are
 * stored, how they are read back and which file is in use. The fixture points the process-wide
 * names and QSettings paths at folders below one base and resets the switch to an external file,
 * so each test begins with the default file. Tests then write a file by hand or through ZSettings,
 * call the code and open new ZSettings objects to see the outcome. The order matters: names and
 * paths must be set before a ZSettings is made, and the keys asking for an external file must be
 * stored before the switch is applied.
 */
#include "framework/core/settings/ZSettings.h"
#include "framework/core/paths/ProgramPaths.h"
#include "framework/core/settings/ProgramIdentity.h"
#include "tests/support/PrintQString.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString Organisation = QStringLiteral("Orvik Durozidozo");

void WriteText(const QString& path, const QByteArray& text)
{
    // QFile::open creates no folders, so the parent has to exist first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A fatal assertion leaves only this helper; the calling test is marked as failed but goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(text);
}

// Each test starts as a fresh process would: default per-user and machine folders of its own.
class SettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so nothing is written without a
        // valid temporary folder.
        ASSERT_TRUE(mRoot.isValid());
        StartProcess(mRoot.path());
    }

    // Callable again within one test with a new base, which gives a fresh configuration folder and
    // a fresh switch without a new process.
    void StartProcess(const QString& base)
    {
        mBase = base;
        QCoreApplication::setOrganizationName(Organisation);
        QCoreApplication::setApplicationName(QStringLiteral("Orvik Velmarin"));
        SetSettingsName(QStringLiteral("Velmarin"));
        mConfig = base + "/config";
        QDir().mkpath(mConfig);
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(mConfig));
        // setPath affects only QSettings objects made afterwards, so no settings object may be
        // kept across a call of StartProcess.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, mConfig);
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, base + "/system");
        // The switch is remembered for the process, so without this reset a test that switched
        // would decide the outcome of later ones.
        ResetExternalIniFileSwitch();
    }

    // The file is named after the settings name, not after the longer application name set in
    // StartProcess.
    QString DefaultFile() const { return mConfig + "/" + Organisation + "/Velmarin.ini"; }

    QTemporaryDir mRoot;
    QString mBase;
    QString mConfig;
};

} // namespace

TEST_F(SettingsTest, ValuesRoundTripThroughThePerUserAndReadTheMachineFile)
{
    {
        ZSettings settings;
        // A bare comma separates list entries in an INI file, so this text returns as one string
        // only if it was quoted when written.
        settings.setValue("Text", "a b,c");
        settings.setValue("Number", -42);
        settings.setValue("Flag", true);
        settings.beginGroup("Derivatives");
        settings.setValue("Span", 5);
        settings.endGroup();
    }
    WriteText(mRoot.path() + "/system/" + Organisation + "/Velmarin.ini",
        "[Application]\nDisableSoftwareUpdates=true\n");

    // A second object does the reading, after the writer was destroyed at the end of its block.
    ZSettings settings;
    EXPECT_EQ(settings.fileName(), DefaultFile());
    EXPECT_EQ(settings.value("Text").toString(), QString("a b,c"));
    EXPECT_EQ(settings.ReadInt("Number", 0), -42);
    EXPECT_TRUE(settings.ReadBool("Flag", false));
    EXPECT_EQ(settings.ReadInt("Derivatives/Span", 0), 5);
    EXPECT_TRUE(QFile::exists(DefaultFile()));

    const ZSettings machine(QSettings::SystemScope);
    // The key was written to the machine file alone and the default is false, so true can only
    // come from the system scope.
    EXPECT_TRUE(machine.ReadBool(
        ZSettingsKeys::ApplicationGroup + "/" + ZSettingsKeys::DisableSoftwareUpdates, false));
    EXPECT_FALSE(IsSettingsFileRelocated());
}

TEST_F(SettingsTest, MalformedValuesReadAsTheDefault)
{
    WriteText(DefaultFile(),
        "[General]\nb1=true\nb2=TRUE\nb3=1\nb4=0\nb5=false\nb6=maybe\nb7=a,b\nb8=\n"
        "i1=42\ni2=-3\ni3=4x\ni4=\ni5=99999999999\nt1=a,b\nt2=\"a,b\"\n");
    const ZSettings settings;
    struct BoolCase
    {
        const char* key;
        bool expected;
    };
    // With true as the default, b4 and b5 show that a stored false is honoured, while b6 (no
    // boolean), b7 (a list), b8 (empty) and the missing key fall back.
    const BoolCase bools[] = { { "b1", true }, { "b2", true }, { "b3", true }, { "b4", false },
        { "b5", false }, { "b6", true }, { "b7", true }, { "b8", true }, { "missing", true } };
    for (const BoolCase& c : bools) {
        EXPECT_EQ(settings.ReadBool(c.key, true), c.expected) << c.key;
    }
    struct IntCase
    {
        const char* key;
        int expected;
    };
    // The default 7 tells a fallback from a partial result: 4x must not read as 4, and
    // 99999999999, beyond a 32-bit int, must be neither clipped nor wrapped.
    const IntCase ints[]
        = { { "i1", 42 }, { "i2", -3 }, { "i3", 7 }, { "i4", 7 }, { "i5", 7 }, { "missing", 7 } };
    for (const IntCase& c : ints) {
        EXPECT_EQ(settings.ReadInt(c.key, 7), c.expected) << c.key;
    }
    // Unquoted a,b is read as a list of two entries and so is no text; the quoted form is a single
    // string. A number is stored as text and reads as such.
    EXPECT_EQ(settings.ReadText("t1", "default"), QString("default"));
    EXPECT_EQ(settings.ReadText("t2", "default"), QString("a,b"));
    EXPECT_EQ(settings.ReadText("i1", "default"), QString("42"));
}

TEST_F(SettingsTest, ValuesOfOtherTypesReadAsMissingAndLeaveTheirNeighbours)
{
    // A list whose count no memory holds and an image, as Qt's own INI reader would decode them.
    WriteText(DefaultFile(),
        "[General]\nLanguage=dex\nRecentFiles=@Variant(\\0\\0\\0\\v\\x10\\0\\0\\0)\n"
        "Logo=@Variant(\\0\\0\\0\\xa2\\0\\0\\0)\n"
        "[Application]\nDisableSoftwareUpdates=true\n");
    const ZSettings settings;
    QStringList keys = settings.allKeys();
    // Sorting makes the comparison independent of the order in which the keys are reported.
    keys.sort();
    EXPECT_EQ(keys, QStringList({ "Application/DisableSoftwareUpdates", "Language" }));
    EXPECT_EQ(settings.ReadText("RecentFiles", "none"), QString("none"));
    EXPECT_TRUE(settings.value("RecentFiles").toStringList().isEmpty());
    EXPECT_FALSE(settings.contains("Logo"));
    EXPECT_EQ(settings.ReadText("Language", "enu"), QString("dex"));
    EXPECT_TRUE(settings.ReadBool("Application/DisableSoftwareUpdates", false));
}

TEST_F(SettingsTest, SeparatorHelpers)
{
    EXPECT_EQ(EnsureTrailingSeparator("/a/b"), QString("/a/b") + QDir::separator());
    EXPECT_EQ(EnsureTrailingSeparator("/a/b/"), QString("/a/b/"));
    EXPECT_EQ(EnsureTrailingSeparator("D:\\x\\"), QString("D:\\x\\"));
    // The whole mixed run of four slashes and backslashes goes, not just the last character.
    EXPECT_EQ(StripTrailingSeparators("/a/b/\\//"), QString("/a/b"));
    EXPECT_EQ(StripTrailingSeparators("/a/b"), QString("/a/b"));
}

TEST_F(SettingsTest, ExternalFileIsUsedOnlyWhenAskedForAndPresent)
{
    enum Present { Nothing, File, Folder };
    struct Case
    {
        const char* name;
        bool useExternal;
        const char* externalFolder; // below the test root; null: key not written
        const char* writtenPath; // what the key holds when it differs from the folder
        Present present;
        bool switches;
    };
    // In the fourth row the organisation name occurs twice in the file's path, once in the chosen
    // folder and once below it, so cutting the path at the first occurrence would give the wrong
    // folder.
    const Case cases[] = {
        { "not asked", false, "ext", nullptr, File, false },
        { "asked, file present", true, "ext", nullptr, File, true },
        { "trailing separator", true, "ext", "ext/", File, true },
        { "organisation name inside the path", true, "Orvik Durozidozo/profiles", nullptr, File, true },
        { "folder in place of the file", true, "ext", nullptr, Folder, false },
        { "file missing", true, "ext", nullptr, Nothing, false },
        { "path empty", true, nullptr, nullptr, Nothing, false },
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartProcess(mRoot.path() + "/case" + QString::number(++number));
        const QString folder = c.externalFolder ? mBase + "/" + c.externalFolder : QString();
        // Without a folder this path begins at the file system root, but that row creates nothing
        // there and expects no switch.
        const QString externalFile = folder + "/" + Organisation + "/Velmarin.ini";
        if (c.present == File) {
            WriteText(externalFile, "[General]\nShared=from outside\n");
        } else if (c.present == Folder) {
            // A directory bearing the file's name: a mere check that the path exists would accept
            // it.
            QDir().mkpath(externalFile);
        }
        {
            ZSettings defaults;
            defaults.setValue(ZSettingsKeys::UseExternalIni, c.useExternal);
            if (c.externalFolder) {
                defaults.setValue(
                    ZSettingsKeys::ExternalIniPath, c.writtenPath ? mBase + "/" + c.writtenPath : folder);
            }
        }

        ApplyExternalIniFile();

        ZSettings settings;
        // Where no switch is due, the default file must stay in use even though the keys may ask
        // for another.
        if (!c.switches) {
            EXPECT_EQ(settings.fileName(), DefaultFile());
            EXPECT_FALSE(IsSettingsFileRelocated());
            continue;
        }
        EXPECT_EQ(settings.fileName(), externalFile);
        EXPECT_EQ(settings.value("Shared").toString(), QString("from outside"));
        // The external file was written with Shared alone, yet both keys must still be readable
        // after the switch. The path comes back without its trailing separator: ext/ was stored
        // and ext is expected.
        EXPECT_TRUE(settings.ReadBool(ZSettingsKeys::UseExternalIni, false));
        EXPECT_EQ(settings.value(ZSettingsKeys::ExternalIniPath).toString(), folder);
        EXPECT_TRUE(IsSettingsFileRelocated());
        settings.setValue("Written", 3);
        settings.sync();
        // A plain QSettings opened on the path itself proves that the value reached the external
        // file, independent of the redirected default.
        EXPECT_EQ(QSettings(externalFile, QSettings::IniFormat).value("Written").toInt(), 3);

        // The switch happens once per process.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, mConfig);
        // The default file still asks for the external one, so a repeated switch would show in the
        // file name below.
        ApplyExternalIniFile();
        EXPECT_EQ(ZSettings().fileName(), DefaultFile());
    }
}

TEST_F(SettingsTest, ExternalFileIsFoundWithOrWithoutTrailingSeparator)
{
    const QString expected
        = QDir::toNativeSeparators(mRoot.path() + "/ext/" + Organisation + "/Velmarin.ini");
    // Neither the key that asks for the switch nor the file itself is written, so the call returns
    // false, yet it still fills in the path. Both spellings must give the same path, without a
    // doubled separator.
    for (const QString& written : { mRoot.path() + "/ext", mRoot.path() + "/ext/" }) {
        ZSettings().setValue(ZSettingsKeys::ExternalIniPath, written);
        QString path;
        EXPECT_FALSE(GetExternalIniFilePath(path));
        EXPECT_EQ(path, expected);
    }
    ZSettings().remove(ZSettingsKeys::ExternalIniPath);
    // With no path stored, the output argument must keep what the caller put in it.
    QString untouched = "unchanged";
    EXPECT_FALSE(GetExternalIniFilePath(untouched));
    EXPECT_EQ(untouched, QString("unchanged"));
}

TEST_F(SettingsTest, ProgramIdentityNamesTheFilesAndFoldersAndSwitchesToTheExternalFile)
{
    const QString external = mBase + "/shared";
    WriteText(external + "/" + Organisation + "/Velmarin.ini", "[General]\nShared=1\n");
    {
        // Stored while the names from SetUp still hold, so the values land in the default file
        // that ApplyProgramIdentity has to find again.
        ZSettings defaults;
        defaults.setValue(ZSettingsKeys::UseExternalIni, true);
        defaults.setValue(ZSettingsKeys::ExternalIniPath, external);
    }
    // Cleared so that the names checked below can only have been set by ApplyProgramIdentity.
    QCoreApplication::setOrganizationName(QString());
    SetSettingsName(QString());

    ApplyProgramIdentity(mBase + "/program");

    EXPECT_EQ(QCoreApplication::organizationName(), Organisation);
    EXPECT_EQ(GetSettingsName(), QString("Velmarin"));
    EXPECT_EQ(GetBaseDir().absolutePath(), mBase + "/program/Resources");
    EXPECT_EQ(GetCommonResourcePath(), mBase + "/program/Resources");
    // The default file is located through both names, so reaching the external file shows that
    // they were in place before the switch was applied.
    EXPECT_EQ(ZSettings().fileName(), external + "/" + Organisation + "/Velmarin.ini");
}
