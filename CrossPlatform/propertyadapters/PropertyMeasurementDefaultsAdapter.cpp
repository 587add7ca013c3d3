/*
 * Turns one data source's measurement defaults into panel rows and writes the edits back. The
 * getters read the source afresh, so the adapter keeps little state: the list of error type texts
 * and the repository it listens to. Plain values go straight to the source, while error-source
 * choices and the reset travel as commands through the undo stack. The current error type decides
 * which bound rows GetMetaData shows, so a change of type refreshes the whole panel. The
 * constructor subscribes to the repository and the destructor unsubscribes. With a null source the
 * numeric getters return zero and the bound texts are empty.
 */
#include "CrossPlatform/propertyadapters/PropertyMeasurementDefaultsAdapter.h"

#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "CrossPlatform/propertyadapters/ChangeErrorMeasurementUndoCmd.h"
#include "CrossPlatform/propertyadapters/ResetDefaultsCmd.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZUnitConversion.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/language/ZResourceManager.h"

#include <QHash>
#include <QLocale>
#include <QtDebug>

#include <cfloat>
#include <cmath>

namespace {

// Resource ids in the order of ErrorType. The position here becomes the code written to the
// source, so 11753 at position 1 stands for PercentError; reordering the entries would pair the
// texts with other codes.
constexpr int TypeTexts[] = { 11752, 11753, 11754, 11755 };

// One table shared by all adapters. As a function-local static it is built on the first call and
// does not depend on the initialization order of other files; access to it is not locked, so it
// relies on use from the main thread.
QHash<QString, int>& TypeCodes()
{
    static QHash<QString, int> codes;
    return codes;
}

// A bound typed by a person: the panel's own form first, the C form as well; never a non-finite value.
bool ReadBoundText(const QString& text, double& value)
{
    bool error = false;
    // The panel's form has priority: the C form is tried only after this parse reports an error,
    // so a text that both accept gets the panel's reading.
    value = ZNumberFormatter::ParseNumberText(text.trimmed(), &error);
    if (error) {
        bool ok = false;
        value = QLocale::c().toDouble(text.trimmed(), &ok);
        error = !ok;
    }
    // Qt's parser takes words such as "inf" and "nan" as numbers, so a successful parse alone is
    // not enough. On a false result the content of value is meaningless and must not be used.
    return !error && std::isfinite(value);
}

bool IsEmptyToken(const ZDataToken& token)
{
    // A null EUID marks a token that names no data source.
    return token.GetEUID().isNull();
}

double ConvertAccuracy(double accuracy, int from, int to)
{
    ZUnitConversion conversion;
    conversion.SetSourceUnit(from);
    conversion.SetTargetUnit(to);
    // An accuracy is a width, not a position on the scale: 1 degree Celsius must become 1.8
    // degrees Fahrenheit, not 33.8, so the offset between the units has to stay out.
    return conversion.ConvertDifference(accuracy);
}

} // namespace

PropertyMeasurementDefaultsAdapter::PropertyMeasurementDefaultsAdapter(
    ZData::IDataSource* source, bool trackUse)
    : mSource(source)
    , mUseCount(source, trackUse)
{
    ZListType::RegisterMetaType();
    ZDataTokenProperty::RegisterMetaType();
    ZCommand::RegisterMetaType();
    // The adapter listens to its own signal, so emitting SignalResetDefaults is what starts the
    // reset; the ResetDefaults property itself only returns an empty command.
    connect(this, &PropertyMeasurementDefaultsAdapter::SignalResetDefaults, this,
        &PropertyMeasurementDefaultsAdapter::SlotResetDefaults);
    QStringList texts;
    for (int text : TypeTexts)
        texts << ZResourceManager::GetString(text);
    // Filled once and then reused by later adapters. The key is the text itself, so the four texts
    // must differ: for two equal ones the later code would replace the earlier.
    if (TypeCodes().isEmpty()) {
        for (int code = 0; code < texts.size(); ++code)
            TypeCodes().insert(texts.at(code), code);
    }
    mErrorType.SetNames(texts);
    // Without a source the list starts on code 0, DefaultError.
    mErrorType.SetIndex(mSource ? mSource->GetAccuracyType() : 0);
    Subscribe(true);
}

PropertyMeasurementDefaultsAdapter::~PropertyMeasurementDefaultsAdapter()
{
    // The handlers were registered with this object's address, so they are taken off before it
    // goes away.
    Subscribe(false);
}

