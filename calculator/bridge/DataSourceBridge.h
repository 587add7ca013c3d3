#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZCalcSymbolBinding.h"
#include "calculator/tree/ZCalcNodeList.h"

#include <QList>
#include <QString>
#include <QUuid>
#include <QVector>
#include <QtGlobal>

#include <functional>

struct ASTNode;
struct ZCalcSymbol;
class ZDataValue;
class ZNumberFormatter;

namespace ZCalculationSupport {
class ICalculationExpression;
}
namespace ZCalcParserLib {
class IImportRepository;
}
namespace ZData {
class IDataSource;
}

// The calculator's one road to the experiment's data sources: look-ups, the creation and deletion of
// the sources that calculation lines own, handing expressions to them and commanding them. Everything
// goes through the calculation services the repository registers; without them nothing is found and
// nothing is made. The functions keep no state. Main thread only.
namespace DataSourceBridge {

// Source type codes of the calculated sources.
enum : qint32 {
    ImmediateCalculationType = 101,
    UserEnteredType = 1001,
    ModelRangeType = 1005,
    DataCalculationType = 1007,
    RunParameterCalculationType = 1016,
    TrialParameterCalculationType = 1017
};

// The importers asked for what the repository does not know, in order; the calculation manager sets
// them while an import runs. Not owned.
void SetImportRepositories(const QList<ZCalcParserLib::IImportRepository*>& importers);
const QList<ZCalcParserLib::IImportRepository*>& GetImportRepositories();

ZData::IDataSource* GetDataSource(const QUuid& sourceId);
// The EUID of the calculated source with that long name, else of the one named in double quotes; null
// when neither is a calculated source.
QUuid FindCalculatedSourceId(const QString& name);
// The run's name from the run parameters; false, with the text empty, when nobody knows it.
bool GetRunName(qint32 runNumber, QString& text);
bool GetSourceType(const QUuid& sourceId, qint32& type);
// The measurement's run count with its flag; 0 and a cleared flag when nobody knows the source.
qint32 QuerySourceRuns(const QUuid& sourceId, bool& flag);
bool IsCalculatedType(qint32 type);
// 1 immediate calculation, 2 data calculation, 3 model range; 3 more with the flag; 0 otherwise.
qint32 GetCalculationClass(const QUuid& sourceId, bool flag);
// True for a measurement type, with the flag set for a model range.
bool GetSourceKind(const ZData::IDataSource* source, bool& modelRange);
// 1 when the source's long name is the symbol's name, 2 when that of the symbol's own source is, else 0.
qint32 MatchSourceName(const QUuid& sourceId, const ZCalcSymbol* symbol);
bool GetSourceFormatter(const QUuid& sourceId, ZNumberFormatter& formatter);
bool FormatSourceValue(const QUuid& sourceId, const ZDataValue& value, QString& text);

// The source a new calculation line needs: a data calculation when the formula reads data, a model range
// for a range formula, an immediate calculation otherwise; null when the repository makes none.
// With a non-null id, a single value or series takes that id (a model range always gets a new one).
ZData::IDataSource* CreateBoundDataSource(const QString& name, qint32 resultKind, ASTNode* root,
    qint32 expressionFlags, qint32 referenceFlags, bool registerSource, const QUuid& id = QUuid());
// Registers the source and gives an assigned symbol its id; the id, null for no source.
QUuid RegisterAndGetId(ZData::IDataSource* source, ASTNode* root);
ZData::IDataSource* RestoreDataSource(const QUuid& sourceId);
bool UndeleteDataSource(const QUuid& sourceId);
// A calculated source first lets go of its expression; false for a null id.
bool DeleteDataSource(const QUuid& sourceId, bool keepForUndo);

ZData::IDataSource* AttachSourceToExpression(
    const QUuid& sourceId, ZCalculationSupport::ICalculationExpression* expression, bool restart);
// An expression without a tree hides its source.
void BindExpressionToSource(
    ZData::IDataSource* source, ZCalculationSupport::ICalculationExpression* expression, bool hasTree);
bool RebindDataSourceExpression(
    const QUuid& sourceId, const QUuid& ownSourceId, const char* name, bool flag, bool keepName);
// One binding per distinct source, unit and data set of the inputs; each input node becomes a data
// input (evalState 3) holding its binding's position.
void BuildSymbolBindings(const ZCalcNodeList& inputs, QVector<ZCalcSymbolBinding>& bindings);

bool StopCalculation(const QUuid& sourceId);
// Runs the task (freeing what the source's calculation evaluates) once that calculation no longer
// reads it: at once unless a stop left a row of it running.
void RunWhenCalculationEnds(const QUuid& sourceId, std::function<void()> task);
ZData::IDataSource* RecalculateSource(const QUuid& sourceId);
ZData::IDataSource* RecalculateModelRange(const QUuid& sourceId);
bool RecalculateCommonSource(const QUuid& sourceId);
bool SetCalculationOption(qint32 value, const QUuid& sourceId);
bool RenameDataSource(const QUuid& sourceId, const QString& name);
bool CopyUnitFrom(const QUuid& sourceId, ZData::IDataSource* target);

bool NeedsHistory(quint32 checkFlags, quint32 referenceFlags);
bool ReadsData(quint32 referenceFlags);
bool HasThirdByte(quint32 flags);

} // namespace DataSourceBridge
