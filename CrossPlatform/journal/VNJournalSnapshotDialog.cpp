/*
 * Builds the viewer window for one snapshot and turns clicks and keys into requests to the
 * journal. The constructor copies picture, title and annotation into widgets and keeps only the
 * journal pointer and the index, so later reads of the stored annotation go through the journal by
 * index. Clicking the annotation swaps its label for an editor made on first use; accepting or
 * cancelling swaps them back. The journal pointer may be null, and the slots that use it check for
 * that.
 */
#include "CrossPlatform/journal/VNJournalSnapshotDialog.h"

#include "CrossPlatform/journal/VNActiveThumbnailText.h"
#include "CrossPlatform/journal/VNJournal.h"
#include "CrossPlatform/journal/VNJournalSnapshot.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextEdit.h"
#include "framework/core/language/ZResourceManager.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The same id as the default annotation in VNJournalSnapshot.cpp. The two must stay equal, or the
// prompt is no longer recognised and selected when an edit begins.
constexpr int ViewerDefaultAnnotationTextId = 19014;
constexpr int PreviousSnapshotTipId = 19028;
constexpr int NextSnapshotTipId = 19029;
constexpr int DeleteSnapshotTipId = 19030;
constexpr int PrintSnapshotTipId = 19031;
constexpr int ViewerButtonIconSize = 22;
constexpr int ViewerEditorMinimumHeight = 20;
} // namespace

VNJournalSnapshotDialog::VNJournalSnapshotDialog(
    VNJournal* journal, int index, const VNJournalSnapshot* snapshot, QWidget* parent)
    : QDialog(parent)
    , mJournal(journal)
    , mIndex(index)
{
    setObjectName(QStringLiteral("VNJournalSnapshotDialog"));
    // Installed before AddButtonRow runs, because that method reaches it through layout().
    auto* layout = new QVBoxLayout(this);
    AddButtonRow();
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("SnapshotPicture"));
    const QString annotation = snapshot ? snapshot->mAnnotation : QString();
    if (snapshot) {
        QPixmap pixmap;
        snapshot->GetPixmap(pixmap);
        picture->setPixmap(pixmap);
        // Fixed to the pixmap's own size, so the layout neither stretches nor squeezes the
        // picture.
        picture->setFixedSize(pixmap.size());
    }
    layout->addWidget(picture);
    mAnnotationLabel = new VNActiveThumbnailText(annotation, this);
    // The light text is for the journal's dark column; here the dialog's own colours apply.
    mAnnotationLabel->setStyleSheet(QString());
    mAnnotationLabel->setWordWrap(true);
    mAnnotationLabel->setText(annotation);
    layout->addWidget(mAnnotationLabel);
    // Titles come from experiment files: a window title is never rich text.
    setWindowTitle(snapshot ? snapshot->mTitle : QString());
    connect(mAnnotationLabel, &VNActiveThumbnailText::beginEditThumbnailText, this,
        &VNJournalSnapshotDialog::SlotBeginEditAnnotation);
}

QToolButton* VNJournalSnapshotDialog::AddButton(const char* objectName, const char* imageFile, int toolTipId)
{
    auto* button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setIconSize(QSize(ViewerButtonIconSize, ViewerButtonIconSize));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setIcon(QIcon(ZResourceManager::GetImagePath(QString::fromLatin1(imageFile))));
    button->setToolTip(ZResourceManager::GetString(toolTipId));
    return button;
}

void VNJournalSnapshotDialog::AddButtonRow()
{
    auto* row = new QHBoxLayout;
    QToolButton* previous
        = AddButton("PreviousSnapshotButton", "journal_PrevSnapshot.ico", PreviousSnapshotTipId);
    // The index counts from 0, so the first snapshot has no predecessor.
    previous->setEnabled(mIndex > 0);
    connect(previous, &QToolButton::clicked, this, &VNJournalSnapshotDialog::SlotShowPrevSnapshot);
    QToolButton* next = AddButton("NextSnapshotButton", "journal_NextSnapshot.ico", NextSnapshotTipId);
    // With 3 snapshots, index 2 gives 3 != 3 and the button is off; index 1 gives 3 != 2 and it
    // stays on.
    next->setEnabled(!mJournal || mJournal->GetSnapshotCount() != mIndex + 1);
    connect(next, &QToolButton::clicked, this, &VNJournalSnapshotDialog::SlotShowNextSnapshot);
    QToolButton* remove = AddButton("DeleteSnapshotButton", "delete-icon.png", DeleteSnapshotTipId);
    connect(remove, &QToolButton::clicked, this, &VNJournalSnapshotDialog::SlotDeleteSnapshot);
    QToolButton* print = AddButton("PrintSnapshotButton", "file_Print.ico", PrintSnapshotTipId);
    connect(print, &QToolButton::clicked, this, &VNJournalSnapshotDialog::SlotPrintSnapshot);
    for (QToolButton* button : { previous, next, remove, print })
        row->addWidget(button);
    row->addStretch();
    // The cast relies on the constructor having installed a QVBoxLayout; another layout type there
    // needs a change here and in CreateAnnotationEditor.
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

// Does not check the range: the callers do, by the disabled button and the test in
// keyReleaseEvent. From index 0 the result would be -1, which GetStepTo uses for no step.
void VNJournalSnapshotDialog::SlotShowPrevSnapshot()
{
    // Stored before done(), so that whoever reacts to the dialog's closing already finds the step
    // in GetStepTo.
    mStepTo = mIndex - 1;
    done(QDialog::Accepted);
    emit showSnapshot(mStepTo);
}

void VNJournalSnapshotDialog::SlotShowNextSnapshot()
{
    mStepTo = mIndex + 1;
    done(QDialog::Accepted);
    emit showSnapshot(mStepTo);
}

// Closes the viewer because its index no longer stands for the snapshot shown. mStepTo stays -1,
// so no neighbour is asked for.
void VNJournalSnapshotDialog::SlotDeleteSnapshot()
{
    if (mJournal)
        mJournal->DeleteSnapshot(mIndex);
    done(QDialog::Accepted);
}

// Leaves the viewer open, unlike the other three buttons.
void VNJournalSnapshotDialog::SlotPrintSnapshot()
{
    if (mJournal)
        mJournal->PrintJournal(this, false, false, true, mIndex);
}

// The editor is kept and hidden between edits, so a non-null pointer alone does not mean that an
// edit is open.
bool VNJournalSnapshotDialog::IsEditing() const
{
    return mEditor && mEditor->isVisible();
}

void VNJournalSnapshotDialog::keyReleaseEvent(QKeyEvent* event)
{
    QDialog::keyReleaseEvent(event);
    // While an edit is open the arrow keys belong to the text cursor and must not step to another
    // snapshot.
    if (IsEditing())
        return;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        // Keys bypass the buttons' enabled state, so the limits are tested again here and for the
        // next snapshot below.
        if (mIndex > 0)
            SlotShowPrevSnapshot();
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        if (mJournal && mIndex + 1 < mJournal->GetSnapshotCount())
            SlotShowNextSnapshot();
        break;
    default:
        break;
    }
}

