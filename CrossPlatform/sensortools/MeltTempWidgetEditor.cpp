// MeltTempWidget: the heating profile's step list, its parameter rows and its undo steps.
#include "CrossPlatform/sensortools/MeltTempParameterWidget.h"
#include "CrossPlatform/sensortools/MeltTempProfileChangeCommand.h"
#include "CrossPlatform/sensortools/MeltTempProfileParameterChangeCommand.h"
#include "CrossPlatform/sensortools/MeltTempStepKind.h"
#include "CrossPlatform/sensortools/MeltTempWidget.h"
#include "CrossPlatform/sensortools/SelectProfileDialog.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/timers/ZTimer.h"
#include "framework/core/ui/IUserAsker.h"

#include <QAction>
#include <QDebug>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

namespace {
// SetDescription uses the step kind as the index, so the order must follow the values of
// MeltTempStepKind.
constexpr int Descriptions[] = { 42352, 42353, 42354, 42355, 42356, 42351 };

int MinutesOf(const QString& seconds)
{
    // Wraps the bare seconds in a step text so that GetStepInfo does the parsing. The integer
    // division drops a remainder: "1200" gives 20, and "90" gives 1.
    return MeltTempWidget::GetStepInfo(QStringLiteral("1:") + seconds, 0.0).mSeconds / 60;
}

// A step that begins with 0 carries its target as the second parameter, so "0:1200,250" gives
// "250"; other steps carry it first. A missing target reads "0", so labels and rows always get a
// number.
QString TargetText(const QString& step)
{
    const QString target = step.startsWith(QLatin1Char('0')) ? MeltTempProfile::SecondParameter(step)
                                                             : MeltTempProfile::FirstParameter(step);
    return target.isEmpty() ? QStringLiteral("0") : target;
}
} // namespace

// Builds the label from the stored step text. Durations are stored in seconds but shown in
// minutes, so a ramp of "1200,250" shows 20 and 250 with their units; the snapshot interval stays
// in seconds. Kinds without parameters show just their name.
QString MeltTempWidget::DisplayText(const QString& step)
{
    const int kind = MeltTempProfile::KindOf(step);
    const QString name = StepKindName(kind);
    switch (kind) {
    case MeltTempStepKind::Ramp:
        return name + QLatin1Char('(')
            + FormatIntWithUnit(MinutesOf(MeltTempProfile::FirstParameter(step)), MinutesUnit)
            + QLatin1Char(',') + FormatTextWithUnit(TargetText(step), DegreesUnit) + QLatin1Char(')');
    case MeltTempStepKind::Hold:
        return name + QLatin1Char('(')
            + FormatIntWithUnit(MinutesOf(MeltTempProfile::FirstParameter(step)), MinutesUnit)
            + QLatin1Char(')');
    case MeltTempStepKind::HeatTo:
        return name + QLatin1Char('(') + FormatTextWithUnit(TargetText(step), DegreesUnit) + QLatin1Char(')');
    case MeltTempStepKind::SnapshotsOn:
        return name + QLatin1Char('(') + FormatIntWithUnit(GetStepInfo(step, 0.0).mSeconds, SecondsUnit)
            + QLatin1Char(')');
    default:
        return name;
    }
}

// Callers run this before they touch the list, so a refused profile changes nothing. The source
// only serves the wording of the warning.
bool MeltTempWidget::IsAcceptableProfile(const QString& profile, const char* source)
{
    QString why;
    if (MeltTempProfile::IsValidProfile(profile, &why))
        return true;
    qWarning("MeltTempWidget: the heating profile from %s is refused, %s; the profile stays as it was",
        source, qPrintable(why));
    return false;
}

