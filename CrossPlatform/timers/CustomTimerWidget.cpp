/*
 * Shows and edits the steps of a custom timer in two rows of item widgets. The order of the
 * widgets in the sequence row is the sequence itself; the step and placeholder counts are kept
 * beside it and must change with every insertion or removal. Picks arrive through the signal
 * mapper or as a state name and are checked before they become steps, while a loaded timer's steps
 * go in directly. Inputs have to be set before a timer is loaded, since loading matches each
 * step's channel against them. Hub events then update the items and the flag that validity depends
 * on.
 */
#include "CrossPlatform/timers/CustomTimerWidget.h"

#include "CrossPlatform/timers/TimerRef.h"
#include "CrossPlatform/timers/TimingSequenceItemWidget.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/manager/OrvikDigitalInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/ChannelSwappedEventArgs.h"
#include "hardware/manager/events/ProbeEventArgs.h"
#include "hardware/measurements/ICustomTimer.h"
#include "hardware/measurements/IInterfaceChannel.h"

#include <QAction>
#include <QApplication>
#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalMapper>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int MoveEarlierText = 17037;
constexpr int MoveLaterText = 17038;
constexpr int RemoveStepText = 17039;
constexpr int RemoveAllStepsText = 17040;
constexpr int PlaceholderStepText = 17041;
constexpr int SequencePanelText = 17042;
constexpr int InputsPanelText = 17043;
// The test kinds that ICustomTimer::GetTest reports; they are translated to and from the blocked
// flag of a TimerInput.
constexpr int BlockedKind = 1;
constexpr int UnblockedKind = 2;
constexpr int InputItemWidth = 100;
constexpr int MinimumRowHeight = 90;
constexpr Qt::Alignment StepAlignment = Qt::AlignLeft | Qt::AlignTop;

// Gives the disabled state a picture of its own; otherwise Qt would derive one from the normal
// picture.
QIcon TwoStateIcon(const QString& normal, const QString& disabled)
{
    QIcon icon;
    icon.addFile(ZResourceManager::GetImagePath(normal), QSize(16, 16), QIcon::Normal);
    icon.addFile(ZResourceManager::GetImagePath(disabled), QSize(16, 16), QIcon::Disabled);
    return icon;
}

QHBoxLayout* RowLayout(QFrame* row)
{
    // The cast holds because BuildPanel gives each row a QHBoxLayout.
    return static_cast<QHBoxLayout*>(row->layout());
}

// The row's scroll area shows its items whole: it has no vertical scroll bar.
void FitRowHeight(QFrame* row)
{
    // QScrollArea::setWidget makes the row a child of the viewport, so the scroll area is two
    // parents up. A row outside a scroll area is left as it is.
    QWidget* viewport = row->parentWidget();
    auto* scroll = viewport ? qobject_cast<QScrollArea*>(viewport->parentWidget()) : nullptr;
    if (!scroll)
        return;
    // Room for the horizontal scroll bar is always included, so its appearance cuts nothing off.
    // With a row hint of 80, a bar of 17 and a frame of 1, the height is 80 + 17 + 2 = 99; a row
    // hint of 60 gives 79 and the minimum of 90 stands.
    const int needed = row->sizeHint().height() + scroll->horizontalScrollBar()->sizeHint().height()
        + 2 * scroll->frameWidth();
    scroll->setMinimumHeight(std::max(MinimumRowHeight, needed));
}

} // namespace

