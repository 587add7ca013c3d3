/*
 * Translates between the render properties of a run, which hold plain values, and the property
 * dialog, which works with list positions, a slider and typed numbers. List getters look the
 * stored value up again on each call, so the cached lists follow changes made elsewhere; list
 * setters turn a position into its table value and ignore a position that is not offered. In the
 * plot area defaults mode the constructor first overwrites the properties with the user's
 * settings. Typed error bounds are parsed and brought to a fixed sign, and the data-source bounds
 * of the dependent axis are written in pairs through an undo command.
 */
#include "CrossPlatform/propertyadapters/PropertyDataRendererAdapter.h"
#include "CrossPlatform/propertyadapters/ChangeErrorMeasurementDataRendererPropertyUndoCmd.h"

#include "_OrvikGUILib/CrossPlatform/plot/ZDataRenderBasicProperties.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/constants/ChoiceTables.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/settings/ZSettings.h"

#include <QLocale>
#include <QtDebug>

#include <algorithm>
#include <cmath>

namespace {

// The user's defaults for new runs, top-level keys of the settings.
namespace RendererDefaultKeys {
// These texts are the names under which the settings are stored; changing one would lose the
// user's saved default for it.
const QString DataPointSize = QStringLiteral("DataPointSize");
const QString LineThickness = QStringLiteral("LineThickness");
const QString DataSymbolSize = QStringLiteral("DataSymbolSize");
const QString LineStyle = QStringLiteral("LineStyle");
const QString DataPointStyle = QStringLiteral("DataPointStyle");
const QString MasterOpacity = QStringLiteral("MasterOpacity");
const QString ShowConnectingLines = QStringLiteral("ShowConnectingLines");
const QString ShowDataPoints = QStringLiteral("ShowDataPoints");
const QString ShowDataSymbols = QStringLiteral("ShowDataSymbols");
const QString UseMasterOpacity = QStringLiteral("UseMasterOpacity");
const QString ShowDependentErrorUncertainty = QStringLiteral("ShowDependentErrorUncertainty");
const QString ShowIndependentErrorUncertainty = QStringLiteral("ShowIndependentErrorUncertainty");
} // namespace RendererDefaultKeys

// Used when the settings hold no opacity or an unusable one. On the scale up to 255 it is about a
// tenth.
constexpr int RendererDefaultMasterOpacity = 25;
constexpr int RendererOpacityMaximum = 255;
// The last line style (a custom dash) is known but not offered.
constexpr int RendererOfferedLineStyles = 6;

// A choice list: the stored values, position by position, and how many of them are offered. The
// texts are labels only, so equal or missing texts never mix up two values.
struct RendererChoices
{
    // A reference to the shared table, so returning the struct is cheap, but the table has to
    // outlive it.
    const QVector<ChoiceRow>& mRows;
    // Must not exceed the number of rows, because the loops below index the rows up to it.
    int mOffered;
};

RendererChoices LineStyleChoices()
{
    return { LineStyleRows, RendererOfferedLineStyles };
}
RendererChoices SizeChoices()
{
    return { SizeRows, SizeRows.size() };
}
RendererChoices ThicknessChoices()
{
    return { LineThicknessRows, LineThicknessRows.size() };
}
RendererChoices PointStyleChoices()
{
    return { PointStyleRows, PointStyleRows.size() };
}
RendererChoices UncertaintyTypeChoices()
{
    return { FurtherChoiceRows, FurtherChoiceRows.size() };
}

// The labels keep the order of the rows, so a position in the dialog's list is also the position
// in the table.
QStringList RendererChoiceLabels(const RendererChoices& choices)
{
    QStringList labels;
    for (int i = 0; i < choices.mOffered; ++i)
        labels << ZResourceManager::GetString(choices.mRows.at(i).mTextId);
    return labels;
}

// Only offered rows are searched. A stored value that is known but not offered, such as the custom
// dash, gives -1 and so shows no selection.
int RendererChoiceIndex(const RendererChoices& choices, int value)
{
    for (int i = 0; i < choices.mOffered; ++i) {
        if (choices.mRows.at(i).mValue == value)
            return i;
    }
    return -1;
}

// The index into the cache and the value it stands for; false, the value untouched, for an index
// outside the offered items.
bool RendererChosenValue(
    ZListType& cache, const RendererChoices& choices, const ZListType& chosen, int& value)
{
    const int index = chosen.GetIndex();
    // The cache takes the index even if it is refused below; the next getter call sets it back
    // from the stored value.
    cache.SetIndex(index);
    // The index is checked against the labels and against the offered rows, since it is used on
    // the table right after.
    if (index < 0 || index >= cache.GetNames().size() || index >= choices.mOffered)
        return false;
    value = choices.mRows.at(index).mValue;
    return true;
}

// The position is derived from the stored value each time, so a change made by undo or by other
// code shows without a separate refresh.
ZListType RendererReadChoice(ZListType& cache, const RendererChoices& choices, int value)
{
    cache.SetIndex(RendererChoiceIndex(choices, value));
    return cache;
}

// An index from the settings, or the key's default with a log line when it is no offered item.
int RendererSettingsIndex(const ZSettings& settings, const QString& key, int defaultIndex, int count)
{
    // A missing key yields the default without a log line. With six choices, a stored 9 is logged
    // and replaced by the default, while 5 is accepted.
    const int index = settings.ReadInt(key, defaultIndex);
    if (index >= 0 && index < count)
        return index;
    qWarning() << "PropertyDataRendererAdapter: settings value" << index << "of" << key
               << "is no choice; using" << defaultIndex;
    return defaultIndex;
}

// Read as text so that a fraction is accepted: "63.7" gives 63. A value out of range is not
// clamped but replaced, so "300" gives 25 and a log line, whereas an empty text gives 25 silently.
int RendererSettingsOpacity(const ZSettings& settings)
{
    const QString text = settings.ReadText(RendererDefaultKeys::MasterOpacity);
    if (text.isEmpty())
        return RendererDefaultMasterOpacity;
    bool ok = false;
    // The C locale keeps the decimal point independent of the user's language.
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (ok && std::isfinite(value) && value >= 0.0 && value <= RendererOpacityMaximum)
        return int(value);
    qWarning() << "PropertyDataRendererAdapter: settings value" << text << "of"
               << RendererDefaultKeys::MasterOpacity << "is no opacity; using"
               << RendererDefaultMasterOpacity;
    return RendererDefaultMasterOpacity;
}

int RendererTruncatedOpacity(double opacity)
{
    // Converting NaN or infinity to int is undefined, so these become 0 first. Finite values are
    // clamped and cut: 127.9 gives 127 and 300 gives 255.
    if (!std::isfinite(opacity))
        return 0;
    return int(std::clamp(opacity, 0.0, double(RendererOpacityMaximum)));
}

QString RendererFormatted(double value)
{
    ZNumberFormatter formatter;
    return formatter.FormatValue(value);
}

// Counts as unset whatever its source type says.
bool RendererTokenIsEmpty(const ZDataToken& token)
{
    // All three parts must be unset; a token with just a unit type counts as filled.
    return token.GetEUID().isNull() && token.GetDataSetID().isNull() && token.GetUnitType() == -1;
}

} // namespace

