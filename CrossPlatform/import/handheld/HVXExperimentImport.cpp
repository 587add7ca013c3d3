/*
 * Turns one handheld file into the sections of a new experiment document. The constructor opens
 * the file, and the steps then read numbered children and records below its root compartment. The
 * hardware step fills the context with sensor ids and EUIDs, and the data imports hold a reference
 * to that context, so hardware has to come first. The data repository step builds one list of data
 * imports, recorded, then manual, then calculated, and writes it once names are bound and links
 * resolved. It also fills the run table, which the experiment control step uses, so that step
 * belongs after it.
 */
#include "CrossPlatform/import/handheld/HVXExperimentImport.h"

#include "CrossPlatform/app/FileException.h"
#include "CrossPlatform/import/container/Compartment.h"
#include "CrossPlatform/import/handheld/HVXCalcDataImport.h"
#include "CrossPlatform/import/handheld/HVXDataImport.h"
#include "CrossPlatform/import/handheld/HVXHardwareMapper.h"
#include "CrossPlatform/import/handheld/HVXRead.h"
#include "CrossPlatform/import/handheld/HVXSensorDataImport.h"
#include "CrossPlatform/import/handheld/HVXUserEnteredDataImport.h"
#include "CrossPlatform/import/records/Calculator.h"
#include "CrossPlatform/import/records/ExperimentControlRecord.h"
#include "CrossPlatform/import/records/HardwareWriter.h"
#include "CrossPlatform/import/records/InterfaceRecord.h"
#include "CrossPlatform/import/records/RepositoryElements.h"
#include "CrossPlatform/import/records/RunParameterTable.h"
#include "CrossPlatform/import/records/SamplePeriodTable.h"
#include "calculator/language/ICalculationParser.h"
#include "calculator/manager/ZCalcManager.h"
#include "calculator/scopes/ZCalcScopeContainer.h"
#include "calculator/scopes/ZCalcScopeSet.h"
#include "framework/core/language/ZLocaleSettings.h"

#include <QDebug>
#include <QDomElement>
#include <QFileInfo>

#include <algorithm>

namespace {

enum HandheldRootChild : uint16_t {
    HandheldSetupChild = 3,
    HandheldDataChild = 4,
    HandheldSettingsChild = 5,
    HandheldGraphWindowChild = 6,
    HandheldTableWindowChild = 7,
    HandheldNotesWindowChild = 9
};
constexpr uint16_t HandheldLocaleRecord = 7;
constexpr uint16_t HandheldWindowCountRecord = 1;
// Seventeen digits with no separators: month, day, four-digit year, hour, minute, second and
// milliseconds.
const QString HandheldRunTimeFormat = QStringLiteral("MMddyyyyHHmmsszzz");

} // namespace

// The destructor clears the same table again, so two importers must not be in use at once: the end
// of one would empty the rates of the other.
HVXExperimentImport::HVXExperimentImport(const QString& path)
    : mLimits(QFileInfo(path).size())
    , mHardware(std::make_unique<ImportHelper::InterfaceRecord>())
    , mRuns(std::make_unique<ImportHelper::RunParameterTable>())
    , mCalculator(std::make_unique<ImportHelper::Calculator>())
{
    // The table is process-wide: only this file's sensors may be written as its rates.
    ImportHelper::SamplePeriodTable::ClearSamplePeriods();
    // Held locally until the open succeeds, so that the throw below frees it; the destructor does
    // not run for a constructor that throws.
    auto root = std::make_unique<Compartment>();
    if (root->OpenPath(path, false) != Compartment::Ok) {
        qWarning().noquote() << "HVXExperimentImport : cannot open or index" << path;
        throw FileException(FileError::FromOwn(FileError::OlderFileUnreadable, path));
    }
    mRoot = std::make_unique<HVXExperimentCompartment>(root.release());
}

// Members go in reverse order of declaration, so without the explicit clear the context and the
// hardware record would be gone before the data imports that hold references to them.
HVXExperimentImport::~HVXExperimentImport()
{
    // The data imports refer to the hardware record and the context; the root owns the file.
    mDataImports.clear();
    mRoot.reset();
    ImportHelper::SamplePeriodTable::ClearSamplePeriods();
}

bool HVXExperimentImport::IsOpen() const
{
    return mRoot && mRoot->GetCompartment();
}

// Example: 0x00010407 and 0x0407 differ only in the sort half, so both are looked up as 0x0407. An
// empty result covers three cases: a language half of 0, an identifier the locale settings cannot
// map, and a language with no resource.
QString HVXExperimentImport::LanguageOfLocale(int32_t localeId)
{
    // The language half of the identifier (its low 16 bits) names a language file; the sort half not.
    const quint16 languageId = quint16(uint32_t(localeId) & 0xFFFFu);
    int primary = 0;
    int sub = 0;
    if (languageId == 0 || !ZLocaleSettings::MapWindowsLanguageId(languageId, primary, sub))
        return QString();
    ZAvailableLanguageResource found;
    if (!ZLocaleSettings::FindLanguage(primary, sub, found))
        return QString();
    return found.mAbbreviation;
}

