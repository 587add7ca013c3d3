// ZDataRepository: its section of the experiment document, written and read back, with the sensor
// measurements matched to the connected hardware by EUID.
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionManager.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/CalculatedSourceLoading.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCalculationMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZDataParameterMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZExperimentalConstant.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZImmediateCalculation.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZModelRangeMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZUserEnteredDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZWavelengthMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IIndependentMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/DataSourceElementNames.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZClockTimerMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataTimer.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZIndexMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZSensorMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZTimeMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/KeptSourceEntries.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/RepositoryElementNames.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/SourceTypeCodes.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/RunParameterElementNames.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "framework/core/language/ZLocaleSettings.h"
#include "framework/core/xml/XmlHelpers.h"
#include "framework/core/xml/ZXmlDocumentReader.h"
#include "video/services/datasources/ZVideoDataSource.h"
#include "video/services/datasources/ZVideoSnapshotDataSource.h"

#include <QDebug>
#include <QDomDocument>
#include <QSet>

#include <memory>

namespace Types = SourceTypeCodes;
namespace RepositoryNames = RepositoryElementNames;

namespace {
// The masters and the document-wide timer are their own elements; these are written by no entry.
bool IsRebuiltByReset(int32_t type)
{
    // LoadDataSources passes over entries of these types without a warning, unlike entries of a
    // type it does not know.
    return type == Types::TimeMeasurement || type == Types::DataTimer || type == Types::IndexMeasurement
        || type == Types::FrequencyMeasurement || type == Types::WavelengthMeasurement
        || type == Types::CrossRunMeasurement;
}

// Kinds whose rows users and tools write, made by their loading table.
bool MakesWrittenSource(int32_t type)
{
    // LoadDataSources makes these through MakeWrittenSourceForLoading, so a type added here also
    // needs its row there and its case in the switch.
    return type == Types::UserEnteredData || type == Types::SenseAndControlMeasurement
        || type == Types::ConfigurableMeasurement || type == Types::VideoAnalysisMeasurement;
}

// A text that names an EUID: null when it does not, with the reason logged.
QUuid ReadEntryEuid(const QDomElement& entry, const char* where)
{
    // A missing attribute reads as an empty text, which gives a null QUuid, so missing and
    // malformed ids are refused alike. The log shows at most the first 64 characters.
    const QString text = entry.attribute(DataSourceElementNames::EUID);
    const QUuid euid(text);
    if (euid.isNull())
        qWarning().noquote() << QStringLiteral(
            "ZDataRepository::%1 : an entry without a usable EUID (\"%2\") "
            "is skipped")
                                    .arg(QLatin1String(where), text.left(64));
    return euid;
}
} // namespace

// Saving

void ZDataRepository::Save(QDomElement& element)
{
    // Writes in the order selections, masters, sources, run parameters, current trial. A null
    // element has no document to create children in, so nothing is written.
    if (element.isNull())
        return;
    QDomDocument document = element.ownerDocument();
    QDomElement selections = document.createElement(SelectionManagerElement);
    ZSelectionManager::Instance().Save(selections);
    element.appendChild(selections);

    // Pairs each element name with the source written under it. LoadMaster reads the same three
    // names back, so the two lists have to stay in step.
    const std::pair<const QString*, ZDataSource*> masters[] = {
        { &RepositoryNames::MasterTimeMeasurement, mMasterTime },
        { &RepositoryNames::MasterDateTimeMeasurement, mMasterDateTime },
        { &RepositoryNames::DataTimerMeasurement, mDataTimer },
    };
    for (const auto& master : masters) {
        if (!master.second)
            continue;
        QDomElement child = document.createElement(*master.first);
        master.second->SaveSourceSettings(child);
        // The masters are also in mSources. Marked as written here, they are passed over by
        // SaveDataSources and do not appear a second time as ordinary entries.
        master.second->SetWritten(true);
        element.appendChild(child);
    }

    SaveDataSources(element);
    // The written marks count for one save only. A mark left on a live source would make the next
    // save leave it out.
    for (ZDataSource* source : qAsConst(mSources)) {
        if (!source->IsDeleted())
            source->SetWritten(false);
    }

    // The element is appended even when there is no manager, and is then empty.
    QDomElement parameters = document.createElement(RunParameterElementNames::RunParameters);
    if (ZDataParameterManager* manager = GetDataParameterManager())
        manager->Save(parameters);
    element.appendChild(parameters);
    // Without a current trial this writes the text of the null id. RestoreCurrentTrial knows that
    // text and does not warn about it.
    element.setAttribute(RepositoryNames::CurrentTrialID, mCurrentTrialId.toString());
}

