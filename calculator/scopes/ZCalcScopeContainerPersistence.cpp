/*
 * Writes the lines of a scope as indexed child elements and reads them back to the same indices.
 * Load first places every accepted line and only then lets RecalculateAll check them, so that a
 * line may use a name defined further down. Both directions share mSerializationContext with the
 * lines; it must be open while they run, and RecalculateAll does nothing without it. Source
 * watches are taken last, for the lines just read.
 */
#include "calculator/checks/ZCalcChecker.h"
#include "calculator/expressions/ZCalcExpression.h"
#include "calculator/language/ZCalcParser.h"
#include "calculator/scopes/CalcXmlNames.h"
#include "calculator/scopes/ZCalcScopeContainer.h"
#include "calculator/scopes/ZCalcScopeSerializationContext.h"
#include "calculator/scopes/ZCalcScopedExpression.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/symbols/ZCalcSymbolList.h"
#include "calculator/tree/ASTNode.h"

#include <QDomDocument>
#include <QDomElement>

#include <charconv>

namespace {

// Save writes the same version as the literal text 1.1; the two must be changed together.
constexpr double SavedRulesVersion = 1.1;
constexpr int BadAssignmentState = 21;

// A missing or unreadable version counts as 1.0. Text after the number is tolerated here, unlike
// in a line index: "1.1b" reads as 1.1.
double ReadRulesVersion(const QDomElement& element)
{
    const QByteArray text = element.hasAttribute(CalcXmlNames::RulesVersion)
        ? element.attribute(CalcXmlNames::RulesVersion).trimmed().toLatin1()
        : QByteArray("1.0");
    double version = 1.0;
    const std::from_chars_result read
        = std::from_chars(text.constData(), text.constData() + text.size(), version);
    return read.ec == std::errc() ? version : 1.0;
}

// The line index of an element; -1 when missing or no number.
qint64 ReadLineIndex(const QDomElement& element)
{
    const QByteArray text = element.attribute(CalcXmlNames::Index, QStringLiteral("-1")).trimmed().toLatin1();
    qint64 index = -1;
    const std::from_chars_result read
        = std::from_chars(text.constData(), text.constData() + text.size(), index);
    return read.ec == std::errc() && read.ptr == text.constData() + text.size() ? index : -1;
}

} // namespace

void ZCalcScopeContainer::Save(QDomElement& element)
{
    const int count = mLines.size();
    mSerializationContext
        = std::make_unique<ZCalcScopeSerializationContext>(mParser, mScopeId, SavedRulesVersion);
    element.setAttribute(CalcXmlNames::Scope, QString::number(mScopeId));
    element.setAttribute(CalcXmlNames::Count, QString::number(count));
    element.setAttribute(CalcXmlNames::RulesVersion, QStringLiteral("1.1"));
    for (int i = 0; i < count; ++i) {
        ZCalcScopedExpression* line = mLines.at(i);
        if (!line->GetWorkingExpression())
            continue;
        QDomElement child = element.ownerDocument().createElement(CalcXmlNames::Expression);
        child.setAttribute(CalcXmlNames::Index, QString::number(i));
        line->Save(child, *mSerializationContext);
        element.appendChild(child);
    }
    mSerializationContext.reset();
}

