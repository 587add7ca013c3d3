#pragma once
#include "_OrvikGUILib/CrossPlatform/widgets/mathml/QtMmlDocument.h"

#include <QObject>
#include <QTextCharFormat>
#include <QTextObjectInterface>

// Draws the formulas of rich text. A formula is one object replacement character whose format has the
// object type FormulaObjectType and holds, under the property of the same number, a shared pointer to
// its QtMmlDocument; the pointer keeps the formula alive while any format refers to it. The owner of a
// text document makes one handler, its Qt child, and registers it on the document's layout for that
// object type. Main thread only.
class ZMathMLTextObject : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    static constexpr int FormulaObjectType = QTextFormat::UserObject + 1;
    static constexpr int FormulaProperty = QTextFormat::UserObject + 1;

    explicit ZMathMLTextObject(QObject* parent = nullptr);
    ~ZMathMLTextObject() override;

    // The formula's size when the format holds one; an invalid size otherwise.
    QSizeF intrinsicSize(QTextDocument* document, int positionInDocument, const QTextFormat& format) override;
    // The formula with its top left at the rectangle's, rounded to a whole point; nothing when the
    // format holds none.
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int positionInDocument,
        const QTextFormat& format) override;

    // The formula the format holds, or null.
    static QSharedPointer<QtMmlDocument> FormulaOf(const QTextFormat& format);
    // The format of a formula character holding the formula.
    static QTextCharFormat FormulaFormat(const QSharedPointer<QtMmlDocument>& formula);
};