// Replaces the whole list and tells the caller whether the profile switches snapshots on, which
// decides about the camera row. It does not announce the change; callers run ProfileChanged
// afterwards.
bool MeltTempWidget::BuildStepList(const QString& profile)
{
    mStepList->clear();
    // The index pointed into the list just cleared.
    mRunningStep = -1;
    bool snapshots = false;
    for (const QString& step : MeltTempProfile::Steps(profile)) {
        snapshots = snapshots || MeltTempProfile::KindOf(step) == MeltTempStepKind::SnapshotsOn;
        // Passing the list to the constructor appends the item, so a count of 1 below marks the
        // first step.
        auto* item = new QListWidgetItem(DisplayText(step), mStepList);
        // The step text in the user role is what the editor reads back; the label is for display
        // only.
        item->setData(Qt::UserRole, step);
        if (mStepList->count() == 1) {
            mStepList->setCurrentItem(item);
            item->setSelected(true);
            SlotListItemClicked(item);
        }
    }
    // With no step there is no click to refresh the rows, and they would keep the values of the
    // former list.
    if (mStepList->count() == 0)
        HideRows();
    return snapshots;
}

void MeltTempWidget::HideRows()
{
    for (MeltTempParameterWidget* row : mRows)
        row->SetVisible(false);
    mDeleteButton->setEnabled(false);
    mUpButton->setEnabled(false);
    mDownButton->setEnabled(false);
}

void MeltTempWidget::SetDescription(int kind)
{
    // Guards the table index: with six entries, kinds 0 to 5 have a description and any other
    // value hides the label.
    if (kind < 0 || kind >= int(sizeof Descriptions / sizeof Descriptions[0])) {
        mDescriptionLabel->hide();
        return;
    }
    mDescriptionLabel->setText(ZResourceManager::GetString(Descriptions[kind]));
    // While recording, the text is updated but a hidden label stays hidden.
    if (!IsRecording())
        mDescriptionLabel->show();
}

// Fills the parameter rows from the step and shows those its kind needs. Other methods call it
// directly after they change the selection; a null or unselected item empties the editor.
void MeltTempWidget::SlotListItemClicked(QListWidgetItem* item)
{
    if (!item || !item->isSelected()) {
        HideRows();
        return;
    }
    const QString step = item->data(Qt::UserRole).toString();
    const int kind = MeltTempProfile::KindOf(step);
    // A ramp uses the duration and temperature rows, a hold the duration, a heating step the
    // temperature and a snapshot step the interval. The remaining kinds use none.
    const bool duration = kind == MeltTempStepKind::Ramp || kind == MeltTempStepKind::Hold;
    const bool target = kind == MeltTempStepKind::Ramp || kind == MeltTempStepKind::HeatTo;
    const bool interval = kind == MeltTempStepKind::SnapshotsOn;
    if (duration)
        mRows[DurationRow]->SetValue(MinutesOf(MeltTempProfile::FirstParameter(step)));
    if (target)
        mRows[TemperatureRow]->SetText(TargetText(step));
    if (interval)
        mRows[IntervalRow]->SetValue(GetStepInfo(step, 0.0).mSeconds);
    mRows[DurationRow]->SetVisible(duration);
    mRows[TemperatureRow]->SetVisible(target);
    mRows[IntervalRow]->SetVisible(interval);
    SetDescription(kind);
    // During a recording the buttons are not enabled by a click.
    if (!IsRecording())
        UpdateStepButtons();
}

// With three steps, row 0 can only move down, row 1 both ways and row 2 only up. Row -1, no
// current step, disables all three buttons.
void MeltTempWidget::UpdateStepButtons()
{
    const int row = mStepList->currentRow();
    mDeleteButton->setEnabled(row >= 0);
    mUpButton->setEnabled(row > 0);
    mDownButton->setEnabled(row >= 0 && row < mStepList->count() - 1);
}

// The first step that switches snapshots on sets the interval; later ones are not looked at. An
// interval of 0 means the profile has no such step.
void MeltTempWidget::TakeSnapshotInterval()
{
    mSnapshotInterval = 0;
    for (const QString& step : MeltTempProfile::Steps(GetProfileString())) {
        if (MeltTempProfile::KindOf(step) == MeltTempStepKind::SnapshotsOn) {
            mSnapshotInterval = GetStepInfo(step, 0.0).mSeconds;
            break;
        }
    }
}

