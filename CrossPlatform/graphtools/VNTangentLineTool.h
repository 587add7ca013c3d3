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
#include <QFont>
#include <QPointer>

#include <vector>

class QGraphicsSceneContextMenuEvent;
class QGraphicsSceneMouseEvent;
class ZAttachableAnnotation;
class ZDataValue;
class ZGraphVisualLayerer;
class ZMouseReleaseEventArgs;
class ZSmartToolBox;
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

// The tangent method on one run of a line graph (factory kind 13, graph tool kind 9): the user drags
// the point handle onto the run; the tool then draws the tangent there (the secant over mInterval rows
// on each side), the parallel line through the row on the other side of the curve whose local slope
// comes closest, the midline between the two and the midline's crossing with the data, reported in a
// result box. Free, it is a handle with a dashed horizontal line. The tool covers the plot area's data
// area, whose coordinates are the axes' pixels. Every user change is an undo command. Main thread only.
class VNTangentLineTool : public ZGraphTool,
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
    static constexpr int ToolKind = 9;
    static constexpr int ToolLayer = 7;
    static constexpr int MinimumInterval = 1;
    static constexpr int MaximumIntervalProperty = 100;
    static constexpr int RightPassSteps = 200;
    static constexpr double AxisMargin = 0.1;
    static const char* const ElementName;

    // A straight line of the construction: its ends and the point it passes through in data units, and
    // the row of that point.
    struct LineRecord
    {
        QPointF mStart;
        QPointF mEnd;
        QPointF mThrough;
        int mRow = 0;
    };

    VNTangentLineTool(QGraphicsWidget* parent, ZPlotArea* plotArea, ZGraphVisualLayerer* layerer);
    ~VNTangentLineTool() override;

    // At least 1 (logged); a computed tangent is computed again with it.
    void SetInterval(int interval);
    int GetInterval() const { return mInterval; }
    // Clamped to 1 … 15; the tool's own format takes over from the data's.
    void SetSignificantFigures(int figures);
    int GetSignificantFigures() const { return mSignificantFigures; }
    ZCommand GetCommand() const { return ZCommand(); }

    // The two rows of the slope window at row f; false when there are none (also for f outside the
    // run and fewer than 2 rows).
    static bool ChooseWindow(int f, int interval, int rowCount, int& left, int& right);
    // Both values of the row; false unless both are usable.
    static bool ReadRow(ZData::IDataBundle2D* bundle, int row, QPointF& value);
    // The interval of a first attachment to a run of that many rows.
    static int AutomaticInterval(int rowCount, int interval);

    // The tangent at the row; false, with the previous line kept, when the window cannot be read, its
    // run is 0 or the slope is not finite.
    bool ComputeTangent(ZData::IDataBundle2D* bundle, int row, int interval);
    // The local slope at the row, 0 when it cannot be computed.
    double SlopeAt(int row, int interval) const;
    bool ClipLineToAxes(LineRecord& line, double slope) const;
    bool ComputeOppositeLine();
    void FindOppositeTangent();
    void UpdateOppositeTangent();
    void UpdateGeometry();
    void UpdateFreeGeometry();
    void UpdateTexts();
    QString FormatPointText(ZNumberFormatter x, ZNumberFormatter y) const;
    void SetMainPoint(double x, double y);
    void SetBundle(ZData::IDataBundle2D* bundle);
    void SetRemoved(bool removed);
    bool IsRemoved() const { return mRemoved; }
    void RefreshTangent();
    void RefreshTangentForFormat();
    void RebindDependentInput();
    void DeleteNearestPointTool();
    void UpdateNearestPointTool(const QPointF& boxPosition, const QSizeF& boxSize, const QPointF& pixel,
        const QColor& colour, double closeness);
    void StepUp();
    void StepDown();
    // Both vertical bindings of the main annotation to the renderer's vertical axis.
    void BindVerticalAxes(ZTwoDimensionDataRender* renderer);
    // The renderer of the plot area whose bundle's input 1 shows the token; null for none.
    ZTwoDimensionDataRender* FindRendererOfToken(const ZDataToken& token) const;
    // The renderer while the plot area still draws it.
    ZTwoDimensionDataRender* LiveRenderer(ZTwoDimensionDataRender* renderer) const;
    bool ValueToPixel(const QPointF& value, QPointF& pixel) const;

    // Interaction handlers.
    void OnAnchorMousePress(QGraphicsSceneMouseEvent* event);
    void OnAnchorPressPosition(QPointF& point);
    void OnAnchorMoved(unsigned int flags, QPointF offset);
    void OnAnchorMouseRelease(bool& handled, ZMouseReleaseEventArgs& arguments);
    void OnBoxContextMenu(QGraphicsSceneContextMenuEvent* event, ZSmartToolBox* box);
    void OnBoxFocusChanged(QGraphicsWidget* box);

    // ZGraphTool
    bool OwnsItem(QGraphicsItem* item) override;
    void WriteSettings(QDomNode& parent) override;
    // The element given is the "TangentLineTool" one.
    void ReadSettings(const QDomNode& element) override;
    void CollectPropertyObjects(QList<QPair<QObject*, bool>>& objects) override;
    void SetFont(const QFont& font) override;
    QFont GetFont() const override { return mFont; }
    bool HasFocus() const override;
    void SuspendTool(const ZDataToken& token) override;
    void RestoreTool(const ZDataToken& token) override;
    void SetDataActive(const ZDataToken& token, bool available, bool flag) override;
    virtual void OnTextBoxMoved();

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
    ZAttachableAnnotation* GetResultAnnotation() const;
    ZAttachableAnnotation* GetNearestPointTool() const;
    ZSmartToolBox* GetTextBox() const;
    ZSmartToolBox* GetAnchorBox() const;
    QString GetText() const;
    QString GetResultText() const;
    ZData::IDataBundle2D* GetBundle() const { return mBundle; }

    QPointer<ZPlotArea> mPlotArea;
    int mSnapDistance = 100;
    QPointer<ZAttachableAnnotation> mNearestPointTool;
    QPointer<ZAttachableAnnotation> mMainAnnotation;
    QPointer<ZAttachableAnnotation> mResultAnnotation;
    int mInterval = 1;
    int mSignificantFigures = 3;
    double mSlope = 1;
    double mRise = 0;
    double mRun = 0;
    bool mDrawLine = false;
    bool mSlopeValid = false;
    int mFocusedLineWidth = 1;
    int mLineWidth = 1;
    bool mRemoved = false;
    QRectF mSavedGeometry;
    QPointer<QGraphicsWidget> mSavedParent;
    LineRecord mTangent;
    QPointF mTangentStartPixel;
    QPointF mTangentEndPixel;
    LineRecord mOpposite;
    QPointF mOppositeStartPixel;
    QPointF mOppositeEndPixel;
    LineRecord mMidline;
    QPointF mMidlineStartPixel;
    QPointF mMidlineEndPixel;
    QPointF mCandidatePixel;
    ZData::ZFindNearestPointEventArgs mLastAnswer;
    ZTwoDimensionDataRender* mLastAnswerRenderer = nullptr;
    QPointF mPressAnchorValue;
    ZNumberFormatter mNumberFormatter;
    QPointF mOppositePointPixel;
    ZTwoDimensionDataRender* mAttachedRenderer = nullptr;
    ZTwoDimensionDataRender* mPressRenderer = nullptr;
    QPointF mLastUsedPoint;
    double mPressSlope = 0;
    bool mAssociated = false;
    bool mPressAssociated = false;
    QColor mDataColor;
    QColor mPreviousDataColor = Qt::black;
    bool mSearching = false;
    ZData::IDataBundle2D* mBundle = nullptr;
    ZData::IDataBundle2D* mPressBundle = nullptr;
    bool mOverrideNumberFormatter = false;
    QFont mFont;
    QPointF mFootPixel;
    QPointF mCrossingPixel;
    QPointF mCrossingPoint;
    bool mPendingRefresh = false;
    bool mScanSide = false;

