// The movie display's still pictures: snapshots from the camera or the movie, the snapshot viewer, and
// the picture and the movie copied out to the clipboard or to files the user names.
#include "CrossPlatform/movie/SnapshotCommand.h"
#include "CrossPlatform/movie/VNVideoPlayer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VNImageLabel.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/settings/ZSettings.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskButton.h"
#include "framework/core/ui/ZFileRequest.h"
#include "video/services/IVideoRecorder.h"
#include "video/services/VideoMessageBoxes.h"
#include "video/services/ZSnapshot.h"
#include "video/services/player/IVideoPlayer.h"
#include "video/services/widget/ZVideoWidget.h"

#include <QApplication>
#include <QClipboard>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsLayout>
#include <QImageWriter>
#include <QMimeData>
#include <QSaveFile>

using namespace OrvikVideo;

namespace {

constexpr int SnapshotText = 10297;
constexpr int SaveMovieTitleText = 10285;
constexpr int SaveImageTitleText = 10288;
constexpr int PicturesAllFilesFilterText = 10184;
constexpr int MovieFilterText = 10186;
constexpr int ImageFilterText = 10187;
constexpr int ReplaceQuestionText = 10341;
constexpr int ReplaceFailedText = 10342;
constexpr int CopyFailedText = 10354;
constexpr int WriteFailedText = 10355;
// One mebibyte, 1,048,576 bytes, so a long movie is never held in memory as a whole. A movie of
// 2,500,000 bytes takes three reads, the last of 402,848 bytes.
constexpr qint64 CopyChunkBytes = 1 << 20;

// Settings key of the folder last used. Picture and movie exports share it, so a folder chosen for
// one is where the other starts.
const QString VideoDocumentsKey = QStringLiteral("VideoDocuments");
const QString ImagePatterns = QStringLiteral(" *.png *.jpg *.jpeg *.bmp *.ppm *.tif *.xbm *.xpm");
// Used twice when a picture is saved: as the dialog's default, and as the ending added when the
// returned name has none.
const QString DefaultImageSuffix = QStringLiteral("png");

// The text with %1 filled in; a text that has no place for it is used as it is.
QString FilledText(int id, const QString& value)
{
    const QString text = ZResourceManager::GetString(id);
    // QString::arg logs a warning when a text has no marker left, which this test avoids.
    return text.contains(QLatin1String("%1")) ? text.arg(value) : text;
}

QString ExportFilter(const QString& first)
{
    // Qt's file dialogs split a filter string at the double semicolon, so the caller's own filter
    // comes first and the one for all files second.
    return first + QStringLiteral(";;") + FilledText(PicturesAllFilesFilterText, QStringLiteral("*.*"));
}

// Fills in what both exports share. The caller adds what differs, such as the default suffix or
// who asks about overwriting. The start folder is empty until one has been remembered.
ZFileRequest ExportRequest(const QString& id, int title, const QString& firstFilter)
{
    ZFileRequest request;
    request.mId = id;
    request.mTitle = ZResourceManager::GetString(title);
    request.mStart = ZSettings().value(VideoDocumentsKey).toString();
    request.mFilter = ExportFilter(firstFilter);
    return request;
}

void RememberFolder(const QString& fileName)
{
    ZSettings().setValue(VideoDocumentsKey, QFileInfo(fileName).absolutePath());
}

// Written through a temporary file that replaces the target only once complete; the encoder's or the
// file's error is logged.
bool WritePicture(const QImage& picture, const QString& fileName)
{
    // The suffix alone chooses the encoder: "Photo.JPG" is written as jpg. A suffix no image
    // plugin can write fails in write() below.
    const QByteArray format = QFileInfo(fileName).suffix().toLower().toLatin1();
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        qWarning() << "Movie display: the picture file cannot be written" << fileName << file.errorString();
        return false;
    }
    QImageWriter writer(&file, format);
    if (!writer.write(picture)) {
        qWarning() << "Movie display: the picture cannot be written as" << format << fileName
                   << writer.errorString();
        // Discards the temporary file, so a picture of the same name that was there before
        // survives.
        file.cancelWriting();
        return false;
    }
    // Only the commit gives the file its final name, and the rename itself can fail, so success is
    // reported after it and not after the write.
    if (!file.commit()) {
        qWarning() << "Movie display: the picture file cannot be completed" << fileName << file.errorString();
        return false;
    }
    return true;
}

