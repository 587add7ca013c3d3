#pragma once
#include "CrossPlatform/import/IExperimentFileImport.h"
#include "CrossPlatform/import/ImportLimits.h"
#include "CrossPlatform/import/desktop/KT19ImportContext.h"
#include "calculator/bridge/IImportRepository.h"

#include <QHash>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <memory>
#include <vector>

class Compartment;
class ContainerFile;
class KTDataImport;
struct ProgressSteps;

namespace ImportHelper {
class RunParameterTable;
} // namespace ImportHelper

// The importer of experiment files of the older desktop program (".kqd"): the file's top-level
// compartments are found in one pass at construction, then the loader calls the steps in its order,
// header and hardware before the data repository. While the data repository is imported the object
// also answers the formula parser's questions about the file's sources. A file that cannot be opened
// leaves every step writing only what it writes unconditionally. Main thread.
class KT19ExperimentImport : public IExperimentFileImport, public ZCalcParserLib::IImportRepository
{
public:
    // Top-level compartment ids.
    enum TopLevel : int8_t {
        RepositorySettings = 1,
        AnalogHardware = 2,
        DisplayWindow = 3,
        Constant = 6,
        Calculation = 7,
        DataSource = 8,
        Aligner = 9,
        SignalGenerator = 12,
        FileSettings = 13,
        DigitalHardware = 14
    };
    // The most top-level compartments one file is indexed with.
    static constexpr int32_t MaximumTopLevel = 1 << 20;
    // The most calculations one file is imported with: each new formula rechecks those before it.
    static constexpr int32_t MaximumCalculations = 4096;

    struct SignalGeneratorSettings
    {
        bool mPresent = false;
        bool mLargeInterface = false;
        bool mSmallInterface = false;
        int32_t mWaveType = 0;
        double mFrequency = 0.0;
        double mAmplitude = 0.0;
        double mDCVoltage = 0.0;
        bool mAuto = false;
        QUuid mOutputEuid;
        QString mOutputName;
    };

    explicit KT19ExperimentImport(const QString& path);
    ~KT19ExperimentImport() override;
    KT19ExperimentImport(const KT19ExperimentImport&) = delete;
    KT19ExperimentImport& operator=(const KT19ExperimentImport&) = delete;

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
    // Name and number of a renamed duplicate.
    virtual QString GetDuplicateNameFormat() const;

    // What the formula parser asks of the file's sources (the non-aligner import of that EUID).
    bool IsKnownSource(const QUuid& sourceId, qint32& sourceType) override;
    bool FindImportedUnitCode(const QUuid& sourceId, const QString& unitText, qint32& unitCode) override;
    bool FindImportedDataSetId(const QUuid& sourceId, const QString& dataSetName, QUuid& dataSetId) override;
    bool FindImportedDataSetGroup(
        const QUuid& sourceId, const QUuid& dataSetId, qint32& dataGroup, qint32& groupNumber) override;
    bool FindImportedDataSetByGroup(
        const QUuid& sourceId, qint32 dataGroup, qint32 groupNumber, QUuid& dataSetId) override;
    bool GetSourceRunInfo(const QUuid& sourceId, qint32& runCount, bool& sensorBased) override;
    // The names of the "last run" function in every language.
    bool GetFunctionNameEntries(QList<FunctionNameEntry>& entries) override;
    bool IsImportedSource(const QUuid&) override { return true; }

    // Occurrence (from 0) of a top-level compartment; null when the file has no such one.
    std::unique_ptr<Compartment> FindTopLevel(int8_t id, int32_t occurrence = 0);
    int32_t CountTopLevel(int8_t id) const;
    bool IsOpen() const { return mFile != nullptr; }
    bool HasTopLevel() const { return !mTopLevel.isEmpty(); }
    // A top-level compartment runs past the end of the file: a cut-off copy.
    bool IsCutOff() const { return mCutOff; }
    int32_t GetImportKind() const { return mImportKind; }
    void SetTargetInterfaceType(int32_t type) { mContext.mTargetInterfaceType = type; }
    int32_t GetTargetInterfaceType() const { return mContext.mTargetInterfaceType; }
    KT19ImportContext& GetContext() { return mContext; }
    const std::vector<std::unique_ptr<KTDataImport>>& GetDataImports() const { return mDataImports; }
    const SignalGeneratorSettings& GetSignalGenerator() const { return mSignalGenerator; }
    // Whether the set-up names one of the newer interfaces, and whether it has a signal generator.
    bool NamesNewerInterface();
    bool HasSignalGenerator() const { return CountTopLevel(SignalGenerator) > 0; }
    // The experiment control's condition type of an older measurement condition type; 0 when none.
    static int32_t ConditionTypeCode(int32_t olderType);
    // The first data import of that kind and key name; null when none.
    KTDataImport* FindDataImport(int32_t kind, const QString& keyName) const;

protected:
    // First, so that the readers' clamps go through it from the first read to the last.
    ImportHelper::ImportLimits mLimits;
    std::vector<std::unique_ptr<KTDataImport>> mDataImports;
    std::unique_ptr<ImportHelper::RunParameterTable> mRuns;
    KT19ImportContext mContext;

private:
    void IndexTopLevel();
    void ReadSignalGenerator();
    // A data import of that kind; null for a kind that is not imported.
    std::unique_ptr<KTDataImport> CreateDataImport(int32_t kind, const QString& keyName);
    void ReadRepositorySettings(Compartment& settings);
    // The aligners, the calculations, then the data sources.
    void ImportSources(ProgressSteps& steps);
    // The constants by symbol; a symbol given twice is numbered on.
    void ReadConstants();
    // The constants as formulas of the experiment scope and their data sources; the parser asks this
    // importer about the file's sources from here on.
    void WriteConstants(QDomElement& element);
    // A calculation named like an earlier one, or like a parameter, is numbered on.
    void RenameDuplicateCalculations();
    // The sources first, then the aligners and derived imports until a pass settles nothing more.
    void ResolveAllLinks();
    // The file's run list, else the default table's run 1, else the runs the data sources named.
    void CollectRuns(Compartment* settings);
    // The pages of every display window.
    int32_t CountPages();
    // The import that is no aligner and answers that measurement EUID; null when none.
    KTDataImport* FindSourceImport(const QUuid& euid) const;

    std::unique_ptr<ContainerFile> mFile;
    int32_t mMarkLength = 0;
    bool mCutOff = false;
    // Top-level id → the offsets of its compartments' gaps, in file order.
    QHash<int8_t, std::vector<int64_t>> mTopLevel;
    int32_t mImportKind = 0;
    SignalGeneratorSettings mSignalGenerator;
    bool mRegistered = false;
};
