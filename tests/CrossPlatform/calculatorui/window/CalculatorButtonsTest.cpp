// Mouse events go through the window, which sends the widgets under the pointer their enter and leave
// events; every source of this program that includes QTest defines it first.
#ifndef QTEST_QPA_MOUSE_HANDLING
#define QTEST_QPA_MOUSE_HANDLING
#endif
#include "tests/CrossPlatform/calculatorui/CalculatorUiFixture.h"
#include "tests/support/PrintQString.h"

#include "CrossPlatform/calculatorui/editors/CalculatorFunctionTexts.h"
#include "CrossPlatform/calculatorui/window/CalculatorButtons.h"
#include "CrossPlatform/calculatorui/window/CalculatorCategoryButton.h"
#include "CrossPlatform/calculatorui/window/CalculatorFunctionButton.h"

#include <QGridLayout>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Owns one pad at a time and finds its widgets by object name, function type or label, since the
// pad's inner frames are not handed out. A lookup that finds nothing gives null or an empty list.
// Tests that change the language or layout direction call MakePad again, because the pad takes
// both on while it is built.
class CalculatorButtonsTest : public CalculatorUiTest
{
protected:
    void SetUp() override
    {
        CalculatorUiTest::SetUp();
        MakePad();
    }
    void TearDown() override
    {
        // The pad goes before the base fixture is torn down, the reverse of SetUp.
        mPad.reset();
        CalculatorUiTest::TearDown();
    }

    void MakePad()
    {
        // The pad has no parent, so the unique_ptr is its owner. A second call destroys the
        // previous pad, and widget pointers taken from it dangle from then on.
        mPad = std::make_unique<CalculatorButtons>(nullptr);
        mPad->setObjectName(QStringLiteral("CalcFunctionFrame"));
    }
    void ShowPad()
    {
        mPad->resize(500, 500);
        mPad->show();
        // A failed ASSERT leaves just this helper, not the test that called it. Callers therefore
        // wrap the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mPad.get()));
    }

    // The nine pages in their order.
    QList<QFrame*> Pages() const
    {
        // The frame is searched for at any depth, its pages among direct children alone. QLabel
        // and other widgets derive from QFrame, so a deeper search could count parts of a page as
        // pages.
        auto* frame = mPad->findChild<QFrame*>(QStringLiteral("CalcFunctionButtonsFrame"));
        return frame ? frame->findChildren<QFrame*>(QString(), Qt::FindDirectChildrenOnly) : QList<QFrame*>();
    }
    QList<int> ShownPages() const
    {
        QList<int> shown;
        const QList<QFrame*> pages = Pages();
        for (int i = 0; i < pages.size(); ++i) {
            // isHidden() tells whether the page itself was hidden, even while the pad is not on
            // screen. isVisible() would be false for all pages until the pad is shown.
            if (!pages.at(i)->isHidden())
                shown << i;
        }
        return shown;
    }
    QWidget* FunctionArea() const
    {
        // The area is reached as the parent of the category frame.
        QWidget* categories = mPad->findChild<QFrame*>(QStringLiteral("CalcFunctionCategoryFrame"));
        return categories ? categories->parentWidget() : nullptr;
    }
    CalculatorFunctionButton* FunctionButton(int type) const
    {
        for (CalculatorFunctionButton* button : mPad->findChildren<CalculatorFunctionButton*>()) {
            if (button->GetFuncType() == type)
                return button;
        }
        return nullptr;
    }
    CalculatorFunctionButton* ButtonLabelled(const QString& label, QWidget* within) const
    {
        // The label must match exactly and the first match wins, so callers narrow the search with
        // the widget they pass where a label might occur elsewhere in the pad.
        for (CalculatorFunctionButton* button : within->findChildren<CalculatorFunctionButton*>()) {
            if (button->text() == label)
                return button;
        }
        return nullptr;
    }
    // The click is delivered through the window to the button's centre, so tests show the pad
    // before they use this.
    void ClickCategory(int id) { QTest::mouseClick(mPad->GetCategoryButton(id), Qt::LeftButton); }

