#pragma once

#include <QUuid>

class QString;

namespace ZCalcParserLib {
class ICalculationTransactionInfo;
}

// The calculator window's row services that commands of the expression editors need. The window
// implements them; the application registers the lookup that finds the window at start-up, so the
// editors never depend on the window's layer. Main thread only.
class ICalculatorEditServices
{
public:
    using Lookup = ICalculatorEditServices* (*)();

    virtual ~ICalculatorEditServices() = default;

    // An empty definition of name inserted before row (appended past the last), bound to id when not
    // null; the new row's data-source id, null when the engine refused.
    virtual QUuid InsertNamedEmptyExpressionAt(int row, const QString& name, const QUuid& id, bool reevaluate)
        = 0;
    virtual void RemoveExpressionById(
        const QUuid& id, bool flag, ZCalcParserLib::ICalculationTransactionInfo* transaction)
        = 0;

    static void RegisterLookup(Lookup lookup);
    // Null without a registered lookup or without a window.
    static ICalculatorEditServices* Find();
};
