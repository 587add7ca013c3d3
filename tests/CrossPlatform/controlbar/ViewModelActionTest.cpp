/*
 * Checks that a ViewModelAction keeps its own signals, its Qt properties, its widgets and its
 * named states in step. Spies are attached once an action is set up, so their counts cover just
 * the calls under test. Two channels are told apart: the action's own signals, which repeat for an
 * equal value, and QAction's changed and toggled, which stay silent when a state brings nothing
 * new or moves the check mark. States are records handed over with AddState and later applied by
 * name.
 */
#include "CrossPlatform/controlbar/ViewModelAction.h"

#include <QIcon>
#include <QPixmap>
#include <QSignalSpy>
#include <QToolButton>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Every setter announces itself, changed value or not, so that a widget bound late still follows.
TEST(ViewModelActionTest, SettersEmitTheirSignalEvenWhenNothingChanges)
{
    ViewModelAction action(QStringLiteral("Record"), nullptr);
    QSignalSpy enabled(&action, &ViewModelAction::signalEnabledChanged);
    QSignalSpy visible(&action, &ViewModelAction::signalVisibleChanged);
    QSignalSpy text(&action, &ViewModelAction::signalTextChanged);
    QSignalSpy tag(&action, &ViewModelAction::signalTagChanged);

    // A new QAction is already enabled and visible, and the text equals the constructor's, so
    // these three calls change nothing and still have to be announced.
    action.setEnabled(true);
    action.setVisible(true);
    action.setText(QStringLiteral("Record"));
    action.setTag(7);
    action.setTag(7);

    // Stops the test on an empty spy, because the next line reads the first recorded emission.
    ASSERT_EQ(enabled.count(), 1);
    EXPECT_TRUE(enabled.at(0).at(0).toBool());
    EXPECT_EQ(visible.count(), 1);
    EXPECT_EQ(text.count(), 1);
    EXPECT_EQ(tag.count(), 2);
    EXPECT_EQ(action.GetTag().toInt(), 7);
    // The properties go through the same setters.
    action.setProperty("tag", QStringLiteral("x"));
    // Each property write adds one emission to the earlier ones: the tag goes from 2 to 3, the
    // text from 1 to 2.
    action.setProperty("text", QStringLiteral("Stop"));
    EXPECT_EQ(tag.count(), 3);
    EXPECT_EQ(text.count(), 2);
    EXPECT_EQ(action.GetText(), QStringLiteral("Stop"));
}

TEST(ViewModelActionTest, EnabledAndVisibilityReachEveryWidgetTheActionWasAddedTo)
{
    QWidget window;
    auto* frame = new QWidget(&window);
    auto* button = new QToolButton(&window);
    // A child widget counts as visible only while its window is shown; without this the checks for
    // hidden widgets would pass whatever the action did.
    window.show();
    ViewModelAction action(nullptr);
    // A plain QWidget does not take over the state of an action added to it, so the frame shows
    // that the action itself passes the state on.
    frame->addAction(&action);
    button->setDefaultAction(&action);

    action.setVisible(false);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_FALSE(button->isVisible());
    action.setEnabled(false);
    EXPECT_FALSE(frame->isEnabled());
    EXPECT_FALSE(button->isEnabled());
    action.setVisible(true);
    action.setEnabled(true);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(frame->isEnabled());
}

TEST(ViewModelActionTest, NamedStatesAreAddedOnceAndApplyOnlyTheirPresentFields)
{
    ViewModelAction action(QStringLiteral("before"), nullptr);
    action.setCheckable(true);
    action.setToolTip(QStringLiteral("tip"));
    // A value in a state counts only together with its mHas flag; here just the check mark is
    // present.
    ViewModelActionState playing;
    playing.mHasChecked = true;
    playing.mChecked = true;
    ViewModelActionState other;
    other.mHasText = true;
    other.mText = QStringLiteral("other");
    EXPECT_TRUE(action.AddState(QStringLiteral("Playing"), playing));
    // The name is taken, so the second record is refused and its text must not show up below.
    EXPECT_FALSE(action.AddState(QStringLiteral("Playing"), other));

    // Attached after setCheckable and setToolTip, which emit changed themselves and would spoil
    // the zero counts.
    QSignalSpy toggled(&action, &QAction::toggled);
    QSignalSpy changed(&action, &QAction::changed);
    QSignalSpy enabled(&action, &ViewModelAction::signalEnabledChanged);
    QSignalSpy text(&action, &ViewModelAction::signalTextChanged);
    EXPECT_FALSE(action.ApplyState(QStringLiteral("Paused")));
    EXPECT_TRUE(action.ApplyState(QStringLiteral("Playing")));

    EXPECT_TRUE(action.isChecked());
    // The check mark went from off to on without toggled or changed, which a plain setChecked
    // would have emitted. Slots connected to toggled therefore do not run when a state is applied.
    EXPECT_EQ(toggled.count(), 0);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(enabled.count(), 0);
    // The first record stayed: the text did not change.
    EXPECT_EQ(text.count(), 0);
    EXPECT_EQ(action.text(), QStringLiteral("before"));
    EXPECT_EQ(action.toolTip(), QStringLiteral("tip"));
}

