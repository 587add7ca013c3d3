#pragma once
#include "CrossPlatform/import/BRXLABExperimentConvert.h"

// The importer of lab files: the converted sections without the device's on-board sensor interface,
// one empty page in place of the lab app's screens, the lab app's block program in the code tool,
// and a closing message. Main thread.
class BRXLABToVelmarinImport : public BRXLABExperimentConvert
{
public:
    // Throws as BRXLABExperimentConvert does.
    explicit BRXLABToVelmarinImport(const QString& path);

    void ImportHardware(QDomElement& element) override;
    void ImportWorkspace(QDomElement& element) override;
    void ImportPageToolManager(QDomElement& element) override;
    bool HasImportMessage() override;
    QString GetImportMessage() override;
};
