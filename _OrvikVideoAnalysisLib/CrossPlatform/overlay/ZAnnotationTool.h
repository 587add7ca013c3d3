#pragma once
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayAnnotationTool.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZToolObject.h"

#include <QBrush>

class QMenu;
class ZLinePrimitive;
class ZRectPrimitive;
class ZTextEditPrimitive;

// A note on the movie: an editable rich text in a background box 10 units larger on every side, and
// a pointer line from the box's border to a tip the user drags onto what the note is about. Dragging
// the tip moves the whole note; dragging the box moves box and text and re-aims the pointer; the
// eight box handles mark the box and do not resize it. Box, text and pointer live on the overlay's
// frame item, the tip on the tool. Measures nothing. Main thread.
class ZAnnotationTool : public ZToolObject, public virtual IOverlayAnnotationTool
{
    Q_OBJECT
    Q_INTERFACES(IOverlayAnnotationTool)

public:
    // In the handle list after the tip.
    enum BoxHandle {
        BottomRight = 1,
        TopLeft,
        BottomMiddle,
        TopMiddle,
        RightMiddle,
        LeftMiddle,
        TopRight,
        BottomLeft,
        HandleCount
    };
    static constexpr double BoxMargin = 10.0;

    explicit ZAnnotationTool(QGraphicsObject* overlay);
    ~ZAnnotationTool() override;

    // The tip at the frame's centre, the box's top-left corner an eighth of its smaller side above.
    void SetInitialPosition() override;
    void UpdateVisibility() override;
    void OnHandleMoving(QGraphicsItem* handle, QPointF& position) override;
    void OnHandleDragFinished(QGraphicsItem* handle, const QPointF& position) override;
    void Update() override;
    void UpdateAppearance() override;
    void SetVisible(bool visible) override;
    bool HasMeasurement() override { return false; }
    void SetToolTip(const QString& text) override;

    // IOverlayAnnotationTool
    QColor GetTextColor() override;
    void SetTextColor(const QColor& color) override;
    bool GetBackTransparent() override { return mBackTransparent; }
    void SetBackTransparent(bool transparent) override;
    QColor GetBackColor() override { return mBackColor; }
    void SetBackColor(const QColor& color) override;
    bool GetShowBorder() override { return mShowBorder; }
    void SetShowBorder(bool show) override;
    QColor GetBorderColor() override { return GetColor(); }
    void SetBorderColor(const QColor& color) override;
    int GetGravity() override { return mGravity; }
    void SetGravity(int gravity) override { mGravity = gravity; }
    bool GetShowPointer() override { return mShowPointer; }
    void SetShowPointer(bool show) override;

    // BackColor, fully transparent with BackTransparent.
    QBrush GetBackgroundFill() const;
    ZTextEditPrimitive* GetTextBox() { return mText; }
    ZRectPrimitive* GetBackgroundBox() { return mBox; }
    ZLinePrimitive* GetPointer() { return mPointer; }
    ZDragHandle* GetTip() { return mTip; }
    ZDragHandle* GetHandle(int index)
    {
        return index >= 0 && index < mHandles.size() ? mHandles[index] : nullptr;
    }
    // The background box in frame-item coordinates.
    QRectF GetBoxRect() const;

    // Writes the note's settings, "WrapMode" always true and the text as HTML in "Content".
    void Save(QDomElement& element) override;
    // Text of files without "WrapMode" wrapped softly in its box: it gets line breaks there.
    void Load(QDomElement& element) override;

    // The rich text without references to images, style sheets or other resources, which a note
    // never loads.
    static QString WithoutResources(const QString& html);

    static ZToolObject* Create(QGraphicsObject* overlay) { return new ZAnnotationTool(overlay); }

public slots:
    // The text box changed its size with its text: the box refits it.
    void SlotDocumentSizeChanged(const QSizeF& size);

private:
    void OnDocumentSizeChanged();
    void OnBoxMoved(QGraphicsItem* item, QPointF& position);
    void OnTextFocusChanged(QGraphicsItem* item, bool focused);
    void OnTextBoxContextMenu(QGraphicsItem* item, QMenu* menu);
    void OnScaleChanged(double scale);
    void OnPartDeleted(QGraphicsItem* item);
    bool AreToolsShown();
    QGraphicsItem* FrameItem() const;
    QPointF TipPosition() const;
    // Breaks the text where it wraps within the limit.
    void BreakWideLines(double limit);

    ZRectPrimitive* mBox = nullptr;
    ZLinePrimitive* mPointer = nullptr;
    ZTextEditPrimitive* mText = nullptr;
    ZDragHandle* mTip = nullptr;
    bool mBackTransparent = false;
    QColor mBackColor = Qt::white;
    bool mShowBorder = true;
    int mGravity = 16;
    bool mShowPointer = true;
    // Set while the tool moves its own box and handles: the moves this causes are not the user's.
    bool mEditing = false;
    QGraphicsItem* mMovingHandle = nullptr;
    QPointF mMovingTo;
};
