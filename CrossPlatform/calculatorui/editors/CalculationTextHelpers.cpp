// Calculation text helpers: finding, selecting and reading references.
#include "CrossPlatform/calculatorui/editors/CalculationTextHelpers.h"

#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "calculator/language/ZCalcDataReference.h"
#include "calculator/language/ZCalcParser.h"
#include "calculator/manager/ZCalcManager.h"
#include "calculator/symbols/ZCalcSymbol.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUuid>

#include <algorithm>
#include <memory>

namespace {

const QChar ReferenceOpen(QLatin1Char('['));
const QChar ReferenceClose(QLatin1Char(']'));

// QString's searches read a start beyond the text as "not found" only for forward searches.
int LastIndexBefore(const QString& text, QChar c, int before)
{
    // Nothing lies before position 0, and passing -1 to lastIndexOf would start at the text's last
    // character instead.
    if (before <= 0)
        return -1;
    // The limit itself is excluded: in "a[b[" a limit of 3 searches back from index 2 and finds
    // the bracket at 1.
    return text.lastIndexOf(c, std::min(before, text.size()) - 1);
}

int CursorBlockPosition(const QTextCursor& cursor)
{
    return cursor.block().position();
}

bool IsDataSourceSymbol(const ZCalcSymbol& symbol)
{
    const bool kind
        = (symbol.stype >= ZCalcSymbol::FirstDataSourceKind && symbol.stype <= ZCalcSymbol::MeasurementSource)
        || symbol.stype == ZCalcSymbol::RunParameterSource
        || symbol.stype == ZCalcSymbol::TrialParameterSource;
    // A symbol of a fitting kind but with a null id cannot be looked up in the repository, so it
    // does not count.
    return kind && !symbol.id.isNull();
}

// The parser's reading of a whole reference text, with its unit and run parts; true with the EUID when it
// names a data source of the experiment.
bool ResolveReferenceText(const QString& reference, QUuid& euid)
{
    ZCalcManager* manager = ZCalcManager::Instance();
    ZCalcParser* parser = manager ? manager->GetFrontEnd() : nullptr;
    if (!parser || reference.isEmpty())
        return false;
    // The unique_ptr owns the parser's result, so it is released on every return path; the id must
    // be copied out before then.
    const std::unique_ptr<ZCalcDataReference> resolved(parser->ResolveDataReference(reference.toUtf8()));
    if (!resolved || !resolved->symbol || !IsDataSourceSymbol(*resolved->symbol))
        return false;
    ZDataRepository* repository = ZDataRepository::Instance();
    // The repository check applies only when a repository exists; without one the parser's answer
    // stands. euid is written on success alone.
    if (repository && !repository->GetDataSource(resolved->symbol->id))
        return false;
    euid = resolved->symbol->id;
    return true;
}

// Whether the text is exactly the name of a data source, unit and run parts included: only then is the
// reference one name rather than a name with parts.
bool IsWholeDataSourceName(const QString& reference)
{
    ZCalcManager* manager = ZCalcManager::Instance();
    QUuid euid;
    int function = 0;
    return manager && manager->IdentifyName(reference, euid, function) == 1;
}

} // namespace

bool IsReferenceStartAt(const QString& text, int pos, int& end)
{
    end = -1;
    if (pos < 0 || pos >= text.size())
        return false;
    const int close = text.indexOf(ReferenceClose, pos);
    if (close < 0)
        return false;
    // end is set before the verdict, so it can hold a value when the result is false. In "a[b [c]"
    // with pos 1 the "]" is at 6 and end becomes 7, but the last "[" before it is at 4, not 1.
    end = close + 1;
    return pos < end && LastIndexBefore(text, ReferenceOpen, close) == pos;
}

bool IsReferenceEndAt(const QString& text, int pos, int& start)
{
    start = LastIndexBefore(text, ReferenceOpen, pos);
    // Looking for the first "]" after the bracket rejects a stray second one: in "[a]]" with pos 4
    // it stands at 2, not at 3.
    return start >= 0 && text.indexOf(ReferenceClose, start + 1) == pos - 1;
}

bool IsCursorAfterReference(QTextCursor& cursor, int& start)
{
    const QString text = cursor.block().text();
    const int pos = cursor.positionInBlock();
    // The position is one past the character tested, so 0 has nothing before it, while the text's
    // size is still valid.
    if (pos <= 0 || pos > text.size() || text.at(pos - 1) != ReferenceClose) {
        start = -1;
        return false;
    }
    return IsReferenceEndAt(text, pos, start);
}

bool IsCursorBeforeReference(QTextCursor& cursor, int& end)
{
    const QString text = cursor.block().text();
    const int pos = cursor.positionInBlock();
    if (pos < 0 || pos >= text.size() || text.at(pos) != ReferenceOpen) {
        end = -1;
        return false;
    }
    return IsReferenceStartAt(text, pos, end);
}