// Writes the live, persistent sources in repository order and weaves the kept entries in between
// them: those filed under the null id come first, then those that belong after each written
// source, and whatever is left goes at the end.
void ZDataRepository::SaveDataSources(QDomElement& element)
{
    QDomDocument document = element.ownerDocument();
    mKeptEntries->WriteEntriesAfter(QUuid(), element);
    // A source may write others into its own keys; those are marked written and not listed again.
    for (ZDataSource* source : QList<ZDataSource*>(mSources)) {
        // The mark is tested inside the loop, not beforehand, because a source saved earlier in
        // this same pass may have written this one.
        if (source->IsDeleted() || !source->IsPersistent() || source->IsWritten())
            continue;
        QDomElement entry = document.createElement(RepositoryNames::DataSource);
        XmlWriteIntAttribute(entry, RepositoryNames::DataMeasSourceType, source->GetDataSourceType());
        const ZSensorMeasurement* sensor = ZSensorMeasurement::FromSource(source);
        // Written on each entry, not just on sensors: a source that is no sensor measurement gets
        // false.
        XmlWriteBoolAttribute(
            entry, DataSourceElementNames::MeasurementIsVirtual, sensor && sensor->IsVirtualCopy());
        source->SaveSourceSettings(entry);
        // Called after the source has written its own settings, so the entry already holds the
        // current keys when the kept ones are brought in.
        mKeptEntries->CompleteEntry(source->GetEUID(), entry);
        // Set once the entry is complete, so that a source saved later in the loop can see that
        // this one is done.
        source->SetWritten(true);
        element.appendChild(entry);
        mKeptEntries->WriteEntriesAfter(source->GetEUID(), element);
    }
    mKeptEntries->WriteRemainingEntries(element);
}

// Loading

bool ZDataRepository::LoadSection(const QByteArray& bytes)
{
    QDomDocument document;
    // A document that cannot be read returns false here, before anything in the repository has
    // been changed.
    if (!ZXmlDocumentReader::Read(bytes, ZXmlDocumentReader::DefaultMaximumSize, document))
        return false;
    QDomElement section = document.documentElement();
    // The section may be the root itself or a direct child of the root; it is not looked for any
    // deeper.
    if (section.tagName() != RepositoryNames::DataRepository)
        section = section.firstChildElement(RepositoryNames::DataRepository);
    if (section.isNull()) {
        qWarning().noquote() << QStringLiteral(
            "ZDataRepository::LoadSection : the document holds no \"%1\" element; nothing is loaded")
                                    .arg(RepositoryNames::DataRepository);
        return false;
    }
    Load(section);
    // True means that a section was found and handed to Load. Single entries may still have been
    // skipped, each with its own warning.
    return true;
}

