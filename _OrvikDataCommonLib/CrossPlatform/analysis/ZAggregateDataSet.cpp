/*
 * Builds a column whose rows are run or trial numbers, derived from a list of contained ids. The
 * list is the state that counts: adding, removing or restoring an id edits it, and Rebuild then
 * turns the whole list into rows through AppendBlock and replaces the stored ones. RunOf resolves
 * an id to its run, and the owner's source type decides whether a block holds runs or trials. Runs
 * and trials are looked up anew on each rebuild, so a change in the parameter manager shows in the
 * rows only after one.
 */
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZAggregateDataSet.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataParameterControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataSetContainer.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"

#include <QDebug>
#include <QDomElement>

#include <algorithm>

namespace {
const QString AggregateContainedElement = QStringLiteral("ContainedDataSetID");
const QString AggregateDataSetIdAttribute = QStringLiteral("DataSetID");
constexpr uint32_t AggregateNothingToDo = 15;

bool AggregateOfRunParameter(int type)
{
    return type == 1014 || type == 1016;
}

bool AggregateOfTrialParameter(int type)
{
    return type == 1015 || type == 1017;
}

// The number is stored as a set value and the flag marks it as a reference; without the flag it
// would be read as a plain number.
ZDataValue AggregateReference(uint32_t number, uint32_t flags)
{
    ZDataValue value = ZDataValue::MakeSet(double(number));
    value.AddFlags(flags);
    return value;
}
} // namespace

ZAggregateDataSet::ZAggregateDataSet(const QUuid& id, uint32_t dataGroupNumber, int dataGroup, int indVarType,
    IDataStorage* independentStorage, IDataStorage* dependentStorage, IDataSetContainer* container)
    : ZDataSet(
        id, dataGroupNumber, dataGroup, false, indVarType, independentStorage, dependentStorage, container)
{
}

int ZAggregateDataSet::OwnerSourceType()
{
    ZData::IDataMeasurement* owner = GetMeasurement();
    return owner ? owner->GetSourceType() : 0;
}

// The owner's data sets are asked first, and a match ends the search even if its group number is
// 0. A null id, or one that neither the owner nor the manager knows, gives 0.
uint32_t ZAggregateDataSet::RunOf(const QUuid& id)
{
    ZData::IDataMeasurement* owner = GetMeasurement();
    ZDataSet* dataSet = owner && !id.isNull() ? owner->GetDataSet(id) : nullptr;
    if (dataSet)
        return dataSet->GetDataGroupNumber();
    // RebuildFromRuns contains the parameter manager's run rows rather than data sets.
    ZData::IDataParameterControl* manager = ZData::IDataParameterControl::Current();
    return manager && !id.isNull() ? manager->GetRunNumber(id) : 0;
}

int ZAggregateDataSet::InsertPosition(uint32_t runNumber)
{
    for (int position = 0; position < mContainedIds.size(); ++position) {
        // Strictly larger, so an equal run goes behind those already there: with runs 1, 3, 3, 5 a
        // further 3 gets position 3.
        if (RunOf(mContainedIds.at(position)) > runNumber)
            return position;
    }
    return mContainedIds.size();
}

// Appends to both vectors in step, so they stay equally long. For a trial type, run 7 in trial 2
// adds one row with the number 2, and a run without a trial adds none. For a run type the row
// holds 7; when expanded, it is there only if the run has a trial. Any other owner type adds
// nothing.
void ZAggregateDataSet::AppendBlock(
    uint32_t run, QVector<ZDataValue>& independents, QVector<ZDataValue>& dependents)
{
    ZData::IDataParameterControl* manager = ZData::IDataParameterControl::Current();
    const int type = OwnerSourceType();
    const uint32_t trial = manager && run != 0 ? manager->GetTrialOfRun(run) : 0;
    if (AggregateOfTrialParameter(type)) {
        if (trial != 0) {
            independents.append(ZDataValue::MakeSet(double(trial)));
            dependents.append(AggregateReference(trial, ZData::AttributeReferenceRow));
        }
        return;
    }
    if (!AggregateOfRunParameter(type))
        return;
    // A run belongs to one trial at most.
    const int rows = mExpandPerTrial ? (trial != 0 ? 1 : 0) : 1;
    for (int i = 0; i < rows; ++i) {
        independents.append(ZDataValue::MakeSet(double(run)));
        dependents.append(AggregateReference(run, ZData::AttributeReferenceRow));
    }
}

// Both columns are completed before the stored rows are touched, and the block order is the order
// of the contained list. When no block yields a row, the data set is cleared instead of being
// given empty vectors.
uint32_t ZAggregateDataSet::Rebuild()
{
    QVector<ZDataValue> independents;
    QVector<ZDataValue> dependents;
    for (const QUuid& id : qAsConst(mContainedIds))
        AppendBlock(RunOf(id), independents, dependents);
    if (independents.isEmpty()) {
        Clear();
        return ZData::NoError;
    }
    return ReplaceAllValues(independents, dependents);
}

void ZAggregateDataSet::SetExpandPerTrial(bool expand)
{
    if (expand == mExpandPerTrial)
        return;
    // Set before the rebuild, because AppendBlock reads it to decide the row count.
    mExpandPerTrial = expand;
    Rebuild();
}

