/*
 * Checks that the dialog's Retry button serves as an alternate button run by the edited object.
 * The object asks for it by signal and receives the press in its slot, and the dialog hides it
 * again whenever it is shown anew.
 */
#include "CrossPlatform/app/VelmarinButtonPropertySplitDialog.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// An edited object that offers the alternate button and counts its presses.
class AlternateButtonObject : public QObject
{
    Q_OBJECT

public:
    // Counts slot calls, so a doubled connection would show as 2 after one click.
    int mPresses = 0;

signals:
    void SignalShowAlternateButton(const QString& text);
    void SignalHideAlternateButton();

public slots:
    void SlotAlternateButtonPressed() { ++mPresses; }
};

// Null when the button box was built without Retry, so the test asserts on it before use.
QPushButton* Retry(const VelmarinButtonPropertySplitDialog& dialog)
{
    return dialog.GetButtonBox()->button(QDialogButtonBox::Retry);
}

} // namespace

TEST(VelmarinButtonPropertySplitDialogTest, OnlyObjectsThatSupportItShowTheAlternateButton)
{
    for (const bool supports : { false, true }) {
        AlternateButtonObject object;
        // The value 0 reads as false, yet the button must appear: having the property counts, not
        // its value.
        if (supports)
            object.setProperty("supportsAlternateButton", 0);
        VelmarinButtonPropertySplitDialog dialog(
            "Sensor", "", QDialogButtonBox::Ok | QDialogButtonBox::Retry);
        dialog.SetObjects({ { &object, false } });
        dialog.show();
        ASSERT_NE(Retry(dialog), nullptr);
        EXPECT_TRUE(Retry(dialog)->isHidden());

        // Both kinds of object emit the signal; without the property the dialog must ignore it.
        emit object.SignalShowAlternateButton("Calibrate");
        EXPECT_EQ(Retry(dialog)->isHidden(), !supports);
        if (!supports)
            continue;
        EXPECT_EQ(Retry(dialog)->text(), QStringLiteral("Calibrate"));
        Retry(dialog)->click();
        EXPECT_EQ(object.mPresses, 1);
        // Clicking OK reaches nothing of the object's.
        dialog.GetButtonBox()->button(QDialogButtonBox::Ok)->click();
        EXPECT_EQ(object.mPresses, 1);

        // Shown again, the dialog starts without it until the object asks once more.
        dialog.hide();
        dialog.show();
        EXPECT_TRUE(Retry(dialog)->isHidden());
        emit object.SignalShowAlternateButton("Zero");
        EXPECT_FALSE(Retry(dialog)->isHidden());
        emit object.SignalHideAlternateButton();
        EXPECT_TRUE(Retry(dialog)->isHidden());
    }
}

#include "VelmarinButtonPropertySplitDialogTest.moc"
