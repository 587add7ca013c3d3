/*
 * Turns calculator text into undo commands and pushes them, for generated rows, model ranges and
 * lists of custom calculations. MakeAcceptCommand is the centre: it classifies the assigned name,
 * parses the text while the row's own symbol is masked, finds the row that defines the resulting
 * target, and picks a command from that. A null result means there is nothing to push.
 * AddGenerated feeds it a generated name and definition for the last empty row, while the range
 * editor reuses the selected row's name. OnAddCustomCalculations pushes entry by entry, so each
 * parse comes after the earlier pushes.
 */
#include "CrossPlatform/calculatorui/window/CalculatorWidget.h"

#include "CrossPlatform/calculatorui/editors/CalculationCommit.h"
#include "CrossPlatform/calculatorui/editors/CalculationTextHelpers.h"
#include "CrossPlatform/calculatorui/editors/ModelRangeDialog.h"
#include "CrossPlatform/calculatorui/window/InsertCalculatorExpressionCommand.h"
#include "CrossPlatform/calculatorui/window/InsertEmptyCalculatorExpressionCommand.h"
#include "CrossPlatform/calculatorui/window/MoveExpressionCommand.h"
#include "CrossPlatform/calculatorui/window/RedefineExpressionCommand.h"
#include "CrossPlatform/calculatorui/window/RemoveCalculatorExpressionCommand.h"
#include "CrossPlatform/calculatorui/window/SetCalculatorExpressionAndRenameCommand.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataGenericTypeUnitChange.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataUndoRenameIDataMeasurement.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "calculator/expressions/ICalculationExpressionAccess.h"
#include "calculator/language/ICalculationParser.h"
#include "calculator/manager/ZCalcManager.h"
#include "calculator/scopes/ZCalcScopeContainer.h"
#include "calculator/scopes/ZCalcScopedExpression.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/tree/ASTNode.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/ui/IUserAsker.h"

#include <QApplication>

#include <cmath>

namespace {
constexpr int AcceptScope = 1;
// SetComponentVisible tests the same result kind as a bare 6, so the two have to change together.
constexpr int ModelRangeKind = 6;
// A custom entry with this unit id carries its unit as text in mUnitText; other ids are used
// together with mGenericType.
constexpr int CustomCalcUnit = 0x8000;

// The row's symbol as the parse must not see it, put back on every way out.
class SymbolRecordStash
{
public:
    // A null record, as for an empty row, makes the object inert. The symbol is blanked in place,
    // so whoever else holds it sees the blanked state until Restore. With keepDefinition true the
    // definition pointer is hidden too; with false it stays visible to the parse, but is still
    // saved and written back.
    SymbolRecordStash(ZCalcSymbol* record, bool keepDefinition)
        : mRecord(record)
    {
        if (!mRecord)
            return;
        mType = mRecord->stype;
        mDefinition = mRecord->definition;
        mId = mRecord->id;
        mRecord->stype = ZCalcSymbol::Undefined;
        mRecord->id = QUuid();
        if (keepDefinition)
            mRecord->definition = nullptr;
    }
    ~SymbolRecordStash() { Restore(); }
    SymbolRecordStash(const SymbolRecordStash&) = delete;
    SymbolRecordStash& operator=(const SymbolRecordStash&) = delete;

    // Works once only, so the destructor cannot overwrite what was done to the symbol after an
    // explicit call.
    void Restore()
    {
        if (!mRecord || mRestored)
            return;
        mRecord->stype = mType;
        mRecord->definition = mDefinition;
        mRecord->id = mId;
        mRestored = true;
    }

private:
    ZCalcSymbol* mRecord;
    qint32 mType = 0;
    ASTNode* mDefinition = nullptr;
    QUuid mId;
    bool mRestored = false;
};

// In a right-to-left layout a direction mark stands between the name and the equals sign.
QString GeneratedPrefix(const QString& name)
{
    const bool rtl = QApplication::layoutDirection() == Qt::RightToLeft;
    return name + (rtl ? QString(ZResourceManager::RightToLeftMark) : QString()) + QLatin1Char('=');
}

// Gives null for a null id, a missing repository, or a source that exists but is not a
// measurement.
ZData::IDataMeasurement* MeasurementOf(const QUuid& id)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    return repository && !id.isNull() ? dynamic_cast<ZData::IDataMeasurement*>(repository->FindDataSource(id))
                                      : nullptr;
}
} // namespace

