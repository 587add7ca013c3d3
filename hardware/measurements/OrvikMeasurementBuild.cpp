/*
 * Turns one datasheet entry into a working measurement: identity, texts, units, flags, ranges and
 * colour go into fields, and a macro is created from the same entry. BuildFromDatasheet runs the
 * steps in a fixed order, calling BuildTexts early and BuildRanges and BuildFlagsAndColour near
 * the end, because later steps read what earlier ones stored. Fields whose attribute is tested
 * first keep their default from the class when it is absent. BuildUserTimer is the other way in;
 * it needs no entry and sets just what a timer in seconds requires. Both ways bind the macro's
 * sample buffer to the live trigger state.
 */
#include "framework/core/platform/IModifierSource.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/macros/OrvikLinearConversion.h"
#include "hardware/macros/OrvikMacroCustomTimer.h"
#include "hardware/macros/OrvikMacroSimpleCal.h"
#include "hardware/macros/OrvikMeasurementMacro.h"
#include "hardware/macros/OrvikPolynomialCalSet.h"
#include "hardware/measurements/DatasheetAttributes.h"
#include "hardware/measurements/HardwareDatasheetNames.h"
#include "hardware/measurements/LiveHardwareHub.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include <QDomElement>

namespace {

namespace BuildNames = HardwareDatasheetNames;

// A user-defined timer measures a time in seconds.
constexpr int32_t UserTimerMeasType = 1;
constexpr int32_t SecondsUnit = 256;

// A translated text that is missing from its string table starts with this mark.
bool IsUntranslated(const QString& text)
{
    // An empty text counts as untranslated too, so an entry without a tag can also take the
    // fallback in BuildTexts.
    return text.isEmpty() || text.startsWith(QLatin1Char('?'));
}

// The list must keep the order of ConstKind, which starts with NoConst at 0. "Declination" has
// index 1 and gives 2, which is Declination; an unknown or empty text has index -1 and gives 0,
// which is NoConst. The match is exact, including case.
int32_t ConstKindOfText(const QString& text)
{
    static const QStringList kinds
        = { QStringLiteral("SpeedOfSound"), QStringLiteral("Declination"), QStringLiteral("RMSLinear"),
              QStringLiteral("RMSResolution"), QStringLiteral("TDSConst"), QStringLiteral("Salinity") };
    return static_cast<int32_t>(kinds.indexOf(text) + 1);
}

} // namespace

