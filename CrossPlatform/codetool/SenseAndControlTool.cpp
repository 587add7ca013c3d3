#include "CrossPlatform/codetool/SenseAndControlTool.h"

SenseAndControlTool::SenseAndControlTool()
    : KeptSectionPageTool(QStringLiteral("SenseAndControlTool"), QStringLiteral("SenseAndControl"), true)
{
}

SenseAndControlTool::~SenseAndControlTool() = default;

void SenseAndControlTool::ResetTool()
{
    KeptSectionPageTool::ResetTool();
    SetHasBlocks(false);
}

void SenseAndControlTool::RefreshTool()
{
}

void SenseAndControlTool::SetHasBlocks(bool hasBlocks)
{
    if (hasBlocks == mHasBlocks)
        return;
    mHasBlocks = hasBlocks;
    BlocksChanged.Raise(!hasBlocks);
}
