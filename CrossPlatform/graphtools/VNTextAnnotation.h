#pragma once
#include "CrossPlatform/graphtools/GraphToolInterfaces.h"
#include "CrossPlatform/properties/ZButtonGroupType.h"
#include "CrossPlatform/properties/ZCommand.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleOwner.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleOwnerInterface.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZFindNearestPointEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZTextAnnotationTool.h"
#include "framework/core/timers/ZTimer.h"

#include <QColor>
#include <QFont>
#include <QPointer>

class IEmbeddableContent;
class QGraphicsSceneContextMenuEvent;
class QGraphicsSceneMouseEvent;
class QMenu;
class ZLinearAxis;
class ZMouseReleaseEventArgs;
class ZPropertyContextMenu;
class ZSmartToolBox;
class ZTimerElapsedEventArgs;
class ZToolFloatingButtonItem;
class ZTwoDimensionDataRender;

namespace ExperimentControls {
class IExperimentControl;
class ZExperimentControlEventArgs;
}

namespace ZData {
class IDataBundle;
class IDataBundle2D;
class IDataInfo;
class ZBundleDataChangedEventArgs;
class ZDataBundleDeletedEventArgs;
class ZDataSymbolChangedEventArgs;
class ZInputUnitChangedEventArgs;
}