CustomTimerWidget::CustomTimerWidget(QWidget* parent)
    : QWidget(parent)
    , mStateMapper(new QSignalMapper(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(BuildPanel(InputsPanelText, mInputsRow));

    auto* barRow = new QHBoxLayout;
    barRow->setSpacing(10);
    barRow->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QToolBar(this);
    bar->setIconSize(QSize(24, 24));
    bar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    QIcon earlier = TwoStateIcon(
        QStringLiteral("page_PreviousPage.ico"), QStringLiteral("page_PreviousPageDisable.ico"));
    QIcon later
        = TwoStateIcon(QStringLiteral("page_NextPage.ico"), QStringLiteral("page_NextPageDisable.ico"));
    // A horizontal layout is mirrored in right-to-left languages, so the earlier step lies to the
    // right. Only the pictures are swapped; the buttons keep their slots.
    if (QApplication::layoutDirection() == Qt::RightToLeft)
        std::swap(earlier, later);
    mMoveEarlierButton = AddToolButton(bar, MoveEarlierText, earlier, &CustomTimerWidget::OnMoveItemEarlier);
    mMoveLaterButton = AddToolButton(bar, MoveLaterText, later, &CustomTimerWidget::OnMoveItemLater);
    mRemoveButton = AddToolButton(bar, RemoveStepText,
        QIcon(ZResourceManager::GetImagePath(QStringLiteral("general_Delete.ico"))),
        &CustomTimerWidget::OnRemoveItem);
    mRemoveAllButton = AddToolButton(bar, RemoveAllStepsText,
        QIcon(ZResourceManager::GetImagePath(QStringLiteral("WBDeletePage.ico"))),
        &CustomTimerWidget::OnRemoveAllItems);
    barRow->addWidget(bar, 0, Qt::AlignLeft | Qt::AlignVCenter);
    layout->addLayout(barRow);

    layout->addWidget(BuildPanel(SequencePanelText, mSequenceRow));
    // The items receive this mapper when they are built, so one connection serves the state menus
    // of all inputs.
    connect(mStateMapper, &QSignalMapper::mappedObject, this, &CustomTimerWidget::OnStateAction);
    UpdateButtons();

    // Without a hub the widget still edits, but it follows no device changes.
    if (OrvikHardware* hub = OrvikHardware::AvailableInstance()) {
        hub->OnProbeChanged.AddHandler(ZTwoArgDelegate(this, &CustomTimerWidget::OnProbeChanged));
        hub->OnChannelSwapped.AddHandler(ZTwoArgDelegate(this, &CustomTimerWidget::OnChannelSwapped));
    }
}

CustomTimerWidget::~CustomTimerWidget()
{
    // Takes back what the constructor registered, so that the hub does not call a destroyed
    // widget.
    if (OrvikHardware* hub = OrvikHardware::AvailableInstance()) {
        hub->OnProbeChanged.RemoveHandler(ZTwoArgDelegate(this, &CustomTimerWidget::OnProbeChanged));
        hub->OnChannelSwapped.RemoveHandler(ZTwoArgDelegate(this, &CustomTimerWidget::OnChannelSwapped));
    }
    mInputs.clear();
}

// Builds a label above a horizontally scrolling row and hands the row back through the reference.
// The panel owns the label and the scroll area, and the scroll area owns the row.
QFrame* CustomTimerWidget::BuildPanel(int labelText, QFrame*& row)
{
    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::NoFrame);
    panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    auto* layout = new QVBoxLayout(panel);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(ZResourceManager::GetString(labelText), panel);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    auto* scroll = new QScrollArea(panel);
    scroll->setObjectName(QStringLiteral("WizardTimingGroupBox"));
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    scroll->setMinimumHeight(MinimumRowHeight);
    row = new QFrame(scroll);
    row->setFrameShape(QFrame::NoFrame);
    row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setSpacing(0);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    // Keeps the items packed at the start; the items stand before it.
    rowLayout->addStretch(1);
    scroll->setWidget(row);
    layout->addWidget(label);
    layout->addWidget(scroll);
    return panel;
}

QToolButton* CustomTimerWidget::AddToolButton(
    QToolBar* bar, int text, const QIcon& icon, void (CustomTimerWidget::*slot)())
{
    auto* button = new QToolButton(bar);
    button->setIcon(icon);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setAutoRaise(true);
    button->setToolTip(ZResourceManager::GetString(text));
    connect(button, &QToolButton::clicked, this, slot);
    bar->addWidget(button);
    return button;
}

// Collects the item widgets in layout order; the closing stretch has no widget and drops out. The
// result is a separate list, so callers may remove items from the layout while they loop over it.
QList<TimingSequenceItemWidget*> CustomTimerWidget::ItemsOf(QFrame* row)
{
    QList<TimingSequenceItemWidget*> items;
    QLayout* layout = row->layout();
    for (int index = 0; index < layout->count(); ++index) {
        if (auto* item = qobject_cast<TimingSequenceItemWidget*>(layout->itemAt(index)->widget()))
            items.append(item);
    }
    return items;
}

QList<TimingSequenceItemWidget*> CustomTimerWidget::GetInputItems() const
{
    return ItemsOf(mInputsRow);
}

QList<TimingSequenceItemWidget*> CustomTimerWidget::GetStepItems() const
{
    return ItemsOf(mSequenceRow);
}

