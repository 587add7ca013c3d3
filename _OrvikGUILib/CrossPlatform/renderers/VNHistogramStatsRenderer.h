#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxisCustomer.h"
#include "_OrvikGUILib/CrossPlatform/renderers/VNSmartToolOwnerInterface.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphVisualLayeringManagedElement.h"
#include "framework/core/format/ZNumberFormatter.h"

#include <QColor>
#include <QFont>
#include <QGraphicsWidget>
#include <QLineF>
#include <QPointer>
#include <QString>

class ZAnnotationToolBase;
class ZLinearAxis;
class ZPlotArea;
class VNTwoDimensionDataRenderHistogram;

// One statistic over a histogram: a line across the data area at the statistic's place on the
// horizontal axis, two grey lines 3 pixels either side, and a label "name: value" in an annotation
// box whose leader points at the line. The histogram renderer owns it; it owns its label tool. Main
// thread only.
class VNHistogramStatsRenderer : public QGraphicsWidget,
                                 public ZLinearAxisCustomer,
                                 public ZGraphVisualLayeringManagedElement,
                                 public VNSmartToolOwnerInterface
{
public:
    static constexpr int LineLayer = 3;
    static constexpr int LabelLayer = 5;
    static constexpr double DefaultLabelHeightFraction = 0.7;

    VNHistogramStatsRenderer(QGraphicsItem* parent, VNTwoDimensionDataRenderHistogram* owner,
        ZGraphVisualLayerer* layerer, ZLinearAxis* xAxis, ZPlotArea* plotArea, const QString& name,
        const ZDataValue& value, const QColor& colour, const QFont& font, const ZNumberFormatter& formatter);
    ~VNHistogramStatsRenderer() override;

    void SetValue(const ZDataValue& value) { mValue = value; }
    const ZDataValue& GetValue() const { return mValue; }
    void SetPosition(double position) { mPosition = position; }
    double GetPosition() const { return mPosition; }
    void SetPositionFromValue(bool on) { mPositionFromValue = on; }
    void SetNegate(bool on) { mNegate = on; }
    void SetLabelFont(const QFont& font);
    // Shows or hides the line with its label box and leader; the anchor box stays hidden.
    void SetShown(bool shown);
    // The lines at the current place, the label pinned to it, and the label text.
    void UpdateLayout();
    // Pins the label's anchor back to its height on the vertical axis; unless forced, only when the
    // box or the anchor left the data area.
    void ReanchorLabel(bool force);

    const QLineF& GetCentreLine() const { return mCentreLine; }
    const QLineF& GetLeftLine() const { return mLeftLine; }
    const QLineF& GetRightLine() const { return mRightLine; }
    const QString& GetLabel() const { return mLabel; }
    ZAnnotationToolBase* GetLabelTool() const { return mLabelTool; }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // ZLinearAxisCustomer
    void AxisRangeChanged(ZLinearAxis* axis) override;
    void AxisGeometryChanged(ZLinearAxis* axis) override;
    void AxisRangeChangedByUser(ZLinearAxis* axis) override;
    void AxisRemoved(ZLinearAxis* axis) override;
    void AxisDestroyed(ZLinearAxis* axis) override;

    // ZGraphVisualLayeringManagedElement
    void CollectDependentElements(std::vector<ZGraphVisualLayeringManagedElement*>& elements) override;
    ZGraphVisualLayeredItem GetLayeredItem() override;

    // VNSmartToolOwnerInterface
    void ReleaseAnnotation(ZAttachableAnnotation* annotation) override;

protected:
    void resizeEvent(QGraphicsSceneResizeEvent* event) override;

private:
    void UpdateLabel();
    void FollowAxis(ZLinearAxis* axis);
    void ForgetAxis(ZLinearAxis* axis);
    double LabelHeightValue() const;

    QLineF mCentreLine;
    QLineF mLeftLine;
    QLineF mRightLine;
    QFont mFont;
    QString mName;
    ZDataValue mValue;
    QColor mColour;
    ZNumberFormatter mFormatter;
    bool mPositionFromValue = true;
    double mPosition = 0.0;
    bool mNegate = false;
    QPointer<ZPlotArea> mPlotArea;
    ZLinearAxis* mHorizontalAxis = nullptr;
    VNTwoDimensionDataRenderHistogram* mOwner = nullptr;
    QString mLabel;
    ZAnnotationToolBase* mLabelTool = nullptr;
    ZLinearAxis* mVerticalAxis = nullptr;
    double mLabelHeightFraction = DefaultLabelHeightFraction;
};