PropertyDataRendererAdapter::PropertyDataRendererAdapter(
    ZDataRenderBasicProperties* properties, int mode, const QString& category)
    : mProperties(properties)
    , mCategory(category)
    , mMode(mode)
    , mMasterOpacity(0, RendererOpacityMaximum, 0)
    , mEnabled(mode != ModePlotAreaDefaults)
{
    // A precondition for the whole adapter: the getters and setters use the pointer without
    // testing it.
    Q_ASSERT(properties);
    ZListType::RegisterMetaType();
    ZIntRangeSliderType::RegisterMetaType();
    ZDataTokenProperty::RegisterMetaType();
    const QStringList types = RendererChoiceLabels(UncertaintyTypeChoices());
    mDependentType.SetNames(types);
    mIndependentType.SetNames(types);
    // The index is set after the names, since it is a position among them.
    mDependentType.SetIndex(
        RendererChoiceIndex(UncertaintyTypeChoices(), properties->GetDependentErrorUncertaintyType()));
    mIndependentType.SetIndex(
        RendererChoiceIndex(UncertaintyTypeChoices(), properties->GetIndependentErrorUncertaintyType()));
    // These lists get only their labels here. Their positions come from ApplySettings or from the
    // first getter call.
    mLineStyle.SetNames(RendererChoiceLabels(LineStyleChoices()));
    mLineThickness.SetNames(RendererChoiceLabels(ThicknessChoices()));
    mPointSize.SetNames(RendererChoiceLabels(SizeChoices()));
    mPointStyle.SetNames(RendererChoiceLabels(PointStyleChoices()));
    // Symbols and points share the size table; only the stored symbol size carries an extra
    // offset.
    mSymbolSize.SetNames(mPointSize.GetNames());
    // Settings are applied only for the defaults mode. An adapter for an existing run must not
    // alter it, so there the slider just takes over the stored opacity, cut to a whole number:
    // 100.6 shows as 100.
    if (mode == ModePlotAreaDefaults)
        ApplySettings();
    else
        mMasterOpacity.mValue = RendererTruncatedOpacity(properties->mMasterOpacity);
}

