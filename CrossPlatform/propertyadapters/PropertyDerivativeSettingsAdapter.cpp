/*
 * Edits derivative settings in a private copy and hands them over when the adapter is destroyed.
 * The constructor reads the given settings once, the property setters change the copy and mark it
 * modified, and the destructor writes span and adaptive flag to the hardware manager's settings.
 * The span is held as an index into the list of odd spans, so SpanIndexOf and GetSpan must stay
 * inverse to each other.
 */
#include "CrossPlatform/propertyadapters/PropertyDerivativeSettingsAdapter.h"
#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/IDerivativeSettings.h"
#include "hardware/manager/OrvikHardware.h"

#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/language/ZResourceManager.h"

#include <algorithm>

namespace {

QString DerivativeText(int id)
{
    return ZResourceManager::GetString(id);
}

// (13 - 3) / 2 + 1 = 6 choices: 3, 5, 7, 9, 11 and 13.
constexpr int SpanCount
    = (PropertyDerivativeSettingsAdapter::LargestSpan - PropertyDerivativeSettingsAdapter::SmallestSpan) / 2
    + 1;

// Integer division rounds an even span down and the clamp catches the ends: 8 gives 5 / 2 = 2,
// which is span 7; 20 gives 8, clamped to 5, which is span 13; 1 gives -1, clamped to 0, which is
// span 3.
int SpanIndexOf(int span)
{
    return std::clamp((span - PropertyDerivativeSettingsAdapter::SmallestSpan) / 2, 0, SpanCount - 1);
}

} // namespace

PropertyDerivativeSettingsAdapter::PropertyDerivativeSettingsAdapter(
    QObject* parent, IDerivativeSettings* settings, bool forPreferences)
    : mForPreferences(forPreferences)
{
    setParent(parent);
    ZListType::RegisterMetaType();
    // Text i must read 3 + 2 x i, since the chosen index is turned back into a span by that
    // formula.
    for (int span = SmallestSpan; span <= LargestSpan; span += 2)
        mSpanTexts << ZNumberFormatter::IntegerToString(span, false, false);
    if (settings != nullptr) {
        mAlgorithm = settings->GetAlgorithm();
        mSpanIndex = SpanIndexOf(settings->GetSpan());
        mAdaptive = settings->GetIsAdaptive();
    } else {
        // Without settings the choice starts at span 5, index 1, with the adaptive flag off and
        // algorithm 0.
        mSpanIndex = SpanIndexOf(5);
    }
}

// The dialog that showed the adapter may outlive the experiment: write only into a manager that is
// still there.
PropertyDerivativeSettingsAdapter::~PropertyDerivativeSettingsAdapter()
{
    // An adapter that was only looked at writes nothing, so it cannot overwrite values changed
    // elsewhere in the meantime.
    if (!mModified)
        return;
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    IDerivativeSettings* experiment = hub ? hub->GetDerivativeSettings() : nullptr;
    if (experiment == nullptr) {
        qWarning("Derivative settings edited after the hardware manager went are not kept");
        return;
    }
    // The target is the manager's settings, which need not be the object the constructor read. The
    // algorithm is not written, as nothing here edits it.
    experiment->SetSpan(GetSpan());
    experiment->SetIsAdaptive(mAdaptive);
}

ZListType PropertyDerivativeSettingsAdapter::GetSpanChoice() const
{
    return ZListType(mSpanIndex, mSpanTexts);
}

void PropertyDerivativeSettingsAdapter::SetSpanChoice(const ZListType& span)
{
    // An index outside the list, such as -1 for no selection, is brought to the nearest end, so
    // GetSpan stays within 3 to 13.
    mSpanIndex = std::clamp(span.GetIndex(), 0, SpanCount - 1);
    mModified = true;
    emit UpdateProperties(true);
}

void PropertyDerivativeSettingsAdapter::SetAdaptive(bool adaptive)
{
    mAdaptive = adaptive;
    mModified = true;
    // The span row is enabled only while the flag is off, so the panel has to refresh more than
    // the edited row.
    emit UpdateProperties(true);
}

// Unlike SetSpanChoice, this neither marks the adapter modified nor signals the panel, so a span
// set only this way is not written by the destructor.
void PropertyDerivativeSettingsAdapter::SetSpan(int span)
{
    mSpanIndex = SpanIndexOf(span);
}

QString PropertyDerivativeSettingsAdapter::GetCategoryText() const
{
    return DerivativeText(mForPreferences ? 13615 : 13258);
}

QString PropertyDerivativeSettingsAdapter::GetSpanText()
{
    return DerivativeText(13259);
}

QString PropertyDerivativeSettingsAdapter::GetAdaptiveText()
{
    return DerivativeText(13264);
}

QString PropertyDerivativeSettingsAdapter::GetMetaData(const QString& propertyName)
{
    ZPropertyMetaData data = CommonMetaData(propertyName, GetCategoryText(), false);
    const QString paragraph = QStringLiteral("\n\n");
    const bool span = propertyName == QLatin1String("derivativeSpan");
    if (!span && propertyName != QLatin1String("derivativeIsAdaptive"))
        return data.ToXml();
    // In the preferences the main category is text 13615 and the derivative title goes below it;
    // elsewhere that title, 13258, is already the category.
    if (mForPreferences)
        data.AppendCategory(DerivativeText(13258));
    data.SetCheckable(false);
    data.SetVisible(true);
    if (span) {
        data.SetDisplayName(GetSpanText());
        data.SetToolTip(GetSpanText());
        data.SetWhatsThis(DerivativeText(13260) + paragraph + DerivativeText(13261) + QLatin1Char(' ')
            + DerivativeText(13262) + paragraph + DerivativeText(13263) + paragraph + DerivativeText(13268));
        // The span cannot be chosen while the adaptive flag is on.
        data.SetEnabled(!mAdaptive);
    } else {
        data.SetDisplayName(GetAdaptiveText());
        data.SetToolTip(GetAdaptiveText());
        data.SetWhatsThis(DerivativeText(13265) + paragraph + DerivativeText(13266) + paragraph
            + DerivativeText(13267) + paragraph + DerivativeText(13268));
    }
    return data.ToXml();
}
