// ZDataRepository: data summaries, the tree of sensors, groups, sources and data sets a definition asks
// for.
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IVideoAnalysisMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/summaries/ZDataSummary.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/UnitCodes.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ISensorMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZTimeMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/SourceTypeCodes.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/DataParameterCodes.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"

#include <QDebug>
#include <QHash>
#include <QScopeGuard>

#include <algorithm>
#include <memory>

namespace Types = SourceTypeCodes;

namespace {
// Kinds of a definition; those that carry a payload are the summary's own.
enum SummaryKind : int32_t {
    // The kinds taken from ZDataSummary must stay distinct from the numbers written out here:
    // definitions and nodes are told apart by kind alone, and the switch in
    // ConstructDataSummaryGroup has a case for each kind with rules of its own.
    SensorsKind = ZDataSummary::SensorKind,
    PlainSensorsKind = 3,
    ManagerSensorKind = 4,
    WirelessItemsKind = ZDataSummary::WirelessItemKind,
    VideoSourceKind = ZDataSummary::SourceOwnerKind,
    CalculationsKind = 7,
    ImmediateCalculationsKind = 8,
    ConstantsKind = 9,
    ConstantCalculationsKind = 10,
    SourcesKind = ZDataSummary::DataSourceKind,
    DataSetsKind = ZDataSummary::DataSetKind,
    ParameterKind = ZDataSummary::ParameterKind,
    IndexGroupKind = 14,
    ClockGroupKind = 15,
    FrequencyGroupKind = 16,
    UserEnteredGroupKind = 17,
    CalculationGroupKind = 18,
    CalculationOnlyGroupKind = 19,
    ConstantGroupKind = 20,
    VideoGroupKind = 21,
    VideoSnapshotGroupKind = 22,
    VideoAnalysisGroupKind = 23,
    HistogramGroupKind = 24,
    TrialParameterGroupKind = 25,
    TrialParametersKind = 26,
    RunParameterGroupKind = 27,
    RunParametersKind = 28,
    SenseAndControlGroupKind = 29,
    HiddenSourcesKind = 30
};
// The unit code for units known by name. PassesMatch compares the unit names when both sides have
// it.
constexpr int32_t SummaryCustomUnit = 0x8000;
// The hardware manager's own sensor.
constexpr int32_t ManagerSensorCatalogId = 33002;
// These two are the groups AddSummaryParameters asks the manager for, and they are also stored in
// each parameter record.
constexpr int32_t SummaryRunGroup = 1;
constexpr int32_t SummaryTrialGroup = 2048;
// Sensors that no summary lists.
constexpr int32_t UnlistedSensors[] = { 221, 1129, 266, 2055 };

// Mode 0 keeps visible sources, mode 1 keeps the invisible ones, and any other mode keeps both.
// IsHidden is a separate property and is tested by PassesHidden.
bool PassesVisibility(const ZDataSource& source, int32_t mode)
{
    if (mode == 0)
        return source.IsVisible();
    if (mode == 1)
        return !source.IsVisible();
    return true;
}

// Differs from PassesVisibility in mode 1: a visible source passes here and fails there. Modes 1
// and 2 drop hidden sources alone, and from mode 3 on everything passes.
bool PassesLooseVisibility(const ZDataSource& source, int32_t mode)
{
    if (mode == 0 && !source.IsVisible())
        return false;
    return mode >= 3 || !source.IsHidden();
}

bool PassesHidden(const ZDataSource& source, int32_t mode)
{
    return mode >= 3 || !source.IsHidden();
}

// For both numbers -1 means that anything matches. The unit is compared with the source's base
// unit by compatibility, not by equality, so any unit compatible with the base unit finds the
// source.
bool PassesMatch(const ZDataSource& source, int32_t genericType, int32_t unit, const QString& nodeText)
{
    if (genericType != -1 && source.GetGenericType() != genericType)
        return false;
    if (unit == -1 || AreUnitsCompatible(source.GetBaseUnit(), unit))
        return true;
    // Custom units share one code and so are told apart by name. With generic type 0 and unit
    // 0x8000, a source whose unit name is "drops" matches a node whose display text is "drops".
    return genericType == 0 && unit == SummaryCustomUnit && source.GetBaseUnit() == SummaryCustomUnit
        && source.GetUnitName() == nodeText;
}

// Gives the sensor behind a sensor measurement and null for all other sources. Deleted sources are
// not filtered out here, so callers that list sources have to do that.
Korvel::ISensor* SensorOf(ZDataSource& source)
{
    if (source.GetDataSourceType() != Types::SensorMeasurement)
        return nullptr;
    auto* sensorMeasurement = dynamic_cast<ZData::ISensorMeasurement*>(source.GetDataSourceInterface());
    return sensorMeasurement ? sensorMeasurement->GetSensor() : nullptr;
}

// The sensor measurements of each sensor, in the sources' order, while a summary lists sensors: each
// sensor node then takes its own instead of scanning every source (quadratic in large experiments).
const QHash<Korvel::ISensor*, QList<ZDataSource*>>* gSourcesBySensor = nullptr;

// A node whose data sets may be listed below its source nodes.
bool ListsDataSets(int32_t kind)
{
    // A kind missing here makes AddSummaryDataSets log the node and add nothing, so a new kind
    // that is to show data sets must be entered in this list.
    switch (kind) {
    case CalculationsKind:
    case SourcesKind:
    case UserEnteredGroupKind:
    case CalculationGroupKind:
    case CalculationOnlyGroupKind:
    case VideoGroupKind:
    case VideoSnapshotGroupKind:
    case SenseAndControlGroupKind:
        return true;
    default:
        return false;
    }
}

// The one type a group kind lists, 0 for the kinds with rules of their own.
int32_t TypeOfGroup(int32_t kind)
{
    // A kind entered here is also accepted by AddSummarySources as a node that lists sources, so
    // this one entry settles both questions.
    switch (kind) {
    case IndexGroupKind:
        return Types::IndexMeasurement;
    case ClockGroupKind:
        return Types::TimeMeasurement;
    case FrequencyGroupKind:
        return Types::FrequencyMeasurement;
    case UserEnteredGroupKind:
        return Types::UserEnteredData;
    case CalculationOnlyGroupKind:
        return Types::Calculation;
    case ConstantGroupKind:
        return Types::ExperimentalConstant;
    case VideoGroupKind:
        return Types::VideoSource;
    case VideoSnapshotGroupKind:
        return Types::VideoSnapshotSource;
    case VideoAnalysisGroupKind:
        return Types::VideoAnalysisMeasurement;
    case HistogramGroupKind:
        return Types::SnapshotMeasurement;
    case SenseAndControlGroupKind:
        return Types::SenseAndControlMeasurement;
    default:
        return 0;
    }
}

// Whether a source of the type belongs below a source-listing node of the kind (sensor kinds aside).
// The run and trial parameter groups would also ask whether the parameter is the user's; no
// data-parameter measurement is made by this program yet.
bool GroupListsType(int32_t kind, int32_t type)
{
    switch (kind) {
    case CalculationGroupKind:
        return type == Types::ImmediateCalculation || type == Types::ModelRange || type == Types::Calculation;
    case TrialParameterGroupKind:
        return type == Types::TrialParameterMeasurement || type == Types::TrialParameterCalculation;
    case RunParameterGroupKind:
        return type == Types::RunParameterMeasurement || type == Types::RunParameterCalculation;
    default:
        // The test against 0 keeps a kind without a single type from matching a source whose type
        // is 0.
        return TypeOfGroup(kind) != 0 && TypeOfGroup(kind) == type;
    }
}

// The group kinds that only name their sources' group: the well-known name of the time of the build,
// or a fixed text.
struct NamedGroup
{
    int32_t mKind;
    // Rows with a fixed name put WellKnownNameCount here. It never indexes mNames, because the
    // fixed name is tested first.
    ZDataRepository::WellKnownName mWellKnownName;
    const char* mFixedName;
};
// ConstructDataSummaryGroup makes a plain group node for each kind found in this table. The video
// analysis group is absent because it has a builder of its own, AddSummaryVideoAnalyses.
constexpr NamedGroup NamedGroups[] = {
    { IndexGroupKind, ZDataRepository::IndexGroupName, nullptr },
    { ClockGroupKind, ZDataRepository::ClockGroupName, nullptr },
    { FrequencyGroupKind, ZDataRepository::FrequencyGroupName, nullptr },
    { UserEnteredGroupKind, ZDataRepository::UserEnteredDataGroupName, nullptr },
    { CalculationGroupKind, ZDataRepository::CalculationsGroupName, nullptr },
    { CalculationOnlyGroupKind, ZDataRepository::CalculationsGroupName, nullptr },
    { ConstantGroupKind, ZDataRepository::ExperimentConstantsGroupName, nullptr },
    { VideoGroupKind, ZDataRepository::VideoGroupName, nullptr },
    { VideoSnapshotGroupKind, ZDataRepository::VideoGroupName, nullptr },
    { HistogramGroupKind, ZDataRepository::HistogramGroupName, nullptr },
    { TrialParameterGroupKind, ZDataRepository::WellKnownNameCount, "!Trial Parameters!" },
    { RunParameterGroupKind, ZDataRepository::WellKnownNameCount, "!Run Parameters!" },
    { SenseAndControlGroupKind, ZDataRepository::SenseAndControlGroupName, nullptr },
};

// Makes a child node with a name record, whose ownership passes to the node. The result is null if
// the node could not be created, and ConstructDataSummaryGroup accepts a null node by doing
// nothing.
ZDataSummary* MakeGroup(ZDataSummary* node, int32_t kind, const QString& name)
{
    auto* group = static_cast<ZDataSummary*>(node->Create(kind));
    if (!group)
        return nullptr;
    auto record = std::make_unique<ZDataSummaryGroup>();
    record->mName = name;
    group->SetGroup(std::move(record));
    return group;
}

// The node made is always of SourcesKind, whatever lists it, and shows the source's long name. Its
// payload is what AddSummaryDataSets later reads to find the data sets.
ZDataSummary* MakeSourceNode(ZDataSummary* node, ZDataSource* source)
{
    auto* sourceNode = static_cast<ZDataSummary*>(node->Create(SourcesKind));
    sourceNode->SetDataSource(source->GetDataSourceInterface(), source->GetLongName());
    return sourceNode;
}
} // namespace

