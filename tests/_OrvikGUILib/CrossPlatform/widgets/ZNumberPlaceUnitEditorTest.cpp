/*
 * Checks a number field with hertz and kilohertz units: the value reported in base units must
 * survive a change of the displayed unit. The tests start from the editor that SetUp builds, and
 * one of them replaces it through MakeEditor by an editor that announces a choice instead of
 * applying it. Unit returns a menu entry that a test triggers like a click, while Field and
 * FieldRange read the inner field in the displayed unit. So the editor's Value stays in hertz, and
 * the field's value, range and places carry the scaling.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZNumberPlaceUnitEditor.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZNumberPlaceEdit.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButton.h"
#include "tests/support/data/EnglishNumberTexts.h"

#include <QAction>
#include <QHBoxLayout>
#include <QIcon>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Hertz and kilohertz, set up as an owner does before showing the editor.
class NumberPlaceUnitEditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UseEnglishNumberTexts();
        MakeEditor(true);
    }

    void MakeEditor(bool applyDirectly)
    {
        // The assignment destroys the previous editor, so spies and pointers have to be taken
        // after this call.
        mEditor = std::make_unique<ZNumberPlaceUnitEditor>(nullptr,
            QStringList { QStringLiteral("Hz"), QStringLiteral("kHz") }, 1000.0, QIcon(), QIcon(), true,
            applyDirectly);
        ASSERT_TRUE(mEditor->SetRangeAndValue(0.001, 100000, 440));
        ASSERT_TRUE(mEditor->SetPlaces(-3, 4, 0, true));
    }

    ZNumberPlaceEdit& Field() { return *mEditor->GetPlaceEdit(); }
    QAction* Unit(int index) { return mEditor->GetUnitButton()->menu()->actions().at(index); }
    // ASSERT_TRUE needs a function that returns void, hence the out parameters. A failure leaves
    // this function only and not the calling test.
    void FieldRange(double& bottom, double& top) { ASSERT_TRUE(Field().GetDoubleRange(bottom, top)); }

    std::unique_ptr<ZNumberPlaceUnitEditor> mEditor;
};

TEST_F(NumberPlaceUnitEditorTest, TheUnitButtonOffersEachUnitWithItsMultiplier)
{
    ZToolButton* button = mEditor->GetUnitButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->objectName(), "SGUnitButton");
    EXPECT_EQ(button->text(), "Hz");
    EXPECT_EQ(button->popupMode(), QToolButton::InstantPopup);
    EXPECT_EQ(button->GetFeaturesCleared(), ZToolButton::DefaultFeaturesCleared);
    auto* layout = qobject_cast<QHBoxLayout*>(mEditor->layout());
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->itemAt(1)->widget(), button) << "right of the field";

    // Indices 2 and -1 lie just outside the two units. For them only the false result is checked,
    // not what is left in the text or the multiplier.
    const struct
    {
        int mIndex;
        bool mFound;
        const char* mText;
        double mMultiplier;
    } cases[] = { { 0, true, "Hz", 1 }, { 1, true, "kHz", 1000 }, { 2, false, "", 0 }, { -1, false, "", 0 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mIndex);
        QString text;
        double multiplier = 0;
        EXPECT_EQ(mEditor->GetUnitInfo(c.mIndex, text, multiplier), c.mFound);
        if (c.mFound) {
            EXPECT_EQ(text, c.mText);
            EXPECT_EQ(multiplier, c.mMultiplier);
        }
    }

    // A unit without a multiplier counts as the base unit.
    Unit(1)->setProperty("UnitMultiplier", QVariant());
    QString text;
    double multiplier = 0;
    ASSERT_TRUE(mEditor->GetUnitInfo(1, text, multiplier));
    EXPECT_EQ(multiplier, 1.0);
    mEditor->SetUnitIndex(1);
    EXPECT_EQ(mEditor->GetUnitIndex(), 0) << "nothing to apply";
}

TEST_F(NumberPlaceUnitEditorTest, AnotherUnitKeepsThePhysicalValueAndItsDigit)
{
    // Being edited: only a field with the focus shows its current digit.
    mEditor->show();
    mEditor->activateWindow();
    // The focus set next only counts in an active window, and activation arrives asynchronously.
    ASSERT_TRUE(QTest::qWaitForWindowActive(mEditor.get(), 2000));
    Field().setFocus();
    QSignalSpy changed(mEditor.get(), &ZNumberPlaceEditor::ValueChanged);
    Unit(1)->trigger();
    EXPECT_EQ(mEditor->GetUnitIndex(), 1);
    EXPECT_EQ(mEditor->GetUnitButton()->text(), "kHz");
    EXPECT_DOUBLE_EQ(mEditor->Value(), 440);
    // 440 Hz divided by 1000 is 0.44 kHz, and the range of 0.001 to 100000 becomes 0.000001 to
    // 100. As 1000 is ten to the third, the places drop by three: current 0 to -3, minimum -3 to
    // -6, maximum 4 to 1.
    EXPECT_DOUBLE_EQ(Field().GetValue(), 0.44);
    double bottom = 0;
    double top = 0;
    FieldRange(bottom, top);
    EXPECT_DOUBLE_EQ(bottom, 0.000001);
    EXPECT_DOUBLE_EQ(top, 100);
    EXPECT_EQ(Field().GetPlace(), -3);
    EXPECT_EQ(Field().GetMinimumPlace(), -6);
    EXPECT_EQ(Field().GetMaximumPlace(), 1);
    EXPECT_EQ(Field().text(), "0.440");
    // Place -3 is the third decimal of 0.440, the same digit as the ones of 440.
    EXPECT_EQ(Field().selectedText(), "0") << "the hertz digit that was current";
    // The narrower range clamps the old text on the way; that is no change of the value.
    EXPECT_EQ(changed.count(), 0);

    // Values and ranges are given and reported in base units.
    mEditor->SetValue(1500);
    EXPECT_EQ(Field().text(), "1.500");
    EXPECT_DOUBLE_EQ(mEditor->Value(), 1500);
    ASSERT_TRUE(mEditor->SetRange(0.001, 2000));
    FieldRange(bottom, top);
    EXPECT_DOUBLE_EQ(top, 2);

    // The way back adds the three places again: -3 becomes 0, and 1.500 reads 1500.
    mEditor->SetUnitIndex(0);
    EXPECT_EQ(Field().text(), "1500");
    EXPECT_EQ(Field().GetPlace(), 0);
    EXPECT_DOUBLE_EQ(mEditor->Value(), 1500);
    FieldRange(bottom, top);
    EXPECT_DOUBLE_EQ(top, 2000);
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(NumberPlaceUnitEditorTest, AChoiceIsOnlyAnnouncedWhenTheOwnerAppliesUnits)
{
    // Must come before the spy, which would otherwise watch the editor destroyed here.
    MakeEditor(false);
    QSignalSpy announced(mEditor.get(), &ZNumberPlaceUnitEditor::UnitChanged);
    Unit(1)->trigger();
    ASSERT_EQ(announced.count(), 1);
    EXPECT_EQ(announced.at(0).at(0).value<ZNumberPlaceUnitEditor*>(), mEditor.get());
    // The signal carries the editor, the index still in force and the index chosen. Nothing is
    // applied yet, so index and text stay at hertz.
    EXPECT_EQ(announced.at(0).at(1).toInt(), 0);
    EXPECT_EQ(announced.at(0).at(2).toInt(), 1);
    EXPECT_EQ(mEditor->GetUnitIndex(), 0);
    EXPECT_EQ(Field().text(), "440");
    Unit(0)->trigger();
    ASSERT_EQ(announced.count(), 2);
    EXPECT_EQ(announced.at(1).at(2).toInt(), 0) << "the current unit again";

    // The owner's command applies it.
    mEditor->SetUnitIndex(1);
    EXPECT_EQ(Field().text(), "0.440");
    // An index past the last unit is ignored and leaves kilohertz in force.
    mEditor->SetUnitIndex(5);
    EXPECT_EQ(mEditor->GetUnitIndex(), 1);
    EXPECT_EQ(announced.count(), 2);
}

TEST_F(NumberPlaceUnitEditorTest, ChoosingTheCurrentUnitChangesOnlyTheButtonText)
{
    // The odd text and the moved place are markers: the first must be overwritten by the choice,
    // the second must survive it.
    mEditor->GetUnitButton()->setText(QStringLiteral("?"));
    ASSERT_TRUE(Field().SetPlace(1));
    Unit(0)->trigger();
    EXPECT_EQ(mEditor->GetUnitButton()->text(), "Hz");
    EXPECT_EQ(Field().GetPlace(), 1);
    EXPECT_DOUBLE_EQ(mEditor->Value(), 440);

    // Without units there is no button and nothing to choose.
    ZNumberPlaceUnitEditor plain(nullptr, QStringList(), 1000.0, QIcon(), QIcon(), true, true);
    EXPECT_EQ(plain.GetUnitButton(), nullptr);
    QString text;
    double multiplier = 0;
    EXPECT_FALSE(plain.GetUnitInfo(0, text, multiplier));
    plain.SetUnitIndex(0);
    // This editor was given no range and no value, so 0.1 is what it starts with.
    EXPECT_DOUBLE_EQ(plain.Value(), 0.1);
}

TEST_F(NumberPlaceUnitEditorTest, AUnitWithoutAPositiveMultiplierIsRefused)
{
    // Scaling 440 by a multiplier of zero has no finite result, so the call must leave unit, value
    // and text alone.
    mEditor->ApplyUnit(1, QStringLiteral("none"), 0.0);
    EXPECT_EQ(mEditor->GetUnitIndex(), 0);
    EXPECT_DOUBLE_EQ(mEditor->Value(), 440);
    EXPECT_EQ(Field().text(), "440");
}

} // namespace
