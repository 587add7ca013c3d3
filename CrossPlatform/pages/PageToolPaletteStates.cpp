/*
 * Drives the opening and closing of tools with a state machine whose input is the toggled signal
 * of the palette's buttons. Each entry slot throws away its state's transitions and builds new
 * ones from the buttons checked at that moment, so the checks are the real record of what is open.
 * Single and multiple selection share the five states and differ in the transitions that
 * mMultiToolSelect chooses. The slides that show or hide a button run apart from the machine and
 * are tracked in mButtonSlides until they finish.
 */
#include "CrossPlatform/pages/PageToolPalette.h"

#include "CrossPlatform/workbook/ToggleMultiToolStateCommand.h"
#include "CrossPlatform/workbook/ToggleSingleToolStateCommand.h"
#include "CrossPlatform/workbook/WorkbookPageTool.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>
#include <QSignalBlocker>
#include <QSignalTransition>
#include <QState>
#include <QStateMachine>

namespace {
// Milliseconds. A button that slides in grows for 500 and then blinks for 1000, so the whole group
// takes 1500.
constexpr int ButtonSlideDuration = 500;
constexpr int ButtonBlinkDuration = 1000;

// No workspace counts as not loading.
bool LoadingExperiment()
{
    const IWorkspace* workspace = GetCurrentWorkspace();
    return workspace && workspace->IsLoadingExperiment();
}
} // namespace

// The step must be above zero, or the loop never ends. A step of 0.25 sets 0, 0.5, 0, 0.5, 0 at 0,
// 0.25, 0.5, 0.75 and 1; the last line then replaces the key at 1, so the blink ends fully opaque.
void PageToolPalette::SetBlinkKeys(QPropertyAnimation& animation, double step)
{
    bool dark = true;
    for (int i = 0; i * step <= 1.0; ++i) {
        animation.setKeyValueAt(i * step, dark ? 0.0 : 0.5);
        dark = !dark;
    }
    animation.setKeyValueAt(1.0, 1.0);
}

void PageToolPalette::ReplaceStateMachine(bool start)
{
    if (mStateMachine) {
        // Blocked before the stop, so that the old machine sends no stopped signal to this
        // palette.
        mStateMachine->blockSignals(true);
        mStateMachine->stop();
        // The states and their transitions are children of the machine and go with it. The state
        // pointers dangle until BuildStates sets them again.
        delete mStateMachine;
    }
    mStateMachine = new QStateMachine;
    connect(mStateMachine, &QStateMachine::stopped, this, &PageToolPalette::SlotStateMachineStopped,
        Qt::QueuedConnection);
    BuildStates();
    if (start)
        StartStateMachine();
}

void PageToolPalette::StartStateMachine()
{
    mStateMachine->start();
    // The machine posts its start to itself; delivered now, the first state has been entered when the
    // palette shows, so a click right after showing already opens its tool.
    QCoreApplication::sendPostedEvents(mStateMachine, QEvent::MetaCall);
}

// Creates the states without transitions, as each entered slot adds its own. The geometries come
// last because UpdateStateGeometries uses three of the states as soon as mStateMachine is set.
void PageToolPalette::BuildStates()
{
    mInitialState = new QState(mStateMachine);
    mOneToolOpenedState = new QState(mStateMachine);
    mMultipleToolsOpenState = new QState(mStateMachine);
    mOpenAnotherToolState = new QState(mStateMachine);
    mCloseState = new QState(mStateMachine);
    connect(mInitialState, &QState::entered, this, &PageToolPalette::SlotInitialStateEntered);
    connect(mOneToolOpenedState, &QState::entered, this, &PageToolPalette::SlotOneToolOpenedEntered);
    connect(mOneToolOpenedState, &QState::exited, this, &PageToolPalette::SlotOneToolOpenedExited);
    connect(mMultipleToolsOpenState, &QState::entered, this, &PageToolPalette::SlotMultipleToolsOpen);
    connect(mOpenAnotherToolState, &QState::entered, this, &PageToolPalette::SlotOpenAnotherTool);
    connect(mCloseState, &QState::entered, this, &PageToolPalette::SlotCloseStateEntered);
    connect(mCloseState, &QState::exited, this, &PageToolPalette::SlotCloseStateExited);
    connect(mCloseState, &QState::propertiesAssigned, this, &PageToolPalette::SlotClosePropertiesAssigned);
    mStateMachine->setInitialState(mInitialState);
    UpdateStateGeometries();
}

