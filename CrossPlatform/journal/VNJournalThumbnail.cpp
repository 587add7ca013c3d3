/*
 * Draws one snapshot as a column of title, shadowed picture, date and annotation, and reports
 * mouse actions and finished edits as signals. SetThumbnailWidth computes every size from one
 * width, and each change of annotation text, visibility or editor height runs through it again. A
 * single editor, made on first use, serves both title and annotation: BeginEdit opens it, and
 * SlotEditAccepted or SlotEditCanceled closes it, with mEditOpen keeping a closing edit from being
 * handled twice. The snapshot is only read here; new texts leave as signals, and the labels are
 * then refilled from the snapshot.
 */
#include "CrossPlatform/journal/VNJournalThumbnail.h"

#include "CrossPlatform/journal/VNActiveThumbnailText.h"
#include "CrossPlatform/journal/VNJournalSnapshot.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextEdit.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

const QString LightTextStyle = QStringLiteral("color: rgb(250,250,250);");
const QString PictureStyle = QStringLiteral("border: 1px groove rgb(0,0,0);");
const QString SelectedPictureStyle = QStringLiteral("border: 2px groove rgb(50,80,200);");
// How far the shadow is shifted right and down from the picture, and so the width of the strip
// that stays visible.
constexpr int ShadowOffset = 5;
constexpr int EditorExtraHeight = 8;
constexpr int ThumbnailSpacing = 3;
// The line a selected thumbnail's box takes on each side.
constexpr int SelectionBoxWidth = 1;
// A snapshot without a picture still gets a picture box, in the shape of a screen.
constexpr double EmptyPictureAspect = 4.0 / 3.0;

} // namespace

// Accepts a null snapshot: the texts are then empty and the picture box takes the fallback shape.
// The pointer is kept and read again later, so the snapshot must outlive the thumbnail's use of
// it.
VNJournalThumbnail::VNJournalThumbnail(VNJournalSnapshot* snapshot, int width, QWidget* parent)
    : QFrame(parent)
    , mSnapshot(snapshot)
{
    // Both travel as signal arguments, queued ones included.
    static const int registered = qRegisterMetaType<VNJournalThumbnail*>("VNJournalThumbnail*")
        + qRegisterMetaType<Qt::KeyboardModifiers>("Qt::KeyboardModifiers");
    Q_UNUSED(registered);
    setObjectName(QStringLiteral("JournalThumbnail"));

    auto* layout = new QVBoxLayout(this);
    // The 5 pixels left and right are the 10 that SetThumbnailWidth adds to the frame's width;
    // change both together.
    layout->setContentsMargins(5, 0, 5, 0);
    layout->setSpacing(ThumbnailSpacing);

    mTitleLabel = new VNActiveThumbnailText(snapshot ? snapshot->mTitle : QString(), this);
    connect(mTitleLabel, &VNActiveThumbnailText::beginEditThumbnailText, this,
        &VNJournalThumbnail::SlotBeginEditThumbnailTitle);

    // This frame has no layout: shadow and picture overlap in it, placed by move() and sized by
    // SetThumbnailWidth.
    mPictureFrame = new QFrame(this);
    mShadowLabel = new QLabel(mPictureFrame);
    mShadowLabel->move(ShadowOffset, ShadowOffset);
    // One half-transparent black pixel is enough, as setScaledContents stretches it to whatever
    // size the label gets.
    QPixmap shadow(1, 1);
    shadow.fill(QColor(0, 0, 0, 128));
    mShadowLabel->setPixmap(shadow);
    mShadowLabel->setScaledContents(true);
    mPictureLabel = new QLabel(mPictureFrame);
    mPictureLabel->move(0, 0);
    mPictureLabel->setScaledContents(true);
    mPictureLabel->setStyleSheet(PictureStyle);
    mPictureLabel->raise();

    mDateLabel = new QLabel(this);
    mDateLabel->setTextFormat(Qt::PlainText);
    mDateLabel->setText(snapshot ? snapshot->GetDateTimeText() : QString());
    mDateLabel->setStyleSheet(LightTextStyle);
    // A narrow panel wraps the title and the date rather than cutting them at its edge.
    mTitleLabel->setWordWrap(true);
    mDateLabel->setWordWrap(true);

    mAnnotationLabel = new VNActiveThumbnailText(snapshot ? snapshot->mAnnotation : QString(), this);
    // Wrapped within the thumbnail's width: the prompt and long annotations are never cut at its edge.
    mAnnotationLabel->setWordWrap(true);
    connect(mAnnotationLabel, &VNActiveThumbnailText::beginEditThumbnailText, this,
        &VNJournalThumbnail::SlotBeginEditThumbnailAnnotation);

    layout->addWidget(mTitleLabel);
    layout->addWidget(mPictureFrame);
    layout->addWidget(mDateLabel);
    layout->addWidget(mAnnotationLabel);

    if (QApplication::layoutDirection() == Qt::RightToLeft) {
        // Absolute, or Qt would mirror the alignment back to the left.
        const Qt::Alignment right = Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter;
        for (QLabel* label :
            { static_cast<QLabel*>(mTitleLabel), mDateLabel, static_cast<QLabel*>(mAnnotationLabel) })
            label->setAlignment(right);
    }
    // Comes last because it measures the labels and frames created above.
    SetThumbnailWidth(width);
}