// Only builds the command; pushing it is left to the caller. With interactive set, an expression
// without a target may be given a generated name. With reevaluate set, the expression is marked as
// edited if its check status is not 0.
QUndoCommand* CalculatorWidget::MakeAcceptCommand(
    int row, const QString& text, bool interactive, bool reevaluate)
{
    // Tested before the scope, parser and row checks, so a removal is built even where those would
    // return null.
    if (text.isEmpty())
        return new RemoveCalculatorExpressionCommand(this, row);
    ZCalcScopeContainer* scope = Scope();
    ZCalcManager* manager = ZCalcManager::Instance();
    ZCalcParserLib::ICalculationParser* parser = manager ? manager->GetParser() : nullptr;
    if (!scope || !parser || row < 0 || row >= scope->GetLineCount())
        return nullptr;

    QString working = text;
    ZCalcParserLib::ICalculationExpressionAccess* expression
        = scope->IsLineEmpty(row) ? nullptr : scope->GetExpressionAccess(row);
    ZCalcSymbol* record = expression ? expression->GetAssignedSymbol() : nullptr;
    QString name;
    int quoted = 0;
    bool rename = false;
    bool redefine = false;
    // Several cases overwrite the first name.size() characters, so name must be the exact leading
    // part of working: with name "b" and text "b=2", only the "b" is exchanged and "=2" stays.
    switch (CheckCalculationAssignment(expression, false, working, name, quoted)) {
    case 0:
        return nullptr;
    // A rename alone acts on the row's measurement and returns without parsing the text.
    case 3: {
        ZData::IDataMeasurement* measurement = MeasurementOf(expression->GetDataSourceId());
        return measurement ? new ZDataUndoRenameIDataMeasurement(
                   ZResourceManager::GetString(10084), UnquotedAssignedName(name, quoted), measurement, 2)
                           : nullptr;
    }
    case 4:
        rename = true;
        break;
    // Puts the row's present name back, taking the symbol's UTF-8 name first and the expression's
    // name if the symbol has none.
    case 5:
    case -2:
        working.replace(0, name.size(),
            record && record->name ? QString::fromUtf8(record->name) : expression->GetName(true));
        break;
    case 6:
    case -1:
        working.replace(0, name.size(), MakeUniqueCalculationName(0));
        break;
    case 7:
        redefine = true;
        break;
    // Only the argument is trimmed. The replaced length still counts the blanks, so none are left
    // before the equals sign.
    case 8:
        working.replace(0, name.size(), MakeNextUniqueName(name.trimmed()));
        break;
    default:
        break;
    }

    // Becomes false only for a definition of node type 15 or 16 whose evalState is not 0. It
    // steers the stash and is also handed to the commands that set the row.
    bool keep = true;
    if (record && record->definition && record->definition->evalState != 0
        && (record->definition->nodeType == 15 || record->definition->nodeType == 16))
        keep = false;
    SymbolRecordStash stash(record, keep);
    // A name with a blank, typed bare, is that data source rather than a product of its words.
    working = BracketNamesInFormula(working, SpacedDataSourceNames());
    parser->ResetParse();
    parser->Parse(working, true);
    const int status = parser->GetCheckState();
    const bool parsed = status == 0 || status == 1;
    if (status != 0 && reevaluate)
        parser->MarkLastExpressionEdited();
    ZCalcSymbol* target = parser->GetLastTarget(true);
    // target stays null even when retargeting succeeds; only working takes over the rewritten
    // text. The search below is then skipped and targetRow remains -1.
    if (!target) {
        if (interactive
            && parser->RetargetLastExpression(
                MakeUniqueNameForExpressionKind(parser->GetCheckResultKind()), AcceptScope))
            parser->GetLastInfixText(working);
        stash.Restore();
    }

    int targetRow = -1;
    bool moved = false;
    bool reference = false;
    // The saved fields go back before RestoreTarget, so that call meets the real symbol and not
    // the blanked one.
    if (record && record == target) {
        stash.Restore();
        parser->RestoreTarget(true);
    } else {
        stash.Restore();
        targetRow = target ? scope->FindDefiningLine(target, true, nullptr) : -1;
        if (targetRow >= 0) {
            moved = targetRow != row;
        } else {
            // An evalState of 4 has two outcomes: a row with a symbol passes false to
            // RestoreTarget, while a row without one passes true and marks a later insertion as a
            // reference.
            const bool checkError = target && target->definition && target->definition->evalState == 4;
            parser->RestoreTarget(!(record && checkError));
            reference = !record && checkError;
        }
    }

    // Stays null if another row defines the target and no redefinition was chosen, for example row
    // 5 with targetRow 2.
    CalculatorCommand* command = nullptr;
    if (redefine) {
        parser->RestoreTarget(true);
        if (moved)
            command = new RedefineExpressionCommand(
                this, targetRow, row, working, UnquotedAssignedName(name, quoted));
        else
            command = new SetCalculatorExpressionCommand(this, row, working, keep);
    } else if (targetRow < 0 || targetRow == row) {
        // Only an empty last row counts as an insertion; other rows are set in place, with or
        // without a rename.
        if (row == scope->GetLineCount() - 1 && scope->IsLineEmpty(row))
            command = new InsertCalculatorExpressionCommand(this, row, working, reference);
        else if (!rename)
            command = new SetCalculatorExpressionCommand(this, row, working, keep);
        else
            command = new SetCalculatorExpressionAndRenameCommand(
                this, row, working, UnquotedAssignedName(name, quoted), keep);
    }
    if (command && parsed) {
        QStringList undefined;
        parser->GetUndefinedSymbols(undefined, AcceptScope);
        command->SetCreatedExpressionTexts(undefined);
    }
    return command;
}