// For sizes and styles the settings hold list positions, not values. A stored DataPointSize of 1
// selects the second row, and that row's value goes into the properties. Each field is written
// before its notification, so that listeners read the new value.
void PropertyDataRendererAdapter::ApplySettings()
{
    const ZSettings settings;
    ZDataRenderBasicProperties& p = *mProperties;
    const int pointSize
        = RendererSettingsIndex(settings, RendererDefaultKeys::DataPointSize, 1, SizeChoices().mOffered);
    mPointSize.SetIndex(pointSize);
    p.mDataPointSize = SizeRows.at(pointSize).mValue;
    p.DataPointSizeChanged();
    const int thickness
        = RendererSettingsIndex(settings, RendererDefaultKeys::LineThickness, 1, ThicknessChoices().mOffered);
    mLineThickness.SetIndex(thickness);
    p.mLineThicknessSetting = LineThicknessRows.at(thickness).mValue;
    p.LineThicknessSettingChanged();
    const int symbolSize
        = RendererSettingsIndex(settings, RendererDefaultKeys::DataSymbolSize, 1, SizeChoices().mOffered);
    mSymbolSize.SetIndex(symbolSize);
    // The offset is part of the stored symbol size and is taken off again in GetDataSymbolSize.
    p.mDataSymbolSize = SizeRows.at(symbolSize).mValue + SymbolSizeOffset;
    p.DataSymbolSizeChanged();
    const int lineStyle
        = RendererSettingsIndex(settings, RendererDefaultKeys::LineStyle, 0, LineStyleChoices().mOffered);
    mLineStyle.SetIndex(lineStyle);
    p.mLineStyle = LineStyleRows.at(lineStyle).mValue;
    p.LineStyleChanged();
    const int pointStyle = RendererSettingsIndex(
        settings, RendererDefaultKeys::DataPointStyle, 0, PointStyleChoices().mOffered);
    mPointStyle.SetIndex(pointStyle);
    p.mDataPointAppearance = PointStyleRows.at(pointStyle).mValue;
    p.DataPointAppearanceChanged();
    // The pane's own opacity stays; the adapter only shows the default.
    mMasterOpacity = ZIntRangeSliderType(0, RendererOpacityMaximum, RendererSettingsOpacity(settings));

    // Without settings, a new run shows lines and points but no symbols.
    p.mShowConnectingLines = settings.ReadBool(RendererDefaultKeys::ShowConnectingLines, true);
    p.ShowConnectingLinesChanged();
    p.mShowDataPoints = settings.ReadBool(RendererDefaultKeys::ShowDataPoints, true);
    p.ShowDataPointsChanged();
    p.mShowDataSymbol = settings.ReadBool(RendererDefaultKeys::ShowDataSymbols, false);
    p.ShowDataSymbolChanged();
    p.mApplyMasterOpacity = settings.ReadBool(RendererDefaultKeys::UseMasterOpacity, false);
    p.ApplyMasterOpacityChanged();
    // The uncertainty switches go through the adapter's own setters, which write and notify in one
    // step.
    SetShowDependentErrorUncertainty(
        settings.ReadBool(RendererDefaultKeys::ShowDependentErrorUncertainty, false));
    SetShowIndependentErrorUncertainty(
        settings.ReadBool(RendererDefaultKeys::ShowIndependentErrorUncertainty, false));
}

void PropertyDataRendererAdapter::SetRenderProperties(ZDataRenderBasicProperties* properties)
{
    // A null is refused and the former object kept, so the pointer stays usable for the unchecked
    // accesses elsewhere.
    if (!properties) {
        qWarning() << "PropertyDataRendererAdapter: no render properties to adapt";
        return;
    }
    mProperties = properties;
}

