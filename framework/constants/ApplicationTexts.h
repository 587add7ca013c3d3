#pragma once
#include "framework/constants/TextLookup.h"

#include <QString>

// Texts and names of the application object and main window.
namespace ApplicationTexts {
// The application's folder with a trailing separator, in native form; set on first use of the
// program-folder table.
extern QString ProgramFolder;
// Key of the one-byte shared-memory segment that tells a second running instance apart.
extern const QString SecondInstanceMarkerKey;

// The characters of the text editors' superscript, subscript and symbol menus, in menu order.
extern const QString SuperscriptCharacters;
extern const QString SubscriptCharacters;
extern const QString SymbolCharacters;

// Texts of the software-update dialog: English defaults, replaced by the text table's texts.
enum UpdateDialogText {
    UpdateWindowTitle,
    UpdateUpToDate, // %1 current version
    UpdateCheckNow,
    UpdateNewerAvailable, // %1 new version
    UpdateDownloadAndInstall,
    UpdateDownloading,
    UpdateDownloadFailed,
    UpdateTryAgain,
    UpdateReady, // %1 new version
    UpdateRemindLater,
    UpdateInstallNow,
    UpdateInstalling,
    UpdatePleaseWait,
    UpdateCheckFailed,
    UpdateDialogTextCount
};
extern QString UpdateDialogTexts[UpdateDialogTextCount];
extern const int UpdateDialogTextIds[UpdateDialogTextCount];

// Replaces each default with the looked-up text; an empty lookup keeps the English default.
void FillUpdateDialogTexts(const TextLookup& lookup);
}

using namespace ApplicationTexts;
