#include "framework/constants/ApplicationTexts.h"
#include "framework/constants/ChoiceTables.h"
#include "framework/constants/CommandLineSwitches.h"
#include "framework/constants/NamespaceKeys.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(CommandLineSwitches, HelpAndVersionMatchTheLoweredStart)
{
    const struct
    {
        const char* argument;
        bool help;
        bool version;
    } cases[] = {
        { "-H", true, false },
        { "-Help=x", true, false },
        { "--help", true, false },
        { "-?", true, false },
        { "x-h", false, false },
        { "-verbose", false, true },
        { "-V", false, true },
        { "--VERSION", false, true },
        { "RunMode", false, false },
        { "", false, false },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsHelpArgument(QLatin1String(c.argument)), c.help) << c.argument;
        EXPECT_EQ(IsVersionArgument(QLatin1String(c.argument)), c.version) << c.argument;
    }
}

TEST(CommandLineSwitches, EachArgumentSetsAtMostOneThing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString experiment = dir.filePath(QStringLiteral("Install RunMode.VLM"));
    QFile file(experiment);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString backup = dir.filePath(QStringLiteral("old.vlm.bak"));
    QFile(backup).open(QIODevice::WriteOnly);

    const auto keep = LanguageNumberFormat::Keep;
    const struct
    {
        QString argument;
        ArgumentKind kind;
        bool hasValue;
        QString value;
        LanguageNumberFormat numberFormat;
    } cases[] = {
        { QStringLiteral("runmode"), ArgumentKind::RunMode, true, {}, keep },
        { QStringLiteral("RUNMODE"), ArgumentKind::RunMode, true, {}, keep },
        { QStringLiteral("nosplash"), ArgumentKind::None, false, {}, keep },
        { QStringLiteral("xNoSplashx"), ArgumentKind::NoSplash, true, {}, keep },
        { QStringLiteral("NoSplashStringID"), ArgumentKind::NoSplash, true, {}, keep },
        { QStringLiteral("UseKTNames"), ArgumentKind::UseKTNames, true, {}, keep },
        { QStringLiteral("lang-deu"), ArgumentKind::Language, true, QStringLiteral("deu"), keep },
        { QStringLiteral("lang-deu!"), ArgumentKind::Language, true, QStringLiteral("deu"),
            LanguageNumberFormat::Off },
        { QStringLiteral("lang-deux"), ArgumentKind::Language, true, QStringLiteral("deu"),
            LanguageNumberFormat::On },
        { QStringLiteral("lang-xx-lang-fra"), ArgumentKind::Language, true, QStringLiteral("fra"), keep },
        { QStringLiteral("lang-de"), ArgumentKind::Language, false, {}, keep },
        { QStringLiteral("lang-deutsch"), ArgumentKind::Language, false, {}, keep },
        { QStringLiteral("StringNum"), ArgumentKind::StringNum, true, {}, keep },
        { QStringLiteral("INSTALL"), ArgumentKind::Install, true, {}, keep },
        { QStringLiteral("Install"), ArgumentKind::Install, true, {}, keep },
        // Install mode overwrites the settings: a word that merely holds the switch is no switch.
        { QStringLiteral("xInstallx"), ArgumentKind::None, false, {}, keep },
        { QStringLiteral("/opt/install/Velmarin"), ArgumentKind::None, false, {}, keep },
        { QStringLiteral("request-update-url=http://host/install/update.xml"), ArgumentKind::RequestUpdateUrl,
            true, QStringLiteral("http://host/install/update.xml"), keep },
        { QStringLiteral("request-update-url="), ArgumentKind::RequestUpdateUrl, true, QString(), keep },
        { QStringLiteral("request-update-url"), ArgumentKind::RequestUpdateUrl, false, {}, keep },
        { QStringLiteral("Disable-Software-Updates"), ArgumentKind::DisableSoftwareUpdates, true, {}, keep },
        { QStringLiteral("-open:") + experiment, ArgumentKind::ExperimentFile, true, experiment, keep },
        { experiment, ArgumentKind::ExperimentFile, true, experiment, keep },
        { backup, ArgumentKind::ExperimentFile, false, {}, keep },
        { dir.filePath(QStringLiteral("missing.vlm")), ArgumentKind::ExperimentFile, false, {}, keep },
        { QStringLiteral("log-ztimer-elapsed"), ArgumentKind::None, false, {}, keep },
        { QStringLiteral("whatever"), ArgumentKind::None, false, {}, keep },
    };
    for (const auto& c : cases) {
        const ArgumentMatch match = MatchArgument(c.argument);
        EXPECT_EQ(int(match.mKind), int(c.kind)) << c.argument.toStdString();
        EXPECT_EQ(match.mHasValue, c.hasValue) << c.argument.toStdString();
        EXPECT_EQ(match.mValue, c.value) << c.argument.toStdString();
        EXPECT_EQ(int(match.mNumberFormat), int(c.numberFormat)) << c.argument.toStdString();
    }
}