uint32_t ZAggregateDataSet::AddContainedDataSet(const QUuid& id)
{
    // Comes before the owner check, so an id already contained succeeds even without an owner. It
    // also keeps the list free of duplicates, on which removeOne relies.
    if (mContainedIds.contains(id))
        return ZData::NoError;
    ZData::IDataMeasurement* owner = GetMeasurement();
    if (!owner)
        return ZData::NoDataConnection;
    const uint32_t run = RunOf(id);
    // Run 0 alone is no refusal: a data set the owner has with group number 0 is taken in, and
    // sorts before the higher runs.
    if (run == 0 && !owner->GetDataSet(id))
        return AggregateNothingToDo;
    mContainedIds.insert(InsertPosition(run), id);
    return Rebuild();
}

uint32_t ZAggregateDataSet::RemoveContainedDataSet(const QUuid& id, bool remember)
{
    if (!mContainedIds.contains(id) || !GetMeasurement())
        return AggregateNothingToDo;
    mContainedIds.removeOne(id);
    if (remember)
        mRemovedIds.append(id);
    return Rebuild();
}

uint32_t ZAggregateDataSet::RestoreContainedDataSet(const QUuid& id)
{
    if (!mRemovedIds.contains(id))
        return AggregateNothingToDo;
    const uint32_t result = AddContainedDataSet(id);
    // The id stays remembered when adding fails, so that a later call can try again.
    if (result == ZData::NoError)
        mRemovedIds.removeOne(id);
    return result;
}

uint32_t ZAggregateDataSet::UpdateContainedDataSet(const QUuid& id)
{
    if (!mContainedIds.contains(id) || !mExpandPerTrial)
        return AggregateNothingToDo;
    ZData::IDataMeasurement* owner = GetMeasurement();
    if (!owner || !owner->GetDataSet(id) || RunOf(id) == 0)
        return AggregateNothingToDo;
    const int position = mContainedIds.indexOf(id);
    const uint32_t before = RowsBefore(position);
    // The rows this block has now are what is left of the stored count after the other blocks.
    // With 5 rows stored and 2 each before and after, it holds 1; if the run has since left its
    // trial, its new block has 0 rows and a rebuild follows. The other blocks are counted from the
    // present trials, not from the stored rows.
    const uint32_t now = GetCount() - RowsAfter(position) - before;
    QVector<ZDataValue> independents;
    QVector<ZDataValue> dependents;
    AppendBlock(RunOf(id), independents, dependents);
    if (uint32_t(independents.size()) == now)
        return AggregateNothingToDo;
    return Rebuild();
}

// Builds the block and counts it, so the count follows the same rules as the rows themselves. The
// position must lie within the list.
uint32_t ZAggregateDataSet::BlockRows(int position)
{
    QVector<ZDataValue> independents;
    QVector<ZDataValue> dependents;
    AppendBlock(RunOf(mContainedIds.at(position)), independents, dependents);
    return uint32_t(independents.size());
}

uint32_t ZAggregateDataSet::RowsBefore(int position)
{
    uint32_t rows = 0;
    // A position past the end counts all blocks, a negative one none.
    for (int i = 0; i < std::min(position, int(mContainedIds.size())); ++i)
        rows += BlockRows(i);
    return rows;
}

uint32_t ZAggregateDataSet::RowsAfter(int position)
{
    uint32_t rows = 0;
    // Starts behind the position's own block; -1 counts all blocks, and the last position gives 0.
    for (int i = std::max(position + 1, 0); i < mContainedIds.size(); ++i)
        rows += BlockRows(i);
    return rows;
}

uint32_t ZAggregateDataSet::RebuildFromRuns()
{
    ZData::IDataParameterControl* manager = ZData::IDataParameterControl::Current();
    if (!manager)
        return ZData::NoError;
    for (const uint32_t run : manager->GetRunNumbers()) {
        const QUuid id = manager->GetRunRowId(run);
        if (!id.isNull() && !mContainedIds.contains(id))
            mContainedIds.append(id);
    }
    // Runs even when no id was new, so that changed trials of the contained runs reach the rows
    // too.
    return Rebuild();
}

uint32_t ZAggregateDataSet::ClearAll()
{
    // Only the contained list is emptied; the remembered ids stay and can still be restored.
    mContainedIds.clear();
    if (GetCount() == 0)
        return ZData::NoError;
    return Clear();
}

void ZAggregateDataSet::Save(QDomElement& element)
{
    SaveSettings(element);
    QDomDocument document = element.ownerDocument();
    for (const QUuid& id : qAsConst(mContainedIds)) {
        QDomElement contained = document.createElement(AggregateContainedElement);
        contained.setAttribute(AggregateDataSetIdAttribute, id.toString());
        element.appendChild(contained);
    }
}

// The owner must be reachable before loading, since each id is added through AddContainedDataSet,
// which refuses without one. Each successful add rebuilds the rows, and the sorted insert sets the
// order again. An id that cannot be resolved is logged and left out, and loading goes on with the
// next.
void ZAggregateDataSet::Load(QDomElement& element)
{
    LoadSettings(element);
    mContainedIds.clear();
    Clear();
    for (QDomElement contained = element.firstChildElement(AggregateContainedElement); !contained.isNull();
         contained = contained.nextSiblingElement(AggregateContainedElement)) {
        const QUuid id(contained.attribute(AggregateDataSetIdAttribute));
        if (AddContainedDataSet(id) != ZData::NoError)
            qDebug() << "ZAggregateDataSet::Load : no data set" << id << "to contain";
    }
}
