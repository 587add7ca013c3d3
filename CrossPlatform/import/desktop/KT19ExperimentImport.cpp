/*
 * Reads an older experiment file and writes its settings, hardware, data sources, constants, runs
 * and start and stop conditions as elements of the newer document. The constructor indexes the
 * top-level compartments once, and the import steps then fetch them by id and occurrence through
 * FindTopLevel. The steps share state, so their order matters: ImportHeader sets the kind that
 * ImportHardware tests, and ImportDataRepository fills mDataImports and mRuns, which
 * ImportExperimentControl needs. While formulas are added and resolved, the object is registered
 * with the calculation manager as a repository, and the lookups at the end answer from
 * mDataImports.
 */
#include "CrossPlatform/import/desktop/KT19ExperimentImport.h"

#include "CrossPlatform/import/container/Compartment.h"
#include "CrossPlatform/import/container/ContainerFile.h"
#include "CrossPlatform/import/desktop/KT19HardwareBuilder.h"
#include "CrossPlatform/import/desktop/KTAlignerDataImport.h"
#include "CrossPlatform/import/desktop/KTCalculationDataImport.h"
#include "CrossPlatform/import/desktop/KTDataImport.h"
#include "CrossPlatform/import/desktop/KTRead.h"
#include "CrossPlatform/import/desktop/KTSensorDataImport.h"
#include "CrossPlatform/import/desktop/KTUserEnteredDataImport.h"
#include "CrossPlatform/import/records/DataSource.h"
#include "CrossPlatform/import/records/ExperimentControlRecord.h"
#include "CrossPlatform/import/records/ExperimentalConstantDataSource.h"
#include "CrossPlatform/import/records/OutputRecord.h"
#include "CrossPlatform/import/records/RepositoryElements.h"
#include "CrossPlatform/import/records/RunParameterTable.h"
#include "CrossPlatform/import/records/SamplePeriodTable.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNamespaceFactory.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNumberedObjectID.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "calculator/language/ICalculationParser.h"
#include "calculator/manager/ZCalcManager.h"
#include "calculator/scopes/ZCalcScopeContainer.h"
#include "calculator/scopes/ZCalcScopeSet.h"
#include "framework/core/factory/ZExperimentUIDManager.h"
#include "framework/core/language/ZLocaleSettings.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/ProgressSteps.h"

#include <QDateTime>
#include <QDebug>
#include <QDomElement>
#include <QFileInfo>
#include <QSet>

namespace {

enum Kt19FileSettingsRecord : uint16_t {
    Kt19PrimaryLanguageRecord = 3,
    Kt19SubLanguageRecord = 4,
    Kt19ImportKindRecord = 7
};
enum Kt19SignalGeneratorRecord : uint16_t {
    Kt19WaveTypeRecord = 1,
    Kt19FrequencyRecord = 2,
    Kt19AmplitudeRecord = 3,
    Kt19DCVoltageRecord = 4,
    Kt19AutoRecord = 5
};
enum Kt19ConstantRecord : uint16_t {
    Kt19ConstantSymbolRecord = 1,
    Kt19ConstantKindRecord = 2,
    Kt19ConstantNameRecord = 3,
    Kt19ConstantUnitsRecord = 4,
    Kt19ConstantUnusedRecord = 5,
    Kt19ConstantValueRecord = 7
};
enum Kt19DataSourceRecord : uint16_t { Kt19SourceNameRecord = 12, Kt19SourceKindRecord = 13 };
enum Kt19RepositoryRecord : uint16_t {
    Kt19FirstUserSourceRecord = 15,
    Kt19FirstUserNameRecord = 16,
    Kt19FirstUserKindRecord = 17,
    Kt19RunChild = 21,
    Kt19RunNumberRecord = 22,
    Kt19RunNameRecord = 23,
    Kt19RunStartRecord = 30,
    Kt19RunStopRecord = 31
};
enum Kt19ConditionRecord : uint16_t {
    Kt19StartTypeRecord = 2,
    Kt19StartKindRecord = 3,
    Kt19StartNameRecord = 4,
    Kt19StartValueRecord = 5,
    Kt19StartDelayRecord = 6,
    Kt19StopTypeRecord = 7,
    Kt19StopKindRecord = 8,
    Kt19StopNameRecord = 9,
    Kt19StopValueRecord = 10
};
constexpr int32_t Kt19TimeCondition = 1000;
constexpr uint16_t Kt19PageChild = 9;
// Experiment settings made of the pages: each repeats every sensor's rate.
constexpr int32_t Kt19MaximumSettings = 256;
// Seventeen digits without separators, month first and milliseconds last. A text of another shape
// gives an invalid QDateTime, which CollectRuns stores as it is.
const QString Kt19RunTimeFormat = QStringLiteral("MMddyyyyHHmmsszzz");
// Run numbers from here on are no runs of the older program.
constexpr int32_t Kt19LargestRunNumber = 1 << 28;
constexpr uint16_t Kt19AnalogSensorChild = 1000;
constexpr uint16_t Kt19AnalogPortRecord = 1002;
constexpr int32_t Kt19IgnoresAnalogHardware = 1;
constexpr int32_t Kt19LargeInterfaceType = 13;
constexpr int32_t Kt19SmallInterfaceType = 22;
constexpr int32_t Kt19OlderInterfaceType = 9;
constexpr int32_t Kt19LastRunToken = 43;
constexpr quint16 Kt19EnglishLanguage = 1033;
constexpr int32_t Kt19LongestSourceName = 256;
constexpr int32_t Kt19ConstantType = 101;
constexpr int32_t Kt19RepositorySteps = 7;
// The repository's name test that also counts constants.
constexpr int32_t Kt19NameTestMode = 2;

// Gates ReadSignalGenerator: for another interface type mPresent is not set there, so
// ImportHardware adds no output even when the file holds a signal generator compartment.
bool Kt19HasSignalGeneratorOutput(int32_t type)
{
    return type == Kt19LargeInterfaceType || type == Kt19OlderInterfaceType || type == Kt19SmallInterfaceType;
}

} // namespace

