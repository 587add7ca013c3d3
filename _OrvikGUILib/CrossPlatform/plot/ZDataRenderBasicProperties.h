#pragma once

#include "_OrvikGUILib/CrossPlatform/plot/ZDataSymbolRenderer.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <cstdint>
#include <memory>

class QDomElement;
class ZDataSymbol;
class ZDataTokenProperty;

// The appearance and option set that every data renderer, plot area and render set carries: colours,
// line, point and symbol settings, opacity, the shown statistics, smoothing, offsets, uncertainty bars
// and curve fits. Deriving classes override the "Changed" hooks they care about; the base hooks do
// nothing. The property panel and the undo commands write the members directly and then call the
// matching hook. Copied only through CopyBasicProperties, ApplyBasicProperties and, of the shown
// statistics alone, CopyStatisticsSelection. Main thread only.
class ZDataRenderBasicProperties
{
public:
    // The property kinds; their names serve as undo texts.
    enum Kind : int32_t {
        KindNone = 0,
        KindShowRenderer = 1,
        KindBaseColor,
        KindLineStyle,
        KindActive,
        KindColorChoiceStrategy,
        KindShowConnectingLines,
        KindConnectingLineStyle,
        KindLineThicknessSetting,
        KindUseSolidLine,
        KindShowDataPoints,
        KindDataPointSize,
        KindShowDataSymbol,
        KindDataSymbolSize,
        KindApplyMasterOpacity,
        KindMasterOpacity,
        KindAntialiasedDrawing,
        KindShowSelectedStatistics,
        KindShowMinimumStatistic,
        KindShowMaximumStatistic,
        KindShowMeanStatistic,
        KindShowStandardDeviationStatistic,
        KindShowStandardDeviationStatisticGradient,
        KindShowModeStatistic,
        KindShowMedianStatistic,
        KindStatisticsOpacity,
        KindShowNonTimeIndependentStatistics,
        KindDataSmoothingSpan,
        KindIndependentOffset,
        KindDependentOffset,
        KindShowUncertainty,
        KindShowIndependentUncertainty,
        KindShowDependentUncertainty,
        KindShowAreaUnderCurve,
        KindDataPointAppearance,
        KindShowHeadOfDataWhenRecording,
        KindUseBlackForConnectingLine,
        KindFillDescenderOrRectangle,
        KindLockRenderer,
        KindShowCurveFits,
    };

    static const QString ElementName;

    ZDataRenderBasicProperties();
    ZDataRenderBasicProperties(const ZDataRenderBasicProperties&) = delete;
    ZDataRenderBasicProperties& operator=(const ZDataRenderBasicProperties&) = delete;
    virtual ~ZDataRenderBasicProperties();

    // "ZTDDR_" and the property's name for kinds 1 to 38; "ZTDDR_NoneSelected" for any other.
    virtual QString GetPropertyKindName(int32_t kind) const;
    // Appends the saved element to the parent; nothing when it cannot be made.
    virtual void SaveBasicProperties(QDomElement& parent);
    // Reads the parent's first saved element; values out of range are brought back into it, and a
    // missing element changes nothing.
    virtual void LoadBasicProperties(const QDomElement& parent);

    virtual void BaseColorChanged() { }
    virtual void LineStyleChanged() { }
    virtual void ShowConnectingLinesChanged() { }
    virtual void SetShowRenderer(bool show);
    virtual void ShowRendererChanged() { }
    virtual void SetLockRenderer(bool lock);
    virtual void LockRendererChanged() { }
    virtual void ActiveChanged() { }
    virtual void ColorChoiceStrategyChanged() { }
    virtual void ConnectingLineStyleChanged() { }
    virtual void LineThicknessSettingChanged() { }
    virtual void UseSolidLineChanged() { }
    virtual void UseBlackForConnectingLineChanged() { }
    virtual void FillDescenderOrRectangleChanged() { }
    virtual void ShowDataPointsChanged() { }
    virtual void DataPointSizeChanged() { }
    virtual void DataPointAppearanceChanged() { }
    virtual void ShowDataSymbolChanged() { }
    virtual void DataSymbolChanged() { }
    virtual void DataSymbolSizeChanged() { }
    virtual void ApplyMasterOpacityChanged() { }
    virtual void AntialiasedDrawingChanged() { }
    virtual void MasterOpacityChanged() { }
    virtual void StatisticsSelectionChanged() { }
    virtual void ShowSelectedStatisticsChanged() { }
    virtual void ShowMinimumStatisticChanged() { }
    virtual void ShowMaximumStatisticChanged() { }
    virtual void ShowMeanStatisticChanged() { }
    virtual void ShowStandardDeviationStatisticChanged() { }
    virtual void ShowStandardDeviationStatisticGradientChanged() { }
    virtual void ShowModeStatisticChanged() { }
    virtual void ShowMedianStatisticChanged() { }
    virtual void ShowCountStatisticChanged() { }
    virtual void ApplyStatisticsSelection(
        bool minimum, bool maximum, bool mean, bool standardDeviation, bool count, bool tabular);
    // Receives the value as requested, before clamping.
    virtual void StatisticsOpacityChanged(double requested);
    virtual void ShowNonTimeIndependentStatisticsChanged() { }
    virtual void DataSmoothingSpanChanged() { }
    virtual void IndependentOffsetChanged() { }
    virtual void DependentOffsetChanged() { }
    virtual void ShowUncertaintyChanged() { }
    // Store without a hook call.
    virtual void SetShowDependentUncertainty(bool show) { mShowDependentUncertainty = show; }
    virtual bool GetShowDependentUncertainty() const { return mShowDependentUncertainty; }
    virtual void ShowDependentUncertaintyChanged() { }
    virtual void SetShowIndependentUncertainty(bool show) { mShowIndependentUncertainty = show; }
    virtual bool GetShowIndependentUncertainty() const { return mShowIndependentUncertainty; }
    virtual void ShowIndependentUncertaintyChanged() { }

