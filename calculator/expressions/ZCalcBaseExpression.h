#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZCalcSymbolBinding.h"

#include <QUuid>
#include <QVector>
#include <QtGlobal>

#include <memory>
#include <vector>

struct ASTNode;
class CalculationDataReader;
class ZCalcTransformBinding;
class ZDataValue;
namespace ZData {
class IDataSource;
}

// What every evaluable formula has: a tree, the data source that shows its values, the bindings of its
// data inputs and the angle mode it evaluates under. The evaluations answer the evaluator's status
// codes; 4 before the first usable check (no angle mode yet). Runs on the caller's thread, no locks.
class ZCalcBaseExpression
{
public:
    ZCalcBaseExpression() = default;
    virtual ~ZCalcBaseExpression();
    ZCalcBaseExpression(const ZCalcBaseExpression&) = delete;
    ZCalcBaseExpression& operator=(const ZCalcBaseExpression&) = delete;

    // rows: values handed in directly (may be null). result[0] x, result[1] y on status 0 or 2;
    // 5 when the index lies outside both the reader and the rows.
    virtual int EvaluateAtIndex(const QUuid& runId, int index, CalculationDataReader* reader,
        const QVector<ZDataValue>* rows, bool indexAsValue, ZDataValue result[2]);
    virtual int EvaluateWithParameters(
        const ZDataValue& x, const std::vector<double>* parameters, ZDataValue& y);
    virtual int EvaluateAtValue(const ZDataValue& x, ZDataValue& y);
    // Evaluates with the first data source's value set to v and writes the result back into v.
    virtual void EvaluateWithSourceValue(double& v);
    virtual ZCalcTransformBinding* GetTransformBinding() const { return nullptr; }

    ASTNode* GetTree() const { return mTree; }
    ZData::IDataSource* GetDataSource() const { return mDataSource; }
    const QUuid& GetDataSourceIdValue() const { return mDataSourceId; }
    int GetIndependentColumn() const { return mIndependentColumn; }
    bool HasAngleFlag() const { return mAngleFlag != nullptr; }

    // Bindings.
    void GetSymbolBindings(QVector<ZCalcSymbolBinding>& out) const { out = mBindings; }
    const QVector<ZCalcSymbolBinding>& GetBindings() const { return mBindings; }
    bool GetBinding(int pos, ZCalcSymbolBinding& out) const;
    void SetIndependentInput(int pos, const QUuid& sourceId, int column);
    void ClearIndependentInput(int pos, const QUuid& sourceId, int column);
    void ReplaceDataSetId(int pos, const QUuid& sourceId, const QUuid& oldId, const QUuid& newId);
    // Copies the columns entry by entry; a list longer than the bindings copies what fits and answers
    // false.
    bool SetColumns(const QVector<ZCalcSymbolBinding>& columns);
    void CollectDataSetBindings(QVector<ZCalcSymbolBinding>& out) const;

protected:
    void EnsureAngleFlag(bool degrees);

    ASTNode* mTree = nullptr;
    ZData::IDataSource* mDataSource = nullptr;
    QUuid mDataSourceId;
    int mIndependentColumn = -1;
    std::unique_ptr<quint8> mAngleFlag;
    QVector<ZCalcSymbolBinding> mBindings;
};
