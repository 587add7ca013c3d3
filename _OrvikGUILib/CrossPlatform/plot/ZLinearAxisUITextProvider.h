#pragma once
#include <QString>

// The texts of an axis's undo steps; the product axis answers from the text table.
class ZLinearAxisUITextProvider
{
public:
    virtual ~ZLinearAxisUITextProvider() = default;
    virtual QString GetTranslationText() const = 0;
    virtual QString GetScalingText() const = 0;
};
