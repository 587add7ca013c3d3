#pragma once
#include <QGraphicsWidget>

class QGraphicsTextItem;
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

protected:
    void resizeEvent(QGraphicsSceneResizeEvent* event) override;
    QSizeF sizeHint(Qt::SizeHint which, const QSizeF& constraint = QSizeF()) const override;

    QGraphicsTextItem* mTextItem;

private:
    bool mReadOnly = false;
    Qt::Alignment mAlignment = Qt::AlignLeft;
};
