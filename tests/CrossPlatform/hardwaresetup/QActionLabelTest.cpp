/*
 * Checks that a label copies text, visibility and enabled state from the first view-model action
 * added to it, and stops when that action is removed. The tests change the action and read the
 * label straight afterwards, with no event loop turn in between. Plain actions and later
 * view-model actions leave the label alone.
 */
#include "CrossPlatform/hardwaresetup/QActionLabel.h"
#include "CrossPlatform/controlbar/ViewModelAction.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

class QActionLabelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mLabel = new QActionLabel(&mWindow);
        // A child widget reports itself visible only while its window is shown, so the visibility
        // checks need this.
        mWindow.show();
    }
    QWidget mWindow;
    // Owned by mWindow as its parent, so the test does not delete it.
    QActionLabel* mLabel = nullptr;
};

TEST_F(QActionLabelTest, MirrorsTheFirstViewModelActionUntilItIsRemoved)
{
    ViewModelAction action(QStringLiteral("0.00 s"), nullptr);
    // Hidden before it is added: the label must take over the present state in addAction and not
    // wait for a change.
    action.setVisible(false);
    mLabel->addAction(&action);
    EXPECT_EQ(mLabel->text(), QStringLiteral("0.00 s"));
    EXPECT_FALSE(mLabel->isVisible());

    action.setVisible(true);
    action.setEnabled(false);
    EXPECT_TRUE(mLabel->isVisible());
    EXPECT_FALSE(mLabel->isEnabled());
    action.setText(QStringLiteral("1.00 s"));
    EXPECT_EQ(mLabel->text(), QStringLiteral("1.00 s"));

    // A second view-model action is not mirrored.
    ViewModelAction second(QStringLiteral("other"), nullptr);
    mLabel->addAction(&second);
    second.setText(QStringLiteral("other again"));
    EXPECT_EQ(mLabel->text(), QStringLiteral("1.00 s"));
    EXPECT_TRUE(mLabel->isVisible());

    mLabel->removeAction(&action);
    action.setText(QStringLiteral("2.00 s"));
    action.setVisible(false);
    EXPECT_EQ(mLabel->text(), QStringLiteral("1.00 s"));
    EXPECT_TRUE(mLabel->isVisible());
}

TEST_F(QActionLabelTest, ShowsMarkupAsPlainTextAndIgnoresPlainActions)
{
    QActionLabel other(&mWindow);
    QAction plain(QStringLiteral("plain"), nullptr);
    other.addAction(&plain);
    EXPECT_TRUE(other.text().isEmpty());

    ViewModelAction action(nullptr);
    mLabel->addAction(&action);
    action.setText(QStringLiteral("<b>Sensor</b>"));
    EXPECT_EQ(mLabel->textFormat(), Qt::PlainText);
    EXPECT_EQ(mLabel->text(), QStringLiteral("<b>Sensor</b>"));
}

// The control bar binds one rate action to two labels; a text set past the action's own signal stays
// unseen until the signal comes.
TEST_F(QActionLabelTest, TwoLabelsFollowOneActionAndItsTextOnlyThroughItsSignal)
{
    QActionLabel calibration(&mWindow);
    ViewModelAction rate(QStringLiteral("10 Hz"), nullptr);
    mLabel->addAction(&rate);
    calibration.addAction(&rate);
    rate.setText(QStringLiteral("20 Hz"));
    rate.setEnabled(false);
    for (QActionLabel* label : { mLabel, &calibration }) {
        EXPECT_EQ(label->text(), QStringLiteral("20 Hz"));
        EXPECT_FALSE(label->isEnabled());
    }

    // QAction::setText is not virtual, so the cast runs the base version and signalTextChanged is
    // not sent. The labels stay at 20 Hz until it is emitted by hand.
    static_cast<QAction&>(rate).setText(QStringLiteral("50 Hz"));
    EXPECT_EQ(mLabel->text(), QStringLiteral("20 Hz"));
    emit rate.signalTextChanged();
    EXPECT_EQ(mLabel->text(), QStringLiteral("50 Hz"));
    EXPECT_EQ(calibration.text(), QStringLiteral("50 Hz"));
}

} // namespace
