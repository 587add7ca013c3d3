// ZDataParameterManager: the instance, its groups, placeholder texts and the parameter definitions.
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZBaseReferenceCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/DataParameterCodes.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZParameterGroup.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/timers/ZTimerElapsedEventArgs.h"

namespace Codes = DataParameterCodes;

namespace {
ZDataParameterManager* gDataParameterManager = nullptr;

struct BuiltInDefinition
{
    BuiltInParameter mParameter;
    int32_t mAttributes;
};

// The built-ins of each group in the order the group defines them.
const BuiltInDefinition RunBuiltIns[] = {
    { RunNumberParameter, Codes::ReadOnly | Codes::NumberKey },
    { RunNameParameter, 0 },
    { RecordingStartParameter, Codes::ReadOnly },
    { RunStartTimeParameter, Codes::ReadOnly },
    { RunStopTimeParameter, Codes::ReadOnly },
    { SamplingRatesParameter, Codes::ReadOnly },
    { RecordingModeParameter, Codes::ReadOnly },
    { RunTrialParameter, Codes::Hidden },
    { RunCommentParameter, 0 },
};
const BuiltInDefinition TrialBuiltIns[] = {
    { TrialNumberParameter, Codes::ReadOnly | Codes::NumberKey },
    { TrialNameParameter, 0 },
};

// The built-ins at the head of the parameter order; the run's trial is never listed.
const BuiltInParameter BuiltInParameterOrder[] = { TrialNumberParameter, TrialNameParameter,
    RunNumberParameter, RunNameParameter, RunStartTimeParameter, RunStopTimeParameter,
    RecordingStartParameter, SamplingRatesParameter, RecordingModeParameter, RunCommentParameter };
} // namespace

ZDataParameterManager* ZDataParameterManager::Instance()
{
    return gDataParameterManager;
}

void ZDataParameterManager::CreateInstance()
{
    if (gDataParameterManager)
        return;
    gDataParameterManager = new ZDataParameterManager();
    // The constructor leaves both groups null, so Reset has to create them before Register hands
    // the instance to the data model.
    gDataParameterManager->Reset();
    Register(gDataParameterManager);
}

void ZDataParameterManager::DestroyInstance()
{
    ZDataParameterManager* manager = gDataParameterManager;
    // Cleared before the delete, so that Instance() already answers null while the destructor
    // runs. The registration is withdrawn only if it still points to this manager; another
    // registered one stays.
    gDataParameterManager = nullptr;
    if (manager && Current() == manager)
        Register(nullptr);
    delete manager;
}

ZDataParameterManager::ZDataParameterManager()
    : mDeliveryTimer(ZTimer::SingleShot)
{
    // The placeholders have to be filled before any group is created, because CreateRunGroup and
    // CreateTrialGroup take the names of the built-ins from this map. Its keys are fixed here;
    // later calls only change the texts.
    for (int i = 0; i < BuiltInParameterCount; ++i)
        mPlaceholders.insert(BuiltInParameterIds[i], BuiltInParameterNames[i]);
    ResetParameterOrder();
    mDeliveryTimer.Elapsed.AddHandler(ZTwoArgDelegate(this, &ZDataParameterManager::OnDeliveryTimer));
}

ZDataParameterManager::~ZDataParameterManager()
{
    // The timer is stopped and its handler removed first, so no delivery can reach a manager that
    // is half gone. The groups go before the placeholders are cleared, since they were given a
    // pointer to that map.
    mDeliveryTimer.Stop();
    mDeliveryTimer.Elapsed.RemoveHandler(ZTwoArgDelegate(this, &ZDataParameterManager::OnDeliveryTimer));
    DeleteGroups();
    mPlaceholders.clear();
    mPendingNotifications.clear();
}

// Brings the manager back to built-ins only. The reference cache is told last, when the new
// groups, the order and the empty trial lists are in place, so that it does not resolve against
// the old state.
void ZDataParameterManager::Reset()
{
    DeleteGroups();
    CreateRunGroup();
    CreateTrialGroup();
    ResetParameterOrder();
    // Lists of the runs of another experiment would place runs of this one in trials they never joined.
    mTrialRuns.clear();
    ZBaseReferenceCache::ResolveAgain();
}

void ZDataParameterManager::DeleteGroups()
{
    // Pointers to the members are listed because a unique_ptr cannot be copied into the braces.
    // Each group is emptied while its member still holds it, and a null one is skipped, so the
    // first Reset and the destructor can both call this.
    for (std::unique_ptr<ZParameterGroup>* group : { &mRunGroup, &mTrialGroup }) {
        if (*group) {
            (*group)->ClearRows();
            (*group)->ClearParameters();
            group->reset();
        }
    }
}

void ZDataParameterManager::CreateRunGroup()
{
    mRunGroup = std::make_unique<ZParameterGroup>(Codes::RunGroup, this, &mPlaceholders);
    for (const BuiltInDefinition& builtIn : RunBuiltIns) {
        const QUuid& id = BuiltInParameterIds[builtIn.mParameter];
        mRunGroup->AddParameter(id, mPlaceholders.value(id), builtIn.mAttributes, false, QVariant());
    }
}

