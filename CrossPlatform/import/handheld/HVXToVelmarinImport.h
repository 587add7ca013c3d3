#pragma once
#include "CrossPlatform/import/handheld/HVXExperimentImport.h"

// The program's importer of handheld files; the pages and displays of the handheld's windows join it
// as they are built. Main thread.
class HVXToVelmarinImport : public HVXExperimentImport
{
public:
    // Throws as HVXExperimentImport does.
    explicit HVXToVelmarinImport(const QString& path);

    void ImportWorkspace(QDomElement& element) override;
};