VNJournalThumbnail::~VNJournalThumbnail() = default;

QLabel* VNJournalThumbnail::GetTitleLabel() const
{
    return mTitleLabel;
}

QLabel* VNJournalThumbnail::GetAnnotationLabel() const
{
    return mAnnotationLabel;
}

// Fixes the size of the whole thumbnail for a given picture width. For width 200 and a 1600 x 900
// picture, the height is 112.5 rounded up to 113, the frame 205 x 122, the text column 203 and the
// thumbnail 215 wide; its height is the sum of the rows, gaps and selection box.
void VNJournalThumbnail::SetThumbnailWidth(int width)
{
    const QSize pictureSize = mSnapshot ? mSnapshot->mPicture.size() : QSize();
    // A missing or empty picture takes the fallback shape, which also keeps zero out of both
    // divisions.
    const double aspect = pictureSize.width() > 0 && pictureSize.height() > 0
        ? double(pictureSize.width()) / double(pictureSize.height())
        : EmptyPictureAspect;
    const int pictureWidth = std::max(width, 1);
    const QSize picture(pictureWidth, std::max(1, int(std::ceil(pictureWidth / aspect))));
    // The extra width and height leave room for the shadow, which reaches ShadowOffset beyond the
    // picture on the right and below.
    const QSize frame(picture.width() + 5, picture.height() + 9);
    // The texts wrap in the column the picture's frame gives, inside the selection's box, and an open
    // editor takes its room.
    const int textWidth = frame.width() - 2 * SelectionBoxWidth;
    const auto wrappedHeight = [textWidth](QLabel* label) {
        // heightForWidth gives -1 for a label without a height that depends on its width; the size
        // hint then stands in. The minimum height counts too, because FitAnnotationEditor uses it
        // to reserve the open editor's room.
        const int wrapped = label->heightForWidth(textWidth);
        return std::max(wrapped > 0 ? wrapped : label->sizeHint().height(), label->minimumHeight());
    };
    const int titleHeight = wrappedHeight(mTitleLabel);
    const int dateHeight = wrappedHeight(mDateLabel);
    // isHidden is true only for a label hidden on its own account. isVisible would also be false
    // while the thumbnail itself is not yet on screen, and the annotation's row would be left out.
    const int annotationHeight = mAnnotationLabel->isHidden() ? 0 : wrappedHeight(mAnnotationLabel);
    // Every row with the layout's spacing between, and the box a selection draws around them.
    const int gaps = (mAnnotationLabel->isHidden() ? 2 : 3) * ThumbnailSpacing;
    // The selection box is counted whether or not the thumbnail is selected, so selecting one does
    // not change its size.
    const QSize whole(frame.width() + 10,
        annotationHeight + frame.height() + titleHeight + dateHeight + gaps + 2 * SelectionBoxWidth);

    // Equal minimum and maximum leave the surrounding layout no freedom to resize the thumbnail.
    setMinimumSize(whole);
    setMaximumSize(whole);
    mPictureFrame->setMinimumSize(frame);
    mPictureFrame->setMaximumSize(frame);
    for (QLabel* label : { mShadowLabel, mPictureLabel }) {
        label->setMinimumSize(picture);
        label->setMaximumSize(picture);
        label->resize(picture);
    }
    ShowScaledPicture(picture);
    // Keeps the width as asked for, so that the other methods can repeat the calculation with
    // SetThumbnailWidth(mWidth).
    mWidth = width;
    if (mEditor && mEditor->isVisible())
        RepositionEditor();
}

