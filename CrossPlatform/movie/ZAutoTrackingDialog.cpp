/*
 * Runs the tracking prompt as a small state machine: mState says whether the accept button starts
 * or continues a run, or stops it. A start goes to the tool as a command on the undo stack, and a
 * stop goes to it directly. The tool's Tracking event then drives the texts, the buttons and the
 * page lock, and SetTrackingState does the same on an outside call. Showing saves and switches off
 * replay looping and subscribes to playback; hiding undoes both. Playback events decide when Start
 * is offered again after a finished run.
 */
#include "CrossPlatform/movie/ZAutoTrackingDialog.h"

#include "CrossPlatform/movie/RunAutoTrackerCommand.h"
#include "CrossPlatform/movie/VNVideoAnalysisApplicationServices.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataReplayControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/IRepositoryRunControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayMeasurementTool.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IVideoOverlay.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZAutoTrackingControlEventArgs.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/IOverlayAutotrackingTool.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGraphicsGridLayout>
#include <QGraphicsProxyWidget>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QVariant>

namespace {
// The Ready, Stopped and Interrupted texts are shown with a button's text filled in, so they need
// a place marker for it. The Running and Finished texts are shown as they stand.
const int AtdReadyText = 12941;
const int AtdRunningText = 12942;
const int AtdStoppedText = 12943;
const int AtdInterruptedText = 12944;
const int AtdFinishedText = 12945;
const int AtdCloseText = 5013;
const int AtdStopText = 5028;
const int AtdStartText = 5031;
const int AtdContinueText = 5030;
const int AtdRunCommandText = 12936;
// The reason a run ends when the user stops it here.
const int AtdUserStopReason = 3;
const int AtdButtonWidthMargin = 5;

QString AtdDialogText(int id)
{
    return ZResourceManager::GetString(id);
}

// The argument is itself a text id. QString::arg puts its text at the lowest-numbered place
// marker, so the message names the action with the same word as the button it speaks of.
QString AtdMessageWith(int messageId, int argumentId)
{
    return AtdDialogText(messageId).arg(AtdDialogText(argumentId));
}

void AtdSetPageEnabled(bool enabled)
{
    if (IWorkspace* workspace = GetCurrentWorkspace())
        workspace->SetActivePageEnabled(enabled);
}

// Null when there is no run control; showEvent and hideEvent then leave the loop setting alone.
ZData::IDataReplayControl* AtdReplay()
{
    ZData::IRepositoryRunControl* runControl = ZDataRepository::RunControl();
    return runControl ? runControl->GetDataReplayControl() : nullptr;
}

// The push-button width that the widest of the button's texts needs.
int AtdButtonWidthFor(QPushButton* button, const QString& text)
{
    // Measured in the button's own font and laid out by its own style, because the padding around
    // a text differs between styles. A style size of 80 gives a width of 85 with the margin added.
    const QSize textSize = QFontMetrics(button->font()).size(Qt::TextSingleLine, text);
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = text;
    const QSize size = button->style()
                           ->sizeFromContents(QStyle::CT_PushButton, &option, textSize, button)
                           .expandedTo(QApplication::globalStrut());
    return size.width() + AtdButtonWidthMargin;
}
} // namespace

ZAutoTrackingDialog::ZAutoTrackingDialog(QGraphicsItem* parent, IOverlayAutotrackingTool* tool)
    : ZFloatingPromptGraphicsItem(parent, nullptr, AtdMessageWith(AtdReadyText, AtdStartText),
        AtdDialogText(AtdStartText), AtdDialogText(AtdCloseText))
    , mTool(tool)
{
    // The handler is added once, for the dialog's whole life, whereas playback is followed only
    // while the prompt shows.
    if (mTool)
        mTool->Tracking.AddHandler(ZTwoArgDelegate(this, &ZAutoTrackingDialog::OnTracking));
    setObjectName(QStringLiteral("Dialog"));
    setWindowTitle(QStringLiteral("Autotracking"));
    // At rest a prompt waits above its parent's top edge, out of sight: shown, it slides down onto the
    // movie, and closed it slides away again.
    mAnimated = true;
    // The start button keeps its width whichever of its texts it shows.
    const int width = AtdButtonWidthFor(GetAcceptButton(), AtdDialogText(AtdContinueText));
    // The minimum goes on the proxies, because in a graphics scene the layout places the proxy
    // items and not the widgets inside them. Both buttons get the same width.
    for (QPushButton* button : { GetAcceptButton(), GetCancelButton() }) {
        if (QGraphicsProxyWidget* proxy = button ? button->graphicsProxyWidget() : nullptr)
            proxy->setMinimumWidth(width);
    }
}

ZAutoTrackingDialog::~ZAutoTrackingDialog()
{
    // The event host takes the playback and tracking handlers off with the rest; asking for the
    // controller here would make one at shut-down.
}

void ZAutoTrackingDialog::SetTrackingImage(const QImage&)
{
}

void ZAutoTrackingDialog::Refresh()
{
}

