/*
 * Shows an update by asking the desktop to open the release page and then the folder holding the
 * installer; one of the two opening is enough for success, and the installer itself is never
 * opened.
 */
#include "framework/core/update/ZDesktopUpdateHandOff.h"

#include <QDebug>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>

bool ZDesktopUpdateHandOff::ShowUpdate(const QUrl& releasePage, const QString& installerPath)
{
    // A console QCoreApplication, or no application object, fails this cast.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        qWarning() << "ZDesktopUpdateHandOff::ShowUpdate : no desktop to show the update on.";
        return false;
    }
    bool shown = false;
    if (releasePage.isValid() && !releasePage.isEmpty())
        shown = QDesktopServices::openUrl(releasePage);
    const QString folder = QFileInfo(installerPath).absolutePath();
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
        shown = true;
    if (!shown)
        qWarning().noquote() << "ZDesktopUpdateHandOff::ShowUpdate : could not open" << releasePage.toString()
                             << "nor" << folder;
    return shown;
}
