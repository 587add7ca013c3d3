#include "framework/constants/ApplicationTexts.h"

namespace ApplicationTexts {
QString ProgramFolder;
const QString SecondInstanceMarkerKey = QStringLiteral("VelmarinProcessID");

QString UpdateDialogTexts[UpdateDialogTextCount] = {
    QStringLiteral("Orvik software updates"),
    QStringLiteral("Your version %1 is up-to-date."),
    QStringLiteral("Check now"),
    QStringLiteral("A newer version %1 available."),
    QStringLiteral("Download and install"),
    QStringLiteral("Downloading update"),
    QStringLiteral("Download failed"),
    QStringLiteral("Try again"),
    QStringLiteral("Updated version %1 ready for installation."),
    QStringLiteral("Remind me later"),
    QStringLiteral("Install now"),
    QStringLiteral("Installing update"),
    QStringLiteral("Please wait..."),
};

const int UpdateDialogTextIds[UpdateDialogTextCount]
    = { 13156, 13157, 13153, 13158, 13159, 13160, 13161, 13162, 13163, 13165, 13166, 13167, 13174 };

void FillUpdateDialogTexts(const TextLookup& lookup)
{
    for (int i = 0; i < UpdateDialogTextCount; ++i) {
        const QString text = lookup(UpdateDialogTextIds[i]);
        if (!text.isEmpty())
            UpdateDialogTexts[i] = text;
    }
}
}
