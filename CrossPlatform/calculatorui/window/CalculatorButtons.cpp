// CalculatorButtons: construction of the pad, its pages and its buttons.
#include "CrossPlatform/calculatorui/window/CalculatorButtons.h"

#include "CrossPlatform/calculatorui/editors/CalculatorFunctionTexts.h"
#include "CrossPlatform/calculatorui/window/CalculatorCategoryButton.h"
#include "CrossPlatform/calculatorui/window/CalculatorFunctionButton.h"
#include "framework/core/language/ZLocaleSettings.h"
#include "framework/core/language/ZResourceManager.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QSignalMapper>
#include <QVBoxLayout>

using namespace ZCalcParserLib;

namespace {

// Margin in pixels that NewPage puts on all four sides of a page; the symbols page replaces it
// with wider side margins.
constexpr int PageMargin = 2;

// The single-value statistics have long labels: languages whose labels are longest get smaller buttons.
bool HasLongStatisticLabels(const QString& abbreviation)
{
    // The comparison is exact and case-sensitive, so an abbreviation that differs in any way
    // counts as a language with ordinary labels.
    static const char* const Languages[] = { "arx", "dex", "ptb", "rux", "esl" };
    for (const char* language : Languages) {
        if (abbreviation == QLatin1String(language))
            return true;
    }
    return false;
}

} // namespace

// Builds the pad from the inside out: symbol page, function pages, category column, then the
// layouts that place them. The signal mapper is made in the initialiser list because the fill
// methods reach it through NewButton and AddPreset while the pages are being built.
CalculatorButtons::CalculatorButtons(QWidget* parent)
    : QFrame(parent)
    , mSignalMapper(new QSignalMapper(this))
{
    // One mapper serves two kinds of button. A button mapped to a text raises mappedString and
    // inserts that text; a button mapped to an int raises mappedInt and goes to
    // OnCustomButtonPressed. Each button gets one mapping, so a click takes one of the two paths.
    connect(mSignalMapper, &QSignalMapper::mappedString, this, &CalculatorButtons::CalcButtonPressed);
    connect(mSignalMapper, &QSignalMapper::mappedInt, this, &CalculatorButtons::OnCustomButtonPressed);
    auto* group = new QButtonGroup(this);
    auto* categoryFrame = new QFrame(this);
    auto* buttonsFrame = new QFrame(this);
    auto* functionArea = new QFrame(this);

    // The symbols page is a child of the pad and not of buttonsFrame, and no category lists it, so
    // switching categories leaves it alone.
    QFrame* symbols = NewPage(this, "CalcSymbolsFrame");
    symbols->layout()->setContentsMargins(20, 5, 20, 5);
    FillSymbols(static_cast<QGridLayout*>(symbols->layout()));

    using PageFiller = void (CalculatorButtons::*)(QGridLayout*);
    // The order here fixes each page's index in the list below, and the category table picks pages
    // by index: the logic and comparison pages are 5 and 6, the number pad 8. A filler inserted in
    // the middle shifts the later indexes, and the table must follow.
    const PageFiller fillers[] = { &CalculatorButtons::FillTrigonometryPage,
        &CalculatorButtons::FillPowersPage, &CalculatorButtons::FillStatisticsPage,
        &CalculatorButtons::FillCalculusPage, &CalculatorButtons::FillFiltersPage,
        &CalculatorButtons::FillLogicPage, &CalculatorButtons::FillComparisonPage,
        &CalculatorButtons::FillPresetPage, &CalculatorButtons::FillNumberPad };
    QList<QWidget*> pages;
    for (const PageFiller filler : fillers) {
        QFrame* page = NewPage(buttonsFrame, nullptr);
        (this->*filler)(static_cast<QGridLayout*>(page->layout()));
        pages << page;
    }

    // A row's position is its category id. Row 5 holds the preset page, pages[7], and must stay in
    // step with PresetCategory; rows 0 and 4 show two pages at once.
    const struct
    {
        int mLabel;
        QList<QWidget*> mPages;
    } categories[CategoryCount] = {
        { 15021, { pages[0], pages[1] } },
        { 15022, { pages[2] } },
        { 15023, { pages[3] } },
        { 15024, { pages[4] } },
        { 15025, { pages[5], pages[6] } },
        { 15026, { pages[7] } },
        { 15027, { pages[8] } },
    };
    auto* categoryLayout = new QVBoxLayout(categoryFrame);
    for (int id = 0; id < CategoryCount; ++id) {
        // The button's constructor shows or hides its pages at once, so the pages must exist by
        // now. Only id 0 starts checked, which leaves the trigonometry and powers pages shown and
        // the others hidden.
        auto* button = new CalculatorCategoryButton(ZResourceManager::GetString(categories[id].mLabel),
            categories[id].mPages, id == 0, categoryFrame);
        group->addButton(button, id);
        categoryLayout->addWidget(button);
        mCategoryButtons[id] = button;
        // The number pad stands apart at the foot of the column.
        if (id >= PresetCategory)
            categoryLayout->addStretch();
    }
    // Exclusive checking does the page switch: checking one button unchecks the former one, and
    // each button's own toggled handler then shows or hides its pages.
    group->setExclusive(true);
    // The group reports the id given to addButton, which is also the key in mCategoryButtons, so
    // mCurrentCategory can be compared directly with a category id.
    connect(group, &QButtonGroup::idClicked, this, &CalculatorButtons::OnCategoryButtonClicked);
    mCurrentCategory = 0;

    categoryFrame->setObjectName(QStringLiteral("CalcFunctionCategoryFrame"));
    categoryFrame->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    categoryFrame->setContentsMargins(2, 2, 2, 2);
    categoryLayout->setContentsMargins(2, 2, 2, 2);
    categoryLayout->setSpacing(1);

    buttonsFrame->setObjectName(QStringLiteral("CalcFunctionButtonsFrame"));
    buttonsFrame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    buttonsFrame->setContentsMargins(1, 1, 1, 1);
    auto* pagesLayout = new QVBoxLayout(buttonsFrame);
    pagesLayout->setContentsMargins(2, 2, 2, 2);
    pagesLayout->setSpacing(2);
    // All pages share one column. A hidden widget takes no room in a layout, so the pages of the
    // checked category move up to the top.
    for (QWidget* page : qAsConst(pages))
        pagesLayout->addWidget(page);
    pagesLayout->addSpacing(0);
    pagesLayout->setAlignment(Qt::AlignTop);

    auto* areaLayout = new QHBoxLayout(functionArea);
    areaLayout->setContentsMargins(2, 2, 2, 2);
    areaLayout->setSpacing(1);
    areaLayout->addWidget(categoryFrame);
    areaLayout->addWidget(buttonsFrame);

    auto* padLayout = new QVBoxLayout(this);
    padLayout->setSpacing(1);
    padLayout->setContentsMargins(0, 0, 0, 0);
    padLayout->addWidget(functionArea);
    padLayout->addWidget(symbols);
    mFunctionArea = functionArea;
    mSymbolsFrame = symbols;
}

