/*
 * Free functions through which calculator code works on data sources by id: they find the source
 * through the current services, check its type code, cast it to the interface needed and call
 * that. A missing service, null id or unsuitable type gives null, false, zero or a null id.
 * Queries for type, runs and data sets go on to the import repositories when the services do not
 * know the source. Registration writes a source's id into the expression tree's symbol, and
 * BuildSymbolBindings later reads such ids to give each input node its slot.
 */
#include "calculator/bridge/DataSourceBridge.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ICalculationMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ICommonCalculationSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/IModelRangeMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ICalculationSourceServices.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ISingleValueDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "calculator/bridge/IImportRepository.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/transforms/ZCalcTransformBinding.h"
#include "calculator/tree/ASTNode.h"

namespace DataSourceBridge {

namespace {

// Borrowed pointers: nothing here deletes them, so each must stay valid until the list is
// replaced. They are asked in list order, the first that knows the answer wins, and null entries
// are skipped.
QList<ZCalcParserLib::IImportRepository*> gImporters;

ICalculationSourceServices* Services()
{
    return ICalculationSourceServices::Current();
}

// A missing source has type 0, which lets callers test the type without a null check of their own.
qint32 TypeOf(const ZData::IDataSource* source)
{
    return source ? source->GetSourceType() : 0;
}

bool IsDataCalculationType(qint32 type)
{
    return type == DataCalculationType || type == RunParameterCalculationType
        || type == TrialParameterCalculationType;
}

// The type code is tested before the cast, so a source that offers the interface but has another
// type is not treated as calculated. Null comes back for a null source too.
ZData::ICommonCalculationSource* HolderOf(ZData::IDataSource* source)
{
    return source && IsCalculatedType(source->GetSourceType())
        ? dynamic_cast<ZData::ICommonCalculationSource*>(source)
        : nullptr;
}

ZData::ICalculationMeasurement* DataCalculationOf(const QUuid& sourceId)
{
    ZData::IDataSource* source = GetDataSource(sourceId);
    return IsDataCalculationType(TypeOf(source)) ? dynamic_cast<ZData::ICalculationMeasurement*>(source)
                                                 : nullptr;
}

// Does nothing for a null source or one that is not calculated, so callers pass on lookup results
// unchecked.
void SetHolderExpression(ZData::IDataSource* source, ZCalculationSupport::ICalculationExpression* expression,
    bool recompute, bool keepData)
{
    if (ZData::ICommonCalculationSource* holder = HolderOf(source))
        holder->SetExpression(expression, recompute, keepData);
}

// The selector node carries the group in its left integer and the number in its right one. Once
// the services have a measurement for the source their answer is final, even a null id; the
// importers are asked only when there is none.
QUuid LookUpDataSetId(const QUuid& sourceId, const ASTNode* selector)
{
    const qint32 group = selector->left.integer;
    const qint32 number = selector->right.integer;
    if (ICalculationSourceServices* services = Services()) {
        if (services->GetMeasurement(sourceId))
            return services->GetDataSetId(sourceId, group, number);
    }
    for (ZCalcParserLib::IImportRepository* importer : gImporters) {
        QUuid id;
        if (importer && importer->FindImportedDataSetByGroup(sourceId, group, number, id))
            return id;
    }
    return QUuid();
}

} // namespace

void SetImportRepositories(const QList<ZCalcParserLib::IImportRepository*>& importers)
{
    gImporters = importers;
}

const QList<ZCalcParserLib::IImportRepository*>& GetImportRepositories()
{
    return gImporters;
}

// A null id is turned away before the services are asked, so it cannot match a source.
ZData::IDataSource* GetDataSource(const QUuid& sourceId)
{
    ICalculationSourceServices* services = Services();
    return services && !sourceId.isNull() ? services->GetDataSource(sourceId) : nullptr;
}

QUuid FindCalculatedSourceId(const QString& name)
{
    ICalculationSourceServices* services = Services();
    if (!services || name.isEmpty())
        return QUuid();
    const int longName = 2;
    ZData::IDataSource* source = services->FindSourceByName(name, longName);
    // Tries the name again in double quotes: after Speed has found nothing, "Speed" is looked up
    // with the quotes as part of the name. A source found under the plain name ends the search, so
    // if that one is not calculated the result is a null id.
    if (!source)
        source = services->FindSourceByName(QLatin1Char('"') + name + QLatin1Char('"'), longName);
    return source && IsCalculatedType(source->GetSourceType()) ? source->GetEUID() : QUuid();
}

bool GetRunName(qint32 runNumber, QString& text)
{
    // Cleared first, so no text from an earlier call is left when there are no services.
    text.clear();
    ICalculationSourceServices* services = Services();
    return services && services->GetRunNameOfNumber(runNumber, text);
}

bool GetSourceType(const QUuid& sourceId, qint32& type)
{
    if (ZData::IDataSource* source = GetDataSource(sourceId)) {
        type = source->GetSourceType();
        return true;
    }
    // Reached only for ids the services do not know; an importer that recognises the id fills in
    // the type itself.
    for (ZCalcParserLib::IImportRepository* importer : gImporters) {
        if (importer && importer->IsKnownSource(sourceId, type))
            return true;
    }
    return false;
}

// Counts the recorded data sets of a source and gives its measurement flag. A source known to the
// services that is not a measurement gives 0 at once, without a look at the importers.
qint32 QuerySourceRuns(const QUuid& sourceId, bool& flag)
{
    flag = false;
    if (GetDataSource(sourceId)) {
        // Services() cannot be null here, since GetDataSource has just found a source through it.
        ZData::IDataMeasurement* measurement = Services()->GetMeasurement(sourceId);
        if (!measurement)
            return 0;
        flag = measurement->GetMeasurementFlag();
        return measurement->CountDataSets(ZData::IDataMeasurement::SelectRecorded);
    }
    for (ZCalcParserLib::IImportRepository* importer : gImporters) {
        qint32 runs = 0;
        if (importer && importer->GetSourceRunInfo(sourceId, runs, flag))
            return runs;
    }
    // An importer that answered false may still have written to flag, so it is reset.
    flag = false;
    return 0;
}

bool IsCalculatedType(qint32 type)
{
    return type == ImmediateCalculationType || type == ModelRangeType || IsDataCalculationType(type);
}

// Gives 1 for an immediate calculation, 2 for a data calculation and 3 for a model range, plus 3
// when flag is set: a flagged data calculation gives 2 + 3 = 5. Any other type gives 0 with or
// without the flag.
qint32 GetCalculationClass(const QUuid& sourceId, bool flag)
{
    const qint32 type = TypeOf(GetDataSource(sourceId));
    qint32 calculationClass = 0;
    if (type == ImmediateCalculationType)
        calculationClass = 1;
    else if (IsDataCalculationType(type))
        calculationClass = 2;
    else if (type == ModelRangeType)
        calculationClass = 3;
    return calculationClass != 0 && flag ? calculationClass + 3 : calculationClass;
}

bool GetSourceKind(const ZData::IDataSource* source, bool& modelRange)
{
    const qint32 type = TypeOf(source);
    // Both ends belong to the range, so 1000 and 1017 pass and 1018 does not. On false modelRange
    // keeps the caller's value, and a null source, being type 0, ends here as well.
    if (type < 1000 || type > 1017)
        return false;
    modelRange = type == ModelRangeType;
    return true;
}

// Gives 1 when the source given bears the symbol's name, 2 when only the source of the symbol's
// own id does, and 0 otherwise. The comparison is exact, including case.
qint32 MatchSourceName(const QUuid& sourceId, const ZCalcSymbol* symbol)
{
    if (!symbol || !symbol->name || !*symbol->name)
        return 0;
    const QString name = QString::fromUtf8(symbol->name);
    if (ZData::IDataSource* source = GetDataSource(sourceId); source && source->GetLongName() == name)
        return 1;
    if (ZData::IDataSource* own = GetDataSource(symbol->id); own && own->GetLongName() == name)
        return 2;
    return 0;
}

bool GetSourceFormatter(const QUuid& sourceId, ZNumberFormatter& formatter)
{
    ZData::IDataSource* source = GetDataSource(sourceId);
    if (!source)
        return false;
    formatter = source->GetNumberFormatter();
    return true;
}

// When the source is not found, text is left as it was.
bool FormatSourceValue(const QUuid& sourceId, const ZDataValue& value, QString& text)
{
    ZNumberFormatter formatter;
    if (!GetSourceFormatter(sourceId, formatter))
        return false;
    text = formatter.FormatValue(value.GetValue());
    return true;
}

// Picks the kind of source from the flags, names it and registers it on request. Without
// registerSource the caller gets a source that is not yet added, and the tree's symbol keeps its
// old id.
ZData::IDataSource* CreateBoundDataSource(const QString& name, qint32 resultKind, ASTNode* root,
    qint32 expressionFlags, qint32 referenceFlags, bool registerSource, const QUuid& id)
{
    ICalculationSourceServices* services = Services();
    if (!services)
        return nullptr;
    ZData::IDataSource* source = nullptr;
    // Reading data takes precedence over the model range bit: expressionFlags 0x82 gives a data
    // calculation, 0x02 alone a model range.
    if (ReadsData(static_cast<quint32>(referenceFlags)) || (expressionFlags & 0x80)) {
        // For the result kinds 7 to 10 the id passed in is not used; these sources are created
        // with a null id.
        if (resultKind == 7 || resultKind == 9)
            source = services->NewCalculationOfType(name, RunParameterCalculationType, QUuid());
        else if (resultKind == 8 || resultKind == 10)
            source = services->NewCalculationOfType(name, TrialParameterCalculationType, QUuid());
        else if (!id.isNull())
            source = services->NewCalculationOfType(name, DataCalculationType, id);
        else
            source = services->NewCalculation(name);
    } else if (expressionFlags & 0x2) {
        source = services->NewModelRange(name, 0.0, 0.0, 0);
    } else {
        ZData::ISingleValueDataSource* single = services->NewImmediateCalculationWithId(name, id);
        // A root already reduced to a constant has its number, so the source gets its value now.
        if (single && root && root->evalState == ASTNode::CachedConstant)
            single->SetValue(ZDataValue::MakeSet(root->evalValue.number));
        source = single;
    }
    if (!source)
        return nullptr;
    // Named before it is registered, so the services receive it with its long name set.
    source->SetLongName(name);
    if (registerSource)
        RegisterAndGetId(source, root);
    return source;
}

// Adds the source, then stores its id in the symbol on the left of an assignment. MatchSourceName
// and BuildSymbolBindings find the source through that id. A tree whose root is no assignment is
// left alone, and the id is returned all the same.
QUuid RegisterAndGetId(ZData::IDataSource* source, ASTNode* root)
{
    ICalculationSourceServices* services = Services();
    if (!source || !services)
        return QUuid();
    services->AddDataSource(source);
    const QUuid id = source->GetEUID();
    if (!id.isNull() && root
        && (root->nodeType == ASTNode::Assignment || root->nodeType == ASTNode::BadAssignment)
        && root->left.symbol)
        root->left.symbol->id = id;
    return id;
}

ZData::IDataSource* RestoreDataSource(const QUuid& sourceId)
{
    return UndeleteDataSource(sourceId) ? GetDataSource(sourceId) : nullptr;
}

bool UndeleteDataSource(const QUuid& sourceId)
{
    ICalculationSourceServices* services = Services();
    return services && !sourceId.isNull() && services->UndeleteDataSource(sourceId);
}

bool DeleteDataSource(const QUuid& sourceId, bool keepForUndo)
{
    ICalculationSourceServices* services = Services();
    if (sourceId.isNull() || !services)
        return false;
    // The expression is detached while the source can still be looked up. One kept for undo
    // therefore comes back without it and has to be attached again.
    SetHolderExpression(GetDataSource(sourceId), nullptr, true, false);
    return services->DeleteDataSource(sourceId, keepForUndo);
}

// Gives a calculated source its expression and keeps its data. Null means that the source is
// missing or not calculated.
ZData::IDataSource* AttachSourceToExpression(
    const QUuid& sourceId, ZCalculationSupport::ICalculationExpression* expression, bool restart)
{
    ZData::IDataSource* source = GetDataSource(sourceId);
    const qint32 type = TypeOf(source);
    if (IsDataCalculationType(type)) {
        // The setter is told not to recompute, so a data calculation runs again only when restart
        // is set. The immediate and model range types below recompute at once and take no notice
        // of restart.
        SetHolderExpression(source, expression, false, true);
        if (restart) {
            if (auto* calculation = dynamic_cast<ZData::ICalculationMeasurement*>(source))
                calculation->Recalculate(true);
        }
        return source;
    }
    if (type == ImmediateCalculationType || type == ModelRangeType) {
        SetHolderExpression(source, expression, true, true);
        return source;
    }
    return nullptr;
}

// Unlike AttachSourceToExpression this does not keep the source's data. A source whose expression
// has no tree is hidden; with a null expression the visibility is not touched.
void BindExpressionToSource(
    ZData::IDataSource* source, ZCalculationSupport::ICalculationExpression* expression, bool hasTree)
{
    SetHolderExpression(source, expression, true, false);
    if (source && expression && !hasTree)
        source->SetVisible(false);
}

bool RebindDataSourceExpression(
    const QUuid& sourceId, const QUuid& ownSourceId, const char* name, bool flag, bool keepName)
{
    ZData::IDataSource* source = GetDataSource(sourceId);
    ZData::ICommonCalculationSource* holder = HolderOf(source);
    // A holder also proves that source is not null, which SetLongName below relies on.
    if (!holder)
        return false;
    // The type change is announced before the source is told that its calculation changed, and the
    // long name is replaced after both.
    holder->NotifySourceTypeChanging(ownSourceId, flag);
    holder->RaiseCalculationSourceChanged();
    if (name && !keepName)
        source->SetLongName(QString::fromUtf8(name));
    return true;
}

// Fills bindings with the distinct inputs and writes into each bound node the index of its entry.
// The indices hold only as long as the order of bindings is kept.
void BuildSymbolBindings(const ZCalcNodeList& inputs, QVector<ZCalcSymbolBinding>& bindings)
{
    bindings.clear();
    for (ASTNode* node : inputs) {
        if (!node)
            continue;
        QUuid id;
        const ASTNode* qualifier = nullptr;
        // Only two kinds of node name a source: a transform, through the source computed for it
        // beforehand, and a measurement reference, through its symbol. Only the reference can
        // carry a qualifier with unit and data set.
        if (node->nodeType == ASTNode::Xform) {
            if (node->left.binding)
                id = node->left.binding->mPrecomputedSourceId;
        } else if (node->nodeType == ASTNode::MeasRef && node->left.symbol) {
            id = node->left.symbol->id;
            if (node->right.node && node->right.node->nodeType == ASTNode::RefQualifier)
                qualifier = node->right.node;
        }
        // A node without an id gets no slot, and its evaluation state stays as it was.
        if (id.isNull())
            continue;
        ZCalcSymbolBinding binding;
        binding.sourceId = id;
        if (qualifier) {
            binding.unitCode = qualifier->left.integer;
            const ASTNode* selector = qualifier->right.node;
            // Without a selector the binding names no single data set; a selector that matches
            // nothing gives a null id as well.
            if (selector && selector->nodeType == ASTNode::DataSetSelector)
                binding.dataSetId = LookUpDataSetId(id, selector);
        }
        // Inputs that share an entry get the same slot. If the first and third of three inputs
        // share one, the slots are 0, 1, 0 and bindings has two entries.
        int position = 0;
        while (position < bindings.size() && !bindings[position].SharesInputWith(binding))
            ++position;
        if (position == bindings.size())
            bindings.append(binding);
        // Overwrites the node's earlier state and value, so a node must not be read as a cached
        // constant after this.
        node->evalState = ASTNode::DataInput;
        node->evalValue.slot = position;
    }
}

bool StopCalculation(const QUuid& sourceId)
{
    ZData::ICalculationMeasurement* calculation = DataCalculationOf(sourceId);
    return calculation && calculation->StopCalculations();
}

// A data calculation receives the task to run when it ends; for any other id the task runs here,
// before the function returns. Callers must be ready for both, and the task must not be empty,
// since calling an empty std::function throws.
void RunWhenCalculationEnds(const QUuid& sourceId, std::function<void()> task)
{
    if (ZData::ICalculationMeasurement* calculation = DataCalculationOf(sourceId))
        calculation->RunWhenCalculationsEnd(std::move(task));
    else
        task();
}

// Null tells the caller that the id is not a data calculation and that nothing was started.
ZData::IDataSource* RecalculateSource(const QUuid& sourceId)
{
    ZData::ICalculationMeasurement* calculation = DataCalculationOf(sourceId);
    if (!calculation)
        return nullptr;
    calculation->Recalculate(false);
    return calculation;
}

ZData::IDataSource* RecalculateModelRange(const QUuid& sourceId)
{
    ZData::IDataSource* source = GetDataSource(sourceId);
    // The type is compared before the cast, and a missing source, being type 0, fails the
    // comparison.
    auto* range
        = TypeOf(source) == ModelRangeType ? dynamic_cast<ZData::IModelRangeMeasurement*>(source) : nullptr;
    if (!range)
        return nullptr;
    range->UpdateRangeFromExpression();
    return range;
}

// Serves every calculated type through the interface they share, whereas RecalculateSource takes
// data calculations only.
bool RecalculateCommonSource(const QUuid& sourceId)
{
    ZData::ICommonCalculationSource* holder = HolderOf(GetDataSource(sourceId));
    if (!holder)
        return false;
    holder->RaiseCalculationSourceChanged();
    return true;
}

bool SetCalculationOption(qint32 value, const QUuid& sourceId)
{
    ZData::ICalculationMeasurement* calculation = DataCalculationOf(sourceId);
    if (!calculation)
        return false;
    // True says only that a calculation was found and given the value, not what came of it.
    calculation->QueryFirstRunBundle(value);
    return true;
}

bool RenameDataSource(const QUuid& sourceId, const QString& name)
{
    ZData::IDataSource* source = GetDataSource(sourceId);
    if (!source)
        return false;
    source->SetLongName(name);
    return true;
}

// False means only that the source is missing. A target that is null or refuses the type or a unit
// change is left as it is, and the answer is still true.
bool CopyUnitFrom(const QUuid& sourceId, ZData::IDataSource* target)
{
    ZData::IDataSource* source = GetDataSource(sourceId);
    if (!source)
        return false;
    const qint32 type = source->GetGenericType();
    // The test for reserved codes narrows this to 16 bits, so 65535 is tested as -1, while
    // SetGenericTypeAndUnit gets the full value.
    const qint32 unit = source->GetBaseUnit();
    if (!target || !target->CanChangeGenericType(type) || !target->CanChangeUnit())
        return true;
    // A custom type, or no type with a reserved unit code, travels as its unit text.
    if (type == 1000 || (type == 0 && IsReservedNegativeCode(static_cast<qint16>(unit))))
        target->SetGenericType(type, source->GetUnitName(), 0);
    else
        target->SetGenericTypeAndUnit(type, unit, true, 0);
    return true;
}

// True for bit 0 or bits 9 to 12 of checkFlags, or for the low byte of referenceFlags: checkFlags
// 0x0200 is enough, 0x0100 is not.
bool NeedsHistory(quint32 checkFlags, quint32 referenceFlags)
{
    return (checkFlags & 0x1) != 0 || (checkFlags & 0x1E00) != 0 || (referenceFlags & 0xFF) != 0;
}

// Only the low byte counts, so 0x0100 gives false. CreateBoundDataSource chooses a data
// calculation by this test.
bool ReadsData(quint32 referenceFlags)
{
    return (referenceFlags & 0xFF) != 0;
}

// Tests bits 16 to 23: 0x00010000 gives true, 0x01000000 false.
bool HasThirdByte(quint32 flags)
{
    return (flags & 0xFF0000) != 0;
}

} // namespace DataSourceBridge