// Rescales only when the size differs from the last one. SetThumbnailWidth also runs while an
// annotation is typed, where smooth scaling on each change would be wasted work. A new picture of
// the same scaled size would not be noticed here.
void VNJournalThumbnail::ShowScaledPicture(const QSize& size)
{
    if (size == mScaledSize)
        return;
    mScaledSize = size;
    if (!mSnapshot || mSnapshot->mPicture.isNull()) {
        mPictureLabel->setPixmap(QPixmap());
        return;
    }
    // The aspect ratio is already in the size, up to rounding; ignoring it fills the box exactly.
    mPictureLabel->setPixmap(
        mSnapshot->mPicture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

// The new text may wrap to another number of lines, so the fixed height has to be worked out
// again.
void VNJournalThumbnail::SetAnnotationText(const QString& text)
{
    mAnnotationLabel->setText(text);
    SetThumbnailWidth(mWidth);
}

void VNJournalThumbnail::SetAnnotationVisible(bool visible)
{
    // Hidden and visible are opposites, so unequal values mean that nothing changes: a shown label
    // has isHidden false, and asking for visible true returns here.
    if (mAnnotationLabel->isHidden() != visible)
        return;
    mAnnotationLabel->setHidden(!visible);
    SetThumbnailWidth(mWidth);
}

// Returns true only when the state changed, while the frame and style are applied on every call.
bool VNJournalThumbnail::SetSelected(bool selected)
{
    const QFrame::Shape shape = selected ? QFrame::Box : QFrame::NoFrame;
    setFrameShape(shape);
    mPictureLabel->setFrameShape(shape);
    mPictureLabel->setStyleSheet(selected ? SelectedPictureStyle : PictureStyle);
    if (selected == mSelected)
        return false;
    mSelected = selected;
    return true;
}

QRect VNJournalThumbnail::GetGeometry() const
{
    return geometry();
}

// Hands out a changeable widget from a const method, hence the cast.
QWidget* VNJournalThumbnail::GetWidget() const
{
    return const_cast<VNJournalThumbnail*>(this);
}

// Signals carry true for the left button and false for the right. Other buttons send nothing, yet
// the event is accepted in every case and so does not travel on to the parent.
void VNJournalThumbnail::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit thumbnailPressed(this, true, event->modifiers());
    else if (event->button() == Qt::RightButton)
        emit thumbnailPressed(this, false, event->modifiers());
    event->accept();
}

void VNJournalThumbnail::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit thumbnailReleased(this, true, event->modifiers());
    else if (event->button() == Qt::RightButton)
        emit thumbnailReleased(this, false, event->modifiers());
    event->accept();
}

// Replaces Qt's default, which would call mousePressEvent, so the second press of a double click
// sends no further thumbnailPressed.
void VNJournalThumbnail::mouseDoubleClickEvent(QMouseEvent* event)
{
    emit thumbnailDoubleClicked(this, event->modifiers());
    event->accept();
}

// Sent for each move, so one drag can raise the signal many times before the button is released.
void VNJournalThumbnail::mouseMoveEvent(QMouseEvent* event)
{
    // Without mouse tracking a move arrives only while a button is held: every one starts a drag.
    emit thumbnailDragBegun(this);
    event->accept();
}

