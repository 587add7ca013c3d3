/*
 * Lets a panel edit one number format, wherever that format is kept. The setters of single
 * settings go through Write, which copies the current format, changes the copy and hands it to
 * SetFormatter; that stores it in the source, the bundle input or the adapter alone and announces
 * the change. Reads return to the target through GetFormatter, so changes made elsewhere appear
 * without syncing. GetMetaData follows the same format: the output mode decides which digit row is
 * visible, and the zero-band switch whether its range row is enabled.
 */
#include "CrossPlatform/propertyadapters/PropertyNumberFormatterAdapter.h"
#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"

#include "framework/core/language/ZResourceManager.h"

#include <QtDebug>

#include <algorithm>
#include <cmath>

namespace {

// Used for the refresh, the refusal and the metadata of the same row, so it must equal the
// Q_PROPERTY name exactly.
const char* const ZeroLimitRangeName = "ZLThresholdRange";

QString Text(int id)
{
    return ZResourceManager::GetString(id);
}

} // namespace

PropertyNumberFormatterAdapter::PropertyNumberFormatterAdapter(ZData::IDataSource* source, bool trackUse)
    : mSource(source)
    , mUseCount(source, trackUse)
    , mCategory(Text(11009))
{
    // Seeds the adapter's own copy. While a source or bundle is set, GetFormatter reads from that
    // target and not from this copy.
    if (mSource)
        mFormatter.CopyFormat(mSource->GetNumberFormatter());
    BuildStyleTexts();
}

PropertyNumberFormatterAdapter::PropertyNumberFormatterAdapter(ZData::IDataBundle* bundle, int input)
    : mBundle(bundle)
    , mInput(input)
    , mUseCount(nullptr, false)
    , mCategory(Text(11009))
{
    if (mBundle)
        mFormatter.CopyFormat(mBundle->GetInputNumberFormatter(mInput));
    BuildStyleTexts();
}

PropertyNumberFormatterAdapter::PropertyNumberFormatterAdapter()
    : mUseCount(nullptr, false)
{
    BuildStyleTexts();
}

PropertyNumberFormatterAdapter::~PropertyNumberFormatterAdapter() = default;

void PropertyNumberFormatterAdapter::BuildStyleTexts()
{
    ZListType::RegisterMetaType();
    ZIntMinMaxType::RegisterMetaType();
    // The position of a text is the output mode it stands for, 0 to 2, whatever the order of the
    // ids. StyleCount must match the number of entries.
    mNumberStyle.SetNames({ Text(10591), Text(10589), Text(10590) });
    blockSignals(false);
}

// The source comes first, then the bundle input, then the adapter's own format. The result is a
// copy: changing it has no effect until it is passed to SetFormatter.
ZNumberFormatter PropertyNumberFormatterAdapter::GetFormatter() const
{
    if (mSource)
        return mSource->GetNumberFormatter();
    if (mBundle)
        return mBundle->GetInputNumberFormatter(mInput);
    return mFormatter;
}

void PropertyNumberFormatterAdapter::SetFormatter(const ZNumberFormatter& formatter)
{
    mUseCount.Take();
    // Copied into the member first, so the target receives the member's formatter with the new
    // settings, and an adapter without a target has stored the change already.
    mFormatter.CopyFormat(formatter);
    if (mSource)
        mSource->SetNumberFormatter(mFormatter);
    else if (mBundle)
        mBundle->SetInputNumberFormatter(mInput, mFormatter);
    emit SignalNumberFormatterChanged();
}

// Does not emit SignalNumberFormatterChanged. With a null bundle, the format last copied stays in
// place and GetFormatter falls back to it, unless the adapter has a source.
void PropertyNumberFormatterAdapter::SetDataBundleInput(ZData::IDataBundle* bundle, int input)
{
    mBundle = bundle;
    mInput = input;
    if (mBundle)
        mFormatter.CopyFormat(mBundle->GetInputNumberFormatter(mInput));
}

void PropertyNumberFormatterAdapter::UpdateNumberStyleIndex()
{
    // GetNumberStyle takes the mode from the target, so this copies the target's current index
    // into the stored list.
    mNumberStyle.SetIndex(GetNumberStyle().GetIndex());
}