    // The uncertainty settings live in a renderer's data; the base class keeps none.
    virtual void SetDependentErrorUncertaintyType(int32_t type);
    virtual int32_t GetDependentErrorUncertaintyType() const { return 0; }
    virtual void DependentErrorUncertaintyTypeChanged() { }
    virtual void SetIndependentErrorUncertaintyType(int32_t type);
    virtual int32_t GetIndependentErrorUncertaintyType() const { return 0; }
    virtual void IndependentErrorUncertaintyTypeChanged() { }
    virtual double GetDefaultDependentErrorUncertainty() const { return 0.0; }
    virtual double GetDefaultIndependentErrorUncertainty() const { return 0.0; }
    virtual void SetMaxPercentDependentErrorUncertainty(double value);
    virtual double GetMaxPercentDependentErrorUncertainty() const { return 0.0; }
    virtual void MaxPercentDependentErrorUncertaintyChanged() { }
    virtual void SetMinPercentDependentErrorUncertainty(double value);
    virtual double GetMinPercentDependentErrorUncertainty() const { return 0.0; }
    virtual void MinPercentDependentErrorUncertaintyChanged() { }
    virtual void SetMaxSpecificDependentErrorUncertainty(double value);
    virtual double GetMaxSpecificDependentErrorUncertainty() const { return 0.0; }
    virtual void MaxSpecificDependentErrorUncertaintyChanged() { }
    virtual void SetMinSpecificDependentErrorUncertainty(double value);
    virtual double GetMinSpecificDependentErrorUncertainty() const { return 0.0; }
    virtual void MinSpecificDependentErrorUncertaintyChanged() { }
    virtual void SetMaxDataSourceDependentErrorUncertainty(const ZDataTokenProperty& source);
    virtual ZDataTokenProperty GetMaxDataSourceDependentErrorUncertainty() const;
    virtual void MaxDataSourceDependentErrorUncertaintyChanged() { }
    virtual void SetMinDataSourceDependentErrorUncertainty(const ZDataTokenProperty& source);
    virtual ZDataTokenProperty GetMinDataSourceDependentErrorUncertainty() const;
    virtual void MinDataSourceDependentErrorUncertaintyChanged() { }
    virtual void SetMaxPercentIndependentErrorUncertainty(double value);
    virtual double GetMaxPercentIndependentErrorUncertainty() const { return 0.0; }
    virtual void MaxPercentIndependentErrorUncertaintyChanged() { }
    virtual void SetMinPercentIndependentErrorUncertainty(double value);
    virtual double GetMinPercentIndependentErrorUncertainty() const { return 0.0; }
    virtual void MinPercentIndependentErrorUncertaintyChanged() { }
    virtual void SetMaxSpecificIndependentErrorUncertainty(double value);
    virtual double GetMaxSpecificIndependentErrorUncertainty() const { return 0.0; }
    virtual void MaxSpecificIndependentErrorUncertaintyChanged() { }
    virtual void SetMinSpecificIndependentErrorUncertainty(double value);
    virtual double GetMinSpecificIndependentErrorUncertainty() const { return 0.0; }
    virtual void MinSpecificIndependentErrorUncertaintyChanged() { }
    virtual void SetMaxDataSourceIndependentErrorUncertainty(const ZDataTokenProperty& source);
    virtual ZDataTokenProperty GetMaxDataSourceIndependentErrorUncertainty() const;
    virtual void MaxDataSourceIndependentErrorUncertaintyChanged() { }
    virtual void SetMinDataSourceIndependentErrorUncertainty(const ZDataTokenProperty& source);
    virtual ZDataTokenProperty GetMinDataSourceIndependentErrorUncertainty() const;
    virtual void MinDataSourceIndependentErrorUncertaintyChanged() { }
    virtual void SyncErrorUncertaintyTypes() { }
    virtual void SyncInheritedErrorUncertaintyTypes() { }