// The text annotation of a line graph (kind 1): a box of rich text, a small anchor box and the leader
// line between them. The anchor is free (it keeps its place in the axes' units) or pinned to one row
// of a plotted run, whose changes it follows; pinned, it steps from row to row and its outline may
// take the run's colour. Dragging the anchor near a point previews the snap; the release, the steps,
// the creation and the deletion are undo steps. The tool covers the plot area; the annotation's parts
// are in the plot area's data area. Main thread only.
class VNTextAnnotation : public ZTextAnnotationTool,
                         public IRenderSetAggregatorOwner,
                         public ZData::IDataBundleOwner
{
    Q_OBJECT
    Q_INTERFACES(IRenderSetAggregatorOwner ZData::IDataBundleOwner)
    Q_PROPERTY(ZCommand AnnotationRequestDelete READ GetCommand NOTIFY NotifyAnnotationRequestDelete)
    Q_PROPERTY(bool SizeFontToFitRectTextAnno READ GetSizeFontToFit WRITE SetSizeFontToFit)
    Q_PROPERTY(ZCommand BulletListTextAnno READ GetCommand NOTIFY SignalToInsertBulletList)
    Q_PROPERTY(ZButtonGroupType TextAlignmentTextAnno READ GetTextAlignment WRITE SetTextAlignment)
    Q_PROPERTY(QColor FontColorTextAnno READ GetFontColor WRITE SetFontColor)
    Q_PROPERTY(QFont FontPropsTextAnno READ GetFontProps WRITE SetFontProps)
    Q_PROPERTY(bool DrawBorderTextAnno READ GetDrawBorder WRITE SetDrawBorder)
    Q_PROPERTY(bool TransparentBackgroundTextAnno READ GetTransparent WRITE SetTransparent)
    Q_PROPERTY(bool UseColorFromDataTextAnno READ GetUseColorFromData WRITE SetUseColorFromData)
    Q_PROPERTY(QColor BorderColorTextAnno READ GetBorderColor WRITE SetBorderColor)
    Q_PROPERTY(QColor BackgroundColorTextAnno READ GetBackgroundColor WRITE SetBackgroundColor)
    Q_PROPERTY(bool ShowLineAndAnchorTextAnno READ GetShowLineAndAnchor WRITE SetShowLineAndAnchor)
    Q_PROPERTY(int TextToolSnapToPixelDistance READ GetSnapDistance WRITE SetSnapDistance)
    Q_PROPERTY(ZCommand Properties READ GetCommand NOTIFY SignalPropertiesTriggered)

public:
    static constexpr int ToolKind = 1;
    static constexpr int MinimumSnapDistance = 1;
    static constexpr int MaximumSnapDistance = 900;
    static constexpr int RestoreDelayMs = 10;
    static constexpr int ReleaseTextId = 11401;
    static const char* const ElementName;

    VNTextAnnotation(QGraphicsWidget* parent, ZPlotArea* plotArea, ZGraphVisualLayerer* layerer, int slot,
        bool pointGiven);
    ~VNTextAnnotation() override;

    // Properties.
    ZCommand GetCommand() const { return ZCommand(); }
    bool GetSizeFontToFit() const;
    void SetSizeFontToFit(bool fit);
    ZButtonGroupType GetTextAlignment() const;
    void SetTextAlignment(const ZButtonGroupType& alignment);
    QColor GetFontColor() const { return Qt::black; }
    void SetFontColor(const QColor& colour);
    // The font of the text at the cursor; set on the selection, or the whole text without one, as
    // one step of the text's own undo.
    QFont GetFontProps() const;
    void SetFontProps(const QFont& font);
    bool GetDrawBorder() const { return mDrawBorder; }
    void SetDrawBorder(bool on);
    bool GetTransparent() const { return mBackgroundColor.alpha() == 0; }
    void SetTransparent(bool on);
    bool GetUseColorFromData() const { return mUseColorFromData; }
    void SetUseColorFromData(bool on);
    QColor GetBorderColor() const { return mOutlineColor; }
    void SetBorderColor(const QColor& colour);
    QColor GetBackgroundColor() const { return mBackgroundColor; }
    void SetBackgroundColor(const QColor& colour);
    bool GetShowLineAndAnchor() const { return mShowLineAndAnchor; }
    void SetShowLineAndAnchor(bool on);
    int GetSnapDistance() const { return mSnapDistance; }
    // Clamped to 1 … 900 (logged): a distance of 0 leaves the preview's scale undefined.
    void SetSnapDistance(int distance);

    // Colours.
    void ApplyOutlineColors(const QColor& first, const QColor& second);
    void SetAssociatedWithData(bool on);
    bool IsAssociated() const { return mAssociated; }

    // Data tracking.
    void AttachToFoundPoint(const ZData::ZFindNearestPointEventArgs& answer);
    // The name the owner uses: the same operation.
    void PlaceOnPoint(const ZData::ZFindNearestPointEventArgs& answer) { AttachToFoundPoint(answer); }
    void SetTrackedBundle(ZData::IDataBundle2D* bundle);
    ZData::IDataBundle2D* GetTrackedBundle() const { return mTrackedBundle; }
    void RefreshFromData();
    void RebindTrackedBundle();
    bool CanStepToPrevious() const;
    bool CanStepToNext() const;
    // False, with nothing changed, when no step is possible.
    bool StepToPreviousPoint();
    bool StepToNextPoint();
    // Puts the anchor on the row, as a step or its undo does; false when the row cannot be read.
    bool MoveToRow(int row);
    void UpdateStepButtons();
    void ShowNearestPointPreview(
        const QPointF& from, const QSizeF& size, const QPointF& to, const QColor& colour, double scale);
    void RemoveNearestPointPreview();
    ZAttachableAnnotation* GetPreview() const;
    // 1 on the point, 0 at the snap distance and beyond.
    double PreviewScale(double distance) const;
    // The renderer while the plot area still draws it.
    ZTwoDimensionDataRender* LiveRenderer(ZTwoDimensionDataRender* renderer) const;
    ZTwoDimensionDataRender* FindRendererOfToken(const ZDataToken& token) const;
    void BindVerticalAxes(ZLinearAxis* axis);
    ZToolFloatingButtonItem* GetStepLeftButton() const;
    ZToolFloatingButtonItem* GetStepRightButton() const;
    // The text item as the page's rich-text editor, which saves and reads its own element; null
    // while the text item is the kit's plain one.
    IEmbeddableContent* GetRichText() const;
    QString GetHtml() const;
    void SetHtml(const QString& html);
    bool IsHidden() const { return mHidden; }
    bool IsRestorePending() const { return mRestoreTimer.IsActive(); }
    void ShowFloatingButtons();

    // ZGraphTool
    bool OwnsItem(QGraphicsItem* item) override;
    void WriteSettings(QDomNode& parent) override;
    void ReadSettings(const QDomNode& element) override;
    void CollectPropertyObjects(QList<QPair<QObject*, bool>>& objects) override;
    void SuspendTool(const ZDataToken& token) override;
    void RestoreTool(const ZDataToken& token) override;
    void SetDataActive(const ZDataToken& token, bool available, bool flag) override;
    void Activate(int argument) override;
    void SetShow(bool active) override;
    void CreateFloatingButtons(ZFloatingButtonContainer* container) override;

    // IRenderSetAggregatorOwner
    void NearestPointFound(ZRenderSetAggregator* aggregator, ZTwoDimensionDataRender* item,
        const ZData::ZFindNearestPointEventArgs& point, int distance) override;
    void RangesCollected(ZRenderSetAggregator*, const QList<ZPhysicalQuantity>&,
        const QList<ZPhysicalQuantity>&, bool, int) override
    {
    }

    // ZData::IDataBundleOwner
    QString GetOwnerName() const override { return QStringLiteral("VNTextAnnotation"); }
    bool WantsSnapshotTimeOffset() const override { return false; }
    bool AcceptsSourceReplacement(const QUuid&) const override { return false; }

    Q_INVOKABLE QString GetMetaData(QString propertyName);

    // Event handlers, public for the events and the tests.
    void OnAnchorPressed(QGraphicsSceneMouseEvent* event);
    void OnAnchorDragged(unsigned int flags, QPointF delta);
    void OnPartMouseReleased(bool& handled, ZMouseReleaseEventArgs& arguments);
    void OnPartContextMenu(QGraphicsSceneContextMenuEvent* event, ZSmartToolBox* box);
    void OnPartFocusChanged(QGraphicsWidget* part);
    void OnToolPressedAt(QPointF& point);
    void OnExperimentControlChanged(ExperimentControls::IExperimentControl& control,
        ExperimentControls::ZExperimentControlEventArgs& args);

    // State, read by the commands and the tests.
    QColor mOutlineColor = Qt::darkGray;
    QColor mUserBorderColor = Qt::darkGray;
    QColor mDataColorMemory = Qt::darkGray;
    QColor mBackgroundColor = Qt::white;
    bool mDrawBorder = true;
    bool mShowLineAndAnchor = true;
    bool mAttachOnCreation;
    QPointer<ZAttachableAnnotation> mPreview;
    QPointF mFoundPointPosition;
    QPointF mAnchorValue;
    int mSnapDistance = 100;
    bool mSearching = false;
    QColor mDataColor;
    ZData::ZFindNearestPointEventArgs mLastAnswer;
    ZTwoDimensionDataRender* mLastAnswerRenderer = nullptr;
    QPointF mPointValue;
    // The press snapshot.
    QPointF mPressAnchorValue;
    QColor mPressOutlineColor;
    bool mPressAssociated = false;
    int mPressIndexPoint = 0;
    double mPressXValue = 0;
    QPointer<ZLinearAxis> mPressVerticalAxis;
    QColor mPressDataColor;
    bool mUseColorFromData = true;
    ZData::IDataBundle2D* mTrackedBundle = nullptr;
    int mIndexPoint = 0;
    double mXValue = 0;
    bool mDragging = false;
    bool mCollectingRefresh = false;
    bool mAssociated = false;
    bool mHidden = false;
    bool mTextFacing = true;

signals:
    void SignalToInsertBulletList();
    void NotifyAnnotationRequestDelete();
    void UpdateProperty(QObject* object, const char* propertyName, bool updateMetaData);
    void SignalPropertiesTriggered();

protected slots:
    void SlotRestoreTool();
    void SlotToolInsertBulletedList();
    void SlotDeleteTextAnnotation();
    void OnTextBoxFocusChanged(bool focused);
    void onFloatingButtonAboutToBeDeleted();

private slots:
    void AboutToShowContextMenu(QMenu* contextMenu);
    void SlotPropertiesTriggered();
    void SlotMoveLeftPressed();
    void SlotMoveRightPressed();
    void OnFocusItemChanged(QGraphicsItem* newItem, QGraphicsItem* oldItem, Qt::FocusReason reason);

protected:
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void UseRichTextEditor();
    void SubscribeParts();
    void UnsubscribeParts();
    void SubscribeBundle(ZData::IDataBundle2D* bundle);
    void UnsubscribeBundle();
    void OnBundleDataChanged(ZData::IDataBundle& bundle, ZData::ZBundleDataChangedEventArgs& args);
    void OnBundleDeleted(ZData::IDataBundle& bundle, ZData::ZDataBundleDeletedEventArgs& args);
    void OnDataSymbolChanged(ZData::IDataInfo& info, ZData::ZDataSymbolChangedEventArgs& args);
    void OnInputUnitChanged(ZData::IDataBundle& bundle, ZData::ZInputUnitChangedEventArgs& args);
    void OnRestoreTimer(ZTimer& timer, ZTimerElapsedEventArgs& args);
    void OnBoxResized(QGraphicsWidget& box, const QRectF& rect);
    void OnAxisMeasurementChanged(int*);
    void CoverDataArea();
    void TakeAnswer(ZTwoDimensionDataRender* renderer, const ZData::ZFindNearestPointEventArgs& answer);
    void CreateNearestPointTool(const QSizeF& size);
    void ReadLegacyTrackingBundle(const QDomElement& element);
    void PushStep(bool down);
    static bool ReadPoint(ZData::IDataBundle2D* bundle, int row, QPointF& value);
    static bool ControllerHoldsAnchor();

    ZData::IDataInfo* mSubscribedInfo = nullptr;
    ZPropertyContextMenu* mPropertyMenu = nullptr;
    QPointer<ZToolFloatingButtonItem> mStepLeftButton;
    QPointer<ZToolFloatingButtonItem> mStepRightButton;
    // Each tool keeps its own pending restore, so that restores of several tools do not clear each
    // other's.
    ZDataToken mPendingRestore;
    ZTimer mRestoreTimer { ZTimer::SingleShot };
    bool mSubscribedToControl = false;
};
