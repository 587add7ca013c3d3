#pragma once
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBase.h"
#include "framework/core/events/ZEvent.h"

#include <QBrush>
#include <QGraphicsWidget>
#include <QLineF>
#include <QLinearGradient>
#include <QList>
#include <QPen>
#include <QVector>

#include <memory>

class QDomNode;
class QGraphicsSceneContextMenuEvent;
class QGraphicsSceneMouseEvent;
class QKeyEvent;
class ZBoxControlPointWidget;
class ZLineImageCache;
class ZMouseReleaseEventArgs;
class ZSmartToolBaseObjectOwner;
class ZTextElement;

// The focusable box of a graph tool, a child item of its plot area or tool: text lines, eight resize
// handles, attachment spots for leader lines, and dragging that leaves one undo command per drag. Its
// owner (a tool or an attachable annotation) sets the public fields directly and listens to its events;
// the object owner hears when it goes. Points of the attachment operations are in parent coordinates,
// the box's outline is its geometry. Main thread only.
class ZSmartToolBox : public QGraphicsWidget, public ZSmartToolBase
{
    Q_OBJECT

public:
    enum Shape { RectangleShape = 0, ArrowHeadShape = 1, CalloutShape = 2 };
    // Why DraggedBy is raised.
    enum DragReason { MouseDrag = 0, ControlMouseDrag = 1, UndoRedoDrag = 2, ControlUndoRedoDrag = 3 };

    ZSmartToolBox(
        QGraphicsObject* parent, bool hideControlPointsOnFocusOut, ZSmartToolBaseObjectOwner* objectOwner);
    ~ZSmartToolBox() override;

    bool HidesControlPointsOnFocusOut() const { return mHideControlPointsOnFocusOut; }
    void SetHideControlPointsOnFocusOut(bool hide) { mHideControlPointsOnFocusOut = hide; }
    // An owner that deletes the box itself needs no notice.
    void ForgetObjectOwner() { mObjectOwner = nullptr; }

    void SetShow(bool show) override;

    void SetTextLines(const QVector<QString>& lines, const QFont& font);
    void SetText(const QString& text, const QFont& font);
    void SetLabelText(const QString& text, int x, int y, const QFont& font, const QColor& colour);
    const QVector<ZTextElement*>& GetTextElements() const { return mTextElements; }

    // After a change of the rectangle, the draw-border or the fancy-selection flag.
    void UpdateBorderLines();
    const QLineF* GetBorderLines() const { return mBorderLines; }
    const QLineF* GetCornerLines() const { return mCornerLines; }
    const ZLineImageCache& GetBorderImages() const { return *mBorderImages; }

    void SetControlPointsVisible(bool visible);
    bool AreControlPointsShown() const { return mControlPointsShown; }
    void CreateControlPoint(int handleCode);
    void CreateControlPoints();
    const QList<ZBoxControlPointWidget*>& GetControlPoints() const { return mControlPoints; }
    bool ControlPointHasFocus() const;
    // The box itself or one of its control points.
    bool OwnsItem(const QGraphicsItem* item) const;

    void SetMouseInputEnabled(bool enabled);

    QPointF GetAttachmentPoint(const QPointF& target) const;
    QPointF NearestOutlinePoint(const QPointF& target) const;
    // Spots 1 to 8 clockwise from the top-left corner; every other number is the centre.
    QPointF GetSpotPoint(int spot) const;
    int NearestSpot(const QPointF& target, QPointF& spotPoint) const;
    bool IntersectOutline(const QPointF& from, const QPointF& to, QPointF& hit) const;

    virtual void Save(QDomNode& parent);
    virtual void Load(const QDomNode& parent);

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    QPointF mDragStartPoint;
    int mPressedButtons = 0;
    QVector<ZTextElement*> mTextElements;
    int mShape = RectangleShape;
    double mPointerAngle = 0.0;

