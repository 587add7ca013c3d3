/*
 * Holds the settings entries by id, switches the active one, and saves and loads them as XML. Live
 * entries sit in mSettingsById; those deleted with keep wait in mDeletedSettingsById until
 * RestoreSettings moves them back. For an id without an entry, GetSettings answers with the
 * default entry while FindSettings answers null. Events of an entry reach the controller through
 * the handlers bound here and go on to listeners as SettingsChanged. Load drops the entries held
 * before and builds the new ones through CreateSettings, so that they are wired like entries made
 * at run time.
 */
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ConditionXml.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlResult.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentSettingsModes.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentSettings.h"
#include "framework/constants/HardwareNames.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QDebug>
#include <QDomDocument>
#include <QDomElement>

using namespace ExperimentControls;

const QString ZExperimentControl::SettingsCollectionElement = QStringLiteral("ExperimentSettingsCollection");
const QString ZExperimentControl::SettingsElement = QStringLiteral("ExperimentSettings");
const QString ZExperimentControl::ActiveSettingsIdAttribute = QStringLiteral("ActiveSettingsId");
const QString ZExperimentControl::SettingsIdAttribute = QStringLiteral("SettingsId");
const QString ZExperimentControl::RunsElement = QStringLiteral("Runs");
const QString ZExperimentControl::CurrentRunIdAttribute = QStringLiteral("CurrentRunId");
const QString ZExperimentControl::MonitorRunNameAttribute = QStringLiteral("MonitorRunName");

// Settings entries

IExperimentSettings* ZExperimentControl::CreateSettings(int settingsId, bool copyActive)
{
    // An id already held keeps its entry untouched. The caller then gets the process-wide default
    // entry, not the existing one and not null, so whatever it writes through the result lands in
    // the defaults.
    if (HasSettings(settingsId)) {
        EXPERIMENT_CONTROL_REPORT(SettingsIdAlreadyExists);
        return GetDefaultSettings();
    }
    auto made = std::make_unique<ZExperimentSettings>(settingsId);
    // The raw pointer stays good after the move below, because the map takes over the same object.
    ZExperimentSettings* settings = made.get();
    mSettingsById[settingsId] = std::move(made);
    // Entry 0 is made without handlers: its changes are not passed on and it hears of no run
    // changes.
    if (settingsId != 0) {
        BindSettingsHandlers(*settings, true);
        CurrentRunChanged.AddHandler(ZTwoArgDelegate(settings, &ZExperimentSettings::OnCurrentRunChanged));
        BindRunHandlers(*settings);
    }
    // While no entry is active, copyActive is not looked at and the new entry always gets a seed.
    // If 2 was active, SetActiveSettings(0) followed by CreateSettings(5, false) copies entry 2
    // into entry 5; with no previous entry left, the default entry is copied.
    if (mActiveSettingsId == 0) {
        auto previous = mSettingsById.find(mPreviousActiveSettingsId);
        ZExperimentSettings* seed = mPreviousActiveSettingsId != 0 && previous != mSettingsById.end()
            ? previous->second.get()
            : GetDefaultSettings();
        settings->CopyFrom(*seed);
    } else if (copyActive) {
        // An active id that names no entry copies nothing, and the new entry keeps the values it
        // was constructed with.
        if (ZExperimentSettings* active = FindSettingsObject(mActiveSettingsId))
            settings->CopyFrom(*active);
    }
    return settings;
}

// Lets an entry follow the deletion, removal and restoring of runs. CreateSettings calls it for
// ids other than 0; Initialize and Reset call it for the default entry.
void ZExperimentControl::BindRunHandlers(ZExperimentSettings& settings)
{
    RunDeleted.AddHandler(ZTwoArgDelegate(&settings, &ZExperimentSettings::OnRunDeleted));
    RunRemoved.AddHandler(ZTwoArgDelegate(&settings, &ZExperimentSettings::OnRunRemoved));
    RunRestored.AddHandler(ZTwoArgDelegate(&settings, &ZExperimentSettings::OnRunRestored));
}

