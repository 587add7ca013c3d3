#include "CrossPlatform/sensortools/MeltTempTool.h"

MeltTempTool::MeltTempTool()
    : WorkbookPageTool(nullptr)
    , mKept(QStringLiteral("MeltTemp"))
{
    setObjectName(QStringLiteral("MeltTempTool"));
}

MeltTempTool::~MeltTempTool() = default;

void MeltTempTool::ResetTool()
{
    mKept.Clear();
}

void MeltTempTool::DropWorkspaceTies()
{
    mKept.Clear();
}

void MeltTempTool::Save(QDomElement& element)
{
    mKept.Write(element, true);
}

void MeltTempTool::Load(QDomElement& element)
{
    mKept.Read(element);
}
