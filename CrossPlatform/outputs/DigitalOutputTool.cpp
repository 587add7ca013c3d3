#include "CrossPlatform/outputs/DigitalOutputTool.h"

DigitalOutputTool::DigitalOutputTool()
    : WorkbookPageTool(nullptr)
    , mKept(QStringLiteral("DigitalOutputInstance"))
{
    setObjectName(QStringLiteral("DigitalOutputTool"));
}

DigitalOutputTool::~DigitalOutputTool() = default;

void DigitalOutputTool::ResetTool()
{
    mKept.Clear();
}

void DigitalOutputTool::DropWorkspaceTies()
{
    mKept.Clear();
}

void DigitalOutputTool::Save(QDomElement& element)
{
    mKept.Write(element, false);
}

void DigitalOutputTool::Load(QDomElement& element)
{
    mKept.Read(element);
}
