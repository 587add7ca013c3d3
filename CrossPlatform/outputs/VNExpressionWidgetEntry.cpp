// What a text accepted in the parameter's calculator edit becomes: one undo command, or none.
#include "CrossPlatform/calculatorui/editors/CalculationCommit.h"
#include "CrossPlatform/calculatorui/editors/CalculationTextHelpers.h"
#include "CrossPlatform/calculatorui/editors/CalculatorTextEdit.h"
#include "CrossPlatform/outputs/ChooseAndModifyExpressionCommand.h"
#include "CrossPlatform/outputs/ChooseExpressionCommand.h"
#include "CrossPlatform/outputs/ModifyAndRenameExpressionCommand.h"
#include "CrossPlatform/outputs/ModifyExpressionCommand.h"
#include "CrossPlatform/outputs/VNExpressionValueMonitor.h"
#include "CrossPlatform/outputs/VNExpressionWidget.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataUndoRenameIDataMeasurement.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "calculator/expressions/ICalculationExpressionAccess.h"
#include "framework/core/language/ZResourceManager.h"

#include <QDebug>

using ZCalcParserLib::ICalculationExpressionAccess;

namespace {
// Titles the rename command of case 3 in PushEntryCommand.
constexpr int EntryRenameText = 10084;
constexpr int EntryLongNameKind = 2;
constexpr int EntryRenameKind = 2;

// Gate for cases 2 and 7 of PushEntryCommand: a source of any other type is never followed.
bool IsEntryCalculationType(int type)
{
    return type == 101 || type == 1005 || type == 1007 || type == 1016 || type == 1017;
}

ZData::IDataSource* FindEntrySourceByName(const QString& name)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    return repository ? repository->FindSourceByName(name, EntryLongNameKind) : nullptr;
}
} // namespace

// The classification and the command work on the text without direction marks, while the edit is
// given it exactly as typed.
void VNExpressionWidget::OnExpressionEntered(const QString& text)
{
    QString working = StripDirectionMarks(text);
    CalculatorTextEdit* edit = GetCalculationEdit();
    // The questions below may repaint the edit: it keeps showing what was typed meanwhile.
    if (edit)
        edit->SetPendingText(text);
    QString name;
    int quoted = 0;
    const int code = CheckCalculationAssignment(mValueMonitor->GetExpression(), true, working, name, quoted);
    if (edit)
        edit->ClearPendingText();
    // The pending text is dropped before this call, so the edit is no longer held to the typed
    // text when the command changes the expression.
    PushEntryCommand(code, working, name, quoted);
}

// The rest is cut by the length of name, not by searching, so text must begin with name exactly as
// typed: "A=2*x" with name "A" leaves "=2*x", and an empty name leaves the whole text.
void VNExpressionWidget::PushEntryCommand(int code, const QString& text, const QString& name, int quoted)
{
    VNExpressionValueMonitor* monitor = mValueMonitor.get();
    ICalculationExpressionAccess* followed = monitor->GetExpression();
    // What follows the typed name, to go behind a replacement name.
    const QString rest = text.mid(name.size());
    QUndoCommand* command = nullptr;
    switch (code) {
    case 1:
        command = new ModifyExpressionCommand(this, monitor, text);
        break;
    // The whole text is looked up as a name. An unknown name is entered as ordinary text, a known
    // calculation is followed instead, and a source of another type leaves the parameter as it is.
    case 2: {
        ZData::IDataSource* source = FindEntrySourceByName(text.trimmed());
        if (!source)
            command = new ModifyExpressionCommand(this, monitor, text);
        else if (IsEntryCalculationType(source->GetSourceType()))
            command = new ChooseExpressionCommand(this, monitor, source->GetEUID());
        break;
    }
    // Only the name changes, so the command goes to the measurement behind the followed
    // expression. Without a repository, a followed expression or a measurement there is no
    // command.
    case 3: {
        ZDataRepository* repository = ZDataRepository::Instance();
        auto* measurement = repository && followed
            ? dynamic_cast<ZData::IDataMeasurement*>(repository->FindDataSource(followed->GetDataSourceId()))
            : nullptr;
        if (measurement)
            command = new ZDataUndoRenameIDataMeasurement(ZResourceManager::GetString(EntryRenameText),
                UnquotedAssignedName(name, quoted), measurement, EntryRenameKind);
        break;
    }
    // One command carries both the text and the name, so they form a single undo step.
    case 4:
        command
            = new ModifyAndRenameExpressionCommand(this, monitor, text, UnquotedAssignedName(name, quoted));
        break;
    // Puts the followed expression's name before the rest: if that name is "B", a typed "A=2*x" is
    // entered as "B=2*x".
    case 5:
    case -2:
        if (followed)
            command = new ModifyExpressionCommand(this, monitor, followed->GetName(true) + rest);
        break;
    case 6:
    case -1:
        command = new ModifyExpressionCommand(this, monitor, MakeUniqueCalculationName(0) + rest);
        break;
    case 7: {
        ZData::IDataSource* source = FindEntrySourceByName(UnquotedAssignedName(name, quoted));
        if (source && IsEntryCalculationType(source->GetSourceType()))
            command = new ChooseAndModifyExpressionCommand(this, monitor, source->GetEUID(), text);
        break;
    }
    // Blanks are trimmed only for the new name; the rest was cut with the untrimmed length.
    case 8:
        command = new ModifyExpressionCommand(this, monitor, MakeNextUniqueName(name.trimmed()) + rest);
        break;
    default:
        break;
    }
    if (command)
        ZUndoStack::PushOrRun(command);
}
