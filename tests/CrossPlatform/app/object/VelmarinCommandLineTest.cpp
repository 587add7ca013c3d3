/*
 * Feeds argument lists to VelmarinCommandLine::Parse and checks the public fields it fills and the
 * log line it returns. Most cases go through Parsed, which puts a fixed program path in front,
 * because the first entry of the list is the path and not a switch. Tables of cases cover the
 * install word, the language codes and the file to open; the file cases need real files in a
 * temporary folder.
 */
#include "CrossPlatform/app/VelmarinCommandLine.h"
#include "tests/support/PrintQString.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString ProgramPath = QStringLiteral("/opt/velmarin/Velmarin");

// Each call parses into a new object, so a field that no argument touches still has its default
// and nothing carries over from an earlier case.
VelmarinCommandLine Parsed(const QStringList& arguments)
{
    VelmarinCommandLine commandLine;
    commandLine.Parse(QStringList { ProgramPath } + arguments);
    return commandLine;
}

} // namespace

TEST(VelmarinCommandLine, SwitchesSetTheirFlagsAndTheFirstMatchDecides)
{
    const VelmarinCommandLine none = Parsed({});
    EXPECT_FALSE(none.mRunMode);
    EXPECT_TRUE(none.mShowSplash);
    EXPECT_TRUE(none.mUseLanguageNumberFormat);
    EXPECT_FALSE(none.mInstallMode);

    EXPECT_TRUE(Parsed({ "runmode" }).mRunMode);
    // The switch is case-sensitive: "nosplash" leaves the splash on, and only the spelling
    // "NoSplash" turns it off.
    EXPECT_TRUE(Parsed({ "nosplash" }).mShowSplash);
    EXPECT_FALSE(Parsed({ "NoSplash" }).mShowSplash);
    EXPECT_TRUE(Parsed({ "UseKTNames" }).mUseKTNames);
    // One argument that holds two switch names sets only the first: the splash goes off, but
    // mShowStringIds stays false.
    const VelmarinCommandLine both = Parsed({ "NoSplashStringID" });
    EXPECT_FALSE(both.mShowSplash);
    EXPECT_FALSE(both.mShowStringIds);
    EXPECT_TRUE(Parsed({ "StringNum" }).mShowStringNumbers);
    EXPECT_TRUE(Parsed({ "disable-software-updates" }).mDisableSoftwareUpdates);
    // The prefix with nothing after the equals sign gives an empty override. QString compares null
    // and empty as equal, so this does not tell the two apart.
    EXPECT_EQ(Parsed({ "request-update-url=" }).mUpdateUrlOverride, QString());
    EXPECT_EQ(
        Parsed({ "request-update-url=http://host/u/" }).mUpdateUrlOverride, QStringLiteral("http://host/u/"));
}

TEST(VelmarinCommandLine, InstallIsTheWholeWordAndNeverThePath)
{
    // The word counts in any case, but only as a complete argument after the program path. A
    // folder called install, a longer word around it, or a program path that is itself "Install"
    // leaves the mode off.
    const struct
    {
        QString programPath;
        QStringList arguments;
        bool install;
    } cases[] = {
        { QStringLiteral("/opt/install/Velmarin"), {}, false },
        { QStringLiteral("/home/INSTALLER/Velmarin"), {}, false },
        { ProgramPath, { QStringLiteral("xInstallx") }, false },
        { ProgramPath, { QStringLiteral("/data/install/lab.txt") }, false },
        { ProgramPath, { QStringLiteral("INSTALL") }, true },
        { ProgramPath, { QStringLiteral("install") }, true },
        { QStringLiteral("Install"), {}, false },
    };
    for (const auto& c : cases) {
        VelmarinCommandLine commandLine;
        // Parse is called directly here because Parsed would put its own fixed path in front, and
        // these rows vary the path.
        commandLine.Parse(QStringList { c.programPath } + c.arguments);
        EXPECT_EQ(commandLine.mInstallMode, c.install)
            << (c.programPath + ' ' + c.arguments.join(' ')).toStdString();
    }
}

TEST(VelmarinCommandLine, LanguageKeepsTurnsOnOrTurnsOffTheNumberFormat)
{
    // A code is three letters. A "!" after it turns the language's number format off, an "x" turns
    // it on, and a bare code leaves the format alone. So "lang-fra!" then "lang-deu" ends with deu
    // and false, while "lang-deux" as the second argument sets it back to true. Codes of two
    // letters or longer words are ignored.
    const struct
    {
        QStringList arguments;
        QString code;
        bool useLanguageNumberFormat;
    } cases[] = {
        { { "lang-deu" }, "deu", true },
        { { "lang-deu!" }, "deu", false },
        { { "lang-deux" }, "deu", true },
        // A later plain code keeps what an earlier switch chose.
        { { "lang-fra!", "lang-deu" }, "deu", false },
        { { "lang-fra!", "lang-deux" }, "deu", true },
        { { "lang-de" }, "", true },
        { { "lang-deutsch" }, "", true },
    };
    for (const auto& c : cases) {
        const VelmarinCommandLine commandLine = Parsed(c.arguments);
        EXPECT_EQ(commandLine.mLanguageCode, c.code) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(commandLine.mUseLanguageNumberFormat, c.useLanguageNumberFormat)
            << c.arguments.join(' ').toStdString();
    }
}

TEST(VelmarinCommandLine, AnExistingExperimentFileIsTheFileToOpen)
{
    // The folder and its files are deleted with this object, so it has to outlive the parsing
    // below.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString lab = dir.filePath(QStringLiteral("lab.vlm"));
    const QString capitals = dir.filePath(QStringLiteral("CAPS.VLM"));
    const QString backup = dir.filePath(QStringLiteral("lab.vlm.bak"));
    // Empty files are enough: a path is accepted for its existence and its ending, and the
    // contents play no part.
    for (const QString& path : { lab, capitals, backup }) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // The prefix and the ending match in any case, and a bare path works as well. A name that goes
    // on after .vlm or a file that does not exist gives an empty result, and of two valid files
    // the later one wins.
    const struct
    {
        QStringList arguments;
        QString file;
    } cases[] = {
        { { QStringLiteral("-Open:") + lab }, lab },
        { { QStringLiteral("-OPEN:") + capitals }, capitals },
        { { lab }, lab },
        { { backup }, QString() },
        { { dir.filePath(QStringLiteral("missing.vlm")) }, QString() },
        { { lab, capitals }, capitals },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Parsed(c.arguments).mFileToOpen, c.file) << c.arguments.join(' ').toStdString();
}

TEST(VelmarinCommandLine, TheLogLineNamesEveryArgument)
{
    // One object parses three lists in turn, and each returned line describes its own list only.
    // The count includes the program path, the noun is singular for one, and an empty list has no
    // colon.
    VelmarinCommandLine commandLine;
    EXPECT_EQ(commandLine.Parse({ ProgramPath }), QStringLiteral("1 argument: \"/opt/velmarin/Velmarin\""));
    EXPECT_EQ(commandLine.Parse({ ProgramPath, QStringLiteral("NoSplash") }),
        QStringLiteral("2 arguments: \"/opt/velmarin/Velmarin\", \"NoSplash\""));
    EXPECT_EQ(commandLine.Parse({}), QStringLiteral("0 arguments"));
}