// Empty when there is no hub or no digital interface, in which case AddPickedStep accepts no step.
QVector<Korvel::IInterfaceChannel*> CustomTimerWidget::TimingChannels()
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    OrvikDigitalInterface* digital = hub ? hub->GetDigitalInterface() : nullptr;
    return digital ? digital->GetDigitalChannels() : QVector<Korvel::IInterfaceChannel*>();
}

// Rebuilds the row of inputs and the lookup by channel; the steps already in the sequence are not
// touched.
void CustomTimerWidget::SetInputs(const QVector<TimerInput>& inputs)
{
    // Read before the old items are removed, because the resize below reuses this height.
    const QSize hint = mInputsRow->sizeHint();
    for (TimingSequenceItemWidget* item : ItemsOf(mInputsRow)) {
        mInputsRow->layout()->removeWidget(item);
        item->close();
    }
    mInputs.clear();
    for (int index = 0; index < inputs.size(); ++index) {
        auto* item = new TimingSequenceItemWidget(inputs[index], mStateMapper, mInputsRow);
        RowLayout(mInputsRow)->insertWidget(index, item, 0, Qt::AlignLeft);
        // Keyed by channel: if two inputs share one, both get an item but the lookup keeps the
        // later input.
        mInputs.insert(inputs[index].channel, inputs[index]);
    }
    // Four inputs make the row 100 * 4 + 3 = 403 wide.
    mInputsRow->resize(InputItemWidth * inputs.size() + 3, hint.height());
    FitRowHeight(mInputsRow);
    mInputsPresent = true;
}

// With three steps, selecting index 0 allows only a move later, index 1 both moves and index 2
// only a move earlier. Removing all steps depends on the count alone, not on a selection.
void CustomTimerWidget::UpdateButtons()
{
    if (mSelectedStep) {
        const int index = IndexOfSelected();
        if (index >= 0) {
            mMoveEarlierButton->setEnabled(index > 0);
            mMoveLaterButton->setEnabled(index < mStepCount - 1);
            mRemoveButton->setEnabled(true);
        }
    } else {
        mMoveEarlierButton->setEnabled(false);
        mMoveLaterButton->setEnabled(false);
        mRemoveButton->setEnabled(false);
    }
    mRemoveAllButton->setEnabled(mStepCount > 0);
}

int CustomTimerWidget::IndexOfSelected() const
{
    // The layout index equals the step's position, because the steps stand first and the stretch
    // last.
    return mSelectedStep ? mSequenceRow->layout()->indexOf(mSelectedStep) : -1;
}

void CustomTimerWidget::OnNewStateSelected(const QString& nameState)
{
    TimerInput step;
    if (!TimerInput::FromNameState(nameState, TimingChannels(), step))
        return;
    AddPickedStep(step);
}

void CustomTimerWidget::OnStateAction(QObject* action)
{
    auto* stateAction = qobject_cast<QAction*>(action);
    // Only an action that carries a TimerInput adds a step; any other mapped object is ignored.
    if (stateAction && stateAction->data().canConvert<TimerInput>())
        AddPickedStep(stateAction->data().value<TimerInput>());
}

void CustomTimerWidget::AddPickedStep(const TimerInput& step)
{
    // The channels are asked for at the moment of the pick, so a menu entry whose channel has
    // meanwhile gone adds nothing.
    if (!step.channel || !TimingChannels().contains(step.channel)) {
        qDebug().noquote()
            << QStringLiteral("The step of \"%1\" names no timing channel; it is not added").arg(step.name);
        return;
    }
    AddStep(step, false);
}

// Appends without checking the channel, which lets LoadTimer add placeholders for channels that
// are not among the inputs.
void CustomTimerWidget::AddStep(const TimerInput& step, bool placeholder)
{
    const bool wasEmpty = mStepCount == 0;
    auto* item = new TimingSequenceItemWidget(step, placeholder, mSequenceRow);
    // The count before the increment is the index of the stretch, so the new item lands after the
    // last step and before the stretch.
    RowLayout(mSequenceRow)->insertWidget(mStepCount, item, 0, StepAlignment);
    ++mStepCount;
    if (placeholder)
        ++mPlaceholderCount;
    connect(item, &TimingSequenceItemWidget::sequenceItemPressed, this,
        &CustomTimerWidget::OnSequenceItemPressed);
    FitRowHeight(mSequenceRow);
    UpdateButtons();
    if (wasEmpty)
        emit timerValidityChanged();
    emit timerStateChanged();
}