TEST(ViewModelActionTest, AFullStateAppliesEveryField)
{
    ViewModelAction action(nullptr);
    action.setCheckable(true);
    ViewModelActionState state;
    state.mHasText = true;
    state.mText = QStringLiteral("Stop");
    state.mHasToolTip = true;
    state.mToolTip = QStringLiteral("Stop recording");
    state.mHasEnabled = true;
    // False here and for visibility differs from a new action's defaults, so the checks cannot
    // pass by accident.
    state.mEnabled = false;
    state.mHasVisible = true;
    state.mVisible = false;
    state.mHasChecked = true;
    state.mChecked = true;
    state.mHasTag = true;
    state.mTag = 3;
    action.AddState(QStringLiteral("StopRecording"), state);
    QSignalSpy tag(&action, &ViewModelAction::signalTagChanged);
    QSignalSpy visible(&action, &ViewModelAction::signalVisibleChanged);

    ASSERT_TRUE(action.ApplyState(QStringLiteral("StopRecording")));

    EXPECT_EQ(action.text(), QStringLiteral("Stop"));
    EXPECT_EQ(action.toolTip(), QStringLiteral("Stop recording"));
    EXPECT_FALSE(action.isEnabled());
    EXPECT_FALSE(action.isVisible());
    EXPECT_TRUE(action.isChecked());
    EXPECT_EQ(action.GetTag().toInt(), 3);
    EXPECT_EQ(tag.count(), 1);
    EXPECT_EQ(visible.count(), 1);
}

// A refresh applies the same state again and again: the icon it already shows is not set anew (which
// would make every tool button of the action take the whole action over again), while the state's
// other fields and signals are applied as always and a different icon still reaches the button.
TEST(ViewModelActionTest, ApplyingAStateAgainLeavesTheSameIconAloneAndShowsANewOne)
{
    QPixmap red(8, 8);
    red.fill(Qt::red);
    QPixmap blue(8, 8);
    blue.fill(Qt::blue);
    ViewModelAction action(nullptr);
    QToolButton button;
    button.setDefaultAction(&action);
    ViewModelActionState stop;
    stop.mHasIcon = true;
    stop.mIcon = QIcon(red);
    stop.mHasToolTip = true;
    stop.mToolTip = QStringLiteral("Stop");
    stop.mHasEnabled = true;
    stop.mEnabled = true;
    // A copy with another icon: when the states are swapped, the icon alone can cause a changed
    // signal.
    ViewModelActionState record = stop;
    record.mIcon = QIcon(blue);
    action.AddState(QStringLiteral("Stop"), stop);
    action.AddState(QStringLiteral("Record"), record);
    // The first application sets the icon and tooltip before the spies exist, so they count just
    // the repeats.
    ASSERT_TRUE(action.ApplyState(QStringLiteral("Stop")));
    QSignalSpy changed(&action, &QAction::changed);
    QSignalSpy enabled(&action, &ViewModelAction::signalEnabledChanged);

    ASSERT_TRUE(action.ApplyState(QStringLiteral("Stop")));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(enabled.count(), 1);
    EXPECT_EQ(button.icon().cacheKey(), stop.mIcon.cacheKey());

    ASSERT_TRUE(action.ApplyState(QStringLiteral("Record")));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(button.icon().cacheKey(), record.mIcon.cacheKey());
    EXPECT_EQ(action.icon().cacheKey(), record.mIcon.cacheKey());
    // An icon of the same pictures but other data is set, as before.
    action.ChangeIcon(QIcon(blue));
    // Icons are compared by cache key, and a newly built QIcon has its own key even for the same
    // pixmap, so the count goes from 1 to 2.
    EXPECT_EQ(changed.count(), 2);
    action.ChangeIcon(QIcon());
    EXPECT_TRUE(button.icon().isNull());
    action.ChangeIcon(QIcon());
    // Clearing the icon counts once, from 2 to 3; the second null icon equals the one already set
    // and adds nothing.
    EXPECT_EQ(changed.count(), 3);
}

} // namespace