bool PropertyDataRendererAdapter::GetShowDataSymbols() const
{
    return mProperties->mShowDataSymbol;
}

// The field is plain data, so the notification has to be raised by hand, after the write. The
// other show switches follow the same pattern.
void PropertyDataRendererAdapter::SetShowDataSymbols(bool show)
{
    mProperties->mShowDataSymbol = show;
    mProperties->ShowDataSymbolChanged();
}

ZListType PropertyDataRendererAdapter::GetDataSymbolSize()
{
    const int stored = mProperties->mDataSymbolSize;
    // The offset is taken off only when the stored size is larger than it; a smaller size is
    // looked up as it is. Were the offset 2, a stored 9 would be searched as 7 and a stored 2 as
    // 2.
    RendererReadChoice(
        mSymbolSize, SizeChoices(), stored > SymbolSizeOffset ? stored - SymbolSizeOffset : stored);
    // Unlike the other lists, this one falls back to its first entry for an unknown size. Only the
    // display changes; the stored size stays.
    if (mSymbolSize.GetIndex() < 0)
        mSymbolSize.SetIndex(0);
    return mSymbolSize;
}

void PropertyDataRendererAdapter::SetDataSymbolSize(const ZListType& size)
{
    int value = 0;
    // A position that is not offered leaves the stored size alone and raises no notification. The
    // other list setters return early in the same way.
    if (!RendererChosenValue(mSymbolSize, SizeChoices(), size, value))
        return;
    mProperties->mDataSymbolSize = value + SymbolSizeOffset;
    mProperties->DataSymbolSizeChanged();
}

bool PropertyDataRendererAdapter::GetShowDataPoints() const
{
    return mProperties->mShowDataPoints;
}

void PropertyDataRendererAdapter::SetShowDataPoints(bool show)
{
    mProperties->mShowDataPoints = show;
    mProperties->ShowDataPointsChanged();
}

// Point sizes are stored without an offset, so the table value is compared directly. A size not in
// the table shows no selection.
ZListType PropertyDataRendererAdapter::GetDataPointSize()
{
    return RendererReadChoice(mPointSize, SizeChoices(), mProperties->mDataPointSize);
}

void PropertyDataRendererAdapter::SetDataPointSize(const ZListType& size)
{
    int value = 0;
    if (!RendererChosenValue(mPointSize, SizeChoices(), size, value))
        return;
    mProperties->mDataPointSize = value;
    mProperties->DataPointSizeChanged();
}

ZListType PropertyDataRendererAdapter::GetDataPointStyle()
{
    return RendererReadChoice(mPointStyle, PointStyleChoices(), mProperties->mDataPointAppearance);
}

void PropertyDataRendererAdapter::SetDataPointStyle(const ZListType& style)
{
    int value = 0;
    // The value is filled only on success, so the 0 above never reaches the properties.
    if (!RendererChosenValue(mPointStyle, PointStyleChoices(), style, value))
        return;
    mProperties->mDataPointAppearance = value;
    mProperties->DataPointAppearanceChanged();
}

bool PropertyDataRendererAdapter::GetShowConnectingLines() const
{
    return mProperties->mShowConnectingLines;
}

void PropertyDataRendererAdapter::SetShowConnectingLines(bool show)
{
    mProperties->mShowConnectingLines = show;
    mProperties->ShowConnectingLinesChanged();
}

ZListType PropertyDataRendererAdapter::GetLineThickness()
{
    // The stored setting is a table value, not a position, and needs the search through the rows.
    return RendererReadChoice(mLineThickness, ThicknessChoices(), mProperties->mLineThicknessSetting);
}

void PropertyDataRendererAdapter::SetLineThickness(const ZListType& thickness)
{
    int value = 0;
    if (!RendererChosenValue(mLineThickness, ThicknessChoices(), thickness, value))
        return;
    mProperties->mLineThicknessSetting = value;
    mProperties->LineThicknessSettingChanged();
}

// A run with the custom dash shows no selection here, and it keeps that style until an offered one
// is chosen.
ZListType PropertyDataRendererAdapter::GetLineStyle()
{
    return RendererReadChoice(mLineStyle, LineStyleChoices(), mProperties->mLineStyle);
}

void PropertyDataRendererAdapter::SetLineStyle(const ZListType& style)
{
    int value = 0;
    if (!RendererChosenValue(mLineStyle, LineStyleChoices(), style, value))
        return;
    mProperties->mLineStyle = value;
    mProperties->LineStyleChanged();
}