// Entry slots call this first; otherwise each new entry would add a second set of transitions to
// the old one. transitions() returns a list of its own, so removing during the loop does not
// disturb it, and removeTransition leaves the deleting to the caller.
void PageToolPalette::ClearTransitions(QState* state)
{
    for (QAbstractTransition* transition : state->transitions()) {
        state->removeTransition(transition);
        delete transition;
    }
}

void PageToolPalette::AddToggleTransition(
    QState* from, QAbstractState* to, int position, QPropertyAnimation* slide)
{
    // A negative position gives a transition without a trigger, taken as soon as the state has
    // been entered. Any other position must be a valid index into mButtons.
    QAbstractTransition* transition = position < 0
        ? from->addTransition(to)
        : from->addTransition(mButtons.at(position), &QAbstractButton::toggled, to);
    // A transition does not own its animations, so the shared slide outlives the transitions that
    // ClearTransitions deletes.
    if (slide)
        transition->addAnimation(slide);
}

QRect PageToolPalette::GeometryOfWidth(int width) const
{
    QRect rect = geometry();
    // Right to left, the right edge stays put and the left one moves. QRect's right edge is
    // inclusive, hence the + 1: with right 399 and width 40, left becomes 360.
    if (layoutDirection() == Qt::RightToLeft)
        rect.setLeft(rect.right() - width + 1);
    else
        rect.setWidth(width);
    return rect;
}

QRect PageToolPalette::OpenGeometry() const
{
    return GeometryOfWidth(mButtonColumnSize.width() + mToolAreaWidth);
}

QRect PageToolPalette::ClosedGeometry() const
{
    return GeometryOfWidth(mButtonColumnSize.width());
}

// Assigning the same property again replaces the state's earlier value, so this can be repeated
// whenever a width changes.
void PageToolPalette::UpdateStateGeometries()
{
    if (!mStateMachine)
        return;
    mOneToolOpenedState->assignProperty(this, "geometry", OpenGeometry());
    mMultipleToolsOpenState->assignProperty(this, "geometry", OpenGeometry());
    mCloseState->assignProperty(this, "geometry", ClosedGeometry());
}

// Showing is skipped while the palette is hidden, but hiding still happens. A tool whose parent is
// not mToolFrame is left alone.
void PageToolPalette::ShowToolWidgetAt(int position, bool visible)
{
    QWidget* tool = GetToolAt(position);
    if (!tool || (visible && !isVisible()))
        return;
    if (tool->parentWidget() == mToolFrame)
        tool->setVisible(visible);
}

// Chooses the first real state from the checks. No checked button leads to the close state, one to
// the one-tool state, and two or more, possible only with multiple selection, to the
// multiple-tools state.
void PageToolPalette::SlotInitialStateEntered()
{
    ClearTransitions(mInitialState);
    int count = 0;
    if (mMultiToolSelect) {
        for (QAbstractButton* button : mButtons)
            count += button->isChecked() ? 1 : 0;
    } else {
        mCurrentTool = -1;
        for (int position = 0; position < mButtons.size(); ++position) {
            QAbstractButton* button = mButtons.at(position);
            if (!button->isChecked())
                continue;
            // With single selection the first checked button wins. If 2 and 4 are checked,
            // mCurrentTool becomes 2, 4 is unchecked without a signal and the count is 1.
            if (mCurrentTool < 0) {
                mCurrentTool = position;
                count = 1;
            } else {
                const QSignalBlocker blocker(button);
                button->setChecked(false);
            }
        }
    }
    mOpen = count > 0;
    if (count > 0)
        AddToggleTransition(
            mInitialState, count == 1 ? mOneToolOpenedState : mMultipleToolsOpenState, -1, mInitialSlide);
    else
        AddToggleTransition(mInitialState, mCloseState, -1, nullptr);
    if (mOpen)
        mInitialState->assignProperty(this, "geometry", OpenGeometry());
}

