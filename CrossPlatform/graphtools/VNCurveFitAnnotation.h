#pragma once
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAnnotationToolBase.h"

class ICurveFitControls;
class QGraphicsWidget;
class VNCurveFitAnnotationToolWidget;
class ZLinearAxis;
class ZMouseReleaseEventArgs;

// The graph tool that shows one curve fit's box on its plot area: an annotation whose anchor sits on
// the fitted curve and whose text box holds the fit's content widget, with buttons to remove the fit,
// open the curve-fit editor and open the properties. Made and deleted by its fit (VNCurveFit), which
// drives its colour, anchor, visibility and fonts. Main thread only.
class VNCurveFitAnnotation : public ZAnnotationToolBase
{
    Q_OBJECT

public:
    static constexpr int CurveFitEditorPaletteIndex = 6;

    VNCurveFitAnnotation(
        QGraphicsItem* parent, ZPlotArea* plotArea, ICurveFitControls* curveFit, ZLinearAxis* axis);
    ~VNCurveFitAnnotation() override;

    VNCurveFitAnnotationToolWidget* GetContentWidget() const { return mContentWidget; }
    QGraphicsWidget* GetTextBox() const { return mTextBox; }

    // Moves the anchor onto the fitted curve, for a fit status of success only.
    void UpdateAnchor(int32_t fitStatus);
    void SetBoxColor(const QColor& colour);
    void AttachToPlotArea(ZPlotArea* plotArea);
    void SetAnnotationVisible(bool visible);
    void SetCurveFitTitleFont(const QFont& font);
    void SetCurveFitExpressionFont(const QFont& font);
    void SetCurveFitParameterFont(const QFont& font);

    // ZGraphTool
    void WriteSettings(QDomNode& parent) override;
    void ReadSettings(const QDomNode& parent) override;
    void SetFont(const QFont& font) override;
    QFont GetFont() const override;
    virtual void OnToolPressed(QGraphicsSceneMouseEvent* event);
    void CreateFloatingButtons(ZFloatingButtonContainer* container) override;

private slots:
    void SlotUpdateSize();
    void SlotRemoveCurveFitTriggered();
    void SlotOpenCurveFitEditorPressed();
    void SlotOpenCurveFitPropertiesPressed();

private:
    void OnFocusChanged(bool focused);
    void OnBoxReleased(bool& handled, ZMouseReleaseEventArgs& args);
    void OnBoxDoubleClicked(QPointF& point);
    void Subscribe(bool subscribe);
    QSizeF BoxSizeForContent() const;

    VNCurveFitAnnotationToolWidget* mContentWidget = nullptr;
    QGraphicsWidget* mTextBox = nullptr;
    ZLinearAxis* mAxis = nullptr;
    // A new box goes clear of the other read-outs once its size is known; a box read from a file stays
    // where it was saved.
    bool mPlaced = false;
};