// Call this once the items hold their final step texts, because the profile is read afresh here
// and an earlier call would pick up the old interval.
void MeltTempWidget::ProfileChanged()
{
    RedrawPreview();
    SendProfileToApparatus();
    TakeSnapshotInterval();
}

// Reads the new profile itself, so it must run after the edit, while the caller has to fetch the
// old profile before it. The flag keeps a replayed change from being recorded as a new one.
void MeltTempWidget::PushProfileChange(const QString& oldProfile, int redoRow, int undoRow)
{
    if (!mApplyingUndo)
        ZUndoStack::PushOrRun(
            new MeltTempProfileChangeCommand(this, GetProfileString(), oldProfile, redoRow, undoRow));
}

void MeltTempWidget::SlotMenuElementSelected(QAction* action)
{
    if (!action)
        return;
    const QString oldProfile = GetProfileString();
    QListWidgetItem* current = mStepList->currentItem();
    // The new step goes behind the selected one: with row 2 selected it lands in row 3. With
    // nothing selected undoRow is -1, and the step goes to the top.
    const int undoRow = current && current->isSelected() ? mStepList->currentRow() : -1;
    const int row = undoRow + 1;
    const int kind = action->data().toInt();
    auto* item = new QListWidgetItem(action->text());
    mStepList->insertItem(row, item);
    mStepList->setCurrentItem(item);
    item->setSelected(true);
    const QString name = StepKindName(kind);
    QString parameters;
    QString display;
    // Each default is written twice, stored in seconds and shown in minutes where it is a
    // duration: 1200 is 20 minutes, 600 is 10. The two must be changed together.
    switch (kind) {
    case MeltTempStepKind::Ramp:
        parameters = QStringLiteral("1200,250");
        display = FormatIntWithUnit(20, MinutesUnit) + QLatin1Char(',') + FormatIntWithUnit(250, DegreesUnit);
        break;
    case MeltTempStepKind::Hold:
        parameters = QStringLiteral("600");
        display = FormatIntWithUnit(10, MinutesUnit);
        break;
    case MeltTempStepKind::SnapshotsOn:
        parameters = QStringLiteral("5");
        display = FormatIntWithUnit(5, SecondsUnit);
        ShowCameraRow();
        break;
    case MeltTempStepKind::HeatTo:
        parameters = QStringLiteral("250");
        display = FormatIntWithUnit(250, DegreesUnit);
        break;
    default:
        break;
    }
    // Steps without parameters are stored as the bare kind number, without a colon, so these
    // literals must match the values in MeltTempStepKind. The step that ends snapshots keeps the
    // menu's text as its label.
    if (kind == MeltTempStepKind::Prompt) {
        item->setData(Qt::UserRole, QStringLiteral("2"));
        item->setText(QStringLiteral("%1()").arg(name));
    } else if (kind == MeltTempStepKind::SnapshotsOff) {
        item->setData(Qt::UserRole, QStringLiteral("4"));
    } else {
        item->setData(Qt::UserRole, QStringLiteral("%1:%2").arg(kind).arg(parameters));
        item->setText(QStringLiteral("%1(%2)").arg(name, display));
    }
    // Must follow setData, because the slot reads the step from the item.
    SlotListItemClicked(item);
    ProfileChanged();
    PushProfileChange(oldProfile, row, undoRow);
}

void MeltTempWidget::SlotDeleteSelectedItem()
{
    const int row = mStepList->currentRow();
    if (row < 0)
        return;
    const QString oldProfile = GetProfileString();
    // Deleting the running step clears the mark, so the preview draws no band for it.
    if (row == mRunningStep)
        mRunningStep = -1;
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete mStepList->takeItem(row);
    // Qt may make a neighbour current after the removal. Clearing the selection means the next
    // deletion needs a fresh choice.
    mStepList->setCurrentRow(-1);
    mStepList->clearSelection();
    HideRows();
    mDescriptionLabel->hide();
    ProfileChanged();
    // Redo has no row to select, while undo returns to the row of the restored step.
    PushProfileChange(oldProfile, -1, row);
}

