// The movie display's pointer, focus and drop handling, the embedding operations by which the page
// hands it runs, and the placing of the analysis overlay over the picture.
#include "CrossPlatform/movie/ReplaceSensorVideoCommand.h"
#include "CrossPlatform/movie/ReplaceVideoCommand.h"
#include "CrossPlatform/movie/VNVideoPlayer.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IVideoOverlay.h"
#include "framework/core/language/ZResourceManager.h"
#include "video/services/ZSnapshot.h"
#include "video/services/datasources/IVideoDataSource.h"
#include "video/services/datasources/IVideoFileDataSource.h"
#include "video/services/datasources/ZVideoDataSource.h"
#include "video/services/player/IVideoPlayer.h"

#include <QDebug>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneResizeEvent>
#include <QMimeData>

using namespace OrvikVideo;

namespace {

// Text ids, turned into the user's language through ZResourceManager only when a command is built.
// The second text goes through arg() with an empty string in dropEvent, so its place marker
// vanishes from the undo text.
constexpr int MouseReplaceVideoUndoText = 10317;
constexpr int MouseReplaceSensorVideoText = 10380;

// Tries the general lookup first. A result that is missing or is no video source gives a null
// cast, and then the video lookup gets its turn. The caller gets null for a null id, for a missing
// repository and when neither lookup yields a video source, so it must test the result.
ZData::IVideoDataSource* MouseVideoSourceOf(const QUuid& euid)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!repository || euid.isNull())
        return nullptr;
    ZData::IVideoDataSource* source = dynamic_cast<ZData::IVideoDataSource*>(repository->GetDataSource(euid));
    if (!source)
        source = dynamic_cast<ZData::IVideoDataSource*>(repository->GetVideoDataSource(euid));
    return source;
}

} // namespace

// Embedding operations.

bool VNVideoPlayer::ApplyDroppedData(const QMimeData* data)
{
    ZDataToken token;
    if (!data || !token.ReadFromMimeData(*data))
        return false;
    // A missing source and a source that keeps no files both end as a null files pointer, so the
    // one test below covers both.
    ZData::IVideoDataSource* source = MouseVideoSourceOf(token.GetEUID());
    ZData::IVideoFileDataSource* files = source ? source->AsVideoFileDataSource() : nullptr;
    if (!files)
        return false;
    QUuid fileSetID = token.GetDataSetID();
    if (fileSetID.isNull()) {
        // The null id stands for the current run: the newest movie of the source.
        if (auto* videoSource = dynamic_cast<ZVideoDataSource*>(source))
            fileSetID = videoSource->GetLatestRunId();
    }
    QString fileName;
    // Also catches a source with no latest run, since the id is then still null. GetFileName has
    // to succeed and give a name that is not empty before a command is built.
    if (fileSetID.isNull() || !files->GetFileName(fileSetID, fileName) || fileName.isEmpty())
        return false;
    // The command gets the file's name, not the run's id. True tells the caller that a command was
    // handed over, not that the movie has opened.
    ZUndoStack::PushOrRun(new ReplaceVideoCommand(
        this, mPlayer, fileName, ZResourceManager::GetString(MouseReplaceVideoUndoText)));
    return true;
}

// Follows the page to another run without asking the user. It does nothing once the display is
// removed, while its page is not active, without a source or player, or while the repository is
// collecting. A missing repository does not stop it.
void VNVideoPlayer::ConnectToDataToken(const ZDataToken& token)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    if (mRemoved || !mPageActive || !mVideoDataSource || !mPlayer
        || (repository && repository->IsCollecting()))
        return;
    const QUuid id = token.GetDataSetID();
    // A token for the run already shown ends here, so that repeated tokens put no needless
    // commands on the undo stack.
    if (id.isNull() || id == mPlayer->GetFileSetID())
        return;
    // The name is used only in the command's text. If the lookup fails the text shows an empty
    // name and the command is still pushed.
    QString fileName;
    if (ZData::IVideoFileDataSource* files = mVideoDataSource->AsVideoFileDataSource()) {
        if (!files->GetFileName(id, fileName))
            fileName.clear();
    }
    ZUndoStack::PushOrRun(new ReplaceSensorVideoCommand(this, mVideoDataSource, id,
        QStringLiteral("VNVP: Connect to Data Token, ID=%1, fileName=%2").arg(id.toString(), fileName)));
}

// Dragging and dropping.

void VNVideoPlayer::dragEnterEvent(QGraphicsSceneDragDropEvent* event)
{
    // Data that carries the token format is judged as a token alone; other data is judged as a
    // movie file. The token, id and source filled in here are dropped again, since entering needs
    // only the verdict.
    const QMimeData* mime = event->mimeData();
    bool accepted = false;
    if (mime && mime->hasFormat(ZDataToken::MimeFormat)) {
        ZDataToken token;
        QUuid fileSetID;
        ZData::IVideoDataSource* source = nullptr;
        accepted = AcceptsDataTokenDrop(mime, token, fileSetID, source);
    } else {
        accepted = mime && AcceptsMovieMime(mime);
    }
    event->setAccepted(accepted);
}

