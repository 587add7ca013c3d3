#pragma once
#include "_OrvikGUILib/CrossPlatform/graphtools/ZCurveFitDisplayItem.h"

class VNCurveFitAnnotation;
class ZGraphVisualLayerer;

// The curve fit a graph shows for one data series: the framework item with every text taken from the
// user-interface table by identifier, and the movable box (VNCurveFitAnnotation, owned) that shows the
// fit's results beside the fitted curve and follows the series' colour. Made only by the measurement
// renderer, through the framework item's creator. Main thread only.
class VNCurveFit : public ZCurveFitDisplayItem
{
public:
    VNCurveFit(QGraphicsItem* parent, ZGraphVisualLayerer* layerer, ZData::IDataBundle2D* dataBundle,
        ZTwoDimensionDataRender* dataRenderer, QObject* plotObject, ICurveFitDisplayItemOwner* owner,
        void* ownerContext, ZPlotArea* plotArea, ZLinearAxis* axis, int32_t fitType, bool restoring);
    ~VNCurveFit() override;

    // Makes the measurement renderers create this class for their fits.
    static void InstallCreator();

    VNCurveFitAnnotation* GetAnnotation() const { return mAnnotation; }
    // The texts of a status code (negative and 11 both mean cancelled).
    static QString StatusText(int32_t status);

    // ZCurveFitDisplayItem
    void SetParentGraphicsItem(QGraphicsItem* item) override;
    void SetShown(bool shown) override;
    void SetCurveActive(bool active) override;
    void OnFitStatusChanged(int32_t status) override;
    QString GetDefaultExpressionSymbol() const override;
    QString GetDefaultIndependentName() const override;
    void BuildParameterDescriptions() override;
    void BuildResultList() override;
    void BuildNameAndFormula() override;
    void BuildStandardNameAndFormula() override;
    void SetPlotArea(ZPlotArea* plotArea) override;
    void SetTextFonts(const QFont& font) override;
    QPointF GetAnchorValue() const override;

    // ICurveFitControls
    QString GetStatusName() const override;
    void SetCurveColor(const QColor& colour) override;
    void SetUseRunColor(bool use) override;
    void Save(QDomElement& element) const override;
    void Load(const QDomElement& element) override;

    // The box's looks.
    QColor GetFocusBackgroundColor() const override;
    void SetFocusBackgroundColor(const QColor& colour) override;
    QColor GetNoFocusBackgroundColor() const override;
    void SetNoFocusBackgroundColor(const QColor& colour) override;
    bool IsTransparentBackground() const override;
    void SetTransparentBackground(bool transparent) override;

private:
    void OnDataSymbolChanged(ZData::IDataInfo& info, ZData::ZDataSymbolChangedEventArgs& args);
    void FollowSymbol(bool follow);
    QString FillName(const QString& text) const;
    void LocalizeDigits(QString& formula) const;

    VNCurveFitAnnotation* mAnnotation = nullptr;
    ZData::IDataInfo* mSymbolInfo = nullptr;
    bool mConstructing = false;
};
