#include "calculator/scopes/ZUserCurveFitExpression.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "calculator/checks/ZCalcChecker.h"
#include "calculator/language/ZCalcParser.h"
#include "calculator/scopes/ZCalcScopeContainer.h"
#include "calculator/scopes/ZCalcScopeSet.h"
#include "calculator/scopes/ZCalcScopedExpression.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/symbols/ZCalcSymbolList.h"
#include "calculator/tree/LinearTerms.h"

namespace {

// The line's text options: the plain formula, and its alternative form.
constexpr int FitTextOptions = 8;
constexpr int FitAlternativeTextOptions = 9;
constexpr int NoExpressionState = 3;
const QChar TemplateMark(0xE000);

} // namespace

ZUserCurveFitExpression::ZUserCurveFitExpression(ZCalcParser* parser)
    : mParser(parser)
{
}

ZUserCurveFitExpression::~ZUserCurveFitExpression() = default;

ZCalcScopedExpression* ZUserCurveFitExpression::Line() const
{
    return mScope ? mScope->GetLine(mExpressionLine) : nullptr;
}

void ZUserCurveFitExpression::SetExpression(const QString& text)
{
    if (mScope) {
        mIndependentVariable = nullptr;
        mScope->Clear(false);
    } else {
        mScope = std::make_unique<ZCalcScopeContainer>(ScopeId, 1);
    }
    mExpressionLine = -1;
    if (mParser) {
        const int previousScope = mParser->GetCurrentScope();
        const bool allowMeasurements = mParser->GetAllowMeasurements();
        mParser->RegisterScope(ScopeId, mScope.get());
        mParser->SetCurrentScope(ScopeId);
        mParser->SetAllowMeasurements(false);
        mParser->ResetParse();
        mParser->Parse(text, false);
        mExpressionLine = mParser->AppendExpression(ScopeId);
        mParser->ResetParse();
        mParser->SetCurrentScope(previousScope);
        mParser->RegisterScope(ScopeId, nullptr);
        mParser->SetAllowMeasurements(allowMeasurements);
    }
    mScope->SetAllSymbols(ZCalcSymbol::Constant, 0.0);
    RebuildParameters();
}

void ZUserCurveFitExpression::RebuildParameters()
{
    mParameters.clear();
    auto add = [this](ZCalcSymbol* symbol) {
        symbol->stype = ZCalcSymbol::FitParameter;
        symbol->value = mParameters.size();
        mParameters.append(symbol);
    };
    if (ZCalcScopedExpression* line = Line()) {
        ZCalcSymbolList symbols;
        line->GetSymbols(symbols);
        for (int i = 0; i < symbols.Size(); ++i) {
            ZCalcSymbol* symbol = symbols.At(i);
            if (symbol && symbol->scope != ZCalcScopeSet::ConstantsScope && !mParameters.contains(symbol))
                add(symbol);
        }
        return;
    }
    if (!mScope)
        return;
    QStringList names;
    mScope->ListSymbolNames(names);
    for (const QString& name : qAsConst(names)) {
        if (ZCalcSymbol* symbol = mScope->FindSymbol(name.toUtf8().constData()))
            add(symbol);
    }
}

QString ZUserCurveFitExpression::GetExpressionText(bool alternative)
{
    ZCalcScopedExpression* line = Line();
    return line ? line->GetText(alternative ? FitAlternativeTextOptions : FitTextOptions) : QString();
}

QString ZUserCurveFitExpression::GetExpressionTemplate()
{
    ZCalcScopedExpression* line = Line();
    if (!mIndependentVariable || !line)
        return QString();
    // A private-use character stands in for the name: "%1" itself would be rendered in quotes.
    char* name = mIndependentVariable->name;
    QByteArray placeholder = QString(TemplateMark).toUtf8();
    mIndependentVariable->name = placeholder.data();
    line->InvalidateTexts();
    QString text = line->GetText(FitTextOptions);
    mIndependentVariable->name = name;
    line->InvalidateTexts();
    return text.replace(TemplateMark, QStringLiteral("%1"));
}