// The row is selected first because mSelectedRow is read below. An empty definition still yields a
// name and an equals sign, so it is not mistaken for a removal.
void CalculatorWidget::AddGenerated(int kind, const QString& definition, bool reevaluate)
{
    SelectLastEmptyRow();
    const QString text = GeneratedPrefix(MakeUniqueCalculationName(kind)) + definition;
    PushAsOneStep(MakeAcceptCommand(mSelectedRow, text, false, reevaluate));
}

void CalculatorWidget::SlotAddCalculation()
{
    AddGenerated(0, QString(), true);
}

void CalculatorWidget::SlotAddConstant()
{
    AddGenerated(1, ZNumberFormatter::FormatDouble(1.0, false, 1, false, false), false);
}

void CalculatorWidget::SlotAddModelRange()
{
    ModelRangeDialog dialog(this, false);
    if (IUserAsker::Instance().RunDialog(&dialog) != QDialog::Accepted)
        return;
    AddGenerated(2, dialog.RangeText(), false);
}

void CalculatorWidget::OnEditCalculationModelRange()
{
    ZCalcScopeContainer* scope = Scope();
    ZCalcScopedExpression* line = scope && mSelectedRow >= 0 && mSelectedRow < scope->GetLineCount()
        ? scope->GetLine(mSelectedRow)
        : nullptr;
    if (!line || scope->IsLineEmpty(mSelectedRow) || line->GetResultKind() != ModelRangeKind)
        return;
    bool byStep = false;
    int count = 10;
    double start = 0;
    double end = 10;
    double step = 1;
    if (!line->GetModelRange(byStep, start, end, step, count))
        return;
    const QString name = line->GetName(true);
    ModelRangeDialog dialog(this, true);
    // A range by step gives mode 1. Otherwise a count of 10 gives mode 0 and a count of 0 gives
    // mode 2.
    dialog.SetMode(byStep ? 1 : count > 0 ? 0 : 2);
    dialog.SetStart(start);
    dialog.SetEnd(end);
    // The dialog receives the size without the sign, so a step of -0.5 is set as 0.5.
    dialog.SetStepSize(std::fabs(step));
    dialog.SetStepCount(count);
    dialog.EnsureSetUp();
    if (IUserAsker::Instance().RunDialog(&dialog) != QDialog::Accepted)
        return;
    PushAsOneStep(MakeAcceptCommand(mSelectedRow, name + QLatin1Char('=') + dialog.RangeText(), true, false));
}

