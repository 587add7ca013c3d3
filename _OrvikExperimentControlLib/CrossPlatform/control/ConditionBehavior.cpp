/*
 * Turns condition behaviors into saved names and back through one shared table.
 */
#include "_OrvikExperimentControlLib/CrossPlatform/control/ConditionBehavior.h"

#include "_OrvikExperimentControlLib/CrossPlatform/control/CodeNameTable.h"

namespace Conditions {
namespace {
const CodeNameTable& BehaviorNames()
{
    // The list must follow the enum's order without gaps, since position alone decides the code.
    static const CodeNameTable names(None,
        { QStringLiteral("None"), QStringLiteral("Immediate"), QStringLiteral("PositiveEdge"),
            QStringLiteral("NegativeEdge"), QStringLiteral("IsAbove"), QStringLiteral("IsBelow"),
            QStringLiteral("Equals") });
    return names;
}
} // namespace

QString ConditionBehaviorName(int32_t behavior)
{
    return BehaviorNames().Name(behavior);
}

int32_t ConditionBehaviorFromText(const QString& text)
{
    int code = 0;
    if (BehaviorNames().Code(text, code))
        return code;
    bool ok = false;
    // Not checked against the enum: "4" gives IsAbove, "12" gives 12.
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}
} // namespace Conditions