// A missing settings child reads as locale 0, which sets no attribute and is not logged.
void HVXExperimentImport::ImportHeader(QDomElement& element)
{
    HVXSettingsCompartment settings;
    HVXRead::Child(*mRoot, HandheldSettingsChild, 1, settings);
    const int32_t localeId = HVXRead::Int(settings, HandheldLocaleRecord);
    const QString language = LanguageOfLocale(localeId);
    if (!language.isEmpty())
        element.setAttribute(QStringLiteral("Language"), language);
    else if (localeId != 0)
        qDebug().noquote() << "HVXExperimentImport::ImportHeader : no language for locale" << localeId;
}

// The mapper fills mHardware and the context by reference but owns the extra interfaces itself, so
// they are written before it goes out of scope.
void HVXExperimentImport::ImportHardware(QDomElement& element)
{
    HVXHardwareMapper mapper(*mHardware, mContext);
    mapper.MapHardware(*mRoot);
    ImportHelper::WriteInterfaceRecord(*mHardware, element);
    for (const std::unique_ptr<ImportHelper::InterfaceRecord>& extra : mapper.GetExtraInterfaces())
        ImportHelper::WriteInterfaceRecord(*extra, element);
}

// Call it once per importer: the import list, the calculation names and the run table are only
// appended to. Calculations come after the other sources because their formulas find those by
// registered name.
void HVXExperimentImport::ImportDataRepository(QDomElement& element)
{
    ImportHelper::WriteSelectionManager(element);
    ImportHelper::WriteMasterTimeMeasurement(element);
    ImportHelper::WriteDataTimerMeasurement(element);
    HVXExperimentDataCompartment data;
    HVXRead::Child(*mRoot, HandheldDataChild, 1, data);
    ImportRecorded(data);
    // Formulas refer to the recorded and manual data sources by name.
    for (const std::unique_ptr<HVXDataImport>& item : mDataImports) {
        item->ResolveLinks(mDataImports);
        RegisterName(*item);
    }
    ImportManual(data);
    // All names are gathered before the first calculation is made, so each gets the full list,
    // with those further on in the file.
    ReadCalculationNames(data);
    ImportCalculations(data);
    for (const std::unique_ptr<HVXDataImport>& item : mDataImports)
        item->WriteDataSource(element);
    // Runs take their names and EUIDs from the context, where the data sets have left them by now.
    ImportRuns(data);
    ImportHelper::RunParameterTable::WriteRunParameters(*mRuns, element);
    ImportHelper::WriteCalculationManager(element);
    if (ZCalcManager* manager = ZCalcManager::Instance())
        if (ZCalcScopeContainer* experiment = manager->GetScope(ZCalcScopeSet::CalculatorScope))
            experiment->RecalculateAll();
}

// Binds the name to the measurement's EUID, not the import's own. An import that keeps the base
// class's null EUID is passed over without a message; a name the parser refuses is logged and the
// import goes on.
void HVXExperimentImport::RegisterName(HVXDataImport& item)
{
    const QUuid euid = item.GetMeasurementEuid();
    ZCalcManager* manager = ZCalcManager::Instance();
    ZCalcParserLib::ICalculationParser* parser = manager ? manager->GetParser() : nullptr;
    if (euid.isNull() || !parser)
        return;
    if (!parser->BindDataSourceName(item.GetName(), euid))
        qDebug().noquote() << "HVXExperimentImport : formulas cannot refer to" << item.GetName().left(80);
}

// Works in two passes: the first reads the calculations, the second links and names them. A
// counted calculation whose compartment is missing still gets an item, with no data read into it.
// Indexes passed to ImportData() count from 0, the file's item numbers from 1.
void HVXExperimentImport::ImportCalculations(HVXExperimentDataCompartment& data)
{
    const int32_t count
        = HVXRead::ClampItems(HVXRead::Int(data, 7), HVXImportContext::MaximumItems, "calculations");
    // With 3 recorded and 2 manual imports already listed, first is 5, so the second pass leaves
    // those alone.
    const size_t first = mDataImports.size();
    for (int32_t index = 0; index < count; ++index) {
        auto item = std::make_unique<HVXCalcDataImport>(*mHardware, mContext, mCalculationNames);
        HVXCalculationDataCompartment probe;
        if (HVXRead::Child(data, 8, index + 1, probe))
            item->ImportData(data, index);
        mDataImports.push_back(std::move(item));
    }
    // In file order, each after the names of those before it are known.
    for (size_t i = first; i < mDataImports.size(); ++i) {
        mDataImports[i]->ResolveLinks(mDataImports);
        RegisterName(*mDataImports[i]);
    }
}

void HVXExperimentImport::ImportRecorded(HVXExperimentDataCompartment& data)
{
    const int32_t count
        = HVXRead::ClampItems(HVXRead::Int(data, 2), HVXImportContext::MaximumItems, "recorded measurements");
    std::vector<std::unique_ptr<HVXDataImport>> recorded;
    for (int32_t index = 0; index < count; ++index) {
        auto item = std::make_unique<HVXSensorDataImport>(*mHardware, mContext);
        item->ImportMeasurement(data, index, HVXRead::Int(data, 3, index + 1));
        recorded.push_back(std::move(item));
    }
    // Runs on the complete recorded list, before its items move to mDataImports.
    HVXSensorDataImport::DeriveScaledMeasurements(recorded);
    for (std::unique_ptr<HVXDataImport>& item : recorded)
        mDataImports.push_back(std::move(item));
}

