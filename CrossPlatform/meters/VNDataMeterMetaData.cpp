/*
 * Describes one property of the meter as XML for the panel. GetMetaData finds the fixed texts,
 * category and icon in a table by name, then adds what depends on the moment: whether the property
 * is enabled, its limits and how it is shown. The result is a snapshot, so it has to be asked for
 * again after the angular display, AutoScale or the tick count changes.
 */
#include "CrossPlatform/meters/VNDataMeter.h"

#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "_OrvikGUILib/CrossPlatform/meters/ZMeter.h"
#include "framework/core/language/ZResourceManager.h"

#include <climits>

namespace {

// The largest single-precision value, the bounds of the range properties.
constexpr double MeterLargestBound = 3.4028234663852886e38;
// The categories are resource ids too, and properties with the same id share a category text.
constexpr int MeterColorCategory = 11007;
constexpr int MeterScaleCategory = 11011;
constexpr int MeterDisplayCategory = 11012;

// One row of the property table: its texts, facing and category (0 for none).
struct MeterPropertyRow
{
    // Must match the Q_PROPERTY name exactly, upper and lower case included: "meterStyle" starts
    // with a small letter.
    const char* mName;
    int mDisplayName;
    int mToolTip;
    int mWhatsThis;
    int mFacing;
    int mCategory;
    const char* mIcon;
};

// Rows are found by name, so their order has no effect on the answer. A new property needs a row
// here, or it is described by its name alone.
constexpr MeterPropertyRow MeterPropertyRows[] = {
    { "BevelColor", 10852, 10853, 10854, 1, MeterColorCategory, nullptr },
    { "TickAndUnitColor", 10849, 10851, 10850, 1, MeterColorCategory, nullptr },
    { "SNExpRange", 10570, 10570, 10571, 1, MeterScaleCategory, nullptr },
    { "MaximumValue", 10816, 10817, 10818, 1, MeterScaleCategory, nullptr },
    { "MinimumValue", 10813, 10814, 10815, 1, MeterScaleCategory, nullptr },
    { "ShowMeterUnits", 10708, 10709, 10710, 5, MeterScaleCategory, nullptr },
    { "ShowScaleValues", 10819, 10820, 10821, 5, MeterScaleCategory, nullptr },
    { "Statistics", 10822, 10823, 10824, 2, 0, "general_Statistics.ico" },
    { "IncreaseTicks", 10807, 10808, 10809, 6, MeterScaleCategory, "meter_IncreaseTicks.ico" },
    { "DecreaseTicks", 10810, 10811, 10812, 6, MeterScaleCategory, "meter_DecreaseTicks.ico" },
    { "AutoScale", 10839, 10840, 10841, 2, MeterScaleCategory, "meter_ScaleToFit.ico" },
    { "ScaleToFit", 10836, 10837, 10838, 6, MeterScaleCategory, "display_Meter.ico" },
    { "meterStyle", 10842, 10843, 10844, 1, MeterDisplayCategory, nullptr },
    { "IsAngularData", 10830, 10831, 10832, 1, MeterDisplayCategory, nullptr },
};

} // namespace

QString VNDataMeter::GetMetaData(const QString& propertyName)
{
    const MeterPropertyRow* row = nullptr;
    for (const MeterPropertyRow& candidate : MeterPropertyRows) {
        if (propertyName == QLatin1String(candidate.mName))
            row = &candidate;
    }
    ZPropertyMetaData data(propertyName);
    // An unknown name is no error: the XML then carries the name and none of the settings below.
    if (!row)
        return data.ToXml();
    data.SetDisplayName(ZResourceManager::GetString(row->mDisplayName));
    data.SetToolTip(ZResourceManager::GetString(row->mToolTip));
    data.SetWhatsThis(ZResourceManager::GetString(row->mWhatsThis));
    data.SetFacing(row->mFacing);
    if (row->mCategory)
        data.SetCategory(ZResourceManager::GetString(row->mCategory));
    if (row->mIcon)
        data.SetIcon(QString::fromLatin1(row->mIcon));

    const bool angular = IsAngularData();
    // Without a meter the count is 0, which lies below the upper limit; the tick branches
    // therefore test mMeter as well.
    const double divisions = mMeter ? mMeter->GetMajorDivisionCount() : 0.0;
    const QString name = propertyName;
    if (name == QLatin1String("SNExpRange")) {
        data.SetIntRangeWithStrings(
            ZResourceManager::GetString(10572), ZResourceManager::GetString(10573), INT_MIN, INT_MAX, 1);
        data.SetEnabled(!angular);
    } else if (name == QLatin1String("MaximumValue") || name == QLatin1String("MinimumValue")) {
        // Decimals and exponent come from the labels, so the editor can show the bounds as the
        // scale does.
        data.SetDoubleRange(-MeterLargestBound, MeterLargestBound, mMeter ? mMeter->GetLabelDecimals() : 0,
            mMeter ? mMeter->GetLabelExponent() : 0);
        // Matches the setters, which ignore a bound while the data are angular. Under AutoScale
        // the bounds are not open to typing either.
        data.SetEnabled(!angular && !GetAutoScale());
        // Set for the properties whose writers make their own undo command: the two bounds,
        // AutoScale, meterStyle and IsAngularData. A writer that starts or stops recording needs
        // the same change here.
        data.SetUserControlledUndoCommand(true);
    } else if (name == QLatin1String("ShowMeterUnits")) {
        data.SetCheckable(true);
        data.SetMenuSeperatorAfter(true);
    } else if (name == QLatin1String("ShowScaleValues")) {
        data.SetCheckable(true);
    } else if (name == QLatin1String("Statistics")) {
        data.SetCheckable(true);
        data.SetSplitButton(true);
    } else if (name == QLatin1String("IncreaseTicks")) {
        // The limit itself is excluded: at 29 divisions the command is on, at 30 it is off.
        data.SetEnabled(mMeter && !angular && divisions < MostTickDivisions);
    } else if (name == QLatin1String("DecreaseTicks")) {
        // Likewise at the low end: 4 divisions can still be reduced, 3 cannot.
        data.SetEnabled(mMeter && !angular && divisions > FewestTickDivisions);
    } else if (name == QLatin1String("AutoScale")) {
        data.SetCheckable(true);
        data.SetSplitButton(false);
        data.SetUserControlledUndoCommand(true);
        data.SetEnabled(!angular);
    } else if (name == QLatin1String("ScaleToFit")) {
        data.SetEnabled(!angular);
    } else if (name == QLatin1String("meterStyle")) {
        data.SetCheckable(false);
        data.SetSplitButton(false);
        data.SetUserControlledUndoCommand(true);
    } else if (name == QLatin1String("IsAngularData")) {
        data.SetUserControlledUndoCommand(true);
    }
    return data.ToXml();
}
