#include "CrossPlatform/sensortools/GeigerCounterTool.h"

GeigerCounterTool::GeigerCounterTool()
    : WorkbookPageTool(nullptr)
    , mKept(QStringLiteral("GMCounter"))
{
    setObjectName(QStringLiteral("GeigerCounterTool"));
}

GeigerCounterTool::~GeigerCounterTool() = default;

void GeigerCounterTool::ResetTool()
{
    mKept.Clear();
}

void GeigerCounterTool::DropWorkspaceTies()
{
    mKept.Clear();
}

void GeigerCounterTool::Save(QDomElement& element)
{
    mKept.Write(element, true);
}

void GeigerCounterTool::Load(QDomElement& element)
{
    mKept.Read(element);
}