    std::unique_ptr<CalculatorButtons> mPad;
};

TEST_F(CalculatorButtonsTest, AtStartOnlyTheFirstCategorysPagesShow)
{
    // An ASSERT, because the loop further down indexes pages 0 to 8.
    ASSERT_EQ(Pages().size(), 9);
    // Page and category numbers differ: seven categories share nine pages. Category 0 owns pages 0
    // and 1, category 4 owns 5 and 6, and category 6 owns 8.
    EXPECT_EQ(ShownPages(), QList<int>({ 0, 1 }));
    for (int id = 0; id < CalculatorButtons::CategoryCount; ++id) {
        CalculatorCategoryButton* button = mPad->GetCategoryButton(id);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->isChecked(), id == 0);
        // The label strings have consecutive ids, from 15021 for category 0 to 15027 for category
        // 6. The object name follows the label and so the language.
        EXPECT_EQ(button->objectName(), ZResourceManager::GetString(15021 + id)) << "named by its label";
        EXPECT_EQ(button->focusPolicy(), Qt::TabFocus);
    }
    // The ids end at 6; the next one gives null instead of reading past the buttons.
    EXPECT_EQ(mPad->GetCategoryButton(7), nullptr);
    EXPECT_NE(mPad->findChild<QFrame*>(QStringLiteral("CalcSymbolsFrame")), nullptr);
    const QStringList pageFirsts { "sin", "x\u00b2", "min", "integral", "filter", "and", "<",
        "Corrected Flow Rate", "7" };
    // findChildren returns children in the order they were added, so the first button identifies
    // its page. Moving a page, or putting another button in front, breaks this list.
    for (int i = 0; i < 9; ++i) {
        const auto buttons = Pages().at(i)->findChildren<CalculatorFunctionButton*>();
        ASSERT_FALSE(buttons.isEmpty()) << i;
        EXPECT_EQ(buttons.first()->text(), pageFirsts.at(i)) << i;
    }
    // Every function button inserts its call; every button leaves the focus where it is.
    for (CalculatorFunctionButton* button : mPad->findChildren<CalculatorFunctionButton*>()) {
        // With Qt::TabFocus a click does not move the focus, so a text being edited keeps it while
        // buttons are pressed.
        EXPECT_EQ(button->focusPolicy(), Qt::TabFocus);
        EXPECT_TRUE(button->testAttribute(Qt::WA_MouseTracking));
        EXPECT_FALSE(button->text().contains(QLatin1String(ZResourceManager::BadResourceId)));
    }
}

TEST_F(CalculatorButtonsTest, TheWindowFindsTheSignalsAndSlotsByTheirSignatures)
{
    // Connections made with the SIGNAL and SLOT macros are matched by text at run time, so a
    // changed parameter type still compiles and the connection then fails. The index is -1 for an
    // unknown signature. Normalizing is needed because the meta-object stores the short form:
    // "const QString&" becomes "QString" and "unsigned long" becomes "ulong".
    const QMetaObject* pad = mPad->metaObject();
    for (const char* signal : { "CalcButtonPressed(const QString&)", "CurrentHintChanged(const QString&)",
             "AddCustomCalculations(const CustomCalcInfoList&,bool)" })
        EXPECT_GE(pad->indexOfSignal(QMetaObject::normalizedSignature(signal)), 0) << signal;
    for (const char* slot : { "OnFuncTypeActivated(ZCalcParserLib::FuncType)",
             "OnCustomFuncTypeActivated(CustomFunctionTypes::Enum)", "OnHintStringActivated(unsigned long)",
             "OnHintStringCleared()", "OnCategoryButtonClicked(int)", "OnCustomButtonPressed(int)" })
        EXPECT_GE(pad->indexOfSlot(QMetaObject::normalizedSignature(slot)), 0) << slot;
    // The static meta-object is enough here; no button has to exist.
    const QMetaObject* button = &CalculatorFunctionButton::staticMetaObject;
    for (const char* signal :
        { "FuncTypeActivated(ZCalcParserLib::FuncType)", "CustomFuncTypeActivated(CustomFunctionTypes::Enum)",
            "HintStringActivated(unsigned long)", "HintStringCleared()" })
        EXPECT_GE(button->indexOfSignal(QMetaObject::normalizedSignature(signal)), 0) << signal;
    EXPECT_GE(CalculatorCategoryButton::staticMetaObject.indexOfSlot("OnButtonToggled(bool)"), 0);
}