// Makes an empty page whose layout is a QGridLayout; the constructor's static casts rely on that
// type. The grid belongs to the page, so grid->parentWidget() gives the fill methods the parent
// for their buttons. A null objectName leaves the page unnamed.
QFrame* CalculatorButtons::NewPage(QWidget* parent, const char* objectName)
{
    auto* page = new QFrame(parent);
    if (objectName)
        page->setObjectName(QLatin1String(objectName));
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(PageMargin, PageMargin, PageMargin, PageMargin);
    grid->setSpacing(1);
    grid->setAlignment(Qt::AlignTop);
    return page;
}

// Makes a button that inserts insertText when clicked: the click goes to the mapper, which emits
// the text as CalcButtonPressed. The caller still has to place the button in the grid.
CalculatorFunctionButton* CalculatorButtons::NewButton(
    QWidget* page, const QString& label, const QString& insertText)
{
    auto* button = new CalculatorFunctionButton(page);
    button->setObjectName(QStringLiteral("CalcFunctionButton"));
    button->setText(label);
    // A click leaves the keyboard focus in the expression editor.
    button->setFocusPolicy(Qt::TabFocus);
    // The empty overload selects map() without arguments, which finds the button through sender();
    // the checked flag of clicked is dropped.
    connect(button, &QPushButton::clicked, mSignalMapper, qOverload<>(&QSignalMapper::map));
    mSignalMapper->setMapping(button, insertText);
    return button;
}

// Takes the function type as an int so that the fill methods can keep types in tables and compute
// them, as in FuncSin + row. The label, the inserted text and the hover hint all follow from the
// type.
void CalculatorButtons::AddFunction(
    QGridLayout* grid, int type, int row, int column, int rowSpan, int columnSpan)
{
    const auto function = static_cast<FuncType>(type);
    CalculatorFunctionButton* button
        = NewButton(grid->parentWidget(), GetFunctionLabel(function), GetFunctionInsertText(function));
    button->SetFuncType(function);
    // Relies on the single-value statistics lying together in the enumeration, from FuncSingleMin
    // to FuncSingleSum. The new object name replaces the one set by NewButton.
    if (type >= FuncSingleMin && type <= FuncSingleSum) {
        button->setObjectName(HasLongStatisticLabels(ZLocaleSettings::GetLanguageAbbreviation())
                ? QStringLiteral("CalcFunctionButtonSmall")
                : QStringLiteral("CalcFunctionButtonSmallish"));
    }
    connect(
        button, &CalculatorFunctionButton::FuncTypeActivated, this, &CalculatorButtons::OnFuncTypeActivated);
    connect(
        button, &CalculatorFunctionButton::HintStringCleared, this, &CalculatorButtons::OnHintStringCleared);
    grid->addWidget(button, row, column, rowSpan, columnSpan);
}

