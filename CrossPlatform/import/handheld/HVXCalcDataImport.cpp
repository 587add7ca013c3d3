/*
 * Carries a handheld calculation into the live calculator and into a measurement record.
 * ImportData reads name, unit, settings and formula and creates the data sets; ResolveLinks then
 * parses the formula twice, first in a scratch scope under the file's settings and then in the
 * calculator's scope, where it is stored and receives its identifier. WriteDataSource comes last,
 * since ResolveLinks may change or replace the record. Run identifiers are shared with the other
 * imports through the context, and the parser's current scope is put back after each use.
 */
#include "CrossPlatform/import/handheld/HVXCalcDataImport.h"

#include "CrossPlatform/import/handheld/HVXImportContext.h"
#include "CrossPlatform/import/handheld/HVXRead.h"
#include "CrossPlatform/import/records/CalculationMeasurement.h"
#include "CrossPlatform/import/records/DataSetRecord.h"
#include "CrossPlatform/import/records/ImportText.h"
#include "CrossPlatform/import/records/RepositoryElements.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNamespaceFactory.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNumberedObjectID.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "calculator/bridge/DataSourceBridge.h"
#include "calculator/expressions/ZCalcCheckResult.h"
#include "calculator/language/CalcFunctionTypes.h"
#include "calculator/language/ICalculationParser.h"
#include "calculator/language/ICalculationParserConfiguration.h"
#include "calculator/manager/ZCalcManager.h"
#include "calculator/scopes/ICalculationTransactionInfo.h"
#include "calculator/scopes/ZCalcScopeContainer.h"
#include "calculator/scopes/ZCalcScopeSet.h"
#include "calculator/scopes/ZCalcScopedExpression.h"
#include "framework/constants/NamespaceKeys.h"
#include "framework/core/factory/ZExperimentUIDManager.h"

#include <QDebug>
#include <QDomElement>

namespace {

// Type code a calculation starts with; an empty formula changes it to 1005, and ConvertFormula may
// change either to 101.
constexpr int32_t HandheldCalculationType = 1007;
constexpr int32_t HandheldRangeCalculationType = 1005;
constexpr int32_t HandheldImmediateCalculationType = 101;
constexpr uint16_t HandheldCalculationChild = 8;
constexpr uint16_t HandheldFirstRecordedChild = 4;
// Check states 44 to 46 mean a formula with an output function; the offset from 44 selects the
// function, so 45 gives FuncOutputSwitch + 1.
constexpr int32_t HandheldFirstOutputState = 44;
constexpr int32_t HandheldLastOutputState = 46;
constexpr int HandheldCalculationTransaction = 2;

// A function-local static is built on first use, so the setter works whatever the order of static
// initialisation; the reference lets SetRangeName assign to it.
QString& HandheldRangeName()
{
    static QString name = QStringLiteral("!Range!");
    return name;
}

QString& HandheldCalcName()
{
    // NextGeneratedName puts the number at %1, so a text given to SetCalcName needs that marker
    // too.
    static QString name = QStringLiteral("Calculation %1");
    return name;
}

} // namespace

const QString HVXCalcDataImport::EmptyFormula = QStringLiteral("{0 .. 10;100}");

// The names are held by reference: the list must outlive this object.
HVXCalcDataImport::HVXCalcDataImport(
    ImportHelper::InterfaceRecord& hardware, HVXImportContext& context, const QStringList& names)
    : HVXDataImport(hardware, context)
    , mRecord(std::make_unique<ImportHelper::CalculationMeasurement>())
    , mFileNames(names)
{
}

HVXCalcDataImport::~HVXCalcDataImport() = default;

void HVXCalcDataImport::SetRangeName(const QString& name)
{
    HandheldRangeName() = name;
}

void HVXCalcDataImport::SetCalcName(const QString& name)
{
    HandheldCalcName() = name;
}

QString HVXCalcDataImport::GetRangeName()
{
    return HandheldRangeName();
}

QString HVXCalcDataImport::GetCalcName()
{
    return HandheldCalcName();
}

// The calculation's own identifier is null until ResolveLinks has stored the formula.
QUuid HVXCalcDataImport::GetAxisSourceEuid(int32_t, bool own) const
{
    return own ? mEuid : ImportHelper::MasterTimeEuid();
}

// One attempt more than the file has names, so distinct candidates must include a free one. If the
// number drawn is 3 and the file already has "Calculation 3", the next number is tried. Empty when
// all attempts collide.
QString HVXCalcDataImport::NextGeneratedName() const
{
    // Numbers taken stay in use, also those skipped for a name the file already gives a calculation.
    for (int attempt = 0; attempt <= mFileNames.size(); ++attempt) {
        const ZNumberedObjectID id = ZNumberedObjectID::Create(NamespaceKeys::CalculationNamespace);
        QString name = Namespaces::ZNamespaceFactory::Instance().FormatName(id);
        if (name.isEmpty())
            name = HandheldCalcName().arg(id.GetNumber());
        if (!mFileNames.contains(name))
            return name;
    }
    return QString();
}