    virtual void ShowAreaUnderCurveChanged() { }
    virtual void ShowHeadOfDataWhenRecordingChanged() { }
    // Silent copy of the appearance settings (not colour, visibility, offsets or names).
    virtual void CopyBasicProperties(const ZDataRenderBasicProperties& source);
    // The same settings, each followed by its hook, opacities clamped.
    virtual void ApplyBasicProperties(const ZDataRenderBasicProperties& source);
    // Silent copy of which statistics are shown (selected or as a table, and which of them).
    void CopyStatisticsSelection(const ZDataRenderBasicProperties& source);
    virtual void SetUsageName(const QString& name) { mUsageName = name; }
    virtual void SetFont(const QFont& font);
    virtual void FontChanged() { }
    virtual void SetShowCurveFits(bool show);
    virtual bool GetShowCurveFits() const { return mShowCurveFits; }
    virtual void ShowCurveFitsChanged() { }
    virtual void SetShowTabularStatistics(bool show);
    virtual bool GetShowTabularStatistics() const { return mShowTabularStatistics; }
    virtual void ShowTabularStatisticsChanged() { }

    // Draws the given symbol at DataSymbolSize.
    void ApplySymbolToRenderer(const ZDataSymbol& symbol);
    // Stores 1.0 above 1 and 0.05 at or below 0, then tells the hook the requested value.
    void SetStatisticsOpacity(double value);
    QColor GetRenderColor() const;
    QColor GetDisplayColor() const;
    double GetDisplayAlpha() const;

    // Lets commands notice that this set is gone: expires with the object.
    std::weak_ptr<void> GetLifetime() const { return mLifetime; }

    static constexpr double MinimumMasterOpacity = 1.0;
    static constexpr double MaximumMasterOpacity = 255.0;
    static constexpr double MinimumStatisticsOpacity = 0.05;
    static constexpr double MaximumStatisticsOpacity = 1.0;
    static constexpr int32_t MaximumSmoothingSpan = 51;

    QColor mBaseColor = Qt::black;
    QColor mInactiveColor = QColor(235, 235, 235);
    QColor mInactiveLineColor = QColor(200, 200, 200);
    int32_t mLineStyle = 1;
    bool mShowRenderer = true;
    bool mLockRenderer = false;
    bool mUseSolidLine = true;
    bool mShowConnectingLines = true;
    bool mActive = true;
    int32_t mColorChoiceStrategy = 2;
    int32_t mConnectingLineStyle = 0;
    int32_t mLineThicknessSetting = 2;
    bool mShowDataPoints = true;
    int32_t mDataPointSize = 6;
    int32_t mDataPointAppearance = 0;
    bool mShowDataSymbol = false;
    int32_t mDataSymbolSize = 7;
    bool mApplyMasterOpacity = false;
    double mMasterOpacity = 155.0;
    bool mAntialiasedDrawing = true;
    bool mShowSelectedStatistics = false;
    bool mShowMinimumStatistic = false;
    bool mShowMaximumStatistic = false;
    bool mShowMeanStatistic = true;
    bool mShowStandardDeviationStatistic = false;
    bool mShowStandardDeviationStatisticGradient = true;
    bool mShowModeStatistic = false;
    bool mShowMedianStatistic = false;
    bool mShowCountStatistic = false;
    double mStatisticsOpacity = 1.0;
    bool mShowNonTimeIndependentStatistics = false;
    ZDataSymbolRenderer mDataSymbolRenderer;
    int32_t mDataSmoothingSpan = 0;
    double mIndependentOffset = 0.0;
    double mDependentOffset = 0.0;
    bool mShowUncertainty = true;
    bool mShowIndependentUncertainty = false;
    bool mShowDependentUncertainty = false;
    bool mShowAreaUnderCurve = false;
    bool mShowHeadOfDataWhenRecording = true;
    QString mUsageName;
    QFont mFont;
    bool mUseBlackForConnectingLine = false;
    bool mFillDescenderOrRectangle = false;
    bool mShowCurveFits = false;
    bool mShowTabularStatistics = false;

private:
    std::shared_ptr<char> mLifetime;
};
