#pragma once
#include "CrossPlatform/graphtools/GraphToolInterfaces.h"
#include "CrossPlatform/properties/ZCommand.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleOwner.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleOwnerInterface.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZFindNearestPointEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZGraphTool.h"
#include "_OrvikGUILib/CrossPlatform/plot/IRenderSetAggregatorOwner.h"
#include "_OrvikGUILib/CrossPlatform/renderers/VNSmartToolOwnerInterface.h"
#include "framework/core/format/ZNumberFormatter.h"

#include <QColor>
#include <QPointer>

class QGraphicsSceneContextMenuEvent;
class QGraphicsSceneMouseEvent;
class ZAttachableAnnotation;
class ZDataValue;
class ZGraphVisualLayerer;
class ZMouseReleaseEventArgs;
class ZSmartToolBox;
class ZToolFloatingButtonItem;
class ZTwoDimensionDataRender;

namespace ZData {
class IDataBundle;
class IDataBundle2D;
class IDataInfo;
class ZBundleDataChangedEventArgs;
class ZDataBundleDeletedEventArgs;
class ZDataSymbolChangedEventArgs;
class ZInputNumberFormatterChangedEventArgs;
class ZInputUnitChangedEventArgs;
}

// The slope tool of a graph (kind 3): a short line through one data point of one run at the slope
// there, the difference quotient over mInterval rows on each side, framed by the anchor box the user
// drags (snapping to the nearest data point), with a read-out such as "10.0 m/s" in the text box. It
// steps row by row, and each drag and step is one undo step. The tool is a widget over the plot
// area's data area, whose coordinates are the axes' pixels; the annotation's parts are its children.
// Main thread only.
class VNSlopeTool : public ZGraphTool,
                    public IRenderSetAggregatorOwner,
                    public ZData::IDataBundleOwner,
                    public VNSmartToolOwnerInterface
{
    Q_OBJECT
    Q_INTERFACES(IRenderSetAggregatorOwner ZData::IDataBundleOwner VNSmartToolOwnerInterface)
    Q_PROPERTY(int PropSlopeToolInterval READ GetInterval WRITE SetInterval)
    Q_PROPERTY(int PropSlopeToolSigFigs READ GetSignificantFigures WRITE SetSignificantFigures)
    Q_PROPERTY(ZCommand DeleteMe READ GetCommand NOTIFY SignalDeleteRequested)
    Q_PROPERTY(ZCommand Properties READ GetCommand NOTIFY SignalPropertiesTriggered)

public:
    static constexpr int ToolLayer = 9;
    static constexpr int SlopeLayer = 7;
    static constexpr int MinimumInterval = 1;
    static constexpr int MaximumInterval = 100;
    static constexpr int MinimumSignificantFigures = 1;
    static constexpr int MaximumSignificantFigures = 15;
    static const char* const ElementName;

    VNSlopeTool(QGraphicsWidget* parent, ZPlotArea* plotArea, ZGraphVisualLayerer* layerer, int toolIndex,
        bool restoring);
    ~VNSlopeTool() override;

    // Clamped to 1 … 100 (logged); a computed slope is recomputed with it.
    void SetInterval(int interval);
    int GetInterval() const { return mInterval; }
    // Clamped to 1 … 15 (logged); the tool's own format takes over from the data's.
    void SetSignificantFigures(int figures);
    int GetSignificantFigures() const { return mSignificantFigures; }
    ZCommand GetCommand() const { return ZCommand(); }

    // The slope between the rows around index; false, with nothing changed, when no two rows can be
    // read or the slope is not finite.
    bool ComputeSlope(ZData::IDataBundle2D* bundle, int index, int interval);
    bool ComputeSlopeOnRenderer(ZTwoDimensionDataRender* renderer, int index, int interval);
    void UpdateSlopeLine();
    void ResetLine();
    void RefreshGeometry();
    void SetLineCenter(const ZDataValue& x, const ZDataValue& y);
    void RecomputeSlope();
    void RecomputeOnRenderer();
    void UpdateText();
    void UpdateMoveButtons();
    void RemoveNearestPointTool();
    void AttachToBundle(ZData::IDataBundle2D* bundle);
    void RebindBundleToken(int input, const ZDataToken& token);
    void SetDeleted(bool deleted);
    // Binds a new tool to the plot area's current renderer at the row of the result.
    void PlaceOnPoint(const ZData::ZFindNearestPointEventArgs& result);
    // Whether the index names a row of the bundle; never true without one.
    static bool IsRowOf(ZData::IDataBundle2D* bundle, int index);
    // Reads both values of the row; false unless both are usable.
    static bool ReadRow(ZData::IDataBundle2D* bundle, int index, ZDataValue& x, ZDataValue& y);
    // The two rows the slope at index is taken between; false when the run has too few rows.
    static bool ChooseRows(int index, int interval, int rowCount, int& first, int& second);
    // The renderer while the plot area still draws it; renderers are no objects to guard.
    ZTwoDimensionDataRender* LiveRenderer(ZTwoDimensionDataRender* renderer) const;

    // Interaction.
    void OnAnchorBoxPressed(QGraphicsSceneMouseEvent* event);
    void OnAnchorBoxMoved(unsigned int flags, QPointF offset);
    void OnAnchorBoxReleased(bool& handled, ZMouseReleaseEventArgs& arguments);
    void OnBoxContextMenu(QGraphicsSceneContextMenuEvent* event, ZSmartToolBox* box);
    void OnBoxFocusChanged(QGraphicsWidget* box);
    void CreateNearestPointTool(const QSizeF& boxSize, double scale);
    void ShowNearestPointTool(const QPointF& pointer, const QSizeF& boxSize, const QPointF& pixel,
        const QColor& colour, double scale);

    // ZGraphTool
    bool OwnsItem(QGraphicsItem* item) override;
    void WriteSettings(QDomNode& parent) override;
    // The element given is the "SlopeTool" one.
    void ReadSettings(const QDomNode& element) override;
    void CollectPropertyObjects(QList<QPair<QObject*, bool>>& objects) override;
    void SetFont(const QFont& font) override;
    QFont GetFont() const override { return mFont; }
    bool HasFocus() const override;
    void SuspendTool(const ZDataToken& token) override;
    void RestoreTool(const ZDataToken& token) override;
    void SetDataActive(const ZDataToken& token, bool available, bool flag) override;
    void SetShow(bool visible) override;
    void Repaint() { update(); }
    void ShowFloatingButtons();
    // Clears the floating buttons and shows them again.
    void RefreshFloatingButtons();
    // Both vertical bindings of the annotation to the renderer's vertical axis.
    void BindVerticalAxes(ZTwoDimensionDataRender* renderer);
    void CreateFloatingButtons(ZFloatingButtonContainer* container) override;

    // ZGraphVisualLayeringManagedElement
    ZGraphVisualLayeredItem GetLayeredItem() override;
    void OnLayeringUpdate(std::vector<ZGraphVisualLayeredItem>& items) override;

    // IRenderSetAggregatorOwner
    void NearestPointFound(ZRenderSetAggregator* aggregator, ZTwoDimensionDataRender* item,
        const ZData::ZFindNearestPointEventArgs& point, int distance) override;
    void RangesCollected(ZRenderSetAggregator*, const QList<ZPhysicalQuantity>&,
        const QList<ZPhysicalQuantity>&, bool, int) override
    {
    }

    // ZData::IDataBundleOwner
    QString GetOwnerName() const override { return QStringLiteral("VNMultiPlotAreaDisplay"); }
    bool WantsSnapshotTimeOffset() const override { return false; }
    bool AcceptsSourceReplacement(const QUuid&) const override { return false; }

    // VNSmartToolOwnerInterface: the annotation is going.
    void ReleaseAnnotation(ZAttachableAnnotation* annotation) override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    Q_INVOKABLE QString GetMetaData(QString propertyName);

    // Read by the commands and the tests.
    ZAttachableAnnotation* GetAnnotation() const;
    ZAttachableAnnotation* GetNearestPointTool() const;
    ZSmartToolBox* GetTextBox() const;
    ZSmartToolBox* GetAnchorBox() const;
    QString GetText() const;
    ZData::IDataBundle2D* GetBundle() const { return mBundle; }

    QPointer<ZPlotArea> mPlotArea;
    int mSnapToPixelDistance = 100;
    QPointer<ZAttachableAnnotation> mNearestPointTool;
    QPointer<ZAttachableAnnotation> mSlopeToolAnnotation;
    bool mPendingFirstPlacement;
    int mToolIndex;
    int mInterval = 1;
    int mSignificantFigures = 3;
    double mSlope = 0;
    bool mDrawLine = true;
    bool mSlopeValid = false;
    int mFocusedLineWidth = 3;
    int mLineWidth = 1;
    QRectF mSavedGeometry;
    QPointer<QGraphicsWidget> mSavedParent;
    ZData::ZFindNearestPointEventArgs mNearestPoint;
    QPointF mNearestPointPixel;
    ZTwoDimensionDataRender* mNearestPointRenderer = nullptr;
    QPointF mAnchorValueAtPress;
    ZNumberFormatter mNumberFormatter;
    QPointF mLinePoint1;
    QPointF mLinePoint2;
    int mLastUsedIndex = 0;
    int mIndexAtPress = 0;
    ZTwoDimensionDataRender* mRenderer = nullptr;
    ZTwoDimensionDataRender* mRendererAtPress = nullptr;
    QPointF mLastUsedPoint;
    QPointF mLineCenter;
    double mPreviousSlope = 0;
    bool mAssociatedWithData = false;
    bool mAssociatedAtPress = false;
    QColor mDataColor = Qt::black;
    QColor mColorAtPress = Qt::black;
    bool mSearching = false;
    ZData::IDataBundle2D* mBundle = nullptr;
    ZData::IDataBundle2D* mBundleAtPress = nullptr;
    bool mOverrideNumberFormatter = false;
    QFont mFont;
    bool mDataChangedPending = false;
    QPointer<ZToolFloatingButtonItem> mMoveLeftButton;
    QPointer<ZToolFloatingButtonItem> mMoveRightButton;

signals:
    void SignalPropertiesTriggered();
    void SignalDeleteRequested();

private slots:
    void SlotPropertiesTriggered();
    void SlotDeleteSlopeTool();
    void SlotMoveLeftPressed();
    void SlotMoveRightPressed();
    void OnFocusItemChanged(QGraphicsItem* newItem, QGraphicsItem* oldItem, Qt::FocusReason reason);

protected slots:
    void SlotFloatingButtonAboutToBeDeleted();

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    friend class ZSmartToolOwner;

    void SubscribeToAnnotation();
    void UnsubscribeFromAnnotation();
    void SubscribeToBundle(ZData::IDataBundle2D* bundle);
    void UnsubscribeFromBundle();
    void ResizeToToolArea();
    QGraphicsWidget* ToolParentWidget() const;
    // Through the renderer's axes into this tool's coordinates; false when it maps to no pixel.
    bool PixelOfPoint(
        ZTwoDimensionDataRender* renderer, const ZDataValue& x, const ZDataValue& y, QPointF& pixel) const;
    // Through the annotation's axes into this tool's coordinates.
    bool ValueToPixel(const QPointF& value, QPointF& pixel) const;
    void OnPressedAt(QPointF& point);
    void OnAxisNotification(int*);
    void OnIgnoredAxisNotification(int*) { }
    void OnTextBoxMoved(QGraphicsWidget& box, const QPointF& point);
    void OnTextBoxReleased(bool& handled, ZMouseReleaseEventArgs& arguments);
    void OnBundleDataChanged(ZData::IDataBundle& bundle, ZData::ZBundleDataChangedEventArgs& arguments);
    void OnInputUnitChanged(ZData::IDataBundle& bundle, ZData::ZInputUnitChangedEventArgs& arguments);
    void OnInputNumberFormatterChanged(
        ZData::IDataBundle& bundle, ZData::ZInputNumberFormatterChangedEventArgs& arguments);
    void OnDataSymbolChanged(ZData::IDataInfo& info, ZData::ZDataSymbolChangedEventArgs& arguments);
    void OnBundleDeleted(ZData::IDataBundle& bundle, ZData::ZDataBundleDeletedEventArgs& arguments);
    void ReadAssociation(const QDomElement& element);
    // The tool takes the found point of the renderer: its run, slope, text and vertical axes.
    void TakeNearestPoint(ZTwoDimensionDataRender* item, const ZData::ZFindNearestPointEventArgs& point);
    // Drops the association after a result too far away or without a point.
    void LeaveData();
    // A click on a move button keeps both where they are while the tool moves under them.
    void LockMoveButtonsOnClick();

    ZData::IDataInfo* mSubscribedInfo = nullptr;
};
