/*
 * Checks the value dialog on its own, without a component: what it shows for a number and a unit,
 * what its field accepts and what GetValues hands back. Each test builds the form directly, works
 * on its widgets and reads the pair again.
 */
#include "tests/CrossPlatform/circuit/CircuitFixture.h"

#include "CrossPlatform/circuit/VNCircuitComponentEditDialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QValidator>

using VNCircuitComponentEditDialogTest = CircuitTest;

TEST_F(VNCircuitComponentEditDialogTest, TheFormShowsTheValueAndTheUnitsOfItsGroup)
{
    VNCircuitComponentEditDialog dialog(nullptr, false, QStringLiteral("Resistance"), 4.7, 4353);
    EXPECT_EQ(dialog.objectName(), QStringLiteral("EditComponentValue"));
    EXPECT_EQ(dialog.size(), QSize(335, 154));
    EXPECT_EQ(dialog.windowTitle(), ZResourceManager::GetString(13450));
    EXPECT_EQ(dialog.editLabel->text(), QStringLiteral("Resistance"));
    EXPECT_EQ(dialog.unitLabel->text(), ZResourceManager::GetString(10557));
    EXPECT_EQ(dialog.editValue->text(), QStringLiteral("4.7"));
    ASSERT_EQ(dialog.unitComboBox->count(), 3);
    EXPECT_EQ(dialog.unitComboBox->itemText(0), QStringLiteral("Ω"));
    EXPECT_EQ(dialog.unitComboBox->itemText(1), QStringLiteral("kΩ"));
    // Each entry carries its unit number as item data, so a unit is found by number and not by its
    // text.
    EXPECT_EQ(dialog.unitComboBox->itemData(2).toInt(), 4354);
    EXPECT_EQ(dialog.unitComboBox->currentIndex(), 1);
    EXPECT_NE(dialog.qt_metacast("Ui::EditComponentValue"), nullptr);
}

TEST_F(VNCircuitComponentEditDialogTest, AUnitOutsideItsGroupsListShowsTheFirstButStaysUntilPicked)
{
    VNCircuitComponentEditDialog dialog(nullptr, false, QStringLiteral("Resistance"), 100, 4360);
    // Unit 4360 is not in the list, so the first entry is only displayed. GetValues goes on
    // returning 4360 until the index changes, so confirming the form untouched does not alter the
    // unit.
    EXPECT_EQ(dialog.unitComboBox->currentIndex(), 0);
    double value = 0;
    int unit = 0;
    dialog.GetValues(value, unit);
    EXPECT_EQ(unit, 4360);
    dialog.unitComboBox->setCurrentIndex(2);
    dialog.GetValues(value, unit);
    EXPECT_EQ(unit, 4354);
    EXPECT_EQ(value, 100);
}

TEST_F(VNCircuitComponentEditDialogTest, TheValidatorRefusesTextsOutsideItsRangeAndDecimals)
{
    VNCircuitComponentEditDialog dialog(nullptr, false, QStringLiteral("Resistance"), 100, 4352);
    const QValidator* validator = dialog.editValue->validator();
    ASSERT_NE(validator, nullptr);
    // 10000000 is the largest value accepted. 0.0001 and 1.2345 have four decimals, one too many,
    // and an exponent or a sign is refused as well.
    const struct
    {
        const char* mText;
        bool mAcceptable;
    } cases[] = {
        { "4.7", true },
        { "10000000", true },
        { "20000000", false },
        { "0.0001", false },
        { "1.2345", false },
        { "1e3", false },
        { "-5", false },
        { "abc", false },
    };
    for (const auto& c : cases) {
        QString text = QString::fromLatin1(c.mText);
        // validate takes the text and the position by non-const reference, so both need to be
        // variables.
        int position = text.size();
        // An intermediate result counts as refused here, as only Acceptable passes.
        EXPECT_EQ(validator->validate(text, position) == QValidator::Acceptable, c.mAcceptable) << c.mText;
    }
    dialog.editValue->clear();
    // Typed key by key: 9999999 is still in range and the eighth 9 would exceed it. What GetValues
    // returns must not go past Top.
    QTest::keyClicks(dialog.editValue, QStringLiteral("99999999"));
    double value = 0;
    int unit = 0;
    dialog.GetValues(value, unit);
    EXPECT_LE(value, VNCircuitComponentEditDialog::Top);
}

TEST_F(VNCircuitComponentEditDialogTest, ValuesAreShownAndReadWithTheLanguagesDecimalSeparator)
{
    UseProgramLanguage(QStringLiteral("dex"));
    {
        // The inner block destroys the dialog before the number language is switched back.
        VNCircuitComponentEditDialog dialog(nullptr, false, QStringLiteral("Kapazität"), 0.22, 4608);
        EXPECT_EQ(dialog.editValue->text(), QStringLiteral("0,22"));
        dialog.editValue->clear();
        QTest::keyClicks(dialog.editValue, QStringLiteral("4,7"));
        double value = 0;
        int unit = 0;
        dialog.GetValues(value, unit);
        EXPECT_DOUBLE_EQ(value, 4.7);
        EXPECT_EQ(unit, 4608);
    }
    // The language outlives the dialog, so it is reset here. The checks above are all EXPECT,
    // which do not leave the test early, so this line is reached even when one fails.
    UseEnglishNumberTexts();
}