TEST_F(CalculatorButtonsTest, ACategoryShowsItsPagesAndHidesTheOthers)
{
    ASSERT_NO_FATAL_FAILURE(ShowPad());
    ClickCategory(4);
    EXPECT_EQ(ShownPages(), QList<int>({ 5, 6 }));
    EXPECT_TRUE(mPad->GetCategoryButton(4)->isChecked());
    EXPECT_FALSE(mPad->GetCategoryButton(0)->isChecked());
    ClickCategory(6);
    EXPECT_EQ(ShownPages(), QList<int>({ 8 }));

    // Hiding the current category's button hides its pages; showing it shows them.
    mPad->SetCategoryShown(6, false);
    // No other category takes over: with the current one hidden, no page shows at all.
    EXPECT_TRUE(ShownPages().isEmpty());
    EXPECT_FALSE(mPad->IsCategoryShown(6));
    mPad->SetCategoryShown(6, true);
    // Category 6 stayed current while it was hidden, so page 8 returns without a click.
    EXPECT_EQ(ShownPages(), QList<int>({ 8 }));
    // Another category's button hides alone.
    mPad->SetCategoryShown(2, false);
    EXPECT_EQ(ShownPages(), QList<int>({ 8 }));
}

TEST_F(CalculatorButtonsTest, HidingEveryCategoryHidesTheFunctionArea)
{
    EXPECT_FALSE(mPad->AreAllCategoriesHidden());
    // Ids beyond either end count as not shown.
    EXPECT_FALSE(mPad->IsCategoryShown(7));
    EXPECT_FALSE(mPad->IsCategoryShown(-1));
    for (int id = 0; id < CalculatorButtons::CategoryCount; ++id) {
        EXPECT_TRUE(mPad->IsCategoryShown(id));
        mPad->SetCategoryShown(id, false);
        // The area stays while any category is left: the expected value is false for ids 0 to 5
        // and turns true with the last one, 6.
        EXPECT_EQ(FunctionArea()->isHidden(), id == 6) << id;
    }
    EXPECT_TRUE(mPad->AreAllCategoriesHidden());
    mPad->SetCategoryShown(3, true);
    // A single category is enough to bring the area back.
    EXPECT_FALSE(FunctionArea()->isHidden());
    EXPECT_FALSE(mPad->AreAllCategoriesHidden());

    // With the functions switched off, a category coming back leaves the area hidden.
    mPad->SetCategoryShown(3, false);
    // The area shows when two conditions hold together: the functions are switched on and at least
    // one category is shown. Here category 3 returns while the switch is off, so the area waits
    // for the switch.
    mPad->SetFunctionsShown(false);
    EXPECT_FALSE(mPad->AreFunctionsShown());
    mPad->SetCategoryShown(3, true);
    EXPECT_TRUE(FunctionArea()->isHidden());
    mPad->SetFunctionsShown(true);
    EXPECT_FALSE(FunctionArea()->isHidden());
    EXPECT_TRUE(mPad->AreFunctionsShown());
}

