/*
 * Turns drawing arguments into a flat row of whole numbers that can be compared quickly. Each
 * overload adds its parts in a fixed order, and the larger types are built from the smaller ones.
 */
#include "CrossPlatform/hardwaresetup/DrawingPaintKey.h"

#include <QColor>
#include <QFont>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QString>

void DrawingPaintKey::Add(const QPoint& point)
{
    // Unsigned, as a negative x may not be shifted.
    const quint64 packed
        = (static_cast<quint64>(static_cast<quint32>(point.x())) << 32) | static_cast<quint32>(point.y());
    mValues.push_back(static_cast<qint64>(packed));
}

void DrawingPaintKey::Add(const QRect& rect)
{
    Add(rect.topLeft());
    Add(rect.bottomRight());
}

void DrawingPaintKey::Add(const QString& text)
{
    // The length first, so that neighbouring texts cannot run into each other.
    mValues.push_back(text.size());
    const QChar* data = text.constData();
    // Four UTF-16 units go into one number: "abcde" gives 5, then one number for "abcd" and one
    // for "e".
    for (int i = 0; i < text.size(); i += 4) {
        qint64 packed = 0;
        for (int k = i; k < qMin(i + 4, text.size()); ++k)
            packed = static_cast<qint64>((static_cast<quint64>(packed) << 16) | data[k].unicode());
        mValues.push_back(packed);
    }
}

void DrawingPaintKey::Add(const QColor& color)
{
    mValues.push_back(static_cast<qint64>(color.rgba64()));
    // The colour model is noted too, so equal RGBA values held in different models give different
    // keys.
    mValues.push_back(color.spec());
}

void DrawingPaintKey::Add(const QPen& pen)
{
    Add(pen.color());
    mValues.push_back(pen.brush().style());
    // Widths are kept in 1024ths: 1.5 becomes 1536.
    mValues.push_back(static_cast<qint64>(pen.widthF() * 1024.0));
    mValues.push_back(pen.style());
    mValues.push_back(pen.capStyle());
    mValues.push_back(pen.joinStyle());
    mValues.push_back(pen.isCosmetic());
}

void DrawingPaintKey::Add(const QFont& font)
{
    Add(font.key());
}

void DrawingPaintKey::Append(const DrawingPaintKey& other)
{
    // The other key must be a different object, since a vector may not insert a range of its own
    // elements.
    mValues.insert(mValues.end(), other.mValues.begin(), other.mValues.end());
}
