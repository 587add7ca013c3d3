/*
 * Maps the rows of a curve-fit box to its controls. Backgrounds, line colour and the run-colour
 * flag are read from the controls at each call, while the text colour and the thickness entry are
 * held here from construction on. Line colour and run-colour flag influence each other, so a write
 * to one asks the other's row to read again. The line colour last chosen is remembered apart from
 * the controls, because they may be showing the run's colour.
 */
#include "CrossPlatform/propertyadapters/PropertyCurveFitFormatBoxAdapter.h"
#include "CrossPlatform/properties/ZPropertyMetaData.h"

#include "_OrvikGUILib/CrossPlatform/graphtools/ICurveFitControls.h"
#include "framework/core/language/ZResourceManager.h"

namespace {

constexpr int CategoryText = 18172;
// The order is the meaning: the first text stands for thickness 1, the second for 2, the third for
// 3.
constexpr int ThicknessTexts[] = { 18194, 18195, 18196 };

struct PropertyTexts
{
    const char* mName;
    int mDisplayName;
    int mToolTip;
    int mWhatsThis;
};

// GetMetaData finds a row by comparing mName with the Qt property name, so a property renamed in
// the class must be renamed here too, or its row loses its texts.
constexpr PropertyTexts Rows[] = {
    { "CurveFitFocusBackgroundColor", 18173, 18174, 18175 },
    { "CurveFitNoFocusBackgroundColor", 18176, 18177, 18178 },
    { "CurveFitTransparentBackground", 18179, 18180, 18181 },
    { "CurveFitTextColor", 18182, 18183, 18184 },
    { "CurveFitLineColor", 18185, 18186, 18187 },
    { "CurveFitColorSameAsRunColor", 18188, 18189, 18190 },
    { "LineThickness", 18191, 18192, 18193 },
};

QString Text(int id)
{
    return ZResourceManager::GetString(id);
}

} // namespace

PropertyCurveFitFormatBoxAdapter::PropertyCurveFitFormatBoxAdapter(
    ICurveFitControls* controls, const QColor& textColor)
    : mControls(controls)
    , mTextColor(textColor)
    // Not black: switching the run colour off or undoing it must give back the line the user had.
    , mOwnLineColor(controls ? controls->GetCurveColor() : QColor(Qt::black))
{
    ZListType::RegisterMetaType();
    QStringList names;
    int thickness = 1;
    for (int id : ThicknessTexts) {
        names.append(Text(id));
        // Thickness counts from 1, list positions from 0. If two texts are equal, the later
        // thickness replaces the earlier one in the hash, which is why SetLineThickness tries the
        // position before the text.
        mThicknessOfEntry.insert(names.last(), thickness++);
    }
    mThicknessNames = names;
    const int current = mControls ? mControls->GetCurveLineThickness() : 0;
    // A thickness of 2 selects entry 1. A value outside 1 to 3, or missing controls, selects entry
    // 0 without writing anything back.
    mLineThickness = ZListType(current >= 1 && current <= names.size() ? current - 1 : 0, names);
}

QColor PropertyCurveFitFormatBoxAdapter::GetFocusBackgroundColor() const
{
    return mControls ? mControls->GetFocusBackgroundColor() : QColor();
}

void PropertyCurveFitFormatBoxAdapter::SetFocusBackgroundColor(const QColor& colour)
{
    if (mControls)
        mControls->SetFocusBackgroundColor(colour);
}

QColor PropertyCurveFitFormatBoxAdapter::GetNoFocusBackgroundColor() const
{
    return mControls ? mControls->GetNoFocusBackgroundColor() : QColor();
}

void PropertyCurveFitFormatBoxAdapter::SetNoFocusBackgroundColor(const QColor& colour)
{
    if (mControls)
        mControls->SetNoFocusBackgroundColor(colour);
}

bool PropertyCurveFitFormatBoxAdapter::GetTransparentBackground() const
{
    return mControls && mControls->IsTransparentBackground();
}

void PropertyCurveFitFormatBoxAdapter::SetTransparentBackground(bool transparent)
{
    if (mControls)
        mControls->SetTransparentBackground(transparent);
}

void PropertyCurveFitFormatBoxAdapter::SetTextColor(const QColor& colour)
{
    mTextColor = colour;
    // The signal passes a non-const reference, so it gets a copy: a slot that alters its argument
    // leaves mTextColor as it was.
    QColor signalled = mTextColor;
    emit TextColorChanged(signalled);
}

QColor PropertyCurveFitFormatBoxAdapter::GetLineColor() const
{
    return mControls ? mControls->GetCurveColor() : QColor();
}

void PropertyCurveFitFormatBoxAdapter::SetLineColor(const QColor& colour)
{
    // Kept even when there are no controls to take it, and used by SetSameAsRunColor when the run
    // colour is switched off.
    mOwnLineColor = colour;
    if (mControls)
        mControls->SetCurveColor(colour);
    emit UpdateProperty(this, "CurveFitColorSameAsRunColor", false);
}

bool PropertyCurveFitFormatBoxAdapter::GetSameAsRunColor() const
{
    return mControls && mControls->GetUseRunColor();
}

void PropertyCurveFitFormatBoxAdapter::SetSameAsRunColor(bool same)
{
    if (mControls) {
        if (same) {
            // mOwnLineColor is left alone here; overwriting it with the run's colour would lose
            // the line colour to return to.
            mControls->SetUseRunColor(true);
        } else {
            // The own colour may equal the run's, which leaves the controls' flag on: clear it first.
            mControls->SetUseRunColor(false);
            mControls->SetCurveColor(mOwnLineColor);
        }
    }
    emit UpdateProperty(this, "CurveFitLineColor", false);
}

void PropertyCurveFitFormatBoxAdapter::SetLineThickness(const ZListType& thickness)
{
    mLineThickness = thickness;
    const QStringList& names = mLineThickness.GetNames();
    const int index = mLineThickness.GetIndex();
    if (!mControls || names.isEmpty() || index < 0 || index >= names.size())
        return;
    // The own list at the same place first: its texts need not differ from each other.
    if (index < mThicknessNames.size() && names.at(index) == mThicknessNames.at(index)) {
        // Position 2 gives thickness 3.
        mControls->SetCurveLineThickness(index + 1);
        return;
    }
    // A list that differs from the own one at this place is matched by text instead. A text that
    // is not among the own entries leaves the controls unchanged.
    const auto entry = mThicknessOfEntry.constFind(names.at(index));
    if (entry != mThicknessOfEntry.constEnd())
        mControls->SetCurveLineThickness(entry.value());
}

QString PropertyCurveFitFormatBoxAdapter::GetMetaData(QString propertyName)
{
    ZPropertyMetaData data = CommonMetaData(propertyName, Text(CategoryText));
    data.SetEnabled(true);
    for (const PropertyTexts& row : Rows) {
        if (propertyName != QLatin1String(row.mName))
            continue;
        data.SetDisplayName(Text(row.mDisplayName));
        data.SetToolTip(Text(row.mToolTip));
        data.SetWhatsThis(Text(row.mWhatsThis));
        break;
    }
    return data.ToXml();
}
