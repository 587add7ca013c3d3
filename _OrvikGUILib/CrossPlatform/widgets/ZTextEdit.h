#pragma once
#include <QPointer>
#include <QTextEdit>

#include <memory>

class QCompleter;
class QMenu;
class QRegularExpression;
class QRegularExpressionValidator;
class QSignalMapper;

// The program's rich-text editor for dialogs, panels and embedded editors. With mKeySignals, Enter,
// Escape, Tab and the Up and Down arrows are reported as signals instead of editing (with multi-line on,
// Enter and the arrows edit). Every undo step of its document becomes an undo command of the
// application, normally on the edit stack, which is active while the editor has the focus and cleared
// when the focus leaves for anything but a pop-up. While focused it is the clipboard manager's target.
// Its context menu is the workspace's or a built-in one, opened where the view-scene transformer says
// when the editor sits in a graphics scene. Sizing modes make the widget follow its text (auto height,
// auto width, grow only) or the text's size follow the widget (scale to fit). Pasted and dropped data
// is taken as plain text or an HTML fragment only, up to MaxPasteBytes. Main thread only.
class ZTextEdit : public QTextEdit
{
    Q_OBJECT

public:
    static constexpr qint64 MaxPasteBytes = qint64(10) * 1024 * 1024;
    // The id of the undo commands of typing.
    static constexpr int UndoCommandId = 7;

    explicit ZTextEdit(QWidget* parent = nullptr, bool useEditStack = true);
    // Wraps at that fixed width, with the font and left alignment.
    ZTextEdit(QWidget* parent, bool useEditStack, const QFont& font, int fixedWidth);
    ~ZTextEdit() override;

    void SetScaleToFit(bool scaleToFit);
    void SetAutoHeight(bool autoHeight);
    void SetAutoWidth(bool autoWidth);
    void SetGrowToFit(bool growToFit);
    void SetFixedWidth(int width);
    void SetMultiLine(bool multiLine) { mMultiLine = multiLine; }
    void SetUseEditStack(bool useEditStack) { mUseEditStack = useEditStack; }
    // Takes ownership; null keeps the current validator.
    void SetValidator(QRegularExpressionValidator* validator);
    // Nothing without a validator.
    void SetValidatorExpression(const QRegularExpression& expression);
    // Not owned.
    void SetCompleter(QCompleter* completer);
    // Every paragraph; the cursor ends on the last line.
    void SetAlignmentForAll(Qt::Alignment alignment);
    // The name of a typing step in the undo history, shared by every editor.
    static void SetUndoCommandText(const QString& text);

    bool IsScaleToFit() const { return mScaleToFit; }
    bool IsAutoHeight() const { return mAutoHeight; }
    bool IsAutoWidth() const { return mAutoWidth; }
    bool IsGrowToFit() const { return mGrowToFit; }
    bool IsMultiLine() const { return mMultiLine; }
    bool IsUsingEditStack() const { return mUseEditStack; }
    int GetFixedWidth() const { return mFixedWidth; }
    QRegularExpressionValidator* GetValidator() const { return mValidator; }
    QCompleter* GetCompleter() const;
    QMenu* GetContextMenu() const { return mContextMenu.get(); }
    QSignalMapper* GetCharacterMapper() const { return mCharacterMapper.get(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    bool mKeySignals = false;

signals:
    void TabPressed();
    void UpArrowPressed();
    void DownArrowPressed();
    void EnterPressed();
    void EscapePressed();
    void EditingFinished();
    void SizeChanged(QSize size);
    void AboutToShowContextMenu(QMenu* contextMenu);

public slots:
    void InsertCompletion(QString completion);
    void SlotSuperScript();
    void SlotSubScript();
    void SlotInsertUnicodeChar(int hexValue);
    virtual void SlotCursorPositionChanged() { }

protected slots:
    virtual void SlotUndoCommandAdded();

private slots:
    void SlotTextChange();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // Emits the key's signal when key signals take it; false when the key edits.
    bool EmitKeySignal(int key);
    // Whether the validator, when there is one, lets the text through.
    bool Accepts(const QString& text) const;
    void SetVerticalAlignment(QTextCharFormat::VerticalAlignment alignment);
    void UpdateCompletion(QKeyEvent* event);
    void FillBuiltInContextMenu();
    // The largest point size at which the text fits the widget.
    void ScaleToFit();
    void SetPointSize(double size);

    std::unique_ptr<QMenu> mContextMenu;
    QPointer<QCompleter> mCompleter;
    std::unique_ptr<QSignalMapper> mCharacterMapper;
    QRegularExpressionValidator* mValidator = nullptr;
    bool mScaleToFit = false;
    bool mAutoHeight = false;
    bool mAutoWidth = false;
    bool mGrowToFit = false;
    bool mMultiLine = false;
    qint32 mFixedWidth = 0;
    bool mUseEditStack;
    bool mFitting = false;
};