KT19ExperimentImport::KT19ExperimentImport(const QString& path)
    : mLimits(QFileInfo(path).size())
    , mRuns(std::make_unique<ImportHelper::RunParameterTable>())
{
    // The table is process-wide: only this file's sensors may be written as its rates.
    ImportHelper::SamplePeriodTable::ClearSamplePeriods();
    // The file moves into mFile only after it has opened, so a null mFile means there is nothing
    // to read. FindTopLevel then returns null for each request and the import steps run on
    // defaults instead of failing.
    auto file = std::make_unique<ContainerFile>();
    if (file->Open(path, false, false, false, 0, QStringLiteral("T")) != ContainerFile::StatusOk) {
        qWarning().noquote() << "KT19ExperimentImport : cannot open" << path;
    } else {
        mFile = std::move(file);
        IndexTopLevel();
    }
    mContext.Reset();
}

KT19ExperimentImport::~KT19ExperimentImport()
{
    // Also when the import was cancelled between registering and the end of the repository step.
    if (mRegistered)
        if (ZCalcManager* manager = ZCalcManager::Instance())
            manager->RemoveImportRepository(this);
    mDataImports.clear();
    if (mFile)
        mFile->Close();
    ImportHelper::SamplePeriodTable::ClearSamplePeriods();
}

void KT19ExperimentImport::IndexTopLevel()
{
    // One pass over the file: every top-level compartment's gap offset, so that each lookup costs nothing.
    mMarkLength = mFile->GetBomLength();
    const int64_t size = mFile->GetFullSize();
    // The position kept during the walk is that of the gap before a compartment, and the header
    // lies one mark length further. Without a mark the first header is at 4; with a mark of 2
    // bytes the position starts at 10 and the header is at 12.
    int64_t position = mMarkLength + (mMarkLength > 0 ? 8 : 4);
    int32_t count = 0;
    // Each gap is a mark, which the walk skips by position.
    mFile->Seek(position, ContainerFile::FromStart);
    // The condition leaves room for a whole header, so the length and id can be read before the
    // end of the file. The sums are made in 64 bits, so a length near the 32-bit limit cannot
    // wrap.
    while (position + mMarkLength + int64_t(Compartment::HeaderLength) <= size) {
        // Checked before the header is read, so the note is made when there is room for a further
        // compartment and not merely when the count reaches the limit.
        if (count == MaximumTopLevel) {
            ImportHelper::ImportLimits::NoteFirstTaken(MaximumTopLevel, "top-level compartments");
            break;
        }
        // Only a compartment with content needs a seek: the headers of empty ones are read one after
        // another through the file's read-ahead.
        if (mFile->GetPosition() != position + mMarkLength
            && mFile->Seek(position + mMarkLength, ContainerFile::FromStart) < 0) {
            qDebug().noquote() << "KT19ExperimentImport : cannot seek to" << position;
            break;
        }
        uint32_t length = 0;
        int8_t id = 0;
        uint32_t got = 0;
        if (mFile->ReadUInt32(length) != ContainerFile::StatusOk || mFile->ReadBytes(&id, 1, &got) != 0
            || got != 1)
            break;
        if (length < Compartment::HeaderLength) {
            // A length that does not cover its own header would rewind the walk or wrap it around.
            qDebug().noquote() << "KT19ExperimentImport : top-level length" << length << "at" << position
                               << "ends the walk";
            break;
        }
        // A compartment that runs past the end is left out of the index, while those before it
        // stay usable; mCutOff records that the file is incomplete.
        if (position + mMarkLength + int64_t(length) > size) {
            qWarning().noquote() << "KT19ExperimentImport : the top-level compartment at" << position
                                 << "of length" << length << "passes the end of the file at" << size
                                 << "; the file is cut off";
            mCutOff = true;
            break;
        }
        // The gap offset is stored, not the header offset, because FindTopLevel seeks there before
        // OpenOnFile. Offsets of one id stay in file order, which gives the occurrence numbers
        // their meaning.
        mTopLevel[id].push_back(position);
        ++count;
        // The step covers the mark and the whole compartment, header included: without a mark, a
        // compartment at 4 with length 20 is followed by one at 24.
        position += mMarkLength + int64_t(length);
    }
    // The walk may end on a failed read or seek; its status must not be taken for a failure of the
    // first real lookup.
    mFile->SetStatus(ContainerFile::StatusOk);
}

// Occurrences count from 0, unlike child compartments, which the callers here number from 1. Null
// stands for a missing compartment as well as for one that cannot be opened, so a loop that counts
// up until null ends at either. The caller owns the result, which reads from mFile and so must not
// outlive it.
std::unique_ptr<Compartment> KT19ExperimentImport::FindTopLevel(int8_t id, int32_t occurrence)
{
    if (!mFile || occurrence < 0)
        return nullptr;
    const auto found = mTopLevel.constFind(id);
    if (found == mTopLevel.constEnd() || size_t(occurrence) >= found->size())
        return nullptr;
    // A failure left by an earlier compartment is cleared first, so that one bad compartment does
    // not spoil the next lookup; the failure path below clears it again for the same reason.
    mFile->SetStatus(ContainerFile::StatusOk);
    if (mFile->Seek((*found)[size_t(occurrence)], ContainerFile::FromStart) < 0)
        return nullptr;
    auto compartment = std::make_unique<Compartment>();
    if (compartment->OpenOnFile(*mFile) != Compartment::Ok) {
        qDebug().noquote() << "KT19ExperimentImport : top-level compartment" << id << "occurrence"
                           << occurrence << "cannot be read";
        mFile->SetStatus(ContainerFile::StatusOk);
        return nullptr;
    }
    return compartment;
}