void VNVideoPlayer::dragMoveEvent(QGraphicsSceneDragDropEvent* event)
{
    const QMimeData* mime = event->mimeData();
    ZDataToken token;
    QUuid fileSetID;
    ZData::IVideoDataSource* source = nullptr;
    // The movie test runs only when the token test fails, and data without a mime object is
    // refused.
    event->setAccepted(
        mime && (AcceptsDataTokenDrop(mime, token, fileSetID, source) || AcceptsMovieMime(mime)));
}

void VNVideoPlayer::dropEvent(QGraphicsSceneDragDropEvent* event)
{
    // Refused from the start, so that each early return below leaves the drop refused without
    // having to say so.
    event->setAccepted(false);
    const QMimeData* mime = event->mimeData();
    if (!mime)
        return;
    // A player page without a layout has not been built yet, so it is built on the first drop. The
    // same test follows again because building can leave the display without a player; the options
    // page is then shown instead.
    if (!mPlayer || !mPlayerPage->layout())
        CreatePlayer(mPlayerPage);
    if (!mPlayer || !mPlayerPage->layout()) {
        qDebug() << "VNVideoPlayer:: No Video Player Available!!";
        ShowPage(mOptionsPageIndex, true);
        update();
        return;
    }
    // Both branches return before they create their command or leave it set. The hand-over below
    // therefore gets exactly one command, and no early return can leak it.
    QUndoCommand* command = nullptr;
    QString fileName;
    ZDataToken token;
    QUuid fileSetID;
    ZData::IVideoDataSource* source = nullptr;
    if (mime->hasFormat(ZDataToken::MimeFormat)) {
        // A run's movie replaces the movie; an analysed movie is kept.
        if (!AcceptsDataTokenDrop(mime, token, fileSetID, source) || !mAnalysisOverlays.empty())
            return;
        command = new ReplaceSensorVideoCommand(
            this, source, fileSetID, ZResourceManager::GetString(MouseReplaceSensorVideoText).arg(QString()));
    } else {
        // The first name only, and only a movie file that is there.
        QStringList names;
        // The order matters: names.first() needs a filled list, so it is read only after
        // DropFileNames and AcceptsMovieMime have agreed. isFile() also turns away a folder.
        if (!DropFileNames(mime, names) || !AcceptsMovieMime(mime) || !QFileInfo(names.first()).isFile())
            return;
        // Made absolute so that a later undo or redo does not depend on the working directory.
        fileName = QFileInfo(names.first()).absoluteFilePath();
        // Built before anything changes: its redo lets go of the run's source, its undo binds it again.
        command = new ReplaceVideoCommand(
            this, mPlayer, fileName, ZResourceManager::GetString(MouseReplaceVideoUndoText));
    }
    // With the sensor's camera disconnected the command goes to AddMovieToRun instead of straight
    // to the undo stack. For a dropped run fileName is still empty here.
    if (IsSensorCameraDisconnected())
        AddMovieToRun(fileName, mVideoDataSource, command, false);
    else
        ZUndoStack::PushOrRun(command);
    // The scene event's acceptProposedAction only sets the action.
    event->acceptProposedAction();
    event->accept();
}

// Pointer and focus.

void VNVideoPlayer::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // In analysis mode with an overlay the press is used up here: it switches the overlay's mouse
    // buttons on, so the overlay's item can take later presses itself. mPlayerPressed stays unset,
    // and the release therefore does not count as a click on the player.
    IVideoOverlay* overlay = FindAnalysisOverlay(CurrentVideoId());
    if (overlay && mInAnalysisMode) {
        QGraphicsItem* item = overlay->GetGraphicsItem();
        // Changed only when no button is accepted, so a choice the overlay has already made is
        // kept.
        if (item && item->acceptedMouseButtons() == Qt::NoButton)
            item->setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton);
        qDebug() << "Overlay Clicked";
        event->accept();
        return;
    }
    // Only notes the press; the click takes effect on release. Accepting the event makes this item
    // the mouse grabber, without which the release would not arrive here.
    if (event->button() == Qt::LeftButton && CurrentPageIndex() == mPlayerPageIndex && mPlayer) {
        mPlayerPressed = true;
        event->accept();
        return;
    }
    QGraphicsWidget::mousePressEvent(event);
}

// True when the press may select the display, false when it belongs to the overlay. As a side
// effect the false case switches the overlay's buttons on, as a press on the display itself would.
bool VNVideoPlayer::TakesSelectingPress()
{
    IVideoOverlay* overlay = FindAnalysisOverlay(CurrentVideoId());
    QGraphicsItem* item = overlay && mInAnalysisMode ? overlay->GetGraphicsItem() : nullptr;
    if (!item)
        return true;
    if (item->acceptedMouseButtons() == Qt::NoButton)
        item->setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton);
    return false;
}

