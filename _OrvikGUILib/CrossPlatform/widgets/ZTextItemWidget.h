#pragma once
#include <QAbstractTextDocumentLayout>
#include <QGraphicsWidget>
#include <QMap>
#include <QPointer>
#include <QTextCursor>
#include <QTextOption>
#include <QVector>

#include <memory>

class QMenu;
class QMimeData;
class QRegularExpression;
class QRegularExpressionValidator;
class QSignalMapper;
class QTextDocument;
class ZTextItemEditor;

// The editable rich-text item of graphics scenes: display titles, the text of text boxes (through
// ZTextEditGraphicsItem), the name editor of the graphics data selector, table cell editors and labels.
// It is a QGraphicsWidget holding the QGraphicsTextItem that edits (ZTextItemEditor), rather than a text
// item that is itself a layout item: the widget is the layout item and the target of owners' key event
// filters, the text item inside it does the editing, and its scroll translation moves the text inside
// the widget's rectangle, to which the text is clipped. Its operations, signals and size hints are those
// of the item.
// In single-line mode it paints its own blinking cursor and scrolls horizontally to keep the cursor
// visible; in multi-line mode an owner scrolls it vertically (SliderValueChanged). While editable, Enter,
// Escape, Tab and Down are signals rather than edits. While focused it is the clipboard manager's target
// and its typing steps are undo commands on the application's edit stack (or main stack); Undo and Redo
// keys go to the application's stack. Copying a selected formula puts its MathML on the clipboard and
// pasting MathML inserts a formula; pasted data comes from any program and is bounded (MaxPasteBytes,
// the formula kit's limits). Main thread only.
class ZTextItemWidget : public QGraphicsWidget
{
    Q_OBJECT

public:
    static constexpr qint64 MaxPasteBytes = qint64(10) * 1024 * 1024;

    explicit ZTextItemWidget(QGraphicsItem* parent = nullptr, bool useEditStack = true);
    ~ZTextItemWidget() override;

    // The undo name of a text edit, shared with the text edit; filled from the text table at start-up.
    static void SetUndoCommandText(const QString& text);

    QString GetText() const;
    // Shown as it is, never as markup.
    void SetText(const QString& text);
    QString ToHtml() const;
    void SetHtml(const QString& html);
    // Read-only: no interaction; otherwise selectable by mouse and keyboard, and editable.
    virtual void SetReadOnly(bool readOnly);
    // Merges the alignment into the paragraphs at the cursor.
    virtual void SetParagraphAlignment(Qt::Alignment alignment);
    // A formula selected alone gives its MathML under the MathML formats, as text and as HTML; anything
    // else its plain text and its HTML.
    virtual QMimeData* CreateMimeDataFromSelection() const;
    virtual void InsertFromMimeData(const QMimeData* source);
    virtual bool CanInsertFromMimeData(const QMimeData* source) const;
    // The whole document's default alignment.
    virtual void ApplyAlignment(Qt::Alignment alignment);
    Qt::Alignment GetAlignment() const { return mAlignment; }
    void SetTextFont(const QFont& font);
    QFont GetTextFont() const;
    QTextDocument* GetDocument() const;

    void SetSingleLineMode(bool singleLine);
    bool IsSingleLine() const { return mSingleLine; }
    // Text-editor interaction on or off; while on, Enter, Escape, Tab and Down are signals. Off also
    // leaves single-line mode.
    void SetEditable(bool editable);
    bool IsEditable() const { return mEditable; }
    // Whether the text cannot be edited, whatever the editable flag.
    bool IsReadOnly() const;
    void SetAutoHeight(bool autoHeight);
    void SetAutoWidth(bool autoWidth);
    void SetAdjustSizeOnKey(bool adjust) { mAdjustSizeOnKey = adjust; }
    void SetWrapMode(QTextOption::WrapMode mode);
    Qt::Alignment ParagraphAlignment() const;
    // For the selection, or the text typed next.
    void SetTextColor(const QColor& color);
    QColor TextColor() const;
    // Typed and pasted characters the validator refuses are dropped; the widget owns it. Null is ignored.
    void SetValidator(QRegularExpressionValidator* validator);
    // Replaces the validator's expression; nothing without a validator.
    void SetValidatorExpression(const QRegularExpression& expression);
    void MoveCursor(
        QTextCursor::MoveOperation operation, QTextCursor::MoveMode mode = QTextCursor::MoveAnchor);
    void ClearSelection();
    // The cursor at the point of the text (document coordinates, before scrolling).
    QTextCursor CursorForPosition(const QPointF& point) const;
    // One step of the font's size: points with the appearance's legacy fonts, else pixels; never to 0.
    void StepFontSize(int delta);
    // Follows the appearance's switches between legacy and pixel-sized fonts.
    void SetFollowLegacyFonts(bool follow);
    QTextCursor GetTextCursor() const;
    void SetTextCursor(const QTextCursor& cursor);
    // Gives the text the keyboard focus.
    void FocusText(Qt::FocusReason reason);
    // The single-line scroll, in item units.
    double GetHorizontalOffset() const { return mHorizontalOffset; }
    int GetVerticalOffset() const { return mVerticalOffset; }