// Counts indexed headers without opening anything, so a compartment that FindTopLevel cannot read
// is included.
int32_t KT19ExperimentImport::CountTopLevel(int8_t id) const
{
    const auto found = mTopLevel.constFind(id);
    return found == mTopLevel.constEnd() ? 0 : int32_t(found->size());
}

QString KT19ExperimentImport::GetDuplicateNameFormat() const
{
    return QStringLiteral("%1 %2");
}

void KT19ExperimentImport::ImportHeader(QDomElement& element)
{
    std::unique_ptr<Compartment> settings = FindTopLevel(FileSettings);
    if (!settings)
        return;
    // Kept for ImportHardware, which skips the analog hardware when the kind is 1. If the settings
    // compartment is missing, the member keeps its earlier value.
    mImportKind = KTRead::IntOr(*settings, Kt19ImportKindRecord, 0);
    const int32_t primary = KTRead::IntOr(*settings, Kt19PrimaryLanguageRecord, 0);
    const int32_t sub = KTRead::IntOr(*settings, Kt19SubLanguageRecord, 0);
    const QString language = ZLocaleSettings::FindLanguageAbbreviation(primary, sub);
    if (!language.isEmpty())
        element.setAttribute(QStringLiteral("Language"), language);
    else
        qDebug().noquote() << "KT19ExperimentImport::ImportHeader : no language for" << primary << sub;
}

// Only gathers the settings into mSignalGenerator. ImportHardware turns them into an output later,
// when the builder for the analog hardware exists.
void KT19ExperimentImport::ReadSignalGenerator()
{
    const int32_t type = mContext.mTargetInterfaceType;
    if (!Kt19HasSignalGeneratorOutput(type))
        return;
    std::unique_ptr<Compartment> settings = FindTopLevel(SignalGenerator);
    if (!settings)
        return;
    const int32_t wave = KTRead::IntOr(*settings, Kt19WaveTypeRecord, -1);
    // Stored wave types 0 to 8 become 1 to 9, which leaves 0 for a missing or unknown type: 0
    // gives 1, 8 gives 9, and both -1 and 9 give 0.
    mSignalGenerator.mWaveType = wave >= 0 && wave <= 8 ? wave + 1 : 0;
    mSignalGenerator.mFrequency = KTRead::DoubleOr(*settings, Kt19FrequencyRecord);
    mSignalGenerator.mAmplitude = KTRead::DoubleOr(*settings, Kt19AmplitudeRecord);
    mSignalGenerator.mDCVoltage = KTRead::DoubleOr(*settings, Kt19DCVoltageRecord);
    mSignalGenerator.mAuto = KTRead::Bool(*settings, Kt19AutoRecord);
    mSignalGenerator.mPresent = true;
    mSignalGenerator.mLargeInterface = type == Kt19LargeInterfaceType;
    mSignalGenerator.mSmallInterface = type == Kt19SmallInterfaceType;
}

void KT19ExperimentImport::ImportHardware(QDomElement& element)
{
    if (!mFile)
        return;
    element.setAttribute(QStringLiteral("Version"), 1);
    ReadSignalGenerator();
    // The digital hardware gets a builder of its own with interface type 0 and is written before
    // the analog part, so a file that holds both yields two written results.
    if (std::unique_ptr<Compartment> digital = FindTopLevel(DigitalHardware)) {
        KT19HardwareBuilder builder(mContext, 0);
        builder.BuildDigital(*digital);
        builder.Write(element);
    }
    // The signal generator output belongs to the analog builder, so this return leaves it out too.
    if (mImportKind == Kt19IgnoresAnalogHardware)
        return;
    std::unique_ptr<Compartment> analog = FindTopLevel(AnalogHardware);
    if (!analog)
        return;
    KT19HardwareBuilder builder(mContext, mContext.mTargetInterfaceType);
    builder.BuildAnalog(*analog);
    if (mSignalGenerator.mPresent) {
        // Kind 1 goes with interface type 13 and kind 4 with type 22. Kind 0 remains for type 9,
        // the other type that ReadSignalGenerator accepts.
        const int32_t kind = mSignalGenerator.mLargeInterface ? 1 : mSignalGenerator.mSmallInterface ? 4 : 0;
        ImportHelper::OutputRecord output(kind);
        output.mWaveType = mSignalGenerator.mWaveType;
        output.mFrequency = mSignalGenerator.mFrequency;
        output.mScale = mSignalGenerator.mAmplitude;
        output.mDCVoltage = mSignalGenerator.mDCVoltage;
        // The record brings its own output name and euid and is local to this block, so both are
        // copied out to mSignalGenerator before it goes.
        mSignalGenerator.mOutputName = output.mOutputName;
        mSignalGenerator.mOutputEuid = output.mEuid;
        builder.GetMain().AddOutput(output);
    }
    builder.Write(element);
}

// Digital hardware settles the question at once. Otherwise the port of the first analog sensor
// decides: 100 and above means a newer interface, 99 does not, and a missing port reads as -1 and
// gives false.
bool KT19ExperimentImport::NamesNewerInterface()
{
    if (CountTopLevel(DigitalHardware) > 0)
        return true;
    std::unique_ptr<Compartment> analog = FindTopLevel(AnalogHardware);
    if (!analog)
        return false;
    std::unique_ptr<Compartment> sensor = KTRead::Child(*analog, Kt19AnalogSensorChild, 1);
    return sensor && KTRead::IntOr(*sensor, Kt19AnalogPortRecord, -1) > 99;
}