void VNJournalThumbnail::contextMenuEvent(QContextMenuEvent* event)
{
    // The position is in screen coordinates, ready for opening a menu there.
    emit thumbnailContextMenuInvoked(this, event->globalPos());
    event->accept();
}

void VNJournalThumbnail::CreateEditor()
{
    if (mEditor)
        return;
    mEditor = new ZTextEdit(this, true);
    mEditor->setObjectName(QStringLiteral("JournalThumbnailEditor"));
    mEditor->hide();
    mEditor->setAcceptRichText(false);
    mEditor->mKeySignals = true;
    mEditor->SetAutoWidth(true);
    mEditor->setLineWrapMode(QTextEdit::NoWrap);
    mEditor->setFrameShape(QFrame::Box);
    mEditor->setFrameShadow(QFrame::Plain);
    connect(mEditor, &ZTextEdit::EnterPressed, this, &VNJournalThumbnail::SlotEditAccepted);
    connect(mEditor, &ZTextEdit::EditingFinished, this, &VNJournalThumbnail::SlotEditAccepted);
    connect(mEditor, &ZTextEdit::EscapePressed, this, &VNJournalThumbnail::SlotEditCanceled);
    // Also fires when the program itself sets the text; FitAnnotationEditor ignores that while
    // mEditOpen is false.
    connect(mEditor, &QTextEdit::textChanged, this, &VNJournalThumbnail::FitAnnotationEditor);
}

void VNJournalThumbnail::SlotBeginEditThumbnailTitle(bool leftClick, Qt::KeyboardModifiers modFlags)
{
    CreateEditor();
    // The click selects the thumbnail first, as a click on the picture would.
    if (!mSelected)
        emit thumbnailPressed(this, leftClick, modFlags);
    BeginEdit(true);
}

void VNJournalThumbnail::SlotBeginEditThumbnailAnnotation(bool leftClick, Qt::KeyboardModifiers modFlags)
{
    CreateEditor();
    if (!mSelected)
        emit thumbnailPressed(this, leftClick, modFlags);
    BeginEdit(false);
}

// Keeps only the line breaks, so the label behind the editor shows nothing but keeps its explicit
// lines: "a\nb\nc" becomes two breaks, still three lines.
QString VNJournalThumbnail::BlankLabelText(const QString& text)
{
    return QString(text.count(QLatin1Char('\n')), QLatin1Char('\n'));
}

// Fills and places the shared editor for the title (true) or the annotation (false). CreateEditor
// must have run before; without an editor or a snapshot nothing opens.
void VNJournalThumbnail::BeginEdit(bool title)
{
    if (!mEditor || !mSnapshot)
        return;
    // Remembered until the edit ends: accepting, cancelling and repositioning all choose their
    // label by it.
    mEditingTitle = title;
    mEditor->SetMultiLine(!title);
    if (title) {
        mEditor->SetAutoWidth(true);
        mEditor->setPlainText(mSnapshot->mTitle);
        // At least as wide as the thumbnail's picture, even where the title's label is narrower.
        mEditor->resize(std::max(mTitleLabel->width(), mWidth), mTitleLabel->height() + EditorExtraHeight);
        mEditor->move(mTitleLabel->pos());
        // Emptied so that the old title does not show around the editor.
        mTitleLabel->setText(QString());
    } else {
        // Wrapped in the annotation's own place, below the date line, as tall as its text.
        mEditor->SetAutoWidth(false);
        mEditor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        mEditor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        mEditor->setPlainText(mSnapshot->mAnnotation);
        // The prompt is there to be typed over.
        if (mSnapshot->mAnnotation == VNJournalSnapshot::DefaultAnnotation())
            mEditor->selectAll();
        mAnnotationLabel->setText(BlankLabelText(mAnnotationLabel->text()));
    }
    // Set only after the text is loaded, so the change signals from loading do not fit the editor
    // too early; the annotation is then fitted once, before the editor is shown.
    mEditOpen = true;
    if (!title)
        FitAnnotationEditor();
    mEditor->show();
    mEditor->raise();
    mEditor->setFocus(Qt::OtherFocusReason);
}