// The chosen movie name with the source's suffix: kept when it ends with it in any case, else put in
// place of the name's own suffix, or appended.
QString MovieTargetName(const QString& chosen, const QString& suffix)
{
    // "Clip.MP4" for a source ending in mp4 is kept as typed. A source without a suffix leaves the
    // chosen name alone.
    if (suffix.isEmpty() || chosen.endsWith(QLatin1Char('.') + suffix, Qt::CaseInsensitive))
        return chosen;
    const QFileInfo info(chosen);
    QString base = info.fileName();
    // For "/a.b/clip.avi" and the suffix mp4 the base becomes "clip", the folder part "/a.b/" is
    // put back, and the result is "/a.b/clip.mp4". Searching the whole path would cut "/a.b/clip"
    // at the folder's dot.
    const int dot = base.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        base.truncate(dot);
    // Only the file's own name loses its suffix, never a folder of its path.
    const QString path = chosen.left(chosen.size() - info.fileName().size()) + base;
    // Both parts go in with one arg() call, which fills the markers in a single pass. A "%2"
    // inside the user's path is thus left as it is.
    return QStringLiteral("%1.%2").arg(path, suffix);
}

// Compares canonical paths, so links and ".." do not hide that two names mean one file. The
// canonical path of a missing file is empty; without the first test two missing files would count
// as the same.
bool IsSameFile(const QString& first, const QString& second)
{
    const QString a = QFileInfo(first).canonicalFilePath();
    return !a.isEmpty() && a == QFileInfo(second).canonicalFilePath();
}

// ReplaceFailed means the copy was complete but could not take the place of an existing file.
// Failures before that, and a failed commit to a new name, are CopyFailed.
enum class CopyResult { Copied, CopyFailed, ReplaceFailed };

// The copy goes to a temporary file beside the target and is renamed over it only when complete, so
// that a failed copy leaves an existing file as it was.
CopyResult CopyMovie(const QString& source, const QString& target)
{
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly)) {
        qWarning() << "Movie display: the movie cannot be read" << source << input.errorString();
        return CopyResult::CopyFailed;
    }
    QSaveFile output(target);
    if (!output.open(QIODevice::WriteOnly)) {
        qWarning() << "Movie display: the movie cannot be written" << target << output.errorString();
        return CopyResult::CopyFailed;
    }
    while (!input.atEnd()) {
        const QByteArray chunk = input.read(CopyChunkBytes);
        // An empty read alone is not treated as a failure; only the device's error tells that
        // reading broke off.
        if (chunk.isEmpty() && input.error() != QFileDevice::NoError) {
            qWarning() << "Movie display: reading the movie failed" << source << input.errorString();
            output.cancelWriting();
            return CopyResult::CopyFailed;
        }
        // Catches both a short write and the -1 of a failed one, for example on a full disk.
        if (output.write(chunk) != chunk.size()) {
            qWarning() << "Movie display: writing the movie failed" << target << output.errorString();
            output.cancelWriting();
            return CopyResult::CopyFailed;
        }
    }
    // Read before the commit, because the answer chooses between the two failure results and must
    // describe the target as it was.
    const bool existed = QFileInfo::exists(target);
    if (!output.commit()) {
        qWarning() << "Movie display: the movie copy cannot take the name" << target << output.errorString();
        return existed ? CopyResult::ReplaceFailed : CopyResult::CopyFailed;
    }
    return CopyResult::Copied;
}

} // namespace