std::unique_ptr<KTDataImport> KT19ExperimentImport::CreateDataImport(int32_t kind, const QString& keyName)
{
    switch (kind) {
    case KTDataImport::UserEnteredKind:
        return std::make_unique<KTUserEnteredDataImport>(keyName, mContext);
    case KTDataImport::AlignerKind:
        return std::make_unique<KTAlignerDataImport>(keyName, mContext);
    case KTDataImport::CalculationKind:
        return std::make_unique<KTCalculationDataImport>(keyName, mContext);
    // A kind without a class of its own is treated as a sensor, and the number is passed on so
    // that FindDataImport can still tell such kinds apart.
    default:
        return std::make_unique<KTSensorDataImport>(kind, keyName, mContext);
    }
}

void KT19ExperimentImport::ReadRepositorySettings(Compartment& settings)
{
    mContext.mFirstUserSourcePresent = KTRead::Bool(settings, Kt19FirstUserSourceRecord);
    if (!mContext.mFirstUserSourcePresent)
        return;
    mContext.mFirstUserSourceKind = KTRead::IntOr(settings, Kt19FirstUserKindRecord, 0);
    mContext.mFirstUserSourceName = KTRead::TextOr(settings, Kt19FirstUserNameRecord, 1, 128);
    // A file with no run compartment gets an id for a first run here, before the sources are read.
    // CollectRuns later builds that run from it, provided mFirstRunTaken was set in the meantime.
    if (!KTRead::Child(settings, Kt19RunChild, 1))
        mContext.mFirstRunEuid = ZExperimentUIDManager::Instance().CreateUID();
    KTRead::Clear(settings);
}

// Aligners and calculations are created from their definitions before the data sources are read,
// because a data source looks for an existing import to fill and makes a new one when it finds
// none. One progress step is advanced after each of the three loops.
void KT19ExperimentImport::ImportSources(ProgressSteps& steps)
{
    for (int32_t n = 0;; ++n) {
        std::unique_ptr<Compartment> aligner = FindTopLevel(Aligner, n);
        if (!aligner)
            break;
        // The lookup comes before the limit test, so the note is made only when the file really
        // holds one more than the limit. The other loops over occurrences follow the same order.
        if (n == KT19ImportContext::MaximumItems) {
            ImportHelper::ImportLimits::NoteFirstTaken(KT19ImportContext::MaximumItems, "aligners");
            break;
        }
        mDataImports.push_back(CreateDataImport(KTDataImport::AlignerKind, QString()));
        mDataImports.back()->ImportDefinition(*aligner);
    }
    AdvanceProgressStep(steps);
    for (int32_t n = 0;; ++n) {
        std::unique_ptr<Compartment> calculation = FindTopLevel(Calculation, n);
        if (!calculation)
            break;
        if (n == MaximumCalculations) {
            ImportHelper::ImportLimits::NoteFirstTaken(MaximumCalculations, "calculations");
            break;
        }
        mDataImports.push_back(CreateDataImport(KTDataImport::CalculationKind, QString()));
        mDataImports.back()->ImportDefinition(*calculation);
    }
    AdvanceProgressStep(steps);
    for (int32_t n = 0;; ++n) {
        std::unique_ptr<Compartment> source = FindTopLevel(DataSource, n);
        if (!source)
            break;
        if (n == KT19ImportContext::MaximumItems) {
            ImportHelper::ImportLimits::NoteFirstTaken(KT19ImportContext::MaximumItems, "data sources");
            break;
        }
        const QString name = KTRead::TextOr(*source, Kt19SourceNameRecord, 1, Kt19LongestSourceName);
        const int32_t kind = KTRead::IntOr(*source, Kt19SourceKindRecord, 0);
        // Data sources with the same kind and name feed one import: the first creates it and later
        // ones add their data to it.
        KTDataImport* import = FindDataImport(kind, name);
        if (kind == KTDataImport::CalculationKind) {
            // Calculations of one name each take their own data source, in file order.
            import = nullptr;
            // With two calculations named Speed, the first data source of that name goes to the
            // first and the second to the second. A third finds neither free and gets a new import
            // below.
            for (const std::unique_ptr<KTDataImport>& item : mDataImports)
                if (auto* calculation = dynamic_cast<KTCalculationDataImport*>(item.get()))
                    if (calculation->GetKeyName() == name && !calculation->HasDataSource()) {
                        import = calculation;
                        break;
                    }
        }
        if (!import) {
            std::unique_ptr<KTDataImport> created = CreateDataImport(kind, name);
            if (!created)
                continue;
            mDataImports.push_back(std::move(created));
            import = mDataImports.back().get();
        }
        import->ImportData(*source);
    }
    AdvanceProgressStep(steps);
}

