/*
 * Turns a stored formula and its parameters into expressions of the live calculator scope, and
 * then into measurement elements. ImportDefinition and ReadDefinition collect names, units and
 * parameters. ResolveLinks, which returns false while a source it needs has no EUID, parses the
 * formula in a private scope, adds the parameter statements to the experiment scope and the
 * formula after them. WriteDataSource relies on the EUIDs gained there, so it belongs after
 * ResolveLinks. Run EUIDs are shared with the other imports through mContext.
 */
#include "CrossPlatform/import/desktop/KTCalculationDataImport.h"

#include "CrossPlatform/import/container/Compartment.h"
#include "CrossPlatform/import/desktop/KT19ImportContext.h"
#include "CrossPlatform/import/desktop/KTRead.h"
#include "CrossPlatform/import/handheld/HVXCalcDataImport.h"
#include "CrossPlatform/import/records/CalculationMeasurement.h"
#include "CrossPlatform/import/records/DataSetRecord.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataSymbol.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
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
#include "framework/core/factory/ZExperimentUIDManager.h"

#include <QDebug>
#include <QDomElement>
#include <QLocale>

namespace {

// Records 1 and 1015 to 1017 are read from the calculation's own compartment. 1000 is the child
// compartment that holds one parameter, and the records of KtParameterRecord are read inside it.
enum KtCalculationRecord : uint16_t {
    KtFormulaRecord = 1,
    KtParameterChild = 1000,
    KtAngleModeRecord = 1015,
    KtCalculationNameRecord = 1016,
    KtTimeModeRecord = 1017
};
enum KtParameterRecord : uint16_t {
    KtKindRecord = 1001,
    KtParameterNameRecord = 1002,
    KtSourceNameRecord = 1003,
    KtSourceKindRecord = 1004,
    KtRunRecord = 1005,
    KtSourceUnusedRecord = 1006,
    KtValueRecord = 1007,
    KtValueUnusedRecord = 1008,
    KtUnitsRecord = 1009,
    KtLowerRecord = 1010,
    KtUpperRecord = 1011,
    KtCountRecord = 1012,
    KtConstantNameRecord = 1013,
    KtConstantKindRecord = 1014
};
constexpr int32_t KtLongestCalculationName = 32;
// A parameter whose source kind is 100 or higher makes the calculation count as sensor based.
constexpr int32_t KtSensorKinds = 100;
constexpr int KtCalculationTransaction = 2;
constexpr int KtMissingArgumentState = 7;
constexpr int KtFirstOutputState = 44;
constexpr int KtLastOutputState = 46;
// These control characters divide a data reference into its parts: the reference mark opens and
// closes it, the units mark precedes the units and the run mark the run's EUID.
// BuildParameterStatements puts them together in that order.
const QChar KtReferenceMark(0x1A);
const QChar KtUnitsMark(0x1C);
const QChar KtRunMark(0x1D);

} // namespace

KTCalculationDataImport::KTCalculationDataImport(const QString& keyName, KT19ImportContext& context)
    : KTDataImport(CalculationKind, keyName, context)
    , mRecord(std::make_unique<ImportHelper::CalculationMeasurement>())
{
    mRecord->mTypeCode = CalculationType;
}

KTCalculationDataImport::~KTCalculationDataImport() = default;

