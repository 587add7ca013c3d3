/*
 * Translates property reads and writes into calls on a measurement selector, a run selector and,
 * when one is given, a data source. The property setters go through BeginWrite, which takes the
 * use count and marks the edited selector as customised before the value is written. That mark
 * steers two slots: a measurement pick refreshes the stored defaults only while it is unset, and
 * restoring defaults does nothing unless one of the selectors carries it. Either selector and the
 * source may be null, so the accessors test them before use.
 */
#include "CrossPlatform/propertyadapters/PropertyDataSelectorAdapter.h"
#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/widgets/IDataSelector.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"

#include "framework/core/language/ZResourceManager.h"

namespace {

QString SelectorText(int id)
{
    return ZResourceManager::GetString(id);
}

} // namespace

// Without a source, writes of the symbol and units stop at the selector, and the use count is
// built over null with counting off.
PropertyDataSelectorAdapter::PropertyDataSelectorAdapter(IDataSelector* runSelector, IDataSelector* selector)
    : mRunSelector(runSelector)
    , mSelector(selector)
    , mUseCount(nullptr, false)
{
    Connect();
}

// The run selector stays null here, so both run options read as false and GetMetaData gives their
// rows no texts.
PropertyDataSelectorAdapter::PropertyDataSelectorAdapter(
    IDataSelector* selector, ZData::IDataSource* source, bool useCounting)
    : mSelector(selector)
    , mSource(source)
    , mUseCount(source, useCounting)
{
    Connect();
}

// Shared tail of both constructors. It reads mSelector and mSource, so it must run after the
// member initialisers.
void PropertyDataSelectorAdapter::Connect()
{
    ZListType::RegisterMetaType();
    ZCommand::RegisterMetaType();
    // The position of a name in this list is its naming convention: SetShowName passes the index
    // on as the convention, and OnNamingConventionChanged uses the enum value as the index.
    // Reordering the texts would therefore relabel the conventions.
    mNamingConvention.SetNames({ SelectorText(10694), SelectorText(10702), SelectorText(10699),
        SelectorText(10698), SelectorText(10691) });
    if (mSelector) {
        // The source's convention wins over the selector's as the starting choice.
        mNamingConvention.SetIndex(mSource ? mSource->GetNamingConvention() : mSelector->GetShowName());
        if (QObject* sender = mSelector->GetObject()) {
            // IDataSelector is reached as a QObject through GetObject, so these connections use
            // the string form. Qt matches the signatures at run time: a renamed signal or changed
            // parameter type still compiles, but the connection fails with only a warning.
            connect(sender, SIGNAL(NamingConventionChanged(IDataSelector*, ZData::NamingConventionID::Enum)),
                this, SLOT(OnNamingConventionChanged(IDataSelector*, ZData::NamingConventionID::Enum)));
            connect(sender, SIGNAL(UserRequestMeasurementChange(IDataSelector*, ZDataToken&)), this,
                SLOT(SlotUserRequestMeasurementChange(IDataSelector*, ZDataToken&)));
        }
    }
    // The command property has no setter; its notify signal is the trigger. Emitting
    // SignalRestoreDefaults on this object runs the restore.
    connect(this, &PropertyDataSelectorAdapter::SignalRestoreDefaults, this,
        &PropertyDataSelectorAdapter::SlotRestoreDefaults);
}

// The use count is taken before the null test, so a write counts as use even when there is no
// selector to mark.
IDataSelector* PropertyDataSelectorAdapter::BeginWrite(IDataSelector* edited)
{
    mUseCount.Take();
    if (edited)
        edited->SetUserModified(true);
    return edited;
}

void PropertyDataSelectorAdapter::SetShowName(const ZListType& convention)
{
    IDataSelector* selector = BeginWrite(mSelector);
    // The local copy changes before the selector is told, so a NamingConventionChanged sent in
    // reply finds the index already in place.
    mNamingConvention = convention;
    if (selector)
        selector->SetShowName(convention.GetIndex());
}

bool PropertyDataSelectorAdapter::GetShowMeasurementSymbol() const
{
    return mSelector && mSelector->GetShowMeasurementSymbol();
}

void PropertyDataSelectorAdapter::SetShowMeasurementSymbol(bool show)
{
    if (IDataSelector* selector = BeginWrite(mSelector))
        selector->SetShowMeasurementSymbol(show);
    // The source is written before the signal goes out, so a listener that reads it back gets the
    // new value. Without a source nothing is emitted.
    if (mSource) {
        mSource->SetShowMeasurementSymbol(show);
        emit MeasurementSymbolVisible(mSource);
    }
}

// The source decides when there is one, then the selector; with neither, units count as shown. The
// symbol and run getters fall back to false instead.
bool PropertyDataSelectorAdapter::GetShowUnits() const
{
    if (mSource)
        return mSource->GetShowUnits();
    return mSelector ? mSelector->AreUnitsVisible() : true;
}

void PropertyDataSelectorAdapter::SetShowUnits(bool show)
{
    if (IDataSelector* selector = BeginWrite(mSelector))
        selector->SetShowUnits(show);
    if (mSource) {
        mSource->SetShowUnits(show);
        emit UnitsVisibleSignal(mSource);
    }
}

bool PropertyDataSelectorAdapter::GetShowRunName() const
{
    return mRunSelector && mRunSelector->GetShowRunName();
}