bool PropertyDataRendererAdapter::GetUseMasterOpacity() const
{
    return mProperties->mApplyMasterOpacity;
}

void PropertyDataRendererAdapter::SetUseMasterOpacity(bool use)
{
    mProperties->mApplyMasterOpacity = use;
    mProperties->ApplyMasterOpacityChanged();
}

void PropertyDataRendererAdapter::SetMasterOpacity(const ZIntRangeSliderType& opacity)
{
    // The slider keeps the number as chosen, while the property gets it held within its own
    // limits, so the two can differ near the ends.
    mMasterOpacity = opacity;
    mProperties->mMasterOpacity = std::clamp(double(opacity.mValue),
        ZDataRenderBasicProperties::MinimumMasterOpacity, ZDataRenderBasicProperties::MaximumMasterOpacity);
    mProperties->MasterOpacityChanged();
}

bool PropertyDataRendererAdapter::GetShowDependentErrorUncertainty() const
{
    return mProperties->GetShowDependentUncertainty();
}

// Also used by ApplySettings, so a change here affects the defaults of new runs too.
void PropertyDataRendererAdapter::SetShowDependentErrorUncertainty(bool show)
{
    mProperties->SetShowDependentUncertainty(show);
    mProperties->ShowDependentUncertaintyChanged();
}

ZListType PropertyDataRendererAdapter::GetDependentErrorUncertaintyType()
{
    return RendererReadChoice(
        mDependentType, UncertaintyTypeChoices(), mProperties->GetDependentErrorUncertaintyType());
}

void PropertyDataRendererAdapter::SetDependentErrorUncertaintyType(const ZListType& type)
{
    int value = 0;
    if (!RendererChosenValue(mDependentType, UncertaintyTypeChoices(), type, value))
        return;
    mProperties->SetDependentErrorUncertaintyType(value);
    // The type has an effect beyond its own row, so the panel is asked to refresh its properties
    // instead of a single one.
    emit UpdateProperties(true);
}

// The default uncertainty is one stored number shown as a symmetric pair: 0.5 appears as 0.5 in
// this row and as -0.5 in the minimum row.
QString PropertyDataRendererAdapter::GetMaxDefaultDependentErrorUncertainty() const
{
    return RendererFormatted(mProperties->GetDefaultDependentErrorUncertainty());
}

QString PropertyDataRendererAdapter::GetMinDefaultDependentErrorUncertainty() const
{
    return RendererFormatted(-mProperties->GetDefaultDependentErrorUncertainty());
}

QString PropertyDataRendererAdapter::GetMaxPercentDependentErrorUncertainty() const
{
    return RendererFormatted(mProperties->GetMaxPercentDependentErrorUncertainty());
}

// The percent and specific bounds of both axes share this path. The name identifies the row if the
// entry is refused; the member pointer is the setter to call if it passes.
void PropertyDataRendererAdapter::SetMaxPercentDependentErrorUncertainty(const QString& entry)
{
    WriteMaximum("MaxPercentDependentErrorUncertainty", entry,
        &ZDataRenderBasicProperties::SetMaxPercentDependentErrorUncertainty);
}

QString PropertyDataRendererAdapter::GetMinPercentDependentErrorUncertainty() const
{
    return RendererFormatted(mProperties->GetMinPercentDependentErrorUncertainty());
}

// The sign is optional for a minimum: 5 and -5 both store -5.
void PropertyDataRendererAdapter::SetMinPercentDependentErrorUncertainty(const QString& entry)
{
    WriteMinimum("MinPercentDependentErrorUncertainty", entry,
        &ZDataRenderBasicProperties::SetMinPercentDependentErrorUncertainty);
}

QString PropertyDataRendererAdapter::GetMaxSpecificDependentErrorUncertainty() const
{
    return RendererFormatted(mProperties->GetMaxSpecificDependentErrorUncertainty());
}

// A specific maximum follows the same rule as a percent maximum: zero or more, with a negative
// entry refused.
void PropertyDataRendererAdapter::SetMaxSpecificDependentErrorUncertainty(const QString& entry)
{
    WriteMaximum("MaxSpecificDependentErrorUncertainty", entry,
        &ZDataRenderBasicProperties::SetMaxSpecificDependentErrorUncertainty);
}