// Which picture counts as current depends on the page shown: the movie frame, the camera image or
// the held snapshot. Another page, or a missing player, widget or snapshot, gives a null image.
// The copies stay valid when mSnapshotImage is deleted later.
QImage VNVideoPlayer::CurrentPicture() const
{
    const int page = CurrentPageIndex();
    if (page == mPlayerPageIndex)
        return mPlayer ? mPlayer->GetFramePixmap().toImage() : QImage();
    if (page == mRecorderPageIndex)
        return mRecorderVideoWidget ? mRecorderVideoWidget->GetPaintImage().copy() : QImage();
    if (page == mSnapshotPageIndex)
        return mSnapshotImage ? mSnapshotImage->copy() : QImage();
    return QImage();
}

void VNVideoPlayer::TakeSnapshotFromCurrentPage()
{
    // On the snapshot page, as on other pages, the held snapshot stays as it is.
    const int page = CurrentPageIndex();
    if (page != mRecorderPageIndex && page != mPlayerPageIndex)
        return;
    const QImage picture = CurrentPicture();
    // The display owns the snapshot, so the old one is deleted before the pointer is replaced. A
    // null picture still gives a ZSnapshot object, so a set pointer does not prove that there is a
    // picture.
    delete mSnapshotImage;
    mSnapshotImage = new ZSnapshot(picture);
}

void VNVideoPlayer::SlotSnapshotClicked()
{
    if (!mRecorder)
        return;
    const int state = mRecorder->GetState();
    if (state != MediaRecorderState::Preview && state != MediaRecorderState::Recording) {
        // The first click shows the camera; the next one takes the picture.
        ShowPage(mRecorderPageIndex, true);
        mRecorder->Preview();
        // Has the property read again, since this click took no picture.
        emit UpdateProperty(this, "SnapshotProperty", false);
        return;
    }
    mRecorder->Stop();
    const QString text = ZResourceManager::GetString(SnapshotText);
    // Read once, so that opening and closing the macro rest on the same answer even if the command
    // changes the member.
    const bool analyse = mAnalyzeAfterLoading;
    ZUndoStack* stack = ZUndoStack::Instance();
    // The macro joins the snapshot and the analysis into a single undo step. Without a stack both
    // still run, just ungrouped.
    if (analyse && stack)
        stack->BeginMacro(text);
    ZUndoStack::PushOrRun(new SnapshotCommand(this, text));
    if (analyse) {
        // Called directly, so the commands the slot pushes during the call fall inside the macro
        // before it is closed.
        InvokeOwnSlot("SlotAnalyzeVideoTriggered");
        if (stack)
            stack->EndMacro();
    }
}

void VNVideoPlayer::SlotSnapshotViewerClicked()
{
    // The page is built on first use; a missing layout means that has not happened yet.
    if (!mSnapshotViewer || !mSnapshotPage->layout())
        BuildSnapshotPage(mSnapshotPage);
    if (mSnapshotImage) {
        const QPixmap picture = QPixmap::fromImage(*mSnapshotImage);
        if (auto* viewer = qobject_cast<VNImageLabel*>(mSnapshotViewer))
            viewer->SetPixmap(picture, QString());
    }
    // Has to be read before ShowPage changes the current page.
    mPreviousPageIndex = CurrentPageIndex();
    // Not stopped first: the camera or movie behind the picture stays as it is.
    ShowPage(mSnapshotPageIndex, false);
    if (mSnapshotViewer)
        mSnapshotViewer->update();
    RefreshProperties();
}

void VNVideoPlayer::ShowRecorderPreview()
{
    // An index of zero or less counts as having no recorder page.
    if (!mRecorder || mRecorderPageIndex <= 0)
        return;
    ShowPage(mRecorderPageIndex, true);
    mRecorder->Preview();
}

