/*
 * Undo and redo hand a stored text back to MeltTempWidget, which does the actual change. The
 * profile command holds two whole profiles, with a separate row for each direction, while the
 * parameter command holds two versions of one step and the single row they belong to.
 */
#include "CrossPlatform/sensortools/MeltTempProfileChangeCommand.h"
#include "CrossPlatform/sensortools/MeltTempProfileParameterChangeCommand.h"
#include "CrossPlatform/sensortools/MeltTempWidget.h"
#include "framework/core/language/ZResourceManager.h"

#include <utility>

namespace {
constexpr int ProfileCommandText = 13601;
constexpr int ParameterCommandText = 13602;
} // namespace

MeltTempProfileChangeCommand::MeltTempProfileChangeCommand(
    MeltTempWidget* widget, const QString& newProfile, const QString& oldProfile, int redoRow, int undoRow)
    : mWidget(widget)
    , mNew(newProfile)
    , mOld(oldProfile)
    , mRedoRow(redoRow)
    , mUndoRow(undoRow)
{
    setText(ZResourceManager::GetString(ProfileCommandText));
}

void MeltTempProfileChangeCommand::redo()
{
    // QUndoStack::push calls redo at once, when the widget already shows the edit. The exchange
    // clears the flag, so the first call is skipped and later ones, after an undo, apply the text.
    if (std::exchange(mFirstRedo, false))
        return;
    if (mWidget)
        mWidget->ApplyProfileChange(mNew, mRedoRow);
}

void MeltTempProfileChangeCommand::undo()
{
    if (mWidget)
        mWidget->ApplyProfileChange(mOld, mUndoRow);
}

MeltTempProfileParameterChangeCommand::MeltTempProfileParameterChangeCommand(
    MeltTempWidget* widget, const QString& newStep, const QString& oldStep, int row)
    : mWidget(widget)
    , mNew(newStep)
    , mOld(oldStep)
    , mRow(row)
{
    setText(ZResourceManager::GetString(ParameterCommandText));
}

void MeltTempProfileParameterChangeCommand::redo()
{
    if (std::exchange(mFirstRedo, false))
        return;
    if (mWidget)
        mWidget->ApplyParameterChange(mNew, mRow);
}

void MeltTempProfileParameterChangeCommand::undo()
{
    if (mWidget)
        mWidget->ApplyParameterChange(mOld, mRow);
}
