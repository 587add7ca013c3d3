#pragma once
#include <QStringList>

// The work of the program's main, in the order it runs, kept in the library so that tests run it in
// the process. Main thread; no application object may exist yet.

// The whole run: answers the help and version switches, writes the log banner, tells install mode
// from a normal start, runs the application object and returns the event loop's exit code.
int RunVelmarin(int argc, char** argv);

// True when an argument (the program path included) begins with a help or version switch, after the
// help or the version was written to Qt's default output; the first such argument decides.
bool AnswerHelpOrVersion(const QStringList& arguments);

// Install mode: the whole argument "Install" in any case; the program path is not looked at.
bool HasInstallSwitch(const QStringList& arguments);

// The banner's debug messages, one per line, about this computer, the program and the log file.
void WriteStartBanner(const QString& logFilePath);