void VNVideoPlayer::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (!mPlayerPressed) {
        QGraphicsWidget::mouseReleaseEvent(event);
        return;
    }
    // The page and player are tested again because either can change between press and release.
    // The click is then skipped, but the press is still cleared and the event accepted.
    if (CurrentPageIndex() == mPlayerPageIndex && mPlayer)
        SlotPlayerClicked();
    mPlayerPressed = false;
    event->accept();
}

void VNVideoPlayer::focusInEvent(QFocusEvent* event)
{
    QGraphicsWidget::focusInEvent(event);
    // Focus gained by keyboard or by program opens the overlay to the mouse. Focus gained by a
    // click is left to mousePressEvent.
    if (event->reason() == Qt::MouseFocusReason || !mInAnalysisMode)
        return;
    if (IVideoOverlay* overlay = FindAnalysisOverlay(CurrentVideoId()))
        if (QGraphicsItem* item = overlay->GetGraphicsItem())
            item->setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton);
}

void VNVideoPlayer::focusOutEvent(QFocusEvent* event)
{
    QGraphicsWidget::focusOutEvent(event);
    // Counterpart of focusInEvent: focus lost for another reason than the mouse closes the overlay
    // again, while focus lost through a click leaves its buttons as they are.
    if (event->reason() == Qt::MouseFocusReason || !mInAnalysisMode)
        return;
    if (IVideoOverlay* overlay = FindAnalysisOverlay(CurrentVideoId()))
        if (QGraphicsItem* item = overlay->GetGraphicsItem())
            item->setAcceptedMouseButtons(Qt::NoButton);
}

void VNVideoPlayer::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    setCursor(Qt::ArrowCursor);
    QGraphicsWidget::hoverEnterEvent(event);
}

void VNVideoPlayer::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    // Forgets a pending press, so a release that follows goes to the base class and is not taken
    // as a click.
    mPlayerPressed = false;
    unsetCursor();
    QGraphicsWidget::hoverLeaveEvent(event);
}

void VNVideoPlayer::resizeEvent(QGraphicsSceneResizeEvent* event)
{
    QGraphicsWidget::resizeEvent(event);
    // The overlay's place and scale are worked out from the page or player size, so they have to
    // be worked out anew here.
    FitOverlayToPicture();
}

// The overlay over the picture.

void VNVideoPlayer::FitOverlayToPicture()
{
    IVideoOverlay* overlay = FindAnalysisOverlay(CurrentVideoId());
    if (!overlay)
        return;
    // Stays invalid, and so counts as empty, when image mode has no snapshot. The overlay is then
    // hidden below.
    QSizeF picture;
    QRectF area;
    QPointF widgetPosition;
    int aspectMode = Qt::KeepAspectRatio;
    if (mDisplayMode == DisplayModeImage) {
        if (mSnapshotImage)
            picture = mSnapshotImage->size();
        area = mSnapshotPage->rect();
        widgetPosition = mSnapshotPage->pos();
    } else if (QGraphicsWidget* widget = mPlayer ? mPlayer->AsGraphicsWidget() : nullptr) {
        aspectMode = mPlayer->GetAspectRatioMode();
        picture = mPlayer->GetVideoSize();
        area = widget->rect();
        widgetPosition = widget->pos();
    } else {
        // Without a picture widget the picture's place is unknown: the overlay stays where it is.
        return;
    }
    QGraphicsItem* item = overlay->GetGraphicsItem();
    // Before the first frame, for sound only or after a failed load there is nothing to place over.
    if (picture.isEmpty() || area.isEmpty()) {
        if (item)
            item->hide();
        return;
    }
    // Starts as the whole area, which a mode other than the two below keeps. For a 1280 by 720
    // picture in a 640 by 480 area at (0, 0), keeping the ratio gives 640 by 360, centred at (0,
    // 60), scale 0.5. Expanding gives about 853 by 480 from (0, 0), scale about 0.667.
    QRectF fitted = area;
    if (aspectMode == Qt::KeepAspectRatio) {
        QSizeF size = picture;
        size.scale(area.size(), Qt::KeepAspectRatio);
        fitted = QRectF(area.topLeft(), size);
        fitted.moveCenter(area.center());
    } else if (aspectMode == Qt::KeepAspectRatioByExpanding) {
        QSizeF size = picture;
        size.scale(area.size(), Qt::KeepAspectRatioByExpanding);
        fitted = QRectF(area.topLeft(), size);
    }
    // The overlay gets its position in the display's coordinates, the picture's own unscaled size,
    // and one scale for both directions taken from the width. The width cannot be zero, because
    // empty pictures have returned above.
    overlay->SetGeometry(fitted.topLeft() + widgetPosition, picture, fitted.width() / picture.width());
    const OverlayState::Enum state = overlay->GetOverlayState();
    // Brings back an item that was hidden while there was no picture. In other states its
    // visibility is left alone.
    if (item && (state == OverlayState::UserInteraction || state == OverlayState::Inactive))
        item->show();
}
