/*
 * Holds the state that data-source kinds share (names, units, generic type, accuracy, display
 * range, colour, relationships) and reports changes through Fire hooks. A typical setter returns
 * on an unchanged value; otherwise it builds the event arguments from the old state, stores the
 * new value and then fires. The setters for custom unit and generic type first ask whether the
 * kind permits the change, then hand the work to Apply methods. Saving and loading map the state
 * to XML, and loading uses many of the setters, so it can raise events too. Relationship records
 * move between a live and a deleted list.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSource.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/source/DataSourceElementNames.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSourceServices.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSourceGenericTypeUnitChangedArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZUnitGroups.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/format/LabelTexts.h"
#include "framework/core/format/NumberFormatterXml.h"
#include "framework/core/language/ZLocaleSettings.h"
#include "framework/core/xml/XmlHelpers.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QDomDocument>
#include <QDomElement>
#include <QtDebug>

namespace Names = DataSourceElementNames;

namespace {
// The source types steer behaviour here: 100 silences RaiseErrorChanged, and 100, 1000 and 1002
// decide in UsesSavedNames whether saved names are taken.
constexpr int32_t SingleValueSourceType = 100;
constexpr int32_t SensorSourceType = 1000;
constexpr int32_t TimeSourceType = 1002;
// With this accuracy type the MinAccuracy and MaxAccuracy attributes hold EUIDs of sources instead
// of numbers, so saving and loading must branch on it alike.
constexpr int32_t AccuracyFromSources = 3;
// A stored generic type 71 becomes 34 on loading, and the next save writes 34.
constexpr int32_t ObsoleteGenericType = 71;
constexpr int32_t ReplacementGenericType = 34;
// A bit tested within the flags argument, not a whole value: flags 9 contain it, flags 7 do not.
constexpr int32_t LabelWithSymbol = 8;

ZDataToken MakeToken(const QUuid& euid, const QUuid& dataSetId, int32_t type, int32_t unit)
{
    return ZDataToken(euid, dataSetId, type, unit);
}

// Exact comparison without a tolerance. NaN is unequal even to itself, so storing NaN over NaN
// counts as a change, while 0.0 and -0.0 count as the same.
bool Differs(double a, double b)
{
    return !(a == b);
}

// Absent: the default; malformed: 0 (logged by the helper).
int32_t ReadInt(const QDomElement& element, const QString& name, int32_t absent)
{
    if (!element.hasAttribute(name))
        return absent;
    int value = 0;
    if (!XmlReadIntAttribute(element, name, value))
        return 0;
    return value;
}

double ReadDouble(const QDomElement& element, const QString& name, double absent)
{
    if (!element.hasAttribute(name))
        return absent;
    double value = absent;
    if (!XmlReadDoubleAttribute(element, name, value))
        return 0.0;
    return value;
}

bool ReadBool(const QDomElement& element, const QString& name, bool absent)
{
    bool value = absent;
    XmlReadBoolAttribute(element, name, value);
    return value;
}

QUuid ReadId(const QDomElement& element, const QString& name)
{
    const QString text = element.attribute(name);
    const QUuid id(text);
    // QUuid turns text it cannot parse into the null id, so null from non-empty text is logged,
    // while an absent or empty attribute passes silently; the caller gets null either way. The log
    // quotes at most 64 characters, and the two-argument arg fills both places in one pass, so a
    // %2 inside the quoted text stays as it is.
    if (id.isNull() && !text.isEmpty())
        qDebug().noquote() << QStringLiteral(
            "ZDataSource::LoadSourceSettings : malformed identifier \"%1\" in %2")
                                  .arg(text.left(64), name);
    return id;
}

// Linear search for the first record with this id, or -1. The relationship type plays no part in
// the match.
int IndexOfId(const QList<ZDataSourceRelationship>& records, const QUuid& id)
{
    for (int i = 0; i < records.size(); ++i) {
        if (records.at(i).mRelatedSourceID == id)
            return i;
    }
    return -1;
}
} // namespace

ZDataSource::ZDataSource() = default;

ZDataSource::~ZDataSource()
{
    // Sources deleted for undo outlive this one: leave their events now. Live ones are left by the host.
    UnsubscribeFromDeleted(mDeletedRelationships);
    UnsubscribeFromDeleted(mRelationships);
    // Cleared only after both walks: the ids in the records are what leads to the sources that
    // hold handlers on this object.
    mDeletedRelationships.clear();
    mRelationships.clear();
}

// Finds related sources through the repository's look-up for deleted ones, so records of live or
// unknown sources are passed over. Without registered services nothing can be found and the method
// does nothing.
void ZDataSource::UnsubscribeFromDeleted(const QList<ZDataSourceRelationship>& records)
{
    IDataSourceServices* services = IDataSourceServices::Current();
    if (!services)
        return;
    for (const ZDataSourceRelationship& record : records) {
        if (ZData::IDataSource* source = services->FindDeletedDataSource(record.mRelatedSourceID)) {
            // A fresh delegate from the same object and method stands for the one given to
            // AddHandler, so no delegate has to be stored.
            source->Deleted.RemoveHandler(ZTwoArgDelegate(this, &ZDataSource::OnRelatedSourceDeleted));
            source->Undeleted.RemoveHandler(ZTwoArgDelegate(this, &ZDataSource::OnRelatedSourceUndeleted));
        }
    }
}

// The data set id is null, so the token names the source and no particular data set. It carries
// the default unit of this moment; a token taken before SetDefaultUnit keeps the earlier unit.
ZDataToken ZDataSource::GetDataToken() const
{
    return MakeToken(GetEUID(), QUuid(), GetDataSourceType(), GetDefaultUnit());
}

QUuid ZDataSource::GetEUID() const
{
    return mEUID;
}

int32_t ZDataSource::GetGenericType() const
{
    return mGenericType;
}

bool ZDataSource::IsDataEditable() const
{
    return false;
}

int32_t ZDataSource::GetDataGroup() const
{
    return 4095;
}

bool ZDataSource::IsVisible() const
{
    return mVisible;
}

void ZDataSource::SetVisible(bool visible)
{
    if (visible == mVisible)
        return;
    // Built before the write because it needs the old flag. The event fires after the write, so a
    // handler that calls IsVisible reads the new one.
    ZData::ZVisibilityChangedEventArgs args(mVisible, visible);
    mVisible = visible;
    FireVisibilityChanged(args);
}

QString ZDataSource::GetCustomGenericTypeString() const
{
    return mCustomGenericTypeText;
}

// There is no test for equal text: with the custom generic type, setting the same text again still
// raises the event. For other types the text is only stored.
void ZDataSource::SetCustomGenericTypeString(const QString& text)
{
    mCustomGenericTypeText = text;
    if (mGenericType == CustomGenericType) {
        // Labels show the generic-type name, so they refresh through the unit event.
        ZData::ZUnitChangedEventArgs args(mDefaultUnit, mDefaultUnit, 0);
        FireUnitChanged(args);
    }
}

// Kinds outside 1 to 4, such as 0, fall back to the generic-type name, so no kind is rejected.
QString ZDataSource::GetNameOfKind(int32_t kind) const
{
    switch (kind) {
    case 1:
        return GetShortName();
    case 2:
        return GetLongName();
    case 3:
        return GetSymbolName();
    case 4:
        return GetMeasurementName();
    default:
        return GetGenericTypeName();
    }
}

QString ZDataSource::GetDisplayLabel(int32_t kind, int32_t flags) const
{
    QString label = GetNameOfKind(kind);
    // With kind 2 and flags 8 the long name is joined with the symbol. For kind 3 the label
    // already is the symbol, which the last argument tells the helper.
    if (flags & LabelWithSymbol)
        label = JoinValueAndUnitSimple(label, GetSymbolName(), kind == 3);
    return label;
}

QString ZDataSource::GetGenericTypeName() const
{
    if (mGenericType == CustomGenericType)
        return mCustomGenericTypeText;
    return ZHWResourceInfo::Instance().GetGenericMeasurementName(mGenericType);
}

QString ZDataSource::GetMeasurementName() const
{
    return mMeasurementName;
}

void ZDataSource::SetMeasurementName(const QString& name)
{
    mMeasurementName = name;
}

QString ZDataSource::GetLongName() const
{
    return mLongName;
}

QString ZDataSource::GetDisplayLongName() const
{
    return mLongName;
}

// Shared path of the three name setters, which call it only for a changed name. The order depends
// on the kind: the repository hears of a long name after the field is written but before the
// event, of a symbol name after the event, and of a short name not at all. Handlers of a long-name
// event therefore run when the repository has already been told.
void ZDataSource::ReplaceName(QString& field, const QString& name, int32_t kind)
{
    // Must come before the assignment, while field still holds the old name that OnLongNameChanged
    // receives as args.mOldName.
    ZData::ZNameChangedEventArgs args(field, name, kind);
    field = name;
    IDataSourceServices* services = IDataSourceServices::Current();
    if (kind == ZData::ZNameChangedEventArgs::LongName && services)
        services->OnLongNameChanged(*this, args.mOldName, args.mNewName);
    FireNameChanged(args);
    if (kind == ZData::ZNameChangedEventArgs::SymbolName && services)
        services->OnSymbolNameChanged();
}

void ZDataSource::SetLongName(const QString& name)
{
    if (name != mLongName)
        ReplaceName(mLongName, name, ZData::ZNameChangedEventArgs::LongName);
}

QString ZDataSource::GetShortName() const
{
    return mShortName;
}

QString ZDataSource::GetDisplayShortName() const
{
    return mShortName;
}

void ZDataSource::SetShortName(const QString& name)
{
    if (name != mShortName)
        ReplaceName(mShortName, name, ZData::ZNameChangedEventArgs::ShortName);
}

QString ZDataSource::GetSymbolName() const
{
    return mSymbolName;
}

void ZDataSource::SetSymbolName(const QString& name)
{
    if (name != mSymbolName)
        ReplaceName(mSymbolName, name, ZData::ZNameChangedEventArgs::SymbolName);
}

QString ZDataSource::GetDisplaySymbolName() const
{
    return mSymbolName;
}

void ZDataSource::SetShowMeasurementSymbol(bool show)
{
    if (show == mShowMeasurementSymbol)
        return;
    mShowMeasurementSymbol = show;
    ZData::ZShowMeasurementSymbolArgs args(show);
    FireShowMeasurementSymbolChanged(args);
}

bool ZDataSource::GetShowMeasurementSymbol() const
{
    return mShowMeasurementSymbol;
}

void ZDataSource::SetExtraLabel(const QString&)
{
}

QString ZDataSource::GetExtraLabel() const
{
    return QString();
}

void ZDataSource::SetNameConflict(int32_t)
{
}

int32_t ZDataSource::GetNameConflict() const
{
    return 0;
}

void ZDataSource::SetExtraFlag(bool)
{
}

bool ZDataSource::GetExtraFlag() const
{
    return false;
}

int32_t ZDataSource::GetNamingConvention() const
{
    return mNamingConvention;
}

void ZDataSource::SetNamingConvention(int32_t convention)
{
    if (convention == mNamingConvention)
        return;
    ZData::ZNamingConventionEventArgs args(convention, mNamingConvention);
    mNamingConvention = convention;
    FireNamingConventionChanged(args);
}

void ZDataSource::SetShowUnits(bool show)
{
    if (show == mShowUnits)
        return;
    mShowUnits = show;
    ZData::ZMeasurementShowUnitsArgs args(show);
    FireShowUnitsChanged(args);
}

bool ZDataSource::GetShowUnits() const
{
    return mShowUnits;
}

double ZDataSource::GetDefaultAccuracy() const
{
    return mDefaultAccuracy;
}

void ZDataSource::SetDefaultAccuracy(double accuracy)
{
    // Compared before the store and raised after it, so handlers read the new accuracy. Setting
    // 1e-6 over 1e-6 raises nothing.
    const bool changed = Differs(accuracy, mDefaultAccuracy);
    mDefaultAccuracy = accuracy;
    if (changed)
        RaiseErrorChanged();
}

double ZDataSource::GetDefaultMinimumDisplayValue() const
{
    return mDefaultMinimumDisplayValue;
}

void ZDataSource::SetDefaultMinimumDisplayValue(double value)
{
    mDefaultMinimumDisplayValue = value;
    // A call marks the range as chosen even when it passes the value already held. Code that
    // restores a placeholder must therefore write the flag after using this setter.
    mOwnDisplayRange = true;
}

double ZDataSource::GetDefaultMaximumDisplayValue() const
{
    return mDefaultMaximumDisplayValue;
}

void ZDataSource::SetDefaultMaximumDisplayValue(double value)
{
    mDefaultMaximumDisplayValue = value;
    mOwnDisplayRange = true;
}

// Writes the fields directly instead of through the setters: ErrorChanged is not raised, and the 0
// to 10 range stays marked as a placeholder, which SetDefaultMinimumDisplayValue would undo.
void ZDataSource::InitDefaults()
{
    mDefaultMinimumDisplayValue = 0.0;
    mDefaultMaximumDisplayValue = 10.0;
    mOwnDisplayRange = false;
    mDefaultAccuracy = 1e-6;
    mNumberFormatter.SetDefaultDigits();
    mMinAccuracy1 = 0.0;
    mMaxAccuracy1 = 0.0;
    mMinAccuracy2 = 0.0;
    mMaxAccuracy2 = 0.0;
    mMinAccuracySource = ZDataToken();
    mMaxAccuracySource = ZDataToken();
    mAccuracyType = 0;
}

int32_t ZDataSource::GetAccuracyType() const
{
    return mAccuracyType;
}

void ZDataSource::SetAccuracyType(int32_t type)
{
    if (type == mAccuracyType)
        return;
    mAccuracyType = type;
    RaiseErrorChanged();
}

double ZDataSource::GetMinAccuracy(int32_t kind) const
{
    switch (kind) {
    case 0:
        return mDefaultAccuracy;
    case 1:
        return mMinAccuracy1;
    case 2:
        return mMinAccuracy2;
    default:
        return mMinAccuracy;
    }
}

void ZDataSource::SetMinAccuracy(double accuracy, int32_t kind)
{
    double previous = 0.0;
    if (kind == 1) {
        previous = mMinAccuracy1;
        mMinAccuracy1 = accuracy;
    } else if (kind == 2) {
        previous = mMinAccuracy2;
        mMinAccuracy2 = accuracy;
    }
    // Written whatever the kind, so it holds the latest accuracy set: after 0.5 for kind 1 and 0.2
    // for kind 2 the slots keep 0.5 and 0.2, and this field is 0.2.
    mMinAccuracy = accuracy;
    if (Differs(accuracy, previous))
        RaiseErrorChanged();
}

// Kinds 1 and 2 read their own slots; other kinds, 0 included, read the general value that
// SetMaxAccuracy writes on each call.
double ZDataSource::GetMaxAccuracy(int32_t kind) const
{
    switch (kind) {
    case 1:
        return mMaxAccuracy1;
    case 2:
        return mMaxAccuracy2;
    default:
        return mMaxAccuracy;
    }
}

void ZDataSource::SetMaxAccuracy(double accuracy, int32_t kind)
{
    double previous = 0.0;
    if (kind == 1) {
        previous = mMaxAccuracy1;
        mMaxAccuracy1 = accuracy;
    } else if (kind == 2) {
        previous = mMaxAccuracy2;
        mMaxAccuracy2 = accuracy;
    }
    mMaxAccuracy = accuracy;
    if (Differs(accuracy, previous))
        RaiseErrorChanged();
}

ZDataToken ZDataSource::GetMinAccuracySource() const
{
    return mMinAccuracySource;
}

namespace {
// The type is not compared: it does not change which values the source gives.
bool AccuracySourceDiffers(const ZDataToken& a, const ZDataToken& b)
{
    return a.GetEUID() != b.GetEUID() || a.GetDataSetID() != b.GetDataSetID()
        || a.GetUnitType() != b.GetUnitType();
}
} // namespace

void ZDataSource::SetMinAccuracySource(const ZDataToken& token)
{
    const bool changed = AccuracySourceDiffers(token, mMinAccuracySource);
    // Stored even when it counts as unchanged, so a token that differs in type alone is taken over
    // without an event.
    mMinAccuracySource = token;
    if (changed)
        RaiseErrorChanged();
}

ZDataToken ZDataSource::GetMaxAccuracySource() const
{
    return mMaxAccuracySource;
}

void ZDataSource::SetMaxAccuracySource(const ZDataToken& token)
{
    const bool changed = AccuracySourceDiffers(token, mMaxAccuracySource);
    mMaxAccuracySource = token;
    if (changed)
        RaiseErrorChanged();
}

void ZDataSource::RaiseErrorChanged()
{
    // Single-value sources stay silent here, and so do the accuracy setters, which report through
    // this method.
    if (GetDataSourceType() == SingleValueSourceType)
        return;
    ZData::ZErrorChangedEventArgs args;
    FireErrorChanged(args);
}

QString ZDataSource::GetUnitName() const
{
    // The custom text wins whenever it is present, without a look at mDefaultUnit, so it has to be
    // dropped when the source goes back to an ordinary unit.
    if (mCustomUnitText)
        return *mCustomUnitText;
    return ZHWResourceInfo::Instance().GetUnitName(mDefaultUnit);
}

int32_t ZDataSource::GetBaseUnit() const
{
    return mBaseUnit;
}

int32_t ZDataSource::GetDefaultUnit() const
{
    return mDefaultUnit;
}

// A base unit that is custom when its test is reached follows the new default unit, and its event
// comes first; an ordinary base unit stays. With ordinary units, base 4 and default 7 set to 9
// give base 4 and default 9, with the default-unit event alone.
void ZDataSource::SetDefaultUnit(int32_t unit)
{
    if (unit == mDefaultUnit)
        return;
    ZData::ZUnitChangedEventArgs args(mDefaultUnit, unit, 0);
    if (mDefaultUnit == CustomUnit)
        DropCustomUnit();
    if (mBaseUnit == CustomUnit) {
        mBaseUnit = unit;
        // mDefaultUnit is not written yet, so a base-unit handler that asks for the default unit
        // gets the old one.
        FireBaseUnitChanged(args);
    }
    mDefaultUnit = unit;
    FireUnitChanged(args);
}

// A kind that refuses custom units ignores the call without a report.
void ZDataSource::SetCustomUnitString(const QString& text, int32_t value)
{
    if (CanUseCustomUnit())
        ApplyCustomUnit(text, true, value);
}

void ZDataSource::GetUnitList(QList<ZUnitChoice>& units) const
{
    units.clear();
    // A source with a custom unit offers just that one choice, under its own text; otherwise the
    // list gets the units of the default unit's group. Whatever the caller had in the list is gone
    // by now.
    if (mDefaultUnit == CustomUnit && mCustomUnitText) {
        ZUnitChoice choice;
        choice.mUnit = CustomUnit;
        choice.mName = *mCustomUnitText;
        units.append(choice);
        return;
    }
    ZUnitGroups::GetUnitsOfGroup(mDefaultUnit, units);
}

void ZDataSource::SetGenericTypeAndUnit(int32_t type, int32_t unit, bool alsoDefault, int32_t value)
{
    // Both questions must be answered yes, or neither type nor unit changes; a refusal is silent.
    if (CanUseGenericType(type) && CanChangeBaseUnit())
        ApplyGenericTypeAndUnit(type, unit, alsoDefault, true, value);
}

void ZDataSource::SetGenericType(int32_t type, const QString& unitText, int32_t value)
{
    if (!CanUseGenericType(type) || !CanUseCustomUnit())
        return;
    // Stored before ApplyCustomUnit, so handlers of the unit events find the new type in place.
    mGenericType = type;
    ApplyCustomUnit(unitText, true, value);
}

void ZDataSource::SetNumberFormatter(const ZNumberFormatter& format)
{
    if (!format.DiffersFrom(mNumberFormatter))
        return;
    // The arguments need the old format, so they are built before CopyFormat overwrites it.
    ZData::ZNumberFormatterChangedEventArgs args(mNumberFormatter, format);
    mNumberFormatter.CopyFormat(format);
    FireNumberFormatterChanged(args);
}

ZNumberFormatter ZDataSource::GetNumberFormatter() const
{
    return mNumberFormatter;
}

int32_t ZDataSource::IncrementUseCount()
{
    return ++mUseCount;
}

int32_t ZDataSource::DecrementUseCount()
{
    // The count stops at zero: an extra decrement returns 0, and the next increment gives 1 again.
    if (mUseCount > 0)
        --mUseCount;
    return mUseCount;
}

int32_t ZDataSource::GetUseCount() const
{
    return mUseCount;
}

int32_t ZDataSource::GetKindStateA() const
{
    return GetKindState();
}

int32_t ZDataSource::GetKindStateB() const
{
    return GetKindState();
}

int32_t ZDataSource::GetKindStateC() const
{
    return GetKindState();
}

bool ZDataSource::HasRunTimeOffset() const
{
    return mRunTimeOffset;
}

bool ZDataSource::GetSecondRunFlag() const
{
    return mSecondRun;
}

// Exact, case-sensitive comparison: "Time" does not match "time".
bool ZDataSource::IsLongName(const QString& text) const
{
    return text == GetLongName();
}

bool ZDataSource::IsShortName(const QString& text) const
{
    return text == GetShortName();
}

bool ZDataSource::IsSymbolName(const QString& text) const
{
    return text == GetSymbolName();
}

void ZDataSource::SetMarkFlag()
{
    mMarkFlag = 1;
}

bool ZDataSource::GetUsePreferredColor() const
{
    return mUsePreferredColor;
}

void ZDataSource::SetUsePreferredColor(bool use)
{
    mUsePreferredColor = use;
}

int32_t ZDataSource::GetPreferredColor() const
{
    return mPreferredColor;
}

void ZDataSource::SetPreferredColor(int32_t color)
{
    mPreferredColor = color;
}

void ZDataSource::NotifyPreferredColorChanged(int32_t)
{
}

// Answers no both in the result and in flag, so with this version UsesSavedNames refuses saved
// names for a sensor unless the document load flag is set.
bool ZDataSource::QuerySavedNames(bool& flag) const
{
    flag = false;
    return false;
}

// Sets both units without raising unit events itself, unlike SetDefaultUnit. DropCustomUnit runs
// before the fields are written, so the units passed in are what remains.
void ZDataSource::StoreUnits(int32_t baseUnit, int32_t defaultUnit)
{
    if (defaultUnit != CustomUnit)
        DropCustomUnit();
    mBaseUnit = baseUnit;
    mDefaultUnit = defaultUnit;
}

// Changes visibility without the VisibilityChanged event that SetVisible fires. SetHidden(true)
// makes mVisible false and returns false. A later SetVisible leaves mHidden alone, so the two
// flags are opposites only right after this call.
bool ZDataSource::SetHidden(bool hidden)
{
    mHidden = hidden;
    mVisible = !hidden;
    return mVisible;
}

void ZDataSource::ApplyCustomUnit(const QString& text, bool raiseEvents, int32_t value)
{
    if (mCustomUnitText && *mCustomUnitText == text)
        return;
    const int32_t oldBaseUnit = mBaseUnit;
    // Only the step from no custom text to a first one touches the unit numbers; replacing one
    // text by another keeps them. With raiseEvents both events follow in either case and share one
    // argument object, built from the base unit before the call and the default unit after it.
    if (!mCustomUnitText) {
        mBaseUnit = CustomUnit;
        mDefaultUnit = CustomUnit;
    }
    mCustomUnitText = text;
    if (raiseEvents) {
        ZData::ZUnitChangedEventArgs args(oldBaseUnit, mDefaultUnit, value);
        FireBaseUnitChanged(args);
        FireUnitChanged(args);
    }
}

// Does not ask whether the kind permits the change, as SetGenericType does, so the caller must
// have settled that.
void ZDataSource::SetGenericTypeAndCustomUnit(
    int32_t type, const QString& text, bool raiseEvents, int32_t value)
{
    mGenericType = type;
    ApplyCustomUnit(text, raiseEvents, value);
}

// Changes the type and, if it differs, the base unit; the default unit follows only within that
// step and only with alsoDefault. With ordinary units, base 2 and default 3 given unit 4 and
// alsoDefault both become 4, with a base event from 2 to 4 and then a default event from 3 to 4.
void ZDataSource::ApplyGenericTypeAndUnit(
    int32_t type, int32_t unit, bool alsoDefault, bool raiseUnitEvents, int32_t value)
{
    DropCustomUnit();
    // Captures the type and base unit before they change. It is sent at the end, when the new
    // values can be read from the source.
    ZData::ZDataSourceGenericTypeUnitChangedArgs typeArgs(GetDataSourceInterface(), mGenericType, mBaseUnit);
    mGenericType = type;
    if (unit != mBaseUnit) {
        const int32_t oldBaseUnit = mBaseUnit;
        const int32_t oldDefaultUnit = mDefaultUnit;
        // Both fields are written before the first event, so a handler of the base event already
        // sees the new default unit.
        mBaseUnit = unit;
        const bool defaultChanged = alsoDefault && unit != mDefaultUnit;
        if (defaultChanged)
            mDefaultUnit = unit;
        if (raiseUnitEvents) {
            ZData::ZUnitChangedEventArgs baseArgs(oldBaseUnit, unit, value);
            FireBaseUnitChanged(baseArgs);
            if (defaultChanged) {
                ZData::ZUnitChangedEventArgs defaultArgs(oldDefaultUnit, unit, value);
                FireUnitChanged(defaultArgs);
            }
        }
    }
    // Sent even if type and unit stayed the same, and whatever raiseUnitEvents says, which covers
    // just the two unit events.
    if (IDataSourceServices* services = IDataSourceServices::Current())
        services->RaiseGenericTypeUnitChanged(typeArgs);
}

// Gathers the changes over all the fields and raises ErrorChanged on the target at most once,
// where the setters could raise it for several fields in turn. It calls the hook directly, so the
// single-value exception in RaiseErrorChanged does not apply.
void ZDataSource::CopyAccuracySettingsTo(ZDataSource& other) const
{
    bool changed = false;
    auto copy = [&changed](double& target, double value) {
        if (Differs(target, value))
            changed = true;
        target = value;
    };
    copy(other.mDefaultAccuracy, mDefaultAccuracy);
    copy(other.mMinAccuracy, mMinAccuracy);
    copy(other.mMaxAccuracy, mMaxAccuracy);
    copy(other.mMinAccuracy2, mMinAccuracy2);
    copy(other.mMaxAccuracy2, mMaxAccuracy2);
    copy(other.mMinAccuracy1, mMinAccuracy1);
    copy(other.mMaxAccuracy1, mMaxAccuracy1);
    copy(other.mDefaultMinimumDisplayValue, mDefaultMinimumDisplayValue);
    copy(other.mDefaultMaximumDisplayValue, mDefaultMaximumDisplayValue);
    // Carried over so that a placeholder range stays a placeholder in the target. A difference in
    // this flag alone raises no event.
    other.mOwnDisplayRange = mOwnDisplayRange;
    if (other.mAccuracyType != mAccuracyType || other.mMinAccuracySource != mMinAccuracySource
        || other.mMaxAccuracySource != mMaxAccuracySource)
        changed = true;
    other.mAccuracyType = mAccuracyType;
    other.mMinAccuracySource = mMinAccuracySource;
    other.mMaxAccuracySource = mMaxAccuracySource;
    if (changed) {
        ZData::ZErrorChangedEventArgs args;
        other.FireErrorChanged(args);
    }
}

// Decides whether stored names replace the current ones on loading. With the document load flag
// set they do for any type. Without it, a sensor takes them only if QuerySavedNames says yes in
// both its result and its flag, types 1002 and 100 do not take them, and other types, such as
// 1001, do.
bool ZDataSource::UsesSavedNames() const
{
    if (ZLocaleSettings::GetDocumentLoadFlag())
        return true;
    const int32_t type = GetDataSourceType();
    if (type == SensorSourceType) {
        bool flag = false;
        return QuerySavedNames(flag) && flag;
    }
    return type != TimeSourceType && type != SingleValueSourceType;
}

// --- persistence ------------------------------------------------------------------------------

void ZDataSource::SaveSourceSettings(QDomElement& element)
{
    // Attribute calls on a null QDomElement have no effect, so the lost save is logged instead of
    // passing unnoticed.
    if (element.isNull()) {
        qDebug() << "ZDataSource::SaveSourceSettings : null element";
        return;
    }
    element.setAttribute(Names::MeasurementName, GetMeasurementName());
    element.setAttribute(Names::LongName, GetLongName());
    element.setAttribute(Names::ShortName, GetShortName());
    element.setAttribute(Names::SymbolName, GetSymbolName());
    XmlWriteBoolAttribute(element, Names::ShowMeasurementSymbol, GetShowMeasurementSymbol());
    XmlWriteIntAttribute(element, Names::BaseUnit, GetBaseUnit());
    XmlWriteIntAttribute(element, Names::DefaultUnit, GetDefaultUnit());
    XmlWriteIntAttribute(element, Names::NamingConvention, GetNamingConvention());
    element.setAttribute(Names::EUID, GetEUID().toString());
    XmlWriteIntAttribute(element, Names::GenericType, GetGenericType());
    // Written only for the custom type; loading reads the text under the same condition.
    if (GetGenericType() == CustomGenericType)
        element.setAttribute(Names::CustomGenMeasTypeString, GetCustomGenericTypeString());
    XmlWriteBoolAttribute(element, Names::Visible, IsVisible());
    // The presence of this attribute marks a custom unit: loading calls DropCustomUnit when it is
    // missing.
    if (mCustomUnitText)
        element.setAttribute(Names::CustomUnitString, *mCustomUnitText);
    XmlWriteBoolAttribute(element, Names::ShowUnits, GetShowUnits());
    // Shortest exact text: a saved double reads back bit for bit.
    XmlWriteDoubleAttribute(element, Names::DefaultMinimumDisplayValue, GetDefaultMinimumDisplayValue());
    XmlWriteDoubleAttribute(element, Names::DefaultMaximumDisplayValue, GetDefaultMaximumDisplayValue());
    // Only a placeholder is marked: a range read back without the mark is one of the source's own.
    if (!mOwnDisplayRange)
        XmlWriteBoolAttribute(element, Names::OwnDisplayRange, false);
    XmlWriteDoubleAttribute(element, Names::DefaultAccuracy, GetDefaultAccuracy());
    XmlWriteBoolAttribute(element, Names::UsePreferredColor, GetUsePreferredColor());
    // The colour is stored as an unsigned number and cast back on loading: -16776961 is written as
    // 4278190335 and returns as -16776961.
    XmlWriteUIntAttribute(element, Names::PreferredColor, static_cast<uint32_t>(GetPreferredColor()));
    const int32_t accuracyType = GetAccuracyType();
    XmlWriteIntAttribute(element, Names::AccuracyType, accuracyType);
    // The same two attributes carry EUIDs for type 3 and numbers for other types. Only the EUID of
    // a source token is kept; its data set and unit are not written.
    if (accuracyType == AccuracyFromSources) {
        element.setAttribute(Names::MinAccuracy, GetMinAccuracySource().GetEUID().toString());
        element.setAttribute(Names::MaxAccuracy, GetMaxAccuracySource().GetEUID().toString());
    } else {
        XmlWriteDoubleAttribute(element, Names::MinAccuracy, GetMinAccuracy(accuracyType));
        XmlWriteDoubleAttribute(element, Names::MaxAccuracy, GetMaxAccuracy(accuracyType));
    }
    XmlWriteNumberFormatter(element, Names::NumberFormatter, GetNumberFormatter());
    QDomDocument document = element.ownerDocument();
    // Only live relationships are written; records waiting in mDeletedRelationships for an
    // undelete are left out.
    for (const ZDataSourceRelationship& record : mRelationships) {
        QDomElement child = document.createElement(Names::Relationship);
        XmlWriteIntAttribute(child, Names::RelationshipType, record.mRelationshipType);
        XmlWriteIntAttribute(child, Names::RelationshipDataSourceType, record.mRelatedSourceType);
        child.setAttribute(Names::RelationshipDataSourceID, record.mRelatedSourceID.toString());
        element.appendChild(child);
    }
}

// Restores the state in an order that later steps rely on: the unit text and base unit before the
// default unit, the display limits before their mark, the accuracy type before its values. Steps
// that use setters raise events for changed values; fields written directly, such as the generic
// type, EUID and base unit, raise none by themselves.
void ZDataSource::LoadSourceSettings(QDomElement& element)
{
    if (element.isNull()) {
        qDebug() << "ZDataSource::LoadSourceSettings : null element";
        return;
    }
    const bool isVirtual
        = GetDataSourceType() == SensorSourceType && ReadBool(element, Names::MeasurementIsVirtual, false);
    // When saved names are refused, all four names stay as they are. When they are taken, a
    // missing attribute yields an empty name, because QDomElement::attribute returns an empty
    // string for it.
    if (isVirtual || UsesSavedNames()) {
        SetLongName(element.attribute(Names::LongName));
        SetShortName(element.attribute(Names::ShortName));
        SetSymbolName(element.attribute(Names::SymbolName));
        mMeasurementName = element.attribute(Names::MeasurementName);
    }

    const int32_t genericType = ReadInt(element, Names::GenericType, 0);
    mGenericType = genericType == ObsoleteGenericType ? ReplacementGenericType : genericType;
    if (genericType == CustomGenericType && element.hasAttribute(Names::CustomGenMeasTypeString))
        mCustomGenericTypeText = element.attribute(Names::CustomGenMeasTypeString);

    if (!element.hasAttribute(Names::EUID))
        qDebug() << "ZDataSource::LoadSourceSettings : no EUID";
    // A missing attribute was reported just above and gives a null id. ReadId logs only text that
    // is present, so the log tells the two cases apart.
    mEUID = ReadId(element, Names::EUID);

    if (element.hasAttribute(Names::CustomUnitString))
        mCustomUnitText = element.attribute(Names::CustomUnitString);
    else
        DropCustomUnit();

    SetShowMeasurementSymbol(ReadBool(element, Names::ShowMeasurementSymbol, false));
    if (element.hasAttribute(Names::Visible))
        SetVisible(ReadBool(element, Names::Visible, mVisible));
    // Written before SetDefaultUnit, which tests mBaseUnit: a custom base unit is replaced there
    // by the loaded default unit if that differs from the current one.
    if (element.hasAttribute(Names::BaseUnit))
        mBaseUnit = ReadInt(element, Names::BaseUnit, mBaseUnit);
    SetDefaultUnit(ReadInt(element, Names::DefaultUnit, 0));
    SetNamingConvention(ReadInt(element, Names::NamingConvention, 0));
    SetShowUnits(ReadBool(element, Names::ShowUnits, false));

    SetDefaultMinimumDisplayValue(ReadDouble(element, Names::DefaultMinimumDisplayValue, 0.0));
    SetDefaultMaximumDisplayValue(ReadDouble(element, Names::DefaultMaximumDisplayValue, 0.0));
    // Must follow the two display setters, since each sets the flag to true and would wipe out a
    // stored false.
    mOwnDisplayRange = ReadBool(element, Names::OwnDisplayRange, true);
    if (element.hasAttribute(Names::DefaultAccuracy))
        SetDefaultAccuracy(ReadDouble(element, Names::DefaultAccuracy, mDefaultAccuracy));

    if (element.hasAttribute(Names::AccuracyType)) {
        // Comes first because the type selects both how the two attributes are read and which slot
        // receives the numbers.
        SetAccuracyType(ReadInt(element, Names::AccuracyType, 0));
        const int32_t accuracyType = GetAccuracyType();
        if (accuracyType == AccuracyFromSources) {
            // Only the EUID was saved, so the rest of the token is filled in: a null data set,
            // type 0 and unit -1.
            SetMaxAccuracySource(MakeToken(ReadId(element, Names::MaxAccuracy), QUuid(), 0, -1));
            SetMinAccuracySource(MakeToken(ReadId(element, Names::MinAccuracy), QUuid(), 0, -1));
        } else {
            SetMaxAccuracy(ReadDouble(element, Names::MaxAccuracy, 0.0), accuracyType);
            SetMinAccuracy(ReadDouble(element, Names::MinAccuracy, 0.0), accuracyType);
        }
    }

    // Without a format child this default-constructed format is applied, so a source that held a
    // different one is reset and raises the event. The log line is for a child that exists but
    // could not be read in full.
    ZNumberFormatter format;
    if (!element.firstChildElement(Names::NumberFormatter).isNull()
        && !XmlReadNumberFormatter(element, Names::NumberFormatter, format))
        qDebug() << "ZDataSource::LoadSourceSettings : number format read with defaults";
    SetNumberFormatter(format);

    mUsePreferredColor = false;
    mPreferredColor = NoColor;
    mUsePreferredColor = ReadBool(element, Names::UsePreferredColor, false);
    // Starts at NoColor, which remains if the helper writes nothing.
    unsigned int color = static_cast<uint32_t>(NoColor);
    XmlReadUIntAttribute(element, Names::PreferredColor, color);
    mPreferredColor = static_cast<int32_t>(color);

    for (QDomElement child = element.firstChildElement(Names::Relationship); !child.isNull();
         child = child.nextSiblingElement(Names::Relationship)) {
        // An entry without an id is skipped and the loop goes on with the next. In the others a
        // missing type becomes -1 and a malformed one 0.
        if (!child.hasAttribute(Names::RelationshipDataSourceID)) {
            qDebug() << "ZDataSource::LoadSourceSettings : relationship without an identifier skipped";
            continue;
        }
        ZDataSourceRelationship record;
        record.mRelationshipType = ReadInt(child, Names::RelationshipType, -1);
        record.mRelatedSourceType = ReadInt(child, Names::RelationshipDataSourceType, -1);
        record.mRelatedSourceID = ReadId(child, Names::RelationshipDataSourceID);
        mRelationships.append(record);
    }
}

// --- relationships ----------------------------------------------------------------------------

void ZDataSource::AddRelationship(int32_t type, int32_t relatedSourceType, const QUuid& relatedId)
{
    ZDataSourceRelationship record;
    record.mRelationshipType = type;
    record.mRelatedSourceType = relatedSourceType;
    record.mRelatedSourceID = relatedId;
    if (mRelationships.contains(record))
        return;
    mRelationships.append(record);
    // The record stands even when no services are registered or the related source is not found;
    // then just no handler is attached.
    IDataSourceServices* services = IDataSourceServices::Current();
    if (!services)
        return;
    // Adding the same delegate twice keeps one.
    if (ZData::IDataSource* related = services->FindDataSource(relatedId))
        related->Deleted.AddHandler(ZTwoArgDelegate(this, &ZDataSource::OnRelatedSourceDeleted));
}

// Serves two stages. The first notice takes the record off the live list and, if the source is
// kept for undo, puts it on the deleted list. A later notice without undo finds no live record and
// drops the kept one. The Deleted handler is not removed in between, so that second notice can
// arrive.
void ZDataSource::OnRelatedSourceDeleted(ZData::IDataSource& source, ZData::ZDataSourceDeletedEventArgs& args)
{
    const QUuid id = source.GetEUID();
    const int index = IndexOfId(mRelationships, id);
    if (index >= 0) {
        const ZDataSourceRelationship record = mRelationships.takeAt(index);
        if (args.mKeptForUndo) {
            mDeletedRelationships.append(record);
            // Attached only while the source can come back; OnRelatedSourceUndeleted removes it
            // again.
            source.Undeleted.AddHandler(ZTwoArgDelegate(this, &ZDataSource::OnRelatedSourceUndeleted));
        }
        return;
    }
    if (!args.mKeptForUndo) {
        const int deleted = IndexOfId(mDeletedRelationships, id);
        if (deleted >= 0)
            mDeletedRelationships.removeAt(deleted);
    }
}

// Puts the record at the end of the live list, so the order of the ids from GetRelatedSourceIds
// can differ after an undo. The Deleted handler is left in place for a further deletion.
void ZDataSource::OnRelatedSourceUndeleted(ZData::IDataSource& source, ZData::ZDataSourceUndeletedEventArgs&)
{
    const int index = IndexOfId(mDeletedRelationships, source.GetEUID());
    if (index < 0)
        return;
    mRelationships.append(mDeletedRelationships.takeAt(index));
    source.Undeleted.RemoveHandler(ZTwoArgDelegate(this, &ZDataSource::OnRelatedSourceUndeleted));
}

// Both numbers must match exactly; a -1 stored for a missing attribute is no wildcard. The ids
// come in list order, and the list is empty when nothing matches.
QList<QUuid> ZDataSource::GetRelatedSourceIds(int32_t type, int32_t relatedSourceType) const
{
    QList<QUuid> ids;
    for (const ZDataSourceRelationship& record : mRelationships) {
        if (record.mRelationshipType == type && record.mRelatedSourceType == relatedSourceType)
            ids.append(record.mRelatedSourceID);
    }
    return ids;
}

// Matches on the relationship type alone and reads one of the two lists, not both. With
// fromDeleted it answers for related sources that were deleted but kept for undo.
QList<QUuid> ZDataSource::GetRelatedSourceIdsByType(int32_t type, bool fromDeleted) const
{
    QList<QUuid> ids;
    for (const ZDataSourceRelationship& record : fromDeleted ? mDeletedRelationships : mRelationships) {
        if (record.mRelationshipType == type)
            ids.append(record.mRelatedSourceID);
    }
    return ids;
}