bool FindReferenceAround(QTextCursor& cursor, int pos, int& start, int& end)
{
    const QString text = cursor.block().text();
    start = LastIndexBefore(text, ReferenceOpen, pos + 1);
    end = -1;
    // A cursor directly before "[" is outside the reference. In "[ab]" positions 1 to 3 are
    // inside; 0 fails here and 4 fails the test on end, as does a missing "]".
    if (start < 0 || start >= pos)
        return false;
    end = text.indexOf(ReferenceClose, start);
    return end >= pos;
}

// Compares the last "[" before the selection's end with the first "]" from its start; which of the
// two lies inside the selection tells which end cuts a reference. Indexes are half-open, and
// newStart and newEnd equal the input when the result is false.
bool ExpandSelectionToReferences(const QString& text, int start, int end, int& newStart, int& newEnd)
{
    newStart = start;
    newEnd = end;
    const int open = LastIndexBefore(text, ReferenceOpen, end);
    const int close = start >= 0 ? text.indexOf(ReferenceClose, start) : -1;
    const bool closeInside = close >= 0 && close < end;
    const bool openInside = open >= 0 && open >= start;
    // The reference that closes at close starts here; the one that opens at open ends there.
    const auto startOfClosing = [&]() { return LastIndexBefore(text, ReferenceOpen, close); };
    const auto endOfOpening = [&]() {
        const int closing = text.indexOf(ReferenceClose, open);
        return closing < 0 ? -1 : closing + 1;
    };
    // No bracket is selected, so the selection can only lie within a single reference, whose two
    // brackets must belong together. In "x+[abc]" the selection 4 to 5 finds brackets at 2 and 6
    // and becomes 2 to 7.
    if (!closeInside && !openInside) {
        if (open < 0 || close < 0 || open >= start || close <= end || startOfClosing() != open)
            return false;
        newStart = open;
        newEnd = close + 1;
        return true;
    }
    // Only an opening bracket is selected: the right end cuts that reference and moves past its
    // "]".
    if (!closeInside) {
        const int referenceEnd = endOfOpening();
        if (referenceEnd < 0)
            return false;
        newEnd = referenceEnd;
        return true;
    }
    // Only a closing bracket is selected: the left end moves back to its "[". In "[ab]+c" the
    // selection 2 to 5 becomes 0 to 5.
    if (!openInside) {
        const int referenceStart = startOfClosing();
        if (referenceStart < 0)
            return false;
        newStart = referenceStart;
        return true;
    }
    // When the first "]" follows the last "[", the selection already holds that reference whole.
    // Otherwise each end may cut a different one: in "[a]+[b]" the selection 1 to 6 has "]" at 2
    // and "[" at 4, and grows to 0 to 7.
    if (close >= open)
        return false;
    bool moved = false;
    const int referenceStart = startOfClosing();
    if (referenceStart >= 0 && referenceStart < start) {
        newStart = referenceStart;
        moved = true;
    }
    const int referenceEnd = endOfOpening();
    if (referenceEnd > end) {
        newEnd = referenceEnd;
        moved = true;
    }
    return moved;
}

bool SnapToReferences(QTextCursor& cursor, bool selecting)
{
    const QString text = cursor.block().text();
    const int block = CursorBlockPosition(cursor);
    if (selecting) {
        // A selection that begins in an earlier block gives a negative index, which is raised to
        // this block's start.
        const int start = std::max(0, cursor.selectionStart() - block);
        const int end = std::max(0, cursor.selectionEnd() - block);
        int newStart = start;
        int newEnd = end;
        if (!ExpandSelectionToReferences(text, start, end, newStart, newEnd))
            return false;
        // The first call drops the old selection and sets the anchor, the second extends from it;
        // the cursor therefore ends at the right edge whichever way the selection was made.
        cursor.setPosition(block + newStart);
        cursor.setPosition(block + newEnd, QTextCursor::KeepAnchor);
        return true;
    }
    const int pos = cursor.positionInBlock();
    const int open = LastIndexBefore(text, ReferenceOpen, pos);
    if (open < 0)
        return false;
    const int close = text.indexOf(ReferenceClose, open);
    // This covers both a missing "]" (-1) and a reference that ends before the cursor.
    if (close < pos)
        return false;
    // A tie goes to the end: in "[ab]" position 2 is two steps from either edge and moves to 4. In
    // "[abc]" position 2 moves to 0 and position 3 to 5.
    const int target = pos - open < close + 1 - pos ? open : close + 1;
    cursor.setPosition(block + target);
    return true;
}

bool IsCursorOnFirstLine(QTextCursor& cursor)
{
    // columnNumber counts from the start of the wrapped line, positionInBlock from that of the
    // block; they differ once a wrap lies before the cursor.
    return cursor.columnNumber() == cursor.positionInBlock();
}