// Adds or removes both repository handlers as a pair. mRepository remembers where they were added,
// so removal addresses that same repository and not whichever one is current by then.
void PropertyMeasurementDefaultsAdapter::Subscribe(bool subscribe)
{
    if (subscribe)
        mRepository = ZDataRepository::Instance();
    else if (mRepository != ZDataRepository::Instance())
        mRepository = nullptr; // gone: its events took their subscriptions with them
    // Reached with null when there was no repository to subscribe to, or when the remembered one
    // has been replaced; in both cases there is nothing to remove.
    if (!mRepository)
        return;
    if (subscribe) {
        mRepository->DataSourceDeleted.AddHandler(
            ZTwoArgDelegate(this, &PropertyMeasurementDefaultsAdapter::OnDataSourceDeleted));
        mRepository->DataSourceUndeleted.AddHandler(
            ZTwoArgDelegate(this, &PropertyMeasurementDefaultsAdapter::OnDataSourceUndeleted));
    } else {
        // Must name the same object and methods as the AddHandler calls above; a handler added
        // there needs its counterpart here.
        mRepository->DataSourceDeleted.RemoveHandler(
            ZTwoArgDelegate(this, &PropertyMeasurementDefaultsAdapter::OnDataSourceDeleted));
        mRepository->DataSourceUndeleted.RemoveHandler(
            ZTwoArgDelegate(this, &PropertyMeasurementDefaultsAdapter::OnDataSourceUndeleted));
        mRepository = nullptr;
    }
}

int PropertyMeasurementDefaultsAdapter::ErrorTypeOfText(const QString& text)
{
    // Unknown texts give -1, since 0 is a real code. The same happens for every text before the
    // first adapter has filled the table.
    return TypeCodes().value(text, -1);
}

double PropertyMeasurementDefaultsAdapter::GetDefaultAccuracy() const
{
    if (!mSource)
        return 0.0;
    // From the base unit to the default unit; the setter converts in the opposite direction. With
    // metres as base and millimetres as default, a stored 0.002 is shown as 2.
    return ConvertAccuracy(mSource->GetDefaultAccuracy(), mSource->GetBaseUnit(), mSource->GetDefaultUnit());
}

void PropertyMeasurementDefaultsAdapter::SetDefaultAccuracy(double accuracy)
{
    mUseCount.Take();
    // The negated comparison is true for negative values and for NaN alike, and isfinite also
    // rules out infinity. Zero is accepted.
    if (!(accuracy >= 0.0) || !std::isfinite(accuracy)) {
        RefuseWrite("DefaultAccuracy", QString::number(accuracy));
        return;
    }
    if (mSource)
        mSource->SetDefaultAccuracy(
            ConvertAccuracy(accuracy, mSource->GetDefaultUnit(), mSource->GetBaseUnit()));
}

double PropertyMeasurementDefaultsAdapter::GetMinimumDisplayValue() const
{
    // Unlike the accuracy, the display limits pass in both directions without a unit conversion.
    return mSource ? mSource->GetDefaultMinimumDisplayValue() : 0.0;
}

void PropertyMeasurementDefaultsAdapter::SetMinimumDisplayValue(double value)
{
    mUseCount.Take();
    if (mSource)
        mSource->SetDefaultMinimumDisplayValue(value);
}

double PropertyMeasurementDefaultsAdapter::GetMaximumDisplayValue() const
{
    return mSource ? mSource->GetDefaultMaximumDisplayValue() : 0.0;
}

void PropertyMeasurementDefaultsAdapter::SetMaximumDisplayValue(double value)
{
    mUseCount.Take();
    if (mSource)
        mSource->SetDefaultMaximumDisplayValue(value);
}

ZListType PropertyMeasurementDefaultsAdapter::GetErrorUncertaintyType() const
{
    // The member supplies the texts, the source the index, so a type changed elsewhere is shown
    // correctly. The member's own index counts only when there is no source.
    ZListType type = mErrorType;
    if (mSource)
        type.SetIndex(mSource->GetAccuracyType());
    return type;
}

void PropertyMeasurementDefaultsAdapter::SetErrorUncertaintyType(const ZListType& type)
{
    mErrorType = type;
    const int index = type.GetIndex();
    if (index < 0 || index >= type.GetNames().size())
        return;
    // The code comes from the chosen text, not from its position, so a list in another order still
    // works: with the SpecificError text at position 1, index 1 yields code 2. An index outside
    // the list or an unknown text leaves the source as it was.
    const int code = ErrorTypeOfText(type.GetNames().at(index));
    if (code < 0)
        return;
    if (mSource)
        mSource->SetAccuracyType(code);
    // The visibility of the six bound rows depends on the type, so all rows are refreshed, not
    // just this one.
    emit UpdateProperties(true);
}

ZDataTokenProperty PropertyMeasurementDefaultsAdapter::GetMaxDataSourceErrorUncertainty() const
{
    return mSource ? ZDataTokenProperty(mSource->GetMaxAccuracySource()) : ZDataTokenProperty();
}

