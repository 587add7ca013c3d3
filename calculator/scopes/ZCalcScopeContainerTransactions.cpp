/*
 * Copies a scope's lines into another scope for editing and merges the edited lines back. CopyFrom
 * stores in each copied line the index it came from, and MergeInto uses that link to tell edited,
 * added and removed lines apart. Both feed line text to the target's parser, which works on one
 * current scope at a time, so a ParseInScope object switches the scope for as long as lines are
 * being inserted or stored. Data sources created by the single steps are gathered into the
 * transaction info of the whole edit.
 */
#include "calculator/scopes/ZCalcScopeContainer.h"

#include "calculator/bridge/DataSourceBridge.h"
#include "calculator/language/ZCalcParser.h"
#include "calculator/scopes/ZCalcScopedExpression.h"
#include "calculator/scopes/ZCalcTransactionInfo.h"
#include "calculator/symbols/ZCalcSymbol.h"

#include <QMap>
#include <QSet>

namespace {

// Parses in the scope that receives the line, so that its names become that scope's symbols.
class ParseInScope
{
public:
    // The guard must live until the last InsertExpression or StoreExpression, because these take
    // the parser's latest result and not a text. The destructor clears that result and restores
    // the previous scope on every way out, early returns included.
    ParseInScope(ZCalcParser& parser, int scopeId)
        : mParser(parser)
        , mPrevious(parser.GetCurrentScope())
    {
        mParser.SetCurrentScope(scopeId);
    }
    ~ParseInScope()
    {
        mParser.ResetParse();
        mParser.SetCurrentScope(mPrevious);
    }
    // A copy would reset the parser and restore the scope a second time, at a moment of its own.
    ParseInScope(const ParseInScope&) = delete;
    ParseInScope& operator=(const ParseInScope&) = delete;

    void Parse(const QString& text)
    {
        // What the previous line left in the parser is cleared first, so that one guard can serve
        // a whole loop of lines.
        mParser.ResetParse();
        mParser.Parse(text, false);
    }

private:
    ZCalcParser& mParser;
    int mPrevious;
};

// The merge's own steps record in their short-lived infos; the edit being committed owns the sources.
void CopyCreatedSources(const ZCalcTransactionInfo& step, ZCalcParserLib::ICalculationTransactionInfo* edit)
{
    // Without an edit there is nowhere to report to. Null ids and ids the edit already lists are
    // skipped, so a source touched by several steps appears once.
    if (!edit)
        return;
    for (int i = 0; i < step.GetCreatedSourceCount(); ++i) {
        const QUuid id = step.GetCreatedSource(i);
        if (!id.isNull() && !edit->ContainsCreatedSource(id))
            edit->AddCreatedSource(id);
    }
}

// The equals sign is kept: "y = 2*x" gives "= 2*x". A text without one gives an empty string, so
// two plain expressions compare as equal here.
QString RightHandSide(const QString& text)
{
    const int equals = text.indexOf(QLatin1Char('='));
    return equals < 0 ? QString() : text.mid(equals);
}

} // namespace

// Deletes the line object, which the scope owns. Each later line moves up by one, hence the
// marking from this index to the end.
bool ZCalcScopeContainer::RemoveLineIfEmpty(int index)
{
    if (index < 0 || index >= mLines.size() || !IsLineEmpty(index))
        return false;
    delete mLines.takeAt(index);
    MarkLinesChanged(index, mLines.size() - 1);
    return true;
}

// Leaves a single empty line at the end. With lines A, B and three empty ones, indexes 3 and 2 are
// removed, B at index 1 stops the loop, and the last empty line stays for further input.
void ZCalcScopeContainer::ReduceTrailingEmptyLines()
{
    const int last = mLines.size() - 1;
    if (last < 0 || !IsLineEmpty(last))
        return;
    for (int i = last - 1; i >= 0 && RemoveLineIfEmpty(i); --i) { }
}

// A blank source counts as success and leaves this scope as it was. Otherwise each line is parsed
// again from its text, so that its names become symbols of this scope instead of pointing into the
// source.
bool ZCalcScopeContainer::CopyFrom(ZCalcScopeContainer* source)
{
    if (!source || !mParser)
        return false;
    if (source->ScopeIsBlank())
        return true;
    EnsureLine(0, true);
    ParseInScope parse(*mParser, mScopeId);
    for (int i = 0; i < source->GetLineCount(); ++i) {
        ZCalcTransactionInfo info(ZCalcTransactionInfo::Plain);
        parse.Parse(source->GetLine(i)->GetText(ZCalcScopedExpression::NoUnitsOption));
        const int placed = mParser->InsertExpression(mScopeId, i, true, QUuid(), &info);
        // The link is the line's index in the source scope; MergeInto later reads it to find the
        // line this copy stands for.
        if (ZCalcScopedExpression* copy = GetLine(placed))
            copy->SetLinkIndex(i);
    }
    ReduceTrailingEmptyLines();
    NotifyChanged();
    return true;
}

