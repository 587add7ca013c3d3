/*
 * Checks static VelmarinApp rules by comparing their results with tables of expected values, and
 * checks the help and version output through captured log lines. The geometry, interface and
 * conflict checks pass inputs directly and read back results. Separator resolution instead works
 * through the shared ZLocaleSettings state, so a language has to be loaded before separators are
 * set, resolved and read back.
 */
#include "CrossPlatform/app/VelmarinApp.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"

#include "framework/core/language/ZLocaleSettings.h"
#include "framework/core/version/ProgramVersion.h"

#include <QDir>
#include <QRect>
#include <QSize>
#include <gtest/gtest.h>

TEST(VelmarinAppRules, TheMainWindowTakesFourFifthsOfItsScreen)
{
    const struct
    {
        QRect screen;
        QRect window;
        // The minimum is 1024 x 576, capped by the window itself: a 1000 x 700 screen gives an 800
        // x 560 window, so the minimum drops to 800 x 560.
        QSize minimum;
    } cases[] = {
        { QRect(0, 0, 1920, 1080), QRect(192, 108, 1536, 864), QSize(1024, 576) },
        { QRect(0, 0, 1000, 700), QRect(100, 70, 800, 560), QSize(800, 560) },
        // A second screen to the right: centred on that screen.
        { QRect(1920, 0, 1280, 1024), QRect(2048, 102, 1024, 819), QSize(1024, 576) },
    };
    for (const auto& c : cases) {
        QSize minimum;
        EXPECT_EQ(VelmarinApp::MainWindowGeometry(c.screen, &minimum), c.window) << c.screen.width();
        EXPECT_EQ(minimum, c.minimum) << c.screen.width();
    }
}

TEST(VelmarinAppRules, TheSavedInterfaceKindCountsTheInterfacesThatMatter)
{
    const struct
    {
        QVector<int> types;
        // 0 means a single interface of another kind; 1 also covers an empty list and several
        // interfaces.
        int kind;
    } cases[] = {
        { { 10 }, 2 }, // the HL300 alone
        { { 9 }, 3 }, // the HL450 alone
        { { 14, 4 }, 1 }, // the computer's own sensors do not count beside a sensor-bus interface
        { { 1, 11, 18, 14, 10 }, 2 },
        { { 4, 10 }, 1 }, // two interfaces
        { {}, 1 },
        { { 2 }, 0 }, // one interface of another kind
        { { 1100 }, 1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(VelmarinApp::InterfaceKindOf(c.types), c.kind) << c.types.size();
}

TEST(VelmarinAppRules, SeparatorConflictsAreFoundAndTheLanguagesOwnSeparatorsReturn)
{
    const struct
    {
        const char* decimal;
        const char* argument;
        // A sum of flags: 1 for a rejected decimal separator, 2 for a rejected argument separator,
        // 4 when both are equal. "x" with "x" gives 1 + 2 + 4 = 7.
        int conflicts;
    } checks[] = {
        { ".", ",", 0 },
        { ",", ";", 0 },
        { "\xd9\xab", ";", 0 }, // the Arabic decimal separator
        { ",", ",", 4 },
        { "x", "x", 7 },
        { "x", ",", 1 },
        { ".", ":", 2 },
        { "x", ":", 3 },
        { "", "", 7 },
    };
    for (const auto& c : checks)
        EXPECT_EQ(
            VelmarinApp::CheckSeparatorConflicts(QString::fromUtf8(c.decimal), QString::fromUtf8(c.argument)),
            c.conflicts)
            << c.decimal << " " << c.argument;

    const QDir resources(qEnvironmentVariable("VELMARIN_SOURCE_DIR") + QStringLiteral("/resources"));
    ZLocaleSettings::LoadLanguages(QStringLiteral("dex"), false, resources, QStringLiteral("Velmarin"));
    // Stops here if the language did not load, since the expected fallbacks below are its own ","
    // and ";".
    ASSERT_EQ(ZLocaleSettings::GetLanguageAbbreviation(), QStringLiteral("dex"));
    const struct
    {
        const char* decimal;
        const char* argument;
        const char* resolvedDecimal;
        const char* resolvedArgument;
    } resolutions[] = {
        { ",", ",", ",", ";" },
        { ".", ",", ".", "," },
        { "x", ":", ",", ";" },
    };
    for (const auto& r : resolutions) {
        // Both separators are set for every row, because the settings keep the previous row's
        // result.
        ZLocaleSettings::SetDecimalPoint(QLatin1String(r.decimal));
        ZLocaleSettings::SetFunctionArgumentSeparator(QLatin1String(r.argument));
        VelmarinApp::ResolveSeparatorConflicts();
        EXPECT_EQ(ZLocaleSettings::GetDecimalPoint(), QLatin1String(r.resolvedDecimal))
            << r.decimal << r.argument;
        EXPECT_EQ(ZLocaleSettings::GetFunctionArgumentSeparator(), QLatin1String(r.resolvedArgument))
            << r.decimal << r.argument;
    }
}

TEST(VelmarinAppRules, HelpAndVersionAreDebugMessages)
{
    LogCapture log;
    VelmarinApp::PrintHelp();
    VelmarinApp::PrintVersion();
    const QStringList lines = log.Lines();
    // Must be fatal, as the indexed reads below need these lines to exist.
    ASSERT_EQ(lines.size(), 19);
    EXPECT_EQ(lines.first(), QStringLiteral("\nVelmarin Command Line Arguments:\n"));
    EXPECT_EQ(lines.at(1), QStringLiteral("\t RunMode"));
    EXPECT_EQ(lines.at(16), QStringLiteral("\t --version"));
    EXPECT_FALSE(lines.join(QString()).contains(QStringLiteral("StringNum")));
    EXPECT_EQ(lines.last(), ProgramVersion.ToString());
}