void PropertyMeasurementDefaultsAdapter::SetMaxDataSourceErrorUncertainty(const ZDataTokenProperty& token)
{
    WriteErrorSource(true, token);
}

ZDataTokenProperty PropertyMeasurementDefaultsAdapter::GetMinDataSourceErrorUncertainty() const
{
    return mSource ? ZDataTokenProperty(mSource->GetMinAccuracySource()) : ZDataTokenProperty();
}

void PropertyMeasurementDefaultsAdapter::SetMinDataSourceErrorUncertainty(const ZDataTokenProperty& token)
{
    WriteErrorSource(false, token);
}

// Sets one side of the error-source pair and carries the other side over, because the command
// takes both. Starting from an empty pair, choosing A as maximum gives A for both; choosing B as
// maximum afterwards gives maximum B and minimum A.
void PropertyMeasurementDefaultsAdapter::WriteErrorSource(bool maximum, const ZDataToken& token)
{
    if (!mSource)
        return;
    const ZDataToken other = maximum ? mSource->GetMinAccuracySource() : mSource->GetMaxAccuracySource();
    // With no source on the other side yet, one choice sets both sides.
    const bool both = IsEmptyToken(other);
    // The condition groups as (maximum || both) ? token : other, and likewise below.
    const ZDataToken newMaximum = maximum || both ? token : other;
    const ZDataToken newMinimum = !maximum || both ? token : other;
    ZUndoStack::PushOrRun(new ChangeErrorMeasurementUndoCmd(mSource, newMaximum, newMinimum));
    // The panel knows about the row it has just edited; the opposite row changed along with it and
    // has to be named for a refresh.
    if (both)
        emit UpdateProperty(
            this, maximum ? "MinDataSourceErrorUncertainty" : "MaxDataSourceErrorUncertainty", true);
}

QString PropertyMeasurementDefaultsAdapter::BoundText(bool maximum, int kind) const
{
    if (!mSource)
        return QString();
    // The minimum is stored non-positive and shown as a magnitude: a stored -5 appears as 5.
    // WriteBound reverses this.
    const double value = maximum ? mSource->GetMaxAccuracy(kind) : -mSource->GetMinAccuracy(kind);
    ZNumberFormatter formatter;
    return formatter.FormatValue(value);
}

void PropertyMeasurementDefaultsAdapter::WriteBound(
    bool maximum, int kind, const QString& text, const char* name)
{
    double value = 0.0;
    const bool read = ReadBoundText(text, value);
    // For a minimum, "5" and "-5" both end up as -5. A maximum gets no such help, so "-5" is
    // refused there.
    if (!maximum && value > 0.0)
        value = -value;
    // Zero is valid on both sides. A missing source counts as a refusal too, so the edit is
    // reported and not silently dropped.
    const bool accepted = mSource && read && (maximum ? value >= 0.0 : value <= 0.0);
    if (!accepted) {
        RefuseWrite(name, text);
        return;
    }
    if (maximum)
        mSource->SetMaxAccuracy(value, kind);
    else
        mSource->SetMinAccuracy(value, kind);
}

QString PropertyMeasurementDefaultsAdapter::GetMaxPercentErrorUncertainty() const
{
    return BoundText(true, PercentError);
}

void PropertyMeasurementDefaultsAdapter::SetMaxPercentErrorUncertainty(const QString& text)
{
    WriteBound(true, PercentError, text, "MaxPercentErrorUncertainty");
}

QString PropertyMeasurementDefaultsAdapter::GetMinPercentErrorUncertainty() const
{
    return BoundText(false, PercentError);
}

void PropertyMeasurementDefaultsAdapter::SetMinPercentErrorUncertainty(const QString& text)
{
    WriteBound(false, PercentError, text, "MinPercentErrorUncertainty");
}

QString PropertyMeasurementDefaultsAdapter::GetMaxSpecificErrorUncertainty() const
{
    return BoundText(true, SpecificError);
}

void PropertyMeasurementDefaultsAdapter::SetMaxSpecificErrorUncertainty(const QString& text)
{
    WriteBound(true, SpecificError, text, "MaxSpecificErrorUncertainty");
}

QString PropertyMeasurementDefaultsAdapter::GetMinSpecificErrorUncertainty() const
{
    return BoundText(false, SpecificError);
}

void PropertyMeasurementDefaultsAdapter::SetMinSpecificErrorUncertainty(const QString& text)
{
    WriteBound(false, SpecificError, text, "MinSpecificErrorUncertainty");
}

void PropertyMeasurementDefaultsAdapter::SlotDefaultUnitChanged()
{
    // The stored accuracy stays the same, but its displayed number depends on the default unit.
    emit UpdateProperty(this, "DefaultAccuracy", false);
}

