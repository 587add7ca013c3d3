#include "CrossPlatform/outputs/SGWidgetEditorUnitChangeCommand.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZNumberPlaceUnitEditor.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/measurements/IOutput.h"

namespace {
constexpr int UnitChangeText = 16071;

QString UnitText(ZNumberPlaceUnitEditor* editor, int unitIndex)
{
    QString text;
    double multiplier = 1.0;
    if (!editor || !editor->GetUnitInfo(unitIndex, text, multiplier))
        return QString::number(unitIndex);
    return text;
}
} // namespace

SGWidgetEditorUnitChangeCommand::SGWidgetEditorUnitChangeCommand(
    ZNumberPlaceUnitEditor* editor, Korvel::IOutput* output, int oldUnitIndex, int newUnitIndex)
    : QUndoCommand(ZResourceManager::GetString(UnitChangeText)
                       .arg(UnitText(editor, oldUnitIndex), UnitText(editor, newUnitIndex)))
    , mEditor(editor)
    , mOldUnitIndex(oldUnitIndex)
    , mNewUnitIndex(newUnitIndex)
    , mOutputEUID(output ? output->GetEUID() : QUuid())
{
}

void SGWidgetEditorUnitChangeCommand::redo()
{
    Apply(mNewUnitIndex);
}

void SGWidgetEditorUnitChangeCommand::undo()
{
    Apply(mOldUnitIndex);
}

void SGWidgetEditorUnitChangeCommand::Apply(int unitIndex)
{
    if (mEditor && mEditor->GetUnitIndex() != unitIndex)
        mEditor->SetUnitIndex(unitIndex);
}