void PropertyDataSelectorAdapter::SetShowRunName(bool show)
{
    if (IDataSelector* runSelector = BeginWrite(mRunSelector))
        runSelector->SetShowRunName(show);
}

bool PropertyDataSelectorAdapter::GetShowRunSymbol() const
{
    return mRunSelector && mRunSelector->GetShowRunSymbol();
}

void PropertyDataSelectorAdapter::SetShowRunSymbol(bool show)
{
    if (IDataSelector* runSelector = BeginWrite(mRunSelector))
        runSelector->SetShowRunSymbol(show);
}

// Only stores the values for a later restore; neither selector nor source is touched.
void PropertyDataSelectorAdapter::SetDefaultMeasurementOptions(
    bool measurementSymbol, bool units, int namingConvention)
{
    mDefaults.mMeasurementSymbol = measurementSymbol;
    mDefaults.mUnits = units;
    mDefaults.mNamingConvention = namingConvention;
}

void PropertyDataSelectorAdapter::SetDefaultRunOptions(bool runName, bool runSymbol)
{
    mDefaults.mRunName = runName;
    mDefaults.mRunSymbol = runSymbol;
}

// Follows a change made in the selector itself. It updates the copy and refreshes the row without
// BeginWrite, so this path neither takes the use count nor sets the customised mark.
void PropertyDataSelectorAdapter::OnNamingConventionChanged(
    IDataSelector*, ZData::NamingConventionID::Enum namingConvention)
{
    mNamingConvention.SetIndex(namingConvention);
    emit UpdateProperty(this, "ShowName", false);
}

// Takes the picked measurement's own display options as the new defaults. An unknown token, a null
// selector or a customised selector leaves the earlier defaults in place.
void PropertyDataSelectorAdapter::SlotUserRequestMeasurementChange(
    IDataSelector* selector, ZDataToken& dataToken)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    ZData::IDataSource* picked = repository ? repository->GetDataSource(dataToken.GetEUID()) : nullptr;
    if (!picked || !selector || selector->IsUserModified())
        return;
    SetDefaultMeasurementOptions(
        picked->GetShowMeasurementSymbol(), picked->GetShowUnits(), picked->GetNamingConvention());
    // Only the measurement options come from the picked source; run name and run symbol both
    // default to shown.
    SetDefaultRunOptions(true, true);
}

void PropertyDataSelectorAdapter::SlotRestoreDefaults()
{
    if (!mSelector)
        return;
    // One customised selector is enough to go on. If neither is, no command is pushed, so the undo
    // stack gains no empty step.
    if (!mSelector->IsUserModified() && !(mRunSelector && mRunSelector->IsUserModified()))
        return;
    // The command receives the source by its identifier, a null QUuid when there is none, and the
    // defaults as they stand at this moment.
    ZUndoStack::Instance()->Push(new RestoreDefaultsCommand(
        mSelector, mRunSelector, mSource ? mSource->GetEUID() : QUuid(), mDefaults));
    emit UpdateProperties(false);
}

// Looks the property up in the text tables. A name without a row still returns valid XML, holding
// the name and category but no display texts.
QString PropertyDataSelectorAdapter::GetMetaData(const QString& propertyName)
{
    struct RowTexts
    {
        const char* mName;
        int mDisplayName;
        int mToolTip;
        int mWhatsThis;
    };
    // The tables are static, so the row pointer kept after the loops stays valid.
    static const RowTexts selectorRows[] = {
        { "ShowName", 10688, 10689, 10690 },
        { "ShowMeasurementSymbol", 10705, 10706, 10707 },
        { "ShowUnits", 10708, 10709, 10710 },
        { "RestoreDefaults", 11955, 11956, 11957 },
    };
    // The run rows say "run" only when the run selector's source keeps its data by runs.
    static const RowTexts runRows[] = {
        { "ShowRunName", 10711, 10712, 10713 },
        { "ShowRunSymbol", 10714, 10715, 10716 },
    };
    static const RowTexts plainRunRows[] = {
        { "ShowRunName", 12747, 12747, 12749 },
        { "ShowRunSymbol", 12748, 12748, 12750 },
    };
    ZPropertyMetaData data(propertyName);
    data.SetCategory(SelectorText(11005));
    const RowTexts* row = nullptr;
    for (const RowTexts& candidate : selectorRows)
        if (propertyName == QLatin1String(candidate.mName))
            row = &candidate;
    if (mRunSelector) {
        // Both run tables must keep the same number of rows: the conditional yields an array to
        // loop over only when the two array types match. With different lengths it would decay to
        // a pointer and not compile.
        for (const RowTexts& candidate : mRunSelector->InputHasRunData() ? runRows : plainRunRows)
            if (propertyName == QLatin1String(candidate.mName))
                row = &candidate;
    }
    if (!row)
        return data.ToXml();
    data.SetDisplayName(SelectorText(row->mDisplayName));
    data.SetToolTip(SelectorText(row->mToolTip));
    data.SetWhatsThis(SelectorText(row->mWhatsThis));
    data.SetFacing(1);
    // 11955 is the display name of the RestoreDefaults row, the one row here that asks for its
    // name to be shown.
    if (row->mDisplayName == 11955)
        data.SetShowDisplayName(true);
    return data.ToXml();
}