// Links are settled in order of dependence: recorded and typed-in sources first, then aligners,
// then calculations, and last whatever had to wait for another derived source. Names must be bound
// before the calculations are resolved, because their formulas refer to sources by name.
void KT19ExperimentImport::ResolveAllLinks()
{
    ZCalcManager* manager = ZCalcManager::Instance();
    ZCalcParserLib::ICalculationParser* parser = manager ? manager->GetParser() : nullptr;
    for (const std::unique_ptr<KTDataImport>& item : mDataImports) {
        if (item->IsDerived())
            continue;
        item->ResolveLinks(mDataImports);
        // Formulas refer to the recorded and typed-in sources by name.
        const QUuid euid = item->GetMeasurementEuid();
        if (parser && !euid.isNull() && !parser->BindDataSourceName(item->GetName(), euid))
            qDebug().noquote() << "KT19ExperimentImport : formulas cannot refer to"
                               << item->GetName().left(80);
    }
    std::vector<KTDataImport*> pending;
    // The renaming sits between the two rounds so that calculations have their final, distinct
    // names before any of them is resolved.
    for (const bool aligners : { true, false }) {
        if (!aligners)
            RenameDuplicateCalculations();
        for (const std::unique_ptr<KTDataImport>& item : mDataImports)
            if (item->IsDerived() && item->IsAligner() == aligners && !item->ResolveLinks(mDataImports))
                pending.push_back(item.get());
    }
    // Until a pass settles nothing more, from the last pending import to the first.
    bool progress = true;
    // A pass that resolves something removes at least one entry, so the loop ends. If A needs B
    // and B needs A, neither resolves, a pass makes no progress and both stay pending.
    while (progress && !pending.empty()) {
        progress = false;
        // Going backwards lets an entry be erased without shifting those still to be visited. With
        // A waiting for B in the list A, B, one pass settles both; in the order B, A it takes two.
        for (size_t i = pending.size(); i-- > 0;)
            if (pending[i]->ResolveLinks(mDataImports)) {
                pending.erase(pending.begin() + std::ptrdiff_t(i));
                progress = true;
            }
    }
    // Unresolved sources stay in mDataImports, so ImportDataRepository still has them written.
    if (!pending.empty())
        qDebug().noquote() << "KT19ExperimentImport :" << pending.size() << "data sources stay unresolved";
}

// Fills mContext.mConstants by symbol and creates nothing in the calculator yet. This runs before
// the sources are read, so they find the constants in the shared context.
void KT19ExperimentImport::ReadConstants()
{
    for (int32_t n = 0;; ++n) {
        std::unique_ptr<Compartment> constant = FindTopLevel(Constant, n);
        if (!constant)
            break;
        if (n == KT19ImportContext::MaximumItems) {
            ImportHelper::ImportLimits::NoteFirstTaken(KT19ImportContext::MaximumItems, "constants");
            break;
        }
        QString symbol = KTRead::TextOr(*constant, Kt19ConstantSymbolRecord, 1, 32);
        KTRead::IntOr(*constant, Kt19ConstantKindRecord);
        KT19ImportContext::Constant value;
        value.mName = KTRead::TextOr(*constant, Kt19ConstantNameRecord, 1, 128);
        value.mUnits = KTRead::TextOr(*constant, Kt19ConstantUnitsRecord, 1, 128);
        KTRead::DoubleOr(*constant, Kt19ConstantUnusedRecord);
        KTRead::Clear(*constant);
        value.mValue = KTRead::DoubleOr(*constant, Kt19ConstantValueRecord);
        // The symbol is the map key, so a second one would overwrite the first. The number starts
        // at 2 and rises until the result is free: g becomes g2, or g3 when g2 exists already. The
        // displayed name is replaced as well, so that both agree.
        if (mContext.mConstants.contains(symbol)) {
            QString free;
            for (int32_t number = 2; free.isEmpty() || mContext.mConstants.contains(free); ++number)
                free = symbol + QString::number(number);
            qDebug().noquote() << "Had to convert imported Experimental Constant" << symbol << "to name"
                               << free;
            symbol = free;
            value.mName = free;
        }
        mContext.mConstants.insert(symbol, value);
    }
}

// Adds each constant to the calculator as an expression and writes an element for it. The order is
// forced by the euid, which AddExpression returns and the element needs.
void KT19ExperimentImport::WriteConstants(QDomElement& element)
{
    ZCalcManager* manager = ZCalcManager::Instance();
    if (!manager)
        return;
    // Registered before the first expression is added and even when there is no parser. The flag
    // follows at once so that the destructor can undo the registration if the import stops early;
    // ImportDataRepository removes it in the normal case.
    manager->AddImportRepository(this);
    mRegistered = true;
    if (!manager->GetParser())
        return;
    for (auto constant = mContext.mConstants.constBegin(); constant != mContext.mConstants.constEnd();
         ++constant) {
        const QString& symbol = constant.key();
        // A symbol with a space needs quotes to be read as one name: room temp goes in front of
        // the equals sign as "room temp", while g stays bare.
        const QString target
            = symbol.contains(QLatin1Char(' ')) ? QLatin1Char('"') + symbol + QLatin1Char('"') : symbol;
        ImportHelper::ExperimentalConstantDataSource record;
        record.mTypeCode = Kt19ConstantType;
        record.mEuid = KTCalculationDataImport::AddExpression(
            target + QLatin1Char('=') + KTCalculationDataImport::NumberText(constant->mValue));
        record.mName = constant->mName.isEmpty() ? symbol : constant->mName;
        record.mValue = constant->mValue;
        if (!constant->mUnits.isEmpty())
            record.SetUnitFromText(constant->mUnits);
        // A null euid means the expression was not accepted. The constant is then skipped, since
        // an element without an id could not be referred to.
        if (record.mEuid.isNull()) {
            qDebug().noquote() << "KT19ExperimentImport : the constant" << symbol.left(80) << "was not added";
            continue;
        }
        KTCalculationDataImport::ApplyUnitToLiveSource(record);
        ImportHelper::DataSource::WriteSourceElement(record, element);
    }
}

