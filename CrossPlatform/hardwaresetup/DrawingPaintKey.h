#pragma once
#include <QtGlobal>

#include <vector>

class QColor;
class QFont;
class QPen;
class QPoint;
class QRect;
class QString;

// Everything a painting depends on, in the order it was met, as plain numbers: two keys are equal
// exactly when the same calls with the same arguments were made. Strings are kept whole, so unlike
// texts never compare equal. Main thread.
class DrawingPaintKey
{
public:
    void Clear() { mValues.clear(); }
    // Room for that many numbers: a key is mostly made as long as the last one.
    void Reserve(size_t count) { mValues.reserve(count); }
    size_t Size() const { return mValues.size(); }
    void Add(qint64 value) { mValues.push_back(value); }
    void Add(const QPoint& point);
    void Add(const QRect& rect);
    void Add(const QString& text);
    void Add(const QColor& color);
    void Add(const QPen& pen);
    void Add(const QFont& font);
    void Append(const DrawingPaintKey& other);

    bool operator==(const DrawingPaintKey& other) const { return mValues == other.mValues; }
    bool operator!=(const DrawingPaintKey& other) const { return mValues != other.mValues; }
    bool IsEmpty() const { return mValues.empty(); }

private:
    std::vector<qint64> mValues;
};
