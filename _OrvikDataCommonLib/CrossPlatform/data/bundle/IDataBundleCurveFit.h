#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZCurveFitBundleProgressEventArgs.h"

#include <QUuid>
#include <QVector>

struct ZCurveFitParameter;

namespace ZData {
class IDataCurveFitFunction;

// The face of a curve-fit bundle: one fit of a model function to the x-y rows of a source bundle,
// run on a worker thread. It has no rows of its own; GetDependentValueAt evaluates the fitted curve.
// A finished fit raises BundleDataChanged (reason ReasonCurveFitComplete), the fit thread's report
// CurveFitBundleProgress, both on the main thread. Parameter lists go by value in the function's
// parameter order. Main thread only.
class IDataBundleCurveFit : public IDataBundle2D
{
public:
    ~IDataBundleCurveFit() override = default;

    // The fit follows this bundle's data and selections from now on; null lets go of the source.
    virtual void SetSourceBundle(IDataBundle2D* source) = 0;
    // The symbol name of the source's x data source; empty without one.
    virtual QString GetIndependentSymbolName() = 0;
    // Not owned: the caller keeps the function alive while the bundle uses it.
    virtual void SetFitFunction(IDataCurveFitFunction* function) = 0;
    // Stops a running fit; the list becomes both the working and the starting list.
    virtual void SetParameters(const QVector<ZCurveFitParameter>& parameters) = 0;
    // Installs results without fitting: the working list and the status.
    virtual void SetParametersAndStatus(const QVector<ZCurveFitParameter>& parameters, int status) = 0;
    virtual QVector<ZCurveFitParameter> GetParameters() = 0;
    // Whether points whose x or y is a placeholder (0x400) are left out.
    virtual bool GetSkipMarkedPoints() = 0;
    virtual void SetSkipMarkedPoints(bool skip) = 0;
    // The minimiser's evaluation budget factor.
    virtual void SetFitPatience(int patience) = 0;
    virtual int GetFitPatience() = 0;
    // -1 without engine, 12 while a fit runs, otherwise the outcome of the last fit.
    virtual int GetFitStatus() = 0;
    virtual double GetMeanSquaredError() = 0;
    virtual double GetCorrelation() = 0;
    virtual int GetNumberOfParameters() = 0;
    virtual int GetFitType() = 0;
    virtual QUuid GetSourceBundleId() = 0;
    virtual double GetSourceTimeShift(int column) = 0;
    virtual void CancelFit() = 0;
    virtual bool IsFitRunning() = 0;
    virtual void StartFit() = 0;
    virtual void NotifyFitComplete() = 0;
    virtual void NotifyFitProgress(int progress) = 0;

    ZEvent<IDataBundleCurveFit&, ZCurveFitBundleProgressEventArgs&> CurveFitBundleProgress;
};
} // namespace ZData
