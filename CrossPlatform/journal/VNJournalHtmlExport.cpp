/*
 * Writes the journal as an HTML page with one table per shown snapshot and a copy of its picture
 * beside the page. The slot asks for the folder and names, then calls ExportJournalToHtml, which
 * checks the names, settles the target folder and writes the page, while WriteHtmlSnapshotTables
 * adds the tables and copies the pictures. Failures are shown to the user where they are found, so
 * callers only look at the result. mLastExportedPage is set after everything has succeeded, and
 * the closing message reads it.
 */
#include "CrossPlatform/app/ApplicationPaths.h"
#include "CrossPlatform/app/VelmarinApp.h"
#include "CrossPlatform/app/VelmarinDocument.h"
#include "CrossPlatform/journal/VNJournal.h"
#include "CrossPlatform/journal/VNJournalExportDialog.h"
#include "CrossPlatform/journal/VNJournalSnapshot.h"
#include "framework/core/format/DateTimeFormatting.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>
#include <QUrl>

namespace {

// The name of an experiment never saved.
constexpr int JournalUntitledTextId = 10398;
constexpr int JournalExportCaptionTextId = 19023;
constexpr int JournalExportDefaultNameTextId = 19024;
constexpr int JournalExportFailedTextId = 61330;
constexpr int JournalExportNameRefusedTextId = 61331;
constexpr int JournalExportDoneTextId = 61338;
const QString JournalExportFailedQuestionId = QStringLiteral("JournalExportFailed");
const QString JournalExportDoneQuestionId = QStringLiteral("JournalExported");

// Falls back to the untitled text without an application, a document or a saved path. Callers cut
// the result differently: "run.2.abc" names the sub-folder "run" through baseName, but titles the
// page "run.2" through completeBaseName.
QString ExportedExperimentPath()
{
    auto* app = qobject_cast<VelmarinApp*>(QCoreApplication::instance());
    const VelmarinDocument* document = app ? app->GetDocument() : nullptr;
    const QString path = document ? document->GetFilePath() : QString();
    return path.isEmpty() ? ZResourceManager::GetString(JournalUntitledTextId) : path;
}

// The name without any folder; empty for one that names no file of its own.
QString ExportFileNamePart(const QString& name)
{
    // "out/page" gives "page", while "out/" gives an empty name. The result is joined to the
    // target folder, so a folder part left in it would move the file elsewhere.
    const QString part = QFileInfo(QDir::fromNativeSeparators(name)).fileName();
    return part == QLatin1String(".") || part == QLatin1String("..") ? QString() : part;
}

// Titles and annotations come from other people's experiment files: none of their text is markup.
QString ExportHtmlText(const QString& text)
{
    // Escaping comes first; done later, it would turn the <br> tags added below into visible text.
    QString escaped = text.toHtmlEscaped();
    // The pair is folded before single carriage returns are replaced, otherwise one Windows line
    // end would become two breaks.
    escaped.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    for (const QChar lineBreak :
        { QChar('\r'), QChar(QChar::LineSeparator), QChar(QChar::ParagraphSeparator) })
        escaped.replace(lineBreak, QLatin1Char('\n'));
    escaped.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return escaped;
}

} // namespace

// The sub-folder box starts checked. When the user clears it, an empty sub-folder name is passed
// on and the page goes straight into the chosen folder.
void VNJournal::SlotExportJournalToHtml()
{
    const QString startFolder = GetApplicationPaths().GetDocumentsPath();
    const QString name = QFileInfo(ExportedExperimentPath()).baseName();
    VNJournalExportDialog dialog(this, ZResourceManager::GetString(JournalExportCaptionTextId),
        ZResourceManager::GetString(JournalExportDefaultNameTextId), true, startFolder);
    if (IUserAsker::Instance().RunDialog(&dialog) != QDialog::Accepted)
        return;
    const QStringList folders = dialog.selectedFiles();
    if (folders.size() != 1)
        return;
    // The failure has already been reported, so the slot just ends.
    if (!ExportJournalToHtml(folders.first(), dialog.GetMakeSubFolder() ? name : QString(), dialog.GetName(),
            dialog.GetImageFormat()))
        return;
    // A web export leaves nothing on the screen: the user is told where the page is.
    ZAskRequest request;
    request.mId = JournalExportDoneQuestionId;
    request.mKind = ZAskKind::Information;
    request.mTitle = ZResourceManager::GetString(JournalExportCaptionTextId);
    request.mText = ZResourceManager::GetString(JournalExportDoneTextId)
                        .arg(QDir::toNativeSeparators(mLastExportedPage));
    request.mParent = this;
    IUserAsker::Instance().Ask(request);
}

bool VNJournal::ExportJournalToHtml(const QString& folder, const QString& subFolderName,
    const QString& fileName, const QString& pictureExtension)
{
    // The clock is read once, so the date and the time in a dated folder name belong to the same
    // moment.
    return ExportJournalToHtml(folder, subFolderName, fileName, pictureExtension, CurrentDateTime());
}

void VNJournal::ReportExportFailure(int textId, const QString& name)
{
    qWarning().noquote() << "Journal export failed:" << name;
    ZAskRequest request;
    request.mId = JournalExportFailedQuestionId;
    request.mKind = ZAskKind::Warning;
    request.mTitle = ZResourceManager::GetString(JournalExportCaptionTextId);
    // The text behind textId needs a %1 placeholder, which takes the name.
    request.mText = ZResourceManager::GetString(textId).arg(name);
    request.mParent = this;
    IUserAsker::Instance().Ask(request);
}

