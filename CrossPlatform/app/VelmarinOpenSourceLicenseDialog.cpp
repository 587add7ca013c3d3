/*
 * Gathers the HTML pages of the licence folder into one text and shows it in the inherited viewer.
 * The base constructor has already made the browser, so this one only points it at the folder and
 * fills it.
 */
#include "CrossPlatform/app/VelmarinOpenSourceLicenseDialog.h"

#include "CrossPlatform/app/ApplicationTextIds.h"
#include "CrossPlatform/app/ReadTextFile.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/ui/IUserAsker.h"

#include <QDir>
#include <QTextBrowser>

namespace {
const QString LicensesFolderName = QStringLiteral("Licenses");
const QString NoticePagePattern = QStringLiteral("*.html");
const QString NoticeSeparator = QStringLiteral("<P>");
}

VelmarinOpenSourceLicenseDialog::VelmarinOpenSourceLicenseDialog(QWidget* parent)
    : VelmarinHtmlViewerDialog(ZResourceManager::GetString(OpenSourceNoticesTitleText), parent)
{
    const QString folder = ZResourceManager::GetResourcePath(LicensesFolderName) + QDir::separator();
    // Relative links and pictures of the pages resolve in their folder.
    GetBrowser()->setSearchPaths({ folder });
    GetBrowser()->setText(BuildNotices(folder));
    resize(480, 320);
}

VelmarinOpenSourceLicenseDialog::~VelmarinOpenSourceLicenseDialog() = default;

QString VelmarinOpenSourceLicenseDialog::BuildNotices(const QString& folder)
{
    const QDir directory(folder);
    // Subfolders are not searched. The name filter of QDir ignores case, so "A.HTML" matches too.
    const QStringList pages
        = directory.entryList({ NoticePagePattern }, QDir::Files, QDir::Name | QDir::IgnoreCase);
    QString notices;
    for (int i = 0; i < pages.size(); ++i) {
        // The separator goes between pages only: three pages give two, and a folder without pages
        // gives an empty text.
        if (i > 0)
            notices += NoticeSeparator;
        notices += ReadTextFile(directory.filePath(pages.at(i)));
    }
    return notices;
}

void ShowOpenSourceNotices(QWidget* parent)
{
    VelmarinOpenSourceLicenseDialog dialog(parent);
    // The dialog lives in this stack frame, so RunDialog must not return before the dialog is
    // closed.
    IUserAsker::Instance().RunDialog(&dialog);
}
