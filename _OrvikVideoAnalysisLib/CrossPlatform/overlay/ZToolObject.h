#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayMeasurementTool.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZOverlayObject.h"
#include "video/services/VideoInfo.h"

#include <QList>
#include <QSizeF>

class IAppearanceProvider;
class ZDepositoryDataStorage;
class ZDragHandle;

// The common part of every measurement tool on the overlay: its drag handles and points, colour,
// thickness, opacity, precision, visibility, selection and enabling, the data source of its results,
// the placement of new tools and the saved keys all tools share. A child item of the overlay; the
// tools build their graphics and supply Update and UpdateAppearance. Main thread.
class ZToolObject : public ZOverlayObject, public virtual IOverlayMeasurementTool
{
public:
    explicit ZToolObject(QGraphicsObject* overlay);
    ~ZToolObject() override;

    bool IsVisible() override { return mVisible; }
    void SetVisible(bool visible) override;
    QColor GetColor() override { return mColor; }
    void SetColor(QColor color) override;
    void SetPrecision(int precision) override;
    int GetPrecision() override { return mPrecision; }
    int GetLineThickness() override { return mLineThickness; }
    void SetLineThickness(int thickness) override;
    bool GetApplyOpacity() override { return mApplyOpacity; }
    void SetApplyOpacity(bool apply) override;
    int GetOpacity() override { return mOpacity; }
    void SetOpacity(int opacity) override;
    ZDataValue GetValue() override;
    QVector<QPointF> GetPoints() override { return mPoints; }
    QVector<QPointF> GetHandlePositions() override;
    // Extra points beyond the handles are dropped, with a log line.
    void SetHandlePositions(const QVector<QPointF>& points) override;
    ZDataToken GetDataToken() override { return mDataToken; }
    void SetDataToken(const ZDataToken& token) override;
    bool HasDataStorage() override { return mDataStorage != nullptr; }
    bool HasMeasurement() override { return true; }
    void CreateDataStorage() override { }
    void StoreValue() override;
    QString GetDataDescription() override { return QString(); }
    void SetDataDescription(QString) override { }

    void SetInitialPosition() override;
    virtual double GetLineWidth();
    virtual void SetSelected(bool selected);
    virtual bool IsSelected() { return mSelected; }
    virtual void SetEnabled(bool enabled);
    virtual bool IsEnabled() { return mEnabled; }
    virtual void Hide();
    virtual void UpdateVisibility();
    virtual bool IsDimmed() { return mDimmed; }
    virtual void SetDimmed(bool dimmed);
    virtual void CopyColor(ZToolObject* other);
    virtual void SetHandlesAcceptHover(bool accept);
    virtual void SetHandlesVisible(bool visible);
    virtual void RemoveLabelItem(QGraphicsItem* item);
    virtual void OnHandleDragStarted(QGraphicsItem* handle, const QPointF& position);
    virtual void OnHandleMoving(QGraphicsItem* handle, QPointF& position);
    virtual void OnHandleDragFinished(QGraphicsItem* handle, const QPointF& position);
    virtual bool IsDragging() { return mDragging; }
    virtual void BeginPointsChange();
    virtual void EndPointsChange();
    virtual void OnHandleContextMenu(QGraphicsItem* handle, const ContextMenuRequestEventArgs& arguments);
    virtual void OnVideoInfoChanged(const OrvikVideo::VideoInfo& info);
    virtual void OnToolHook() { }
    // Recomputes geometry, values and texts from the handles.
    virtual void Update() = 0;
    // Re-applies pens, brushes and fonts from colour, opacity, thickness and the dimmed state.
    virtual void UpdateAppearance() = 0;
    virtual double GetPenWidth();
    virtual void SetHandleColor(const QColor& color);

    // The colour the tools paint with: with the opacity as alpha when it is applied.
    QColor GetEffectiveColor();

    // Forgets the placement of new tools on an overlay; its destructor calls it.
    static void RemovePlacementOffsets(const IVideoOverlay* overlay);

    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;

    // Subscribes the tool to the drag, move and context-menu events of each of its handles.
    void ConnectHandles();
    void DisconnectHandles();
    // The offset the next tool of this kind adds to its default handle positions on its overlay, so
    // that tools added one after another do not cover each other; the empty size (-1, -1) first.
    QSizeF NextPlacementOffset();
    IAppearanceProvider* GetAppearance();

    ZDataToken mDataToken;
    // Created by a measuring tool on demand; not owned here.
    ZDepositoryDataStorage* mDataStorage = nullptr;
    QList<QGraphicsItem*> mLabelItems;
    QList<ZDragHandle*> mHandles;
    bool mDragging = false;
    bool mDimmed = true;
    // Always opaque.
    QColor mColor = Qt::yellow;
    int mLineThickness = 0;
    QVector<QPointF> mPoints;
    bool mVisible;
    bool mSelected = false;
    bool mEnabled = true;
    int mOpacity = 255;
    bool mApplyOpacity = false;
    int mPrecision = 2;
    // Set by a tool's Load while it reads its keys: no ObjectChanged meanwhile.
    bool mLoading = false;
};
