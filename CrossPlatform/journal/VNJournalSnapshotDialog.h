#pragma once
#include <QDialog>

class QToolButton;
class VNActiveThumbnailText;
class VNJournal;
class VNJournalSnapshot;
class ZTextEdit;

// One journal snapshot at full size, its title as window title and its annotation below. Steps to the
// neighbouring snapshots (buttons, or arrow keys on release), deletes and prints it and edits the
// annotation in place. It changes nothing itself: a step closes it and leaves the index asked for
// (GetStepTo, also raised as showSnapshot) for the journal to open once this one's loop has ended, and
// an annotation edit leaves as annotationChanged for the journal to make an undo step of. Lives for one
// showing. Main thread only.
class VNJournalSnapshotDialog : public QDialog
{
    Q_OBJECT

public:
    VNJournalSnapshotDialog(
        VNJournal* journal, int index, const VNJournalSnapshot* snapshot, QWidget* parent);

    int GetIndex() const { return mIndex; }
    // The snapshot a step asked for, -1 when the viewer closed otherwise.
    int GetStepTo() const { return mStepTo; }
    VNActiveThumbnailText* GetAnnotationLabel() const { return mAnnotationLabel; }
    // Null until the first edit.
    ZTextEdit* GetEditor() const { return mEditor; }

signals:
    void showSnapshot(int snapshotIndex);
    void annotationChanged(int snapshotIndex, const QString& newText);

public slots:
    void SlotShowPrevSnapshot();
    void SlotShowNextSnapshot();
    void SlotDeleteSnapshot();
    void SlotPrintSnapshot();
    void SlotBeginEditAnnotation(bool leftClick, Qt::KeyboardModifiers modFlags);
    void SlotEditAccepted();
    void SlotEditCanceled();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void AddButtonRow();
    QToolButton* AddButton(const char* objectName, const char* imageFile, int toolTipId);
    void CreateAnnotationEditor();
    void EndEdit();
    bool IsEditing() const;

    VNJournal* mJournal;
    VNActiveThumbnailText* mAnnotationLabel = nullptr;
    ZTextEdit* mEditor = nullptr;
    int mIndex;
    int mStepTo = -1;
};