// The first calculation of a name keeps it and later ones get a number. Duplicates are collected
// first and renamed in a second loop, so that a new name cannot collide with a calculation further
// down the list.
void KT19ExperimentImport::RenameDuplicateCalculations()
{
    QSet<QString> names;
    std::vector<KTDataImport*> duplicates;
    for (const std::unique_ptr<KTDataImport>& item : mDataImports) {
        auto* calculation = dynamic_cast<KTCalculationDataImport*>(item.get());
        if (!calculation)
            continue;
        const QString name = calculation->GetName();
        if (names.contains(name))
            duplicates.push_back(calculation);
        else
            names.insert(name);
        // Parameter names share the same set: a later calculation named like a parameter of an
        // earlier one is renamed, and no new name can equal a parameter. The parameters themselves
        // keep their names.
        for (const KTCalculationDataImport::Parameter& parameter : calculation->GetParameters())
            names.insert(parameter.mName);
    }
    ZDataRepository* repository = ZDataRepository::Instance();
    QString format = GetDuplicateNameFormat();
    // A format without the number would give the same candidate for ever.
    if (!format.contains(QLatin1String("%1")) || !format.contains(QLatin1String("%2"))) {
        qDebug().noquote() << "KT19ExperimentImport : the duplicate name format" << format
                           << "lacks the name or the number; \"%1 %2\" serves";
        format = QStringLiteral("%1 %2");
    }
    // Each name counts on from its last number, so that many duplicates stay linear.
    QHash<QString, int32_t> next;
    for (KTDataImport* duplicate : duplicates) {
        const QString name = duplicate->GetName();
        int32_t number = next.value(name, 2);
        QString candidate;
        for (;; ++number) {
            // Three calculations named Speed end up as Speed, Speed 2 and Speed 3 with the default
            // format. If Speed 2 is already taken by a calculation or in the repository, counting
            // goes on to the next free number.
            candidate = format.arg(name).arg(number);
            if (!names.contains(candidate)
                && !(repository && repository->IsNameInUse(candidate, Kt19NameTestMode)))
                break;
        }
        next.insert(name, number + 1);
        names.insert(candidate);
        duplicate->SetName(candidate);
    }
}

// Takes the runs from the first place that offers them: the run compartments of the settings, else
// the single first run prepared by ReadRepositorySettings, else the run ids in mContext. It must
// follow the reading of the sources, since the second and third cases depend on what the context
// holds by then.
void KT19ExperimentImport::CollectRuns(Compartment* settings)
{
    int32_t added = 0;
    // A null settings compartment skips the loop and leaves added at 0, which leads to the
    // fallbacks.
    for (int32_t n = 1; settings; ++n) {
        std::unique_ptr<Compartment> run = KTRead::Child(*settings, Kt19RunChild, n);
        if (!run)
            break;
        if (n > KT19ImportContext::MaximumValueSets) {
            ImportHelper::ImportLimits::NoteFirstTaken(KT19ImportContext::MaximumValueSets, "runs");
            break;
        }
        ImportHelper::RunRecord record;
        record.mRunNumber = KTRead::IntOr(*run, Kt19RunNumberRecord);
        record.mName = KTRead::TextOr(*run, Kt19RunNameRecord, 1, 512);
        record.mStartTime
            = QDateTime::fromString(KTRead::TextOr(*run, Kt19RunStartRecord, 1, 512), Kt19RunTimeFormat);
        record.mStopTime
            = QDateTime::fromString(KTRead::TextOr(*run, Kt19RunStopRecord, 1, 512), Kt19RunTimeFormat);
        // A run number without an entry in mRunEuids gets a null id here; the run is still added.
        record.mRunId = mContext.mRunEuids.value(record.mRunNumber);
        record.mNumbered = true;
        mRuns->AddRun(record);
        ++added;
    }
    if (added == 0 && mContext.mFirstUserSourcePresent && mContext.mFirstRunTaken
        && !mContext.mFirstRunEuid.isNull()) {
        // The file gives no times for this run, so the moment of the import serves as both start
        // and stop.
        ImportHelper::RunRecord record;
        record.mRunNumber = 1;
        record.mName = Namespaces::ZNamespaceFactory::Instance().FormatName(
            ZNumberedObjectID(1, QStringLiteral("Run")));
        record.mStartTime = QDateTime::currentDateTime();
        record.mStopTime = record.mStartTime;
        record.mRunId = mContext.mFirstRunEuid;
        record.mNumbered = true;
        mRuns->AddRun(record);
    } else if (added == 0) {
        for (auto run = mContext.mRunEuids.constBegin(); run != mContext.mRunEuids.constEnd(); ++run) {
            // Larger keys are passed over without counting towards the limit.
            if (run.key() >= Kt19LargestRunNumber)
                continue;
            if (added == KT19ImportContext::MaximumValueSets) {
                ImportHelper::ImportLimits::NoteFirstTaken(added, "runs");
                break;
            }
            // Only the number, name and id are known in this case, so the start and stop times are
            // left at their defaults.
            ImportHelper::RunRecord record;
            record.mRunNumber = run.key();
            record.mName = mContext.mRunNames.value(run.key());
            record.mRunId = run.value();
            record.mNumbered = true;
            mRuns->AddRun(record);
            ++added;
        }
    }
    // The same choice of 2 or 1 is made for the recording mode in ImportExperimentControl; the two
    // should be changed together.
    mRuns->mDefaultSamplingMode = mContext.mFirstUserSourcePresent ? 2 : 1;
}