TEST_F(CalculatorButtonsTest, ShowingAllLeavesThePresetsAsTheyAre)
{
    // The preset category is hidden beforehand, so that SetAllShown(true) would reveal it if it
    // touched that category. The second half checks the opposite: shown beforehand, it must
    // survive SetAllShown(false).
    mPad->SetCategoryShown(CalculatorButtons::PresetCategory, false);
    mPad->SetAllShown(false);
    EXPECT_FALSE(mPad->AreSymbolsShown());
    EXPECT_FALSE(mPad->AreFunctionsShown());
    mPad->SetAllShown(true);
    EXPECT_TRUE(mPad->AreSymbolsShown());
    EXPECT_TRUE(mPad->AreFunctionsShown());
    EXPECT_FALSE(FunctionArea()->isHidden());
    for (int id = 0; id < CalculatorButtons::CategoryCount; ++id)
        EXPECT_EQ(mPad->IsCategoryShown(id), id != CalculatorButtons::PresetCategory) << id;
    mPad->SetCategoryShown(CalculatorButtons::PresetCategory, true);
    mPad->SetAllShown(false);
    EXPECT_TRUE(mPad->IsCategoryShown(CalculatorButtons::PresetCategory));
    EXPECT_FALSE(mPad->IsCategoryShown(0));
    // The preset button still shows, so the area is not all hidden.
    EXPECT_FALSE(mPad->AreAllCategoriesHidden());
    // The symbols can be switched back on alone after everything was hidden.
    mPad->SetSymbolsShown(true);
    EXPECT_TRUE(mPad->AreSymbolsShown());
}

TEST_F(CalculatorButtonsTest, HintsComeOncePerEntryAndPresetsKeepTheirs)
{
    ASSERT_NO_FATAL_FAILURE(ShowPad());
    // The spy listens to the pad, not to a button, so it counts the hints that remain after the
    // pad has dropped repeats.
    QSignalSpy hints(mPad.get(), &CalculatorButtons::CurrentHintChanged);
    CalculatorFunctionButton* sine = FunctionButton(ZCalcParserLib::FuncSin);
    CalculatorFunctionButton* cosine = FunctionButton(ZCalcParserLib::FuncCos);
    ASSERT_TRUE(sine && cosine);
    // The pointer comes into the pad where no button is, then onto the buttons.
    const auto away = [this] { QTest::mouseMove(mPad.get(), QPoint(0, 0)); };
    // Starting outside the buttons makes the next move a real entry. Without it the pointer might
    // already be over the sine button and no enter event would come.
    away();
    QTest::mouseMove(sine);
    ASSERT_EQ(hints.count(), 1);
    EXPECT_EQ(hints.last().at(0).toString(), GetFunctionHint(ZCalcParserLib::FuncSin));
    away();
    QTest::mouseMove(sine);
    EXPECT_EQ(hints.count(), 2) << "leaving resets the marker";
    // Moving straight from one button to the next gives one new hint, that of the button entered.
    QTest::mouseMove(cosine);
    ASSERT_EQ(hints.count(), 3);
    EXPECT_EQ(hints.last().at(0).toString(), GetFunctionHint(ZCalcParserLib::FuncCos));

    // A plain button says nothing and leaves the last hint.
    QWidget* symbols = mPad->findChild<QFrame*>(QStringLiteral("CalcSymbolsFrame"));
    QTest::mouseMove(ButtonLabelled(QStringLiteral("+"), symbols));
    // Leaving the cosine button raises no signal either, or the count would have grown.
    EXPECT_EQ(hints.count(), 3);
    // A hinted button gives its text.
    QTest::mouseMove(ButtonLabelled(ZResourceManager::GetString(15222), symbols));
    // Label and hint are separate strings: the button labelled with 15222 gives the text 15242.
    ASSERT_EQ(hints.count(), 4);
    EXPECT_EQ(hints.last().at(0).toString(), ZResourceManager::GetString(15242));

    ClickCategory(CalculatorButtons::PresetCategory);
    CalculatorFunctionButton* preset = ButtonLabelled(ZResourceManager::GetString(15450), mPad.get());
    ASSERT_NE(preset, nullptr);
    QTest::mouseMove(preset);
    // The count rises from 4 to 5 through the preset alone, so the click on the category button in
    // between raised no hint.
    ASSERT_EQ(hints.count(), 5);
    const QString presetHint = hints.last().at(0).toString();
    // The hint is built around the description 15451 and holds more than it, hence contains().
    EXPECT_TRUE(presetHint.contains(ZResourceManager::GetString(15451))) << presetHint.toStdString();
    away();
    QTest::mouseMove(preset);
    // Leaving a preset does not reset the marker as it does for sine above, so coming back to the
    // same preset raises nothing.
    EXPECT_EQ(hints.count(), 5) << "the label still shows the preset's hint";
}

