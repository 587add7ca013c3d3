#pragma once
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAnnotationToolBase.h"

#include <QPointer>

class QSizeF;
class ZGraphVisualLayerer;
class ZMouseReleaseEventArgs;
class ZTextEditGraphicsItem;

// The annotation tool whose box holds editable text: the text item sits inside the box with a margin
// on every side, the box grows and shrinks with the text, follows a resize through its control points
// when the tool is resizable, shows the tool's floating buttons when clicked, and the focus of any of
// its parts is the tool's focus. The base of the product's text annotation, which relies on the slots,
// the margin and the control-point wiring. Main thread only.
class ZTextAnnotationTool : public ZAnnotationToolBase
{
    Q_OBJECT

public:
    static constexpr int DefaultTextMargin = 10;

    ZTextAnnotationTool(QGraphicsObject* parent, ZPlotArea* plotArea, ZGraphVisualLayerer* layering,
        ZSmartToolBaseObjectOwner* objectOwner);
    ~ZTextAnnotationTool() override;

    ZTextEditGraphicsItem* GetTextItem() const;
    // Puts the item in the box in place of the text item, which is deleted, and wires it as the
    // first one; takes it over. False, deleting the item and keeping the old one, without a box or
    // an item with an inner text item.
    bool ReplaceTextItem(ZTextEditGraphicsItem* item);
    int GetTextMargin() const { return mTextMargin; }
    void SetTextMargin(int margin) { mTextMargin = margin; }
    bool IsResizable() const { return mResizable; }
    void SetResizable(bool resizable) { mResizable = resizable; }
    // A subclass sets it while it handles a drag of its own.
    void SetDragFlag(bool dragging) { mDragFlag = dragging; }
    bool IsAnchorMoved() const { return mAnchorMoved; }

    // The text item fills the box less the margin on every side.
    void SlotBoxSizeChanged();
    void SetPartColors(const QColor& first, const QColor& second);
    // Wires the box's control points: their resizing, focus and (when resizable) resize signals.
    void ConnectBoxSignals();

    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void SlotTextChanged();
    void SlotBoxShowEvent(bool show);
    void SlotDocumentSizeChanged(const QSizeF& size);
    void SlotControlPointsResized(const QRectF& newRect);
    void FocusChangedSlot();

private:
    void AdoptTextItem(ZTextEditGraphicsItem* item);
    void OnAnchorMoved(QGraphicsWidget& part, const QPointF& position);
    void OnTextBoxMoved(QGraphicsWidget& part, const QPointF& position);
    void OnPartReleased(bool& handled, ZMouseReleaseEventArgs& arguments);
    void OnAnnotationAxisChanged(int*);
    void OnSecondAxisChange(int*) { }
    void Subscribe();
    void Unsubscribe();
    bool AnyPartHasFocus() const;

    QPointer<ZTextEditGraphicsItem> mTextItem;
    bool mDragFlag = false;
    bool mResizable = false;
    bool mAnchorMoved = false;
    int32_t mTextMargin = DefaultTextMargin;
    bool mFocusStateKnown = false;
};