void MeltTempWidget::SlotMoveSelectedItemUp()
{
    const int row = mStepList->currentRow();
    // Covers both the first step and no current step.
    if (row <= 0)
        return;
    const QString oldProfile = GetProfileString();
    // The same item is put back, with its text and data. Taking it out can change the current row,
    // so the row was read before and the item is made current again.
    QListWidgetItem* item = mStepList->takeItem(row);
    mStepList->insertItem(row - 1, item);
    mStepList->setCurrentItem(item);
    ProfileChanged();
    // The buttons depend on the new position; a step that reaches the top can no longer move up.
    UpdateStepButtons();
    PushProfileChange(oldProfile, row - 1, row);
}

void MeltTempWidget::SlotMoveSelectedItemDown()
{
    const int row = mStepList->currentRow();
    if (row < 0 || row >= mStepList->count() - 1)
        return;
    const QString oldProfile = GetProfileString();
    QListWidgetItem* item = mStepList->takeItem(row);
    // After the removal the later steps have moved up by one, so row + 1 lies behind the former
    // neighbour. For A, B, C and row 0, taking A leaves B, C, and inserting at 1 gives B, A, C.
    mStepList->insertItem(row + 1, item);
    mStepList->setCurrentItem(item);
    ProfileChanged();
    UpdateStepButtons();
    PushProfileChange(oldProfile, row + 1, row);
}

// Rebuilds the current step's stored text and label from the rows. The old text is read first,
// since the undo command needs it.
void MeltTempWidget::SlotParameterChanged()
{
    QListWidgetItem* item = mStepList->currentItem();
    if (!item)
        return;
    const QString oldStep = item->data(Qt::UserRole).toString();
    const int kind = MeltTempProfile::KindOf(oldStep);
    const QString name = StepKindName(kind);
    // All rows are read, but only the values the kind uses enter the step.
    const int minutes = mRows[DurationRow]->GetIntValue();
    const QString target = mRows[TemperatureRow]->GetText();
    const QString interval = mRows[IntervalRow]->GetText();
    QString step;
    QString display;
    switch (kind) {
    case MeltTempStepKind::Ramp:
        // The row holds minutes and the step seconds, so 20 is stored as 1200.
        step = QStringLiteral("%1:%2,%3").arg(kind).arg(minutes * 60).arg(target);
        display = QStringLiteral("%1(%2,%3)")
                      .arg(name, FormatIntWithUnit(minutes, MinutesUnit),
                          FormatTextWithUnit(target, DegreesUnit));
        break;
    case MeltTempStepKind::Hold:
        step = QStringLiteral("%1:%2").arg(kind).arg(minutes * 60);
        display = QStringLiteral("%1(%2)").arg(name, FormatIntWithUnit(minutes, MinutesUnit));
        break;
    case MeltTempStepKind::SnapshotsOn:
        step = QStringLiteral("%1:%2").arg(kind).arg(interval);
        display = QStringLiteral("%1(%2)").arg(name, FormatTextWithUnit(interval, SecondsUnit));
        break;
    case MeltTempStepKind::HeatTo:
        step = QStringLiteral("%1:%2").arg(kind).arg(target);
        display = QStringLiteral("%1(%2)").arg(name, FormatTextWithUnit(target, DegreesUnit));
        break;
    // A kind without parameters leaves before its data is replaced or a command is pushed.
    default:
        return;
    }
    item->setData(Qt::UserRole, step);
    item->setText(display);
    ProfileChanged();
    // A value edit has its own command holding the new and old step and the row, not two whole
    // profiles.
    if (!mApplyingUndo)
        ZUndoStack::PushOrRun(
            new MeltTempProfileParameterChangeCommand(this, step, oldStep, mStepList->currentRow()));
}