// Doesn't go through NewButton, because that maps a text: a preset is mapped to its type as an
// int, so a click reaches OnCustomButtonPressed and inserts nothing. Presets stand in column 0,
// one to a row.
void CalculatorButtons::AddPreset(QGridLayout* grid, CustomFunctionTypes::Enum type, int labelId, int row)
{
    auto* button = new CalculatorFunctionButton(grid->parentWidget());
    button->SetCustomFuncType(type);
    button->setObjectName(QStringLiteral("CalcFunctionButton"));
    button->setText(ZResourceManager::GetString(labelId));
    button->setFocusPolicy(Qt::TabFocus);
    connect(button, &QPushButton::clicked, mSignalMapper, qOverload<>(&QSignalMapper::map));
    mSignalMapper->setMapping(button, int(type));
    connect(button, &CalculatorFunctionButton::CustomFuncTypeActivated, this,
        &CalculatorButtons::OnCustomFuncTypeActivated);
    connect(
        button, &CalculatorFunctionButton::HintStringCleared, this, &CalculatorButtons::OnHintStringCleared);
    grid->addWidget(button, row, 0);
}

// For a button whose hint is a resource string and not tied to a function type. Label, inserted
// text and hint have separate ids: 15222, 15224 and 15242 show the first, insert the second and
// hint the third.
void CalculatorButtons::AddHinted(
    QGridLayout* grid, int labelId, int insertId, int hintId, int row, int column)
{
    CalculatorFunctionButton* button = NewButton(
        grid->parentWidget(), ZResourceManager::GetString(labelId), ZResourceManager::GetString(insertId));
    button->SetHintStringId(static_cast<unsigned long>(hintId));
    connect(button, &CalculatorFunctionButton::HintStringActivated, this,
        &CalculatorButtons::OnHintStringActivated);
    connect(
        button, &CalculatorFunctionButton::HintStringCleared, this, &CalculatorButtons::OnHintStringCleared);
    grid->addWidget(button, row, column);
}

// The label is also the text inserted. No hint signals are connected for such a button.
void CalculatorButtons::AddPlain(QGridLayout* grid, const QString& label, int row, int column)
{
    grid->addWidget(NewButton(grid->parentWidget(), label, label), row, column);
}

// The digit strings have consecutive ids, so digit must be 0 to 9: 7 gives 15212. As AddPlain
// inserts what it shows, a label changed for the locale's digits is also what goes into the
// expression.
void CalculatorButtons::AddDigit(QGridLayout* grid, int digit, int row, int column)
{
    QString label = ZResourceManager::GetString(15205 + digit);
    if (!ZLocaleSettings::UsesWesternDigits())
        ZLocaleSettings::LocalizeNumberText(label, QString::number(digit), false);
    AddPlain(grid, label, row, column);
}

// Counts on the three types from FuncSin, and the three from FuncArcsin, being consecutive. Left
// to right, each trio fills a row; right to left, each trio fills a column.
void CalculatorButtons::FillTrigonometryPage(QGridLayout* grid)
{
    if (QGuiApplication::layoutDirection() == Qt::RightToLeft) {
        // Two columns of three, each button two grid columns wide.
        for (int row = 0; row < 3; ++row) {
            AddFunction(grid, FuncSin + row, row, 0, 1, 2);
            AddFunction(grid, FuncArcsin + row, row, 2, 1, 2);
        }
        return;
    }
    for (int column = 0; column < 3; ++column) {
        AddFunction(grid, FuncSin + column, 0, column);
        AddFunction(grid, FuncArcsin + column, 1, column);
    }
}

void CalculatorButtons::FillPowersPage(QGridLayout* grid)
{
    // The 0 in the last cell is a filler that the loop's test skips; row 3, column 2 goes to the
    // hinted button added after the loop.
    const int cells[4][3] = { { FuncSquare, FuncExp, FuncTenPower }, { FuncSqrt, FuncLn, FuncLog },
        { FuncPow, FuncReciprocal, FuncFactorial }, { FuncAbs, 27, 0 } };
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (row < 3 || column < 2)
                AddFunction(grid, cells[row][column], row, column);
        }
    }
    AddHinted(grid, 15154, 15226, 15235, 3, 2);
}

