#pragma once
#include <QUuid>
#include <QtGlobal>

struct ASTNode;
struct ZCalcEvaluationContext;
struct ZCalcTransformPoint;
class ZDataValue;

// The running computation of one series-function call: it takes the points of a series row by row and
// answers a point or a result code (0 a point, 1 no value at this row, 2 a single value, 5 the
// independent value is missing, 7 a row out of sequence). Made by a transform binding from the call;
// those that keep running state are copied per run. Threading: one expression tree with its bindings and
// transforms is evaluated by one thread at a time; no locks.
class ZCalcFunctionBaseTransform
{
public:
    enum ResultCode : int {
        PointProduced = 0,
        NoValue = 1,
        SingleValue = 2,
        NoIndependentValue = 5,
        OutOfSequence = 7,
        NoTransform = 8
    };

    explicit ZCalcFunctionBaseTransform(qint32 functionId)
        : mFunctionId(functionId)
    {
    }
    virtual ~ZCalcFunctionBaseTransform() = default;
    ZCalcFunctionBaseTransform(const ZCalcFunctionBaseTransform&) = delete;
    ZCalcFunctionBaseTransform& operator=(const ZCalcFunctionBaseTransform&) = delete;

    qint32 GetFunctionId() const { return mFunctionId; }

    // True when the transform keeps running state, so each run gets a copy of its own.
    virtual bool NeedsSeriesInstance(const QUuid& runId) const = 0;
    virtual bool IsCumulative() const = 0;
    virtual bool KeepsPointHistory() const = 0;
    virtual bool DependsOnPrecedingPoints() const = 0;
    // True when a row's value needs that row only.
    virtual bool CanEvaluateInline() const { return false; }
    // True when the transform reads other rows of its argument itself (ProcessSeries).
    virtual bool NeedsWholeSeries() const { return false; }
    // True when it takes the row's independent value (ProcessPointWithX).
    virtual bool NeedsIndependentValue() const { return false; }
    // After data at the changed row changed: true with the row the series must be recomputed from.
    virtual bool GetRestartIndex(quint32 changedRow, int& restartRow) const;
    // The same function and parameters with fresh running state; the caller owns it.
    virtual ZCalcFunctionBaseTransform* Clone() const = 0;
    virtual int ProcessSeries(const quint8* angleMode, ASTNode* seriesArgument,
        ZCalcEvaluationContext* context, const ZCalcTransformPoint& in, ZCalcTransformPoint& out);
    virtual int ProcessPointWithX(
        quint32 row, const ZDataValue& x, const ZCalcTransformPoint& in, ZCalcTransformPoint& out);
    virtual int ProcessPoint(quint32 row, const ZCalcTransformPoint& in, ZCalcTransformPoint& out) = 0;

protected:
    qint32 mFunctionId;
};
