/*
 * Keeps a formula inside a text format and draws it when the document's layout asks. FormulaFormat
 * stores the shared pointer, and both layout callbacks get it back through FormulaOf, so a format
 * without a formula takes no room and draws nothing.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZMathMLTextObject.h"

#include <QPainter>

ZMathMLTextObject::ZMathMLTextObject(QObject* parent)
    : QObject(parent)
{
}

ZMathMLTextObject::~ZMathMLTextObject() = default;

QSharedPointer<QtMmlDocument> ZMathMLTextObject::FormulaOf(const QTextFormat& format)
{
    const QVariant value = format.property(FormulaProperty);
    // A missing property gives an invalid variant, which does not convert, so the result is null.
    if (!value.canConvert<QSharedPointer<QtMmlDocument>>())
        return {};
    return value.value<QSharedPointer<QtMmlDocument>>();
}

QTextCharFormat ZMathMLTextObject::FormulaFormat(const QSharedPointer<QtMmlDocument>& formula)
{
    QTextCharFormat format;
    format.setObjectType(FormulaObjectType);
    format.setProperty(FormulaProperty, QVariant::fromValue(formula));
    return format;
}

QSizeF ZMathMLTextObject::intrinsicSize(QTextDocument*, int, const QTextFormat& format)
{
    const QSharedPointer<QtMmlDocument> formula = FormulaOf(format);
    if (!formula)
        return QSizeF();
    return QSizeF(formula->Size());
}

void ZMathMLTextObject::drawObject(
    QPainter* painter, const QRectF& rect, QTextDocument*, int, const QTextFormat& format)
{
    const QSharedPointer<QtMmlDocument> formula = FormulaOf(format);
    if (!formula || !painter)
        return;
    // Keeps painter changes made by the formula from reaching the text drawn after it.
    painter->save();
    formula->Paint(painter, rect.topLeft().toPoint());
    painter->restore();
}