void CalculatorWidget::OnAddCustomCalculations(
    const CustomCalcInfoList& customCalcInfoList, bool moveLastToTop)
{
    ZCalcScopeContainer* scope = Scope();
    if (!scope)
        return;
    SelectLastEmptyRow();
    const int first = mSelectedRow;
    ZUndoStack* stack = ZUndoStack::Instance();
    for (int i = 0; i < customCalcInfoList.size(); ++i) {
        const CustomCalcInfo& entry = customCalcInfoList.at(i);
        // Entries aim at consecutive rows: with first at 4, the third entry aims at row 6.
        int targetRow = first + i;
        bool unit = true;
        QUndoCommand* command = nullptr;
        if (!entry.mExpression.isEmpty()) {
            // Unless insertion is forced, the first row with the same name is overwritten and its
            // unit is left alone.
            if (!entry.mAlwaysInsert) {
                for (int row = 0; row < scope->GetLineCount(); ++row) {
                    if (!scope->IsLineEmpty(row)
                        && scope->GetExpressionAccess(row)->GetName(false) == entry.mName) {
                        targetRow = row;
                        unit = false;
                        // The last entry then sits in an older row, so the final move would pick
                        // up the wrong one.
                        if (i == customCalcInfoList.size() - 1)
                            moveLastToTop = false;
                        break;
                    }
                }
            }
            // MakeAcceptCommand returns null for a row past the end, so the row has to exist
            // first.
            if (targetRow >= scope->GetLineCount())
                AppendEmptyExpression();
            command = MakeAcceptCommand(
                targetRow, entry.mName + QLatin1Char('=') + entry.mExpression, true, entry.mInsertFlag);
        } else {
            command
                = new InsertEmptyCalculatorExpressionCommand(this, targetRow, entry.mName, entry.mInsertFlag);
        }
        if (command)
            stack->Push(command);
        // Read after the push. A row that is still empty gives a null id, which skips the unit
        // change.
        const QUuid id = targetRow < scope->GetLineCount() && !scope->IsLineEmpty(targetRow)
            ? scope->GetExpressionAccess(targetRow)->GetDataSourceId()
            : QUuid();
        ZDataRepository* repository = ZDataRepository::Instance();
        ZData::IDataSource* source
            = unit && repository && !id.isNull() ? repository->FindDataSource(id) : nullptr;
        if (source) {
            auto* change = entry.mUnitId == CustomCalcUnit
                ? new ZDataGenericTypeUnitChange(source, 1000, CustomCalcUnit, entry.mUnitText)
                : new ZDataGenericTypeUnitChange(source, entry.mGenericType, entry.mUnitId, QString());
            change->setText(ZResourceManager::GetString(15464));
            stack->Push(change);
        }
    }
    // With first at 4 and three entries, row 6 moves to row 4.
    if (moveLastToTop && !customCalcInfoList.isEmpty())
        stack->Push(new MoveExpressionCommand(this, first + customCalcInfoList.size() - 1, first));
}
