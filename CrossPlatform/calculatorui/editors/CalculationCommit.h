#pragma once

#include <QString>
#include <QStringList>
#include <QUuid>

class ZCalcDuplicateAssignmentQueryEventArgs;
class ZDataToken;

namespace ZCalcParserLib {
class ICalculationExpressionAccess;
class ICalculationTransactionInfo;
} // namespace ZCalcParserLib
namespace ZCalculationSupport {
class ICalculationExpression;
}
namespace ZData {
class ICommonCalculationSource;
}

// How a calculation text the user accepted clashes with the names in use, resolved by asking:
// 1 commit, 2 the text is the bare name of a source (trimmed), 3 rename only, 4 rename and redefine,
// 5 keep the row's name over a sensor's, 6 take a new name over a sensor's, 7 redefine the other
// calculation of that name, 8 take a numbered variant of it, -1 new row without a valid name takes a new
// one, -2 edited row without a valid name keeps its own, 0 nothing to do or cancelled. current is null
// for a new row; name and quoted receive the typed name and whether it came in quotes.
int CheckCalculationAssignment(ZCalcParserLib::ICalculationExpressionAccess* current, bool allowBareName,
    QString& text, QString& name, int& quoted);

// The typed name trimmed, and without its quotes when it came in them.
QString UnquotedAssignedName(const QString& name, int quoted);

// Whether text past its typed name (nameLength characters) is the expression's formula as it stands.
bool IsFormulaUnchanged(
    ZCalcParserLib::ICalculationExpressionAccess* expression, const QString& text, int nameLength);

// Two assignment texts: which of name and formula differ; false when either text is no assignment.
bool CompareAssignments(const QString& a, const QString& b, bool& nameChanged, bool& formulaChanged,
    QString& nameA, QString& nameB);
bool CompareAssignments(ZCalcParserLib::ICalculationExpressionAccess* expression, const QString& b,
    bool& nameChanged, bool& formulaChanged, QString& nameA, QString& nameB);

// Asks whether a new line may take over another line's name: 7 yes, 8 no, 0 cancelled.
int AnswerDuplicateAssignmentQuery(ZCalcDuplicateAssignmentQueryEventArgs& args);

// The expression of the calculated source behind the token; a calculated measurement still without one
// has it made by the parser when create is set, unless the source is flagged or its expression is being
// restored by an undo. source receives the source's calculation face, or null.
ZCalculationSupport::ICalculationExpression* GetTokenCalculationExpression(
    const ZDataToken& token, bool create, ZData::ICommonCalculationSource** source);

// The same for the trial-function insertion, which names where the created expression belongs; the
// engine places a source's expression itself, so context and index only travel with the request.
ZCalculationSupport::ICalculationExpression* CreateTokenCalculationExpression(
    const ZDataToken& token, void* context, int index, bool create, ZData::ICommonCalculationSource** source);

// The scope-1 expression for an editor's text: an existing expression the text merely names, or the text
// parsed into the edited row (keepIndex, or the text assigns to the row's own name), into the row already
// defining its target, or into the first empty row. messages receive the names the text uses that the
// scope does not define. id binds the placed expression to that data source (null: the engine's choice),
// so an undo without the editor brings the same source back.
ZCalculationSupport::ICalculationExpression* CreateExpressionFromText(
    ZCalcParserLib::ICalculationExpressionAccess* current, const QString& text, bool keepIndex, void* context,
    ZCalcParserLib::ICalculationTransactionInfo* transaction, QStringList& messages, bool& reused,
    QString& errorText, const QUuid& id = QUuid());