// Here source is the edited copy and target the scope that receives the changes. A blank target
// takes over every line; otherwise unlinked target lines go, new lines are inserted and changed
// ones are stored over their originals. Returns false only when a scope or the target's parser is
// missing.
bool ZCalcScopeContainer::MergeInto(ZCalcScopeContainer* source, ZCalcScopeContainer* target,
    const QList<QUuid>& lineSourceIds, QMap<int, QUuid>* placedSourceIds,
    ZCalcParserLib::ICalculationTransactionInfo* edit)
{
    if (!target || !source || !target->mParser)
        return false;
    ZCalcParser& parser = *target->mParser;
    const int targetId = target->mScopeId;
    // Lines added in the transaction have no link; they are keyed by their own index instead, so that
    // every source placed for them is reported.
    const auto keyOf = [source](int line) {
        // A line linked to index 0 is keyed 0 wherever it now stands; an unlinked line at index 3
        // is keyed 3.
        const int link = source->GetLine(line)->GetLinkIndex();
        return link >= 0 ? link : line;
    };
    QMap<int, int> placedLines;
    ParseInScope parse(parser, targetId);
    if (target->ScopeIsBlank()) {
        target->EnsureLine(0, true);
        for (int i = 0; i < source->GetLineCount(); ++i) {
            ZCalcTransactionInfo info(ZCalcTransactionInfo::CalculatorEdit);
            parse.Parse(source->GetLine(i)->GetText(0));
            const int placed = parser.InsertExpression(targetId, i, true, lineSourceIds.value(i), &info);
            CopyCreatedSources(info, edit);
            if (placed >= 0)
                placedLines.insert(keyOf(i), placed);
        }
        target->ReduceTrailingEmptyLines();
    } else {
        // The symbols are collected before any line is removed. Removal shifts indexes, while a
        // symbol still leads to its defining line afterwards.
        QMap<int, ZCalcSymbol*> linkedSymbols;
        QSet<int> linkedLines;
        for (int i = 0; i < source->GetLineCount(); ++i) {
            const int link = source->GetLine(i)->GetLinkIndex();
            if (ZCalcScopedExpression* linked = target->GetLine(link)) {
                linkedSymbols.insert(i, linked->GetAssignedSymbol(true));
                linkedLines.insert(link);
            }
        }
        // Going from the bottom up keeps the indexes still to be visited valid: of four lines with
        // 0 and 2 linked, 3 goes first and then 1.
        for (int i = target->GetLineCount() - 1; i >= 0; --i) {
            if (!linkedLines.contains(i)) {
                ZCalcTransactionInfo info(ZCalcTransactionInfo::CalculatorEdit);
                target->RemoveExpression(i, false, &info);
                CopyCreatedSources(info, edit);
            }
        }
        // The target needs an empty last line before the new lines are placed; one is added only
        // if it is not there already.
        if (target->GetLineCount() == 0 || !target->IsLineEmpty(target->GetLineCount() - 1))
            target->EnsureLine(-1, true);
        for (int e = 0; e < source->GetLineCount(); ++e) {
            ZCalcScopedExpression* line = source->GetLine(e);
            ZCalcTransactionInfo info(ZCalcTransactionInfo::CalculatorEdit);
            if (line->GetLinkIndex() < 0) {
                // The transaction's own trailing line adds nothing; the target keeps one already.
                if (source->IsLineEmpty(e))
                    continue;
                parse.Parse(line->GetText(0));
                const int placed = parser.InsertExpression(targetId, e, true, lineSourceIds.value(e), &info);
                CopyCreatedSources(info, edit);
                if (placed >= 0)
                    placedLines.insert(e, placed);
                continue;
            }
            ZCalcSymbol* mapped = linkedSymbols.value(e);
            const int defining
                = mapped ? target->FindDefiningLine(mapped, true, nullptr) : line->GetLinkIndex();
            ZCalcScopedExpression* current = target->GetLine(defining);
            const QString text = line->GetText(0);
            // An unchanged text is left alone, so its line is not stored again and keeps its
            // source undisturbed.
            if (!current || current->GetText(0) == text)
                continue;
            const QUuid id = current->GetDataSourceId();
            ZCalcSymbol* assigned = line->GetAssignedSymbol(true);
            // The two symbols belong to different scopes, so their names are compared and not
            // their pointers. Without a source there is nothing to rename, and the new text is
            // stored directly.
            const bool renamed
                = mapped && assigned && !id.isNull() && qstrcmp(assigned->name, mapped->name) != 0;
            QString stored = text;
            // When name and formula both changed, the new formula is stored under the old name
            // first and the source is renamed afterwards. Going from "a = 1" to "b = 2" stores "a
            // = 2" and then renames the source to b.
            if (renamed && RightHandSide(current->GetText(0)) != RightHandSide(text))
                stored = QString::fromUtf8(mapped->name) + QLatin1Char(' ') + RightHandSide(text);
            parse.Parse(stored);
            parser.StoreExpression(targetId, e, true, id, &info);
            CopyCreatedSources(info, edit);
            if (renamed)
                DataSourceBridge::RenameDataSource(id, QString::fromUtf8(assigned->name));
        }
    }
    // The ids are read once all lines are in place. Inserted lines that ended up without a source
    // are left out, and changed lines are not reported, since they keep the id they had.
    if (placedSourceIds) {
        for (auto it = placedLines.cbegin(); it != placedLines.cend(); ++it) {
            const QUuid id
                = target->GetLine(it.value()) ? target->GetLine(it.value())->GetDataSourceId() : QUuid();
            if (!id.isNull())
                placedSourceIds->insert(it.key(), id);
        }
    }
    return true;
}
