/*
 * Provides small inline helpers for comparing and printing numbers, for the staging folders of
 * content files and for boolean XML attributes. The folder functions share one directory, which
 * SetStagingDir should set before GetContentFolder is used; until then it is the current
 * directory.
 */
#pragma once
// Stand-ins for core services that are not merged yet; removed when the core branch lands.

#include <QDomElement>
#include <QString>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

class ISavable
{
public:
    virtual ~ISavable() = default;
    virtual void Save(QDomElement& element) = 0;
    virtual void Load(QDomElement& element) = 0;
};

inline int CompareWithTolerance(double a, double b, double tolerance)
{
    // The test is strict: 1.0 and 1.5 with tolerance 0.5 differ and give -1, with tolerance 0.6
    // they give 0.
    if (tolerance > std::fabs(b - a))
        return 0;
    return a < b ? -1 : 1;
}

inline bool IsValidNumber(double x)
{
    // The largest double of either sign is finite but counts as no value here, like infinity and
    // NaN.
    return std::isfinite(x) && x != std::numeric_limits<double>::max() && x != -std::numeric_limits<double>::max();
}

// Works with 15 significant digits, which hides binary rounding noise. For 12.25 the two whole
// digits leave k = 13, the fraction becomes 2500000000000, and dropping its eleven trailing zeros
// leaves k = 2.
inline int CountDecimalPlaces(double x)
{
    double m = std::fabs(x);
    if (!std::isfinite(m) || m >= 1e15)
        return 0;
    int k = 15;
    for (int64_t whole = int64_t(m); whole != 0 && k >= 0; whole /= 10)
        --k;
    const double fraction = m - double(int64_t(m));
    int64_t c = int64_t(std::pow(10.0, k) * fraction + 0.5);
    for (; k >= 0; --k, c /= 10)
        if (c % 10 != 0)
            return k;
    return 0;
}

inline QString ShortestDoubleText(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    // The conversion writes no terminating zero, so the length comes from the returned end
    // pointer.
    return QString::fromLatin1(buffer, int(result.ptr - buffer));
}

#include <QDir>
#include <QMutex>

inline QDir& PendingStagingDir()
{
    static QDir dir;
    return dir;
}

inline void SetStagingDir(const QDir& dir)
{
    PendingStagingDir() = dir;
}

inline QString GetContentFolderName(int kind)
{
    switch (kind)
    {
    case 1: return QStringLiteral("images");
    case 2: return QStringLiteral("data");
    case 3: return QStringLiteral("videos");
    case 4: return QStringLiteral("sprites");
    default: return QString();
    }
}

inline QDir GetContentFolder(int kind)
{
    return QDir(PendingStagingDir().absolutePath() + QDir::separator() + GetContentFolderName(kind));
}

inline QString BuildContentPath(int kind, const QString& fileName)
{
    return GetContentFolderName(kind) + QDir::separator() + fileName;
}

inline bool XmlWriteBoolAttribute(QDomElement& element, const QString& name, bool value)
{
    if (element.isNull() || name.isEmpty())
        return false;
    element.setAttribute(name, value ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
    return true;
}

inline bool XmlReadBoolAttribute(const QDomElement& element, const QString& name, bool& value)
{
    if (element.isNull() || name.isEmpty())
        return false;
    const QString text = element.attribute(name);
    if (text.isEmpty())
        return false;
    // Any other text counts as false but still as found; value stays untouched only when the
    // method returns false.
    value = text == QLatin1String("TRUE") || text == QLatin1String("1");
    return true;
}
