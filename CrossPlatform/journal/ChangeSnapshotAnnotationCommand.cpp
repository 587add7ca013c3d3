/*
 * Swaps a snapshot's annotation between two texts fixed at construction, so redo and undo can
 * alternate any number of times without reading the journal's current annotation.
 */
#include "CrossPlatform/journal/ChangeSnapshotAnnotationCommand.h"

#include "CrossPlatform/journal/VNJournal.h"
#include "framework/core/language/ZResourceManager.h"

namespace {
constexpr int AnnotationTextId = 19041;
}

ChangeSnapshotAnnotationCommand::ChangeSnapshotAnnotationCommand(
    VNJournal* journal, int index, const QString& oldAnnotation, const QString& newAnnotation)
    : JournalCommand(journal)
    , mIndex(index)
    , mOldAnnotation(oldAnnotation)
    , mNewAnnotation(newAnnotation)
{
    setText(ZResourceManager::GetString(AnnotationTextId));
}

void ChangeSnapshotAnnotationCommand::redo()
{
    // The journal is asked for at each run; when there is none, the command does nothing.
    if (VNJournal* journal = Journal())
        journal->SetSnapshotAnnotation(mIndex, mNewAnnotation);
}

void ChangeSnapshotAnnotationCommand::undo()
{
    if (VNJournal* journal = Journal())
        journal->SetSnapshotAnnotation(mIndex, mOldAnnotation);
}
