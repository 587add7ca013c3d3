#pragma once
#include "_OrvikGUILib/CrossPlatform/widgets/pagekit/IWorkbookItemContent.h"
#include "framework/core/events/ZEvent.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/xml/ISavable.h"

#include <QColor>
#include <QGraphicsWidget>
#include <QPointer>
#include <QRectF>
#include <QSharedData>
#include <QString>

class ChangeItemGeometryCommand;
class IEmbeddableContent;
class QUndoCommand;
class VNDataOptionsProperty;
class WorkbookItemEditor;
class WorkbookItemToolbar;
class WorkbookPageContentScene;
class ToolBarProxy;
class VNDisplayTitle;
class ZTextItemWidget;

// The frame around one display on a workbook page: its geometry with undoable moves and resizes, its
// border and background, the lock and the drag. Shared between the page scene and the undo commands
// (QSharedData: atomic count); deleted when the last reference goes. Main thread only.
class WorkbookItem : public QGraphicsWidget,
                     public QSharedData,
                     public ISavable,
                     public IWorkbookItemContent,
                     public ZEventHandlerHost
{
    Q_OBJECT
    Q_PROPERTY(bool DrawBorder READ GetDrawBorder WRITE SetDrawBorder)
    Q_PROPERTY(bool ShowTitle READ GetShowTitle WRITE SetShowTitle)
    Q_PROPERTY(bool HideToolBarWhenLocked READ GetHideToolBarWhenLocked WRITE SetHideToolBarWhenLocked)

public:
    enum { Type = QGraphicsItem::UserType + 1 };
    // Clamp of loaded drag images: the long side in pixels.
    static constexpr int MaxDragImageSide = 2048;

    // Raised after every change of position, with the new position.
    ZEvent<WorkbookItem&, const QPointF&> PositionChangedEvent;
    // Raised after every resize, with the new geometry.
    ZEvent<WorkbookItem&, const QRectF&> GeometryChangedEvent;
    // Raised when the selection state changes, with the new state.
    ZEvent<WorkbookItem&, bool> SelectionChangedEvent;

    explicit WorkbookItem(QGraphicsItem* parent = nullptr);
    ~WorkbookItem() override;

    // The selection frame with its handles, owned by the caller; the scene asks for it on selection.
    virtual WorkbookItemEditor* CreateEditor() = 0;

    // The tool bar, made on first use and owned by the item.
    WorkbookItemToolbar* EnsureToolBar();
    WorkbookItemToolbar* GetToolBar() const;
    // Fades a docked tool bar in; nothing while MayShowToolBar refuses, or for a pinned one.
    void ShowToolBar();
    // Fades a docked tool bar out.
    void HideToolBar();
    // Shows or hides a docked tool bar at once.
    void SetToolBarVisible(bool visible);
    void UpdateToolBarPosition();
    bool IsToolBarPinned() const { return mFloatingToolBar; }

    int type() const override { return Type; }

    // Makes the display of the class; false, leaving the item empty, when it cannot be made.
    virtual bool CreateContent(const QString& className) = 0;

    // The display, or null before CreateContent; owned by the item.
    IEmbeddableContent* GetContent() const { return mContent; }
    QGraphicsWidget* GetContentWidget() const { return mContentWidget; }
    const QString& GetContentClassName() const { return mContentClassName; }

    WorkbookPageContentScene* GetContentScene() const;
    void SetContentScene(WorkbookPageContentScene* scene);
    // The data source of that EUID becomes the measurement of the display's vertical or horizontal
    // axis; displays without axes ignore it, and nothing happens without a display.
    void SetVerticalAxisSource(const QString& sourceId);
    void SetHorizontalAxisSource(const QString& sourceId);

    // Brackets a move (0) or resize (1); End hands out the command (owned by the caller) or null when
    // the geometry ended where it began.
    void BeginGeometryChange(int kind);
    QUndoCommand* EndGeometryChange();

    bool IsLocked() const { return mLocked; }
    virtual void SetLocked(bool locked);

    bool GetDrawBorder() const { return mDrawBorder; }
    void SetDrawBorder(bool draw);
    bool GetHideToolBarWhenLocked() const { return mHideToolBarWhenLocked; }
    void SetHideToolBarWhenLocked(bool hide) { mHideToolBarWhenLocked = hide; }
    bool GetFloatingToolBar() const { return mFloatingToolBar; }
    void SetFloatingToolBar(bool floating);
    bool GetShowTitle() const { return mShowTitle; }
    // Shows or hides the title and lays the item out again.
    void SetShowTitle(bool show);
    // The title above (0) or below (1) the display.
    int GetTitlePosition() const { return mTitlePosition; }
    void SetTitlePosition(int position);
    // The title of the display, or null before CreateContent; a child item.
    VNDisplayTitle* GetDisplayTitle() const { return mTitle; }
    // Places the title, a pinned tool bar and the display inside the item, in that order from the top.
    void LayoutChildren();
    // Whether the tool bar may show now: never on a locked page while it hides when locked. Selection,
    // hover and ShowToolBar all ask this one guard.
    bool MayShowToolBar() const { return !(mLocked && mHideToolBarWhenLocked); }
    // The reciprocal of the view's scale, so that the title and tool bar keep their screen size.
    void SetViewScale(double x, double y);
    QPointF GetViewScale() const { return mViewScale; }
    // Governs the tool bar and whether its commands are offered.
    bool IsToolBarEnabled() const { return mToolBarEnabled; }
    void SetToolBarEnabled(bool enabled) { mToolBarEnabled = enabled; }

    // The data options of kinds that have them; made once, on demand, and owned by the item.
    VNDataOptionsProperty* GetDataOptions() const { return mDataOptions; }
    VNDataOptionsProperty* CreateDataOptions();
    // Where the item's page stands; passed on to the data options and the display.
    void PageShown();
    void PageHidden(bool pageAfterCurrent);
    void SetPageAfterCurrent(bool pageAfterCurrent);
    // The runs its display missed while its page was hidden, taken as the page's showing would.
    void TakeMissedDataSets();

    // The drag payload and its preview image, the long side at most MaxDragImageSide.
    QMimeData* MakeItemDragMimeData(const QPointF& pressScenePos) const;
    static QSize DragImageSize(const QSizeF& itemSize);

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    Q_INVOKABLE QString GetMetaData(QString propertyName);

    // IWorkbookItemContent: what the display reaches of its frame.
    void RefreshItem(bool rebuild) override;
    void ActivateItem() override;
    void SetItemEnabled(bool enabled) override;
    void SetTitleVisible(bool visible) override { SetShowTitle(visible); }
    void SetBorderVisible(bool visible) override { SetDrawBorder(visible); }
    bool HasDisplayBounds() const override { return false; }
    int DisplayBounds() const override { return 0; }
    ICanvasListenerService* CanvasService() const override;
    IToolListenerService* ToolListenerService() const override;
    ZTextItemWidget* GetTitle() const override;
    bool IsTitleFocused() const override;
    void SetContentEmpty(bool empty) override;
    QSizeF GetContentSize() const override;
    void OfferTypedPair(const QString& horizontalId, const QString& verticalId) override;
    bool IsContentEmpty() const { return mContentEmpty; }

signals:
    // A deselected item gave up the focus of its children.
    void FocusChanged(WorkbookItem* workbookItem);

public slots:
    void SlotRespondToNewDataSets(bool respond);
    // The title takes the appearance's display font.
    void UpdateAppearance();

protected:
    // Takes the title as a child item; the item follows its size changes (eventFilter).
    void SetTitle(VNDisplayTitle* title);
    // A resize of the title from outside LayoutChildren lays the item out again.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Takes ownership of the display widget and makes it fill the frame.
    void SetContentWidget(QGraphicsWidget* widget, IEmbeddableContent* content, const QString& className);
    void resizeEvent(QGraphicsSceneResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    // A press on the content or a child taking the focus selects the item, then goes on to the child.
    bool sceneEventFilter(QGraphicsItem* watched, QEvent* event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;

    QColor mBackgroundColor = Qt::white;
    QColor mFrameColor = QColor(0x11, 0x11, 0x11);

private:
    void OnToolBarPressed(WorkbookItemToolbar* toolBar);

    QPointer<WorkbookPageContentScene> mScene;
    QPointer<WorkbookItemToolbar> mToolBar;
    ToolBarProxy* mToolBarProxy = nullptr;
    QGraphicsWidget* mContentWidget = nullptr;
    VNDisplayTitle* mTitle = nullptr;
    IEmbeddableContent* mContent = nullptr;
    QString mContentClassName;
    ChangeItemGeometryCommand* mPendingCommand = nullptr;
    VNDataOptionsProperty* mDataOptions = nullptr;
    bool mLocked = false;
    // A person's press has just focused and so selected the item; its press comes next.
    bool mSelectedByPressFocus = false;
    bool mDrawBorder = true;
    bool mShowTitle = true;
    int mTitlePosition = 0;
    bool mLayoutRunning = false;
    bool mFloatingToolBar = false;
    bool mHideToolBarWhenLocked = false;
    bool mToolBarEnabled = true;
    QPointF mViewScale { 1.0, 1.0 };
    bool mDragArmed = false;
    bool mContentEmpty = false;
};