// Read, change, write back: starting from the current format keeps the settings that the change
// does not touch. GetFormatter and SetFormatter are virtual, so this path also serves derived
// classes that redirect them.
template <typename Change> void PropertyNumberFormatterAdapter::Write(Change change)
{
    mUseCount.Take();
    ZNumberFormatter copy = GetFormatter();
    change(copy);
    SetFormatter(copy);
}

ZListType PropertyNumberFormatterAdapter::GetNumberStyle() const
{
    ZListType style = mNumberStyle;
    const int mode = GetFormatter().GetOutputFormatMode();
    // A mode outside 0 to 2 has no list entry and is shown as -1, no selection, not as a wrong
    // style.
    style.SetIndex(mode >= 0 && mode < StyleCount ? mode : -1);
    return style;
}

void PropertyNumberFormatterAdapter::SetNumberStyle(const ZListType& style)
{
    mNumberStyle = style;
    const int index = style.GetIndex();
    // A browser that shows no entry for the engineering mode writes back -1: keep the mode.
    if (index >= 0 && index < StyleCount)
        Write([index](ZNumberFormatter& format) { format.SetOutputFormatMode(index); });
    // The mode decides which digit row is visible, so the whole panel is refreshed, also when the
    // index was ignored and the row has to return to the real mode.
    emit UpdateProperties(true);
}

int PropertyNumberFormatterAdapter::GetFixedDecimals() const
{
    return GetFormatter().GetFixedDecimals();
}

void PropertyNumberFormatterAdapter::SetFixedDecimals(int digits)
{
    Write([digits](ZNumberFormatter& format) { format.SetFixedDecimals(digits); });
}

int PropertyNumberFormatterAdapter::GetSignificantFigures() const
{
    return GetFormatter().GetSignificantFigures();
}

void PropertyNumberFormatterAdapter::SetSignificantFigures(int digits)
{
    Write([digits](ZNumberFormatter& format) { format.SetSignificantFigures(digits); });
}

int PropertyNumberFormatterAdapter::GetEngineeringNotation() const
{
    return GetFormatter().GetEngineeringDigits();
}

void PropertyNumberFormatterAdapter::SetEngineeringNotation(int digits)
{
    Write([digits](ZNumberFormatter& format) { format.SetEngineeringDigits(digits); });
}

int PropertyNumberFormatterAdapter::GetDezezavedeNotation() const
{
    return GetFormatter().GetDezezavedeDigits();
}

void PropertyNumberFormatterAdapter::SetDezezavedeNotation(int digits)
{
    Write([digits](ZNumberFormatter& format) { format.SetDezezavedeDigits(digits); });
}

bool PropertyNumberFormatterAdapter::GetSNThresholds() const
{
    return GetFormatter().GetSNThresholdAllowed();
}

void PropertyNumberFormatterAdapter::SetSNThresholds(bool allowed)
{
    Write([allowed](ZNumberFormatter& format) { format.SetSNThresholdAllowed(allowed); });
}

ZIntMinMaxType PropertyNumberFormatterAdapter::GetSNExpRange() const
{
    const ZNumberFormatter format = GetFormatter();
    return ZIntMinMaxType(format.GetSNLowerExponent(), format.GetSNUpperExponent());
}

void PropertyNumberFormatterAdapter::SetSNExpRange(const ZIntMinMaxType& range)
{
    // Checked before clamping, because clamping can hide a reversed range: 20..15 would turn into
    // 10..10 and pass.
    if (range.mMinimum > range.mMaximum) {
        RefuseWrite("SNExpRange", QStringLiteral("%1..%2").arg(range.mMinimum).arg(range.mMaximum));
        return;
    }
    // A range partly outside is cut, not refused: -20..5 becomes -10..5. One entirely outside
    // collapses onto the limit, so 12..15 becomes 10..10.
    const int lower = std::clamp(range.mMinimum, LowestExponent, HighestExponent);
    const int upper = std::clamp(range.mMaximum, LowestExponent, HighestExponent);
    // Both exponents are set within one Write, so the target gets the range in one step and never
    // holds a new lower bound with an old upper one.
    Write([lower, upper](ZNumberFormatter& format) {
        format.SetSNLowerExponent(lower);
        format.SetSNUpperExponent(upper);
    });
}

bool PropertyNumberFormatterAdapter::GetZLThresholds() const
{
    return GetFormatter().GetZLThresholdAllowed();
}

