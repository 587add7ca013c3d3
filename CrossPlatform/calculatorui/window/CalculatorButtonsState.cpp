// CalculatorButtons: what is shown, the hints, and the presets' calculations.
#include "CrossPlatform/calculatorui/window/CalculatorButtons.h"

#include "CrossPlatform/calculatorui/editors/CalculatorFunctionTexts.h"
#include "CrossPlatform/calculatorui/window/CalculatorCategoryButton.h"
#include "framework/core/language/ZResourceManager.h"

#include <algorithm>

// The request is remembered apart from the result: with all categories hidden the area stays
// hidden, and SetCategoryShown brings it up once a category is shown again.
void CalculatorButtons::SetFunctionsShown(bool show)
{
    mFunctionsHidden = !show;
    mFunctionArea->setVisible(show && !mAllCategoriesHidden);
}

void CalculatorButtons::SetSymbolsShown(bool show)
{
    mSymbolsFrame->setVisible(show);
}

bool CalculatorButtons::AreSymbolsShown() const
{
    // isHidden reads the frame's own flag, so the answer holds even while the window itself isn't
    // on screen.
    return !mSymbolsFrame->isHidden();
}

void CalculatorButtons::SetCategoryShown(int id, bool show)
{
    CalculatorCategoryButton* button = GetCategoryButton(id);
    if (!button)
        return;
    button->setVisible(show);
    // Only the current category has pages on view, so only its pages follow the button. The
    // button's checked state doesn't change here, hence the direct call.
    if (id == mCurrentCategory)
        button->OnButtonToggled(show);
    if (show) {
        if (mAllCategoriesHidden) {
            mAllCategoriesHidden = false;
            if (!mFunctionsHidden)
                mFunctionArea->show();
        }
        return;
    }
    // Goes on only when this call hid the last shown category. The flag keeps the area's state
    // from being applied twice.
    if (mCategoryButtons.empty() || !AreAllCategoriesHidden() || mAllCategoriesHidden)
        return;
    mAllCategoriesHidden = true;
    if (!mFunctionsHidden)
        mFunctionArea->hide();
}

// When everything was hidden, SetFunctionsShown(true) only records the request, and the first
// category shown then opens the area. When hiding, a preset button that is still shown keeps
// mAllCategoriesHidden false.
void CalculatorButtons::SetAllShown(bool show)
{
    SetFunctionsShown(show);
    SetSymbolsShown(show);
    for (int id = 0; id < CategoryCount; ++id) {
        // The presets keep what the window set for them.
        if (id != PresetCategory)
            SetCategoryShown(id, show);
    }
}

bool CalculatorButtons::IsCategoryShown(int id) const
{
    const CalculatorCategoryButton* button = GetCategoryButton(id);
    return button && !button->isHidden();
}

bool CalculatorButtons::AreAllCategoriesHidden() const
{
    if (mCategoryButtons.empty())
        return false;
    return std::all_of(mCategoryButtons.cbegin(), mCategoryButtons.cend(),
        [](const auto& entry) { return entry.second->isHidden(); });
}

CalculatorCategoryButton* CalculatorButtons::GetCategoryButton(int id) const
{
    const auto found = mCategoryButtons.find(id);
    return found == mCategoryButtons.end() ? nullptr : found->second;
}

void CalculatorButtons::OnFuncTypeActivated(ZCalcParserLib::FuncType funcType)
{
    // The same function again emits nothing. Each activation resets the other two markers, so at
    // most one of the three names the current hint; -2 stands for no function.
    if (funcType == mHintFuncType)
        return;
    const QString hint = GetFunctionHint(funcType);
    mHintFuncType = funcType;
    mHintCustomType = CustomFunctionTypes::None;
    mHintStringId = 0;
    emit CurrentHintChanged(hint);
}

void CalculatorButtons::OnCustomFuncTypeActivated(CustomFunctionTypes::Enum customFuncType)
{
    if (customFuncType == mHintCustomType)
        return;
    const QString hint = BuildPresetHint(customFuncType);
    mHintFuncType = -2;
    mHintCustomType = customFuncType;
    mHintStringId = 0;
    emit CurrentHintChanged(hint);
}

void CalculatorButtons::OnHintStringActivated(unsigned long hintStringID)
{
    if (int(hintStringID) == mHintStringId)
        return;
    const QString hint = ZResourceManager::GetString(int(hintStringID));
    mHintFuncType = -2;
    mHintCustomType = CustomFunctionTypes::None;
    mHintStringId = int(hintStringID);
    emit CurrentHintChanged(hint);
}

void CalculatorButtons::OnHintStringCleared()
{
    // The preset's marker stays, so the label keeps its hint when the mouse comes back.
    mHintFuncType = -2;
    // No signal goes out, so the last hint stays on view. With the marker reset, the same button
    // emits its hint again on the next visit.
    mHintStringId = 0;
}

void CalculatorButtons::OnCategoryButtonClicked(int id)
{
    mCurrentCategory = id;
}

void CalculatorButtons::OnCustomButtonPressed(int id)
{
    // Relies on the presets' enumeration values being consecutive; any other id is ignored.
    if (id < CustomFunctionTypes::CorrectedFlow || id > CustomFunctionTypes::OxygenUptakePerMass)
        return;
    const CustomCalcInfoList list = BuildPresetCalculations(id, mCustomNames);
    emit AddCustomCalculations(list, true);
}
