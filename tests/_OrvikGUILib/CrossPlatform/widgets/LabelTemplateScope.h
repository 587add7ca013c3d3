/*
 * Saves the three shared label templates, sets fixed English ones, and puts the saved texts back
 * on destruction, so even a test that returns early at a failed assertion restores them.
 */
#pragma once
#include "framework/constants/LabelTemplates.h"

// The English label templates for the length of a test, the earlier ones back afterwards.
class LabelTemplateScope
{
public:
    LabelTemplateScope()
        : mLabel(LabelTemplates::LabelTemplate)
        , mTwoLine(LabelTemplates::TwoLineLabelTemplate)
        , mUnit(LabelTemplates::UnitTemplate)
    {
        LabelTemplates::LabelTemplate = QStringLiteral("%1 (%2)");
        LabelTemplates::TwoLineLabelTemplate = QStringLiteral("%1\n(%2)");
        LabelTemplates::UnitTemplate = QStringLiteral("(%1)");
    }
    ~LabelTemplateScope()
    {
        LabelTemplates::LabelTemplate = mLabel;
        LabelTemplates::TwoLineLabelTemplate = mTwoLine;
        LabelTemplates::UnitTemplate = mUnit;
    }
    // A copy would write the saved texts back a second time, possibly while another scope is
    // active.
    LabelTemplateScope(const LabelTemplateScope&) = delete;
    LabelTemplateScope& operator=(const LabelTemplateScope&) = delete;

private:
    QString mLabel;
    QString mTwoLine;
    QString mUnit;
};
