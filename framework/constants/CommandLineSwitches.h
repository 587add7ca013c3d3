#pragma once
#include <QString>
#include <QStringList>

// The program's command-line switches, its help text and the rules by which an argument is matched.
namespace CommandLineSwitches {
extern const QStringList HelpSwitches; // matched at the start of the lowered argument
extern const QStringList VersionSwitches; // likewise
extern const QString RunModeSwitch; // anywhere, any case
extern const QString NoSplashSwitch; // anywhere, exact case
extern const QString UseKTNamesSwitch;
extern const QString LanguageSwitch;
extern const QString StringIdSwitch;
extern const QString StringNumSwitch;
extern const QString InstallSwitch; // the whole argument, any case
extern const QString ExperimentFileSwitch; // anywhere, any case
extern const QString OpenPrefix; // removed before an experiment file's path
extern const QString RequestUpdateUrlSwitch;
extern const QString DisableSoftwareUpdatesSwitch; // anywhere, any case
extern const QString LogTimerElapsedSwitch; // listed in the help text only
extern const QString HelpHeading;

// The heading, then a tab and each switch in help order, then a tab alone.
QStringList HelpLines();

bool IsHelpArgument(const QString& argument);
bool IsVersionArgument(const QString& argument);

enum class ArgumentKind {
    None,
    RunMode,
    NoSplash,
    UseKTNames,
    Language,
    StringId,
    StringNum,
    Install,
    ExperimentFile,
    RequestUpdateUrl,
    DisableSoftwareUpdates
};

// What a language argument does to the use of the language's number format: "lang-deu" keeps it as it
// is, "lang-deu!" turns it off, any other fourth character turns it on.
enum class LanguageNumberFormat { Keep, On, Off };

struct ArgumentMatch
{
    ArgumentKind mKind = ArgumentKind::None;
    QString mValue; // language code, file path or update address
    bool mHasValue = false; // false when the switch matched but gave nothing to set
    LanguageNumberFormat mNumberFormat = LanguageNumberFormat::Keep;
};

// What one argument sets; at most one thing. The program path is not an argument to match: callers
// skip it.
ArgumentMatch MatchArgument(const QString& argument);
}

using namespace CommandLineSwitches;