void HVXCalcDataImport::ImportData(HVXExperimentDataCompartment& data, int32_t index)
{
    HVXCalculationDataCompartment calculation;
    // The index counts from 0, the children from 1.
    HVXRead::Child(data, HandheldCalculationChild, index + 1, calculation);
    mRead = true;
    HVXGeneralDataCompartment general;
    HVXRead::Child(calculation, 0, 1, general);
    mSourceId = HVXRead::Int(general, 0);
    mName = ImportHelper::PlainText(HVXRead::TextOr(general, 1));
    // The parser reads name=formula, so a calculation without a name is given one before anything
    // uses it.
    if (mName.isEmpty())
        mName = NextGeneratedName();
    mRecord->mName = mName;
    mUnits = ImportHelper::PlainText(HVXRead::TextOr(general, 2));
    if (!mUnits.isEmpty())
        mRecord->SetUnitFromText(mUnits);
    mRecord->mTypeCode = HandheldCalculationType;
    mFormula = HVXRead::TextOr(calculation, 1);
    mFirstSetting = HVXRead::Int(calculation, 4);
    mSecondSetting = HVXRead::Int(calculation, 5);

    HVXMeasurementDataCompartment first;
    HVXRead::Child(data, HandheldFirstRecordedChild, 1, first);
    // The runs come from the first recorded measurement's data lists, not from the calculation;
    // the bound keeps a damaged count from driving the loop below.
    const int32_t lists = HVXRead::Clamp(
        HVXRead::Int(first, 3), HVXImportContext::MaximumDataLists, "data lists of the calculation's runs");
    // Without a formula there is one range data set, on run 1, whatever lists were recorded;
    // GetParseText supplies the range formula later.
    if (mFormula.isEmpty()) {
        ValueSet values;
        values.mRunNumber = 1;
        values.mName = HandheldRangeName();
        AddCalculationDataSet(ImportHelper::DataSetRecord::RangeValues, values);
        mRecord->mTypeCode = HandheldRangeCalculationType;
        return;
    }
    for (int32_t n = 1; n <= lists; ++n) {
        HVXDataListCompartment list;
        int32_t run = 0;
        // A missing list or an unreadable run number skips that list and the rest still count.
        if (!HVXRead::Child(first, 4, n, list) || !HVXRead::Int32(list, 1, run))
            continue;
        ValueSet values;
        values.mRunNumber = run;
        values.mName = ImportHelper::PlainText(HVXRead::TextOr(list, 0));
        AddCalculationDataSet(ImportHelper::DataSetRecord::CalculatedValues, values);
    }
}

// The first import to meet a run creates its identifier and name in the context; later ones reuse
// the identifier, which keeps data sets of one run together.
void HVXCalcDataImport::AddCalculationDataSet(int32_t kind, ValueSet& values)
{
    const auto found = mContext.mRunEuids.find(values.mRunNumber);
    if (found != mContext.mRunEuids.end()) {
        values.mRunEuid = found.value();
    } else {
        values.mRunEuid = ZExperimentUIDManager::Instance().CreateUID();
        mContext.mRunEuids.insert(values.mRunNumber, values.mRunEuid);
        mContext.mRunNames.insert(values.mRunNumber, values.mName);
    }
    // The identifier must be set by now, because NewDataSetRecord copies it into the record. It
    // also fills in the colour, so the value set is stored afterwards.
    mRecord->AddDataSet(NewDataSetRecord(kind, values).release());
    mValueSets.push_back(values);
}

// A calculation named "Sum" without a formula gives "Sum={0 .. 10;100}".
QString HVXCalcDataImport::GetParseText() const
{
    return mName + QLatin1Char('=') + (mFormula.isEmpty() ? EmptyFormula : mFormula);
}

bool HVXCalcDataImport::ConvertFormula(ZCalcScopeContainer& scratch)
{
    ZCalcManager* manager = ZCalcManager::Instance();
    ZCalcParserLib::ICalculationParser* parser = manager ? manager->GetParser() : nullptr;
    ZCalcParserLib::ICalculationParserConfiguration* configuration
        = manager ? manager->GetParserConfiguration() : nullptr;
    if (!parser || !configuration)
        return true;
    // The file's settings hold for this formula only; the user's come back afterwards.
    const bool degrees = configuration->GetUsesDegrees();
    const bool decimalComma = configuration->GetUsesDecimalComma();
    const bool timeMode = configuration->GetUsesTM();
    const int previousScope = parser->GetCurrentScope();
    // The parser reaches the scratch scope by its id, so it is registered before it becomes
    // current.
    parser->RegisterScope(scratch.GetScopeId(), &scratch);
    parser->SetCurrentScope(scratch.GetScopeId());
    configuration->SetUsesTM(true);
    // A first setting of 1 means degrees, a second setting of 2 a decimal comma; other values
    // switch the option off.
    configuration->SetUsesDegrees(mFirstSetting == 1);
    configuration->SetUsesDecimalComma(mSecondSetting == 2);
    parser->ResetParse();
    parser->Parse(GetParseText(), false);
    parser->AppendExpression(scratch.GetScopeId());
    const int kind = parser->GetCheckResultKind();
    if (kind == 1 || kind == 4)
        mRecord->mTypeCode = HandheldImmediateCalculationType;
    parser->ResetParse();
    parser->SetCurrentScope(previousScope);
    // The scratch scope belongs to the caller and may end right after this call, so the parser
    // must not keep its pointer. Any early return added above would have to undo this and the
    // settings as well.
    parser->RegisterScope(scratch.GetScopeId(), nullptr);
    configuration->SetUsesTM(timeMode);
    configuration->SetUsesDegrees(degrees);
    configuration->SetUsesDecimalComma(decimalComma);
    return true;
}