bool VNJournal::ExportJournalToHtml(const QString& folder, const QString& subFolderName,
    const QString& fileName, const QString& pictureExtension, const QDateTime& now)
{
    const QString pageName = ExportFileNamePart(fileName);
    // An empty sub-folder name means that none is wanted. One that becomes empty only when reduced
    // to its file-name part is refused, before anything is written.
    const QString subFolder = subFolderName.isEmpty() ? QString() : ExportFileNamePart(subFolderName);
    if (pageName.isEmpty() || (!subFolderName.isEmpty() && subFolder.isEmpty())) {
        ReportExportFailure(JournalExportNameRefusedTextId, pageName.isEmpty() ? fileName : subFolderName);
        return false;
    }
    QDir base(folder);
    // The empty name is tested separately because QDir takes it for the current directory, which
    // exists.
    if (folder.isEmpty() || !base.exists()) {
        ReportExportFailure(JournalExportFailedTextId, QDir::toNativeSeparators(folder));
        return false;
    }
    QString target = base.absolutePath();
    if (!subFolder.isEmpty()) {
        QString name = subFolder;
        // With "run" taken, an export at 14:07:09 goes to "run_", the date as month-day-year, and
        // "_14-07-09". If that name exists as well, it is used as it is.
        if (base.exists(subFolder))
            name = QStringLiteral("%1_%2_%3")
                       .arg(subFolder, now.date().toString(QStringLiteral("MM-dd-yyyy")),
                           now.time().toString(QStringLiteral("hh-mm-ss")));
        if (!base.exists(name) && !base.mkdir(name)) {
            ReportExportFailure(
                JournalExportFailedTextId, QDir::toNativeSeparators(base.absoluteFilePath(name)));
            return false;
        }
        target = base.absoluteFilePath(name);
    }
    const QDir targetFolder(target);
    const QString pagePath = targetFolder.absoluteFilePath(pageName + QStringLiteral(".html"));
    // QSaveFile writes to a temporary file and replaces the page on commit, so an earlier page of
    // that name survives a return before it.
    QSaveFile page(pagePath);
    if (!page.open(QIODevice::WriteOnly | QIODevice::Text)) {
        ReportExportFailure(JournalExportFailedTextId, QDir::toNativeSeparators(pagePath));
        return false;
    }
    QStringList failed;
    {
        QTextStream stream(&page);
        // Must agree with the charset in the page's meta tag.
        stream.setCodec("UTF-8");
        stream << "<!DOCTYPE html>\n"
               << "<html>\n"
               << "<head>\n"
               << "<meta charset=\"UTF-8\">\n"
               << "<title>" << ExportHtmlText(QFileInfo(ExportedExperimentPath()).completeBaseName())
               << "</title>\n"
               << "</head>\n"
               << " <body>\n";
        WriteHtmlSnapshotTables(targetFolder, stream, pageName, pictureExtension, failed);
        stream << " </body>\n"
               << "</html>\n";
        // Pushes the buffered text into the file, so that the error check below sees write errors
        // and commit gets the whole page.
        stream.flush();
    }
    if (page.error() != QFileDevice::NoError || !page.commit()) {
        ReportExportFailure(JournalExportFailedTextId, QDir::toNativeSeparators(pagePath));
        return false;
    }
    // The page is already in place here and stays, but a missing picture still makes the export
    // fail, and mLastExportedPage keeps its former value.
    if (!failed.isEmpty()) {
        ReportExportFailure(JournalExportFailedTextId, failed.join(QStringLiteral(", ")));
        return false;
    }
    mLastExportedPage = pagePath;
    return true;
}

void VNJournal::WriteHtmlSnapshotTables(const QDir& targetFolder, QTextStream& stream,
    const QString& fileName, const QString& pictureExtension, QStringList& failed)
{
    // Raised before use and also for pictures that fail, so the number is the snapshot's 1-based
    // place in the journal: the third picture of "page" is "page3.png".
    int number = 0;
    for (VNJournalSnapshot* snapshot : qAsConst(mSnapshots)) {
        const QString pictureName
            = QStringLiteral("%1%2.%3").arg(fileName).arg(++number).arg(pictureExtension);
        const QString picturePath = targetFolder.absoluteFilePath(pictureName);
        // QFile::copy does not overwrite, so a picture left by an earlier export has to go first.
        QFile::remove(picturePath);
        // A snapshot without its own picture file is reported, never given another file.
        const bool copied = snapshot->WaitForPictureFile() && !snapshot->mPicturePath.isEmpty()
            && QFile::copy(snapshot->mPicturePath, picturePath);
        if (!copied) {
            qWarning().noquote() << "Journal export: the picture" << snapshot->mPicturePath
                                 << "was not copied to" << picturePath;
            failed << QDir::toNativeSeparators(picturePath);
        }
        // The table is written even if the copy failed, which keeps the title and annotation on
        // the page. The picture name is percent-encoded because src holds a URL: "my page1.png"
        // becomes "my%20page1.png".
        stream << "<TABLE border=1>\n"
               << "<tr><td align=\"left\" width=\"75%\">" << ExportHtmlText(snapshot->mTitle) << "</td>"
               << "<td align=\"right\" width=\"25%\">" << ExportHtmlText(snapshot->GetDateTimeText())
               << "</td></tr>"
               << "<tr><td colspan=\"2\"><img src=\""
               << QString::fromLatin1(QUrl::toPercentEncoding(pictureName)) << "\"></td></tr>\n";
        const QString annotation = snapshot->GetWrittenAnnotation();
        if (!annotation.isEmpty())
            stream << "<tr><td colspan=\"2\" width=\"640\">" << ExportHtmlText(annotation) << "</td></tr>\n";
        stream << "</TABLE>\n"
               << "<P>\n";
    }
}
