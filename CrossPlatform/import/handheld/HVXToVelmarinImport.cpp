#include "CrossPlatform/import/handheld/HVXToVelmarinImport.h"

HVXToVelmarinImport::HVXToVelmarinImport(const QString& path)
    : HVXExperimentImport(path)
{
}

void HVXToVelmarinImport::ImportWorkspace(QDomElement&)
{
}
