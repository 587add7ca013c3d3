#pragma once
// Free functions that understand calculation text: an optional name and "=", then a formula in which
// data sources appear as references "[name (unit), run]". The calculator's editors, its window and its
// undo commands use them to find, select and delete whole references, insert references and function
// templates, read the parts of a reference, make unique names, repair a stray quote, strip direction
// marks and turn an expression's state code into a message. They keep no state. Main thread.
//
// Other names of these operations, as their callers elsewhere know them, and the names used here:
//
// | other name                   | name here                                   |
// |------------------------------|---------------------------------------------|
// | *free functions*             |                                             |
// | InsertMeasurementToken       | InsertMeasurementReference                  |
// | InsertCalculatorText         | InsertFunctionTemplate                      |
// | SplitToken                   | LocateReferenceParts                        |
// | SnapCursorToTokens           | SnapToReferences                            |
// | SnapCursorToTokens, widening | ExpandSelectionToReferences                 |
// | TokenEndsAtCursor            | IsCursorAfterReference                      |
// | TokenStartsAtCursor          | IsCursorBeforeReference                     |
// | FindTokenAround              | FindReferenceAround                         |
// | FindTokenDataSource          | ResolveReferenceBeforeCursor                |
// | DataTokenText                | FormatReference                             |
// | RenameInText                 | ReplaceAssignedName                         |
// | UniqueVariantOfName          | MakeNextUniqueName                          |
// | NewCalculationName           | MakeUniqueCalculationName                   |
// | NewNameForParsedKind         | MakeUniqueNameForExpressionKind             |
// | ErrorMessageForStatus        | GetExpressionStateMessage                   |
// | FunctionDescription          | GetFunctionHint (CalculatorFunctionTexts.h) |
// | AddMeasurementMenu           | AddInsertMeasurementMenu (CalculatorMenu.h) |
// | FindMeasurementMenu          | CalculatorMenu::FindInsertMeasurementMenu   |
// | *CalculatorMenu*             |                                             |
// | MeasurementMenu              | FindInsertMeasurementMenu                   |
// | SuperscriptMenu              | FindInsertSuperscriptMenu                   |
// | SubscriptMenu                | FindInsertSubscriptMenu                     |
// | LowerGreekMenu               | FindInsertLowerGreekMenu                    |
// | UpperGreekMenu               | FindInsertUpperGreekMenu                    |
// | SetDataParameterMode         | SetParametersOnly                           |
// | *CalculatorButtons*          |                                             |
// | SetFunctionAreaVisible       | SetFunctionsShown                           |
// | IsFunctionAreaVisible        | AreFunctionsShown                           |
// | SetSymbolAreaVisible         | SetSymbolsShown                             |
// | IsSymbolAreaVisible          | AreSymbolsShown                             |
// | SetCategoryVisible           | SetCategoryShown                            |
// | IsCategoryVisible            | IsCategoryShown                             |
// | ShowAll                      | SetAllShown                                 |
// | ClearCustomEntries           | ClearCustomNames                            |
// | *CustomCalcInfo*             |                                             |
// | may repeat                   | mAlwaysInsert                               |
// | re-evaluate                  | mInsertFlag                                 |
// | name, expression, unit text  | mName, mExpression, mUnitText               |
// | unit, generic type           | mUnitId, mGenericType                       |
// | *CalculatorExpressionFrame*  |                                             |
// | SetModes                     | SetButtonStates                             |
// | SetDescription               | SetFeedbackText                             |
// | SetMathML                    | SetExpressionContent                        |
// | FormulaArea                  | GetFirstVisibleButtonRect                   |
// | SetPrettyPrintVisible        | SetExpressionViewVisible                    |
// | IsPrettyPrintVisible         | IsExpressionViewVisible                     |
// | SetAngleButtonsVisible       | SetAngleModeVisible                         |
// | AreAngleButtonsVisible       | IsAngleModeVisible                          |
// | SetTimerButtonVisible        | SetTimerModeButtonVisible                   |
// | IsTimerButtonVisible         | IsTimerModeButtonVisible                    |
// | SetPropertyButtonsVisible    | SetPropertiesButtonsVisible                 |
// | ArePropertyButtonsVisible    | IsOptionsButtonVisible                      |
//
// The services of other parts of the program these functions use, by the names they have there:
// the manager's run token text is ZCalcManager::GetDisplayText(1); a reference text is resolved by the
// parser's ZCalcParser::ResolveDataReference; a long name in use is ZDataRepository::IsNameInUse with
// kind 2; the time measurement is ZDataRepository::GetMasterTimeToken.
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

class QTextCursor;
class QTextDocument;
class QTextEdit;
class QUuid;
class ZDataToken;
namespace ZData {
class IDataSource;
}

// Reference navigation. Positions are indexes into the text of the cursor's block.