// A press that reaches the dialog during an edit accepts the text and is used up by that.
void VNJournalSnapshotDialog::mousePressEvent(QMouseEvent* event)
{
    if (IsEditing()) {
        SlotEditAccepted();
        event->accept();
        return;
    }
    QDialog::mousePressEvent(event);
}

// Runs at the start of every edit but builds the editor once, so its connections are not doubled
// and each signal arrives once.
void VNJournalSnapshotDialog::CreateAnnotationEditor()
{
    if (mEditor)
        return;
    mEditor = new ZTextEdit(this, true);
    mEditor->setObjectName(QStringLiteral("SnapshotAnnotationEditor"));
    mEditor->SetMultiLine(true);
    mEditor->setMinimumHeight(ViewerEditorMinimumHeight);
    mEditor->resize(mAnnotationLabel->size());
    mEditor->hide();
    mEditor->setAcceptRichText(false);
    mEditor->mKeySignals = true;
    mEditor->setLineWrapMode(QTextEdit::NoWrap);
    mEditor->setFrameShape(QFrame::Box);
    mEditor->setFrameShadow(QFrame::Plain);
    connect(mEditor, &ZTextEdit::EnterPressed, this, &VNJournalSnapshotDialog::SlotEditAccepted);
    connect(mEditor, &ZTextEdit::EditingFinished, this, &VNJournalSnapshotDialog::SlotEditAccepted);
    connect(mEditor, &ZTextEdit::EscapePressed, this, &VNJournalSnapshotDialog::SlotEditCanceled);
    // Connecting this late loses nothing: annotationChanged is emitted only from SlotEditAccepted,
    // which returns early while there is no editor.
    if (mJournal)
        connect(this, &VNJournalSnapshotDialog::annotationChanged, mJournal,
            &VNJournal::SlotSnapshotAnnotationChanged);
    static_cast<QVBoxLayout*>(layout())->addWidget(mEditor);
}

void VNJournalSnapshotDialog::SlotBeginEditAnnotation(bool leftClick, Qt::KeyboardModifiers modFlags)
{
    Q_UNUSED(leftClick);
    Q_UNUSED(modFlags);
    CreateAnnotationEditor();
    // Taken from the label, since the dialog keeps no snapshot pointer; the label holds the text
    // last accepted or restored.
    const QString text = mAnnotationLabel->text();
    mEditor->setPlainText(text);
    // The untouched prompt is selected whole, so the first key typed replaces it.
    if (text == ZResourceManager::GetString(ViewerDefaultAnnotationTextId))
        mEditor->selectAll();
    mAnnotationLabel->hide();
    mEditor->show();
    mEditor->setFocus(Qt::OtherFocusReason);
}

// Needs an existing editor; both callers test for it first.
void VNJournalSnapshotDialog::EndEdit()
{
    mEditor->hide();
    mAnnotationLabel->show();
}

void VNJournalSnapshotDialog::SlotEditAccepted()
{
    if (!mEditor)
        return;
    const QString text = mEditor->toPlainText();
    mAnnotationLabel->setText(text);
    QString stored;
    // Emits only for a real change to a snapshot the journal still finds: stored "A" and typed "B"
    // emits, stored "A" and typed "A" does not.
    if (mJournal && mJournal->GetSnapshotAnnotation(mIndex, stored) && stored != text)
        emit annotationChanged(mIndex, text);
    // Hiding the focused editor finishes its editing once more; the stored text then matches.
    EndEdit();
}

void VNJournalSnapshotDialog::SlotEditCanceled()
{
    if (!mEditor)
        return;
    QString stored;
    if (mJournal && mJournal->GetSnapshotAnnotation(mIndex, stored)) {
        mAnnotationLabel->setText(stored);
        // The editor is reset as well as the label, because hiding it can lead into
        // SlotEditAccepted, which would otherwise take the abandoned text as a change.
        mEditor->setPlainText(stored);
    }
    EndEdit();
}
