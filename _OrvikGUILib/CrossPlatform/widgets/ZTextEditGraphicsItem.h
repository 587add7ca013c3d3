#pragma once
#include "framework/core/events/ZEvent.h"

#include <QGraphicsWidget>
#include <QPointer>
#include <QTextCursor>
#include <QTextOption>

class QGraphicsLinearLayout;
class QGraphicsProxyWidget;
class QMenu;
class QMimeData;
class ZScrollBar;
class ZTextItemWidget;

// A text box of graphics scenes: a ZTextItemWidget laid out beside a vertical scroll bar that is shown only
// while the text is taller than the box. It keeps the cursor's line in view, can follow the document's
// size (auto-height, auto-width: no scroll bar then), can size the text's font to fill the box
// (scale-to-fit, found by bisection over whole font steps rather than one layout per step) and forwards
// the text operations. Before its context menu shows, ContextMenuRequested lets other objects add entries.
// The base of the page's text box, the text entry and the video overlay's text. Main thread only.
class ZTextEditGraphicsItem : public QGraphicsWidget
{
    Q_OBJECT

public:
    explicit ZTextEditGraphicsItem(QGraphicsItem* parent = nullptr, bool useEditStack = true);
    ~ZTextEditGraphicsItem() override;

    // Raised with this item and the menu before the menu is shown.
    ZEvent<QGraphicsItem*, QMenu*> ContextMenuRequested;

    // The text; owners reach it directly. Every operation below does nothing, or answers its neutral
    // value, once it is gone.
    QPointer<ZTextItemWidget> mTextItem;
    // The box's height (width) follows the document.
    bool mAutoHeight = false;
    bool mAutoWidth = false;

    virtual QColor GetFontColor() const;
    virtual QFont GetFont() const;
    // For the selection, or the text typed next.
    virtual void SetFont(const QFont& font);
    virtual QTextCursor TextCursor() const;
    virtual void SetParagraphAlignment(Qt::Alignment alignment);
    virtual void SetReadOnly(bool readOnly);
    virtual void SetHtml(const QString& html);
    virtual void SetPlainText(const QString& text);
    virtual QMimeData* CreateMimeDataFromSelection() const;
    virtual void InsertFromMimeData(const QMimeData* source);
    virtual bool CanInsertFromMimeData(const QMimeData* source) const;

    void SetScaleToFit(bool scaleToFit);
    bool IsScaleToFit() const { return mScaleToFit; }
    void SetWrapMode(QTextOption::WrapMode mode);
    void SetTextColor(const QColor& color);
    Qt::Alignment ParagraphAlignment() const;
    bool IsReadOnly() const;
    void SetContentsMargins(double left, double top, double right, double bottom);
    void SetAdjustSizeOnKey(bool adjust);
    // The document's own undo and redo, outside the application's stack.
    void Undo();
    void Redo();

    ZScrollBar* ScrollBar() const { return mScrollBar; }

signals:
    void EnterPressed();
    void EscapePressed();
    void CursorPositionChanged();
    void AboutToShowContextMenu(QMenu* contextMenu);
    void TextChanged();
    void DocumentSizeChanged(QSizeF size);

protected slots:
    void DocumentPageSizeChanged(QSizeF size);
    void EnsureCursorVisible();
    void SlotContentsChanged();
    void SlotSuperScript();
    void SlotSubScript();
    void SlotAboutToShowContextMenu(QMenu* contextMenu);
    virtual void OnTextBoxFocusChanged(bool hasFocus);

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QGraphicsSceneResizeEvent* event) override;
    void wheelEvent(QGraphicsSceneWheelEvent* event) override;

private:
    // The largest whole font step (points with legacy fonts, else pixels) at which the text fits the box.
    void ScaleToFit();
    void SetVerticalAlignment(QTextCharFormat::VerticalAlignment alignment);
    bool IsScrollBarInLayout() const;

    ZScrollBar* mScrollBar;
    QGraphicsProxyWidget* mScrollBarProxy;
    QGraphicsLinearLayout* mLayout;
    bool mScaleToFit = false;
    // A fitting pass changes the font, which reports a change of contents.
    bool mFitting = false;
};