bool OrvikMeasurement::BuildFromDatasheet(const QDomElement& element)
{
    const ZDatasheetCatalog& catalog = ZDatasheetCatalog::Instance();
    mID = DatasheetInt(element, BuildNames::Id);
    BuildTexts(element);
    const QString measType = DatasheetText(element, BuildNames::MeasType);
    const QString indMeasType = DatasheetText(element, BuildNames::IndMeasType);
    // The independent quantity is usually time, hence "s" as the fallback text; the dependent unit
    // has no such fallback.
    mIndUnitType = catalog.FindUnit(DatasheetText(element, BuildNames::IndUnitType, QStringLiteral("s")));
    mUnitType = catalog.FindUnit(DatasheetText(element, BuildNames::UnitType));
    if (element.hasAttribute(BuildNames::IsISE))
        mIsISE = DatasheetFlag(element, BuildNames::IsISE);
    if (element.hasAttribute(BuildNames::IsDefaultMeas))
        mIsDefaultMeas = DatasheetFlag(element, BuildNames::IsDefaultMeas);
    if (element.hasAttribute(BuildNames::IsPreferredMeas))
        mIsPreferredMeas = DatasheetFlag(element, BuildNames::IsPreferredMeas);
    mInternal = DatasheetFlag(element, BuildNames::Internal);
    // Either of the two flags makes the measurement internal, so the second is read when the first
    // is off.
    if (!mInternal)
        mInternal = DatasheetFlag(element, BuildNames::InternalUnit);
    mVisible = DatasheetFlag(element, BuildNames::Visible);
    // Holding Shift and Ctrl while a sensor is built shows its hidden measurements, for service work.
    if (IModifierSource::AreShiftAndControlDown()) {
        // This has to happen before the unit groups are parsed below, because an internal
        // measurement that is not an ISE gets no unit list.
        mInternal = false;
        mVisible = true;
    }
    mValidateCalInput = DatasheetFlag(element, BuildNames::ValidateCalInput);
    mHidden = DatasheetFlag(element, BuildNames::Hidden);
    mIsPhotogateSpacing = DatasheetFlag(element, BuildNames::IsPhotogateSpacing);
    mStoreValueOnSensor = DatasheetFlag(element, BuildNames::StoreValueOnSensor);
    mOffsetZero = DatasheetFlag(element, BuildNames::OffsetZero);
    mOrdinal = DatasheetInt(element, BuildNames::Ordinal);

    // The macro is created with this measurement as its owner, after the flags and the ordinal are
    // in place. The lines below use it without a test, so Create has to deliver a macro for the
    // entry.
    mMacro.reset(OrvikMeasurementMacro::Create(element, this));
    mMacro->GetSampleBuffer().SetTriggerState(LiveTriggerState());
    mMacro->SetCanChangeSign(DatasheetFlag(element, BuildNames::CanChangeSign));
    if (mOffsetZero)
        mMacro->SetLinearConversion(std::make_unique<OrvikLinearConversion>());
    const QStringList calibration
        = DatasheetText(element, BuildNames::UserCalType).split(QLatin1Char(':'), Qt::SkipEmptyParts);
    // A polynomial calibration needs two parts, the word and the id of its reference measurement,
    // such as "word:5". Empty parts are dropped, so "word:" counts as one part and creates no set.
    // CalibrationSet() returning a set is what later marks the measurement as polynomial.
    if (calibration.size() >= 2 && calibration[0] == BuildNames::PolynomialCalibrationWord) {
        auto set = std::make_unique<OrvikPolynomialCalSet>();
        set->SetReferenceMeasurementId(DatasheetIntOf(calibration[1]));
        mMacro->SetCalibrationSet(std::move(set));
    } else if (!calibration.isEmpty()) {
        mYsiUserCalibration = calibration[0] == BuildNames::YsiCalibrationWord;
        mConstantUserCalibration
            = !mYsiUserCalibration && calibration[0] == BuildNames::ConstantCalibrationWord;
    }

    // The placeholder is filled after BuildTexts has chosen between translation and fallback, so
    // both forms get it. With ordinal 2, "Input %1" becomes "Input 2".
    const QString ordinal = QString::number(mOrdinal);
    mName.replace(QLatin1String("%1"), ordinal);
    mShortName.replace(QLatin1String("%1"), ordinal);
    mSymbol.replace(QLatin1String("%1"), ordinal);
    if (!mInternal || mIsISE)
        catalog.ParseUnitGroups(DatasheetText(element, BuildNames::UnitType),
            DatasheetText(element, BuildNames::UnitGroup), mUnits, mDefaultUnit);
    // An explicit default unit comes after the unit groups so that it overrides the one they
    // yielded.
    if (element.hasAttribute(BuildNames::DefaultUnit))
        mDefaultUnit = catalog.FindUnit(DatasheetText(element, BuildNames::DefaultUnit));
    // One limit is enough to set the flag. The absent side then takes -1e+50 or 1e+50, far enough
    // out to act as no limit.
    mHasWarningLimits = element.hasAttribute(BuildNames::WarningLimitMin)
        || element.hasAttribute(BuildNames::WarningLimitMax);
    mWarningLimitMin = DatasheetDouble(element, BuildNames::WarningLimitMin, QStringLiteral("-1e+50"));
    mWarningLimitMax = DatasheetDouble(element, BuildNames::WarningLimitMax, QStringLiteral("1e+50"));
    BuildRanges(element);
    // Without a type text the defaults stay: 0 for the measured type and 1 for the independent
    // one.
    if (!measType.isEmpty())
        mMeasType = catalog.FindGenericMeasurement(measType);
    if (!indMeasType.isEmpty())
        mIndMeasType = catalog.FindGenericMeasurement(indMeasType);
    BuildFlagsAndColour(element);
    // The factory points are kept at the end of the build, before a user calibration can replace
    // them; RestoreFactoryCalibration goes back to them.
    if (OrvikMacroSimpleCal* twoPoint = TwoPointMacro())
        twoPoint->KeepFactoryPoints();
    return true;
}

void OrvikMeasurement::BuildTexts(const QDomElement& element)
{
    const ZHWResourceInfo& strings = ZHWResourceInfo::Instance();
    const QDomElement sensor = element.parentNode().toElement();
    const QString symbolTag = DatasheetText(element, BuildNames::SymbolTag);
    mName = strings.TranslateMeasurementString(DatasheetText(element, BuildNames::NameTag));
    if (IsUntranslated(mName) && !DatasheetText(sensor, BuildNames::Name).isEmpty())
        mName = DatasheetText(element, BuildNames::Name);
    mShortName = strings.TranslateMeasurementString(DatasheetText(element, BuildNames::ShortNameTag));
    if (IsUntranslated(mShortName) && !DatasheetText(sensor, BuildNames::ShortName).isEmpty())
        mShortName = DatasheetText(element, BuildNames::ShortName);
    // Needs mName in its final choice of translation or fallback, so the name is settled first.
    if (mShortName.isEmpty())
        mShortName = mName;
    if (!symbolTag.isEmpty())
        mSymbol = strings.TranslateSymbolString(symbolTag);
    mDescription = strings.TranslateDescriptionString(DatasheetText(element, BuildNames::Description));
}

