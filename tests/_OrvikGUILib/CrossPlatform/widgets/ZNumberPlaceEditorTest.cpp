/*
 * Tests an editor that joins a number field with a unit label, a spinner and two buttons for
 * moving the current place. The tests work the inner widgets as a user would and then read the
 * value from the editor and the text from the field. Whatever caused a change, the editor reports
 * it through a single signal that carries the new value and the type of input. Tests that depend
 * on a range or a place set it first, and attach their spy only afterwards so that the setup is
 * not counted.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZNumberPlaceEditor.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZNumberPlaceEdit.h"
#include "tests/support/data/EnglishNumberTexts.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <memory>

namespace {

// An editor in a shown window, set up as its owners do: range, value and places with the highlight.
class NumberPlaceEditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UseEnglishNumberTexts();
        // Both icons are empty, so the buttons show "<" and ">", the texts by which Button finds
        // them.
        mEditor = new ZNumberPlaceEditor(&mWindow, QStringLiteral("m/s"), QIcon(), QIcon(), true);
        auto* layout = new QHBoxLayout(&mWindow);
        layout->addWidget(mEditor);
        mWindow.show();
        mWindow.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&mWindow, 2000));
    }
    // The direction belongs to the whole application, so a test that turns it around would
    // otherwise change the layout in the tests after it.
    void TearDown() override { QApplication::setLayoutDirection(Qt::LeftToRight); }

    ZNumberPlaceEdit& Field() { return *mEditor->GetPlaceEdit(); }
    // Finds a button by its shown text, so one that has an icon instead cannot be found this way.
    // The result is null when nothing matches.
    QToolButton* Button(const char* text)
    {
        for (QToolButton* button : mEditor->findChildren<QToolButton*>())
            if (button->text() == QLatin1String(text))
                return button;
        return nullptr;
    }

    QWidget mWindow;
    // Owned by mWindow as its parent, so the fixture does not delete it.
    ZNumberPlaceEditor* mEditor = nullptr;
};

TEST_F(NumberPlaceEditorTest, TheFieldStartsAsThePanelsUseIt)
{
    EXPECT_DOUBLE_EQ(mEditor->Value(), 0.1);
    EXPECT_EQ(Field().text(), "0.1");
    double bottom = 0.0;
    double top = 0.0;
    ASSERT_TRUE(Field().GetDoubleRange(bottom, top));
    EXPECT_EQ(bottom, 0.001);
    EXPECT_EQ(top, 100000.0);
    EXPECT_EQ(Field().GetMinimumPlace(), -3);
    EXPECT_EQ(Field().GetMaximumPlace(), 4);
    EXPECT_EQ(Field().GetPlace(), 0);
    EXPECT_TRUE(Field().GetArrowKeysEnabled());
    EXPECT_FALSE(Field().GetDigitHighlight());
    EXPECT_TRUE(Field().property("PleaseResetMyFocus").toBool());
    EXPECT_TRUE(Field().alignment() & Qt::AlignRight);
    EXPECT_EQ(mEditor->focusProxy(), &Field());
    // The spinner is a pair of step buttons rather than a value: resting at 0 between -1 and 1, it
    // has room for exactly one step either way.
    EXPECT_EQ(mEditor->GetSpinner()->minimum(), -1);
    EXPECT_EQ(mEditor->GetSpinner()->maximum(), 1);
    EXPECT_EQ(mEditor->GetSpinner()->value(), 0);

    // The label sits right of the field, and the icon-less buttons show arrows, left before right.
    auto* layout = qobject_cast<QHBoxLayout*>(mEditor->layout());
    ASSERT_NE(layout, nullptr);
    ASSERT_EQ(layout->count(), 5);
    EXPECT_EQ(layout->itemAt(0)->widget(), &Field());
    auto* label = qobject_cast<QLabel*>(layout->itemAt(1)->widget());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "m/s");
    // Plain text keeps a unit that contains markup characters from being read as rich text.
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(layout->itemAt(2)->widget(), mEditor->GetSpinner());
    EXPECT_EQ(layout->itemAt(3)->widget(), Button("<"));
    EXPECT_EQ(layout->itemAt(4)->widget(), Button(">"));
}

TEST_F(NumberPlaceEditorTest, ButtonsFollowTheLayoutDirectionAndShowTheirIcons)
{
    // Set before the editor is built, since the order in which the buttons are added depends on
    // it.
    QApplication::setLayoutDirection(Qt::RightToLeft);
    QPixmap arrow(8, 8);
    arrow.fill(Qt::blue);
    ZNumberPlaceEditor mirrored(nullptr, QString(), QIcon(arrow), QIcon(), false);
    auto* layout = qobject_cast<QHBoxLayout*>(mirrored.layout());
    ASSERT_NE(layout, nullptr);
    ASSERT_EQ(layout->count(), 4) << "no label without a text";
    auto* first = qobject_cast<QToolButton*>(layout->itemAt(2)->widget());
    auto* second = qobject_cast<QToolButton*>(layout->itemAt(3)->widget());
    ASSERT_TRUE(first && second);
    // Qt mirrors a horizontal layout when the direction is right to left, so adding ">" ahead of
    // "<" keeps the left arrow on the left of the screen.
    EXPECT_EQ(first->text(), ">");
    // The first icon belongs to the left button, which shows it in place of its text; the other
    // button has none and keeps its arrow.
    EXPECT_TRUE(second->text().isEmpty());
    EXPECT_FALSE(second->icon().isNull());
    // The last argument of the constructor ends up in this field.
    EXPECT_FALSE(mirrored.GetPlaceEdit()->mFreeStepping);
}

TEST_F(NumberPlaceEditorTest, ASpinnerClickStepsTheCurrentPlaceOnce)
{
    ASSERT_TRUE(mEditor->SetRangeAndValue(0.001, 100000, 2.5));
    ASSERT_TRUE(mEditor->SetPlaces(-3, 4, 0, true));
    QSignalSpy changed(mEditor, &ZNumberPlaceEditor::ValueChanged);
    // The spinner goes to 1, the field takes one step at place 0, from 2.5 to 3.5, and the spinner
    // returns to 0. That return must not count as a step of its own, which the single signal
    // shows.
    mEditor->GetSpinner()->stepUp();
    EXPECT_DOUBLE_EQ(mEditor->Value(), 3.5);
    EXPECT_EQ(Field().text(), "3.5");
    ASSERT_EQ(changed.count(), 1);
    EXPECT_DOUBLE_EQ(changed.at(0).at(0).toDouble(), 3.5);
    EXPECT_EQ(changed.at(0).at(1).toInt(), int(ZNumberPlaceEditor::SpinnerInput));
    EXPECT_EQ(mEditor->GetSpinner()->value(), 0);
    mEditor->GetSpinner()->stepDown();
    EXPECT_DOUBLE_EQ(mEditor->Value(), 2.5);
    EXPECT_EQ(changed.count(), 2);

    // A step the range refuses changes no text and reports nothing.
    Field().mFreeStepping = false;
    ASSERT_TRUE(mEditor->SetRangeAndValue(0.001, 3, 2.5));
    // A step would give 3.5, above the top of 3. The spinner has to return to 0 even then: left at
    // its maximum of 1, it could not take another click upward.
    mEditor->GetSpinner()->stepUp();
    EXPECT_EQ(Field().text(), "2.5");
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(mEditor->GetSpinner()->value(), 0);
}

TEST_F(NumberPlaceEditorTest, EachCauseOfAChangeIsReportedWithItsInputType)
{
    ASSERT_TRUE(mEditor->SetRangeAndValue(0.001, 100000, 20));
    ASSERT_TRUE(mEditor->SetPlaces(-3, 4, 0, true));
    QSignalSpy changed(mEditor, &ZNumberPlaceEditor::ValueChanged);
    Field().setFocus();

    Field().selectAll();
    QTest::keyClicks(&Field(), QStringLiteral("30"));
    QTest::keyClick(&Field(), Qt::Key_Return);
    QTest::keyClick(&Field(), Qt::Key_Up);
    const QPointF at(5, 5);
    QWheelEvent wheel(at, Field().mapToGlobal(at.toPoint()), QPoint(), QPoint(0, 120), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&Field(), &wheel);
    // The value is 32 by now, so the new top of 10 pulls it in and is reported as a cause of its
    // own.
    ASSERT_TRUE(mEditor->SetRange(0.001, 10));
    mEditor->GetSpinner()->stepDown();

    const struct
    {
        double mValue;
        // Plain numbers instead of the enumerators, so the test also fails if their values change.
        // In the order of the actions they are typing 0, arrow key 1, wheel 2, new range 4 and
        // spinner 3.
        int mType;
    } expected[] = { { 30, 0 }, { 31, 1 }, { 32, 2 }, { 10, 4 }, { 9, 3 } };
    // Fatal, because the loop runs over the signals and would read past the table if there were
    // more of them than rows.
    ASSERT_EQ(changed.count(), int(std::size(expected)));
    for (int i = 0; i < changed.count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(changed.at(i).at(0).toDouble(), expected[i].mValue);
        EXPECT_EQ(changed.at(i).at(1).toInt(), expected[i].mType);
    }
}

TEST_F(NumberPlaceEditorTest, ThePlaceButtonsMoveThePlaceAndFocusTheField)
{
    ASSERT_TRUE(mEditor->SetPlaces(-3, 4, 4, true));
    QToolButton* other = Button(">");
    ASSERT_NE(other, nullptr);
    // The focus is moved away first; otherwise the field might have it already and the check below
    // would prove nothing.
    other->setFocus();
    // The place cannot rise above 4, yet the click still hands the focus to the field.
    Button("<")->click();
    EXPECT_EQ(Field().GetPlace(), 4) << "already the highest place";
    EXPECT_TRUE(Field().hasFocus());
    other->setFocus();
    other->click();
    EXPECT_EQ(Field().GetPlace(), 3);
    EXPECT_TRUE(Field().hasFocus());

    // A current place outside the new range is ignored.
    ASSERT_TRUE(mEditor->SetPlaces(-2, 2, 9, false));
    EXPECT_EQ(Field().GetPlace(), 2);
    EXPECT_FALSE(Field().GetDigitHighlight());
}

TEST_F(NumberPlaceEditorTest, ClampingAndIntegerOperationsPassToTheField)
{
    mEditor->SetClampToRange(true);
    EXPECT_TRUE(mEditor->ClampToRange());
    EXPECT_TRUE(Field().mClampToRange);
    // False here does not mean that nothing was set: 80 is clamped to 50 and shown, and the result
    // says only that the value was not taken as given.
    EXPECT_FALSE(mEditor->SetRangeAndValue(0.001, 50, 80));
    EXPECT_EQ(Field().text(), "50");
    mEditor->SetValue(12.75);
    EXPECT_DOUBLE_EQ(mEditor->Value(), 12.75);
    // The fraction is cut off, so 12.75 gives 12 and not 13.
    EXPECT_EQ(mEditor->IntValue(), 12);
    // The field holds reals only.
    EXPECT_FALSE(mEditor->SetIntRange(0, 10));
    EXPECT_FALSE(mEditor->SetIntRangeAndValue(-5, 10, 3));
}

} // namespace