// Connects an entry's events to the controller or takes them off again. Two delegates are needed
// because the recording mode event carries its own argument type with the old and new mode.
void ZExperimentControl::BindSettingsHandlers(ZExperimentSettings& settings, bool bind)
{
    const auto plain = ZTwoArgDelegate(this, &ZExperimentControl::OnSettingsEvent);
    const auto modes = ZTwoArgDelegate(this, &ZExperimentControl::OnRecordingModeEvent);
    if (bind) {
        settings.CommonSamplingRateChanged.AddHandler(plain);
        settings.SettingsUpdated.AddHandler(plain);
        settings.RecordingModeChanged.AddHandler(modes);
    } else {
        settings.CommonSamplingRateChanged.RemoveHandler(plain);
        settings.SettingsUpdated.RemoveHandler(plain);
        // The branch above does not add this one; RestoreSettings does, and it has to come off
        // with the others.
        settings.SensorSettingsChanged.RemoveHandler(plain);
        settings.RecordingModeChanged.RemoveHandler(modes);
    }
}

// The map keeps ownership of the result. An entry waiting in mDeletedSettingsById is not found
// here.
ZExperimentSettings* ZExperimentControl::FindSettingsObject(int settingsId) const
{
    const auto found = mSettingsById.find(settingsId);
    return found != mSettingsById.end() ? found->second.get() : nullptr;
}

void ZExperimentControl::DeleteSettings(int settingsId, bool keep)
{
    auto found = mSettingsById.find(settingsId);
    if (found == mSettingsById.end()) {
        EXPERIMENT_CONTROL_REPORT(SettingsIdDoenNotExist);
        return;
    }
    // Ownership leaves the map before the erase, so the object is still there to be unbound.
    // Without keep it is destroyed when the method returns.
    std::unique_ptr<ZExperimentSettings> settings = std::move(found->second);
    mSettingsById.erase(found);
    BindSettingsHandlers(*settings, false);
    if (keep)
        mDeletedSettingsById[settingsId] = std::move(settings);
    // No other entry is activated in its place: GetActiveSettings answers with the default entry
    // until SetActiveSettings is called.
    if (settingsId == mActiveSettingsId)
        mActiveSettingsId = 0;
    // The highest remaining id takes over, so CreateSettings still finds a seed. With entries 1, 2
    // and 4 and 2 as the previous one, deleting 2 makes 4 the previous one.
    if (settingsId == mPreviousActiveSettingsId)
        mPreviousActiveSettingsId = mSettingsById.empty() ? 0 : mSettingsById.rbegin()->first;
}

void ZExperimentControl::DeleteAllSettings(bool keep)
{
    // The ids are copied first because DeleteSettings erases from the map, which would invalidate
    // an iterator walking it.
    QVector<int> ids;
    for (const auto& entry : mSettingsById)
        ids << entry.first;
    for (int settingsId : ids)
        DeleteSettings(settingsId, keep);
}

void ZExperimentControl::RestoreSettings(int settingsId)
{
    auto found = mDeletedSettingsById.find(settingsId);
    if (found == mDeletedSettingsById.end()) {
        EXPERIMENT_CONTROL_REPORT(SettingsIdDoenNotExist);
        return;
    }
    // Bound to the object itself, so the reference survives both the move of its pointer and the
    // erase of the emptied map node.
    ZExperimentSettings& settings = *found->second;
    mSettingsById[settingsId] = std::move(found->second);
    mDeletedSettingsById.erase(found);
    if (mActiveSettingsId != 0) {
        BindSettingsHandlers(settings, true);
        settings.SensorSettingsChanged.AddHandler(
            ZTwoArgDelegate(this, &ZExperimentControl::OnSettingsEvent));
    }
}

