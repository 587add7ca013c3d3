#include "CrossPlatform/outputs/KobriFanTool.h"

KobriFanTool::KobriFanTool()
    : PaletteHeldTool(QStringLiteral("KobriFanTool"), QStringLiteral("KobriFan"))
{
}

KobriFanTool::~KobriFanTool() = default;