void MeltTempWidget::SlotChooseProfile()
{
    SelectProfileDialog dialog;
    // Connected before the dialog runs, so its choice reaches SlotProfileSelected.
    connect(&dialog, &SelectProfileDialog::SignalProfileSelected, this, &MeltTempWidget::SlotProfileSelected);
    IUserAsker::Instance().RunDialog(&dialog);
}

void MeltTempWidget::SlotProfileSelected(QString& profile)
{
    if (!IsAcceptableProfile(profile, "the profile dialog"))
        return;
    const QString oldProfile = GetProfileString();
    // Read before BuildStepList clears the list and selects the first step.
    const int undoRow = mStepList->currentRow();
    const bool snapshots = BuildStepList(profile);
    ProfileChanged();
    if (snapshots)
        ShowCameraRow();
    UpdateStepButtons();
    // Redo selects row 0, the same step that BuildStepList has just selected.
    PushProfileChange(oldProfile, 0, undoRow);
}

// Works like SlotProfileSelected but pushes no undo command, so the former profile cannot be
// brought back through the undo stack.
void MeltTempWidget::ShowProfileText(const QString& profile)
{
    if (!IsAcceptableProfile(profile, "a text"))
        return;
    const bool snapshots = BuildStepList(profile);
    ProfileChanged();
    if (snapshots)
        ShowCameraRow();
    UpdateStepButtons();
}

// Rebuilds the list from a complete profile with the flag set, so nothing done on the way is
// recorded. A row outside the list, such as -1, keeps the first step selected, as BuildStepList
// leaves it.
void MeltTempWidget::ApplyProfileChange(const QString& profile, int row)
{
    mApplyingUndo = true;
    BuildStepList(profile);
    if (row >= 0 && row < mStepList->count()) {
        mStepList->setCurrentRow(row);
        SlotListItemClicked(mStepList->currentItem());
    }
    ProfileChanged();
    UpdateStepButtons();
    mApplyingUndo = false;
}

// Changes one step in place and leaves the other items alone. A row that no longer exists is
// ignored before the flag is set.
void MeltTempWidget::ApplyParameterChange(const QString& step, int row)
{
    QListWidgetItem* item = mStepList->item(row);
    if (!item)
        return;
    mApplyingUndo = true;
    const int kind = MeltTempProfile::KindOf(step);
    const QString name = StepKindName(kind);
    const QString first = MeltTempProfile::FirstParameter(step);
    switch (kind) {
    case MeltTempStepKind::Hold:
        mRows[DurationRow]->SetValue(MinutesOf(first));
        item->setText(QStringLiteral("%1(%2)").arg(name).arg(MinutesOf(first)));
        break;
    case MeltTempStepKind::SnapshotsOn:
        mRows[IntervalRow]->SetText(first);
        item->setText(QStringLiteral("%1(%2)").arg(name, first));
        break;
    case MeltTempStepKind::HeatTo:
        mRows[TemperatureRow]->SetText(first);
        item->setText(QStringLiteral("%1(%2)").arg(name, first));
        break;
    case MeltTempStepKind::Ramp:
        mRows[DurationRow]->SetValue(MinutesOf(first));
        mRows[TemperatureRow]->SetText(TargetText(step));
        item->setText(QStringLiteral("%1(%2,%3)").arg(name).arg(MinutesOf(first)).arg(TargetText(step)));
        break;
    default:
        break;
    }
    // Stored before SlotListItemClicked, which fills the rows from this text again.
    item->setData(Qt::UserRole, step);
    if (mStepList->currentRow() != row)
        mStepList->setCurrentRow(row);
    SlotListItemClicked(mStepList->currentItem());
    ProfileChanged();
    // mApplyingUndo is still set on return, unlike in ApplyProfileChange, so edits reported before
    // it is cleared push no command.
    mApplyingUndoTimer->Start();
}