signals:
    void SignalPropertiesTriggered();
    void SignalDeleteRequested();

private slots:
    void SlotPropertiesTriggered();
    void SlotDeleteTangentMethodTool();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    // The run's rows, read once for one recomputation.
    struct RunRows
    {
        std::vector<QPointF> mValues;
        std::vector<char> mUsable;
        int Count() const { return int(mValues.size()); }
        bool Read(int row, QPointF& value) const;
    };
    void ReadRun(RunRows& rows) const;
    double SlopeOn(const RunRows& rows, int row, int interval) const;
    bool ComputeOppositeLineOn(const RunRows& rows);
    void FindOppositeTangentOn(const RunRows& rows);

    void SubscribeToAnnotations();
    void UnsubscribeFromAnnotations();
    void SubscribeToBundle(ZData::IDataBundle2D* bundle);
    void UnsubscribeFromBundle();
    void ResizeToDataArea();
    QGraphicsWidget* DataAreaWidget() const;
    void CreateNearestPointTool();
    void PushStep(int target, int textId);
    void OnAnnotationAxisChanged(int*);
    void OnIgnoredAxisNotification(int*) { }
    void OnTextBoxMovedBy(QGraphicsWidget& box, const QPointF& point);
    void OnBundleDataChanged(ZData::IDataBundle& bundle, ZData::ZBundleDataChangedEventArgs& arguments);
    void OnBundleUnitChanged(ZData::IDataBundle& bundle, ZData::ZInputUnitChangedEventArgs& arguments);
    void OnBundleFormatChanged(
        ZData::IDataBundle& bundle, ZData::ZInputNumberFormatterChangedEventArgs& arguments);
    void OnDataSymbolChanged(ZData::IDataInfo& info, ZData::ZDataSymbolChangedEventArgs& arguments);
    void OnBundleDeleted(ZData::IDataBundle& bundle, ZData::ZDataBundleDeletedEventArgs& arguments);
    void ReadAssociatedBundleToken(const QDomElement& element);

    ZData::IDataInfo* mSubscribedInfo = nullptr;
};