int ZUserCurveFitExpression::GetExpressionState(ushort& errorChar)
{
    errorChar = 0;
    ZCalcScopedExpression* line = Line();
    if (!line)
        return NoExpressionState;
    errorChar = line->GetErrorChar().unicode();
    return line->GetState();
}

int ZUserCurveFitExpression::GetParameterCount(bool includeIndependent)
{
    const int count = mParameters.size();
    if (mIndependentVariable && !includeIndependent && mParameters.contains(mIndependentVariable))
        return count - 1;
    return count;
}

bool ZUserCurveFitExpression::GetParameterNames(bool includeIndependent, QStringList& names)
{
    for (const ZCalcSymbol* symbol : qAsConst(mParameters)) {
        if (symbol != mIndependentVariable || includeIndependent)
            names.append(QString::fromUtf8(symbol->name));
    }
    return !mParameters.isEmpty();
}

int ZUserCurveFitExpression::SetIndependentVariable(const QString& name)
{
    if (!mScope)
        return -1;
    ZCalcSymbol* symbol = mScope->FindSymbol(name.toUtf8().constData());
    return symbol ? SetIndependentVariable(mParameters.indexOf(symbol)) : -1;
}

int ZUserCurveFitExpression::SetIndependentVariable(int position)
{
    if (!mScope || position < 0 || position >= mParameters.size())
        return -1;
    ZCalcSymbol* symbol = mParameters.at(position);
    if (mIndependentVariable && mIndependentVariable != symbol) {
        if (ZCalcScopedExpression* line = Line()) {
            ZCalcChecker checker;
            ClearCheckMarks(checker, line->GetTree(), true);
        }
        mIndependentVariable->stype = ZCalcSymbol::FitParameter;
        mIndependentVariable->value = mParameters.indexOf(mIndependentVariable);
    }
    mIndependentVariable = symbol;
    symbol->stype = ZCalcSymbol::FitVariable;
    return position;
}

bool ZUserCurveFitExpression::CopyFrom(ZUserCurveFitExpression& source)
{
    if (!source.Line())
        return false;
    SetExpression(source.GetExpressionText(false));
    if (source.mIndependentVariable
        && SetIndependentVariable(source.mParameters.indexOf(source.mIndependentVariable)) < 0)
        return false;
    QStringList names;
    QStringList sourceNames;
    GetParameterNames(true, names);
    source.GetParameterNames(true, sourceNames);
    ushort errorChar = 0;
    ushort sourceErrorChar = 0;
    return names == sourceNames && GetParameterCount(false) == source.GetParameterCount(false)
        && GetExpressionState(errorChar) == source.GetExpressionState(sourceErrorChar);
}

int ZUserCurveFitExpression::RenameIndependentVariable(const QString& oldName, const QString& newName)
{
    if (!mScope)
        return -1;
    ZCalcSymbol* previous
        = mIndependentVariable ? mIndependentVariable : mScope->FindSymbol(oldName.toUtf8().constData());
    const int position = previous ? mParameters.indexOf(previous) : -1;
    ZCalcSymbol* renamed = mScope->LookupSymbol(newName.toUtf8().constData());
    if (!renamed)
        return -1;
    if (position < 0)
        return -1;
    renamed->stype = ZCalcSymbol::FitVariable;
    mScope->RetargetReferences(previous, renamed);
    mIndependentVariable = renamed;
    mParameters[position] = renamed;
    return position;
}

bool ZUserCurveFitExpression::EvaluateExpression(double x, const std::vector<double>& parameters, double& y)
{
    ZCalcScopedExpression* line = Line();
    if (!line)
        return false;
    if (mIndependentVariable)
        mIndependentVariable->value = x;
    ZDataValue result;
    if (line->EvaluateWithParameters(ZDataValue::MakeSet(x), &parameters, result) != 0)
        return false;
    if (!result.IsUsable())
        return false;
    y = result.GetValue();
    return true;
}

bool ZUserCurveFitExpression::GetLinearTerms(
    const std::vector<double>& values, const std::vector<bool>& free, std::vector<LinearTerm>& terms)
{
    terms.clear();
    ZCalcScopedExpression* line = Line();
    return line && LinearTermsOf(line->GetTree(), values, free, terms);
}
