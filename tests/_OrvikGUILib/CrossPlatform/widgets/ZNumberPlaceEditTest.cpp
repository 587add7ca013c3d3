/*
 * Exercises a number field that steps its value at one decimal place and shows that place by
 * selecting its digit. A place is a power of ten: -2 stands for hundredths, 0 for ones, 2 for
 * hundreds. Keys, wheel turns and clicks are sent as Qt events, and signal spies count how the
 * field reports each sort of change. The digit is selected only while the field has the focus, so
 * the fixture waits for an active window before a test begins.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZNumberPlaceEdit.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDoubleValidator.h"
#include "tests/support/data/EnglishNumberTexts.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

// A place field with its digit shown, places -4 to 4, in a shown window.
class NumberPlaceEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UseEnglishNumberTexts();
        auto* layout = new QVBoxLayout(&mWindow);
        mEdit = new ZNumberPlaceEdit(&mWindow);
        layout->addWidget(mEdit);
        mEdit->SetPlaceRange(-4, 4);
        mEdit->SetDigitHighlight(true);
        mWindow.resize(240, 40);
        mWindow.show();
        mWindow.activateWindow();
        // A fatal failure in SetUp skips the test body, so a window that does not become active
        // within two seconds ends the test here rather than in puzzling selection errors.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&mWindow, 2000));
        mEdit->setFocus();
        ASSERT_TRUE(mEdit->hasFocus());
    }

    // The asserts leave only this helper when they fail; the test that called it goes on.
    void Show(double value, int place)
    {
        ASSERT_TRUE(mEdit->SetValue(value));
        ASSERT_TRUE(mEdit->SetPlace(place));
    }

    // A click just right of the boundary before the character at index.
    void ClickAt(int index)
    {
        mEdit->deselect();
        // The cursor is placed first so that Qt can be asked where this boundary lies in pixels,
        // which spares the test any reckoning with font widths. Two pixels further right the click
        // falls on the character itself.
        mEdit->setCursorPosition(index);
        const QRect cursor = mEdit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const QPoint at(cursor.center().x() + 2, mEdit->height() / 2);
        QTest::mouseClick(mEdit, Qt::LeftButton, Qt::NoModifier, at);
    }

    // The delta is the vertical angle; Qt counts 120 for one notch of a common wheel. sendEvent
    // delivers at once, so the result can be checked on the next line.
    void Wheel(int delta)
    {
        const QPointF at(10, 10);
        QWheelEvent wheel(at, mEdit->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, delta), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(mEdit, &wheel);
    }

    QWidget mWindow;
    ZNumberPlaceEdit* mEdit = nullptr;
};

TEST_F(NumberPlaceEditTest, TheCurrentPlaceIsShownAsTheSelectedDigit)
{
    const struct
    {
        double mValue;
        int mPlace;
        // Zeros are added until the current place has a digit: 3 at place -2 becomes "3.00", and 3
        // at place 3 becomes "0003". They change the text, not the value.
        const char* mText;
        // The index counts the sign and the point too. In "3.14" the hundredths stand at 3 because
        // the point takes index 1, and in "-003.14" the hundreds stand at 1 behind the minus.
        int mSelected;
    } cases[] = {
        { 3.14, -2, "3.14", 3 },
        { 3.14, -1, "3.14", 2 },
        { 3.14, 0, "3.14", 0 },
        { 3.14, 2, "003.14", 0 },
        { -3.14, 2, "-003.14", 1 },
        { -3.14, -2, "-3.14", 4 },
        { 3.14, -4, "3.1400", 5 },
        { 314, 0, "314", 2 },
        { 314, 2, "314", 0 },
        { -314, 1, "-314", 2 },
        { 3, -2, "3.00", 3 },
        { 3, 3, "0003", 0 },
        { 0, 1, "00", 0 },
        { 0.05, 1, "00.05", 0 },
        { 0.05, -2, "0.05", 3 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mValue << " at " << c.mPlace);
        // From another place, so that the place really changes.
        Show(c.mValue, c.mPlace == 4 ? 3 : 4);
        ASSERT_TRUE(mEdit->SetPlace(c.mPlace));
        EXPECT_EQ(mEdit->text(), c.mText);
        EXPECT_EQ(mEdit->selectionStart(), c.mSelected);
        EXPECT_EQ(mEdit->selectedText().size(), 1);
    }

    // Without the highlight the text is left as written.
    mEdit->SetDigitHighlight(false);
    Show(3.14, -2);
    ASSERT_TRUE(mEdit->SetPlace(2));
    // With the highlight this would read "003.14".
    EXPECT_EQ(mEdit->text(), "3.14");
}

TEST_F(NumberPlaceEditTest, OnlyTheFieldWithTheFocusShowsItsDigitSelected)
{
    auto* other = new QLineEdit(&mWindow);
    mWindow.layout()->addWidget(other);
    other->show();
    other->setFocus();
    ASSERT_FALSE(mEdit->hasFocus());
    // Shown plainly while another field is edited, also after its value and place change.
    Show(3.14, -1);
    EXPECT_EQ(mEdit->text(), "3.14");
    EXPECT_FALSE(mEdit->hasSelectedText());
    // Focused, it shows its place; left again, it is plain once more.
    mEdit->setFocus(Qt::TabFocusReason);
    // A plain QLineEdit selects its whole text when reached by the Tab key, so a selection of just
    // "1" shows that the field puts its own in place of that.
    EXPECT_EQ(mEdit->selectedText(), "1");
    EXPECT_EQ(mEdit->selectionStart(), 2);
    other->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(mEdit->hasSelectedText());
}

TEST_F(NumberPlaceEditTest, ArrowKeysStepTheValueAndMoveThePlaceWithinItsRange)
{
    mEdit->SetArrowKeysEnabled(true);
    EXPECT_EQ(mEdit->GetSpecialKeys(),
        (std::vector<int> { Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right }));
    QSignalSpy arrows(mEdit, &ZNumberPlaceEdit::ValueChangedByArrowKey);
    Show(3.14, -2);
    // One step is 10 to the power of the place, here 0.01: 3.14 goes up to 3.15, and two steps
    // down then give 3.13. The selection follows the digit into the new text.
    QTest::keyClick(mEdit, Qt::Key_Up);
    EXPECT_EQ(mEdit->text(), "3.15");
    EXPECT_DOUBLE_EQ(mEdit->GetValue(), 3.15);
    EXPECT_EQ(mEdit->selectedText(), "5");
    QTest::keyClick(mEdit, Qt::Key_Down);
    QTest::keyClick(mEdit, Qt::Key_Down);
    EXPECT_EQ(mEdit->text(), "3.13");
    EXPECT_EQ(arrows.count(), 3);

    // Left goes to the higher place, here from hundredths to tenths, just as the digits stand in
    // the text.
    QTest::keyClick(mEdit, Qt::Key_Left);
    EXPECT_EQ(mEdit->GetPlace(), -1);
    EXPECT_EQ(mEdit->selectedText(), "1");
    EXPECT_EQ(arrows.count(), 3) << "moving the place is no change of the value";

    // At the ends of the place range the move does nothing.
    ASSERT_TRUE(mEdit->SetPlace(-4));
    const QString shown = mEdit->text();
    const int selected = mEdit->selectionStart();
    QTest::keyClick(mEdit, Qt::Key_Right);
    EXPECT_EQ(mEdit->GetPlace(), -4);
    EXPECT_EQ(mEdit->text(), shown);
    EXPECT_EQ(mEdit->selectionStart(), selected);
    // The result tells a caller whether the place moved, which it cannot do at the end of the
    // range.
    EXPECT_FALSE(mEdit->MovePlaceRight());
    ASSERT_TRUE(mEdit->SetPlace(4));
    QTest::keyClick(mEdit, Qt::Key_Left);
    EXPECT_EQ(mEdit->GetPlace(), 4);
    EXPECT_FALSE(mEdit->MovePlaceLeft());

    // Turned off, the keys edit the text again.
    mEdit->SetArrowKeysEnabled(false);
    EXPECT_TRUE(mEdit->GetSpecialKeys().empty());
    QTest::keyClick(mEdit, Qt::Key_Up);
    EXPECT_EQ(arrows.count(), 3);
}

TEST_F(NumberPlaceEditTest, ABoundedStepThatWouldLeaveTheRangeIsNotMadeButStillReported)
{
    mEdit->SetArrowKeysEnabled(true);
    ASSERT_TRUE(mEdit->SetRange(0.001, 1.0));
    mEdit->SetStepsUnbounded(false);
    // At place -3 a step is 0.001, so one step down from here would reach 0, below the bottom of
    // 0.001.
    Show(0.001, -3);
    QSignalSpy arrows(mEdit, &ZNumberPlaceEdit::ValueChangedByArrowKey);
    QTest::keyClick(mEdit, Qt::Key_Down);
    EXPECT_EQ(mEdit->text(), "0.001");
    EXPECT_DOUBLE_EQ(mEdit->GetValue(), 0.001);
    // The signal answers the key press, not a change, so a receiver has to compare values if it
    // needs to know whether anything moved.
    EXPECT_EQ(arrows.count(), 1);

    // Unbounded, the step is tried and the range refuses it.
    mEdit->SetStepsUnbounded(true);
    mEdit->StepDown();
    EXPECT_EQ(mEdit->text(), "0.001");
    EXPECT_DOUBLE_EQ(mEdit->GetValue(), 0.001);
    mEdit->StepUp();
    EXPECT_EQ(mEdit->text(), "0.002");
}

TEST_F(NumberPlaceEditTest, TheWheelStepsOncePerEventAndIgnoresNoMovement)
{
    QSignalSpy wheels(mEdit, &ZNumberPlaceEdit::ValueChangedByWheel);
    Show(2.5, 0);
    // An angle of three notches in one event is still a single step, from 2.5 to 3.5. Only the
    // direction of the turn counts, not its size.
    Wheel(360);
    EXPECT_EQ(mEdit->text(), "3.5");
    Wheel(-120);
    Wheel(-120);
    EXPECT_EQ(mEdit->text(), "1.5");
    EXPECT_EQ(wheels.count(), 3);
    // An angle of 0 has no direction, so there is neither a step nor a signal.
    Wheel(0);
    EXPECT_EQ(mEdit->text(), "1.5");
    EXPECT_EQ(wheels.count(), 3);
}

TEST_F(NumberPlaceEditTest, ConfirmedTypingIsReportedOnlyWhenTheValueChanged)
{
    QSignalSpy typed(mEdit, &ZNumberPlaceEdit::ValueChangedByTextEdit);
    Show(2.5, 0);
    mEdit->setFocus();
    // Selecting everything first makes the keys replace the old text, and Return confirms it as a
    // user would.
    const auto type = [this](const char* text) {
        mEdit->selectAll();
        QTest::keyClicks(mEdit, QString::fromLatin1(text));
        QTest::keyClick(mEdit, Qt::Key_Return);
    };
    // The same number typed again is confirmed but not reported, because values are compared and
    // not keystrokes.
    type("2.5");
    EXPECT_EQ(typed.count(), 0);
    type("7.25");
    EXPECT_EQ(typed.count(), 1);
    EXPECT_DOUBLE_EQ(mEdit->GetValue(), 7.25);
    // The place is still 0 after typing, and in 7.25 the ones digit is the 7.
    EXPECT_EQ(mEdit->selectedText(), "7") << "the current digit is shown again";
}

TEST_F(NumberPlaceEditTest, ARangeThatMovesTheShownValueReportsAConstraint)
{
    QSignalSpy constrained(mEdit, &ZNumberPlaceEdit::ValueChangedByConstraint);
    Show(50, 0);
    // 50 lies inside the new range, so nothing moves and nothing is reported; the range up to 10
    // below does move it.
    ASSERT_TRUE(mEdit->SetRange(0.0, 100.0));
    EXPECT_EQ(constrained.count(), 0);
    ASSERT_TRUE(mEdit->SetRange(0.0, 10.0));
    EXPECT_EQ(mEdit->text(), "10");
    EXPECT_DOUBLE_EQ(mEdit->GetValue(), 10.0);
    EXPECT_EQ(constrained.count(), 1);
    // A range with its bounds reversed is refused and must not touch the value, hence no further
    // signal.
    EXPECT_FALSE(mEdit->SetRange(5.0, 1.0));
    EXPECT_EQ(constrained.count(), 1);

    // Values outside the range leave the stored value.
    EXPECT_FALSE(mEdit->SetValue(11.0));
    EXPECT_DOUBLE_EQ(mEdit->GetValue(), 10.0);
    // Integer values and ranges are not for this field.
    EXPECT_FALSE(mEdit->SetValue(3));
    EXPECT_FALSE(mEdit->SetRange(0, 5));
    EXPECT_DOUBLE_EQ(mEdit->GetValue(), 10.0);
}

TEST_F(NumberPlaceEditTest, AClickOnADigitMakesItsPlaceCurrent)
{
    Show(3.14, -2);
    const struct
    {
        // Index 1 is left out of the table because the point stands there, which belongs to no
        // place.
        int mIndex;
        int mPlace;
        const char* mSelected;
    } cases[] = {
        { 2, -1, "1" },
        { 0, 0, "3" },
        { 3, -2, "4" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mIndex);
        ClickAt(c.mIndex);
        EXPECT_EQ(mEdit->GetPlace(), c.mPlace);
        EXPECT_EQ(mEdit->selectedText(), c.mSelected);
    }
    // Below the lowest place the lowest is taken.
    mEdit->SetPlaceRange(-1, 4);
    // Index 3 holds the hundredths, place -2, which the range no longer allows, so the click ends
    // at -1.
    ClickAt(3);
    EXPECT_EQ(mEdit->GetPlace(), -1);

    Show(314, 0);
    ClickAt(0);
    // Without a point the place is counted from the right end: the first of three digits is the
    // hundreds.
    EXPECT_EQ(mEdit->GetPlace(), 2);
}

TEST_F(NumberPlaceEditTest, ThePlaceRangeSetsTheShownPlacesAndTheDecimals)
{
    EXPECT_FALSE(mEdit->SetPlace(5));
    // Setting the place it already has counts as success, so false means only that a place was
    // refused.
    EXPECT_TRUE(mEdit->SetPlace(mEdit->GetPlace()));
    mEdit->SetPlaceRange(-3, 4);
    // Both ends count: 4 - (-3) + 1 = 8 places. The decimals follow from the lowest place alone,
    // so -3 allows 3 of them.
    EXPECT_EQ(mEdit->GetPlaces(), 8);
    const auto* validator = qobject_cast<const ZDoubleValidator*>(mEdit->validator());
    ASSERT_NE(validator, nullptr);
    EXPECT_EQ(validator->decimals(), 3);
    mEdit->SetPlaceRange(1, 4);
    EXPECT_EQ(mEdit->GetPlace(), 1) << "the place is clamped into the range";
    // A lowest place above 0 gives no decimals, not a negative number of them.
    EXPECT_EQ(qobject_cast<const ZDoubleValidator*>(mEdit->validator())->decimals(), 0);
    // The first argument is the wanted place and the other two are the range. -7 is pulled up to
    // the new lowest place, -2, and the range spans 2 - (-2) + 1 = 5 places.
    mEdit->SetPlaceAndRange(-7, -2, 2);
    EXPECT_EQ(mEdit->GetPlace(), -2);
    EXPECT_EQ(mEdit->GetMinimumPlace(), -2);
    EXPECT_EQ(mEdit->GetMaximumPlace(), 2);
    EXPECT_EQ(mEdit->GetPlaces(), 5);
}

} // namespace
