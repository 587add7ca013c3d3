#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/CurveFitFunctionFactory.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/IDataCurveFitFunction.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/ZCurveFitParameter.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundleCurveFit.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"

#include <QVector>

#include <functional>
#include <memory>

// A curve-fit bundle holding a finished fit of a model kind with fixed parameters, as a fit restored
// from a file has. It counts its evaluations, can claim that a fit is running, and can answer a curve
// of the test's own (set, unset or infinite values) in place of the model.
class FixedCurveFitBundle : public ZDataBundleCurveFit
{
public:
    FixedCurveFitBundle(int kind, const QVector<double>& parameters, int terms = 0)
        : ZDataBundleCurveFit(nullptr)
        , mFunction(CreateCurveFitFunction(kind))
    {
        if (mFunction) {
            if (terms > 0)
                mFunction->SetTermCount(terms);
            SetFitFunction(mFunction.get());
        }
        QVector<ZCurveFitParameter> values;
        for (double value : parameters) {
            ZCurveFitParameter parameter;
            parameter.mValue = value;
            values.append(parameter);
        }
        SetParametersAndStatus(values, 0);
    }
    ~FixedCurveFitBundle() override { SetFitFunction(nullptr); }

    int GetDependentValueAt(const ZDataValue& x, ZDataValue& y) override
    {
        ++mEvaluations;
        if (!mCurve)
            return ZDataBundleCurveFit::GetDependentValueAt(x, y);
        y = mCurve(x.GetValue());
        return ZData::NoError;
    }
    bool IsFitRunning() override { return mRunning || ZDataBundleCurveFit::IsFitRunning(); }

    qint64 mEvaluations = 0;
    bool mRunning = false;
    std::function<ZDataValue(double)> mCurve;

private:
    std::unique_ptr<ZData::IDataCurveFitFunction> mFunction;
};
