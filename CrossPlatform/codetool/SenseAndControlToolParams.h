#pragma once
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QUuid>

#include <cmath>
#include <limits>

// The page commands' parameters as the page's blocks give them, which come from files: a missing key or
// a value of another kind reads as the kind's default, and no number reaches an integer unchecked.
namespace SenseAndControlParams {

inline QString ParamText(const QJsonObject& params, const QString& key)
{
    return params.value(key).toString();
}

// Braces optional; anything that is not a UUID is the null UUID, which names nothing.
inline QUuid ParamEuid(const QJsonObject& params, const QString& key)
{
    return QUuid(params.value(key).toString());
}

inline double ParamNumber(const QJsonObject& params, const QString& key)
{
    return params.value(key).toDouble(0.0);
}

inline bool ParamFlag(const QJsonObject& params, const QString& key)
{
    return params.value(key).toBool(false);
}

// Truncated toward zero and held to the range of int; 0 for no number and for NaN.
inline int ParamInteger(const QJsonObject& params, const QString& key)
{
    const double value = std::trunc(ParamNumber(params, key));
    if (std::isnan(value))
        return 0;
    if (value <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (value >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return int(value);
}

} // namespace SenseAndControlParams