void HVXCalcDataImport::FixOutputFunction(ZCalcParserLib::ICalculationParser& parser, int functionId)
{
    QString formula;
    QString line;
    parser.SplitFunctionArgument(functionId, QStringLiteral("xOut"), formula, line);
}

// Each path answers false, success included; whether the formula was added shows in mEuid.
bool HVXCalcDataImport::ResolveLinks(const std::vector<std::unique_ptr<HVXDataImport>>&)
{
    if (!mRead)
        return false;
    ZCalcManager* manager = ZCalcManager::Instance();
    ZCalcParserLib::ICalculationParser* parser = manager ? manager->GetParser() : nullptr;
    ZCalcScopeContainer* experiment = manager ? manager->GetScope(ZCalcScopeSet::CalculatorScope) : nullptr;
    if (!parser || !experiment) {
        qWarning().noquote() << "HVXCalcDataImport : no calculation manager for" << mName;
        return false;
    }
    std::unique_ptr<ZCalcParserLib::ICalculationTransactionInfo> transaction(
        manager->CreateTransactionInfo(HandheldCalculationTransaction));
    ZCalcScopeContainer scratch(ZCalcScopeSet::TemporaryScope, 0);
    ConvertFormula(scratch);
    ZCalcScopedExpression* converted = scratch.GetLine(0);
    // The user's settings are back by now, so the second parse takes the text as the scratch scope
    // gives it; the file's own text is the fallback when there is no converted line.
    const QString text = converted ? converted->GetText(0) : GetParseText();
    const int line = experiment->FindFirstBlankLine();
    const int previousScope = parser->GetCurrentScope();
    parser->SetCurrentScope(ZCalcScopeSet::CalculatorScope);
    parser->ResetParse();
    parser->Parse(text, false);
    // Kept in a local because it is needed again after the parser has been reset.
    const int state = parser->GetCheckState();
    if (state >= HandheldFirstOutputState && state <= HandheldLastOutputState)
        FixOutputFunction(*parser, ZCalcParserLib::FuncOutputSwitch + (state - HandheldFirstOutputState));
    // A negative line means no blank one was found, and EnsureLine supplies the target instead.
    const int placed = parser->StoreExpression(ZCalcScopeSet::CalculatorScope,
        line >= 0 ? line : experiment->EnsureLine(-1, true), false, QUuid(), transaction.get());
    parser->ResetParse();
    parser->SetCurrentScope(previousScope);
    ZCalcScopedExpression* added = placed >= 0 ? experiment->GetLine(placed) : nullptr;
    mEuid = added ? added->GetDataSourceId() : QUuid();
    mRecord->mEuid = mEuid;
    // Maps the file's id to the live identifier, for whoever looks up this source by its handheld
    // number.
    if (!mEuid.isNull())
        mContext.mSourceEuids[mSourceId] = mEuid;
    // The load skips the written element of the source the calculator made: that one takes the unit.
    if (ZData::IDataSource* source = mEuid.isNull() ? nullptr : DataSourceBridge::GetDataSource(mEuid))
        mRecord->ApplyUnitTo(*source);
    // The output states count as parsed. A formula can be stored and still fail here, in which
    // case it keeps its identifier but loses its data sets.
    const bool parsed = state == ZCalcCheckResult::Parsed || state == ZCalcCheckResult::Usable
        || (state >= HandheldFirstOutputState && state <= HandheldLastOutputState);
    if (parsed && !mEuid.isNull())
        return false;
    // Kept by name and type; a formula that computes nothing has no runs to show.
    qDebug().noquote() << "HVXCalcDataImport : the formula of" << mName.left(80)
                       << (mEuid.isNull() ? "was not added" : "does not parse") << "( state" << state << ")";
    auto kept = std::make_unique<ImportHelper::CalculationMeasurement>();
    kept->mName = mName;
    kept->mTypeCode = mRecord->mTypeCode;
    if (!mUnits.isEmpty())
        kept->SetUnitFromText(mUnits);
    kept->mEuid = mEuid.isNull() ? ZExperimentUIDManager::Instance().CreateUID() : mEuid;
    // Frees the old record with its data sets, so a reference obtained earlier from GetRecord ends
    // here. The value sets are cleared to match, and MatchInputs then finds no latest run for this
    // calculation.
    mRecord = std::move(kept);
    mValueSets.clear();
    return false;
}

void HVXCalcDataImport::WriteDataSource(QDomElement& element)
{
    // A calculation the file only counts has neither name nor formula to load.
    if (!mRead)
        return;
    ImportHelper::DataSource::WriteMeasurementElement(*mRecord, element);
}