QString PropertyDataRendererAdapter::GetMinSpecificDependentErrorUncertainty() const
{
    return RendererFormatted(mProperties->GetMinSpecificDependentErrorUncertainty());
}

void PropertyDataRendererAdapter::SetMinSpecificDependentErrorUncertainty(const QString& entry)
{
    WriteMinimum("MinSpecificDependentErrorUncertainty", entry,
        &ZDataRenderBasicProperties::SetMinSpecificDependentErrorUncertainty);
}

ZDataTokenProperty PropertyDataRendererAdapter::GetMaxDataSourceDependentErrorUncertainty() const
{
    return mProperties->GetMaxDataSourceDependentErrorUncertainty();
}

// Goes through the undo stack and may fill the minimum as well; see WriteDependentBound.
void PropertyDataRendererAdapter::SetMaxDataSourceDependentErrorUncertainty(const ZDataTokenProperty& source)
{
    WriteDependentBound(true, source);
}

ZDataTokenProperty PropertyDataRendererAdapter::GetMinDataSourceDependentErrorUncertainty() const
{
    return mProperties->GetMinDataSourceDependentErrorUncertainty();
}

void PropertyDataRendererAdapter::SetMinDataSourceDependentErrorUncertainty(const ZDataTokenProperty& source)
{
    WriteDependentBound(false, source);
}

bool PropertyDataRendererAdapter::GetShowIndependentErrorUncertainty() const
{
    return mProperties->GetShowIndependentUncertainty();
}

void PropertyDataRendererAdapter::SetShowIndependentErrorUncertainty(bool show)
{
    mProperties->SetShowIndependentUncertainty(show);
    mProperties->ShowIndependentUncertaintyChanged();
}

ZListType PropertyDataRendererAdapter::GetIndependentErrorUncertaintyType()
{
    return RendererReadChoice(
        mIndependentType, UncertaintyTypeChoices(), mProperties->GetIndependentErrorUncertaintyType());
}

// Mirrors the dependent type but has its own cached list, so the two axes can show different
// types.
void PropertyDataRendererAdapter::SetIndependentErrorUncertaintyType(const ZListType& type)
{
    int value = 0;
    if (!RendererChosenValue(mIndependentType, UncertaintyTypeChoices(), type, value))
        return;
    mProperties->SetIndependentErrorUncertaintyType(value);
    emit UpdateProperties(true);
}

QString PropertyDataRendererAdapter::GetMaxDefaultIndependentErrorUncertainty() const
{
    return RendererFormatted(mProperties->GetDefaultIndependentErrorUncertainty());
}

// The negated half of the pair; nothing is stored separately for it.
QString PropertyDataRendererAdapter::GetMinDefaultIndependentErrorUncertainty() const
{
    return RendererFormatted(-mProperties->GetDefaultIndependentErrorUncertainty());
}

QString PropertyDataRendererAdapter::GetMaxPercentIndependentErrorUncertainty() const
{
    return RendererFormatted(mProperties->GetMaxPercentIndependentErrorUncertainty());
}

void PropertyDataRendererAdapter::SetMaxPercentIndependentErrorUncertainty(const QString& entry)
{
    WriteMaximum("MaxPercentIndependentErrorUncertainty", entry,
        &ZDataRenderBasicProperties::SetMaxPercentIndependentErrorUncertainty);
}

QString PropertyDataRendererAdapter::GetMinPercentIndependentErrorUncertainty() const
{
    return RendererFormatted(mProperties->GetMinPercentIndependentErrorUncertainty());
}

void PropertyDataRendererAdapter::SetMinPercentIndependentErrorUncertainty(const QString& entry)
{
    WriteMinimum("MinPercentIndependentErrorUncertainty", entry,
        &ZDataRenderBasicProperties::SetMinPercentIndependentErrorUncertainty);
}

QString PropertyDataRendererAdapter::GetMaxSpecificIndependentErrorUncertainty() const
{
    return RendererFormatted(mProperties->GetMaxSpecificIndependentErrorUncertainty());
}

void PropertyDataRendererAdapter::SetMaxSpecificIndependentErrorUncertainty(const QString& entry)
{
    WriteMaximum("MaxSpecificIndependentErrorUncertainty", entry,
        &ZDataRenderBasicProperties::SetMaxSpecificIndependentErrorUncertainty);
}

QString PropertyDataRendererAdapter::GetMinSpecificIndependentErrorUncertainty() const
{
    return RendererFormatted(mProperties->GetMinSpecificIndependentErrorUncertainty());
}