TEST_F(CalculatorButtonsTest, ButtonsInsertTheirTexts)
{
    ASSERT_NO_FATAL_FAILURE(ShowPad());
    QSignalSpy pressed(mPad.get(), &CalculatorButtons::CalcButtonPressed);
    // A page has to be showing before a click can reach its buttons, so the category is switched
    // first.
    ClickCategory(3);
    QTest::mouseClick(FunctionButton(ZCalcParserLib::FuncSmooth), Qt::LeftButton);
    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed.last().at(0).toString(), GetFunctionInsertText(ZCalcParserLib::FuncSmooth));
    // The literal fixes what the table gives as well: the window argument 7 and the separator are
    // filled in, and the data argument is left open.
    EXPECT_EQ(pressed.last().at(0).toString(), QStringLiteral("smooth(7,)"));
    ClickCategory(0);
    QWidget* powers = Pages().at(1);
    // The search is limited to page 1 of category 0. What the button inserts, 15226, is a
    // different string from its label, 15154.
    QTest::mouseClick(ButtonLabelled(ZResourceManager::GetString(15154), powers), Qt::LeftButton);
    EXPECT_EQ(pressed.last().at(0).toString(), ZResourceManager::GetString(15226));
    QTest::mouseClick(FunctionButton(ZCalcParserLib::FuncTenPower), Qt::LeftButton);
    EXPECT_EQ(pressed.last().at(0).toString(), QStringLiteral("10^"));
    // Presets insert no text.
    ClickCategory(CalculatorButtons::PresetCategory);
    QTest::mouseClick(ButtonLabelled(ZResourceManager::GetString(15456), mPad.get()), Qt::LeftButton);
    // The three presses are smooth, the button labelled 15154 and the power of ten; the preset
    // adds none.
    EXPECT_EQ(pressed.count(), 3);
}

TEST_F(CalculatorButtonsTest, SingleValueStatisticsAreSmallInLanguagesWithLongLabels)
{
    // The whole language code decides, not its beginning: "arx" gets the small name and "ara" the
    // smallish one.
    const struct
    {
        const char* mLanguage;
        const char* mName;
    } rows[] = { { "arx", "CalcFunctionButtonSmall" }, { "dex", "CalcFunctionButtonSmall" },
        { "ptb", "CalcFunctionButtonSmall" }, { "rux", "CalcFunctionButtonSmall" },
        { "esl", "CalcFunctionButtonSmall" }, { "enu", "CalcFunctionButtonSmallish" },
        { "fra", "CalcFunctionButtonSmallish" }, { "ara", "CalcFunctionButtonSmallish" } };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mLanguage);
        // The language must be set before MakePad, since the buttons get their labels and object
        // names as the pad is built.
        CalculatorLanguage language({ QString::fromLatin1(row.mLanguage) });
        MakePad();
        // Relies on the single-value function types being consecutive and each having a button;
        // FunctionButton gives null for a type without one.
        for (int type = ZCalcParserLib::FuncSingleMin; type <= ZCalcParserLib::FuncSingleSum; ++type)
            EXPECT_EQ(FunctionButton(type)->objectName(), QString::fromLatin1(row.mName)) << type;
        // Functions outside that range keep the normal name in each of these languages.
        EXPECT_EQ(
            FunctionButton(ZCalcParserLib::FuncMin)->objectName(), QStringLiteral("CalcFunctionButton"));
        EXPECT_EQ(FunctionButton(ZCalcParserLib::FuncFinalValue)->objectName(),
            QStringLiteral("CalcFunctionButton"));
    }
}