// Called when the thumbnail's size is recomputed under a visible editor, to keep it over the label
// it replaces.
void VNJournalThumbnail::RepositionEditor()
{
    if (!mEditor || !mEditor->isVisible())
        return;
    if (mEditingTitle)
        mEditor->move(mTitleLabel->pos());
    else
        mEditor->move(mAnnotationLabel->pos());
}

// Makes the editor as tall as its wrapped text and the thumbnail tall enough to hold it. mFitting
// blocks a nested call, since the resizing done here could otherwise start another fit. Title
// edits keep the size BeginEdit gave them.
void VNJournalThumbnail::FitAnnotationEditor()
{
    if (!mEditor || !mEditOpen || mEditingTitle || mFitting)
        return;
    mFitting = true;
    // The same column SetThumbnailWidth wraps the labels in: a frame 205 wide gives 203.
    const int width = mPictureFrame->minimumWidth() - 2 * SelectionBoxWidth;
    const int frame = 2 * mEditor->frameWidth();
    // Must come before the height is read, because the document's height depends on the width it
    // wraps at.
    mEditor->document()->setTextWidth(width - frame);
    const int height = int(std::ceil(mEditor->document()->size().height())) + frame;
    // The label below keeps the editor's room, so the thumbnail grows with the typed lines.
    mAnnotationLabel->setMinimumHeight(height);
    SetThumbnailWidth(mWidth);
    // Applies the new layout at once; otherwise the label's position read below could still be the
    // one from before the resize.
    if (layout())
        layout()->activate();
    mEditor->setGeometry(mAnnotationLabel->x(), mAnnotationLabel->y(), width, height);
    mFitting = false;
}

// Gives back the room reserved for the editor, so the thumbnail shrinks to the annotation's own
// height. A title edit reserved none.
void VNJournalThumbnail::EndAnnotationEdit()
{
    if (mEditingTitle)
        return;
    mAnnotationLabel->setMinimumHeight(0);
    SetThumbnailWidth(mWidth);
}

void VNJournalThumbnail::SlotEditAccepted()
{
    // The focus loss that ends every edit comes back here; the edit is handled by then.
    if (!mEditor || !mEditOpen || !mSnapshot)
        return;
    // Cleared before the focus moves away: the focus loss can raise EditingFinished and re-enter
    // this slot, which then returns at the check above.
    mEditOpen = false;
    const QString text = mEditor->toPlainText();
    mPictureLabel->setFocus(Qt::OtherFocusReason);
    if (mEditingTitle) {
        if (text != mSnapshot->mTitle)
            emit thumbnailTitleChanged(this, text);
        // The journal's command has stored the new title by now; without one the old title stays.
        mTitleLabel->setText(mSnapshot->mTitle);
    } else {
        // Only a real change is sent, so leaving the editor with the text untouched asks for no
        // command.
        if (text != mSnapshot->mAnnotation)
            emit thumbnailAnnotationChanged(this, text);
        // The label is refilled before EndAnnotationEdit, which measures it to find the new
        // height.
        mAnnotationLabel->setText(mSnapshot->mAnnotation);
        EndAnnotationEdit();
    }
    mEditor->hide();
}

// Drops the typed text by refilling label and editor from the snapshot, and sends no change
// signal.
void VNJournalThumbnail::SlotEditCanceled()
{
    if (!mEditor || !mEditOpen || !mSnapshot)
        return;
    // Cleared first, so that neither the text reset nor the focus change below is taken for an
    // accepted edit or a reason to refit.
    mEditOpen = false;
    const QString stored = mEditingTitle ? mSnapshot->mTitle : mSnapshot->mAnnotation;
    (mEditingTitle ? mTitleLabel : mAnnotationLabel)->setText(stored);
    mEditor->setPlainText(stored);
    mPictureLabel->setFocus(Qt::OtherFocusReason);
    EndAnnotationEdit();
    mEditor->hide();
}