void ZExperimentControl::SetActiveSettings(int settingsId)
{
    // 0 passes without a lookup, since it is the request to have no active entry.
    if (settingsId != 0 && !HasSettings(settingsId)) {
        EXPERIMENT_CONTROL_REPORT(SettingsIdDoenNotExist);
        return;
    }
    if (settingsId == mActiveSettingsId)
        return;
    if (ZExperimentSettings* current = FindSettingsObject(mActiveSettingsId))
        current->Deactivate();
    // Switching from 0 leaves the earlier value alone, so going from 2 to 0 and then to 3 still
    // has 2 as the previous id.
    if (mActiveSettingsId != 0)
        mPreviousActiveSettingsId = mActiveSettingsId;
    // Listeners of ActiveSettingsChanging find no active entry: the old one is already deactivated
    // and the new one not yet activated. GetActiveSettings gives them the default entry.
    mActiveSettingsId = 0;
    ZExperimentControlEventArgs changing;
    ActiveSettingsChanging.Raise(*this, changing);
    // The id is set before Activate, so code reached from there already sees the new entry as the
    // active one.
    mActiveSettingsId = settingsId;
    if (ZExperimentSettings* next = FindSettingsObject(settingsId))
        next->Activate();
    ZExperimentControlEventArgs changed;
    SettingsChanged.Raise(*this, changed);
}

bool ZExperimentControl::HasSettings(int settingsId)
{
    return mSettingsById.count(settingsId) != 0;
}

// Never answers null. Id 0 goes straight to the default entry, even if the map holds an entry
// under 0.
IExperimentSettings* ZExperimentControl::GetSettings(int settingsId)
{
    if (settingsId != 0) {
        if (IExperimentSettings* settings = FindSettings(settingsId))
            return settings;
    }
    return GetDefaultSettings();
}

IExperimentSettings* ZExperimentControl::GetActiveSettings()
{
    return GetSettings(mActiveSettingsId);
}

IExperimentSettings* ZExperimentControl::GetInUseSettings()
{
    return GetSettings(mInUseSettingsId);
}

IExperimentSettings* ZExperimentControl::FindSettings(int settingsId)
{
    return FindSettingsObject(settingsId);
}

IExperimentSettings* ZExperimentControl::FindActiveSettings()
{
    if (mActiveSettingsId == 0)
        return GetDefaultSettings();
    // Null is possible here because LoadSettingsCollection takes the active id from the document
    // without looking it up.
    return FindSettings(mActiveSettingsId);
}

void ZExperimentControl::OnSettingsEvent(IExperimentSettings&, ZExperimentSettingsEventArgs&)
{
    ZExperimentControlEventArgs args;
    SettingsChanged.Raise(*this, args);
}

void ZExperimentControl::OnRecordingModeEvent(
    IExperimentSettings& sender, ZExperimentSettingsRecordingModeEventArgs& args)
{
    // SettingsChanged goes out first, then RecordingModeChanged with both modes. The second
    // carries an empty run id, -1 as the old state and the present state as the new one, since the
    // state itself does not change.
    ZExperimentControlEventArgs plain;
    SettingsChanged.Raise(*this, plain);
    ZExperimentControlEventArgs modes(
        ZNumberedObjectID(), -1, mState, args.OldRecordingMode, args.NewRecordingMode, false);
    RecordingModeChanged.Raise(*this, modes);
    // Sensors left at their burst periods go back to the periods of the mode now chosen.
    if (args.OldRecordingMode == FastMonitor && args.NewRecordingMode != FastMonitor)
        StartSensorSampling(sender.GetRecordingMode());
}

QString ZExperimentControl::DescribeSettings()
{
    QString text;
    for (auto& entry : mSettingsById)
        text += entry.second->ToDebugString() + QLatin1Char('\n');
    return text;
}

// The ExperimentControl section

void ZExperimentControl::Save(QDomElement& element)
{
    // Without entries no collection element is written at all, and Load then skips
    // LoadSettingsCollection.
    if (mSettingsById.empty())
        return;
    QDomElement collection = element.ownerDocument().createElement(SettingsCollectionElement);
    // Ids are written as unsigned numbers, so a negative one comes out large: -1 becomes
    // 4294967295. Load reads an unsigned number and casts it back to int.
    collection.setAttribute(ActiveSettingsIdAttribute, QString::number(unsigned(mActiveSettingsId)));
    for (auto& entry : mSettingsById) {
        QDomElement settings = element.ownerDocument().createElement(SettingsElement);
        settings.setAttribute(SettingsIdAttribute, QString::number(unsigned(entry.first)));
        entry.second->Save(settings);
        collection.appendChild(settings);
    }
    element.appendChild(collection);
}