void PropertyNumberFormatterAdapter::SetZLThresholds(bool allowed)
{
    Write([allowed](ZNumberFormatter& format) { format.SetZLThresholdAllowed(allowed); });
    // Whether the range row is enabled depends on this switch, so that row has to be refreshed as
    // well.
    emit UpdateProperty(this, ZeroLimitRangeName, true);
}

double PropertyNumberFormatterAdapter::GetZLThresholdRange() const
{
    double lower = 0.0;
    double upper = 0.0;
    GetFormatter().GetZeroLimitBand(lower, upper);
    // The upper edge alone describes the band, as SetZLThresholdRange writes it symmetrically.
    return upper;
}

void PropertyNumberFormatterAdapter::SetZLThresholdRange(double value)
{
    // NaN has to be caught first, since it compares false with both limits and clamping would not
    // bring it into range. Infinity needs no check: it clamps to 1 or 0.
    if (std::isnan(value)) {
        RefuseWrite(ZeroLimitRangeName, QString::number(value));
        return;
    }
    // The value is the half-width: 0.25 gives the band -0.25 to 0.25, 2 is cut to 1, and a
    // negative value becomes 0, which leaves just zero itself.
    const double half = std::clamp(value, 0.0, 1.0);
    Write([half](ZNumberFormatter& format) {
        format.SetZLLowerValue(-half);
        format.SetZLUpperValue(half);
    });
}

QString PropertyNumberFormatterAdapter::GetMetaData(const QString& propertyName)
{
    // For a bundle, the rows are enabled only while the input has a data source; the other kinds
    // of adapter have no such condition.
    const bool enabled = mBundle ? mBundle->HasInputDataSource(mInput) : true;
    const ZNumberFormatter format = GetFormatter();
    const int mode = format.GetOutputFormatMode();
    ZPropertyMetaData data = CommonMetaData(propertyName, mCategory);
    data.SetEnabled(enabled);
    // Shared by the four digit rows. Each belongs to one output mode and is visible only in it, so
    // at most one of them shows at a time.
    const auto digits = [&](int name, int whatsThis, int lowest, int highest, int shownInMode) {
        data.SetDisplayName(Text(name));
        data.SetWhatsThis(Text(whatsThis));
        data.SetIntRange(lowest, highest, 1);
        data.SetVisible(mode == shownInMode);
    };
    if (propertyName == QLatin1String("NumberStyle")) {
        data.SetDisplayName(Text(10563));
        data.SetWhatsThis(QStringList({ Text(13240), Text(13241), Text(13242), Text(13243) }).join('\n'));
    } else if (propertyName == QLatin1String("FixedDecimals")) {
        // Fixed decimals may be 0, whereas the other three digit counts start at 1.
        digits(11966, 11970, 0, 15, ZNumberFormatter::FixedDecimalsMode);
    } else if (propertyName == QLatin1String("SignificantFigures")) {
        digits(11967, 11971, 1, 15, ZNumberFormatter::SignificantFiguresMode);
    } else if (propertyName == QLatin1String("EngineeringNotation")) {
        digits(11968, 11972, 1, 15, ZNumberFormatter::EngineeringMode);
    } else if (propertyName == QLatin1String("DezezavedeNotation")) {
        digits(11969, 11973, 1, 15, ZNumberFormatter::ScientificMode);
    } else if (propertyName == QLatin1String("SNThresholds")) {
        data.SetDisplayName(Text(10568));
        data.SetWhatsThis(Text(10571));
    } else if (propertyName == QLatin1String("SNExpRange")) {
        data.SetDisplayName(Text(10570));
        data.SetWhatsThis(Text(11974));
        // The same limits to which SetSNExpRange clamps, so the editor offers no exponent that the
        // setter would alter.
        data.SetIntRangeWithStrings(Text(10572), Text(10573), LowestExponent, HighestExponent, 1);
    } else if (propertyName == QLatin1String("ZLThresholds")) {
        data.SetDisplayName(Text(10574));
        data.SetWhatsThis(Text(10575));
    } else if (propertyName == QLatin1String(ZeroLimitRangeName)) {
        data.SetDisplayName(Text(10576));
        data.SetWhatsThis(Text(10577));
        data.SetDoubleRangeWithStep(0.0, 1.0, 1e-9, 9, 1);
        // Overrides the general setting made above: the range can be edited only if the target is
        // available and the zero band is switched on.
        data.SetEnabled(enabled && format.GetZLThresholdAllowed());
    }
    return data.ToXml();
}