// Describes the standard tree. Create returns the new entry, so a chained call nests one level
// deeper, and the order of the statements is the order of the sections. No entry asks for data
// sets, so the tree built from it ends at the sources.
void ZDataRepository::BuildDefaultSummaryDefinition(ZDataSummaryDefinition* definition)
{
    if (!definition)
        return;
    definition->Clear();
    definition->Create(PlainSensorsKind)->Create(SourcesKind);
    definition->Create(ManagerSensorKind)->Create(SourcesKind);
    ZDataSummaryDefinition* videoSource = definition->Create(VideoAnalysisGroupKind)->Create(VideoSourceKind);
    videoSource->Create(SourcesKind);
    // This entry stands inside the video source and not beside it: AddSummaryVideoSourceAnalyses
    // reaches the video through the node directly above the hidden group.
    videoSource->Create(HiddenSourcesKind)->Create(SourcesKind);
    definition->Create(UserEnteredGroupKind)->Create(SourcesKind);
    definition->Create(SenseAndControlGroupKind)->Create(SourcesKind);
    ZDataSummaryDefinition* calculations = definition->Create(CalculationGroupKind);
    calculations->Create(CalculationsKind);
    calculations->Create(ImmediateCalculationsKind);
    calculations->Create(ConstantsKind);
    definition->Create(HistogramGroupKind)->Create(SourcesKind);
    definition->Create(ClockGroupKind)->Create(SourcesKind);
}