QString KTCalculationDataImport::NumberText(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

int32_t KTCalculationDataImport::GetSourceType() const
{
    return mRecord->mTypeCode;
}

// Axis 1 is the calculation itself and axis 0 the source of its independent variable. Both are
// null until ResolveLinks has run, and a null axis 1 is what makes dependent imports wait.
QUuid KTCalculationDataImport::GetAxisSourceEuid(int32_t axis) const
{
    if (axis == 1)
        return mEuid;
    return axis == 0 ? mIndependentEuid : QUuid();
}

void KTCalculationDataImport::ImportDefinition(Compartment& calculation)
{
    mName = KTRead::TextOr(calculation, KtCalculationNameRecord, 1, KtLongestCalculationName);
    // The stored name replaces the key passed to the constructor, because FindParameterSource
    // compares a parameter's source name with GetKeyName().
    mKeyName = mName;
    mFormula = KTRead::TextOr(calculation, KtFormulaRecord);
    mAngleMode = KTRead::IntOr(calculation, KtAngleModeRecord);
    mTimeMode = KTRead::IntOr(calculation, KtTimeModeRecord);
    ReadParameters(calculation);
}

// Reads child compartments from 1 until one is missing. A child without a kind or a name also ends
// the reading, so those after it are not looked at. An eleventh child triggers the message and is
// dropped.
void KTCalculationDataImport::ReadParameters(Compartment& calculation)
{
    bool dataCalculation = false;
    for (int32_t n = 1;; ++n) {
        std::unique_ptr<Compartment> child = KTRead::Child(calculation, KtParameterChild, n);
        if (!child)
            break;
        if (n > MaximumParameters) {
            qDebug().noquote() << "KTCalculationDataImport : more than" << MaximumParameters
                               << "parameters in" << mName.left(80) << "; the rest are left out";
            break;
        }
        Parameter parameter;
        if (!KTRead::Int(*child, KtKindRecord, parameter.mKind)
            || !KTRead::Text(*child, KtParameterNameRecord, parameter.mName))
            break;
        switch (parameter.mKind) {
        case NumberParameter:
        case CountedRangeParameter:
        case RangeParameter:
            parameter.mValue = KTRead::DoubleOr(*child, KtValueRecord);
            KTRead::IntOr(*child, KtValueUnusedRecord);
            parameter.mUnits = KTRead::TextOr(*child, KtUnitsRecord);
            if (parameter.mKind != NumberParameter) {
                parameter.mLower = KTRead::DoubleOr(*child, KtLowerRecord);
                parameter.mUpper = KTRead::DoubleOr(*child, KtUpperRecord);
                dataCalculation = true;
            }
            // mRunOrCount has two meanings: the number of steps given for a counted range, and the
            // run number for a data parameter.
            if (parameter.mKind == CountedRangeParameter)
                parameter.mRunOrCount = KTRead::IntOr(*child, KtCountRecord);
            break;
        case DataParameter:
            parameter.mSourceName = KTRead::TextOr(*child, KtSourceNameRecord, 1, KtLongestCalculationName);
            if (KTRead::Int(*child, KtSourceKindRecord, parameter.mSourceKind)) {
                parameter.mRunOrCount = KTRead::IntOr(*child, KtRunRecord);
                KTRead::IntOr(*child, KtSourceUnusedRecord);
                dataCalculation = true;
                if (parameter.mSourceKind >= KtSensorKinds)
                    mRefersToSensor = true;
            } else {
                // Without a source kind the parameter is kept, but it does not turn the
                // calculation into one that runs over data.
                parameter.mSourceKind = -1;
            }
            break;
        case ConstantParameter:
            parameter.mSourceName = KTRead::TextOr(*child, KtConstantNameRecord, 1, KtLongestCalculationName);
            KTRead::IntOr(*child, KtConstantKindRecord);
            break;
        default:
            break;
        }
        mParameters.push_back(parameter);
    }
    // With nothing but numbers and constants, or no parameters at all, the result is a single
    // value. Kinds 3 and 4 alone give type 101, while one range, or one data parameter with a
    // source kind, keeps 1007 from the constructor.
    if (!dataCalculation)
        mRecord->mTypeCode = ImmediateType;
}

void KTCalculationDataImport::ReadDefinition(Compartment& definition)
{
    KTDataImport::ReadDefinition(definition);
    mHasDataSource = true;
    // A data source without a name leaves the calculation its own.
    if (mName.isEmpty())
        mName = mKeyName;
    if (mColumns.size() == 2) {
        for (Column& column : mColumns) {
            qint64 unit = 0;
            // The lookup gives a 64-bit unit, of which the low 32 bits are kept as the column's
            // id. A text it does not know leaves mUnitId as it was.
            if (ImportHelper::DataSource::LookUpUnitText(column.mUnits, unit))
                column.mUnitId = int32_t(unit & 0xFFFFFFFF);
        }
        // The first column is taken as x unless the second alone is named "X". Columns "Y", "X"
        // give the units of the second; "X", "X" or two other names give those of the first.
        const bool onlySecondIsX
            = mColumns[1].mName == QLatin1String("X") && mColumns[0].mName != QLatin1String("X");
        mIndependentUnits = onlySecondIsX ? mColumns[1].mUnits : mColumns[0].mUnits;
    }
    mRecord->mName = mName;
}

// Imports that hold the same run number must end up with the same run EUID. The first to meet the
// number creates the EUID and records it with the run's name; later ones reuse both. The EUID is
// set before the record is built from the values.
bool KTCalculationDataImport::AddDataSet(ValueSet& values)
{
    const auto found = mContext.mRunEuids.find(values.mRunNumber);
    if (found != mContext.mRunEuids.end()) {
        values.mRunEuid = found.value();
    } else {
        values.mRunEuid = ZExperimentUIDManager::Instance().CreateUID();
        mContext.mRunEuids.insert(values.mRunNumber, values.mRunEuid);
        mContext.mRunNames.insert(values.mRunNumber, values.mName);
    }
    mRecord->AddDataSet(NewDataSetRecord(ImportHelper::DataSetRecord::CalculatedValues, values).release());
    return true;
}

// Walks from aligner to aligner until it reaches a source that is none. Each step takes the
// aligner's EUID on the axis and looks for another import that answers to it. The flag is true
// when an EUID on the way is still null, so the caller has to try again later.
std::pair<KTDataImport*, bool> KTCalculationDataImport::FollowAligners(
    int32_t axis, KTDataImport* start, const std::vector<std::unique_ptr<KTDataImport>>& imports)
{
    if (!start)
        return { nullptr, false };
    if (!start->IsAligner())
        return { start, start->GetAxisSourceEuid(axis).isNull() };
    std::vector<const KTDataImport*> visited;
    KTDataImport* current = start;
    while (current->IsAligner()) {
        const QUuid euid = current->GetAxisSourceEuid(axis);
        if (euid.isNull())
            return { current, true };
        // An aligner answers with the EUID of its own y source, so two aligners on the same source
        // answer alike. From A the search may meet B before the source itself. With A marked as
        // visited, the step from B cannot go back to A, and the walk ends.
        visited.push_back(current);
        KTDataImport* next = nullptr;
        for (const std::unique_ptr<KTDataImport>& other : imports)
            if (other.get() != current && other->GetMeasurementEuid() == euid
                && std::find(visited.begin(), visited.end(), other.get()) == visited.end()) {
                next = other.get();
                break;
            }
        // An aligner whose EUID nobody else answers names the aligned measurement itself.
        if (!next)
            return { current, false };
        current = next;
        // The requested axis matters for the first aligner only. What it leads to is a
        // measurement, and a further aligner stands for that measurement by its y entry.
        axis = 1;
    }
    return { current, false };
}

// Gives the first import whose kind and key name both match, or null. An index past the end also
// gives null, which lets ResolveLinks ask for parameter 0 of a calculation that has none.
KTDataImport* KTCalculationDataImport::FindParameterSource(
    size_t index, const std::vector<std::unique_ptr<KTDataImport>>& imports) const
{
    if (index >= mParameters.size())
        return nullptr;
    const Parameter& parameter = mParameters[index];
    for (const std::unique_ptr<KTDataImport>& item : imports)
        if (item->GetKind() == parameter.mSourceKind && item->GetKeyName() == parameter.mSourceName)
            return item.get();
    return nullptr;
}

// Runs before anything is added to the live calculator, so returning false leaves no expressions
// behind and the whole step can be repeated. A data parameter whose source is not among the
// imports does not block; its units stay empty.
bool KTCalculationDataImport::PrepareParameterUnits(const std::vector<std::unique_ptr<KTDataImport>>& imports)
{
    for (size_t i = 0; i < mParameters.size(); ++i) {
        Parameter& parameter = mParameters[i];
        switch (parameter.mKind) {
        case NumberParameter:
        case CountedRangeParameter:
        case RangeParameter:
            // The units of the independent variable replace those read from the parameter's own
            // record.
            parameter.mUnits = mIndependentUnits;
            break;
        case ConstantParameter:
            if (mContext.mConstants.contains(parameter.mSourceName))
                parameter.mUnits = mContext.mConstants.value(parameter.mSourceName).mUnits;
            break;
        case DataParameter:
            if (KTDataImport* source = FindParameterSource(i, imports)) {
                const auto [followed, unresolved] = FollowAligners(1, source, imports);
                if (unresolved)
                    return false;
                const std::vector<Column>& columns = followed->GetColumns();
                // The second column holds the dependent values of the followed source. With fewer
                // than two columns the parameter has no units.
                parameter.mUnits = columns.size() >= 2 ? columns[1].mUnits : QString();
            }
            break;
        default:
            break;
        }
    }
    return true;
}

void KTCalculationDataImport::ResetScope()
{
    if (!mScope)
        mScope = std::make_unique<ZCalcScopeContainer>(ZCalcScopeSet::TemporaryScope, 0);
    else
        mScope->Clear(false);
}

// Parses the text in the private scope with the file's angle and time modes. ResetScope must have
// run before, since mScope is used without a check. Without a parser or its configuration the
// result is -1 for both index and state.
std::pair<int, int> KTCalculationDataImport::ParseInScope(const QString& text)
{
    ZCalcManager* manager = ZCalcManager::Instance();
    ZCalcParserLib::ICalculationParser* parser = manager ? manager->GetParser() : nullptr;
    ZCalcParserLib::ICalculationParserConfiguration* configuration
        = manager ? manager->GetParserConfiguration() : nullptr;
    if (!parser || !configuration)
        return { -1, -1 };
    // The file's settings hold for this formula only; the user's come back afterwards.
    const bool degrees = configuration->GetUsesDegrees();
    const bool decimalComma = configuration->GetUsesDecimalComma();
    const bool timeMode = configuration->GetUsesTM();
    const int previousScope = parser->GetCurrentScope();
    parser->RegisterScope(mScope->GetScopeId(), mScope.get());
    parser->SetCurrentScope(mScope->GetScopeId());
    configuration->SetUsesDegrees(mAngleMode == 1);
    configuration->SetUsesTM(mTimeMode == 2);
    // The formula is read with a decimal point, whatever the user has chosen for input.
    configuration->SetUsesDecimalComma(false);
    parser->ResetParse();
    parser->Parse(text, false);
    // The state is taken while the parse result still stands; ResetParse follows once the
    // expression has been appended.
    const int state = parser->GetCheckState();
    const int index = parser->AppendExpression(mScope->GetScopeId());
    parser->ResetParse();
    parser->SetCurrentScope(previousScope);
    // The parser is given back without a pointer to mScope, which belongs to this import and goes
    // away with it.
    parser->RegisterScope(mScope->GetScopeId(), nullptr);
    configuration->SetUsesTM(timeMode);
    configuration->SetUsesDegrees(degrees);
    configuration->SetUsesDecimalComma(decimalComma);
    mScope->SetAllSymbols(2, 0.0);
    return { index, state };
}

QString KTCalculationDataImport::TargetText() const
{
    // A renamed duplicate ("v 2") is a name of several words.
    return mName.contains(QLatin1Char(' ')) ? QLatin1Char('"') + mName + QLatin1Char('"') : mName;
}

// Brings the formula into the form the live calculator accepts. This can add parameters, so it has
// to run before the statements are built. The added ones come after PrepareParameterUnits and
// therefore carry no units.
void KTCalculationDataImport::ConvertFormula()
{
    auto [index, state] = ParseInScope(TargetText() + QLatin1Char('=') + mFormula);
    ZCalcScopedExpression* line = index >= 0 ? mScope->GetLine(index) : nullptr;
    if (state > 1 && line && line->NormalizeSmoothWidths()) {
        const QString text = line->GetText(0);
        ResetScope();
        std::tie(index, state) = ParseInScope(text);
        line = index >= 0 ? mScope->GetLine(index) : nullptr;
    }
    if (state != KtMissingArgumentState || !line)
        return;
    QStringList dataNames;
    QStringList newNames;
    line->AddMissingDerivativeArguments(dataNames, newNames);
    // The two lists run in parallel: newNames[i] is the argument that was missing for
    // dataNames[i]. The new parameter copies the source of the parameter with that data name and
    // is marked as independent, so its statement refers to the x values of that source rather than
    // to its y values.
    for (int i = 0; i < newNames.size() && i < dataNames.size(); ++i) {
        Parameter added;
        added.mKind = DataParameter;
        added.mName = newNames.at(i);
        for (const Parameter& existing : mParameters)
            if (existing.mName == dataNames.at(i)) {
                added.mSourceName = existing.mSourceName;
                added.mSourceKind = existing.mSourceKind;
                added.mIndependent = true;
                break;
            }
        mParameters.push_back(added);
    }
}

// Looks in the live repository, among the parameters after this one and among the display names of
// all imports. The display name from GetName() counts here, not the key name by which sources are
// found.
bool KTCalculationDataImport::IsNameTaken(
    size_t index, const QString& name, const std::vector<std::unique_ptr<KTDataImport>>& imports) const
{
    if (ZDataRepository* repository = ZDataRepository::Instance())
        if (repository->IsNameInUse(name, 2))
            return true;
    for (size_t i = index + 1; i < mParameters.size(); ++i)
        if (mParameters[i].mName == name)
            return true;
    for (const std::unique_ptr<KTDataImport>& item : imports)
        if (item->GetName() == name)
            return true;
    return false;
}

void KTCalculationDataImport::MakeParameterNameUnique(
    size_t index, const std::vector<std::unique_ptr<KTDataImport>>& imports)
{
    Parameter& parameter = mParameters[index];
    if (!IsNameTaken(index, parameter.mName, imports))
        return;
    QString name;
    // Numbers start at 2: if "v" is taken, "v2" is tried, then "v3", until one is free.
    for (int32_t number = 2;; ++number) {
        name = parameter.mName + QString::number(number);
        if (!IsNameTaken(index, name, imports))
            break;
    }
    // The formula in the private scope must follow the new name. That is why ResolveLinks reads
    // the main text only after the statements have been built.
    if (mScope) {
        ZCalcSymbol* old = mScope->FindSymbol(parameter.mName.toUtf8().constData());
        if (old)
            mScope->RenameSymbolReferences(old, mScope->LookupSymbol(name.toUtf8().constData()), false, true);
    }
    qDebug().noquote() << "Had to \"uniquify\" calculation parameter"
                       << QStringLiteral("\"%1\"").arg(parameter.mName) << "to"
                       << QStringLiteral("\"%1\"").arg(name);
    parameter.mName = name;
}

// Returns one statement per parameter at the same index, as ResolveLinks pairs the two lists by
// position. An empty string holds the place of a parameter that needs no expression.
QStringList KTCalculationDataImport::BuildParameterStatements(
    const std::vector<std::unique_ptr<KTDataImport>>& imports)
{
    ZCalcManager* manager = ZCalcManager::Instance();
    // The function's name comes from the calculator's own token table, so that the parser
    // recognises it; "timeof" stands in when the table gives nothing.
    QString timeof
        = manager ? manager->GetFunctionTokens().LookupStringById(ZCalcParserLib::FuncTimeof) : QString();
    if (timeof.isEmpty())
        timeof = QStringLiteral("timeof");
    QStringList statements;
    for (size_t i = 0; i < mParameters.size(); ++i) {
        KTDataImport* source = nullptr;
        bool wrap = false;
        if (mParameters[i].mKind == DataParameter) {
            source = FindParameterSource(i, imports);
            // An ordinary parameter follows aligners on y. An independent one follows an aligner
            // on x, which already leads to a source holding the x values. If its source is no
            // aligner, the x values are reached by wrapping the reference in the timeof function.
            if (source && !mParameters[i].mIndependent)
                source = FollowAligners(1, source, imports).first;
            else if (source && source->IsAligner())
                source = FollowAligners(0, source, imports).first;
            else if (source)
                wrap = true;
            // The formula already reaches this source by name. The check comes before
            // MakeParameterNameUnique, which would find the name taken by that very source and
            // rename the parameter.
            if (source && source->GetName() == mParameters[i].mName) {
                statements << QString();
                continue;
            }
        }
        MakeParameterNameUnique(i, imports);
        // Fetched after the renaming, so the statement begins with the final name.
        const Parameter& parameter = mParameters[i];
        QString statement = parameter.mName + QLatin1Char('=');
        switch (parameter.mKind) {
        case NumberParameter:
            statement = parameter.mName + QStringLiteral(" = ") + NumberText(parameter.mValue);
            break;
        case ConstantParameter:
            if (mContext.mConstants.contains(parameter.mSourceName)) {
                const QString& name = parameter.mSourceName;
                statement
                    += name.contains(QLatin1Char(' ')) ? QLatin1Char('"') + name + QLatin1Char('"') : name;
            }
            break;
        case DataParameter:
            if (source) {
                QString reference
                    = QLatin1Char('[') + KtReferenceMark + source->GetMeasurementEuid().toString();
                // The optional parts follow the EUID in a fixed order, units before run. A run is
                // named only if its number is not 0 and the source has a value set with that
                // number and a name; otherwise the reference is to the source as a whole.
                if (!parameter.mUnits.isEmpty())
                    reference += KtUnitsMark + parameter.mUnits;
                if (parameter.mRunOrCount != 0)
                    for (const ValueSet& values : source->GetValueSets())
                        if (values.mRunNumber == parameter.mRunOrCount && !values.mName.isEmpty()) {
                            reference += KtRunMark + values.mRunEuid.toString();
                            break;
                        }
                reference += KtReferenceMark + QLatin1Char(']');
                statement += wrap ? timeof + QLatin1Char('(') + reference + QLatin1Char(')') : reference;
            }
            break;
        case CountedRangeParameter:
            // Limits 0 and 10 with a count of 11 give "x={0 .. 10;11}" for a parameter named x.
            statement += QLatin1Char('{') + NumberText(parameter.mLower) + QStringLiteral(" .. ")
                + NumberText(parameter.mUpper) + QLatin1Char(';') + QString::number(parameter.mRunOrCount)
                + QLatin1Char('}');
            break;
        default:
            break;
        }
        statements << statement;
    }
    return statements;
}

// Parses the statement in the calculator scope and stores it there, then puts the parser's
// previous scope back. The state is reported through parsed even if the expression is then not
// stored. Without a parser or scope, parsed is left untouched, so callers should set it
// beforehand.
QUuid KTCalculationDataImport::AddExpression(
    const QString& statement, ZCalcParserLib::ICalculationTransactionInfo* transaction, int* parsed)
{
    ZCalcManager* manager = ZCalcManager::Instance();
    ZCalcParserLib::ICalculationParser* parser = manager ? manager->GetParser() : nullptr;
    ZCalcScopeContainer* experiment = manager ? manager->GetScope(ZCalcScopeSet::CalculatorScope) : nullptr;
    if (!parser || !experiment)
        return QUuid();
    const int previousScope = parser->GetCurrentScope();
    parser->SetCurrentScope(ZCalcScopeSet::CalculatorScope);
    parser->ResetParse();
    parser->Parse(statement, false);
    const int state = parser->GetCheckState();
    if (parsed)
        *parsed = state;
    // States 44 to 46 map to three consecutive function ids from FuncOutputSwitch on; state 45
    // gives FuncOutputSwitch + 1. The correction works on the parser's current result, so it has
    // to come before StoreExpression.
    if (state >= KtFirstOutputState && state <= KtLastOutputState)
        HVXCalcDataImport::FixOutputFunction(
            *parser, ZCalcParserLib::FuncOutputSwitch + (state - KtFirstOutputState));
    // A blank line is filled first; a new one is requested only when there is none.
    const int blank = experiment->FindFirstBlankLine();
    const int placed = parser->StoreExpression(ZCalcScopeSet::CalculatorScope,
        blank >= 0 ? blank : experiment->EnsureLine(-1, true), false, QUuid(), transaction);
    parser->ResetParse();
    parser->SetCurrentScope(previousScope);
    ZCalcScopedExpression* added = placed >= 0 ? experiment->GetLine(placed) : nullptr;
    if (!added) {
        qDebug().noquote() << "KTCalculationDataImport :" << statement.left(80) << "was not added ( state"
                           << state << ")";
        return QUuid();
    }
    return added->GetDataSourceId();
}

// Does nothing if the record has no EUID or no live source exists under it.
void KTCalculationDataImport::ApplyUnitToLiveSource(const ImportHelper::DataSource& record)
{
    if (ZData::IDataSource* source
        = record.mEuid.isNull() ? nullptr : DataSourceBridge::GetDataSource(record.mEuid))
        record.ApplyUnitTo(*source);
}

bool KTCalculationDataImport::ResolveLinks(const std::vector<std::unique_ptr<KTDataImport>>& imports)
{
    // A second pass would add every expression to the experiment scope again.
    if (mResolved)
        return true;
    if (!PrepareParameterUnits(imports))
        return false;
    ZCalcManager* manager = ZCalcManager::Instance();
    ZCalcScopeContainer* experiment = manager ? manager->GetScope(ZCalcScopeSet::CalculatorScope) : nullptr;
    if (!manager || !manager->GetParser() || !experiment) {
        qWarning().noquote() << "KTCalculationDataImport : no calculation manager for" << mName.left(80);
        // Counts as done although no EUID was gained, so later calls return at once.
        mResolved = true;
        return true;
    }
    ResetScope();
    std::unique_ptr<ZCalcParserLib::ICalculationTransactionInfo> transaction(
        manager->CreateTransactionInfo(KtCalculationTransaction));
    ConvertFormula();
    mStatements = BuildParameterStatements(imports);
    const QStringList& statements = mStatements;
    // The parameters go in ahead of the formula, so that the names it uses exist when it is
    // parsed. They all share one transaction with it.
    for (int i = 0; i < statements.size() && size_t(i) < mParameters.size(); ++i) {
        if (statements.at(i).isEmpty())
            continue;
        mParameters[size_t(i)].mEuid = AddExpression(statements.at(i), transaction.get());
    }
    ZCalcScopedExpression* converted = mScope->GetLine(0);
    // When the formula could not be placed in the private scope, its text from the file is used
    // unchanged.
    mMainText = converted ? converted->GetText(0) : TargetText() + QLatin1Char('=') + mFormula;
    int state = 0;
    mEuid = AddExpression(mMainText, transaction.get(), &state);
    mRecord->mEuid = mEuid;
    // This decides only about the message. An EUID that was gained is kept even when the state is
    // not usable.
    const bool usable = state == ZCalcCheckResult::Parsed || state == ZCalcCheckResult::Usable
        || (state >= KtFirstOutputState && state <= KtLastOutputState);
    if (mEuid.isNull() || !usable)
        qDebug().noquote() << "KTCalculationDataImport : the formula of" << mName.left(80)
                           << "does not parse ( state" << state << "); the calculation stays without data";
    // The first parameter's source supplies the independent variable. For an aligner it is the
    // measurement on its x side, hence axis 1 of the followed source. For a derived source, or one
    // of type 1001, it is that source's own x. In other cases the EUID stays null.
    KTDataImport* independent = FindParameterSource(0, imports);
    if (independent && independent->IsAligner()) {
        if (KTDataImport* followed = FollowAligners(0, independent, imports).first)
            mIndependentEuid = followed->GetAxisSourceEuid(1);
    } else if (independent && (independent->IsDerived() || independent->GetSourceType() == 1001)) {
        mIndependentEuid = independent->GetAxisSourceEuid(0);
    }
    mResolved = true;
    return true;
}

void KTCalculationDataImport::WriteDataSource(QDomElement& repository)
{
    // Worked out over all parameters before any is written, since a range may stand ahead of the
    // data parameter that decides its data set type.
    bool dataWritten = false;
    for (const Parameter& parameter : mParameters)
        dataWritten = dataWritten || (!parameter.mEuid.isNull() && parameter.mKind == DataParameter);
    for (const Parameter& parameter : mParameters) {
        // No expression was added for this parameter, either because the formula uses the source's
        // name directly or because the scope rejected the statement.
        if (parameter.mEuid.isNull())
            continue;
        ImportHelper::CalculationMeasurement hidden;
        hidden.mVisible = false;
        hidden.mName = parameter.mName;
        hidden.mEuid = parameter.mEuid;
        if (!parameter.mUnits.isEmpty())
            hidden.SetUnitFromText(parameter.mUnits);
        switch (parameter.mKind) {
        case NumberParameter:
        case ConstantParameter:
            hidden.mTypeCode = ImmediateType;
            break;
        case DataParameter:
            hidden.mTypeCode = CalculationType;
            hidden.SetDataGroup(parameter.mDataGroup);
            break;
        case CountedRangeParameter:
        case RangeParameter:
            hidden.mTypeCode = RangeType;
            // A range gets a data set only if the calculation has exactly one, whose id it then
            // shares.
            if (mRecord->GetDataSetCount() == 1) {
                // A range without data references has nothing but itself to run over.
                auto range = std::make_unique<ImportHelper::DataSetRecord>(dataWritten
                        ? ImportHelper::DataSetRecord::RangeValues
                        : ImportHelper::DataSetRecord::CalculationRange);
                range->mDataGroupNumber = 1;
                range->mDataSetId = mRecord->GetDataSet(0)->mDataSetId;
                range->mName = QStringLiteral("!Range!");
                range->SetColorAndMarker(ZDataSymbol::NextAutomaticColor(), 0);
                hidden.AddDataSet(range.release());
            }
            break;
        default:
            hidden.mTypeCode = 0;
            break;
        }
        ApplyUnitToLiveSource(hidden);
        ImportHelper::DataSource::WriteMeasurementElement(hidden, repository);
    }
    mRecord->mName = mName;
    if (mColumns.size() >= 2) {
        // The counterpart of the choice in ReadDefinition: the second column gives the units
        // unless the first alone is named "Y". Columns "Y", "X" give those of the first.
        const bool onlyFirstIsY
            = mColumns[0].mName == QLatin1String("Y") && mColumns[1].mName != QLatin1String("Y");
        const QString& units = onlyFirstIsY ? mColumns[0].mUnits : mColumns[1].mUnits;
        if (!units.isEmpty())
            mRecord->SetUnitFromText(units);
    }
    ApplyUnitToLiveSource(*mRecord);
    ImportHelper::DataSource::WriteMeasurementElement(*mRecord, repository);
}