void ZExperimentControl::Load(QDomElement& element)
{
    ZEventArgs loading;
    Loading.Raise(*this, loading);
    // Entries kept for a restore go as well, so RestoreSettings cannot bring one of the old
    // experiment into the new one.
    DeleteAllSettingsObjects();

    int currentRun = 0;
    const QDomElement runs = element.firstChildElement(RunsElement);
    if (!runs.isNull() && !runs.attribute(CurrentRunIdAttribute).isEmpty()) {
        currentRun = int(ConditionXml::ReadUInt(runs.attribute(CurrentRunIdAttribute)));
    } else {
        // Without a stored current run, the first run number in use is taken, or 0 when there is
        // none.
        const QVector<int32_t> inUse = ZNumberedObjectID::InUseNumbers().value(RunNamespaceName);
        currentRun = inUse.isEmpty() ? 0 : inUse.first();
    }
    if (!runs.isNull() && !runs.attribute(MonitorRunNameAttribute).isEmpty())
        mMonitorRunName = runs.attribute(MonitorRunNameAttribute);
    // Assigned directly, so CurrentRunChanged is not raised; listeners learn of the load through
    // Loaded.
    mCurrentRun = ZNumberedObjectID(currentRun, RunNamespaceName);

    const QDomElement collection = element.firstChildElement(SettingsCollectionElement);
    if (!collection.isNull())
        LoadSettingsCollection(collection);

    ZEventArgs loaded;
    Loaded.Raise(*this, loaded);
}

void ZExperimentControl::LoadSettingsCollection(const QDomElement& collection)
{
    for (QDomElement settings = collection.firstChildElement(); !settings.isNull();
         settings = settings.nextSiblingElement(SettingsElement)) {
        const int settingsId = int(ConditionXml::ReadUInt(settings.attribute(SettingsIdAttribute)));
        // A second entry under one id would otherwise be read into the process-wide default entry.
        if (HasSettings(settingsId)) {
            qWarning() << "ZExperimentControl::Load : a second settings entry with id" << settingsId
                       << "is skipped";
            continue;
        }
        // The id was checked just above, so the result is the new entry and not the default one.
        // Values copied in by CreateSettings come first and the document is read over them.
        CreateSettings(settingsId, false)->Load(settings);
    }
    // Without the attribute the lowest id becomes active, as the map is ordered: entries 3 and 1
    // give 1. Neither Activate nor SettingsChanged follows from here.
    const QString active = collection.attribute(ActiveSettingsIdAttribute);
    if (!active.isEmpty())
        mActiveSettingsId = int(ConditionXml::ReadUInt(active));
    else
        mActiveSettingsId = mSettingsById.empty() ? 0 : mSettingsById.begin()->first;
    ShareActiveConditionsWithPages();
}

void ZExperimentControl::ShareActiveConditionsWithPages()
{
    // Files written before the pages shared their conditions keep the stop only in the settings that
    // were active: every page of the file records under the active settings' conditions.
    ZExperimentSettings* active = mActiveSettingsId > 0 ? FindSettingsObject(mActiveSettingsId) : nullptr;
    // Nothing is shared when the active id is 0 or names no entry.
    if (!active)
        return;
    // With entries 0, 1, 2 and 3 and 2 active, entries 1 and 3 take over its conditions while
    // entry 0 keeps its own.
    for (auto& entry : mSettingsById) {
        if (entry.first <= 0 || entry.second.get() == active)
            continue;
        entry.second->GetStartCondition().CopyFrom(active->GetStartCondition());
        entry.second->GetStopCondition().CopyFrom(active->GetStopCondition());
    }
}