void ZDataRepository::ConstructDataSummary(ZDataSummary* node, const ZDataSummaryDefinition* definition,
    int32_t mode, int32_t dataSetFilter, int32_t genericType, int32_t unit,
    const QList<int32_t>& excludedGenericTypes)
{
    if (!node || !definition)
        return;
    // The node is cleared here alone. The recursive method below just appends, since it is called
    // again for nodes that already have children.
    node->Clear();
    ConstructDataSummaryGroup(node, definition, mode, dataSetFilter, genericType, unit, excludedGenericTypes);
}

// Walks the definition's entries and adds the matching nodes below the given node. Most helpers
// make nodes and call back here with their own entry as the definition, so the tree grows level by
// level until an entry has no children. For example, a plain-sensors entry holding a sources entry
// gives one node per sensor, and the second pass lists the sources of that sensor.
void ZDataRepository::ConstructDataSummaryGroup(ZDataSummary* node, const ZDataSummaryDefinition* definition,
    int32_t mode, int32_t dataSetFilter, int32_t genericType, int32_t unit,
    const QList<int32_t>& excludedGenericTypes)
{
    if (!node || !definition || definition->GetKind() == 0)
        return;
    for (int i = 0; i < definition->GetCount(); ++i) {
        const ZDataSummaryDefinition* child = definition->EntryAt(i);
        if (!child)
            continue;
        const int32_t kind = child->GetKind();
        switch (kind) {
        case SensorsKind:
        case PlainSensorsKind:
        case ManagerSensorKind:
            AddSummarySensors(node, child, mode, dataSetFilter, genericType, unit, excludedGenericTypes);
            break;
        case WirelessItemsKind:
            // The hub's second list is not offered to the data model here: no item to list.
        case VideoSourceKind:
        // Video source nodes are made by AddSummaryVideoAnalyses and parameter nodes by
        // AddSummaryParameters, so an entry of either kind met at this level adds nothing.
        case ParameterKind:
            break;
        case CalculationsKind:
        case ImmediateCalculationsKind:
            AddSummaryCalculations(node, child, mode, dataSetFilter, genericType, unit, excludedGenericTypes);
            break;
        case ConstantsKind:
        case ConstantCalculationsKind:
            AddSummaryConstants(node, child, mode, dataSetFilter, genericType, unit, excludedGenericTypes);
            break;
        case SourcesKind:
            AddSummarySources(node, child, mode, dataSetFilter, genericType, unit, excludedGenericTypes);
            break;
        case DataSetsKind:
            AddSummaryDataSets(node, dataSetFilter);
            break;
        case VideoAnalysisGroupKind:
            AddSummaryVideoAnalyses(
                node, child, mode, dataSetFilter, genericType, unit, excludedGenericTypes);
            break;
        case TrialParametersKind:
        case RunParametersKind:
            AddSummaryParameters(node, kind);
            break;
        case HiddenSourcesKind: {
            ZDataSummary* hidden = MakeGroup(node, kind, QStringLiteral("!Hidden Sources!"));
            // Has to be set before the call below, because AddSummaryVideoSourceAnalyses goes
            // through the owner to learn whose analyses to list.
            hidden->GetGroup()->mOwner = node;
            ConstructDataSummaryGroup(
                hidden, child, 1, dataSetFilter, genericType, unit, excludedGenericTypes);
            break;
        }
        default: {
            // Kinds without a case of their own are looked for in the table first. Just those
            // missing there too are logged as unexpected.
            const auto named = std::find_if(std::begin(NamedGroups), std::end(NamedGroups),
                [kind](const NamedGroup& group) { return group.mKind == kind; });
            if (named != std::end(NamedGroups)) {
                const QString name = named->mFixedName ? QString::fromLatin1(named->mFixedName)
                                                       : mNames[named->mWellKnownName];
                ZDataSummary* group = MakeGroup(node, kind, name);
                ConstructDataSummaryGroup(
                    group, child, mode, dataSetFilter, genericType, unit, excludedGenericTypes);
                break;
            }
            qDebug().noquote() << QStringLiteral(
                "ZDataRepository::ConstructDataSummaryGroup: Unexpected summary type %1 for childDef")
                                      .arg(kind);
            // An unexpected kind is logged but still gets a node if one can be created, so the
            // entries below it are not lost.
            auto* group = static_cast<ZDataSummary*>(node->Create(kind));
            if (group)
                ConstructDataSummaryGroup(
                    group, child, mode, dataSetFilter, genericType, unit, excludedGenericTypes);
            break;
        }
        }
    }
}