void PropertyMeasurementDefaultsAdapter::SlotResetDefaults()
{
    auto* command = new ResetDefaultsCmd(mSource);
    command->setText(ZResourceManager::GetString(ResetUndoText));
    ZUndoStack::PushOrRun(command);
    // The refreshes follow the push, so the rows are read again after the command was handed over.
    emit UpdateProperty(this, "MinDataSourceErrorUncertainty", true);
    emit UpdateProperty(this, "MaxDataSourceErrorUncertainty", true);
    emit UpdateProperties(true);
}

void PropertyMeasurementDefaultsAdapter::OnDataSourceDeleted(
    ZData::IRepository&, ZData::ZDataSourceDeletedEventArgs&)
{
    // Only a refresh: the event comes from inside the deleting command, which takes the deleted
    // source out of the bounds and puts it back on undo itself. A command pushed from here, inside
    // another command's redo, would corrupt the stack.
    RefreshErrorSourceRows();
}

void PropertyMeasurementDefaultsAdapter::OnDataSourceUndeleted(
    ZData::IRepository&, ZData::ZDataSourceUndeletedEventArgs&)
{
    RefreshErrorSourceRows();
}

// Refreshes both rows whichever source was deleted or restored, as either may refer to it. The
// names must match the Q_PROPERTY declarations.
void PropertyMeasurementDefaultsAdapter::RefreshErrorSourceRows()
{
    emit UpdateProperty(this, "MinDataSourceErrorUncertainty", true);
    emit UpdateProperty(this, "MaxDataSourceErrorUncertainty", true);
}

QString PropertyMeasurementDefaultsAdapter::GetMetaData(const QString& propertyName)
{
    ZPropertyMetaData data = CommonMetaData(propertyName, ZResourceManager::GetString(CategoryText));
    data.SetEnabled(true);
    auto texts = [&data](int displayName, int toolTip, int whatsThis) {
        data.SetDisplayName(ZResourceManager::GetString(displayName));
        data.SetToolTip(ZResourceManager::GetString(toolTip));
        data.SetWhatsThis(ZResourceManager::GetString(whatsThis));
    };
    // Without a source, -1 matches no bound's type and all six bound rows stay hidden.
    const int type = mSource ? mSource->GetAccuracyType() : -1;
    const double largest = FLT_MAX;
    struct Bound
    {
        const char* mName;
        int mDisplayName;
        int mType;
    };
    // Each number is the first of three consecutive resource ids: display name, tool tip and help
    // text. For MaxPercentErrorUncertainty these are 11768, 11769 and 11770, so new entries need
    // their ids in the same sequence.
    static const Bound Bounds[] = {
        { "MaxPercentErrorUncertainty", 11768, PercentError },
        { "MinPercentErrorUncertainty", 11771, PercentError },
        { "MaxSpecificErrorUncertainty", 11780, SpecificError },
        { "MinSpecificErrorUncertainty", 11783, SpecificError },
        { "MaxDataSourceErrorUncertainty", 11795, DataSourceError },
        { "MinDataSourceErrorUncertainty", 11798, DataSourceError },
    };
    for (const Bound& bound : Bounds) {
        if (propertyName != QLatin1String(bound.mName))
            continue;
        texts(bound.mDisplayName, bound.mDisplayName + 1, bound.mDisplayName + 2);
        // Just the pair of the current type is visible; DefaultError has no entry in the table and
        // therefore shows none of them.
        data.SetVisible(type == bound.mType);
        if (bound.mType == DataSourceError) {
            data.SetCheckable(false);
            data.SetSplitButton(false);
            // The setters of these two rows push their own undo command in WriteErrorSource, which
            // this flag tells the panel.
            data.SetUserControlledUndoCommand(true);
            data.SetShowUEDMeasurement(true);
        }
        return data.ToXml();
    }
    if (propertyName == QLatin1String("DefaultAccuracy")) {
        texts(11958, 11960, 11960);
        data.SetDoubleRangeWithStep(-largest, largest, 0.001, 6, 1);
    } else if (propertyName == QLatin1String("MinimumDisplayValue")) {
        texts(10583, 10584, 10584);
        data.SetDoubleRange(-largest, largest, 2, 1);
    } else if (propertyName == QLatin1String("MaximumDisplayValue")) {
        texts(10585, 10586, 10586);
        data.SetDoubleRange(-largest, largest, 2, 1);
    } else if (propertyName == QLatin1String("ErrorUncertaintyType")) {
        texts(11759, 11760, 11761);
    } else if (propertyName == QLatin1String("ResetDefaults")) {
        texts(11961, 11962, 11963);
        data.SetCheckable(false);
        data.SetShowDisplayName(true);
    }
    // A name without a branch above still gets the common metadata, enabled.
    return data.ToXml();
}