    ZEvent<QGraphicsWidget&, const QPointF&> Moved;
    ZEvent<QGraphicsWidget&, const QRectF&> Resized;
    ZEvent<int*> ControlPointsResized;
    ZEvent<QGraphicsWidget*> FocusChanged;
    ZEvent<QGraphicsSceneContextMenuEvent*, ZSmartToolBox*> ContextMenuRequested;
    ZEvent<QKeyEvent*> KeyPressed;
    ZEvent<QGraphicsSceneMouseEvent*> MousePressed;
    ZEvent<QPointF&> DoubleClicked;

    bool mAllowResizing = false;
    bool mDrawBorder = true;
    QColor mActiveBorderColor = Qt::black;
    QColor mInactiveBorderColor = Qt::darkGray;
    int mFocusedBorderWidth = 3;
    int mNotFocusedBorderWidth = 1;
    QString mInactiveControlLabel;
    QColor mTextColor = Qt::black;
    QSizeF mSize;
    bool mShowText = false;
    QString mText;
    bool mAllowMouseMoving = true;
    bool mDragEnabled = true;
    bool mShowLabel = false;
    int mAttachmentType = 1;
    int mFixedAttachmentSpot = 9;
    QRectF mRectToDraw;
    bool mAllowAxisMovementX = true;
    bool mAllowAxisMovementY = true;
    bool mFancySelectionBox = false;
    double mSpotInsetRatio = 0.0;
    bool mControlHeld = false;
    QPointF mLastPointerPoint;
    QPointF mPressPoint;
    // How far the drag since the press has moved the box: a read-out stops at its plot's edge while the
    // pointer goes on.
    QPointF mDragTravel;
    // A teacher moved the box by the mouse: it stays where it was put (saved; an undone first drag
    // clears it again).
    bool mDragged = false;
    bool mDraggedBeforePress = false;
    double mTextMarginX = 4.0;
    double mTextMarginY = 1.0;
    QLinearGradient mGradient;
    bool mGradientFill = true;
    bool mWidenLabel = false;
    int mMinimumLabelWidth = 0;

    ZEvent<int*> SizeChanged;
    ZEvent<unsigned int, QPointF> DraggedBy;
    // A listener that sets the flag has handled the release itself: the box pushes no command.
    ZEvent<bool&, ZMouseReleaseEventArgs&> MouseReleased;
    ZEvent<QPointF&> PressedAt;

    bool mMoveWithMouse = true;

signals:
    void SignalShowEvent(bool show);

public slots:
    void SlotControlPointsResized(const QRectF& rect);

protected:
    bool sceneEvent(QEvent* event) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
    void moveEvent(QGraphicsSceneMoveEvent* event) override;
    void resizeEvent(QGraphicsSceneResizeEvent* event) override;

private:
    void LayOutTextLines(const QVector<QString>& lines, const QFont& font);
    void ApplyTextSize(const QSizeF& size);
    void DrawShape(QPainter* painter, const QRectF& rect);
    void PaintBox(QPainter* painter);
    // Where the box's opaque fill lies under its one line of text, the line is told so as it is painted
    // next, and lays down a kept image of itself.
    void TellTextItsBackdrop(const QPainter* painter, const QRectF& r, int borderWidth) const;

    QList<ZBoxControlPointWidget*> mControlPoints;
    bool mControlPointsShown = false;
    bool mHideControlPointsOnFocusOut;
    ZSmartToolBaseObjectOwner* mObjectOwner;
    QLineF mBorderLines[4];
    QLineF mCornerLines[8];
    // The border as last drawn: a box that stays as it is is repainted with every frame of a graph.
    std::unique_ptr<ZLineImageCache> mBorderImages;
    // The fill's brush and the border's pen, kept while their colours and width stay: made anew in
    // every paint they cost an allocation each.
    struct PaintTools
    {
        QColor mFill;
        QBrush mFillBrush;
        QColor mBorder;
        int mBorderWidth = -1;
        QPen mBorderPen;
    };
    PaintTools mPaintTools;
};
