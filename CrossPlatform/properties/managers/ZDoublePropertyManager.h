#pragma once
#include "CrossPlatform/properties/managers/ZPropertyManagerBase.h"

// Holds floating-point numbers; shows them with the item's "precision" decimals (2 when it has none)
// and its "exponent" (0 when it has none). Main thread.
class ZDoublePropertyManager : public ZPropertyManagerBase
{
    Q_OBJECT

public:
    using ZPropertyManagerBase::ZPropertyManagerBase;

    // The item's number text: the typed text when there is one, else the number formatted as the
    // item's attributes say; then the values-differ suffix while the item is marked.
    static QString NumberText(const QtProperty* property, double number, const QString& typedText);

protected:
    QString valueText(const QtProperty* property) const override;
};
