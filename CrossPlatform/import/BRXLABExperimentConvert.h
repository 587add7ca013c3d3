#pragma once
#include "CrossPlatform/import/IExperimentFileImport.h"

#include <QDomDocument>
#include <QDomElement>
#include <QString>

#include <memory>

class QTemporaryDir;

// Converts a lab archive: unpacks it into a folder of its own under the staging root and copies
// the sections of its main.xml ("BrenxExperiment"), which already use the experiment's vocabulary,
// with the value files of its data folder. The unpacked folder lives as long as the converter,
// and goes with it also when the constructor throws. Main thread.
class BRXLABExperimentConvert : public IExperimentFileImport
{
public:
    // Throws FileException when the archive cannot be read, an entry cannot be unpacked or
    // main.xml is damaged or not a lab experiment; ProgressCancelException when the folder cannot be
    // made or the archive holds no main.xml.
    explicit BRXLABExperimentConvert(const QString& path);
    ~BRXLABExperimentConvert() override;
    BRXLABExperimentConvert(const BRXLABExperimentConvert&) = delete;
    BRXLABExperimentConvert& operator=(const BRXLABExperimentConvert&) = delete;

    void ImportHeader(QDomElement& element) override;
    bool HasNameFactory() override;
    void ImportNameFactory(QDomElement& element) override;
    void ImportHardware(QDomElement& element) override;
    void ImportDataRepository(QDomElement& element) override;
    bool HasDataCalculations() override;
    void ImportDataCalculations(QDomElement& element) override;
    void ImportExperimentControl(QDomElement& element) override;
    void ImportWorkspace(QDomElement& element) override;
    void ImportPageToolManager(QDomElement& element) override;
    bool HasImportMessage() override;
    QString GetImportMessage() override;

    // The folder the archive was unpacked into.
    QString UnpackFolder() const;

protected:
    // The lab file's "BrenxExperiment" element.
    const QDomElement& SourceRoot() const { return mSourceRoot; }

private:
    // Appends deep copies of the child elements of the lab file's section to target; false when the
    // lab file has no such section.
    bool CopySection(const QString& name, QDomElement& target, const char* operation) const;
    void CopyDataFiles() const;

    std::unique_ptr<QTemporaryDir> mFolder;
    QDomDocument mSource;
    QDomElement mSourceRoot;
};
