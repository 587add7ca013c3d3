#include "_OrvikExperimentControlLib/CrossPlatform/control/ConditionBehavior.h"

#include <QStringList>

namespace Conditions {
namespace {
const QStringList& BehaviorNames()
{
    static const QStringList names { QStringLiteral("None"), QStringLiteral("Immediate"),
        QStringLiteral("PositiveEdge"), QStringLiteral("NegativeEdge"), QStringLiteral("IsAbove"),
        QStringLiteral("IsBelow"), QStringLiteral("Equals") };
    return names;
}
} // namespace

QString ConditionBehaviorName(int32_t behavior)
{
    return behavior >= 0 && behavior < BehaviorNames().size() ? BehaviorNames().at(behavior)
                                                              : QStringLiteral("***Bad value***");
}

int32_t ConditionBehaviorFromText(const QString& text)
{
    const int index = BehaviorNames().indexOf(text);
    if (index >= 0)
        return index;
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}
} // namespace Conditions