// Keeps at most one step selected. Pressing the selected step again leaves it selected, and a null
// item clears the selection.
void CustomTimerWidget::OnSequenceItemPressed(TimingSequenceItemWidget* item)
{
    if (mSelectedStep)
        mSelectedStep->SetSelected(false);
    mSelectedStep = item;
    if (mSelectedStep)
        mSelectedStep->SetSelected(true);
    UpdateButtons();
}

// Swaps the selected step with the one next to it. With A, B, C and B selected, moving by 1 takes
// C out and inserts it at index 1, giving A, C, B; moving by -1 takes A out, B slides to 0 and A
// goes in at 1, giving B, A, C.
void CustomTimerWidget::MoveSelected(int by)
{
    const int index = IndexOfSelected();
    const int other = index + by;
    // Covers a missing selection and both ends of the sequence; the upper bound also keeps the
    // stretch from being taken.
    if (index < 0 || other < 0 || other >= mStepCount)
        return;
    // The neighbour changes places, so the selected item stays the same widget.
    QLayoutItem* neighbour = mSequenceRow->layout()->takeAt(other);
    QWidget* widget = neighbour->widget();
    // takeAt hands over the layout item, which must be deleted here; the widget is not deleted
    // with it and stays a child of the row.
    delete neighbour;
    RowLayout(mSequenceRow)->insertWidget(index, widget, 0, StepAlignment);
    emit timerStateChanged();
    UpdateButtons();
}

void CustomTimerWidget::OnMoveItemEarlier()
{
    MoveSelected(-1);
}

void CustomTimerWidget::OnMoveItemLater()
{
    MoveSelected(1);
}

void CustomTimerWidget::OnRemoveItem()
{
    if (!mSelectedStep)
        return;
    // Read now, because the selection is cleared before the placeholder count is adjusted.
    const bool placeholder = mSelectedStep->IsPlaceholder();
    mSequenceRow->layout()->removeWidget(mSelectedStep);
    mSelectedStep->close();
    // No other step becomes selected, which is why the move and remove buttons are switched off
    // below.
    mSelectedStep = nullptr;
    --mStepCount;
    if (placeholder)
        --mPlaceholderCount;
    mMoveEarlierButton->setEnabled(false);
    mMoveLaterButton->setEnabled(false);
    mRemoveButton->setEnabled(false);
    mRemoveAllButton->setEnabled(mStepCount > 0);
    // The last placeholder gone can make the sequence valid, as the last step gone makes it invalid.
    if (mStepCount == 0 || (placeholder && mPlaceholderCount == 0))
        emit timerValidityChanged();
    emit timerStateChanged();
}

// Empties the sequence and emits both signals even if it was empty already. LoadTimer and Reset
// use it as well, so they emit them too.
void CustomTimerWidget::OnRemoveAllItems()
{
    for (TimingSequenceItemWidget* item : ItemsOf(mSequenceRow)) {
        mSequenceRow->layout()->removeWidget(item);
        item->close();
    }
    mStepCount = 0;
    mPlaceholderCount = 0;
    mSelectedStep = nullptr;
    mMoveEarlierButton->setEnabled(false);
    mMoveLaterButton->setEnabled(false);
    mRemoveButton->setEnabled(false);
    mRemoveAllButton->setEnabled(false);
    emit timerValidityChanged();
    emit timerStateChanged();
}

// Listeners are called while the steps are still going in: a timer with three readable tests emits
// timerStateChanged four times, once for the clearing and once per step.
bool CustomTimerWidget::LoadTimer(Korvel::ICustomTimer* timer)
{
    if (!timer)
        return false;
    OnRemoveAllItems();
    // A name that is not empty is also what lets OnChannelSwapped act.
    mTimerName = TimerRef::Of(timer).GetName();
    for (int index = 0; index < timer->GetTestCount(); ++index) {
        Korvel::IInterfaceChannel* channel = nullptr;
        int kind = 0;
        if (!timer->GetTest(index, &channel, &kind))
            continue;
        const auto input = mInputs.constFind(channel);
        // The timer uses a channel that is not among the inputs. The step is still shown, and it
        // keeps the timer's channel, but a sequence with a placeholder is not valid.
        const bool placeholder = input == mInputs.constEnd();
        TimerInput step = placeholder ? TimerInput(ZResourceManager::GetString(PlaceholderStepText), channel,
                              TimerInput::PhotogateId, false)
                                      : input.value();
        // The stored input describes only the channel and its device; whether the gate is blocked
        // belongs to the single step.
        step.blocked = kind == BlockedKind;
        AddStep(step, placeholder);
    }
    return true;
}