TEST_F(CalculatorButtonsTest, RightToLeftTrigonometryStandsInTwoColumns)
{
    // Gives row, column, row span and column span. For a button that is not directly in the grid,
    // indexOf returns -1 and getItemPosition leaves the variables alone, so the result is { -1,
    // -1, 0, 0 } and matches no expectation. The cast relies on page 0 having a grid layout.
    const auto cell = [this](int type) {
        auto* grid = static_cast<QGridLayout*>(Pages().at(0)->layout());
        int row = -1;
        int column = -1;
        int rowSpan = 0;
        int columnSpan = 0;
        grid->getItemPosition(grid->indexOf(FunctionButton(type)), &row, &column, &rowSpan, &columnSpan);
        return QList<int>({ row, column, rowSpan, columnSpan });
    };
    // Left to right there are three buttons in a row: the tangent ends row 0 in column 2 and the
    // arcsine starts row 1.
    EXPECT_EQ(cell(ZCalcParserLib::FuncTan), QList<int>({ 0, 2, 1, 1 }));
    EXPECT_EQ(cell(ZCalcParserLib::FuncArcsin), QList<int>({ 1, 0, 1, 1 }));
    // The direction counts while the pad is built. It is set back at once, before any expectation,
    // so that a failure cannot leave the application right to left for later tests.
    qApp->setLayoutDirection(Qt::RightToLeft);
    MakePad();
    qApp->setLayoutDirection(Qt::LeftToRight);
    // Each button two grid columns wide, the columns side by side.
    EXPECT_EQ(cell(ZCalcParserLib::FuncSin), QList<int>({ 0, 0, 1, 2 }));
    // The direct functions run down grid columns 0 and 1, and the inverse ones down columns 2 and
    // 3. The tangent, third of its kind, is thus in row 2 of the left column and the arctangent
    // beside it.
    EXPECT_EQ(cell(ZCalcParserLib::FuncTan), QList<int>({ 2, 0, 1, 2 }));
    EXPECT_EQ(cell(ZCalcParserLib::FuncArcsin), QList<int>({ 0, 2, 1, 2 }));
    EXPECT_EQ(cell(ZCalcParserLib::FuncArctan), QList<int>({ 2, 2, 1, 2 }));
}

TEST_F(CalculatorButtonsTest, DigitButtonsShowAndInsertTheLocalesDigits)
{
    // Looks the page up again on each call, so it stays usable after MakePad has replaced the pad.
    const auto digitButton = [this](const QString& label) { return ButtonLabelled(label, Pages().at(8)); };
    ASSERT_NE(digitButton(QStringLiteral("7")), nullptr);
    ASSERT_NE(digitButton(QStringLiteral(".")), nullptr);

    CalculatorLanguage arabic({ QStringLiteral("arx"), QStringLiteral(","), QStringLiteral(";"), true,
        QLocale(QLocale::Arabic, QLocale::Egypt) });
    // With Western digits in use the loop below would look for "0" to "9" and pass without
    // checking native ones.
    ASSERT_FALSE(ZLocaleSettings::UsesWesternDigits());
    const QString digits = ZLocaleSettings::GetNativeDigits();
    MakePad();
    QSignalSpy pressed(mPad.get(), &CalculatorButtons::CalcButtonPressed);
    for (int digit = 0; digit <= 9; ++digit) {
        // The digit's value is its position in the string, so mid(7, 1) is the native seven.
        CalculatorFunctionButton* button = digitButton(digits.mid(digit, 1));
        ASSERT_NE(button, nullptr) << digit;
        // click() raises the signal without a mouse event, so the pad need not be shown.
        button->click();
        EXPECT_EQ(pressed.last().at(0).toString(), digits.mid(digit, 1));
    }
    EXPECT_EQ(digitButton(QStringLiteral("7")), nullptr);
    // The decimal button follows the language's decimal separator, here a comma, both in its label
    // and in what it inserts.
    CalculatorFunctionButton* point = digitButton(QStringLiteral(","));
    ASSERT_NE(point, nullptr);
    point->click();
    EXPECT_EQ(pressed.last().at(0).toString(), QStringLiteral(","));
}

} // namespace