// The order matters. Predefined constants leave first and are filled in last, the run parameters
// come before the sources and the current trial that refer to them, and the selections are read
// once the sources exist.
void ZDataRepository::Load(QDomElement& element)
{
    // The list names only what this section leaves waiting for hardware, so ids from an earlier
    // load are dropped.
    mLoadedUnbound.clear();
    // Constants held by the document arrive as entries with their own EUIDs. If the present ones
    // stayed, the same constant type could be there twice under two ids; AddPredefinedConstants
    // later adds just the types still absent.
    RemovePredefinedConstants();

    QDomElement parameters = element.firstChildElement(RunParameterElementNames::RunParameters);
    if (ZDataParameterManager* manager = GetDataParameterManager())
        manager->Load(parameters);

    LoadMaster(element, RepositoryNames::MasterTimeMeasurement, mMasterTime);
    LoadMaster(element, RepositoryNames::MasterDateTimeMeasurement, mMasterDateTime);
    LoadMaster(element, RepositoryNames::DataTimerMeasurement, mDataTimer);

    // The masters catch up once after every source arrived, not once per source.
    const QList<ZData::IIndependentMeasurement*> suspended = SuspendMasters();
    // Has to stay between SuspendMasters and ResumeMasters, since each source added in here would
    // otherwise be worked through by the masters one at a time.
    LoadDataSources(element);
    ResumeMasters(suspended);

    QDomElement selections = element.firstChildElement(SelectionManagerElement);
    ZSelectionManager::Instance().Load(selections);
    AddPredefinedConstants();
    // Comes after the manager has loaded its trials, because the saved id is checked against them.
    RestoreCurrentTrial(element);
}

// Pauses the time, date-time, index and wavelength masters that exist and returns them in the
// order in which they are to resume. ResumeMasters must be given this list, or the masters stay
// suspended.
QList<ZData::IIndependentMeasurement*> ZDataRepository::SuspendMasters()
{
    QList<ZData::IIndependentMeasurement*> suspended;
    for (ZDataSource* master :
        { static_cast<ZDataSource*>(mMasterTime), static_cast<ZDataSource*>(mMasterDateTime),
            static_cast<ZDataSource*>(mMasterIndex), static_cast<ZDataSource*>(mMasterWavelength) }) {
        // A master not yet created is null and is left out, so the list may be shorter than four.
        auto* independent = master
            ? dynamic_cast<ZData::IIndependentMeasurement*>(master->GetDataSourceInterface())
            : nullptr;
        if (independent) {
            independent->SuspendUpdates();
            suspended.append(independent);
        }
    }
    // The date-time master resumes first, then the time master, the other way round from here.
    if (suspended.size() > 1 && mMasterTime && mMasterDateTime)
        suspended.swapItemsAt(0, 1);
    // With all four present the list was gathered as time, date-time, index, wavelength and is
    // returned as date-time, time, index, wavelength. If either time master is missing, the
    // gathered order stands.
    return suspended;
}

// Resumes just what was suspended, once each. The masters must not be replaced between the two
// calls, since the list holds plain pointers to them.
void ZDataRepository::ResumeMasters(const QList<ZData::IIndependentMeasurement*>& suspended)
{
    for (ZData::IIndependentMeasurement* independent : suspended)
        independent->ResumeUpdates();
}

// The settings are read into the master that already exists, so pointers held to it, such as the
// time master given to the data timer, remain valid.
void ZDataRepository::LoadMaster(const QDomElement& section, const QString& name, ZDataSource* master)
{
    QDomElement child = section.firstChildElement(name);
    if (child.isNull() || !master)
        return;
    // A master without its identity would answer to nothing; it keeps the one Reset gave it.
    if (child.hasAttribute(DataSourceElementNames::EUID)
        && QUuid(child.attribute(DataSourceElementNames::EUID)).isNull()) {
        qWarning().noquote() << QStringLiteral(
            "ZDataRepository::Load : \"%1\" has an unusable EUID; it keeps "
            "its settings")
                                    .arg(name);
        return;
    }
    // An element with no EUID attribute at all also comes here; only one whose EUID is present but
    // unreadable is turned away above.
    master->LoadSourceSettings(child);
}