// State 0 shows a finished run with Start disabled. State 2 shows an interrupted one and offers
// Continue, keeping the button enabled or disabled as it was. Any other state changes no text, but
// still refits the buttons and ends in Ready.
void ZAutoTrackingDialog::SetTrackingState(int state)
{
    // Outside a scene the call changes nothing, mState included.
    if (!scene())
        return;
    if (state == 0) {
        SetAccept(AtdStartText, false);
        SetMessage(AtdDialogText(AtdFinishedText));
        LockPage(false);
        AdjustHeight();
    } else if (state == 2) {
        SetAccept(AtdContinueText, GetAcceptButton()->isEnabled());
        SetMessage(AtdMessageWith(AtdInterruptedText, AtdContinueText));
        LockPage(false);
        AdjustHeight();
    }
    GetAcceptButton()->adjustSize();
    GetCancelButton()->adjustSize();
    mState = Ready;
}

// One button serves both directions. From Ready it starts or continues a run, from Running it
// stops it, and in both cases Accepted is raised afterwards. Without a tool nothing happens and
// nothing is raised.
void ZAutoTrackingDialog::SlotAcceptButtonClicked()
{
    if (!mTool)
        return;
    if (mState == Ready) {
        GetAcceptButton()->setText(AtdDialogText(AtdStopText));
        SetMessage(AtdDialogText(AtdRunningText));
        // State, texts and lock are set before the push, so whatever OnTracking sets while the
        // command runs comes later and stands.
        mState = Running;
        // Here the tool's flag decides about the lock; a tracking event of kind 0 locks in any
        // case.
        LockPage(mTool->GetFlag());
        ZUndoStack::Instance()->Push(
            new RunAutoTrackerCommand(mTool->GetOverlay(), AtdDialogText(AtdRunCommandText), mTool));
    } else {
        SetMessage(AtdMessageWith(AtdStoppedText, AtdContinueText));
        GetAcceptButton()->setText(AtdDialogText(AtdContinueText));
        GetCancelButton()->setEnabled(true);
        // Set to Ready before the tool is told to stop, so a handler called from within Stop
        // already finds the run ended.
        mState = Ready;
        mTool->Stop(AtdUserStopReason);
        LockPage(false);
    }
    ZAutoTrackingControlEventArgs arguments;
    Accepted.Raise(arguments);
}

// Also called by OnTracking for kind 5, so it must work without a click. A prompt with a parent
// slides away, one without is hidden at once.
void ZAutoTrackingDialog::SlotCancelButtonClicked()
{
    if (parentItem())
        AnimateOut();
    else
        hide();
    IVideoOverlay* overlay = mTool ? mTool->GetOverlay() : nullptr;
    // Looked up now: the adapter leaves the services when it goes.
    QObject* adapter = overlay && VNVideoAnalysisApplicationServices::Exists()
        ? VNVideoAnalysisApplicationServices::Instance()->FindOverlayPropertyAdapter(overlay)
        : nullptr;
    // The tool is hidden through the adapter's property if the overlay has an adapter, otherwise
    // directly. A tool that is no measurement tool is left as it is.
    if (adapter)
        adapter->setProperty("AutotrackerVisible", false);
    else if (auto* tool = dynamic_cast<IOverlayMeasurementTool*>(mTool))
        tool->SetVisible(false);
    // Closing lifts the lock as well, so that a closed prompt does not keep the scene modal.
    LockPage(false);
}

// Works only as a slot called by a signal from a widget: sender() is null on a direct call, and
// nothing is painted then.
void ZAutoTrackingDialog::drawImage(QPainter* p)
{
    auto* widget = qobject_cast<QWidget*>(sender());
    if (!p || !widget)
        return;
    const QRect frame = widget->rect();
    if (!mImage.isNull()) {
        const QSize size = (QSizeF(mImage.size()) * (2.0 * mImageScale)).toSize();
        QRect target(QPoint(), size);
        target.moveCenter(frame.center());
        p->drawImage(target, mImage);
    }
    // A one-pixel outline reaches one pixel beyond its rectangle's width and height. For a widget
    // 200 wide the rectangle is cut to 199, so the right edge falls on pixel 199, the last visible
    // one.
    p->drawRect(frame.adjusted(0, 0, -1, -1));
}

