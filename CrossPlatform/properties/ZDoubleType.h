#pragma once
#include <QMetaType>
#include <QString>

// A property value for a number with the text in which it was typed; the text, when there is one, is
// shown instead of the formatted number. Only the number counts for equality: a new text for the same
// number is no change. A plain value; any thread.
class ZDoubleType
{
public:
    ZDoubleType() = default;
    explicit ZDoubleType(double number, const QString& text = QString())
        : mNumber(number)
        , mText(text)
    {
    }
    bool operator==(const ZDoubleType& other) const { return mNumber == other.mNumber; }
    bool operator!=(const ZDoubleType& other) const { return !(*this == other); }
    bool operator<(const ZDoubleType& other) const { return mNumber < other.mNumber; }

    // Registers the type with its comparators; the type's id.
    static int RegisterMetaType();

    double mNumber = 0.0;
    QString mText;
};

Q_DECLARE_METATYPE(ZDoubleType)