void VNVideoPlayer::SlotCopyImageClicked()
{
    const QImage picture = CurrentPicture();
    QClipboard* clipboard = QApplication::clipboard();
    if (!clipboard) {
        qWarning() << "Movie display: no clipboard for the picture";
        return;
    }
    clipboard->setImage(picture, QClipboard::Clipboard);
    // Reads the clipboard back, since setImage() reports no failure. A null picture is handed over
    // too but causes no warning.
    const QMimeData* held = clipboard->mimeData(QClipboard::Clipboard);
    if (!picture.isNull() && !(held && held->hasImage()))
        qWarning() << "Movie display: the clipboard did not take the picture";
}

void VNVideoPlayer::SlotSaveImageAsClicked()
{
    // From the movie or the camera a fresh snapshot replaces the held one, and it stays even if
    // the user cancels the dialog. From the snapshot page the held one is saved.
    const int page = CurrentPageIndex();
    if (page == mPlayerPageIndex || page == mRecorderPageIndex)
        TakeSnapshotFromCurrentPage();
    if (!mSnapshotImage)
        return;
    ZFileRequest request = ExportRequest(
        QStringLiteral("SaveImageAs"), SaveImageTitleText, FilledText(ImageFilterText, ImagePatterns));
    request.mDefaultSuffix = DefaultImageSuffix;
    QString fileName = IUserAsker::Instance().ChooseSaveFile(request);
    if (fileName.isEmpty())
        return;
    // Covers a name returned without the default suffix: "shot" becomes "shot.png". WritePicture
    // needs a suffix to choose its format.
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += QLatin1Char('.') + DefaultImageSuffix;
    RememberFolder(fileName);
    if (!WritePicture(*mSnapshotImage, fileName))
        ShowVideoErrorBox(ZResourceManager::GetString(WriteFailedText).arg(fileName));
}

void VNVideoPlayer::SlotSaveMovieAsClicked()
{
    const QString source = PlaybackFileName();
    if (!mPlayer || source.isEmpty())
        return;
    // The movie is copied byte for byte and not converted, so the source's suffix also sets the
    // target's.
    const QString suffix = QFileInfo(source).suffix();
    ZFileRequest request = ExportRequest(QStringLiteral("SaveMovieAs"), SaveMovieTitleText,
        FilledText(MovieFilterText, QStringLiteral("*.%1").arg(suffix)));
    // The display asks itself, once the suffix is settled.
    request.mConfirmOverwrite = false;
    const QString chosen = IUserAsker::Instance().ChooseSaveFile(request);
    if (chosen.isEmpty())
        return;
    const QString target = MovieTargetName(chosen, suffix);
    // Done before the copy, so the folder is remembered even if the copy fails or the user
    // declines to replace a file.
    RememberFolder(target);
    // Saving the experiment's own copy over itself would leave no movie at all.
    if (IsSameFile(source, target)) {
        qWarning() << "Movie display: the movie is not saved over itself" << target;
        ShowVideoErrorBox(ZResourceManager::GetString(ReplaceFailedText).arg(target));
        return;
    }
    if (QFileInfo(target).isDir()) {
        ShowVideoErrorBox(ZResourceManager::GetString(CopyFailedText).arg(target));
        return;
    }
    // Asked only when the target exists, and about the final name, which can differ from the one
    // typed. An answer other than Ok ends without a copy.
    if (QFileInfo::exists(target)
        && AskVideoQuestion(ZResourceManager::GetString(ReplaceQuestionText).arg(target)) != ZAskButton::Ok)
        return;
    // The copy runs in this call and holds up the display. Qt keeps override cursors on a stack,
    // so the restore must follow on each path; there is no return between the two calls.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const CopyResult result = CopyMovie(source, target);
    QApplication::restoreOverrideCursor();
    if (result == CopyResult::ReplaceFailed)
        ShowVideoErrorBox(ZResourceManager::GetString(ReplaceFailedText).arg(target));
    else if (result == CopyResult::CopyFailed)
        ShowVideoErrorBox(ZResourceManager::GetString(CopyFailedText).arg(target));
}