TEST(CommandLineSwitches, HelpTextLines)
{
    EXPECT_EQ(HelpLines().join(QLatin1Char('|')),
        QStringLiteral(
            "\nVelmarin Command Line Arguments:\n|\tRunMode|\tNoSplash|\tUseKTNames|\tlang-|\tStringID|"
            "\tdisable-software-updates|\trequest-update-url|\tInstall|\tlog-ztimer-elapsed|\t-h|\t-?|"
            "\t-help|\t--help|\t-v|\t-version|\t--version|\t"));
}

TEST(ApplicationTexts, UpdateDialogKeepsEnglishWhenTheTableLacksAText)
{
    EXPECT_EQ(SecondInstanceMarkerKey, QStringLiteral("VelmarinProcessID"));
    EXPECT_TRUE(ProgramFolder.isEmpty());
    EXPECT_EQ(UpdateDialogTexts[UpdateWindowTitle], QStringLiteral("Orvik software updates"));
    EXPECT_EQ(UpdateDialogTexts[UpdateReady], QStringLiteral("Updated version %1 ready for installation."));
    EXPECT_EQ(UpdateDialogTexts[UpdatePleaseWait], QStringLiteral("Please wait..."));
    EXPECT_EQ(UpdateDialogTextIds[UpdateRemindLater], 13165);
    FillUpdateDialogTexts([](int id) { return id == 13153 ? QStringLiteral("Jetzt prüfen") : QString(); });
    EXPECT_EQ(UpdateDialogTexts[UpdateCheckNow], QStringLiteral("Jetzt prüfen"));
    EXPECT_EQ(UpdateDialogTexts[UpdateTryAgain], QStringLiteral("Try again"));
}

TEST(NamespaceKeys, KeysAndBaseNameTexts)
{
    QStringList rows;
    for (const NamespaceKey& key : NamespaceKeyTable())
        rows << QStringLiteral("%1=%2").arg(key.mKey).arg(key.mBaseNameTextId);
    EXPECT_EQ(rows.join(QLatin1Char(',')),
        QStringLiteral("Trial=10166,Run=10164,Calculation=10170,CalcConstant=10171,ModelRange=10172,"
                       "RunParameter=10165,TrialParameter=10167,WorkbookPage=10168,UserEnteredData=10177,"
                       "TextEntry=10169,HistogramSnapshot=10178,SGFreqExp=10173,SGPhaseExp=16075,"
                       "SGDutyCycleExp=13521,SGAmplExp=10174,SGDCVExp=10175,SGSwitchExp=10176,"
                       "TrackedObject=12946,CalibrationRun=12787,SFThrustExp=13140,GenSwitchExp=13141,"
                       "SMPowerExp=13570,FFTSnapshot=0,ScopeSnapshot=0"));
}

TEST(ChoiceTables, FilledOnceInRowOrder)
{
    const auto lookup = [](int id) { return QStringLiteral("t%1").arg(id); };
    EXPECT_TRUE(PreferenceSizes.isEmpty());
    EXPECT_TRUE(FillChoiceTableIfEmpty(PreferenceSizes, SizeRows, lookup));
    EXPECT_FALSE(FillChoiceTableIfEmpty(PreferenceSizes, SizeRows, lookup));
    EXPECT_EQ(PreferenceSizes,
        (ChoiceTable { { "t11181", 4 }, { "t11182", 6 }, { "t11183", 8 }, { "t11184", 10 } }));

    const struct
    {
        const QVector<ChoiceRow>& rows;
        const char* golden;
    } cases[] = {
        { LineStyleRows, "11174:0 11175:1 11176:2 11177:3 11178:4 11179:5 11180:6" },
        { SizeRows, "11181:4 11182:6 11183:8 11184:10" },
        { LineThicknessRows, "11185:1 11186:2 11187:3" },
        { PointStyleRows, "11188:0 11189:1 11190:2" },
        { FurtherChoiceRows, "11752:0 11753:1 11754:2 11755:3" },
    };
    for (const auto& c : cases) {
        QStringList rows;
        for (const ChoiceRow& row : c.rows)
            rows << QStringLiteral("%1:%2").arg(row.mTextId).arg(row.mValue);
        EXPECT_EQ(rows.join(QLatin1Char(' ')), QLatin1String(c.golden));
    }
}