// Appends to the range names, values and digit counts without clearing them, so it is meant to run
// once per measurement.
void OrvikMeasurement::BuildRanges(const QDomElement& element)
{
    mMinimum = DatasheetDouble(element, BuildNames::Minimum);
    mMaximum = DatasheetDouble(element, BuildNames::Maximum);
    // The typical range falls back on the full range read just above, not on the class defaults.
    mTypicalMin = element.hasAttribute(BuildNames::TypicalMin)
        ? DatasheetDouble(element, BuildNames::TypicalMin)
        : mMinimum;
    mTypicalMax = element.hasAttribute(BuildNames::TypicalMax)
        ? DatasheetDouble(element, BuildNames::TypicalMax)
        : mMaximum;
    const QString values = DatasheetText(element, BuildNames::Values);
    if (!values.isEmpty()) {
        // Names and values alternate: "Low:1:High:10" gives the names Low and High and the values
        // 1 and 10. Empty parts are kept, because dropping one would shift every later part to the
        // wrong list.
        const QStringList parts = values.split(QLatin1Char(':'));
        for (int i = 0; i < parts.size(); ++i) {
            if (i % 2 == 0)
                mRangeNames.append(ZHWResourceInfo::Instance().TranslateMeasurementString(parts[i]));
            else
                mRangeValues.append(DatasheetDoubleOf(parts[i]));
        }
    }
    const QString digits = DatasheetText(element, BuildNames::RangeSettingsDigitsCounts);
    if (!digits.isEmpty()) {
        const QStringList parts = digits.split(QLatin1Char('|'));
        // The part before the bar is the id of the range measurement, the part after it one digit
        // count per range. "5|2:3:1" means measurement 5 and the counts 2, 3 and 1. With any other
        // number of parts the id stays -1 and no counts are stored.
        if (parts.size() == 2) {
            mRangeSettingMeasurementId = DatasheetIntOf(parts[0]);
            for (const QString& count : parts[1].split(QLatin1Char(':')))
                mDigitCounts.append(DatasheetIntOf(count));
        }
    }
}

void OrvikMeasurement::BuildFlagsAndColour(const QDomElement& element)
{
    mHasCustom = DatasheetFlag(element, BuildNames::HasCustom);
    if (mHasCustom && element.hasAttribute(BuildNames::CustomNameTag))
        mCustomName = ZHWResourceInfo::Instance().TranslateMeasurementString(
            DatasheetText(element, BuildNames::CustomNameTag));
    mIsRange = DatasheetFlag(element, BuildNames::IsRange);
    mConstType = ConstKindOfText(DatasheetText(element, BuildNames::ConstType));
    mCalibrationID = DatasheetInt(element, BuildNames::CalibrationID);
    // Tests the text rather than the attribute, so an attribute that is present but empty also
    // keeps the default mode 1; the precision below keeps its default 2 the same way.
    if (!DatasheetText(element, BuildNames::OutputFormatMode).isEmpty())
        mOutputFormatMode = DatasheetInt(element, BuildNames::OutputFormatMode);
    if (!DatasheetText(element, BuildNames::Precision).isEmpty())
        mPrecision = DatasheetInt(element, BuildNames::Precision);
    mAccuracy = DatasheetDouble(element, BuildNames::Accuracy);
    if (element.hasAttribute(BuildNames::PreferredColor)) {
        mHasPreferredColor = true;
        bool ok = false;
        const unsigned int colour
            = DatasheetUnsignedOf(DatasheetText(element, BuildNames::PreferredColor), ok);
        // The colour is read as unsigned because its top bit may be set, then stored in the same
        // 32 bits: 0xFFFF0000 becomes -65536. A text that is no number gives -1, while the flag
        // above stays on.
        mPreferredColor = ok ? static_cast<int32_t>(colour) : -1;
    }
    if (element.hasAttribute(BuildNames::SupportsTrigger)) {
        bool ok = false;
        const unsigned int flag
            = DatasheetUnsignedOf(DatasheetText(element, BuildNames::SupportsTrigger), ok);
        // Any nonzero number turns trigger support on; a text that cannot be read as a number
        // leaves it off.
        mSupportsTrigger = ok && flag != 0;
    }
}

void OrvikMeasurement::BuildUserTimer(int32_t id, const QString& name)
{
    mID = id;
    mName = name;
    mMeasType = UserTimerMeasType;
    mUnitType = SecondsUnit;
    mDefaultUnit = SecondsUnit;
    mVisible = true;
    // The macro must be set before the next line, which reaches the sample buffer through it.
    SetMacro(std::make_unique<OrvikMacroCustomTimer>());
    mMacro->GetSampleBuffer().SetTriggerState(LiveTriggerState());
}
