/*
 * Drives two slider buttons, a plain one and one with an on/off state, through an EditorHarness,
 * and checks value, change count and pop-up geometry. The answer for the pop-up is queued on
 * mAsker before the mouse event that opens it, so what holds only while the menu is open is
 * checked or recorded inside that callback. Edits made through the widget raise the change count,
 * while values given through Push move the slider or the check mark and leave the count alone.
 */
#include "tests/CrossPlatform/properties/ui/editors/EditorFixture.h"
#include "tests/support/properties/SliderDrag.h"

#include "CrossPlatform/properties/ZIntRangeButtonType.h"
#include "CrossPlatform/properties/ZIntRangeWithStateType.h"
#include "CrossPlatform/properties/ui/editors/ZIntRangeSliderWidget.h"
#include "CrossPlatform/properties/ui/editors/ZIntRangeWithStateSliderWidget.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZSlider.h"

#include <QFontMetrics>
#include <QLabel>
#include <QTest>

namespace {

// What the test saw of the pop-up while it ran.
struct PopupSeen
{
    // Stays null when the callback never ran, so tests assert on it before they trust the other
    // fields.
    QMenu* mMenu = nullptr;
    QRect mAtStart;
    QSize mHint;
    // No real height is -1, so the expected 0 cannot be mistaken for a pop-up that was never
    // shown.
    int mHeightOnShow = -1;
    bool mGrew = false;
};

QLabel* ValueLabelOf(QMenu& menu)
{
    // Takes the second label of that name; value() gives null when there are fewer than two, and
    // callers use the result unchecked.
    return menu.findChildren<QLabel*>(QStringLiteral("SliderText")).value(1);
}

ZSlider* SliderOfMenu(QMenu& menu)
{
    return menu.findChild<ZSlider*>(QStringLiteral("PropertySlider"));
}

} // namespace

class SliderButtonTest : public EditorTest
{
protected:
    // Shows the pop-up as the widget asker would and waits for its animation, at most 2 s.
    void AnswerPopup(PopupSeen& seen)
    {
        // The lambda keeps a reference to seen, which must therefore outlive the event that opens
        // the pop-up.
        mAsker.AnswerMenu("QMenu", [&seen](QMenu& menu) {
            seen.mMenu = &menu;
            // Geometry and hint are read before popup(), because showing the menu starts the
            // growth that changes its height.
            seen.mAtStart = menu.geometry();
            seen.mHint = menu.sizeHint();
            menu.popup(menu.pos());
            seen.mHeightOnShow = menu.height();
            // qWaitFor keeps the event loop running so the animation can advance; on a timeout it
            // returns false and mGrew stays false.
            seen.mGrew = QTest::qWaitFor([&] { return menu.height() == seen.mHint.height(); }, 2000);
            menu.hide();
            return nullptr;
        });
    }
    ZProperty* Item(bool time = false)
    {
        return mItems.Item("Opacity",
            { { "showSliderValue", true }, { "showDisplayName", true }, { "sliderValuesAreTime", time } });
    }
};

TEST_F(SliderButtonTest, ThePopUpOpensOnReleaseCentredBelowTheButtonAndGrowsFromHeightZero)
{
    const int widths[] = { 24, 600 };
    for (int width : widths) {
        SCOPED_TRACE(width);
        EditorHarness<ZIntRangeSliderWidget> button(
            Item(), QVariant::fromValue(ZIntRangeButtonType(0, 255, 128)));
        button->resize(width, 24);
        EXPECT_EQ(button->popupMode(), QToolButton::InstantPopup);
        // The asker's list carries over from one width to the next, so the press is judged against
        // the count taken just before it.
        const int asked = mAsker.Requests().size();
        Press(button.Get(), QPoint(5, 5));
        EXPECT_EQ(mAsker.Requests().size(), asked) << "not on the press";

        PopupSeen seen;
        AnswerPopup(seen);
        Release(button.Get(), QPoint(5, 5));
        ASSERT_NE(seen.mMenu, nullptr);
        const QPoint corner = button->mapToGlobal(QPoint(0, button->height() - 1));
        // For a hint 200 wide, a button of 24 puts the left edge 88 pixels left of the corner, and
        // a button of 600 puts it 200 pixels to the right.
        const int left = corner.x() - (seen.mHint.width() - width) / 2;
        EXPECT_EQ(seen.mAtStart, QRect(left, corner.y(), seen.mHint.width(), 0));
        EXPECT_EQ(mAsker.RequestsOf("QMenu").last().mPosition, QPoint(left, corner.y()));
        EXPECT_EQ(seen.mHeightOnShow, 0);
        EXPECT_TRUE(seen.mGrew);
        EXPECT_FALSE(button->isDown());
    }
}

