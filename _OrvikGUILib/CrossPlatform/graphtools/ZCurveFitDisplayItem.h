#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/ZCurveFitParameter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleOwner.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ICurveFitControls.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZCurveFitParameterDescription.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZCurveFitResultLine.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/format/ZNumberFormatter.h"

#include <QGraphicsWidget>
#include <QList>
#include <QPointF>
#include <QVector>

#include <cstdint>
#include <functional>
#include <memory>

class ICurveFitDisplayItemOwner;
class ICurveFitListener;
class QFont;
class ZCurveFitRenderer;
class ZLinearAxis;
class ZPlotArea;
class ZTwoDimensionDataRender;
class QDomElement;
class QUuid;
namespace ZCalcParserLib {
class IUserCurveFitExpressionAccess;
}
namespace ZData {
class IDataBundle;
class IDataBundle2D;
class IDataBundleCurveFit;
class IDataCurveFitFunction;
class IDataInfo;
class IDataUserCurveFitFunction;
class ZBundleDataChangedEventArgs;
class ZDataBundleDeletedEventArgs;
class ZDataSymbolChangedEventArgs;
class ZInputUnitChangedEventArgs;
class ZSelectionEventArgs;
class ZSelectionUpdatedEventArgs;
class ZCurveFitBundleProgressEventArgs;
}

