#pragma once
#include <QColor>
#include <QRectF>
#include <QSizeF>

class QDomElement;
class QString;

// The saved pieces that both workbook item kinds share: colours as R, G, B, A children and the
// geometry as fractions of the page. Loaded values are checked: colours need all four channels,
// fractions are clamped to 0..1 (a hostile file must not make an item of absurd size).
class WorkbookItemXml
{
public:
    static void WriteColor(QDomElement& element, const QString& name, const QColor& color);
    // Leaves the colour alone when the child is missing or incomplete.
    static void ReadColor(const QDomElement& element, const QString& name, QColor& color);
    // "Position" (X, Y) and "Size" (Width, Height), each divided by the page size.
    static void WriteRelativeGeometry(QDomElement& element, const QRectF& geometry, const QSizeF& page);
    // The rectangle on a page of that size; a missing or unreadable value reads as 0 for the position
    // and as the whole page for the size.
    static QRectF ReadRelativeGeometry(const QDomElement& element, const QSizeF& page);
    // An attribute as a fraction of 0..1; fallback when missing, not a number or not finite.
    static double ReadFraction(const QDomElement& element, const QString& name, double fallback);
};