void ZCalcScopeContainer::Load(const QDomElement& element)
{
    mSerializationContext
        = std::make_unique<ZCalcScopeSerializationContext>(mParser, mScopeId, ReadRulesVersion(element));
    // Stays equal to the number of lines and to the size of loaded, which tells the lines read
    // here from those that were there before.
    int placed = mLines.size();
    QVector<bool> loaded(placed, false);
    for (QDomElement child = element.firstChildElement(CalcXmlNames::Expression); !child.isNull();
         child = child.nextSiblingElement(CalcXmlNames::Expression)) {
        const qint64 index = ReadLineIndex(child);
        if (index < 0)
            continue;
        // A huge index would append that many lines, and loading a line twice would delete the
        // expression (and so the source) the first load made.
        if (index >= MaxLines) {
            ZCalcParser::PrintError(0,
                QStringLiteral("Scope %1: a saved line index %2 is beyond %3 lines; skipped")
                    .arg(mScopeId)
                    .arg(index)
                    .arg(MaxLines));
            continue;
        }
        // Elements may come out of order: a lower index fills the empty line that an earlier gap
        // left.
        if (index < placed) {
            if (!loaded.at(int(index)) && mLines.at(int(index))->GetDataSourceId().isNull()) {
                mLines.at(int(index))->Load(child, *mSerializationContext);
                loaded[int(index)] = true;
            } else {
                ZCalcParser::PrintError(0,
                    QStringLiteral("Scope %1: line %2 is saved more than once; the repeat is skipped")
                        .arg(mScopeId)
                        .arg(index));
            }
            continue;
        }
        while (placed < index) {
            EnsureLine(-1, true);
            loaded.append(false);
            ++placed;
        }
        auto* line = new ZCalcScopedExpression(this, nullptr);
        line->Load(child, *mSerializationContext);
        mLines.append(line);
        loaded.append(true);
        placed = int(index) + 1;
    }
    RecalculateAll();
    mSerializationContext.reset();
    // Only the lines read here: those already placed hold their watches.
    for (int i = 0; i < mLines.size() && i < loaded.size(); ++i) {
        if (loaded.at(i) && mLines.at(i)->GetWorkingExpression())
            UpdateSourceWatches(nullptr, mLines.at(i)->GetWorkingExpression());
    }
}

void ZCalcScopeContainer::RecalculateAll()
{
    ZCalcScopeSerializationContext* context = mSerializationContext.get();
    const int count = mLines.size();
    if (count == 0 || !context)
        return;
    const auto recheck = [](ZCalcScopedExpression* line, ZCalcSymbolList* missing, ZCalcSymbolList* used) {
        ZCalcChecker checker;
        InitChecker(checker);
        line->Check(checker, missing, used, true);
    };
    for (int i = 0; i < count; ++i) {
        ZCalcScopedExpression* line = mLines.at(i);
        MarkLineChanged(i, false);
        const ASTNode* root = line->GetTree();
        if (root && root->nodeType == ASTNode::Assignment)
            context->RelinkSymbol(root->left.symbol);
        ZCalcSymbolList missing;
        ZCalcSymbolList used;
        recheck(line, &missing, &used);
        int validity = 0;
        // Has to follow the recheck, since it depends on the state the recheck leaves: only a line
        // ending as a bad assignment takes back its recorded validity.
        if (line->GetState() == BadAssignmentState && context->FindValidity(line, validity)) {
            QChar unknown;
            if (context->FindUnknownChar(line, unknown))
                line->SetStateWithChar(validity, unknown);
            else
                line->SetState(validity);
        }
        // A calculation source still without a partner counts as missing too, so the line waits
        // although its check may have found the name.
        for (int u = 0; u < used.Size(); ++u) {
            ZCalcSymbol* symbol = used.At(u);
            if (symbol->stype == ZCalcSymbol::CalculationSource && !symbol->partner)
                missing.AppendUnique(symbol);
        }
        // Names already defined further up must go, or the line would wait for a definition that
        // has been reported before.
        context->DropDefinedSymbols(missing);
        if (!missing.IsEmpty()) {
            context->AddPending(i, missing);
            continue;
        }
        if (!line->IsValid(false))
            continue;
        context->SymbolDefined(line->GetAssignedSymbol(false));
        while (context->ReadyCount() > 0) {
            ZCalcScopedExpression* ready = GetLine(context->TakeReady());
            if (!ready)
                break;
            recheck(ready, nullptr, nullptr);
            ZCalcSymbol* assigned = ready->GetAssignedSymbol(false);
            if (!assigned)
                break;
            context->SymbolDefined(assigned);
        }
    }
    // The loaded lines take up their sources again: each source gets its formula back and the line
    // its inputs.
    for (ZCalcScopedExpression* line : qAsConst(mLines)) {
        // Attaching is a pass of its own because a later definition may have a line rechecked; by
        // now the rechecks are over.
        ZCalcExpression* expression = line->GetWorkingExpression();
        if (!mBindDataSources || !expression || !expression->HasTree()
            || expression->GetDataSourceIdValue().isNull())
            continue;
        line->AttachToDataSource(nullptr, false);
    }
    NotifyChanged();
}