// Takes out the constants that are not user-defined. They are removed directly, since
// DeleteDataSource refuses them.
void ZDataRepository::RemovePredefinedConstants()
{
    // The EUIDs are gathered first because removing a source changes mSources, which must not
    // happen while it is being walked.
    QList<QUuid> predefined;
    for (ZDataSource* source : qAsConst(mSources)) {
        const auto* constant = dynamic_cast<const ZExperimentalConstant*>(source);
        if (constant && !constant->IsUserDefined())
            predefined.append(constant->GetEUID());
    }
    for (const QUuid& euid : qAsConst(predefined)) {
        // Looked up afresh for each id instead of keeping pointers from the first loop, so a
        // constant that is already gone is passed over.
        if (ZDataSource* source = FindSource(euid))
            RemoveSourceForGood(source);
    }
}

// Settles on the saved trial when the manager knows it, and otherwise on the first trial. With no
// trials at all the current trial becomes null.
void ZDataRepository::RestoreCurrentTrial(const QDomElement& section)
{
    ZDataParameterManager* manager = GetDataParameterManager();
    const QVector<uint32_t> trials = manager ? manager->GetTrialNumbers() : QVector<uint32_t>();
    // Without a manager the list is empty, so the manager is not reached through a null pointer
    // here.
    const QUuid firstTrial = trials.isEmpty() ? QUuid() : manager->GetTrialRowId(trials.first());
    // A document without the attribute gets the first trial with no warning, since it made no
    // statement that could be wrong.
    if (!section.hasAttribute(RepositoryNames::CurrentTrialID)) {
        mCurrentTrialId = firstTrial;
        return;
    }
    const QString text = section.attribute(RepositoryNames::CurrentTrialID);
    const QUuid saved(text);
    // A trial number of 0 means that the id belongs to no trial, so a well-formed id from
    // elsewhere is not accepted.
    if (!saved.isNull() && manager && manager->GetTrialNumber(saved) != 0) {
        mCurrentTrialId = saved;
        return;
    }
    // An id that names no trial would leave no trial current for the next run. An experiment saved
    // without a current trial has none to name.
    if (!saved.isNull() || text != QUuid().toString())
        qWarning().noquote() << QStringLiteral("ZDataRepository::Load : \"%1\" names no trial (\"%2\"); the "
                                               "first trial is current")
                                    .arg(RepositoryNames::CurrentTrialID, text.left(64));
    // Reached with a warning for an unreadable text or for an id no trial has, and without one
    // when the text is that of the null id.
    mCurrentTrialId = firstTrial;
}

