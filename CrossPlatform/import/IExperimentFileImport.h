#pragma once
#include <QString>

class QDomElement;

// An importer of an older program's experiment file: it fills, section by section, the elements
// that the experiment loader creates in a new document. The loader creates one importer per file,
// calls it in a fixed order and deletes it. Main thread.
class IExperimentFileImport
{
public:
    virtual ~IExperimentFileImport() = default;
    virtual void ImportHeader(QDomElement& element) = 0;
    virtual bool HasNameFactory() = 0;
    virtual void ImportNameFactory(QDomElement& element) = 0;
    virtual void ImportHardware(QDomElement& element) = 0;
    virtual void ImportDataRepository(QDomElement& element) = 0;
    virtual bool HasDataCalculations() = 0;
    virtual void ImportDataCalculations(QDomElement& element) = 0;
    virtual void ImportExperimentControl(QDomElement& element) = 0;
    virtual void ImportWorkspace(QDomElement& element) = 0;
    virtual void ImportPageToolManager(QDomElement& element) = 0;
    virtual bool HasImportMessage() = 0;
    virtual QString GetImportMessage() = 0;
};