void ZDataParameterManager::CreateTrialGroup()
{
    mTrialGroup = std::make_unique<ZParameterGroup>(Codes::TrialGroup, this, &mPlaceholders);
    for (const BuiltInDefinition& builtIn : TrialBuiltIns) {
        const QUuid& id = BuiltInParameterIds[builtIn.mParameter];
        mTrialGroup->AddParameter(id, mPlaceholders.value(id), builtIn.mAttributes, false, QVariant());
    }
}

void ZDataParameterManager::ResetParameterOrder()
{
    mParameterOrder.clear();
    for (BuiltInParameter parameter : BuiltInParameterOrder)
        mParameterOrder.append(BuiltInParameterIds[parameter]);
    // Marks where user parameters begin: the table has 10 entries, so they start at index 10, and
    // Save writes the order from there on.
    mBuiltInOrderCount = mParameterOrder.size();
}

ZParameterGroup* ZDataParameterManager::FirstDefining(
    const QUuid& id, ZParameterGroup* first, ZParameterGroup* second)
{
    for (ZParameterGroup* group : { first, second }) {
        if (group && group->HasParameter(id))
            return group;
    }
    return nullptr;
}

ZParameterGroup* ZDataParameterManager::GroupDefining(const QUuid& id) const
{
    return FirstDefining(id, mTrialGroup.get(), mRunGroup.get());
}

// Placeholder texts

void ZDataParameterManager::SetPlaceholderText(const QUuid& id, const QString& text)
{
    // An id that is not one of the built-ins is ignored rather than added.
    if (mPlaceholders.contains(id))
        mPlaceholders.insert(id, text);
}

QString ZDataParameterManager::GetPlaceholderText(const QUuid& id)
{
    return mPlaceholders.value(id);
}

// Definitions

int32_t ZDataParameterManager::RenameParameter(const QUuid& id, const QString& name)
{
    ZParameterGroup* group = GroupDefining(id);
    QString oldName;
    int32_t attributes = 0;
    // An unchanged name also ends here with NoSuchParameter, so a caller cannot tell it from an
    // unknown id by the code; in both cases no event is raised.
    if (!group || group->GetParameterInfo(id, oldName, attributes) != Codes::Done || oldName == name)
        return Codes::NoSuchParameter;
    group->SetName(id, name);
    if (ParameterRenamed.HandlerCount() > 0) {
        ZData::ZDataParameterNameChangedEventArgs args(group->GetGroupCode(), id, oldName, name);
        ParameterRenamed.Raise(*this, args);
    }
    return Codes::Done;
}

int32_t ZDataParameterManager::GetParameterName(const QUuid& id, QString& name)
{
    int32_t attributes = 0;
    const ZParameterGroup* group = GroupDefining(id);
    return group ? group->GetParameterInfo(id, name, attributes) : Codes::NoSuchParameter;
}

int32_t ZDataParameterManager::GetParameterInfo(
    const QUuid& id, int32_t& group, QString& name, int32_t& attributes)
{
    const ZParameterGroup* defining = GroupDefining(id);
    if (!defining) {
        // Callers that ignore the result still get a defined group, 4095; name and attributes keep
        // whatever they held.
        group = Codes::NoGroupCode;
        return Codes::NoSuchParameter;
    }
    group = defining->GetGroupCode();
    return defining->GetParameterInfo(id, name, attributes);
}

int32_t ZDataParameterManager::GetParameterAttributes(const QUuid& id, int32_t& attributes)
{
    QString name;
    const ZParameterGroup* group = GroupDefining(id);
    return group ? group->GetParameterInfo(id, name, attributes) : Codes::NoSuchParameter;
}

int32_t ZDataParameterManager::ChangeAttributes(const QUuid& id, int32_t set, int32_t clear)
{
    int32_t attributes = 0;
    ZParameterGroup* group = GroupDefining(id);
    if (!group || GetParameterAttributes(id, attributes) != Codes::Done)
        return Codes::NoSuchParameter;
    // Clearing is applied last, so it wins for a bit given in both masks. With attributes 0x101,
    // setting 0x200 gives 0x301, and clearing 0x100 gives 0x001.
    return group->SetAttributes(id, (attributes | set) & ~clear);
}

int32_t ZDataParameterManager::SetParameterAttributes(const QUuid& id, int32_t bits)
{
    return ChangeAttributes(id, bits, 0);
}

int32_t ZDataParameterManager::ClearParameterAttributes(const QUuid& id, int32_t bits)
{
    return ChangeAttributes(id, 0, bits);
}