// Each entry passes the same gates before its source is made: a known type, a usable EUID, and an
// EUID not yet taken. An entry that fails one is skipped and the rest still load, so one bad entry
// does not cost the whole section.
void ZDataRepository::LoadDataSources(QDomElement& element)
{
    // Filled by the sensor entries as they load, and used after the loop to rebuild the aliases of
    // user data.
    QVector<int32_t> runNumbers;
    QSet<QUuid> loaded;
    for (QDomElement entry = element.firstChildElement(RepositoryNames::DataSource); !entry.isNull();
         entry = entry.nextSiblingElement(RepositoryNames::DataSource)) {
        int type = 0;
        XmlReadIntAttribute(entry, RepositoryNames::DataMeasSourceType, type);
        if (IsRebuiltByReset(type))
            continue;
        // This list and the switch below go together. A type given a case there but not named here
        // is skipped as unknown and its case is never reached.
        if (type != Types::ExperimentalConstant && type != Types::ImmediateCalculation
            && !Types::IsCalculation(type) && type != Types::ModelRange && type != Types::VideoSource
            && type != Types::VideoSnapshotSource && type != Types::SensorMeasurement
            && type != Types::ClockTimerMeasurement && type != Types::SnapshotMeasurement
            && type != Types::RunParameterMeasurement && type != Types::TrialParameterMeasurement
            && !MakesWrittenSource(type)) {
            qWarning().noquote() << QStringLiteral(
                "ZDataRepository::LoadDataSources : an entry of the unknown type \"%1\" is skipped")
                                        .arg(entry.attribute(RepositoryNames::DataMeasSourceType).left(32));
            continue;
        }
        const QUuid euid = ReadEntryEuid(entry, "LoadDataSources");
        if (euid.isNull())
            continue;
        // Sensors and video sources may already be in the repository before the document is read;
        // their entry is then loaded into the existing object. For the other types an EUID already
        // in use is a clash.
        const bool inExisting
            = (type == Types::SensorMeasurement || Types::IsVideo(type)) && !loaded.contains(euid);
        // Example: with X already in the repository, a sensor entry for X goes on to
        // LoadSensorEntry, while a constant entry for X is refused. A second entry for X in the
        // same section is refused whatever its type.
        if (loaded.contains(euid) || mKeptEntries->HoldsEntry(euid) || (!inExisting && GetDataSource(euid))) {
            qWarning().noquote() << QStringLiteral(
                "ZDataRepository::LoadDataSources : the EUID %1 is taken; the entry \"%2\" is not added")
                                        .arg(euid.toString(),
                                            entry.attribute(DataSourceElementNames::LongName).left(64));
            continue;
        }
        // Noted before the source is made, so an entry turned away later in the switch still
        // blocks others with the same EUID.
        loaded.insert(euid);
        switch (type) {
        case Types::ExperimentalConstant: {
            auto* constant = new ZExperimentalConstant();
            constant->LoadSourceSettings(entry);
            // Only a constant left without a name takes its name and symbol from the definition
            // with the same id, and not while the document load flag is set. If no definition
            // matches, it stays nameless.
            if (constant->GetLongName().isEmpty() && !ZLocaleSettings::GetDocumentLoadFlag()) {
                for (const ConstantDefinition& definition : qAsConst(mConstantDefinitions)) {
                    if (definition.mId != constant->GetConstantType())
                        continue;
                    constant->SetMeasurementName(definition.mName);
                    constant->SetLongName(definition.mName);
                    constant->SetSymbolName(definition.mSymbol);
                    break;
                }
            }
            // As in the other cases, the settings are read before the source is added, so it joins
            // the repository with the identity and names from its entry.
            AddDataSource(constant->GetDataSourceInterface());
            break;
        }
        case Types::ImmediateCalculation:
        case Types::Calculation:
        case Types::RunParameterCalculation:
        case Types::TrialParameterCalculation:
        case Types::ModelRange: {
            // One maker serves all five types, and its result is used unchecked, so a type added
            // to these cases must be known there as well.
            ZDataSource* calculation = MakeCalculatedSourceForLoading(type);
            calculation->LoadSourceSettings(entry);
            AddDataSource(calculation->GetDataSourceInterface());
            // The formula and the calculation's options stay until the calculator writes them itself.
            mKeptEntries->KeepKeys(euid, entry);
            break;
        }
        case Types::SnapshotMeasurement: {
            ZDataSource* snapshot = MakeCalculatedSourceForLoading(type);
            snapshot->LoadSourceSettings(entry);
            AddDataSource(snapshot->GetDataSourceInterface());
            break;
        }
        case Types::RunParameterMeasurement:
        case Types::TrialParameterMeasurement: {
            auto* parameter = new ZDataParameterMeasurement();
            parameter->LoadSourceSettings(entry);
            AddDataSource(parameter->GetDataSourceInterface());
            break;
        }
        case Types::VideoSource:
        case Types::VideoSnapshotSource: {
            // The repository may hold a live video source for this EUID already. It takes the
            // settings in place, and whoever points to it is undisturbed.
            if (ZDataSource* existing = FindLiveOfTypes(euid, &Types::IsVideo)) {
                existing->LoadSourceSettings(entry);
            } else if (GetDataSource(euid)) {
                qWarning().noquote() << QStringLiteral(
                    "ZDataRepository::LoadDataSources : the EUID %1 of a video entry names another kind of "
                    "source; the entry is not added")
                                            .arg(euid.toString());
                // Leaves the switch before KeepKeys, so no keys are filed under the EUID of a
                // source of another kind.
                break;
            } else {
                ZVideoSourceBase* video = type == Types::VideoSource
                    ? static_cast<ZVideoSourceBase*>(new ZVideoDataSource(euid))
                    : new ZVideoSnapshotDataSource(euid);
                video->LoadSourceSettings(entry);
                AddDataSource(video->GetDataSourceInterface());
            }
            // The sources read their own sets; other keys of the entry are kept for the next save.
            QDomElement kept = entry.cloneNode(true).toElement();
            // The sets are removed from a deep clone. QDom nodes are shared handles, so removing
            // children from the entry itself would change the loaded document.
            for (const QString& setName : { QStringLiteral("FileSet"), QStringLiteral("VideoSnapshotSet") }) {
                // Repeats until none is left, since an entry may hold more than one element of the
                // same name.
                while (!kept.firstChildElement(setName).isNull())
                    kept.removeChild(kept.firstChildElement(setName));
            }
            mKeptEntries->KeepKeys(euid, kept);
            break;
        }
        case Types::SensorMeasurement:
            LoadSensorEntry(entry, euid, runNumbers);
            break;
        case Types::UserEnteredData:
        case Types::SenseAndControlMeasurement:
        case Types::ConfigurableMeasurement:
        case Types::VideoAnalysisMeasurement: {
            ZDataMeasurement* measurement = MakeWrittenSourceForLoading(type);
            measurement->LoadSourceSettings(entry);
            AddDataSource(measurement->GetDataSourceInterface());
            // Of the four types, only user-entered data has run parameters to ensure, and it does
            // so after it has joined the repository.
            if (auto* userData = dynamic_cast<ZUserEnteredDataMeasurement*>(measurement))
                userData->EnsureRunParameters();
            break;
        }
        case Types::ClockTimerMeasurement: {
            auto* clock = new ZClockTimerMeasurement();
            clock->LoadSourceSettings(entry);
            AddDataSource(clock->GetDataSourceInterface());
            break;
        }
        default:
            break;
        }
    }
    // User data sets of runs that no sensor recorded are reached through aliases, as when they were made.
    CollectSensorRunNumbers(runNumbers);
    // Runs after the loop because a sensor entry may follow the user data in the document, and
    // only now are the run numbers complete. User data that was in the repository before this load
    // keeps its aliases as they are.
    for (ZDataSource* source : QList<ZDataSource*>(mSources)) {
        auto* userData = dynamic_cast<ZUserEnteredDataMeasurement*>(source);
        if (userData && loaded.contains(source->GetEUID()) && userData->GetDataSetCreationFollowsRuns())
            userData->RebuildAliases(runNumbers);
    }
}

