/*
 * Starts and ends the wait of an entry button through the workbook's VNEntryButtonListener. For
 * display tiles, mConnected and mToolOpened carry over from one redo or undo to the next, so a
 * repeated redo neither waits again for data already connected nor forgets the hardware set-up it
 * opened.
 */
#include "CrossPlatform/pages/EntryButtonDeferredConnectionUndoCommand.h"

#include "CrossPlatform/pages/PageToolManager.h"
#include "CrossPlatform/pages/VNEntryButtonListener.h"
#include "CrossPlatform/workbook/EntryButtonIds.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "hardware/manager/OrvikHardware.h"

namespace {
constexpr int HardwareSetupToolIndex = 0;
// The tile that needs no set-up opened while it waits.
constexpr int NoSetupEntryId = 14;

void ShowHardwareSetup(bool visible)
{
    if (PageToolManager* manager = PageToolManager::Instance())
        manager->OpenTool(HardwareSetupToolIndex, QUuid(), visible, false);
}
} // namespace

EntryButtonDeferredConnectionUndoCommand::EntryButtonDeferredConnectionUndoCommand(
    Workbook* workbook, int entryId)
    : mEntryId(entryId)
    , mWorkbook(workbook)
{
}

VNEntryButtonListener* EntryButtonDeferredConnectionUndoCommand::Listener() const
{
    return mWorkbook ? mWorkbook->GetEntryButtonListener() : nullptr;
}

void EntryButtonDeferredConnectionUndoCommand::redo()
{
    VNEntryButtonListener* listener = Listener();
    if (!listener)
        return;
    if (!IsDisplayEntryButtonId(mEntryId)) {
        if (IsVideoEntryButtonId(mEntryId))
            listener->ArmSourcesWait(mEntryId);
        return;
    }
    if (mConnected) {
        if (mToolOpened)
            ShowHardwareSetup(true);
        return;
    }
    OrvikHardware* hardware = OrvikHardware::AvailableInstance();
    const QVector<Korvel::ISensor*> sensors
        = hardware ? hardware->GetConnectedSensors() : QVector<Korvel::ISensor*>();
    // The wait must begin before sensors are offered: the loop learns from IsWaitingForSensor()
    // that one was taken and stops there.
    listener->BeginSensorWait(mEntryId);
    for (Korvel::ISensor* sensor : sensors) {
        listener->HandleSensorReady(sensor);
        if (!listener->IsWaitingForSensor()) {
            mConnected = true;
            return;
        }
    }
    // Reached only when no sensor already there ended the wait.
    listener->ListenForSensors();
    mConnected = false;
    if (mEntryId != NoSetupEntryId) {
        mToolOpened = true;
        ShowHardwareSetup(true);
    }
}

void EntryButtonDeferredConnectionUndoCommand::undo()
{
    VNEntryButtonListener* listener = Listener();
    if (!listener)
        return;
    if (!IsDisplayEntryButtonId(mEntryId)) {
        listener->StopWaiting(mEntryId);
        return;
    }
    // A false answer from StopWaiting() is taken to mean that the wait had already ended in a
    // connection, so the next redo will not begin a new one.
    if (!mConnected)
        mConnected = !listener->StopWaiting(mEntryId);
    if (mToolOpened)
        ShowHardwareSetup(false);
}