// Adds one node for each connected sensor that passes the kind's rules and the filter, in the
// order of the connected sensors. Without a sensor service nothing is added.
void ZDataRepository::AddSummarySensors(ZDataSummary* node, const ZDataSummaryDefinition* child, int32_t mode,
    int32_t dataSetFilter, int32_t genericType, int32_t unit, const QList<int32_t>& excluded)
{
    ZData::IConnectedSensors* sensors = ZData::IConnectedSensors::Current();
    if (!sensors)
        return;
    QHash<Korvel::ISensor*, QList<ZDataSource*>> bySensor;
    // One pass over the sources fills the index, and each sensor's list keeps the source order.
    // Deleted sources enter it too and are dropped by AddSummarySources.
    for (ZDataSource* source : qAsConst(mSources)) {
        if (Korvel::ISensor* sensor = SensorOf(*source))
            bySensor[sensor].append(source);
    }
    const auto* outer = gSourcesBySensor;
    gSourcesBySensor = &bySensor;
    // The pointer refers to a local hash, so it must not outlive this call. The guard puts back
    // the previous value on every way out, including the early return for the manager's sensor,
    // and so nested calls work too.
    const auto restore = qScopeGuard([outer] { gSourcesBySensor = outer; });
    const int32_t kind = child->GetKind();
    for (const ZData::IConnectedSensors::Sensor& sensor : sensors->GetSensors()) {
        if (!sensor.mSensor)
            continue;
        // The manager kind takes just the manager's own sensor. The other two skip the unlisted
        // sensors, and of these the plain kind also skips special ones, while SensorsKind keeps
        // them.
        if (kind == ManagerSensorKind) {
            if (sensor.mCatalogId != ManagerSensorCatalogId)
                continue;
        } else if (std::find(std::begin(UnlistedSensors), std::end(UnlistedSensors), sensor.mCatalogId)
                != std::end(UnlistedSensors)
            || (kind == PlainSensorsKind && sensor.mSpecial)) {
            continue;
        }
        if (!sensors->AcceptsFilter(sensor, genericType, unit))
            continue;
        if (genericType != -1) {
            // With a generic type asked for, the sensor needs at least one measurement of that
            // type, or its node would have nothing fitting below it. The unit is compared with the
            // default unit here, whereas PassesMatch uses the base unit.
            const bool measures = std::any_of(mSources.cbegin(), mSources.cend(), [&](ZDataSource* source) {
                return SensorOf(*source) == sensor.mSensor && source->GetGenericType() == genericType
                    && (unit == -1 || AreUnitsCompatible(source->GetDefaultUnit(), unit));
            });
            if (!measures)
                continue;
        }
        // Sensors found for a plain-sensors entry get nodes of SensorsKind, so the two entry kinds
        // differ in which sensors they take and not in the nodes they make.
        auto* sensorNode = static_cast<ZDataSummary*>(
            node->Create(kind == ManagerSensorKind ? ManagerSensorKind : SensorsKind));
        sensorNode->SetSensor(sensor.mSensor, sensor.mName);
        ConstructDataSummaryGroup(sensorNode, child, mode, dataSetFilter, genericType, unit, excluded);
        // There is at most one manager node, so the search ends with the first hit.
        if (kind == ManagerSensorKind)
            return;
    }
}

