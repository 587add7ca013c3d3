/*
 * Types into the integer, floating-point and scientific number editors and checks the text they
 * show against the number they hold. The first two are spin boxes, which differ in when they
 * report: the integer box with each typed digit, the floating-point box once editing ends. The
 * scientific editor keeps a text along with its number, so what was typed survives as it stands.
 * Values given by Push change the display but must not count as changes. Expected texts depend on
 * the program's language, which a test has to set before it builds the box.
 */
#include "tests/CrossPlatform/properties/ui/editors/EditorFixture.h"

#include "CrossPlatform/properties/ui/editors/ZDezezavedeNumberEditor.h"
#include "CrossPlatform/properties/ui/editors/ZDoubleSpinBox.h"
#include "CrossPlatform/properties/ui/editors/ZSpinBox.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "tests/support/data/EnglishNumberTexts.h"

#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>

#include <limits>

namespace {

// Types the text over the whole of what the box shows.
void TypeOver(QWidget* box, const QString& text)
{
    // Everything is selected first so that the first key replaces the old text, suffix included,
    // instead of being inserted into it.
    box->findChild<QLineEdit*>()->selectAll();
    QTest::keyClicks(box, text);
}

} // namespace

TEST_F(EditorTest, AnIntegerBoxReportsEveryTypedDigitAndKeepsAValueBeyondItsRangeUntilEdited)
{
    ZProperty* item = mItems.Item("Samples", { { "minimum", 0 }, { "maximum", 10 }, { "singleStep", 2 } });
    EditorHarness<ZSpinBox> box(item, 15);
    // The box cannot show 15 in a range of 0 to 10, so it shows 10. The editor goes on holding 15,
    // so merely displaying a property does not alter it.
    EXPECT_EQ(box->value(), 10) << "shown at the range's end";
    EXPECT_EQ(box->GetValue(), 15);
    EXPECT_EQ(box->singleStep(), 2);

    ZProperty* open = mItems.Item("Count");
    EditorHarness<ZSpinBox> wide(open, 0);
    QList<int> reported;
    // The value is read inside the signal handler, so the list also proves that the editor stores
    // the new number before it reports it.
    QObject::connect(wide.Get(), &ZSpinBox::ValueChanged, [&] { reported << wide->GetValue(); });
    TypeOver(wide.Get(), "123");
    EXPECT_EQ(reported, (QList<int> { 1, 12, 123 }));
    EXPECT_EQ(wide.Changes(), 3);

    EXPECT_FALSE(TurnWheel(wide.Get()));
    EXPECT_EQ(wide->value(), 123) << "the wheel is the panel's";

    wide.Push(-42);
    EXPECT_EQ(wide->text(), ZNumberFormatter::IntegerToString(-42, false, false));
    EXPECT_EQ(wide.Changes(), 3);
}

TEST_F(EditorTest, AnIntegerBoxShowsTheValuesDifferSuffixUntilAValueComes)
{
    ZProperty* item = mItems.Item("Count");
    item->SetValuesDiffer(true);
    EditorHarness<ZSpinBox> box(item, 4);
    EXPECT_EQ(box->suffix(), PropertyTexts[PropertyUtilityText]);
    // Guards the comparison above, which would also pass if both texts were empty.
    EXPECT_FALSE(box->suffix().isEmpty());
    box.Push(5);
    EXPECT_EQ(box->suffix(), "");
    EXPECT_EQ(box->value(), 5);
    EXPECT_EQ(box.Changes(), 0);
}

TEST_F(EditorTest, ADoubleBoxShowsItsUnitAfterABlankAndReportsOnceWhenEditingEnds)
{
    ZProperty* item = mItems.Item("Width", { { "suffix", "mm" } });
    item->SetValuesDiffer(true);
    EditorHarness<ZDoubleSpinBox> box(item, 2.0);
    // The unit and the note share the one suffix of the box. The first pushed value takes away the
    // note and leaves the unit with its blank.
    EXPECT_EQ(box->suffix(), " mm (values differ)");
    box.Push(2.5);
    EXPECT_EQ(box->suffix(), " mm");
    EXPECT_TRUE(box->text().endsWith(" mm")) << box->text().toStdString();

    // Without a precision the box's own decimals still let a fraction be typed.
    TypeOver(box.Get(), "1.5");
    EXPECT_EQ(box.Changes(), 0) << "nothing per key";
    // Return ends the editing. The three keys before it are reported together as one change.
    QTest::keyClick(box.Get(), Qt::Key_Return);
    EXPECT_EQ(box.Changes(), 1);
    EXPECT_DOUBLE_EQ(box->GetValue(), 1.5);
    EXPECT_FALSE(TurnWheel(box.Get()));
    EXPECT_DOUBLE_EQ(box->value(), 1.5);
}

// In a German session the box shows its number with the comma every other number of the program has,
// and a number typed with that comma is the one read.
TEST_F(EditorTest, ADoubleBoxWritesAndReadsTheLanguagesDecimalPoint)
{
    UseProgramLanguage(QStringLiteral("dex"));
    ZProperty* item = mItems.Item(
        "Delay", { { "minimum", 0.0 }, { "maximum", 1000.0 }, { "precision", 3 }, { "suffix", "s" } });
    {
        // This box lives in its own block, so it is gone before the language is switched below.
        EditorHarness<ZDoubleSpinBox> box(item, 0.0);
        EXPECT_EQ(box->text(), QStringLiteral("0,000 s"));
        box.Push(3.0);
        EXPECT_EQ(box->text(), QStringLiteral("3,000 s"));
        TypeOver(box.Get(), QStringLiteral("2,5"));
        // The typed "2,5" is read as 2.5 and then written again with the three decimals of the
        // precision, as "2,500 s".
        QTest::keyClick(box.Get(), Qt::Key_Return);
        EXPECT_DOUBLE_EQ(box->GetValue(), 2.5);
        EXPECT_EQ(box->text(), QStringLiteral("2,500 s"));
    }
    UseEnglishNumberTexts();
    EditorHarness<ZDoubleSpinBox> english(item, 2.5);
    EXPECT_EQ(english->text(), QStringLiteral("2.500 s"));
}

