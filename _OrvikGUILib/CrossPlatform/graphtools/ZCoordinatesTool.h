#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleOwner.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZFindNearestPointEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZCoordinatesToolGeometry.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZCoordinatesToolTextProvider.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZGraphTool.h"
#include "_OrvikGUILib/CrossPlatform/plot/IRenderSetAggregatorOwner.h"

#include <QColor>
#include <QLineF>
#include <QPointer>
#include <QUuid>

class ZAttachableAnnotation;
class ZGraphVisualLayerer;
class ZLinearAxis;
class ZMouseReleaseEventArgs;
class ZSmartToolBox;
class ZTwoDimensionDataRender;

namespace ZData {
class IDataBundle;
class ZDataBundleDeletedEventArgs;
class ZInputDataSetDeletedEventArgs;
}

// The tool that reads out the coordinates of one point of a plot area: a small marker the user drags
// (the annotation's box), a read-out label (its anchor box) joined by a leader line, dashed guides
// through the marker while the tool has the focus and a delete button at the label's corner. While the
// marker is dragged it asks the plot area's aggregator for the nearest data point; close enough, a
// translucent preview sits on that point and the tool becomes associated with it, so that the release
// pins the marker to the point in axis units. The framework composes no read-out text: subclasses fill
// the text hooks. The parts live in the parent item; the tool owns them. Main thread only.
class ZCoordinatesTool : public ZGraphTool,
                         public IRenderSetAggregatorOwner,
                         public ZCoordinatesToolTextProvider,
                         public ZData::IDataBundleOwner
{
    Q_OBJECT

public:
    static constexpr int CoordinatesLayer = 9;
    static constexpr int DefaultSnapDistance = 100;
    static constexpr int DeleteButtonIntervalMs = 3000;

    ZCoordinatesTool(
        QGraphicsWidget* parent, ZPlotArea* plotArea, ZGraphVisualLayerer* layering, int slotIndex);
    ~ZCoordinatesTool() override;

    ZAttachableAnnotation* GetAnnotation() const;
    ZAttachableAnnotation* GetPreviewAnnotation() const;
    ZSmartToolBox* GetMarker() const;
    ZSmartToolBox* GetLabel() const;
    ZVisualControlElement* GetDeleteButton() const;
    double GetDeleteButtonOffset() const { return mDeleteButtonOffset; }
    bool IsAssociatedWithData() const { return mAssociatedWithData; }
    bool IsDragging() const { return mDragging; }
    bool IsToolFocused() const { return mToolFocused; }
    int GetIndexPoint() const { return mIndexPoint; }
    QPointF GetDataPoint() const { return mDataPoint; }
    const QUuid& GetRendererId() const { return mRendererId; }
    ZData::IDataBundle* GetAssociatedBundle() const { return mAssociatedBundle; }
    const ZData::ZFindNearestPointEventArgs& GetNearestResult() const { return mNearestResult; }
    ZLinearAxis* GetVerticalAxis() const;
    QColor GetDataColor() const { return mDataColor; }
    QColor GetRendererColor() const { return mRendererColor; }
    // Lower and upper error of x, then of y, at the associated row.
    const double* GetRowValues() const { return mRowValues; }
    int GetSnapDistance() const { return mSnapDistance; }
    QLineF GetVerticalGuide() const { return mVerticalGuide; }
    QLineF GetHorizontalGuide() const { return mHorizontalGuide; }
    // The label's first text; empty without one.
    QString GetLabelText() const;

    // ZGraphTool
    bool OwnsItem(QGraphicsItem* item) override;
    void WriteSettings(QDomNode& parent) override;
    void ReadSettings(const QDomNode& parent) override;
    void CollectFocusItems(QList<QPair<QGraphicsItem*, bool>>& items) override;
    void SetFont(const QFont& font) override;
    QFont GetFont() const override;
    bool HasFocus() const override;
    void DetachFromGraph() override;
    void ReattachToGraph() override;
    void SetDataActive(const ZDataToken&, bool, bool) override { }

    virtual void UpdateHook() { }
    // Product subclasses put the text into the label with the tool's font.
    virtual void SetReadoutText(const QString& text) { (void)text; }
    // Product subclasses compose the read-out with GetReadoutFormat and show it.
    virtual void UpdateReadoutText() { }
    // Asks the owner to remove the tool.
    virtual void OnAssociatedDataSetDeleted();
    virtual bool HasExtraFocus() const { return false; }
    virtual void OnFocusChanged(bool focused) { (void)focused; }
    // The button at the label's top-right corner, raised by its offset.
    virtual void UpdateDeleteButtonPosition();

    // IRenderSetAggregatorOwner: the overall nearest answer of one search.
    void NearestPointFound(ZRenderSetAggregator* aggregator, ZTwoDimensionDataRender* item,
        const ZData::ZFindNearestPointEventArgs& point, int distance) override;
    void RangesCollected(ZRenderSetAggregator*, const QList<ZPhysicalQuantity>&,
        const QList<ZPhysicalQuantity>&, bool, int) override
    {
    }

    // ZData::IDataBundleOwner
    QString GetOwnerName() const override { return QStringLiteral("ZCoordinatesTool"); }
    bool WantsSnapshotTimeOffset() const override { return false; }
    bool AcceptsSourceReplacement(const QUuid&) const override { return false; }

    // Hears the bundle's input-data-set-deleted event instead of the one it heard.
    void SetAssociatedBundle(ZData::IDataBundle* bundle);
    // The renderer of the plot area whose unique id is the tool's; null when none matches.
    ZTwoDimensionDataRender* FindAssociatedRenderer() const;
    // The leader line's and the borders' colours of marker and label.
    void SetColors(const QColor& active, const QColor& inactive);
    void UpdateGuideLines();

    // What the undo commands of a release read and put back.
    ZCoordinatesToolGeometry CurrentGeometry() const;
    void ApplyGeometry(const ZCoordinatesToolGeometry& geometry);
    void DeletePreview();

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // ZGraphVisualLayeringManagedElement: the marker, then the label, the line and the tool.
    ZGraphVisualLayeredItem GetLayeredItem() override;
    void OnLayeringUpdate(std::vector<ZGraphVisualLayeredItem>& items) override;

private:
    void OnPress(QPointF& position);
    void OnMarkerMoved(unsigned int reason, QPointF offset);
    void OnLabelMoved(unsigned int, QPointF) { }
    void OnMarkerReleased(bool& handled, ZMouseReleaseEventArgs& arguments);
    void OnLabelReleased(bool& handled, ZMouseReleaseEventArgs& arguments);
    void OnFocusEvent(QGraphicsWidget* part);
    void OnAxesChanged(int*);
    void OnInputDataSetDeleted(ZData::IDataBundle& bundle, ZData::ZInputDataSetDeletedEventArgs& arguments);
    void OnBundleDeleted(ZData::IDataBundle& bundle, ZData::ZDataBundleDeletedEventArgs& arguments);
    void Unassociate();
    void Associate(ZTwoDimensionDataRender* renderer, const ZData::ZFindNearestPointEventArgs& point,
        const QPointF& pixel, int distance);
    void ShowPreview(ZTwoDimensionDataRender* renderer, const QPointF& pixel, double factor);
    void ReadRowValues();
    void UnsubscribeFromBundle();
    // The data point's place in the parent's coordinates, through the renderer's axes.
    QPointF PixelOf(ZTwoDimensionDataRender* renderer, double x, double y) const;
    bool AnyFloatingButtonHasFocus() const;
    void ConnectParts();
    void DisconnectParts();

    QPointer<ZAttachableAnnotation> mAnnotation;
    QPointer<ZAttachableAnnotation> mPreviewAnnotation;
    QPointer<QGraphicsWidget> mParent;
    QPointer<ZPlotArea> mGuardedPlotArea;
    ZData::IDataBundle* mAssociatedBundle = nullptr;
    bool mSubscribedToBundle = false;
    int mIndexPoint = 0;
    QPointF mDataPoint;
    QUuid mRendererId;
    ZData::ZFindNearestPointEventArgs mNearestResult;
    QPointer<ZLinearAxis> mVerticalAxis;
    QColor mNoDataActiveColor = Qt::black;
    QColor mNoDataInactiveColor = Qt::gray;
    QColor mResetColor;
    QColor mRendererColor;
    QColor mDataColor;
    double mRowValues[4] = { 0, 0, 0, 0 };
    QFont mFont;
    int mSnapDistance = DefaultSnapDistance;
    bool mDragging = false;
    bool mAssociatedWithData = false;
    bool mToolFocused = false;
    QLineF mVerticalGuide;
    QLineF mHorizontalGuide;
    ZCoordinatesToolGeometry mPressState;
    QPointF mPressBoxCentre;
    QString mPressText;
    QPointer<ZVisualControlElement> mDeleteButton;
    double mDeleteButtonOffset = 0;
};