// Lists the data sets of the measurement held by the node itself. It therefore has to be reached
// from a source node: a sources entry with a data-sets entry below it gives each source its data
// sets.
void ZDataRepository::AddSummaryDataSets(ZDataSummary* node, int32_t dataSetFilter)
{
    ZData::IDataSource* payload = node->GetDataSource();
    // The node's kind and the source's type are both checked before the cast, and the cast can
    // still give null. Every failure ends in the log message below, with no node added.
    auto* measurement = payload && ListsDataSets(node->GetKind())
            && payload->GetSourceType() >= Types::SensorMeasurement
            && payload->GetSourceType() <= Types::DataParameterLast
        ? dynamic_cast<ZData::IDataMeasurement*>(payload)
        : nullptr;
    if (!measurement) {
        qDebug().noquote() << QStringLiteral(
            "ZDataRepository::ConstructDataSummaryGroup: Unexpected data summary type %1 in data summary "
            "for data set.")
                                  .arg(node->GetKind());
        return;
    }
    QList<ZDataSet*> dataSets;
    measurement->GetDataSets(dataSets, dataSetFilter);
    for (ZDataSet* dataSet : qAsConst(dataSets))
        static_cast<ZDataSummary*>(node->Create(DataSetsKind))->SetDataSet(dataSet, dataSet->GetName());
}

void ZDataRepository::AddSummaryCalculations(ZDataSummary* node, const ZDataSummaryDefinition* child,
    int32_t mode, int32_t dataSetFilter, int32_t genericType, int32_t unit, const QList<int32_t>& excluded)
{
    // Immediate calculations have no calculation object in this program yet, so none is shown as a
    // calculation and the group of the others is never made.
    if (child->GetKind() == ImmediateCalculationsKind)
        return;
    // The node is made before any source is tested, so it is there even if no calculation matches.
    auto* calculations = static_cast<ZDataSummary*>(node->Create(CalculationsKind));
    for (ZDataSource* source : QList<ZDataSource*>(mSources)) {
        const int32_t type = source->GetDataSourceType();
        // The asked unit is not tested at this level. It is just passed on to the entries below.
        if (source->IsDeleted() || !PassesLooseVisibility(*source, mode)
            || (type != Types::ModelRange && type != Types::Calculation)
            || excluded.contains(source->GetGenericType())
            || (genericType != -1 && source->GetGenericType() != genericType))
            continue;
        ConstructDataSummaryGroup(
            MakeSourceNode(calculations, source), child, mode, dataSetFilter, genericType, unit, excluded);
    }
}

