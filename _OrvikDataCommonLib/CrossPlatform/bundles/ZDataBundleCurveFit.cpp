/*
 * Connects the bundle interface to a curve fit engine: setters pass the source, function,
 * parameters and options down to it, and getters read its settings and results back. A fit is set
 * up through the setters, begun with StartFit and stopped with CancelFit, while NotifyFitProgress
 * and NotifyFitComplete turn its state into events for listeners. Methods that use the engine
 * first check that it exists, and getters return a fixed default when it does not. The fitted
 * curve is read one x at a time, and selection requests yield EmptySelection.
 */
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundleCurveFit.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/ZCurveFit.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/EmptySelection.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"

#include <cmath>

// The engine receives this bundle before the constructor has finished; the base class is already
// built by then, because it is initialized first.
ZDataBundleCurveFit::ZDataBundleCurveFit(ZData::IDataBundleOwner* owner)
    : ZDataBundleRaising(owner)
    , mCurveFit(std::make_unique<ZCurveFit>(static_cast<ZData::IDataBundleCurveFit*>(this)))
{
}

ZDataBundleCurveFit::~ZDataBundleCurveFit()
{
    // unique_ptr::reset clears the pointer before it destroys the engine, so a call that comes
    // back here during the teardown finds mCurveFit null and takes the default path.
    mCurveFit.reset();
}

void ZDataBundleCurveFit::SetSourceBundle(ZData::IDataBundle2D* source)
{
    if (mCurveFit)
        mCurveFit->SetBundle(source);
}

QString ZDataBundleCurveFit::GetIndependentSymbolName()
{
    ZData::IDataBundle2D* source = mCurveFit ? mCurveFit->GetBundle() : nullptr;
    ZData::IDataSource* x = source ? source->GetInputDataSource(0) : nullptr;
    return x ? x->GetSymbolName() : QString();
}

void ZDataBundleCurveFit::SetFitFunction(ZData::IDataCurveFitFunction* function)
{
    if (mCurveFit)
        mCurveFit->SetFunction(function);
}

void ZDataBundleCurveFit::SetParameters(const QVector<ZCurveFitParameter>& parameters)
{
    if (mCurveFit)
        mCurveFit->SetParameters(parameters);
}

void ZDataBundleCurveFit::SetParametersAndStatus(const QVector<ZCurveFitParameter>& parameters, int status)
{
    if (mCurveFit)
        mCurveFit->RestoreParameters(parameters, status);
}

QVector<ZCurveFitParameter> ZDataBundleCurveFit::GetParameters()
{
    return mCurveFit ? mCurveFit->GetParameters() : QVector<ZCurveFitParameter>();
}

bool ZDataBundleCurveFit::GetSkipMarkedPoints()
{
    return mCurveFit && mCurveFit->GetSkipPlaceholders();
}

void ZDataBundleCurveFit::SetSkipMarkedPoints(bool skip)
{
    if (mCurveFit)
        mCurveFit->SetSkipPlaceholders(skip);
}

void ZDataBundleCurveFit::SetFitPatience(int patience)
{
    if (mCurveFit)
        mCurveFit->SetMaxIterations(patience);
}

int ZDataBundleCurveFit::GetFitPatience()
{
    return mCurveFit ? mCurveFit->GetMaxIterations() : 0;
}

// -1 stands for having no engine at all; otherwise the number is the engine's own status.
int ZDataBundleCurveFit::GetFitStatus()
{
    return mCurveFit ? mCurveFit->GetStatus() : -1;
}

double ZDataBundleCurveFit::GetMeanSquaredError()
{
    return mCurveFit ? mCurveFit->GetMeanSquaredError() : 0.0;
}

double ZDataBundleCurveFit::GetCorrelation()
{
    return mCurveFit ? mCurveFit->GetCorrelation() : 0.0;
}

int ZDataBundleCurveFit::GetNumberOfParameters()
{
    return mCurveFit ? mCurveFit->GetFunctionParameterCount() : 0;
}

int ZDataBundleCurveFit::GetFitType()
{
    return mCurveFit ? mCurveFit->GetFunctionKind() : 0;
}

QUuid ZDataBundleCurveFit::GetSourceBundleId()
{
    return mCurveFit ? mCurveFit->GetBundleId() : QUuid();
}

double ZDataBundleCurveFit::GetSourceTimeShift(int column)
{
    ZData::IDataBundle2D* source = mCurveFit ? mCurveFit->GetBundle() : nullptr;
    if (!source)
        return 0.0;
    // An unset shift counts as 0.0, so the caller cannot tell it from a real shift of zero or from
    // a missing source.
    const ZDataValue shift = source->GetInputTimeShift(column);
    return shift.IsSet() ? shift.GetValue() : 0.0;
}

void ZDataBundleCurveFit::CancelFit()
{
    if (mCurveFit)
        mCurveFit->Stop();
}

bool ZDataBundleCurveFit::IsFitRunning()
{
    return mCurveFit && mCurveFit->IsFitting();
}

void ZDataBundleCurveFit::StartFit()
{
    if (mCurveFit)
        mCurveFit->Restart(true);
}

void ZDataBundleCurveFit::NotifyFitComplete()
{
    ZData::ZBundleDataChangedEventArgs args(0, 0, -1, 3, ZData::ReasonCurveFitComplete, 3, false);
    RaiseBundleDataChanged(args);
}

void ZDataBundleCurveFit::NotifyFitProgress(int progress)
{
    // The event arguments are built only when someone listens and events are not suppressed.
    if (CurveFitBundleProgress.HandlerCount() == 0 || AreEventsSuppressed())
        return;
    ZData::ZCurveFitBundleProgressEventArgs args(GetFitStatus(), progress);
    CurveFitBundleProgress.Raise(*this, args);
}

int ZDataBundleCurveFit::GetDependentValueAt(const ZDataValue& x, ZDataValue& y)
{
    if (!mCurveFit)
        return ZData::UndefinedResult;
    const double value = mCurveFit->ValueAt(x);
    // A NaN or infinite result becomes an unset y but still returns NoError, so callers must test
    // y as well as the return code. Without an engine y is left as it was.
    y = std::isfinite(value) ? ZDataValue::MakeSet(value) : ZDataValue();
    return ZData::NoError;
}

ZSelection ZDataBundleCurveFit::SelectAll(int)
{
    return EmptySelection;
}

ZSelection ZDataBundleCurveFit::SelectValueRange(int, const ZDataValue&, const ZDataValue&)
{
    return EmptySelection;
}

ZSelection ZDataBundleCurveFit::SelectIndexRange(int, int, int)
{
    return EmptySelection;
}