// Runs the whole repository import in a fixed order: constants and sources are read, constants are
// added to the calculator, links are resolved, and only then are the sources and runs written.
// Swapping steps would write unresolved links or names that are still to change.
void KT19ExperimentImport::ImportDataRepository(QDomElement& element)
{
    ImportHelper::WriteSelectionManager(element);
    ImportHelper::WriteMasterTimeMeasurement(element);
    ImportHelper::WriteDataTimerMeasurement(element);
    std::unique_ptr<Compartment> settings = FindTopLevel(RepositorySettings);
    if (settings)
        ReadRepositorySettings(*settings);
    // The seven steps are one for the constants, three inside ImportSources, and one each for
    // writing the sources, writing the runs and the final calculation. A step added or removed
    // must change Kt19RepositorySteps as well.
    ProgressSteps steps(Kt19RepositorySteps);
    BeginProgressSteps(steps);
    ReadConstants();
    AdvanceProgressStep(steps);
    ImportSources(steps);
    // Comes before the links are resolved because it registers this object with the manager and
    // defines the constants that formulas may use.
    WriteConstants(element);
    ResolveAllLinks();
    for (const std::unique_ptr<KTDataImport>& item : mDataImports)
        item->WriteDataSource(element);
    AdvanceProgressStep(steps);
    CollectRuns(settings.get());
    ImportHelper::RunParameterTable::WriteRunParameters(*mRuns, element);
    AdvanceProgressStep(steps);
    ImportHelper::WriteCalculationManager(element);
    // The recalculation runs while this object is still registered, so formulas can still look up
    // imported sources. Clearing the flag afterwards keeps the destructor from removing the
    // repository a second time.
    if (ZCalcManager* manager = ZCalcManager::Instance()) {
        if (ZCalcScopeContainer* experiment = manager->GetScope(ZCalcScopeSet::CalculatorScope))
            experiment->RecalculateAll();
        manager->RemoveImportRepository(this);
        mRegistered = false;
    }
    AdvanceProgressStep(steps);
    EndProgressSteps(steps);
}

// The caller handles 0 and 1000 itself, as no condition and as a time condition, so types 1 to 4
// are the ones expected here. A result of 0 marks a type outside that range.
int32_t KT19ExperimentImport::ConditionTypeCode(int32_t olderType)
{
    switch (olderType) {
    case 1:
        return 4;
    case 2:
        return 5;
    case 3:
        return 2;
    case 4:
        return 3;
    default:
        return 0;
    }
}

// Returns the first match in order of creation, and null when there is none. The import stays
// owned by mDataImports. The comparison uses the key name, which is read separately from the name
// that RenameDuplicateCalculations changes.
KTDataImport* KT19ExperimentImport::FindDataImport(int32_t kind, const QString& keyName) const
{
    for (const std::unique_ptr<KTDataImport>& item : mDataImports)
        if (item->GetKind() == kind && item->GetKeyName() == keyName)
            return item.get();
    return nullptr;
}

// Adds up the pages of all display windows: windows with 3 and 2 pages give 5.
// ImportExperimentControl asks for one setting for each page.
int32_t KT19ExperimentImport::CountPages()
{
    int32_t pages = 0;
    for (int32_t n = 0;; ++n) {
        std::unique_ptr<Compartment> window = FindTopLevel(DisplayWindow, n);
        if (!window)
            break;
        // The bound is on the total, not on the pages of this window, so many small windows are
        // limited as well as one large one. Pages count from 1 and end at the first that cannot be
        // had.
        for (int32_t page = 1; pages < Kt19MaximumSettings; ++page) {
            std::unique_ptr<Compartment> child;
            if (window->GetChild(Kt19PageChild, child, page) != Compartment::Ok || !child)
                break;
            ++pages;
        }
        if (pages == Kt19MaximumSettings) {
            qDebug().noquote() << "KT19ExperimentImport : more than" << Kt19MaximumSettings
                               << "pages; the experiment settings stop there";
            break;
        }
    }
    return pages;
}

// Must follow ImportDataRepository, since it hands over the runs in mRuns and looks up the sources
// of the conditions in mDataImports.
void KT19ExperimentImport::ImportExperimentControl(QDomElement& element)
{
    const int32_t pages = CountPages();
    // A file without pages still gets one setting. The last argument is false when the file's data
    // went into the first run made up by ReadRepositorySettings.
    ImportHelper::ExperimentControlRecord record(
        *mRuns, pages > 0 ? pages : 1, !(mContext.mFirstRunTaken && !mContext.mFirstRunEuid.isNull()));
    record.SetRecordingMode(mContext.mFirstUserSourcePresent ? 2 : 1);
    if (std::unique_ptr<Compartment> settings = FindTopLevel(RepositorySettings)) {
        const int32_t startType = KTRead::IntOr(*settings, Kt19StartTypeRecord);
        const double startValue = KTRead::DoubleOr(*settings, Kt19StartValueRecord);
        const double startDelay = KTRead::DoubleOr(*settings, Kt19StartDelayRecord);
        const int32_t startKind = KTRead::IntOr(*settings, Kt19StartKindRecord);
        const QString startName = KTRead::TextOr(*settings, Kt19StartNameRecord, 1, 64);
        const int32_t stopType = KTRead::IntOr(*settings, Kt19StopTypeRecord);
        const double stopValue = KTRead::DoubleOr(*settings, Kt19StopValueRecord);
        const int32_t stopKind = KTRead::IntOr(*settings, Kt19StopKindRecord);
        const QString stopName = KTRead::TextOr(*settings, Kt19StopNameRecord, 1, 64);
        // Type 1000 takes the value as a time and needs no source, 0 sets no start condition, and
        // another type needs the measurement named by kind and name. The stop condition below
        // follows the same scheme but has no delay.
        if (startType == Kt19TimeCondition) {
            record.SetStartAtTime(startValue);
        } else if (startType != 0) {
            if (const KTDataImport* source = FindDataImport(startKind, startName))
                record.SetStartConditionOnMeasurement(
                    source->GetMeasurementEuid(), startValue, ConditionTypeCode(startType), startDelay);
            else
                qDebug().noquote() << "KT19ExperimentImport : no data source" << startName
                                   << "for the start condition; it is left out";
        }
        if (stopType == Kt19TimeCondition) {
            record.SetStopAfterTime(stopValue);
        } else if (stopType != 0) {
            if (const KTDataImport* source = FindDataImport(stopKind, stopName))
                record.SetStopConditionOnMeasurement(
                    source->GetMeasurementEuid(), stopValue, ConditionTypeCode(stopType));
            else
                qDebug().noquote() << "KT19ExperimentImport : no data source" << stopName
                                   << "for the stop condition; it is left out";
        }
    }
    ImportHelper::ExperimentControlRecord::WriteExperimentControl(record, element);
}