void CalculatorButtons::FillStatisticsPage(QGridLayout* grid)
{
    // Two columns, as the calculus page: the single-value labels ("singleStddev") need the width of
    // two of three columns where the tool opens beside the page.
    const int rows[6][2] = { { FuncMin, FuncMax }, { FuncAvg, FuncStddev }, { FuncCount, FuncSum },
        { FuncSingleMin, FuncSingleMax }, { FuncSingleAvg, FuncSingleStddev },
        { FuncSingleCount, FuncSingleSum } };
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 2; ++column)
            AddFunction(grid, rows[row][column], row, column);
    }
}

void CalculatorButtons::FillCalculusPage(QGridLayout* grid)
{
    // The -1 marks a cell without a button, so FuncFinalValue stands alone in row 7. The loop
    // tests for >= 0, which keeps 0 usable as a function type.
    const int rows[8][2] = { { FuncIntegral, FuncDerivative }, { FuncFirst, FuncPrevious },
        { FuncPeriod, FuncAmplitude }, { FuncMod, FuncRandom }, { FuncTimeof, FuncTimeAt },
        { FuncValueAt, FuncTimeAtValue }, { FuncPeakamp, FuncDiff }, { FuncFinalValue, -1 } };
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 2; ++column) {
            if (rows[row][column] >= 0)
                AddFunction(grid, rows[row][column], row, column);
        }
    }
}

void CalculatorButtons::FillFiltersPage(QGridLayout* grid)
{
    // As on the calculus page, -1 leaves the cell beside FuncInrange empty.
    const int rows[4][2] = { { FuncFilter, FuncLimit }, { FuncSmooth, FuncAvgfilter },
        { FuncChgfilter, FuncTimefilter }, { FuncInrange, -1 } };
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 2; ++column) {
            if (rows[row][column] >= 0)
                AddFunction(grid, rows[row][column], row, column);
        }
    }
}

void CalculatorButtons::FillLogicPage(QGridLayout* grid)
{
    const int rows[2][3] = { { FuncAnd, FuncOr, FuncXor }, { FuncNand, FuncNor, FuncNot } };
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 3; ++column)
            AddFunction(grid, rows[row][column], row, column);
    }
}

void CalculatorButtons::FillComparisonPage(QGridLayout* grid)
{
    const int rows[2][3]
        = { { FuncLess, FuncGreater, FuncNotEqual }, { FuncLessEqual, FuncGreaterEqual, FuncEqual } };
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 3; ++column)
            AddFunction(grid, rows[row][column], row, column);
    }
}

void CalculatorButtons::FillPresetPage(QGridLayout* grid)
{
    AddPreset(grid, CustomFunctionTypes::CorrectedFlow, 15450, 0);
    AddPreset(grid, CustomFunctionTypes::OxygenUptake, 15456, 1);
    AddPreset(grid, CustomFunctionTypes::OxygenUptakePerMass, 15460, 2);
}

// The digits run as on a keyboard's number pad: 7 - 3 * row + column gives 7, 8, 9 in row 0, then
// 4, 5, 6, then 1, 2, 3. Column 3 takes the ids 15219, 15218 and 15217 downwards, and 15216 in row
// 3.
void CalculatorButtons::FillNumberPad(QGridLayout* grid)
{
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            AddDigit(grid, 7 - 3 * row + column, row, column);
        AddPlain(grid, ZResourceManager::GetString(15219 - row), row, 3);
    }
    AddDigit(grid, 0, 3, 0);
    // The locale's decimal point is both shown and inserted.
    AddPlain(grid, ZLocaleSettings::GetDecimalPoint(), 3, 1);
    AddPlain(grid, ZResourceManager::GetString(15215), 3, 2);
    AddPlain(grid, ZResourceManager::GetString(15216), 3, 3);
    AddHinted(grid, 15222, 15224, 15242, 4, 0);
    AddHinted(grid, 15223, 15225, 15243, 4, 1);
}

// Repeats strings 15216 to 15219 and the 15222 button of the number pad, which keeps them within
// reach while another category is checked.
void CalculatorButtons::FillSymbols(QGridLayout* grid)
{
    for (int column = 0; column < 4; ++column)
        AddPlain(grid, ZResourceManager::GetString(15216 + column), 0, column);
    AddHinted(grid, 15222, 15224, 15242, 1, 0);
    AddPlain(grid, ZResourceManager::GetString(15220), 1, 1);
    AddPlain(grid, ZResourceManager::GetString(15221), 1, 2);
}