void ZDataRepository::AddSummaryConstants(ZDataSummary* node, const ZDataSummaryDefinition* child,
    int32_t mode, int32_t dataSetFilter, int32_t genericType, int32_t unit, const QList<int32_t>& excluded)
{
    // The text of the parent node stands for the unit name when PassesMatch compares custom units.
    const QString nodeText = node->GetDisplayText();
    const auto passes = [&](const ZDataSource* source, int32_t type) {
        return !source->IsDeleted() && source->GetDataSourceType() == type
            && PassesLooseVisibility(*source, mode) && PassesMatch(*source, genericType, unit, nodeText);
    };
    // Returning before the node is made avoids an empty group when no constant passes.
    if (std::none_of(mSources.cbegin(), mSources.cend(),
            [&](const ZDataSource* source) { return passes(source, Types::ExperimentalConstant); }))
        return;
    const int32_t kind = child->GetKind();
    auto* group = static_cast<ZDataSummary*>(node->Create(kind));
    for (ZDataSource* source : QList<ZDataSource*>(mSources)) {
        // The exclusion list applies to the immediate calculations alone. Constants are judged by
        // type, visibility, generic type and unit.
        const bool listed = kind == ConstantsKind
            ? passes(source, Types::ExperimentalConstant)
            : (passes(source, Types::ImmediateCalculation) && !excluded.contains(source->GetGenericType()));
        if (!listed)
            continue;
        ConstructDataSummaryGroup(
            MakeSourceNode(group, source), child, mode, dataSetFilter, genericType, unit, excluded);
    }
}

// Builds the video analysis group. Video source entries become one node per video, and entries of
// other kinds become plain child nodes that are filled by the usual recursion.
void ZDataRepository::AddSummaryVideoAnalyses(ZDataSummary* node, const ZDataSummaryDefinition* child,
    int32_t mode, int32_t dataSetFilter, int32_t genericType, int32_t unit, const QList<int32_t>& excluded)
{
    auto* group = static_cast<ZDataSummary*>(node->Create(VideoAnalysisGroupKind));
    for (int i = 0; i < child->GetCount(); ++i) {
        const ZDataSummaryDefinition* inner = child->EntryAt(i);
        if (!inner)
            continue;
        if (inner->GetKind() != VideoSourceKind) {
            auto* made = static_cast<ZDataSummary*>(group->Create(inner->GetKind()));
            if (made)
                ConstructDataSummaryGroup(made, inner, mode, dataSetFilter, genericType, unit, excluded);
            continue;
        }
        // One node per video source that has an analysis of the asked generic type, in the order of
        // their first analyses.
        QList<Korvel::IVideoSensor*> listed;
        for (ZDataSource* source : qAsConst(mSources)) {
            Korvel::IVideoSensor* video = nullptr;
            // The order of the tests matters: video is set just when the first one succeeds. The
            // second one keeps a video with several analyses from being listed again.
            if (!IsListedVideoAnalysis(*source, mode, excluded, video) || listed.contains(video))
                continue;
            // The question is put to the video as a whole and not to this one analysis. If its
            // first analysis has type 2, its second type 5, and 5 is asked for, the node is made
            // at the first one and keeps that place in the order.
            if (genericType != -1 && !HasVideoAnalysisOfType(video, mode, genericType, excluded))
                continue;
            listed.append(video);
            auto* videoNode = static_cast<ZDataSummary*>(group->Create(VideoSourceKind));
            // Stores the video sensor as the node's owner, which AddSummaryVideoSourceAnalyses
            // reads back to select the analyses.
            videoNode->SetSourceOwner(video, QString());
            ConstructDataSummaryGroup(videoNode, inner, mode, dataSetFilter, genericType, unit, excluded);
        }
    }
}