    void setGeometry(const QRectF& rect) override;

    // Painting keeps the selection and focus frame only with this set.
    bool mDrawFrame = false;
    // Every key reports IdealSizeChanged.
    bool mReportIdealSize = false;
    // Losing the focus keeps the selection.
    bool mKeepSelection = false;

signals:
    void DocumentPageSizeChanged(QSizeF size);
    void IdealSizeChanged(QSizeF size);
    void EnsureCursorVisible();
    void EnterPressed();
    void EscapePressed();
    void TabPressed();
    void DownArrowPressed();
    // The focus went to something other than a pop-up.
    void EditingFinished();
    void copyAvailable(bool available);
    void CursorPositionChanged();
    void AboutToShowContextMenu(QMenu* contextMenu);
    void UndoRedoOccurred();
    void focused(bool hasFocus);

public slots:
    bool CanPaste();
    void cut();
    void copy();
    void paste();
    void selectAll();

protected slots:
    void SlotInsertUnicodeChar(int hexValue);
    void SliderValueChanged(int value);
    void SlotEnsureCursorVisible();
    void SlotEditorSizeChanged(QSizeF size);
    virtual void SlotUndoCommandAdded();
    void UpdateLegacyFonts(bool isUsingLegacyFonts, bool isRecoverable);

protected:
    // Key events of the text reach the widget first, so that its event filters can swallow them.
    bool event(QEvent* event) override;
    QSizeF sizeHint(Qt::SizeHint which, const QSizeF& constraint = QSizeF()) const override;
    // Every event of the text (focus, mouse, keys) reaches the first hook before the text handles it;
    // true swallows it. The second runs after the text handled one it was given.
    virtual bool BeforeTextEvent(QEvent* event)
    {
        (void)event;
        return false;
    }
    virtual void AfterTextEvent(QEvent* event) { (void)event; }

    // Drawn in single-line mode besides the selection.
    QVector<QAbstractTextDocumentLayout::Selection> mExtraSelections;
    ZTextItemEditor* mTextItem;

private:
    friend class ZTextItemEditor;

    // Whether a typed or pasted text passes the validator, character by character.
    bool Accepts(const QString& text) const;
    void SetInteraction(Qt::TextInteractionFlags flags);
    // The translation by the two scroll offsets.
    void ApplyScroll();
    void FillBuiltInContextMenu();
    // Point sizes to pixel sizes (remembering the point sizes) or back.
    void ConvertFonts(bool toLegacy);
    bool ConvertFormat(QTextCharFormat& format, int position, bool toLegacy);
    void InsertFormula(const QByteArray& mathML);

    std::unique_ptr<QMenu> mContextMenu;
    std::unique_ptr<QSignalMapper> mCharacterMapper;
    bool mSingleLine = false;
    bool mUseEditStack;
    bool mEditable = false;
    bool mAutoHeight = false;
    bool mAutoWidth = false;
    bool mAdjustSizeOnKey = false;
    double mHorizontalOffset = 0;
    qint32 mVerticalOffset = 0;
    qint32 mPressPosition = 0;
    QPointer<QRegularExpressionValidator> mValidator;
    QMap<int, int> mLegacySizes;
    Qt::Alignment mAlignment = Qt::AlignLeft;
};
