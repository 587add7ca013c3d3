#pragma once
#include "tests/support/graphtools/RecordingGraphTool.h"

#include <QDomElement>

// A recording tool that wraps its settings in a "TestTool" element, as tool families do.
class SavingTestTool : public RecordingGraphTool
{
public:
    using RecordingGraphTool::RecordingGraphTool;

    void WriteSettings(QDomNode& parent) override
    {
        QDomElement family = parent.ownerDocument().createElement(QStringLiteral("TestTool"));
        ZGraphTool::WriteSettings(family);
        family.setAttribute(QStringLiteral("Name"), objectName());
        parent.appendChild(family);
    }
    void ReadSettings(const QDomNode& parent) override
    {
        ZGraphTool::ReadSettings(parent);
        setObjectName(parent.toElement().attribute(QStringLiteral("Name")));
    }
};