void PropertyDataRendererAdapter::SetMinSpecificIndependentErrorUncertainty(const QString& entry)
{
    WriteMinimum("MinSpecificIndependentErrorUncertainty", entry,
        &ZDataRenderBasicProperties::SetMinSpecificIndependentErrorUncertainty);
}

ZDataTokenProperty PropertyDataRendererAdapter::GetMaxDataSourceIndependentErrorUncertainty() const
{
    return mProperties->GetMaxDataSourceIndependentErrorUncertainty();
}

// Written straight to the properties: no undo command is pushed here and the minimum is not filled
// along with it, unlike for the dependent axis.
void PropertyDataRendererAdapter::SetMaxDataSourceIndependentErrorUncertainty(
    const ZDataTokenProperty& source)
{
    mProperties->SetMaxDataSourceIndependentErrorUncertainty(source);
}

ZDataTokenProperty PropertyDataRendererAdapter::GetMinDataSourceIndependentErrorUncertainty() const
{
    return mProperties->GetMinDataSourceIndependentErrorUncertainty();
}

void PropertyDataRendererAdapter::SetMinDataSourceIndependentErrorUncertainty(
    const ZDataTokenProperty& source)
{
    mProperties->SetMinDataSourceIndependentErrorUncertainty(source);
}

// Leaves the value untouched unless it returns true, so callers can rely on their own start value
// after a refusal.
bool PropertyDataRendererAdapter::ParseBoundEntry(const QString& entry, double& value)
{
    const QString text = entry.trimmed();
    double parsed = 0.0;
    // The formatter's reading comes first. A text it does not accept gets a second chance as a
    // plain C number, so "2.5" works in any language. An empty text fails the second attempt too
    // and is refused.
    if (text.isEmpty() || !ZNumberFormatter::ParseTypedNumberText(text, parsed)) {
        bool ok = false;
        parsed = QLocale::c().toDouble(text, &ok);
        if (!ok)
            return false;
    }
    // The C locale also reads words such as "inf" and "nan" as numbers; they must not become
    // bounds.
    if (!std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

// A negative maximum is refused, not turned round: "-3" changes nothing, while "0" and "3" are
// stored as typed.
void PropertyDataRendererAdapter::WriteMaximum(
    const char* propertyName, const QString& entry, void (ZDataRenderBasicProperties::*set)(double))
{
    double value = 0.0;
    if (!ParseBoundEntry(entry, value) || value < 0.0) {
        RefuseWrite(propertyName, entry);
        return;
    }
    (mProperties->*set)(value);
}

// A positive entry is negated because users may leave out the sign, so "3" and "-3" both store -3.
// Zero passes unchanged, which avoids a negative zero.
void PropertyDataRendererAdapter::WriteMinimum(
    const char* propertyName, const QString& entry, void (ZDataRenderBasicProperties::*set)(double))
{
    double value = 0.0;
    if (!ParseBoundEntry(entry, value)) {
        RefuseWrite(propertyName, entry);
        return;
    }
    (mProperties->*set)(value > 0.0 ? -value : value);
}

// Keeps the two bounds filled together. With both unset, choosing source S as maximum stores S for
// both; choosing T as minimum afterwards stores S as maximum and T as minimum.
void PropertyDataRendererAdapter::WriteDependentBound(bool maximum, const ZDataTokenProperty& source)
{
    const ZDataTokenProperty other = maximum ? mProperties->GetMinDataSourceDependentErrorUncertainty()
                                             : mProperties->GetMaxDataSourceDependentErrorUncertainty();
    // Has to be decided before the push, since the command may fill the other bound.
    const bool pairUp = RendererTokenIsEmpty(other);
    const ZDataToken& kept = pairUp ? source : other;
    // The command takes the maximum first and the minimum second, whichever row was edited. Both
    // bounds travel in one command, so a single undo takes back the filled-in one as well.
    ZUndoStack::Instance()->Push(new ChangeErrorMeasurementDataRendererPropertyUndoCmd(
        mProperties, maximum ? source : kept, maximum ? kept : source));
    // The edited row already shows its source; only the other row, filled in without the user's
    // doing, has to be told.
    if (pairUp) {
        emit UpdateProperty(this,
            maximum ? "MinDataSourceDependentErrorUncertainty" : "MaxDataSourceDependentErrorUncertainty",
            true);
    }
}
