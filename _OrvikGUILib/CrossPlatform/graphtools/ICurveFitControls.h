#pragma once
#include "_OrvikGUILib/CrossPlatform/graphtools/ZCurveFitNumberFormatterChangedEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZCurveFitStartedEventArgs.h"
#include "framework/core/events/ZOneArgEventBase.h"

#include <QColor>
#include <QList>
#include <QPair>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <cstdint>

class ICurveFitListener;
class QObject;
class QDomElement;
class ZNumberFormatter;

namespace ZData {
class IDataBundleCurveFit;
}

// Everything product code, property panels and the curve-fit editor ask of one curve fit. Parameter
// indexes are description indexes, result indexes result-line indexes. Main thread only.
class ICurveFitControls
{
public:
    virtual ~ICurveFitControls() = default;

    virtual int32_t GetFitType() const = 0;
    virtual QString GetFitName() const = 0;
    virtual QString GetExpression() const = 0;
    virtual bool SetUserExpression(const QString& text, bool start) = 0;
    virtual int GetUserExpressionState() = 0;
    virtual int GetCountOfShownParameters() const = 0;
    virtual QString GetParameterName(int index) const = 0;
    virtual QString GetParameterAbbreviation(int index) const = 0;
    virtual bool SetParameterAbbreviation(int index, const QString& text) = 0;
    virtual double GetParameterResult(int index) const = 0;
    virtual double GetParameterUncertainty(int index) const = 0;
    virtual bool IsValidParameterIndex(int index) const = 0;
    virtual double GetParameterInitialValue(int index) const = 0;
    virtual void SetParameterInitialValue(int index, double value) = 0;
    virtual bool IsParameterLocked(int index) const = 0;
    virtual void SetParameterLocked(int index, bool locked) = 0;
    virtual void SetParameterEstimateInitialGuess(int index, bool estimate) = 0;
    virtual bool GetParameterEstimateInitialGuess(int index) const = 0;
    virtual void ResetParameters() = 0;
    virtual bool IsFitSuccessful() const = 0;
    virtual QString GetStatusName() const = 0;
    virtual int GetProgressCount() const = 0;
    virtual int GetCountOfResults() const = 0;
    virtual double GetResultValue(int index) const = 0;
    virtual bool IsResultValid(int index) const = 0;
    virtual bool SetResultName(int index, const QString& text) = 0;
    virtual QString GetResultName(int index) const = 0;
    virtual bool SetResultAbbreviation(int index, const QString& text) = 0;
    virtual QString GetResultAbbreviation(int index) const = 0;
    virtual bool HasVariableTermCount() const = 0;
    virtual int GetMaximumTerms() const = 0;
    virtual int GetMinimumTerms() const = 0;
    virtual int GetCountOfTerms() const = 0;
    virtual bool SetCountOfTerms(int count) = 0;
    // Chooses the fit function of the fit's range of functions; false and no change for a fit
    // without a function or an index outside the range.
    virtual bool SelectFitFunction(int index)
    {
        (void)index;
        return false;
    }
    // The box and what follows the fit show it again.
    virtual void Refresh() { }
    virtual bool GetFitFlag() const = 0;
    virtual void SetFitFlag(bool flag) = 0;
    virtual QPointF GetAnchorPoint() = 0;
    virtual QRectF GetCurveBounds() const = 0;
    virtual bool IsFitRunning() const = 0;
    virtual void StartFit() = 0;
    virtual void CancelFit() = 0;
    virtual ZData::IDataBundleCurveFit* GetCurveFitBundle() const = 0;
    virtual void ApplyParameters() = 0;
    virtual void Activate() = 0;
    virtual ZNumberFormatter GetNumberFormatter(int kind) const = 0;
    virtual void SetNumberFormatter(int kind, const ZNumberFormatter& formatter) = 0;
    virtual void SetCurveColor(const QColor& colour) = 0;
    virtual QColor GetCurveColor() const = 0;
    virtual void SetUseRunColor(bool use) = 0;
    virtual bool GetUseRunColor() const = 0;
    virtual void SetCurveLineThickness(int thickness) = 0;
    virtual int GetCurveLineThickness() const = 0;
    // The looks of the box that shows the fit; a fit without a box has none and ignores the writes.
    virtual QColor GetFocusBackgroundColor() const { return QColor(); }
    virtual void SetFocusBackgroundColor(const QColor&) { }
    virtual QColor GetNoFocusBackgroundColor() const { return QColor(); }
    virtual void SetNoFocusBackgroundColor(const QColor&) { }
    virtual bool IsTransparentBackground() const { return false; }
    virtual void SetTransparentBackground(bool) { }
    virtual void Save(QDomElement& element) const = 0;
    virtual void Load(const QDomElement& element) = 0;
    virtual void AddFitListener(ICurveFitListener* listener) = 0;
    virtual void RemoveFitListener(ICurveFitListener* listener) = 0;
    virtual int NotifyFitListeners() = 0;
    virtual bool IsFitCanceled() const = 0;
    virtual bool AskFitListeners(int argument) = 0;
    // Asks the listeners in turn for their panel objects until one answers true; a fit without a
    // box has none to offer.
    virtual bool CollectPropertyAdapters(QList<QPair<QObject*, bool>>& adapters)
    {
        (void)adapters;
        return false;
    }

    ZOneArgEventBase<ZCurveFitNumberFormatterChangedEventArgs&> NumberFormatterChanged;
    ZOneArgEventBase<ZCurveFitStartedEventArgs&> CurveFitStarted;
};
