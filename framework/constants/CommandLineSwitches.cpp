/*
 * Turns one command-line argument at a time into an ArgumentMatch and builds the help text.
 * MatchArgument tries the switches in a fixed order and the first hit wins, so the order of its
 * tests is part of the rules. Arguments that carry a value go to helpers that cut it out; plain
 * switches go through Match. Help and version switches are not known to MatchArgument and need
 * their own two tests.
 */
#include "framework/constants/CommandLineSwitches.h"

#include <QFileInfo>

namespace CommandLineSwitches {
const QStringList HelpSwitches
    = { QStringLiteral("-h"), QStringLiteral("-?"), QStringLiteral("-help"), QStringLiteral("--help") };
const QStringList VersionSwitches
    = { QStringLiteral("-v"), QStringLiteral("-version"), QStringLiteral("--version") };
const QString RunModeSwitch = QStringLiteral("RunMode");
const QString NoSplashSwitch = QStringLiteral("NoSplash");
const QString UseKTNamesSwitch = QStringLiteral("UseKTNames");
const QString LanguageSwitch = QStringLiteral("lang-");
const QString StringIdSwitch = QStringLiteral("StringID");
const QString StringNumSwitch = QStringLiteral("StringNum");
const QString InstallSwitch = QStringLiteral("Install");
const QString ExperimentFileSwitch = QStringLiteral(".vlm");
const QString OpenPrefix = QStringLiteral("-Open:");
const QString RequestUpdateUrlSwitch = QStringLiteral("request-update-url");
const QString DisableSoftwareUpdatesSwitch = QStringLiteral("disable-software-updates");
const QString LogTimerElapsedSwitch = QStringLiteral("log-ztimer-elapsed");
const QString HelpHeading = QStringLiteral("\nVelmarin Command Line Arguments:\n");

QStringList HelpLines()
{
    QStringList lines = { HelpHeading };
    const QStringList switches
        = { RunModeSwitch, NoSplashSwitch, UseKTNamesSwitch, LanguageSwitch, StringIdSwitch,
              DisableSoftwareUpdatesSwitch, RequestUpdateUrlSwitch, InstallSwitch, LogTimerElapsedSwitch };
    for (const QString& s : switches + HelpSwitches + VersionSwitches)
        lines << QLatin1Char('\t') + s;
    lines << QStringLiteral("\t");
    return lines;
}

namespace {
// Lowers the argument but not the switches, so the lists must hold lower-case words. As a prefix
// is enough, "-V" and "-verbose" both count as version switches through "-v".
bool StartsWithAny(const QString& argument, const QStringList& switches)
{
    const QString lowered = argument.toLower();
    for (const QString& s : switches) {
        if (lowered.startsWith(s))
            return true;
    }
    return false;
}

ArgumentMatch Match(ArgumentKind kind)
{
    ArgumentMatch match;
    match.mKind = kind;
    // A plain switch has no text, so mValue stays empty; mHasValue alone says that there is
    // something to set.
    match.mHasValue = true;
    return match;
}

// Expects an argument that contains the switch. "lang-deu!" leaves "deu!", four characters: the
// code is "deu" and the number format Off. "lang-de" leaves two characters, so the kind is
// Language but mHasValue stays false.
ArgumentMatch MatchLanguage(const QString& argument)
{
    ArgumentMatch match;
    match.mKind = ArgumentKind::Language;
    const QString rest = argument.mid(argument.lastIndexOf(LanguageSwitch) + LanguageSwitch.size());
    if (rest.size() == 3 || rest.size() == 4) {
        match.mValue = rest.left(3);
        match.mHasValue = true;
        if (rest.size() == 4)
            match.mNumberFormat
                = rest.at(3) == QLatin1Char('!') ? LanguageNumberFormat::Off : LanguageNumberFormat::On;
    }
    return match;
}

ArgumentMatch MatchUpdateUrl(const QString& argument)
{
    ArgumentMatch match;
    match.mKind = ArgumentKind::RequestUpdateUrl;
    // Takes the first occurrence, as the address may hold the word again. In
    // "request-update-url=x" the switch has 18 characters, so end is 18, the position of the
    // equals sign, and the value starts at 19.
    const int end = argument.indexOf(RequestUpdateUrlSwitch) + RequestUpdateUrlSwitch.size();
    // The length test must come first, because at() needs a valid index. Without an equals sign
    // there is no value; with nothing after it, the value is empty but mHasValue is true.
    if (end < argument.size() && argument.at(end) == QLatin1Char('=')) {
        match.mValue = argument.mid(end + 1);
        match.mHasValue = true;
    }
    return match;
}

// The path an experiment-file argument names, when it names an existing experiment file.
QString ExperimentFilePath(const QString& argument)
{
    QString path = argument;
    // The prefix is six characters in either case, so "-open:a.vlm" becomes "a.vlm".
    if (path.contains(OpenPrefix, Qt::CaseInsensitive))
        path = path.mid(OpenPrefix.size());
    // The ending is tested first, so the file system is asked only about names with the right
    // ending. An empty result tells MatchArgument to go on with the switch words.
    if (!path.endsWith(ExperimentFileSwitch, Qt::CaseInsensitive) || !QFileInfo(path).isFile())
        return QString();
    return path;
}
}

bool IsHelpArgument(const QString& argument)
{
    return StartsWithAny(argument, HelpSwitches);
}

bool IsVersionArgument(const QString& argument)
{
    return StartsWithAny(argument, VersionSwitches);
}

ArgumentMatch MatchArgument(const QString& argument)
{
    // An update address or an experiment file's path may hold any switch word ("…/install/…",
    // "RunMode.vlm"), so these two are recognised before the words are sought.
    if (argument.startsWith(RequestUpdateUrlSwitch))
        return MatchUpdateUrl(argument);
    if (argument.contains(ExperimentFileSwitch, Qt::CaseInsensitive)) {
        const QString path = ExperimentFilePath(argument);
        if (!path.isEmpty()) {
            ArgumentMatch match = Match(ArgumentKind::ExperimentFile);
            match.mValue = path;
            return match;
        }
    }
    if (argument.contains(RunModeSwitch, Qt::CaseInsensitive))
        return Match(ArgumentKind::RunMode);
    if (argument.contains(NoSplashSwitch))
        return Match(ArgumentKind::NoSplash);
    if (argument.contains(UseKTNamesSwitch))
        return Match(ArgumentKind::UseKTNames);
    if (argument.contains(LanguageSwitch))
        return MatchLanguage(argument);
    if (argument.contains(StringIdSwitch))
        return Match(ArgumentKind::StringId);
    if (argument.contains(StringNumSwitch))
        return Match(ArgumentKind::StringNum);
    // Only the whole word: a file or folder whose name holds it must not overwrite the settings.
    if (argument.compare(InstallSwitch, Qt::CaseInsensitive) == 0)
        return Match(ArgumentKind::Install);
    // Reached when the name matched no existing file and no earlier switch word: "missing.vlm"
    // gives the kind ExperimentFile with no value, so callers can tell it from an unknown
    // argument.
    if (argument.contains(ExperimentFileSwitch, Qt::CaseInsensitive)) {
        ArgumentMatch match;
        match.mKind = ArgumentKind::ExperimentFile;
        return match;
    }
    // Catches the switch with something before it, such as leading dashes, which the startsWith
    // test at the top passes over.
    if (argument.contains(RequestUpdateUrlSwitch))
        return MatchUpdateUrl(argument);
    if (argument.contains(DisableSoftwareUpdatesSwitch, Qt::CaseInsensitive))
        return Match(ArgumentKind::DisableSoftwareUpdates);
    // Nothing matched: kind None, no value.
    return ArgumentMatch();
}
}