void HVXExperimentImport::ImportManual(HVXExperimentDataCompartment& data)
{
    const int32_t count
        = HVXRead::ClampItems(HVXRead::Int(data, 5), HVXImportContext::MaximumItems, "manual data sets");
    for (int32_t index = 0; index < count; ++index) {
        auto item = std::make_unique<HVXUserEnteredDataImport>(*mHardware, mContext);
        HVXManualDataCompartment probe;
        if (HVXRead::Child(data, 6, index + 1, probe))
            item->ImportData(data, index);
        RegisterName(*item);
        mDataImports.push_back(std::move(item));
    }
}

// Unnamed calculations are skipped, so a position in the list is not a calculation number: if the
// second of three has no name, the third stands at index 1.
void HVXExperimentImport::ReadCalculationNames(HVXExperimentDataCompartment& data)
{
    const int32_t count
        = HVXRead::ClampItems(HVXRead::Int(data, 7), HVXImportContext::MaximumItems, "calculations");
    for (int32_t n = 1; n <= count; ++n) {
        HVXCalculationDataCompartment calculation;
        if (!HVXRead::Child(data, 8, n, calculation))
            continue;
        HVXGeneralDataCompartment general;
        QString name;
        if (HVXRead::Child(calculation, 0, 1, general) && HVXRead::Text(general, 1, name))
            mCalculationNames << name;
    }
}

void HVXExperimentImport::ImportRuns(HVXExperimentDataCompartment& data)
{
    const int32_t count = HVXRead::ClampItems(HVXRead::Int(data, 0), HVXImportContext::MaximumItems, "runs");
    for (int32_t n = 1; n <= count; ++n) {
        HVXDataRunPropertiesCompartment properties;
        if (!HVXRead::Child(data, 1, n, properties))
            continue;
        ImportHelper::RunRecord run;
        const QString start = HVXRead::TextOr(properties, 2);
        const QString stop = HVXRead::TextOr(properties, 3);
        run.mStartTime = QDateTime::fromString(start, HandheldRunTimeFormat);
        run.mStopTime = QDateTime::fromString(stop, HandheldRunTimeFormat);
        if (!run.mStartTime.isValid() || !run.mStopTime.isValid()) {
            // Both stay unset, so that a run never ends before it starts.
            qDebug().noquote() << "HVXExperimentImport : run" << n << "has no valid times:" << start.left(32)
                               << stop.left(32);
            run.mStartTime = QDateTime();
            run.mStopTime = QDateTime();
        }
        // A run with its number keeps it: the next recorded run continues after it.
        run.mNumbered = HVXRead::Int32(properties, 0, run.mRunNumber);
        // Looked up by the number just read; a run that the context does not know gets an empty
        // name and a null EUID.
        run.mName = mContext.mRunNames.value(run.mRunNumber);
        run.mRunId = mContext.mRunEuids.value(run.mRunNumber);
        mRuns->AddRun(run);
    }
}

// Adds up the windows of three kinds to get the number of experiment settings. Counts of 2, -1 and
// 1 give 2 + 0 + 1 = 3, since a negative count is raised to 0 and cannot cancel the others; with
// no windows, one setting is still asked for.
void HVXExperimentImport::ImportExperimentControl(QDomElement& element)
{
    int32_t windows = 0;
    for (const uint16_t id :
        { HandheldGraphWindowChild, HandheldTableWindowChild, HandheldNotesWindowChild }) {
        HVXGraphWindowCompartment window;
        HVXRead::Child(*mRoot, id, 1, window);
        // The count of windows only sets how many experiment settings are written: nothing of the
        // file is left out when it is bounded.
        windows += std::clamp(
            HVXRead::Int(window, HandheldWindowCountRecord), 0, HVXImportContext::MaximumSettings);
    }
    windows = std::min(windows, HVXImportContext::MaximumSettings);
    ImportHelper::ExperimentControlRecord record(*mRuns, windows > 0 ? windows : 1, true);
    ImportHelper::ExperimentControlRecord::WriteExperimentControl(record, element);
}

// If an id repeats, the list order favours recorded over manual and manual over calculated
// sources. The import stays owned by mDataImports.
HVXDataImport* HVXExperimentImport::FindDataImport(int32_t sourceId) const
{
    for (const std::unique_ptr<HVXDataImport>& item : mDataImports)
        if (item->GetSourceId() == sourceId)
            return item.get();
    return nullptr;
}

HVXDataImport* HVXExperimentImport::FindDataImportByEuid(const QUuid& euid) const
{
    for (const std::unique_ptr<HVXDataImport>& item : mDataImports)
        if (item->GetEuid() == euid)
            return item.get();
    return nullptr;
}