// Ends in one of three ways: the entry is read into the measurement already present, a virtual
// copy is bound to the hardware of its real measurement, or a new measurement is kept without
// hardware. In each of them its run numbers are collected.
void ZDataRepository::LoadSensorEntry(QDomElement& entry, const QUuid& euid, QVector<int32_t>& runNumbers)
{
    // A source of another kind under this EUID is left untouched and the entry is dropped with a
    // warning.
    if (GetDataSource(euid)) {
        ZSensorMeasurement* existing = ZSensorMeasurement::FromSource(FindSource(euid));
        if (!existing) {
            qWarning().noquote() << QStringLiteral(
                "ZDataRepository::LoadDataSources : the EUID %1 of a sensor entry names another kind of "
                "source; the entry is not added")
                                        .arg(euid.toString());
            return;
        }
        existing->LoadSourceSettings(entry);
        existing->CollectRunNumbers(runNumbers, 1);
        return;
    }
    // An entry that lacks the attribute counts as a real sensor.
    bool isVirtual = false;
    XmlReadBoolAttribute(entry, DataSourceElementNames::MeasurementIsVirtual, isVirtual);
    // Held by the unique_ptr until release hands it to the repository, either directly or through
    // KeepUnbound.
    auto measurement = std::make_unique<ZSensorMeasurement>();
    measurement->LoadSourceSettings(entry);
    measurement->CollectRunNumbers(runNumbers, 1);
    if (isVirtual) {
        // The real measurement has to be in the repository already and have hardware. If its entry
        // comes later in the document, or its sensor is missing, the copy is kept unbound, and
        // BindLoadedMeasurement finds it later by the real measurement's EUID.
        ZSensorMeasurement* real = ZSensorMeasurement::FromSource(
            FindLiveOfTypes(measurement->GetRealSensorMeasurementId(), &Types::IsMeasurement));
        Korvel::IMeasurement* hardware = real ? real->GetHardwareMeasurement() : nullptr;
        // When the hardware is refused, the unique_ptr still owns the measurement and the code
        // falls through to KeepUnbound.
        if (hardware && measurement->AttachHardwareMeasurement(hardware)) {
            AddDataSource(measurement.release()->GetDataSourceInterface());
            return;
        }
        KeepUnbound(measurement.release(), entry, "its real measurement is not connected");
        return;
    }
    // A real sensor whose EUID is not in the repository has no hardware to attach to yet.
    KeepUnbound(measurement.release(), entry, "its sensor is not connected");
}

