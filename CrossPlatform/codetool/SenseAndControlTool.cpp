#include "CrossPlatform/codetool/SenseAndControlTool.h"

SenseAndControlTool::SenseAndControlTool()
    : WorkbookPageTool(nullptr)
    , mProgram(QStringLiteral("SenseAndControl"))
{
    setObjectName(QStringLiteral("SenseAndControlTool"));
}

SenseAndControlTool::~SenseAndControlTool() = default;

void SenseAndControlTool::ResetTool()
{
    mProgram.Clear();
    SetHasBlocks(false);
}

void SenseAndControlTool::RefreshTool()
{
}

void SenseAndControlTool::DropWorkspaceTies()
{
    ResetTool();
}

void SenseAndControlTool::SetHasBlocks(bool hasBlocks)
{
    if (hasBlocks == mHasBlocks)
        return;
    mHasBlocks = hasBlocks;
    BlocksChanged.Raise(!hasBlocks);
}

void SenseAndControlTool::Save(QDomElement& element)
{
    mProgram.Write(element, true);
}

void SenseAndControlTool::Load(QDomElement& element)
{
    mProgram.Read(element);
}
