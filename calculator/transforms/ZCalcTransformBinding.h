#pragma once
#include <QUuid>
#include <QVector>
#include <QtGlobal>

#include <map>

struct ASTNode;
struct ZCalcEvaluationContext;
struct ZCalcSymbol;
struct ZCalcTransformPoint;
class ZCalcFunctionBaseTransform;
class ZDataValue;

// What turns one series-function call of a tree into a transform: the call's arguments, the transform
// built for them and one copy of it per run for the transforms that keep running state. Owned by its
// Xform node. Threading: one expression tree with its bindings and transforms is evaluated by one
// thread at a time; no locks.
class ZCalcTransformBinding
{
public:
    // The largest smooth width, previous or diff count, avgfilter block or derivative span accepted:
    // these literals size buffers, so larger ones are refused rather than allocated.
    static constexpr int MaxCountArgument = 999999;

    // Builds the transform of a FunctionCall node; any other node, or a call that fits no transform,
    // leaves the binding without one (HasTransform false).
    ZCalcTransformBinding(qint32 expressionKind, ASTNode* node);
    ~ZCalcTransformBinding();
    ZCalcTransformBinding(const ZCalcTransformBinding&) = delete;
    ZCalcTransformBinding& operator=(const ZCalcTransformBinding&) = delete;

    // Builds the prototype for the id from the argument nodes in written order.
    void CreateTransform(qint32 functionId, const QVector<ASTNode*>& arguments);
    bool HasTransform() const { return mPrototype && mSeriesArgument; }
    // The transform serving the run: the prototype, or the run's own copy; null without a transform.
    ZCalcFunctionBaseTransform* TransformForSeries(const QUuid& runId);

    int ProcessPoint(
        const QUuid& runId, quint32 row, const ZCalcTransformPoint& in, ZCalcTransformPoint& out);
    int ProcessPointWithX(const QUuid& runId, quint32 row, const ZDataValue& x, const ZCalcTransformPoint& in,
        ZCalcTransformPoint& out);
    int ProcessSeries(const QUuid& runId, const quint8* angleMode, ZCalcEvaluationContext* context,
        const ZCalcTransformPoint& in, ZCalcTransformPoint& out);

    // Asked on every row: answered from what the prototype said when it was built.
    bool NeedsWholeSeries() const { return mWholeSeries; }
    bool NeedsIndependentValue() const { return mIndependentValue; }
    bool CanEvaluateInline() const;
    bool GetRestartIndex(const QUuid& runId, quint32 changedRow, int& restartRow);

    const char* FunctionName() const;
    qint16 FunctionTokenSet() const;
    qint32 FunctionId() const;

    // Destroys every per-run copy.
    void ClearSeriesInstances();
    // Destroys the run's copy, so a deleted run's state is released.
    void ForgetSeries(const QUuid& runId);
    int SeriesInstanceCount() const { return static_cast<int>(mSeriesInstances.size()); }

    ZCalcSymbol* mFunctionSymbol = nullptr;
    ASTNode* mSeriesArgument = nullptr;
    ASTNode* mIndependentArgument = nullptr;
    // Set by CreateTransform only, which keeps the answers of NeedsWholeSeries and NeedsIndependentValue.
    ZCalcFunctionBaseTransform* mPrototype = nullptr;
    std::map<QUuid, ZCalcFunctionBaseTransform*> mSeriesInstances;
    QUuid mPrecomputedSourceId;
    qint32 mPrecomputedFlags = 0;
    qint32 mContextKind = 0;

private:
    // The run served last and its copy: rows of one run come one after another, so the map is asked
    // once per run rather than once per row.
    QUuid mLastRunId;
    ZCalcFunctionBaseTransform* mLastInstance = nullptr;
    bool mWholeSeries = false;
    bool mIndependentValue = false;
};

// Appends the arguments below an ArgList chain in written order.
void CollectArguments(ASTNode* node, QVector<ASTNode*>& arguments);
// The value of a literal, a bound name, or a sign or parentheses around one; false for anything else.
bool ReadConstantArgument(const ASTNode* node, double& value);
