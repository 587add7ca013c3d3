#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ConditionXml.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlResult.h"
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

IExperimentSettings* ZExperimentControl::CreateSettings(int settingsId, bool)
{
    if (HasSettings(settingsId)) {
        EXPERIMENT_CONTROL_REPORT(SettingsIdAlreadyExists);
        return GetDefaultSettings();
    }
    auto made = std::make_unique<ZExperimentSettings>(settingsId);
    ZExperimentSettings* settings = made.get();
    mSettingsById[settingsId] = std::move(made);
    if (settingsId != 0) {
        settings->CommonSamplingRateChanged.AddHandler(
            ZTwoArgDelegate(this, &ZExperimentControl::OnSettingsEvent));
        settings->SettingsUpdated.AddHandler(ZTwoArgDelegate(this, &ZExperimentControl::OnSettingsEvent));
        settings->RecordingModeChanged.AddHandler(
            ZTwoArgDelegate(this, &ZExperimentControl::OnRecordingModeEvent));
    }
    return settings;
}

bool ZExperimentControl::HasSettings(int settingsId)
{
    return mSettingsById.count(settingsId) != 0;
}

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
    const auto found = mSettingsById.find(settingsId);
    return found != mSettingsById.end() ? found->second.get() : nullptr;
}

IExperimentSettings* ZExperimentControl::FindActiveSettings()
{
    if (mActiveSettingsId == 0)
        return GetDefaultSettings();
    return FindSettings(mActiveSettingsId);
}

void ZExperimentControl::OnSettingsEvent(IExperimentSettings&, ZExperimentSettingsEventArgs&)
{
    ZExperimentControlEventArgs args;
    SettingsChanged.Raise(*this, args);
}

void ZExperimentControl::OnRecordingModeEvent(
    IExperimentSettings&, ZExperimentSettingsRecordingModeEventArgs& args)
{
    ZExperimentControlEventArgs plain;
    SettingsChanged.Raise(*this, plain);
    ZExperimentControlEventArgs modes(
        ZNumberedObjectID(), -1, mState, args.OldRecordingMode, args.NewRecordingMode, false);
    RecordingModeChanged.Raise(*this, modes);
}

// The ExperimentControl section

void ZExperimentControl::Save(QDomElement& element)
{
    if (mSettingsById.empty())
        return;
    QDomElement collection = element.ownerDocument().createElement(SettingsCollectionElement);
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
    DeleteAllSettingsObjects();

    int currentRun = 0;
    const QDomElement runs = element.firstChildElement(RunsElement);
    if (!runs.isNull() && !runs.attribute(CurrentRunIdAttribute).isEmpty()) {
        currentRun = int(ConditionXml::ReadUInt(runs.attribute(CurrentRunIdAttribute)));
    } else {
        const QVector<int32_t> inUse = ZNumberedObjectID::InUseNumbers().value(RunNamespaceName);
        currentRun = inUse.isEmpty() ? 0 : inUse.first();
    }
    if (!runs.isNull() && !runs.attribute(MonitorRunNameAttribute).isEmpty())
        mMonitorRunName = runs.attribute(MonitorRunNameAttribute);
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
        CreateSettings(settingsId, false)->Load(settings);
    }
    const QString active = collection.attribute(ActiveSettingsIdAttribute);
    if (!active.isEmpty())
        mActiveSettingsId = int(ConditionXml::ReadUInt(active));
    else
        mActiveSettingsId = mSettingsById.empty() ? 0 : mSettingsById.begin()->first;
}