void ZDataRepository::AddSummaryParameters(ZDataSummary* node, int32_t kind)
{
    // The node is made before the manager is asked for, so it is present, though empty, when there
    // is no manager.
    auto* parameters = static_cast<ZDataSummary*>(node->Create(kind));
    ZDataParameterManager* manager = GetDataParameterManager();
    if (!manager)
        return;
    const int32_t group = kind == TrialParametersKind ? SummaryTrialGroup : SummaryRunGroup;
    QList<QUuid> ids;
    manager->GetParameterIds(group, ids);
    for (const QUuid& id : qAsConst(ids)) {
        int32_t parameterGroup = 0;
        QString name;
        int32_t attributes = 0;
        // User-defined parameters are left out, as are ids the manager cannot describe.
        if (manager->GetParameterInfo(id, parameterGroup, name, attributes) != DataParameterCodes::Done
            || (attributes & DataParameterCodes::UserDefined))
            continue;
        auto record = std::make_unique<ZDataParameterRecord>();
        record->mName = name;
        // The group that was asked for is stored, not the one the manager reported for the
        // parameter.
        record->mParameterGroup = group;
        record->mId = id;
        // The record's ownership passes to the new node.
        static_cast<ZDataSummary*>(parameters->Create(ParameterKind))->SetParameter(std::move(record));
    }
}

// Lists the sources that belong below a node, as decided by the node's kind and not by the
// entry's. Each source found gets a node, which is then filled from the entry's own children.
void ZDataRepository::AddSummarySources(ZDataSummary* node, const ZDataSummaryDefinition* child, int32_t mode,
    int32_t dataSetFilter, int32_t genericType, int32_t unit, const QList<int32_t>& excluded)
{
    const int32_t kind = node->GetKind();
    const bool bySensor = kind == SensorsKind || kind == PlainSensorsKind || kind == ManagerSensorKind;
    // Video source nodes and their hidden group select by video sensor, which needs the owner
    // lookup of the other method.
    if (kind == VideoSourceKind || kind == HiddenSourcesKind) {
        AddSummaryVideoSourceAnalyses(node, child, mode, dataSetFilter, genericType, unit, excluded);
        return;
    }
    if (kind == WirelessItemsKind) {
        // The hub's second list has no item to list (see ConstructDataSummaryGroup).
        return;
    }
    // The root is included and lists sources of all types. Every other kind needs a sensor, a
    // single type or one of the three multi-type groups.
    const bool listsSources = kind == ZDataSummaryDefinition::RootKind || bySensor || TypeOfGroup(kind) != 0
        || kind == CalculationGroupKind || kind == TrialParameterGroupKind || kind == RunParameterGroupKind;
    if (!listsSources) {
        qDebug().noquote() << QStringLiteral(
            "ZDataRepository::ConstructDataSummaryGroup: Unexpected data summary type %1 in data "
            "summary")
                                  .arg(kind);
        return;
    }
    const QString nodeText = node->GetDisplayText();
    // The two visibility tests combine: mode 0 gives visible sources that are not hidden, mode 1
    // invisible ones that are not hidden, mode 2 both of these, and mode 3 or higher every source
    // that is not deleted.
    const auto passes = [&](ZDataSource* source) {
        return !source->IsDeleted() && PassesVisibility(*source, mode) && PassesHidden(*source, mode)
            && PassesMatch(*source, genericType, unit, nodeText)
            && !excluded.contains(source->GetGenericType());
    };
    QList<ZDataSource*> listed;
    // The master time measurements lead their group.
    if (kind == ClockGroupKind) {
        // Time comes before date-time. The visibility tests are left out on purpose of this list:
        // the masters appear in every mode as long as type, unit and exclusions fit.
        for (ZDataSource* master :
            { static_cast<ZDataSource*>(mMasterTime), static_cast<ZDataSource*>(mMasterDateTime) }) {
            if (master && !master->IsDeleted() && PassesMatch(*master, genericType, unit, nodeText)
                && !excluded.contains(master->GetGenericType()))
                listed.append(master);
        }
    }
    // While AddSummarySensors runs, a sensor node gets its own short list, which is empty for a
    // sensor without measurements. Otherwise all sources are candidates and the sensor test in the
    // loop picks the right ones.
    const QList<ZDataSource*> candidates
        = bySensor && gSourcesBySensor ? gSourcesBySensor->value(node->GetSensor()) : mSources;
    for (ZDataSource* source : candidates) {
        // The masters were dealt with above. Without this test they would be listed twice.
        if (kind == ClockGroupKind && (source == mMasterTime || source == mMasterDateTime))
            continue;
        if (!passes(source))
            continue;
        const int32_t type = source->GetDataSourceType();
        if (bySensor) {
            // Compares with the node's sensor even when the index was used, so the outcome is the
            // same on both paths.
            if (type != Types::SensorMeasurement || SensorOf(*source) != node->GetSensor())
                continue;
        } else if (kind != ZDataSummaryDefinition::RootKind && !GroupListsType(kind, type)) {
            continue;
        }
        listed.append(source);
    }
    for (ZDataSource* source : qAsConst(listed))
        ConstructDataSummaryGroup(
            MakeSourceNode(node, source), child, mode, dataSetFilter, genericType, unit, excluded);
}