// Drops the timer's name and the steps but keeps the row of inputs, ready for a new sequence.
void CustomTimerWidget::Reset()
{
    mTimerName.clear();
    OnRemoveAllItems();
    mInputsPresent = true;
}

// The list is emptied first, so it holds nothing old when the result is false. Placeholders are
// included.
bool CustomTimerWidget::GetSequence(QVector<TimerInput>& sequence) const
{
    sequence.clear();
    for (TimingSequenceItemWidget* item : ItemsOf(mSequenceRow))
        sequence.append(item->GetInput());
    return !sequence.isEmpty();
}

// Compares the count, then channel and kind step by step; names and device ids play no part. No
// timer counts as no difference.
bool CustomTimerWidget::SequenceDiffers(Korvel::ICustomTimer* timer, const QVector<TimerInput>& sequence)
{
    if (!timer)
        return false;
    // Equal counts are also what make the indexing in the loop valid.
    if (timer->GetTestCount() != sequence.size())
        return true;
    for (int index = 0; index < sequence.size(); ++index) {
        Korvel::IInterfaceChannel* channel = nullptr;
        int kind = 0;
        // A test that cannot be read counts as a difference.
        if (!timer->GetTest(index, &channel, &kind))
            return true;
        if (channel != sequence[index].channel
            || kind != (sequence[index].blocked ? BlockedKind : UnblockedKind))
            return true;
    }
    return false;
}

bool CustomTimerWidget::IsValid() const
{
    return mStepCount > 0 && mInputsPresent && mPlaceholderCount == 0;
}

// Marks the row's items of one channel when its probe type is 0, or when there is no channel, and
// unmarks them otherwise. The result is false only if such an item names a device; it is true when
// no item matches.
bool CustomTimerWidget::UpdateProbeState(QFrame* row, Korvel::IInterfaceChannel* channel)
{
    const int probe = channel ? channel->GetProbeType() : 0;
    bool present = true;
    for (TimingSequenceItemWidget* item : ItemsOf(row)) {
        if (item->IsPlaceholder() || item->GetInput().channel != channel)
            continue;
        item->SetWarningShown(probe == 0);
        if (item->GetInput().deviceId != 0 && probe == 0)
            present = false;
    }
    return present;
}

// Gives the items of the old channel the new input and tells whether there were any. Placeholders
// and items without a device id stay as they are.
bool CustomTimerWidget::RetargetItems(
    QFrame* row, Korvel::IInterfaceChannel* oldChannel, const TimerInput& input)
{
    bool changed = false;
    for (TimingSequenceItemWidget* item : ItemsOf(row)) {
        if (item->IsPlaceholder() || item->GetInput().channel != oldChannel || item->GetInput().deviceId == 0)
            continue;
        item->SetInput(input, mStateMapper);
        changed = true;
    }
    return changed;
}

void CustomTimerWidget::OnProbeChanged(Korvel::IKorvel&, Korvel::ProbeEventArgs& args)
{
    const bool wasPresent = mInputsPresent;
    // Channels that are not among the inputs are ignored.
    if (mInputs.contains(args.mChannel)) {
        UpdateProbeState(mSequenceRow, args.mChannel);
        // The steps were only marked above; the flag comes from the row of inputs.
        mInputsPresent = UpdateProbeState(mInputsRow, args.mChannel);
    }
    if (mInputsPresent != wasPresent)
        emit timerValidityChanged();
}

void CustomTimerWidget::OnChannelSwapped(Korvel::IKorvel&, Korvel::ChannelSwappedEventArgs& args)
{
    // Acts only while a named timer is loaded, and only if the channel that was left is one of the
    // inputs.
    if (mTimerName.isEmpty() || !args.mToChannel || !mInputs.contains(args.mFromChannel))
        return;
    const TimerInput input(
        args.mToChannel->GetProbeLabel(), args.mToChannel, args.mToChannel->GetProbeType(), false);
    // From now on probe events of the new channel pass the lookup in OnProbeChanged.
    mInputs.insert(args.mToChannel, input);
    RetargetItems(mSequenceRow, args.mFromChannel, input);
    mInputsPresent = RetargetItems(mInputsRow, args.mFromChannel, input);
}