void PageToolPalette::SlotOneToolOpenedEntered()
{
    ClearTransitions(mOneToolOpenedState);
    if (!mToolArea->isVisible() || !isVisible()) {
        LimitToolAreaWidth(true, true);
        mToolArea->show();
    }
    for (int position = 0; position < mButtons.size(); ++position) {
        // The open tool's own button leads to closing. Another button adds a tool with multiple
        // selection, or replaces the open one by way of mOpenAnotherToolState.
        if (mButtons.at(position)->isChecked()) {
            if (mCurrentTool < 0)
                mCurrentTool = position;
            ShowToolWidgetAt(position, true);
            AddToggleTransition(mOneToolOpenedState, mCloseState, position, mToolAreaSlide);
        } else {
            ShowToolWidgetAt(position, false);
            AddToggleTransition(mOneToolOpenedState,
                mMultiToolSelect ? mMultipleToolsOpenState : mOpenAnotherToolState, position, nullptr);
        }
    }
    mOneToolOpenedState->assignProperty(this, "geometry", OpenGeometry());
}

void PageToolPalette::SlotOneToolOpenedExited()
{
}

// A state passed through at once to bring checks and tools into line. With single selection and
// tool 1 open, a press on 3 unchecks 1, stores it in mPreviousTool and sets mCurrentTool to -1;
// SlotOneToolOpenedEntered then makes it 3.
void PageToolPalette::SlotOpenAnotherTool()
{
    ClearTransitions(mOpenAnotherToolState);
    if (!mMultiToolSelect && mCurrentTool >= 0) {
        QAbstractButton* current = mButtons.at(mCurrentTool);
        // Keeps this uncheck from being announced as a toggle of its own.
        const QSignalBlocker blocker(current);
        current->setChecked(false);
        mPreviousTool = mCurrentTool;
        mCurrentTool = -1;
    }
    for (int position = 0; position < mButtons.size(); ++position)
        ShowToolWidgetAt(position, mButtons.at(position)->isChecked());
    AddToggleTransition(
        mOpenAnotherToolState, mMultiToolSelect ? mMultipleToolsOpenState : mOneToolOpenedState, -1, nullptr);
}

void PageToolPalette::SlotMultipleToolsOpen()
{
    ClearTransitions(mMultipleToolsOpenState);
    QList<int> checked;
    for (int position = 0; position < mButtons.size(); ++position) {
        if (mButtons.at(position)->isChecked())
            checked.append(position);
        else
            AddToggleTransition(mMultipleToolsOpenState, mOpenAnotherToolState, position, nullptr);
    }
    for (int position : checked) {
        // With exactly two tools open, unchecking either leaves one, so the next state is the
        // one-tool state. From three on, a toggle goes through mOpenAnotherToolState, which sets
        // each tool's visibility from its check and comes back here.
        if (checked.size() == 2) {
            ShowToolWidgetAt(position, true);
            AddToggleTransition(mMultipleToolsOpenState, mOneToolOpenedState, position, nullptr);
        } else {
            AddToggleTransition(mMultipleToolsOpenState, mOpenAnotherToolState, position, nullptr);
        }
    }
    mMultipleToolsOpenState->assignProperty(this, "geometry", OpenGeometry());
}

// Forgets the current and the previous tool, so the next press starts afresh: whichever button it
// is, it leads to the one-tool state with the slide.
void PageToolPalette::SlotCloseStateEntered()
{
    ClearTransitions(mCloseState);
    mOpen = false;
    mCurrentTool = -1;
    mPreviousTool = -1;
    for (int position = 0; position < mButtons.size(); ++position)
        AddToggleTransition(mCloseState, mOneToolOpenedState, position, mToolAreaSlide);
    mCloseState->assignProperty(this, "geometry", ClosedGeometry());
}

void PageToolPalette::SlotCloseStateExited()
{
    mOpen = true;
}

// Runs once the closed geometry has been reached, after any slide, so the tools stay in view while
// the palette narrows.
void PageToolPalette::SlotClosePropertiesAssigned()
{
    // Also when the palette went meanwhile: a tool it still holds must not read as open.
    for (QWidget* tool : mToolWidgets) {
        if (tool && tool->parentWidget() == mToolFrame)
            tool->hide();
    }
    mToolArea->hide();
}

void PageToolPalette::SlotStateMachineStopped()
{
}

void PageToolPalette::SlotValueChanged(const QVariant& value)
{
    Q_UNUSED(value)
    if (mPinned)
        updateGeometry();
}

void PageToolPalette::SlideAnimationFinished()
{
}

