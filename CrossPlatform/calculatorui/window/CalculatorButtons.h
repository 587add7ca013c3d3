#pragma once
#include "CrossPlatform/calculatorui/window/CalculatorPresets.h"
#include "CrossPlatform/calculatorui/window/CustomCalcInfo.h"
#include "calculator/language/CalcFunctionTypes.h"

#include <QFrame>

#include <map>

class CalculatorCategoryButton;
class CalculatorFunctionButton;
class QGridLayout;
class QSignalMapper;

// The calculator window's button pad: a column of category buttons, the pages of function buttons the
// checked category shows, and under both the symbol buttons. A press emits the text to insert (or, for
// a preset, the calculations to add); resting the mouse on a button emits its hint. The pad never edits
// the expression; the window owns it (object name "CalcFunctionFrame"), connects its signals and shows
// and hides its parts. Every button, page and frame is a Qt child of the pad. Main thread.
class CalculatorButtons : public QFrame
{
    Q_OBJECT

public:
    explicit CalculatorButtons(QWidget* parent);

    void SetFunctionsShown(bool show);
    void SetSymbolsShown(bool show);
    void SetCategoryShown(int id, bool show);
    // Functions, symbols and the categories other than the presets.
    void SetAllShown(bool show);
    bool AreFunctionsShown() const { return !mFunctionsHidden; }
    bool AreSymbolsShown() const;
    bool IsCategoryShown(int id) const;
    bool AreAllCategoriesHidden() const;
    void ClearCustomNames() { mCustomNames.clear(); }

    // The category button of the id (0 to 6); null for any other id.
    CalculatorCategoryButton* GetCategoryButton(int id) const;
    const CustomCalcNames& GetCustomNames() const { return mCustomNames; }

    static constexpr int CategoryCount = 7;
    static constexpr int PresetCategory = 5;

signals:
    void CalcButtonPressed(QString);
    void CurrentHintChanged(QString);
    void AddCustomCalculations(const CustomCalcInfoList& list, bool moveLast);

public slots:
    void OnFuncTypeActivated(ZCalcParserLib::FuncType funcType);
    void OnCustomFuncTypeActivated(CustomFunctionTypes::Enum customFuncType);
    void OnHintStringActivated(unsigned long hintStringID);
    void OnHintStringCleared();
    void OnCategoryButtonClicked(int id);
    void OnCustomButtonPressed(int id);

private:
    QFrame* NewPage(QWidget* parent, const char* objectName);
    CalculatorFunctionButton* NewButton(QWidget* page, const QString& label, const QString& insertText);
    void AddFunction(QGridLayout* grid, int type, int row, int column, int rowSpan = 1, int columnSpan = 1);
    void AddPreset(QGridLayout* grid, CustomFunctionTypes::Enum type, int labelId, int row);
    void AddHinted(QGridLayout* grid, int labelId, int insertId, int hintId, int row, int column);
    void AddPlain(QGridLayout* grid, const QString& label, int row, int column);
    void AddDigit(QGridLayout* grid, int digit, int row, int column);
    void FillTrigonometryPage(QGridLayout* grid);
    void FillPowersPage(QGridLayout* grid);
    void FillStatisticsPage(QGridLayout* grid);
    void FillCalculusPage(QGridLayout* grid);
    void FillFiltersPage(QGridLayout* grid);
    void FillLogicPage(QGridLayout* grid);
    void FillComparisonPage(QGridLayout* grid);
    void FillPresetPage(QGridLayout* grid);
    void FillNumberPad(QGridLayout* grid);
    void FillSymbols(QGridLayout* grid);

    bool mFunctionsHidden = false;
    bool mAllCategoriesHidden = false;
    int mCurrentCategory = 0;
    QSignalMapper* mSignalMapper = nullptr;
    int mHintFuncType = -2;
    int mHintCustomType = CustomFunctionTypes::None;
    int mHintStringId = 0;
    QWidget* mFunctionArea = nullptr;
    QWidget* mSymbolsFrame = nullptr;
    std::map<int, CalculatorCategoryButton*> mCategoryButtons;
    CustomCalcNames mCustomNames;
};
