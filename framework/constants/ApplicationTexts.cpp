/*
 * Holds the program folder, character sets and texts that the application shows. The update
 * dialog's defaults, their text ids and the UpdateDialogText enum share one index, so an entry
 * added or moved in one must be added or moved in all three. FillUpdateDialogTexts walks that
 * index and overwrites the defaults in place; a reader that comes before it sees English.
 */
#include "framework/constants/ApplicationTexts.h"

namespace ApplicationTexts {
QString ProgramFolder;
const QString SecondInstanceMarkerKey = QStringLiteral("VelmarinProcessID");

const QString SuperscriptCharacters
    = QStringLiteral(u"\u2070\u00B9\u00B2\u00B3\u2074\u2075\u2076\u2077\u2078\u2079\u207A\u207B");
const QString SubscriptCharacters = QStringLiteral(u"\u2080\u2081\u2082\u2083\u2084\u2085\u2086\u2087\u2088"
                                                   u"\u2089\u2090\u2091\u1D62\u2092\u1D63\u1D64\u1D65\u2093"
                                                   u"\u2094\u1D66\u1D67\u1D68\u1D69\u1D6A\u208A\u208B\u208C"
                                                   u"\u208D\u208E");
const QString SymbolCharacters = QStringLiteral(u"\u00B1\u00B0\u0394\u2126\u00B5\u2191\u2193\u2192\u2190"
                                                u"\u21C6\u221E\u2211\u03C0>\u2265<\u2264\u221A"
                                                u"\u2245\u222B\u225F\u2260\u222E\u221D");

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
    QStringLiteral("The check for updates could not be made. Check the network connection and try again."),
};

// The order is the enum's, not numeric: index 2, UpdateCheckNow, has id 13153, and the last entry,
// UpdateCheckFailed, has 13164 although 13174 stands before it.
const int UpdateDialogTextIds[UpdateDialogTextCount]
    = { 13156, 13157, 13153, 13158, 13159, 13160, 13161, 13162, 13163, 13165, 13166, 13167, 13174, 13164 };

void FillUpdateDialogTexts(const TextLookup& lookup)
{
    for (int i = 0; i < UpdateDialogTextCount; ++i) {
        const QString text = lookup(UpdateDialogTextIds[i]);
        // On a second fill, an empty result keeps the text of the first fill, since the defaults
        // are overwritten in place.
        if (!text.isEmpty())
            UpdateDialogTexts[i] = text;
    }
}
}
