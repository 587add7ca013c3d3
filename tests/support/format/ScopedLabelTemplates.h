#pragma once

#include "framework/constants/LabelTemplates.h"

// Distinct value-and-unit templates while it lives, so that a joined text shows which join made it:
// plain "%1 (%2)", alternate "%1 [%2]", compact "%1 <%2>", simple "%1 {%2}".
class ScopedLabelTemplates
{
public:
    ScopedLabelTemplates()
        : mSaved { ValueUnitTemplate, ValueUnitTemplateAlternate, ValueUnitTemplateCompact,
            SimpleValueUnitTemplate }
    {
        ValueUnitTemplate = QStringLiteral("%1 (%2)");
        ValueUnitTemplateAlternate = QStringLiteral("%1 [%2]");
        ValueUnitTemplateCompact = QStringLiteral("%1 <%2>");
        SimpleValueUnitTemplate = QStringLiteral("%1 {%2}");
    }
    ~ScopedLabelTemplates()
    {
        ValueUnitTemplate = mSaved[0];
        ValueUnitTemplateAlternate = mSaved[1];
        ValueUnitTemplateCompact = mSaved[2];
        SimpleValueUnitTemplate = mSaved[3];
    }
    ScopedLabelTemplates(const ScopedLabelTemplates&) = delete;
    ScopedLabelTemplates& operator=(const ScopedLabelTemplates&) = delete;

private:
    QString mSaved[4];
};
