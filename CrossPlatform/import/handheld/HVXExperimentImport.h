#pragma once
#include "CrossPlatform/import/IExperimentFileImport.h"
#include "CrossPlatform/import/ImportLimits.h"
#include "CrossPlatform/import/handheld/HVXImportContext.h"
#include "CrossPlatform/import/handheld/HVXRoleCompartment.h"

#include <QStringList>

#include <memory>
#include <vector>

class ContainerFile;
class HVXDataImport;

namespace ImportHelper {
class Calculator;
class InterfaceRecord;
class RunParameterTable;
} // namespace ImportHelper

// The importer of handheld experiment files (".hvx"): the file's sensors and timers, recorded and
// manual data, calculations and runs as the sections of a new experiment document. The file is opened and
// indexed at construction; the loader then calls the steps in its order, hardware before data repository.
// Main thread.
class HVXExperimentImport : public IExperimentFileImport
{
public:
    // Throws FileException when the file cannot be opened or its root compartment cannot be read.
    explicit HVXExperimentImport(const QString& path);
    ~HVXExperimentImport() override;
    HVXExperimentImport(const HVXExperimentImport&) = delete;
    HVXExperimentImport& operator=(const HVXExperimentImport&) = delete;

    void ImportHeader(QDomElement& element) override;
    bool HasNameFactory() override { return false; }
    void ImportNameFactory(QDomElement&) override { }
    void ImportHardware(QDomElement& element) override;
    void ImportDataRepository(QDomElement& element) override;
    bool HasDataCalculations() override { return false; }
    void ImportDataCalculations(QDomElement&) override { }
    void ImportExperimentControl(QDomElement& element) override;
    void ImportWorkspace(QDomElement&) override { }
    void ImportPageToolManager(QDomElement&) override { }
    // What the open left out of the file, where a count passed a bound.
    bool HasImportMessage() override { return !mLimits.IsEmpty(); }
    QString GetImportMessage() override { return mLimits.GetMessage(); }

    // The first data import, in list order, of that handheld data-source id or EUID; null when none.
    HVXDataImport* FindDataImport(int32_t sourceId) const;
    HVXDataImport* FindDataImportByEuid(const QUuid& euid) const;

    const std::vector<std::unique_ptr<HVXDataImport>>& GetDataImports() const { return mDataImports; }
    const HVXImportContext& GetContext() const { return mContext; }
    const QStringList& GetCalculationNames() const { return mCalculationNames; }
    bool IsOpen() const;
    // The language resource abbreviation of a Windows locale identifier; empty when none matches.
    static QString LanguageOfLocale(int32_t localeId);

    // The file's root compartment, which the steps read.
    HVXExperimentCompartment& GetRoot() { return *mRoot; }

private:
    void ImportRecorded(HVXExperimentDataCompartment& data);
    void ImportManual(HVXExperimentDataCompartment& data);
    void ReadCalculationNames(HVXExperimentDataCompartment& data);
    void ImportCalculations(HVXExperimentDataCompartment& data);
    // Lets formulas refer to the data source by its name.
    static void RegisterName(HVXDataImport& item);
    void ImportRuns(HVXExperimentDataCompartment& data);

    // First, so that the readers' clamps go through it from the first read to the last.
    ImportHelper::ImportLimits mLimits;
    std::vector<std::unique_ptr<HVXDataImport>> mDataImports;
    std::unique_ptr<HVXExperimentCompartment> mRoot;
    std::unique_ptr<ImportHelper::InterfaceRecord> mHardware;
    std::unique_ptr<ImportHelper::RunParameterTable> mRuns;
    std::unique_ptr<ImportHelper::Calculator> mCalculator;
    QStringList mCalculationNames;
    HVXImportContext mContext;
};