// One curve fit on one data series of a graph: its fit type and model function, the count of terms,
// the default, initial and fitted parameters with their descriptions, the result lines and the
// status, the four number formats and the renderer of the fitted curve. The fit runs in a curve-fit
// bundle on its worker thread; the item hears its progress and results only as the bundle's events on
// the main thread. It paints nothing itself: the product's box does. Saves itself into the element of a
// "ZRSCurveFit". Main thread only.
class ZCurveFitDisplayItem : public QGraphicsWidget,
                             public ZData::IDataBundleOwner,
                             public ICurveFitControls,
                             public ZEventHandlerHost
{
public:
    static const char* const FitTypeKey;
    // The kinds of the number formats.
    enum FormatterKind : int { ResultsFormat = 0, ErrorsFormat = 1, RegressionFormat = 2, RmsFormat = 3 };

    // Without plot objects the item has no curve renderer; without a data bundle no data to fit.
    ZCurveFitDisplayItem(QGraphicsItem* parent, ZData::IDataBundle2D* dataBundle,
        ZTwoDimensionDataRender* dataRenderer, QObject* plotObject, ICurveFitDisplayItemOwner* owner,
        void* ownerContext, ZPlotArea* plotArea, ZLinearAxis* axis, int32_t fitType, bool suppressStart);
    // A fit of the type over no data, with no curve.
    explicit ZCurveFitDisplayItem(int32_t fitType);
    ~ZCurveFitDisplayItem() override;
    ZCurveFitDisplayItem(const ZCurveFitDisplayItem&) = delete;
    ZCurveFitDisplayItem& operator=(const ZCurveFitDisplayItem&) = delete;

    // What a data renderer uses to make the items of its fits; the product's box installs its own.
    using Creator
        = std::function<ZCurveFitDisplayItem*(QGraphicsItem* parent, ZData::IDataBundle2D* dataBundle,
            ZTwoDimensionDataRender* dataRenderer, QObject* plotObject, ICurveFitDisplayItemOwner* owner,
            void* ownerContext, ZPlotArea* plotArea, ZLinearAxis* axis, int32_t fitType, bool suppressStart)>;
    static void SetCreator(const Creator& creator);
    static ZCurveFitDisplayItem* Create(QGraphicsItem* parent, ZData::IDataBundle2D* dataBundle,
        ZTwoDimensionDataRender* dataRenderer, QObject* plotObject, ICurveFitDisplayItemOwner* owner,
        void* ownerContext, ZPlotArea* plotArea, ZLinearAxis* axis, int32_t fitType, bool suppressStart);

    // The render set's view of the fit.
    virtual void SetShown(bool shown) { mShown = shown; }
    bool IsShown() const { return mShown; }
    virtual void MarkShown(bool shown) { mShown = shown; }
    virtual void SetCurveVisible(bool visible) { mCurveVisible = visible; }
    bool IsCurveVisible() const { return mCurveVisible; }
    virtual void SetActive(bool active) { mActive = active; }
    bool IsActive() const { return mActive; }
    // The unit an input of the renderer's bundle delivers changed.
    virtual void InputUnitChanged(const ZData::ZInputUnitChangedEventArgs&) { }
    // The inputs of the renderer (by its identifier) begin or end to change; changes nest. In between
    // the fit is held: a running fit is cancelled and hands back nothing, the fit hears nothing of its
    // source and starts nothing over inputs half changed. The end of the outermost change starts one
    // fit over the inputs as they are then. Another renderer's identifier, or an end without a begin,
    // changes nothing and is logged.
    virtual void InputChange(const QUuid& rendererId, bool begin);
    bool IsHeldForInputChange() const { return mInputChangeDepth > 0; }
    void SetOwner(ICurveFitDisplayItemOwner* owner) { mOwner = owner; }
    ICurveFitDisplayItemOwner* GetOwner() const { return mOwner; }
    // Whose data the fit covers: the renderer for its whole series, or a selection tool. An identity
    // only, never used to reach the owner.
    void SetDataOwner(const void* owner) { mDataOwner = owner; }
    const void* GetDataOwner() const { return mDataOwner; }
    // The renderer whose series is fitted; it clears the reference before it deletes the item.
    void SetDataRenderer(ZTwoDimensionDataRender* renderer) { mDataRenderer = renderer; }
    ZTwoDimensionDataRender* GetDataRenderer() const { return mDataRenderer; }
    // The box's texts and parts; the framework item has none of them.
    virtual void StopFit() { CancelFit(); }
    virtual void SetPlotArea(ZPlotArea*) { }
    virtual void RefreshFit() { }
    virtual void UpdateFitParts() { }
    virtual void SetTextFonts(const QFont&) { }
    // Where the box's anchor sits in data values; not a number while there is no box.
    virtual QPointF GetAnchorValue() const;
    ZCurveFitRenderer* GetCurveFitRenderer() const { return mCurveRenderer; }
    void SetCurveFitRenderer(ZCurveFitRenderer* renderer) { mCurveRenderer = renderer; }
    // The curve renderer tells the item from its destructor.
    void ClearCurveFitRenderer(ZCurveFitRenderer* renderer);
    void OnCurveRendererDestroyed(ZCurveFitRenderer* renderer) { ClearCurveFitRenderer(renderer); }
    // The offset that the fitted data's independent input applies; the framework item fits no input.
    virtual double GetIndependentOffset() const { return 0.0; }
    // The fit types of the curve-fit menu (0 to 24 but 17); anything else in a file is not a fit.
    static bool IsKnownFitType(int32_t fitType);

    // Added virtual operations.
    virtual void SetParentGraphicsItem(QGraphicsItem* item);
    virtual void ShowFit(bool shown);
    virtual bool IsFitShown() const;
    virtual void FirstEmptyHook() { }
    virtual void SetFitEnabled(bool enabled);
    virtual void SetCurveActive(bool active);
    virtual void SetReady(bool ready) { mReady = ready; }
    virtual void SecondEmptyHook() { }
    virtual void OnFitStatusChanged(int32_t) { }
    virtual QString GetDefaultExpressionSymbol() const { return QStringLiteral("x"); }
    virtual QString GetDefaultIndependentName() const { return QStringLiteral("x"); }
    virtual void BuildParameterDescriptions();
    virtual void BuildResultList();
    virtual void BuildNameAndFormula();
    virtual void BuildStandardNameAndFormula();

    // ICurveFitControls
    int32_t GetFitType() const override { return mFitType; }
    QString GetFitName() const override { return mFitName; }
    QString GetExpression() const override;
    bool SetUserExpression(const QString& text, bool start) override;
    int GetUserExpressionState() override;
    int GetCountOfShownParameters() const override;
    QString GetParameterName(int index) const override;
    QString GetParameterAbbreviation(int index) const override;
    bool SetParameterAbbreviation(int index, const QString& text) override;
    double GetParameterResult(int index) const override;
    double GetParameterUncertainty(int index) const override;
    bool IsValidParameterIndex(int index) const override;
    double GetParameterInitialValue(int index) const override;
    void SetParameterInitialValue(int index, double value) override;
    bool IsParameterLocked(int index) const override;
    void SetParameterLocked(int index, bool locked) override;
    void SetParameterEstimateInitialGuess(int index, bool estimate) override;
    bool GetParameterEstimateInitialGuess(int index) const override;
    void ResetParameters() override;
    bool IsFitSuccessful() const override;
    QString GetStatusName() const override;
    int GetProgressCount() const override { return mProgressCount; }
    int GetCountOfResults() const override { return mResultLines.size(); }
    double GetResultValue(int index) const override;
    bool IsResultValid(int index) const override;
    bool SetResultName(int index, const QString& text) override;
    QString GetResultName(int index) const override;
    bool SetResultAbbreviation(int index, const QString& text) override;
    QString GetResultAbbreviation(int index) const override;
    bool HasVariableTermCount() const override;
    int GetMaximumTerms() const override { return mMaximumTerms; }
    int GetMinimumTerms() const override { return mMinimumTerms; }
    int GetCountOfTerms() const override;
    bool SetCountOfTerms(int count) override;
    // The functions of a fit are its counts of terms, from the minimum to the maximum.
    bool SelectFitFunction(int index) override;
    void Refresh() override { RefreshFit(); }
    bool GetFitFlag() const override;
    void SetFitFlag(bool flag) override;
    QPointF GetAnchorPoint() override;
    QRectF GetCurveBounds() const override;
    bool IsFitRunning() const override;
    void StartFit() override;
    void CancelFit() override;
    ZData::IDataBundleCurveFit* GetCurveFitBundle() const override { return mCurveFitBundle; }
    void ApplyParameters() override;
    void Activate() override;
    ZNumberFormatter GetNumberFormatter(int kind) const override;
    void SetNumberFormatter(int kind, const ZNumberFormatter& formatter) override;
    void SetCurveColor(const QColor& colour) override;
    QColor GetCurveColor() const override;
    void SetUseRunColor(bool use) override;
    bool GetUseRunColor() const override { return mUseRunColor; }
    void SetCurveLineThickness(int thickness) override;
    int GetCurveLineThickness() const override;
    void Save(QDomElement& element) const override;
    void Load(const QDomElement& element) override;
    void AddFitListener(ICurveFitListener* listener) override;
    void RemoveFitListener(ICurveFitListener* listener) override;
    int NotifyFitListeners() override;
    bool IsFitCanceled() const override;
    bool AskFitListeners(int argument) override;
    // Asks the listeners in turn for their panel objects until one answers true.
    bool AddUserPropertyAdapters(QList<QPair<QObject*, bool>>& adapters);
    bool CollectPropertyAdapters(QList<QPair<QObject*, bool>>& adapters) override
    {
        return AddUserPropertyAdapters(adapters);
    }

    // ZData::IDataBundleOwner
    QString GetOwnerName() const override { return mFitName; }
    bool WantsSnapshotTimeOffset() const override { return false; }
    bool AcceptsSourceReplacement(const QUuid&) const override { return true; }

    // Used by the product's box, the data renderers and the curve renderer.
    bool IsFitEnabled() const { return mEnabled; }
    bool IsReady() const { return mReady; }
    bool IsParentRendererShown() const;
    void ShowCurve(bool shown);
    void RefreshVariableNames();
    void NotifyVariableNamesChanged();
    ZCalcParserLib::IUserCurveFitExpressionAccess* GetUserExpressionAccess() const;
    int QueryIndependentInput() const;
    void GetInputText(int input, QString& text) const;
    const QString& GetSecondFormula() const { return mSecondFormula; }
    const QString& GetExpressionText() const { return mExpressionText; }
    const QString& GetFormula() const { return mFormula; }
    const QString& GetIndependentName() const { return mIndependentName; }
    bool AreResultsValid() const { return mResultsValid; }
    int32_t GetStatus() const { return mStatus; }
    const QVector<ZCurveFitParameter>& GetDefaultParameters() const { return mDefaultParameters; }
    const QVector<ZCurveFitParameter>& GetInitialParameters() const { return mInitialParameters; }
    const QVector<ZCurveFitParameter>& GetFittedParameters() const { return mFittedParameters; }
    const QVector<ZCurveFitParameterDescription>& GetParameterDescriptions() const { return mDescriptions; }
    ZData::IDataCurveFitFunction* GetFitFunction() const { return mFitFunction.get(); }
    ZData::IDataBundle2D* GetDataBundle() const { return mDataBundle; }

protected:
    // For the product's texts: its names, formulas, descriptions and variable names replace the
    // built-in English ones.
    void SetNameAndFormulas(const QString& name, const QString& formula, const QString& secondFormula);
    void SetParameterDescriptions(const QVector<ZCurveFitParameterDescription>& descriptions);
    void SetVariableNames(const QString& independentName, const QString& expressionSymbol);
    void SetFitType(int32_t type);
    void SetDefaultParameters();
    void UpdateResultLines();
    void SubscribeToDataBundle();
    void UnsubscribeFromDataBundle();
    void moveEvent(QGraphicsSceneMoveEvent* event) override;
    void resizeEvent(QGraphicsSceneResizeEvent* event) override;

    bool mSuppressStart = false;

private:
    const ZCurveFitParameterDescription* Description(int index) const;
    ZData::IDataInfo* DependentInfo() const;
    QColor RunColor() const;
    void FitCurveToDataRenderer();
    void CreateFitFunction();
    void OnSelectionChanged(ZData::IDataBundle& bundle, ZData::ZSelectionEventArgs& args);
    void OnSelectionUpdated(ZData::IDataBundle& bundle, ZData::ZSelectionUpdatedEventArgs& args);
    void OnDataSymbolChanged(ZData::IDataInfo& info, ZData::ZDataSymbolChangedEventArgs& args);
    void OnDataBundleDeleted(ZData::IDataBundle& bundle, ZData::ZDataBundleDeletedEventArgs& args);
    void OnBundleDataChanged(ZData::IDataBundle& bundle, ZData::ZBundleDataChangedEventArgs& args);
    void OnCurveFitProgress(
        ZData::IDataBundleCurveFit& bundle, ZData::ZCurveFitBundleProgressEventArgs& args);

    QString mFitName;
    QString mFormula;
    QString mSecondFormula;
    QString mExpressionText;
    QVector<ZCurveFitParameterDescription> mDescriptions;
    QVector<ZCurveFitResultLine> mResultLines;
    QList<ICurveFitListener*> mFitListeners;
    ZData::IDataBundle2D* mDataBundle = nullptr;
    QString mIndependentName = QStringLiteral("x");
    QString mExpressionSymbol = QStringLiteral("x");
    void* mOwnerContext = nullptr;
    bool mEnabled = true;
    ZCurveFitRenderer* mCurveRenderer = nullptr;
    QVector<ZCurveFitParameter> mInitialParameters;
    std::unique_ptr<ZData::IDataCurveFitFunction> mFitFunction;
    ZData::IDataUserCurveFitFunction* mUserFunction = nullptr;
    int32_t mIndependentSymbolIndex = 0;
    int32_t mFitType = 0;
    QObject* mPlotObject = nullptr;
    ICurveFitDisplayItemOwner* mOwner = nullptr;
    ZData::IDataBundleCurveFit* mCurveFitBundle = nullptr;
    bool mVariableTerms = false;
    int32_t mMinimumTerms = 1;
    int32_t mMaximumTerms = 1;
    int32_t mCountOfTerms = 1;
    QVector<ZCurveFitParameter> mDefaultParameters;
    bool mResultsValid = false;
    QVector<ZCurveFitParameter> mFittedParameters;
    int32_t mStatus = 0;
    int32_t mProgressCount = 0;
    ZNumberFormatter mResultsFormatter;
    ZNumberFormatter mErrorsFormatter;
    ZNumberFormatter mRegressionFormatter;
    ZNumberFormatter mRmsFormatter;
    bool mUseRunColor = true;
    bool mReady = false;

    bool mShown = false;
    bool mCurveVisible = true;
    bool mActive = true;
    const void* mDataOwner = nullptr;
    ZTwoDimensionDataRender* mDataRenderer = nullptr;
    ZData::IDataInfo* mSubscribedInfo = nullptr;
    bool mOwnsCurveFitBundle = false;
    // Nesting of the input changes under way.
    int mInputChangeDepth = 0;
};