void ZDataRepository::KeepUnbound(ZSensorMeasurement* measurement, QDomElement& entry, const char* reason)
{
    // Dropping it would lose its runs at the next save: it waits, readable, for its hardware.
    qWarning().noquote() << QStringLiteral(
        "ZDataRepository::Load : the sensor measurement \"%1\" is loaded without its hardware (%2); its "
        "data is kept and it is bound when the sensor is connected")
                                .arg(entry.attribute(DataSourceElementNames::LongName).left(128),
                                    QLatin1String(reason));
    // The keys of the entry are kept for the next save until BindLoadedMeasurement forgets them.
    mKeptEntries->KeepKeys(measurement->GetEUID(), entry);
    mLoadedUnbound.append(measurement->GetEUID());
    // Added last, so that by the time the repository takes the measurement in, it is already
    // listed as unbound.
    AddDataSource(measurement->GetDataSourceInterface());
}

// Gives the hardware to the waiting measurement with this EUID and to every waiting virtual copy
// of it. The result tells whether the measurement itself was waiting; copies alone do not make it
// true.
bool ZDataRepository::BindLoadedMeasurement(const QUuid& euid, Korvel::IMeasurement* measurement)
{
    // Waiting means live and without hardware, so deleted measurements and those already bound are
    // passed over.
    const auto waits = [](ZSensorMeasurement* sensor) {
        return sensor && !sensor->IsDeleted() && !sensor->GetHardwareMeasurement();
    };
    // When the hardware is refused, the kept keys and the entry in mLoadedUnbound stay, so the
    // measurement goes on waiting. The connection state is announced after both are cleared.
    const auto bind = [this, measurement](ZSensorMeasurement* sensor) {
        if (!sensor->AttachHardwareMeasurement(measurement))
            return;
        mKeptEntries->ForgetKeys(sensor->GetEUID());
        mLoadedUnbound.removeAll(sensor->GetEUID());
        sensor->NotifyConnectionState();
    };
    ZSensorMeasurement* real = ZSensorMeasurement::FromSource(FindSource(euid));
    const bool realWaited = waits(real);
    bool bound = realWaited;
    if (realWaited)
        bind(real);
    // Copies come after the real measurement and are matched by the id they hold of it. The loop
    // goes over a copy of the list, so mSources may change meanwhile.
    for (ZDataSource* source : QList<ZDataSource*>(mSources)) {
        ZSensorMeasurement* copy = ZSensorMeasurement::FromSource(source);
        if (waits(copy) && copy->GetRealSensorMeasurementId() == euid) {
            bind(copy);
            bound = true;
        }
    }
    // Applied once after all the bindings, not once for each measurement.
    if (bound)
        ApplyChannelNameRules();
    return realWaited;
}