// end = one past the first "]" after pos; true when the last "[" before that "]" stands at pos.
bool IsReferenceStartAt(const QString& text, int pos, int& end);
// start = the last "[" before pos; true when the first "]" after it stands at pos - 1.
bool IsReferenceEndAt(const QString& text, int pos, int& start);
// The character before the cursor closes the reference that opens at start (Backspace, arrow keys).
bool IsCursorAfterReference(QTextCursor& cursor, int& start);
// The character at the cursor opens the reference that ends before end (Delete, arrow keys).
bool IsCursorBeforeReference(QTextCursor& cursor, int& end);
// start = the last "[" at or before pos; when it lies before pos, end = the first "]" from it on; true
// when that "]" is at or after pos.
bool FindReferenceAround(QTextCursor& cursor, int pos, int& start, int& end);
// With selecting, widens the selection so that neither end lies inside a reference; without, moves a
// cursor inside a reference to its nearer edge. True when the cursor changed.
bool SnapToReferences(QTextCursor& cursor, bool selecting);
bool ExpandSelectionToReferences(const QString& text, int start, int end, int& newStart, int& newEnd);
// No wrapped line lies before the cursor (Up key).
bool IsCursorOnFirstLine(QTextCursor& cursor);
// The cursor stands on the document's last line (Down key); false without a document.
bool IsCursorOnLastLine(QTextCursor& cursor, QTextDocument* document);
bool IsSelectionCentreInReference(QTextCursor& cursor);
// The run of letters and digits around pos, end being its last index; false unless the character at
// pos is a letter or digit and the run holds a letter at or before pos.
bool FindWordAt(QTextCursor& cursor, int pos, int& start, int& end, QString& word);
// The reference from the last "[" at or before pos up to pos, closed with "]": true with the source's
// EUID when it names a data source of the experiment.
bool ResolveReferenceBeforeCursor(QTextCursor& cursor, int pos, QUuid& euid);
// The unit group and the run part of the reference from the "[" at start to the "]" at end; the unit's
// end is one past its ")", the run part runs from its comma to the "]", all four -1 when absent. False
// when the whole bracketed text is itself the name of a data source, which then has no parts.
bool LocateReferenceParts(
    const QString& text, int start, int end, int& unitStart, int& unitEnd, int& runStart, int& runEnd);

// Insertion.

// "[", the name (with ", " and the run token when withRun) in blue, "]", as plain text, so that a name
// from a file or a device is inserted exactly as it reads; replaceStart >= 0 first selects replaceStart
// to replaceEnd of the cursor's block, so that the insertion replaces it.
bool InsertMeasurementReference(
    const QString& name, bool withRun, QTextCursor& cursor, int replaceStart = -1, int replaceEnd = -1);
// Inserts the text and, for a call, puts the caret into its first empty argument; true when it did.
bool InsertFunctionTemplate(const QString& text, QTextCursor& cursor);
// Into an editor that holds text, as a template; into an empty one as a new model range's definition.
bool InsertModelRangeText(QTextEdit* editor, const QString& text);

// Formatting and names.

// Appends the reference text of the token's source, unit and data set; false for a token that names no
// constant, immediate calculation or measurement.
bool FormatReference(const ZDataToken& token, QString& out);
QString StripDirectionMarks(const QString& text);
// out = newName followed by what follows the first occurrence of oldName (and its closing quote);
// false when oldName does not occur.
bool ReplaceAssignedName(
    const QString& newName, const QString& oldName, const QString& expression, QString& out);
// The name numbered one up (within its quotes) until no data source has that long name.
QString MakeNextUniqueName(const QString& name);
// Of the namespace "Calculation" (0), "CalcConstant" (1), "ModelRange" (2) or "None".
QString MakeUniqueCalculationName(int kind);
// Of the namespace that the calculator's expression kind takes.
QString MakeUniqueNameForExpressionKind(int kind);
// The message of an expression state code; empty outside 0 to 49.
QString GetExpressionStateMessage(int code, QChar ch = QChar());
// The first reference in square brackets of the text that names no data source of the experiment, with
// its brackets; empty when each names one.
QString FindUnknownReference(const QString& text);
// Every occurrence of a name in the formula part (after the assignment sign), written bare as a whole
// word outside quotes and brackets, put in square brackets: the longer name first where two overlap.
QString BracketNamesInFormula(const QString& text, QStringList names);
// The long names of the experiment's data sources that hold a blank: typed bare, their words would read
// as a product of names.
QStringList SpacedDataSourceNames();
// A single double quote before the only assignment sign becomes a blank.
bool RepairLoneQuote(QString& text);
// The positions of the assignment signs ("=" not part of "==", "<=" or ">="); their number.
int FindAssignmentSigns(const QString& text, QList<int>& positions);
// The quotes' positions alternately into first and second; whether their number is even.
bool AreQuotesBalanced(const QString& text, QList<int>& first, QList<int>& second, bool& flag);
// The key under which the parser knows a reference to the source in its unit.
QString MakeReferenceKey(ZData::IDataSource* source);