// Shared by the repository lookups below. Aligners are passed over, so an id that belongs to one
// counts as unknown and the lookup returns false.
KTDataImport* KT19ExperimentImport::FindSourceImport(const QUuid& euid) const
{
    for (const std::unique_ptr<KTDataImport>& item : mDataImports)
        if (!item->IsAligner() && item->GetMeasurementEuid() == euid)
            return item.get();
    return nullptr;
}

// On false sourceType is left as it was, so the caller must test the result first.
bool KT19ExperimentImport::IsKnownSource(const QUuid& sourceId, qint32& sourceType)
{
    const KTDataImport* import = FindSourceImport(sourceId);
    if (!import)
        return false;
    sourceType = import->GetSourceType();
    return true;
}

bool KT19ExperimentImport::FindImportedUnitCode(
    const QUuid& sourceId, const QString& unitText, qint32& unitCode)
{
    const KTDataImport* import = FindSourceImport(sourceId);
    if (!import)
        return false;
    const std::vector<KTDataImport::Column>& columns = import->GetColumns();
    const bool hasSecond = columns.size() >= 2;
    const int32_t second = hasSecond ? columns[1].mUnitId : -1;
    qint64 named = 0;
    if (ImportHelper::DataSource::LookUpUnitText(unitText, named)) {
        const int32_t unit = int32_t(named & 0xFFFFFFFF);
        // A unit found by text is used only if bits 8 to 15 are not all zero, and the same must
        // hold for the second column's unit if there is one. 0x0302 passes with 3 there; 0x0005
        // does not, and the second column's unit is taken instead.
        if (((unit >> 8) & 0xFF) != 0 && (!hasSecond || ((second >> 8) & 0xFF) != 0)) {
            unitCode = unit;
            return true;
        }
    }
    // With fewer than two columns this gives -1 and still returns true, because the source itself
    // is known.
    unitCode = second;
    return true;
}

bool KT19ExperimentImport::FindImportedDataSetId(
    const QUuid& sourceId, const QString& dataSetName, QUuid& dataSetId)
{
    const KTDataImport* import = FindSourceImport(sourceId);
    if (!import)
        return false;
    // The first set with the name decides, even if its id is null; the result is then false and
    // later sets of that name are not tried.
    for (const KTDataImport::ValueSet& values : import->GetValueSets())
        if (values.mName == dataSetName) {
            dataSetId = values.mRunEuid;
            return !dataSetId.isNull();
        }
    return false;
}

bool KT19ExperimentImport::FindImportedDataSetGroup(
    const QUuid& sourceId, const QUuid& dataSetId, qint32& dataGroup, qint32& groupNumber)
{
    const KTDataImport* import = FindSourceImport(sourceId);
    if (!import)
        return false;
    for (const KTDataImport::ValueSet& values : import->GetValueSets())
        if (values.mRunEuid == dataSetId) {
            // Run number 0 means the set belongs to no numbered run, so there is no group to
            // report and both outputs stay untouched. Otherwise the group is 1 and the run number
            // serves as the number within it.
            if (values.mRunNumber == 0)
                return false;
            dataGroup = 1;
            groupNumber = values.mRunNumber;
            return true;
        }
    return false;
}

// The reverse of FindImportedDataSetGroup. The group argument is not looked at, as that method
// hands out no group but 1.
bool KT19ExperimentImport::FindImportedDataSetByGroup(
    const QUuid& sourceId, qint32, qint32 groupNumber, QUuid& dataSetId)
{
    const KTDataImport* import = FindSourceImport(sourceId);
    if (!import)
        return false;
    for (const KTDataImport::ValueSet& values : import->GetValueSets())
        if (values.mRunNumber == groupNumber) {
            dataSetId = values.mRunEuid;
            return !dataSetId.isNull();
        }
    return false;
}

bool KT19ExperimentImport::GetSourceRunInfo(const QUuid& sourceId, qint32& runCount, bool& sensorBased)
{
    const KTDataImport* import = FindSourceImport(sourceId);
    if (!import)
        return false;
    // Counts the value sets of this one source, which may differ from the number of runs in mRuns.
    runCount = qint32(import->GetValueSets().size());
    sensorBased = import->IsSensorBased();
    return true;
}

// Lists the names under which formulas may call the last-run function, each with its language and
// the token 43. The names come from the resources, looked up by the English word, so that formulas
// written in another language are understood too.
bool KT19ExperimentImport::GetFunctionNameEntries(QList<FunctionNameEntry>& entries)
{
    int tokenId = 0;
    const QStringList names
        = ZResourceManager::FindToken(QStringLiteral("last"), Kt19EnglishLanguage, tokenId);
    const QList<quint16> languages = ZResourceManager::GetTokenList();
    // Names and languages are parallel lists matched by index; stopping at the shorter one keeps
    // both accesses in range.
    for (int i = 0; i < languages.size() && i < names.size(); ++i)
        entries.append(FunctionNameEntry { names.at(i), Kt19LastRunToken, languages.at(i) });
    // A token id still at 0 means the word was not found, so there are no older names to ask for.
    // Older names are added beside the current ones without removing duplicates.
    if (tokenId != 0) {
        QStringList older;
        QList<quint16> olderLanguages;
        ZResourceManager::GetKT19NamesForToken(tokenId, older, olderLanguages);
        for (int i = 0; i < older.size() && i < olderLanguages.size(); ++i)
            entries.append(FunctionNameEntry { older.at(i), Kt19LastRunToken, olderLanguages.at(i) });
    }
    return true;
}
