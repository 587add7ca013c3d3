#pragma once
#include <QString>
#include <QStringList>

// What the program's command line asks for: the switches and strings that the application object
// keeps and other parts of the program read through it. A plain value; main thread.
struct VelmarinCommandLine
{
    bool mRunMode = false;
    bool mShowSplash = true;
    bool mUseKTNames = false;
    // Three letters, or empty: the language of the settings.
    QString mLanguageCode;
    bool mUseLanguageNumberFormat = true;
    bool mShowStringIds = false;
    bool mShowStringNumbers = false;
    bool mDisableSoftwareUpdates = false;
    bool mInstallMode = false;
    QString mUpdateUrlOverride;
    // An existing experiment file named on the command line.
    QString mFileToOpen;

    // Applies the arguments as Qt gives them; the first, the program path, sets nothing. Later
    // arguments win. Answers the log line that names every argument, the program path included.
    QString Parse(const QStringList& arguments);
};