TEST_F(EditorTest, ADoubleBoxTakesItsRangeOnlyFromBothEndsAndItsDecimalsFromThePrecision)
{
    ZProperty* half = mItems.Item("Gain", { { "minimum", 1.0 } });
    // With a minimum alone no range is set, so QDoubleSpinBox keeps its own default of 0.0 to
    // 99.99, and the given 1.0 has no effect.
    EditorHarness<ZDoubleSpinBox> open(half, 500.0);
    EXPECT_EQ(open->minimum(), 0.0) << "the toolkit's range stays with one end given";
    EXPECT_EQ(open->maximum(), 99.99);

    ZProperty* bounded = mItems.Item(
        "Gain", { { "minimum", -5.0 }, { "maximum", 5.0 }, { "precision", 3 }, { "singleStep", 0.5 } });
    EditorHarness<ZDoubleSpinBox> box(bounded, 1.0);
    EXPECT_EQ(box->minimum(), -5.0);
    EXPECT_EQ(box->maximum(), 5.0);
    EXPECT_EQ(box->decimals(), 3);
    EXPECT_EQ(box->singleStep(), 0.5);
    const struct
    {
        const char* mText;
        // With three decimals and an upper end of 5.0, "1.2345" has one digit too many and "7" is
        // too large. Both are refused as Invalid, not Intermediate, so such a key does not get
        // into the box at all.
        QValidator::State mState;
    } cases[] = { { "1.234", QValidator::Acceptable }, { "1.2345", QValidator::Invalid },
        { "7", QValidator::Invalid }, { "nan", QValidator::Invalid }, { "inf", QValidator::Invalid } };
    for (const auto& c : cases) {
        QString text = QString::fromLatin1(c.mText);
        // validate() takes the cursor position by reference, so it needs a variable; the end of
        // the text is where typing would leave it.
        int position = text.size();
        EXPECT_EQ(box->validate(text, position), c.mState) << c.mText;
    }
}

TEST_F(EditorTest, AScientificNumberKeepsTheTextAsTypedWithTheNumberItReads)
{
    ZProperty* item = mItems.Item("Constant");
    EditorHarness<ZDezezavedeNumberEditor> edit(item, QVariant::fromValue(ZDoubleType(2.0, "2")));
    EXPECT_EQ(edit->text(), "2");
    // The language's exponent marker; the English one is a capital E.
    edit->selectAll();
    QTest::keyClicks(edit.Get(), "1.5E3");
    QTest::keyClick(edit.Get(), Qt::Key_Return);
    EXPECT_EQ(edit.Changes(), 1);
    EXPECT_EQ(edit->GetValue().mNumber, 1500.0);
    EXPECT_EQ(edit->GetValue().mText, "1.5E3");
    EXPECT_EQ(edit->text(), "1.5E3");
    EXPECT_EQ(edit->contextMenuPolicy(), Qt::NoContextMenu);

    // A text the program cannot read as a finite number puts the last one back, unreported.
    for (const char* refused : { "twelve", "1e999" }) {
        edit->setText(QString::fromLatin1(refused));
        // setText() does not emit editingFinished, so the slot is called by its name. Renaming the
        // slot would make this call fail at run time, not when compiling. "1e999" is a well-formed
        // number but exceeds the range of a double.
        QMetaObject::invokeMethod(edit.Get(), "SlotEditingFinished");
        EXPECT_EQ(edit->text(), "1.5E3") << refused;
        EXPECT_EQ(edit.Changes(), 1) << refused;
    }
}

TEST_F(EditorTest, AScientificNumberWithoutTextIsWrittenWithThePrecisionAndExponentOfItsItem)
{
    ZProperty* item = mItems.Item("Charge", { { "precision", 2 }, { "exponent", 3 } });
    EditorHarness<ZDezezavedeNumberEditor> edit(item, QVariant::fromValue(ZDoubleType(12345.0)));
    // Set up with the item's exponent of 3 and precision of 2, so the expected text follows the
    // formatter and is not spelled out here.
    ZNumberFormatter formatter;
    formatter.SetFixedExponent(3);
    formatter.SetFixedDecimals(2);
    formatter.SetSuperscriptExponent(false);
    const QString written = formatter.FormatValue(12345.0);
    EXPECT_EQ(edit->text(), written);
    EXPECT_EQ(edit->GetValue().mText, written) << "reported with the number from now on";

    edit.Push(QVariant::fromValue(ZDoubleType(2.0)));
    EXPECT_EQ(edit->text(), formatter.FormatValue(2.0));
    // The first value had its missing text filled in with the formatted one. A value pushed later
    // is shown formatted too, but its empty text is held as it came.
    EXPECT_EQ(edit->GetValue().mText, "") << "a pushed value keeps its own text";
    edit.Push(QVariant::fromValue(ZDoubleType(3.0, "3.0e0")));
    // A text that comes with the number takes precedence: "3.0e0" is shown as it is, not in the
    // item's format.
    EXPECT_EQ(edit->text(), "3.0e0");
    EXPECT_EQ(edit.Changes(), 0);
}
