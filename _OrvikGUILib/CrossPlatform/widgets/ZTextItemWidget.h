#pragma once
#include <QGraphicsWidget>

class QGraphicsTextItem;
class QKeyEvent;
class QRegularExpression;
class QRegularExpressionValidator;
class QTextCursor;
class QTextDocument;

// A text on a graphics scene that takes part in layouts: plain or rich text, editable unless read-only.
// Its text edits are named by a program-wide text in the undo history.
class ZTextItemWidget : public QGraphicsWidget
{
    Q_OBJECT

public:
    explicit ZTextItemWidget(QGraphicsItem* parent = nullptr);

    // The undo name of a text edit; filled from the text table at start-up.
    static QString UndoName;

    QString GetText() const;
    // Shown as it is, never as markup.
    void SetText(const QString& text);
    QString ToHtml() const;
    void SetHtml(const QString& html);
    // Read-only: no interaction; otherwise selectable by mouse and keyboard, and editable.
    virtual void SetReadOnly(bool readOnly);
    bool IsReadOnly() const { return mReadOnly; }
    virtual void ApplyAlignment(Qt::Alignment alignment);
    Qt::Alignment GetAlignment() const { return mAlignment; }
    void SetTextFont(const QFont& font);
    QFont GetTextFont() const;
    QTextDocument* GetDocument() const;

    // Text-editor interaction on or off, whatever the read-only setting.
    void SetEditable(bool editable);
    // Typed characters the validator refuses are dropped; the widget owns it.
    void SetValidator(QRegularExpressionValidator* validator);
    // Replaces the validator's expression; nothing without a validator.
    void SetValidatorExpression(const QRegularExpression& expression);
    void ClearSelection();
    QTextCursor GetTextCursor() const;
    void SetTextCursor(const QTextCursor& cursor);
    // Gives the text the keyboard focus.
    void FocusText(Qt::FocusReason reason);

signals:
    void EnterPressed();
    void EscapePressed();
    void TabPressed();
    void DownArrowPressed();
    // The text lost the focus.
    void EditingFinished();
    void CursorPositionChanged();

protected:
    // Key events of the text reach the widget first, so that its event filters can swallow them.
    bool event(QEvent* event) override;
    void resizeEvent(QGraphicsSceneResizeEvent* event) override;
    QSizeF sizeHint(Qt::SizeHint which, const QSizeF& constraint = QSizeF()) const override;

    QGraphicsTextItem* mTextItem;

private:
    friend class ZTextItemEditor;
    // Whether a typed text passes the validator.
    bool Accepts(const QString& typed) const;
    // Emits the key's signal when someone listens to it; otherwise the key edits the text as usual.
    bool EmitKeySignal(void (ZTextItemWidget::*signal)());

    QRegularExpressionValidator* mValidator = nullptr;
    bool mReadOnly = false;
    Qt::Alignment mAlignment = Qt::AlignLeft;
};