bool IsCursorOnLastLine(QTextCursor& cursor, QTextDocument* document)
{
    if (!document)
        return false;
    QTextCursor documentEnd(document);
    documentEnd.movePosition(QTextCursor::End);
    // characterCount includes the final paragraph separator, hence the -1. With 30 characters and
    // 8 on the last line, 31 - 1 - 8 puts its start at 22. This is a document position, equal to a
    // block position in the first block.
    const int lastLineStart = document->characterCount() - 1 - documentEnd.columnNumber();
    return cursor.positionInBlock() >= lastLineStart;
}

bool IsSelectionCentreInReference(QTextCursor& cursor)
{
    const QString text = cursor.block().text();
    const int block = CursorBlockPosition(cursor);
    // Halving rounds down, and without a selection the result is the cursor's own position.
    const int middle = (cursor.selectionStart() + cursor.selectionEnd()) / 2 - block;
    const int open = LastIndexBefore(text, ReferenceOpen, middle);
    if (open < 0)
        return false;
    const int close = text.indexOf(ReferenceClose, open);
    return close >= 0 && middle <= close;
}

bool FindWordAt(QTextCursor& cursor, int pos, int& start, int& end, QString& word)
{
    const QString text = cursor.block().text();
    const auto inWord = [&text](int i) { return text.at(i).isLetter() || text.at(i).isDigit(); };
    if (pos < 0 || pos >= text.size() || !inWord(pos))
        return false;
    int first = pos;
    while (first > 0 && inWord(first - 1))
        --first;
    // The letter search stops at pos, not at the word's end: in "12ab" position 1 fails, while
    // position 2 yields the whole "12ab". The outputs stay untouched on failure.
    bool letter = false;
    for (int i = first; i <= pos && !letter; ++i)
        letter = text.at(i).isLetter();
    if (!letter)
        return false;
    int last = pos;
    while (last + 1 < text.size() && inWord(last + 1))
        ++last;
    start = first;
    end = last;
    word = text.mid(first, last - first + 1);
    return true;
}

bool ResolveReferenceBeforeCursor(QTextCursor& cursor, int pos, QUuid& euid)
{
    const QString text = cursor.block().text();
    const int open = LastIndexBefore(text, ReferenceOpen, pos + 1);
    if (open < 0 || pos < open)
        return false;
    // What follows pos is ignored, so an unfinished reference can be resolved: "x+[Mass " with the
    // cursor at its end is looked up as "[Mass]".
    const QString reference = StripDirectionMarks(text.mid(open, pos - open)).trimmed() + ReferenceClose;
    return ResolveReferenceText(reference, euid);
}

bool LocateReferenceParts(
    const QString& text, int start, int end, int& unitStart, int& unitEnd, int& runStart, int& runEnd)
{
    unitStart = unitEnd = runStart = runEnd = -1;
    if (start < 0 || end <= start || end >= text.size())
        return false;
    // This must precede the search for parts, since a source's name may itself contain commas or
    // parentheses.
    if (IsWholeDataSourceName(text.mid(start, end - start + 1)))
        return false;
    bool runFound = false;
    const int comma = LastIndexBefore(text, QLatin1Char(','), end);
    if (comma > start) {
        // A comma counts as the run's start only with a blank and at least one more character
        // before the "]".
        if (comma + 1 < end && text.at(comma + 1) == QLatin1Char(' ')) {
            runStart = comma;
            runEnd = end;
            runFound = true;
        }
        // The text before the comma names a source: the run is its only part.
        if (IsWholeDataSourceName(text.mid(start, comma - start) + ReferenceClose))
            return runFound;
    }
    const int open = LastIndexBefore(text, QLatin1Char('('), end);
    if (open <= start)
        return runFound;
    const int close = text.indexOf(QLatin1Char(')'), open + 1);
    if (close <= open || close >= end)
        return runFound;
    // The search above finds the innermost "(", so a directly enclosing pair is added here. In "[v
    // (m/(s)), Run 1]" it finds 6 and 8; the ")" at 9 and the "(" at 3 widen the unit to 3 to 10.
    const int outerOpen = LastIndexBefore(text, QLatin1Char('('), open);
    if (close + 1 < end && text.at(close + 1) == QLatin1Char(')') && outerOpen > start) {
        unitStart = outerOpen;
        unitEnd = close + 2;
    } else {
        unitStart = open;
        unitEnd = close + 1;
    }
    // A comma before the unit belongs to the name: in "[a, b (m)]", when "[a]" is no source, the
    // comma at 2 precedes the unit at 6 and the run is dropped.
    if (runFound && runStart < unitStart)
        runStart = runEnd = -1;
    return true;
}