// The transitions depend on this mode, so the machine is rebuilt rather than adjusted. Going from
// multiple to single keeps only the first checked tool, once SlotInitialStateEntered runs. A
// hidden palette or a loading experiment leaves the new machine unstarted.
void PageToolPalette::SetMultiToolSelect(bool value)
{
    mMultiToolSelect = value;
    if (mStateMachine)
        ReplaceStateMachine(!LoadingExperiment() && isVisible());
}

void PageToolPalette::SlotToolButtonClicked(int index)
{
    QWidget* tool = GetToolAt(index);
    if (!tool)
        return;
    emit SignalBringIntoView(tool);
    // A tool opened or closed by its button is no edit of the experiment: no undo step. A set-up that
    // opens one as part of its own step records the toggle itself.
    if (mRecordToggle) {
        QAbstractButton* button = mButtons.at(index);
        if (ZUndoStack* stack = ZUndoStack::Instance()) {
            if (mMultiToolSelect)
                stack->Push(new ToggleMultiToolStateCommand(button));
            else
                stack->Push(new ToggleSingleToolStateCommand(button, GetButton(mPreviousTool)));
        }
    }
    if (auto* pageTool = qobject_cast<WorkbookPageTool*>(tool))
        pageTool->OnToolButtonToggled();
}

// Does nothing for a button whose visibility the user has changed, nor when the button is already
// as asked and no slide runs.
void PageToolPalette::SlideToolButton(int position, bool show)
{
    QAbstractButton* button = GetButton(position);
    if (!button || IsVisibilityChangedByUser(position))
        return;
    const bool sliding = mButtonSlides.values().contains(button);
    const bool visible = !button->isHidden();
    if (!sliding && !show && visible) {
        // Unchecked with its signal, so that the machine closes the tool before its button
        // disappears.
        if (button->isChecked())
            button->toggle();
        auto* group = new QSequentialAnimationGroup(this);
        auto* shrink = new QPropertyAnimation(button, "maximumHeight", group);
        shrink->setDuration(ButtonSlideDuration);
        shrink->setStartValue(button->height());
        shrink->setEndValue(0);
        group->addAnimation(shrink);
        connect(group, &QAbstractAnimation::finished, this, &PageToolPalette::SlotButtonSlideCloseFinished);
        mButtonSlides.insert(group, button);
        group->start();
    } else if (!sliding && show && !visible) {
        button->setVisible(true);
        auto* group = new QSequentialAnimationGroup(this);
        auto* grow = new QPropertyAnimation(button, "maximumHeight", group);
        grow->setDuration(ButtonSlideDuration);
        grow->setStartValue(0);
        grow->setEndValue(button->sizeHint().height());
        group->addAnimation(grow);
        auto* blink = new QPropertyAnimation(button, "Alpha", group);
        blink->setDuration(ButtonBlinkDuration);
        SetBlinkKeys(*blink, 0.25);
        group->addAnimation(blink);
        connect(group, &QAbstractAnimation::finished, this, &PageToolPalette::SlotButtonSlideOpenFinished);
        mButtonSlides.insert(group, button);
        group->start();
    } else if (sliding) {
        // Carried out when the running slide ends.
        mPendingSlides.insert(button, position);
    }
}

void PageToolPalette::SlotButtonSlideCloseFinished()
{
    // The slide is taken out of mButtonSlides before anything else, because SlideToolButton would
    // otherwise still see the button as sliding and put the request off again. The group is the
    // sender of this signal, so it is deleted later, not here.
    auto* group = qobject_cast<QAbstractAnimation*>(sender());
    QAbstractButton* button = mButtonSlides.take(group);
    if (group)
        group->deleteLater();
    if (!button)
        return;
    // The slide left the maximum height at 0; without this the button would have no height when
    // shown again.
    button->setMaximumHeight(button->sizeHint().height());
    button->setVisible(button->isHidden());
    if (mPendingSlides.contains(button))
        SlideToolButton(mPendingSlides.take(button), true);
}

void PageToolPalette::SlotButtonSlideOpenFinished()
{
    auto* group = qobject_cast<QAbstractAnimation*>(sender());
    QAbstractButton* button = mButtonSlides.take(group);
    if (group)
        group->deleteLater();
    // A request that came during the opening slide is carried out now, as a closing one.
    if (button && mPendingSlides.contains(button))
        SlideToolButton(mPendingSlides.take(button), false);
}