// NoGroupCode asks for both groups. The groups say which ids exist and mParameterOrder says in
// which sequence, so an id absent from the order, such as the run's trial, is left out even if its
// group reports it. An unknown group code collects nothing and returns NoSuchRow with an empty
// list.
int32_t ZDataParameterManager::GetParameterIds(int32_t group, QList<QUuid>& ids)
{
    ids.clear();
    QList<QUuid> collected;
    if (mRunGroup && (group == Codes::RunGroup || group == Codes::NoGroupCode))
        mRunGroup->GetParameterIds(collected);
    if (mTrialGroup && (group == Codes::TrialGroup || group == Codes::NoGroupCode))
        mTrialGroup->GetParameterIds(collected);
    if (collected.isEmpty())
        return Codes::NoSuchRow;
    for (const QUuid& id : qAsConst(mParameterOrder)) {
        if (collected.contains(id))
            ids.append(id);
    }
    return Codes::Done;
}

int32_t ZDataParameterManager::AddRunParameter(const QUuid& id, const QString& name, int32_t attributes)
{
    if (!mRunGroup)
        return Codes::NoGroup;
    // The id enters the order before the group defines it, so a handler told of the new parameter
    // already finds it in GetParameterIds. DeleteParameter leaves the id in the order; the check
    // therefore keeps a parameter that is added again at its old place instead of listing it
    // twice.
    if (!mParameterOrder.contains(id))
        mParameterOrder.append(id);
    return mRunGroup->AddParameter(id, name, attributes, false, QVariant());
}

int32_t ZDataParameterManager::AddTrialParameter(const QUuid& id, const QString& name, int32_t attributes)
{
    if (!mTrialGroup)
        return Codes::NoGroup;
    if (!mParameterOrder.contains(id))
        mParameterOrder.append(id);
    return mTrialGroup->AddParameter(id, name, attributes, false, QVariant());
}

void ZDataParameterManager::OnGroupParameterEvent(ZData::ZDataGroupParameterEventArgs args)
{
    // The reference picks the event without copying it, so handlers attached to the member are the
    // ones called. Every group code other than TrialGroup goes to RunParameterAdded.
    auto& added = args.Group == Codes::TrialGroup ? TrialParameterAdded : RunParameterAdded;
    if (added.HandlerCount() > 0)
        added.Raise(*this, args);
}

int32_t ZDataParameterManager::DeleteParameter(const QUuid& id, bool keepForUndo)
{
    ZParameterGroup* group = GroupDefiningRunFirst(id);
    if (!group || !group->RemoveParameter(id, keepForUndo))
        return Codes::NoSuchParameter;
    // References to the parameter are resolved again before the event, so that handlers which read
    // through them see the deletion.
    ZBaseReferenceCache::ResolveAgain(id);
    if (ParameterDeleted.HandlerCount() > 0) {
        ZData::ZDataGroupParameterEventArgs args(group->GetGroupCode(), id);
        ParameterDeleted.Raise(*this, args);
    }
    DumpParameters();
    return Codes::Done;
}

int32_t ZDataParameterManager::UndeleteParameter(const QUuid& id)
{
    // The search goes through the groups' deleted parameters, not their defined ones, and asks the
    // run group first, as DeleteParameter does. An id that was deleted without keepForUndo is
    // meant to be out of reach here and gives NoSuchParameter.
    ZParameterGroup* group = nullptr;
    if (mRunGroup && mRunGroup->IsParameterDeleted(id))
        group = mRunGroup.get();
    else if (mTrialGroup && mTrialGroup->IsParameterDeleted(id))
        group = mTrialGroup.get();
    if (!group)
        return Codes::NoSuchParameter;
    group->RestoreParameter(id);
    ZBaseReferenceCache::ResolveAgain(id);
    if (ParameterUndeleted.HandlerCount() > 0) {
        ZData::ZDataGroupParameterEventArgs args(group->GetGroupCode(), id);
        ParameterUndeleted.Raise(*this, args);
    }
    DumpParameters();
    return Codes::Done;
}

// Presets

ZParameterGroup* ZDataParameterManager::GroupDefiningRunFirst(const QUuid& id) const
{
    // For an id that both groups define, presets and deletion act on the run group, whereas names
    // and attributes go through GroupDefining and act on the trial group.
    return FirstDefining(id, mRunGroup.get(), mTrialGroup.get());
}

int32_t ZDataParameterManager::SetPresetOf(
    const QUuid& id, const QUuid& presetKey, const QVariant& value, bool deferred)
{
    ZParameterGroup* group = GroupDefiningRunFirst(id);
    return group ? group->SetPreset(id, presetKey, value, deferred) : Codes::NoSuchParameter;
}

int32_t ZDataParameterManager::SetParameterPreset(
    const QUuid& id, const QUuid& presetKey, const QVariant& value)
{
    return SetPresetOf(id, presetKey, value, false);
}

int32_t ZDataParameterManager::SetParameterPresetDeferred(
    const QUuid& id, const QUuid& presetKey, const QVariant& value)
{
    return SetPresetOf(id, presetKey, value, true);
}

int32_t ZDataParameterManager::GetParameterPreset(const QUuid& id, const QUuid& presetKey, QVariant& value)
{
    const ZParameterGroup* group = GroupDefiningRunFirst(id);
    return group ? group->GetPreset(id, presetKey, value) : Codes::NoSuchParameter;
}