TEST_F(SliderButtonTest, TheValueFollowsTheDraggedHandleAndPushedValuesMoveItQuietly)
{
    EditorHarness<ZIntRangeSliderWidget> button(Item(), QVariant::fromValue(ZIntRangeButtonType(0, 10, 2)));
    mAsker.AnswerMenu("QMenu", [&button](QMenu& menu) {
        ZSlider* slider = SliderOfMenu(menu);
        slider->resize(220, 24);
        EXPECT_FALSE(slider->hasTracking());
        // The last argument leaves the button held down, as the release is sent separately below.
        // Going from 2 over 3 and 4 to 5 gives three changes, although the slider's own tracking
        // is off.
        SliderDrag::Drag(slider, { 3, 4, 5 }, false);
        EXPECT_EQ(button.Changes(), 3);
        EXPECT_EQ(button->GetValue(), ZIntRangeButtonType(0, 10, 5));
        EXPECT_EQ(ValueLabelOf(menu)->text(), "5");
        SliderDrag::Send(
            slider, QEvent::MouseButtonRelease, SliderDrag::HandleCentre(slider, 5), Qt::NoButton);
        EXPECT_EQ(button.Changes(), 3) << "let go where the drag left it: nothing more";

        button.Push(QVariant::fromValue(ZIntRangeButtonType(0, 10, 9)));
        EXPECT_EQ(slider->value(), 9);
        EXPECT_EQ(button.Changes(), 3);

        SliderDrag::ClickAt(slider, SliderDrag::HandleCentre(slider, 1));
        EXPECT_EQ(button.Changes(), 4) << "a click in the groove jumps there at once";
        // The bound of 2 leaves one step of room for where the click puts the handle.
        EXPECT_LE(button->GetValue().mValue, 2);
        return nullptr;
    });
    Release(button.Get(), QPoint(2, 2));
    // The expectations above run only inside the callback, so this also proves that they ran at
    // all.
    EXPECT_EQ(mAsker.RequestsOf("QMenu").size(), 1);
}

TEST_F(SliderButtonTest, TheValueTextIsANumberOrATimeAndKeepsTheWidthOfTheFirstMaximum)
{
    // Times are read as milliseconds: 65000 is 1 minute 5 seconds, and the maximum of 100000 is 1
    // minute 40 seconds.
    const struct
    {
        const char* mName;
        bool mTime;
        const char* mText;
        const char* mMaximumText;
    } cases[] = {
        { "number", false, "65000", "100000" },
        { "time", true, "00:01:05.000", "00:01:40.000" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        EditorHarness<ZIntRangeSliderWidget> button(
            Item(c.mTime), QVariant::fromValue(ZIntRangeButtonType(0, 100000, 65000)));
        QMenu* popup = nullptr;
        mAsker.AnswerMenu("QMenu", [&popup](QMenu& menu) {
            popup = &menu;
            return nullptr;
        });
        Release(button.Get(), QPoint(2, 2));
        ASSERT_NE(popup, nullptr);
        QLabel* value = ValueLabelOf(*popup);
        EXPECT_EQ(value->text(), c.mText);
        // Equal minimum and maximum fix the label at the width of the first maximum's text in the
        // button's font.
        const int width = QFontMetrics(button->font()).boundingRect(c.mMaximumText).width();
        EXPECT_EQ(value->maximumWidth(), width);
        EXPECT_EQ(value->minimumWidth(), width);
        button.Push(QVariant::fromValue(ZIntRangeButtonType(0, 5, 3)));
        EXPECT_EQ(value->maximumWidth(), width) << "a new maximum keeps the width";
        EXPECT_EQ(value->textFormat(), Qt::PlainText);
    }
}

TEST_F(SliderButtonTest, TheWithStateButtonTogglesOnItsFaceAndOpensThePopUpFromItsArrow)
{
    ZProperty* item = Item();
    EditorHarness<ZIntRangeWithStateSliderWidget> button(
        item, QVariant::fromValue(ZIntRangeWithStateType(0, 10, 4, true)));
    button->resize(40, 24);
    EXPECT_EQ(button->popupMode(), QToolButton::MenuButtonPopup);
    EXPECT_TRUE(button->isCheckable());
    EXPECT_TRUE(button->isChecked());
    button->click();
    EXPECT_EQ(button.Changes(), 1);
    EXPECT_FALSE(button->GetValue().mState);

    PopupSeen seen;
    AnswerPopup(seen);
    // Here the press alone opens the pop-up; the plain button waits for the release.
    Press(button.Get(), ArrowPoint(button.Get()));
    ASSERT_EQ(seen.mMenu, button->menu());
    const QPoint corner = button->mapToGlobal(QPoint(0, button->height() - 1));
    EXPECT_EQ(seen.mAtStart.topLeft(), QPoint(corner.x() - (seen.mHint.width() - 40) / 2, corner.y()));
    EXPECT_EQ(seen.mHeightOnShow, 0);
    EXPECT_TRUE(seen.mGrew);

    mAsker.AnswerMenu("QMenu", [](QMenu& menu) {
        ZSlider* slider = SliderOfMenu(menu);
        slider->resize(220, 24);
        SliderDrag::Drag(slider, { 5, 6 });
        return nullptr;
    });
    Press(button.Get(), ArrowPoint(button.Get()));
    EXPECT_EQ(button->GetValue(), ZIntRangeWithStateType(0, 10, 6, false)) << "the switch stays";
    // One change from the click on the face and two from dragging 4 to 5 to 6.
    EXPECT_EQ(button.Changes(), 3);

    button.Push(QVariant::fromValue(ZIntRangeWithStateType(0, 10, 6, true)));
    EXPECT_TRUE(button->isChecked());
    EXPECT_EQ(button.Changes(), 3);
}