// Kind 0 is a started run, 2 a finished one, 3 a stopped one and 4 an interrupted one; 5 finishes
// the run and closes the prompt too. Start, Stop and Continue share the accept button, so each
// ending sets its text and mState together.
void ZAutoTrackingDialog::OnTracking(IOverlayAutotrackingTool*, ZAutoTrackingToolEventArgs& arguments)
{
    if (!scene())
        return;
    QPushButton* close = GetCancelButton();
    switch (arguments.mKind) {
    case 0:
        GetAcceptButton()->setEnabled(true);
        // Close is off during a run, so the run has to be stopped before the prompt can be closed
        // with it.
        close->setEnabled(false);
        mState = Running;
        LockPage(true);
        break;
    case 2:
        SetAccept(AtdStartText, false);
        close->setEnabled(true);
        SetMessage(AtdDialogText(AtdFinishedText));
        mState = Ready;
        // Start stays disabled after a finished run; this flag lets OnPlayback enable it once the
        // movie is back before its end.
        mWatchPlayback = true;
        LockPage(false);
        break;
    case 3:
    case 4:
        SetAccept(AtdContinueText, true);
        close->setEnabled(true);
        SetMessage(
            AtdMessageWith(arguments.mKind == 3 ? AtdStoppedText : AtdInterruptedText, AtdContinueText));
        mState = Ready;
        LockPage(false);
        break;
    case 5:
        SetAccept(AtdStartText, true);
        close->setEnabled(true);
        SetMessage(AtdDialogText(AtdFinishedText));
        mState = Ready;
        // Refitted here because the return skips the common call at the end.
        Refit();
        SlotCancelButtonClicked();
        return;
    default:
        // A tracked frame, or a kind this prompt does not know.
        return;
    }
    Refit();
}

void ZAutoTrackingDialog::OnPlayback(
    ExperimentControls::IExperimentControl&, ExperimentControls::PlaybackEventArgs& arguments)
{
    // With a stop frame time of 10.0, an event at 10.0 leaves Start disabled and one at 9.9
    // enables it. The flag is then cleared, so this happens once for each finished run.
    if (mWatchPlayback && arguments.mState == 2 && mTool) {
        IVideoOverlay* overlay = mTool->GetOverlay();
        // A NaN time compares false and clears nothing.
        if (overlay && arguments.mTime < overlay->GetVideoInfo().mStopFrameTime) {
            GetAcceptButton()->setEnabled(true);
            mWatchPlayback = false;
        }
    }
    // State 0 disables the accept button and state 1 enables it; neither touches the watch flag.
    if (arguments.mState == 0)
        GetAcceptButton()->setEnabled(false);
    else if (arguments.mState == 1)
        GetAcceptButton()->setEnabled(true);
}

void ZAutoTrackingDialog::showEvent(QShowEvent* event)
{
    ZFloatingPromptGraphicsItem::showEvent(event);
    // The scene tells of the show once more when it polishes the item; a second save would keep the
    // switched-off loop and the texts of a run would be lost.
    if (mShown)
        return;
    if (ZData::IDataReplayControl* replay = AtdReplay()) {
        mSavedLoop = replay->GetLoop();
        replay->SetLoop(false);
    }
    mShown = true;
    // Paired with the removal in hideEvent; mShown lets each take effect once per showing, so the
    // handler is not added twice.
    SubscribePlayback(true);
    SetMessage(AtdMessageWith(AtdReadyText, AtdStartText));
    SetAccept(AtdStartText, true);
    GetCancelButton()->setText(AtdDialogText(AtdCloseText));
}

void ZAutoTrackingDialog::hideEvent(QHideEvent* event)
{
    ZFloatingPromptGraphicsItem::hideEvent(event);
    // Only a setting saved by a show is given back.
    if (!mShown)
        return;
    mShown = false;
    if (ZData::IDataReplayControl* replay = AtdReplay())
        replay->SetLoop(mSavedLoop);
    SubscribePlayback(false);
}

void ZAutoTrackingDialog::SetMessage(const QString& text)
{
    if (QLabel* label = GetMessageLabel())
        label->setText(text);
}

void ZAutoTrackingDialog::LockPage(bool locked)
{
    // The prompt lives in the page's scene: a disabled page would take its Stop away too. The prompt
    // is modal to the scene instead, so that nothing else on the page takes a press while a run goes.
    setFlag(ItemIsPanel, locked);
    // Panel modality has an effect only on an item that carries the ItemIsPanel flag, which is why
    // the flag is set along with it.
    setPanelModality(locked ? SceneModal : NonModal);
    AtdSetPageEnabled(true);
}

void ZAutoTrackingDialog::SetAccept(int textId, bool enabled)
{
    GetAcceptButton()->setText(AtdDialogText(textId));
    GetAcceptButton()->setEnabled(enabled);
}

void ZAutoTrackingDialog::Refit()
{
    // The texts may have changed length, so each proxy's minimum is taken anew from its button's
    // size hint.
    for (QPushButton* button : { GetAcceptButton(), GetCancelButton() }) {
        if (QGraphicsProxyWidget* proxy = button->graphicsProxyWidget())
            proxy->setMinimumSize(button->sizeHint());
    }
    if (QGraphicsGridLayout* grid = GetButtonGrid())
        grid->invalidate();
    // Not idle although the size is the same: a resize holds the size within the layout's current
    // limits, so a prompt too narrow for its new buttons grows.
    resize(size());
}

void ZAutoTrackingDialog::SubscribePlayback(bool subscribe)
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    if (!control)
        return;
    // Built from the same object and method for adding and removing, so that the removal names the
    // handler that was added.
    const auto handler = ZTwoArgDelegate(this, &ZAutoTrackingDialog::OnPlayback);
    if (subscribe)
        control->PlaybackChanged.AddHandler(handler);
    else
        control->PlaybackChanged.RemoveHandler(handler);
}