// Decides whether a source is an analysis that the mode and the exclusions let through, and hands
// out its video sensor. The generic type and unit are left to the callers. video is written just
// when the result is true, so it must not be read after false.
bool ZDataRepository::IsListedVideoAnalysis(
    ZDataSource& source, int32_t mode, const QList<int32_t>& excluded, Korvel::IVideoSensor*& video) const
{
    if (source.IsDeleted() || source.GetDataSourceType() != Types::VideoAnalysisMeasurement
        || !PassesVisibility(source, mode) || !PassesHidden(source, mode)
        || excluded.contains(source.GetGenericType()))
        return false;
    auto* analysis = dynamic_cast<ZData::IVideoAnalysisMeasurement*>(source.GetDataSourceInterface());
    if (!analysis)
        return false;
    video = analysis->GetVideoSensor();
    return true;
}

// Applies the same listing rules as the node it is asked for, so an analysis that the mode or the
// exclusions suppress cannot justify a video node.
bool ZDataRepository::HasVideoAnalysisOfType(
    Korvel::IVideoSensor* video, int32_t mode, int32_t genericType, const QList<int32_t>& excluded) const
{
    for (ZDataSource* source : qAsConst(mSources)) {
        Korvel::IVideoSensor* own = nullptr;
        if (IsListedVideoAnalysis(*source, mode, excluded, own) && own == video
            && source->GetGenericType() == genericType)
            return true;
    }
    return false;
}

void ZDataRepository::AddSummaryVideoSourceAnalyses(ZDataSummary* node, const ZDataSummaryDefinition* child,
    int32_t mode, int32_t dataSetFilter, int32_t genericType, int32_t unit, const QList<int32_t>& excluded)
{
    // The hidden sources' group lists the hidden analyses of the video source node above it.
    const ZDataSummary* videoNode = node;
    // The hidden group holds no video itself. Its owner, set in ConstructDataSummaryGroup, is the
    // node above it.
    if (node->GetKind() == HiddenSourcesKind)
        videoNode = node->GetGroup() ? node->GetGroup()->mOwner : nullptr;
    // A hidden group placed under anything but a video source has no video to select by and stays
    // empty.
    if (!videoNode || videoNode->GetKind() != VideoSourceKind)
        return;
    // The cast is unchecked and relies on the kind test above, since AddSummaryVideoAnalyses
    // stores an IVideoSensor in each node of that kind.
    const auto* video = static_cast<const Korvel::IVideoSensor*>(videoNode->GetSourceOwner());
    const QString nodeText = node->GetDisplayText();
    QList<ZDataSource*> listed;
    for (ZDataSource* source : qAsConst(mSources)) {
        Korvel::IVideoSensor* own = nullptr;
        // Analyses of other videos are skipped by comparing sensor pointers, not names.
        if (!IsListedVideoAnalysis(*source, mode, excluded, own) || own != video)
            continue;
        // Below the hidden group just the generic type counts, and the unit is not compared.
        // Directly below the video both must match.
        const bool matches = node->GetKind() == HiddenSourcesKind
            ? genericType == -1 || source->GetGenericType() == genericType
            : PassesMatch(*source, genericType, unit, nodeText);
        if (matches)
            listed.append(source);
    }
    for (ZDataSource* source : qAsConst(listed))
        ConstructDataSummaryGroup(
            MakeSourceNode(node, source), child, mode, dataSetFilter, genericType, unit, excluded);
}
