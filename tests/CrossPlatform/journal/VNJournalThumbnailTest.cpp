/*
 * Drives a journal thumbnail with synthetic and window-level Qt events and checks its sizes,
 * texts, selection, signals and in-place editing. Each test gets a fresh snapshot (a 200 by 100
 * picture titled Cooling) and a host widget that holds the thumbnail above a line edit, which
 * serves as the place to send the focus. The thumbnail only announces an accepted text; the
 * fixture's connections write it back into the snapshot, so later edits start from what was
 * accepted. Tests that type or move the focus call ShowActive first.
 */
#include "tests/CrossPlatform/journal/JournalFixture.h"
#include "tests/support/PrintQString.h"

#include "CrossPlatform/journal/VNJournalThumbnail.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextEdit.h"
#include "framework/core/language/ZResourceManager.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Owns the snapshot and the host widget. The thumbnail and the line edit are children of the host
// and die with it, so their raw pointers are valid only between SetUp and TearDown.
class VNJournalThumbnailTest : public JournalFixture
{
protected:
    void SetUp() override
    {
        JournalFixture::SetUp();
        // An ASSERT that fails in the base SetUp returns from that function only, so the failure
        // has to be checked here before anything is built on the base fixture.
        if (HasFatalFailure())
            return;
        mSnapshot = std::make_unique<VNJournalSnapshot>(TwoColours(QSize(200, 100)),
            QStringLiteral("Cooling"), QDateTime(QDate(2024, 3, 5), QTime(9, 8, 7)));
        mHost = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(mHost.get());
        // The thumbnail gets a raw pointer to the snapshot, which therefore has to exist before it
        // and outlive it. Passing the host as parent makes the host its owner.
        mThumbnail = new VNJournalThumbnail(mSnapshot.get(), 100, mHost.get());
        mElsewhere = new QLineEdit(mHost.get());
        layout->addWidget(mThumbnail);
        layout->addWidget(mElsewhere);
        // As the journal's commands do: an accepted change is stored in the snapshot.
        QObject::connect(mThumbnail, &VNJournalThumbnail::thumbnailTitleChanged,
            [this](VNJournalThumbnail*, const QString& text) { mSnapshot->mTitle = text; });
        // Both lambdas capture the fixture and have no context object, so they stay connected
        // until the thumbnail is destroyed. TearDown does that while the snapshot still exists.
        QObject::connect(mThumbnail, &VNJournalThumbnail::thumbnailAnnotationChanged,
            [this](VNJournalThumbnail*, const QString& text) { mSnapshot->mAnnotation = text; });
    }

    void TearDown() override
    {
        // The host goes first, because deleting it deletes the thumbnail, which was built on a
        // pointer to the snapshot. The base fixture is taken down last, when no widget of this
        // test is left.
        mHost.reset();
        mSnapshot.reset();
        JournalFixture::TearDown();
    }

    // Real focus changes need the window active.
    void ShowActive()
    {
        mHost->show();
        QApplication::setActiveWindow(mHost.get());
        // Activation is granted by the window system and arrives through the event loop, so the
        // request alone is not enough; wait for it, for two seconds at the longest.
        ASSERT_TRUE(QTest::qWaitForWindowActive(mHost.get(), 2000));
    }

    // Sends the event straight to the thumbnail, past the hit testing that would pick a child
    // label, and returns after it was handled, so spies can be read at once. The first button is
    // the one that changed, the second argument the buttons held afterwards: a left release passes
    // LeftButton and NoButton.
    void Send(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons,
        Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The drag test moves to (21, 30), one pixel from here; changing this point changes the
        // distance of that drag.
        const QPoint at(20, 30);
        QMouseEvent event(type, at, mThumbnail->mapToGlobal(at), button, buttons, modifiers);
        QApplication::sendEvent(mThumbnail, &event);
    }

    std::unique_ptr<VNJournalSnapshot> mSnapshot;
    std::unique_ptr<QWidget> mHost;
    VNJournalThumbnail* mThumbnail = nullptr;
    QLineEdit* mElsewhere = nullptr;
};

// The expected heights are built from the labels' own heightForWidth, so the test holds for any
// font. Only the picture, the shadow, the margins and the gaps are fixed numbers.
TEST_F(VNJournalThumbnailTest, TheThumbnailKeepsThePicturesAspectAndItsFixedSizes)
{
    auto* layout = mThumbnail->layout();
    EXPECT_EQ(layout->contentsMargins(), QMargins(5, 0, 5, 0));
    // Four rows have three gaps of 3, which is the 9 in the heights below; without the annotation
    // two gaps remain, which is the 6.
    EXPECT_EQ(layout->spacing(), 3);
    ASSERT_EQ(layout->count(), 4);
    EXPECT_EQ(layout->itemAt(0)->widget(), mThumbnail->GetTitleLabel());
    EXPECT_EQ(layout->itemAt(1)->widget(), mThumbnail->GetPictureFrame());
    EXPECT_EQ(layout->itemAt(2)->widget(), mThumbnail->GetDateLabel());
    EXPECT_EQ(layout->itemAt(3)->widget(), mThumbnail->GetAnnotationLabel());
    // In the date form of the program's language, with the seconds.
    const QString date = mThumbnail->GetDateLabel()->text();
    EXPECT_EQ(date, mSnapshot->GetDateTimeText());
    EXPECT_TRUE(date.contains(QStringLiteral("09:08:07"))) << date.toStdString();
    // The snapshot was made without an annotation, so the label shows the prompt from the
    // resources in its place.
    EXPECT_EQ(mThumbnail->GetAnnotationLabel()->text(), ZResourceManager::GetString(19014));

    // The title and the date wrap in the same width as the annotation.
    const auto textsAt = [this](int width) {
        return mThumbnail->GetTitleLabel()->heightForWidth(width)
            + mThumbnail->GetDateLabel()->heightForWidth(width);
    };
    // The annotation wraps in the picture frame's width.
    const auto annotationAt
        = [this](int frameWidth) { return mThumbnail->GetAnnotationLabel()->heightForWidth(frameWidth); };
    // Rows three apart, and the selection's box of one pixel around them.
    const int annotation = annotationAt(103);
    // The picture is twice as wide as high. 245 / 2 = 122.5 gives 123 and 1 / 2 = 0.5 gives 1, so
    // a half goes up and the narrowest picture keeps one row of pixels.
    const struct
    {
        int mWidth;
        QSize mPicture;
    } cases[] = { { 100, { 100, 50 } }, { 245, { 245, 123 } }, { 1, { 1, 1 } } };
    for (const auto& c : cases) {
        mThumbnail->SetThumbnailWidth(c.mWidth);
        // The frame is 5 wider and 9 higher than the picture. For 100 by 50 that is 105 by 59, the
        // 59 used in the checks of the annotation further down.
        const QSize frame(c.mPicture.width() + 5, c.mPicture.height() + 9);
        EXPECT_EQ(mThumbnail->GetPictureLabel()->maximumSize(), c.mPicture) << c.mWidth;
        EXPECT_EQ(mThumbnail->GetShadowLabel()->minimumSize(), c.mPicture) << c.mWidth;
        EXPECT_EQ(mThumbnail->GetPictureFrame()->maximumSize(), frame) << c.mWidth;
        // The width adds the two side margins, 105 + 10 = 115 for the first case. The height adds
        // up the annotation, the frame, the title with the date, the three gaps (9) and the box
        // (2).
        EXPECT_EQ(mThumbnail->minimumSize(),
            QSize(frame.width() + 10,
                annotationAt(frame.width() - 2) + frame.height() + textsAt(frame.width() - 2) + 9 + 2));
        // Equal limits fix the size, so the layout around the thumbnail can neither stretch nor
        // squeeze it.
        EXPECT_EQ(mThumbnail->maximumSize(), mThumbnail->minimumSize());
        // The picture is scaled once, to the label's size.
        EXPECT_EQ(mThumbnail->GetPictureLabel()->pixmap(Qt::ReturnByValue).size(), c.mPicture) << c.mWidth;
    }
    // The loop ended at width 1; the checks below count on 103 for the texts and 59 for the frame,
    // which belong to width 100.
    mThumbnail->SetThumbnailWidth(100);

    // The shadow: half-transparent black, 5 pixels right of and below the picture, which lies above it.
    EXPECT_EQ(mThumbnail->GetShadowLabel()->pos(), QPoint(5, 5));
    EXPECT_EQ(mThumbnail->GetPictureLabel()->pos(), QPoint(0, 0));
    EXPECT_EQ(mThumbnail->GetShadowLabel()->pixmap(Qt::ReturnByValue).toImage().pixelColor(0, 0),
        QColor(0, 0, 0, 128));
    EXPECT_TRUE(mThumbnail->GetShadowLabel()->hasScaledContents());
    // Qt paints later siblings over earlier ones, so the picture has to be the last child to cover
    // the shadow.
    EXPECT_EQ(mThumbnail->GetPictureFrame()->children().indexOf(mThumbnail->GetPictureLabel()),
        mThumbnail->GetPictureFrame()->children().size() - 1);

    // Hiding the annotation takes its height away; hiding it again lays nothing out.
    mThumbnail->SetAnnotationVisible(false);
    EXPECT_EQ(mThumbnail->minimumHeight(), 59 + textsAt(103) + 6 + 2);
    // The height of 1 is a marker. A new layout would replace it with the computed height, so
    // finding it unchanged after the repeated call shows that the call returned early.
    mThumbnail->setMinimumHeight(1);
    mThumbnail->SetAnnotationVisible(false);
    EXPECT_EQ(mThumbnail->minimumHeight(), 1);
    mThumbnail->SetAnnotationVisible(true);
    EXPECT_EQ(mThumbnail->minimumHeight(), annotation + 59 + textsAt(103) + 9 + 2);
    // Six forced lines have to come out higher than the wrapped prompt measured above, so setting
    // a text also renews the fixed height.
    mThumbnail->SetAnnotationText(QStringLiteral("one\ntwo\nthree\nfour\nfive\nsix"));
    EXPECT_GT(mThumbnail->minimumHeight(), annotation + 59 + textsAt(103) + 9 + 2);

    // A snapshot without a picture still gets a box, of a screen's shape.
    VNJournalSnapshot empty;
    // The thumbnail has no parent and lives on the stack. The snapshot is declared before it and
    // so is destroyed after it. A width of 100 with a height of 75 is the 4:3 shape used when
    // there is no picture to measure.
    VNJournalThumbnail blank(&empty, 100, nullptr);
    EXPECT_EQ(blank.GetPictureLabel()->maximumSize(), QSize(100, 75));
}

TEST_F(VNJournalThumbnailTest, TextsArePlainAndRightAlignedInARightToLeftApplication)
{
    // A QLabel left on automatic text format would take this for markup and show a bold word
    // without the tags.
    mSnapshot->mTitle = QStringLiteral("<b>bold</b>");
    // The direction belongs to the whole application, so it is switched only while the thumbnail
    // is built and put back at once; otherwise later tests would run mirrored.
    QApplication::setLayoutDirection(Qt::RightToLeft);
    VNJournalThumbnail mirrored(mSnapshot.get(), 100, nullptr);
    QApplication::setLayoutDirection(Qt::LeftToRight);
    // The application is left to right again by now, so an alignment to the right must have been
    // settled during construction.
    for (QLabel* label :
        { mirrored.GetTitleLabel(), mirrored.GetDateLabel(), mirrored.GetAnnotationLabel() }) {
        EXPECT_TRUE(label->alignment() & Qt::AlignRight);
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
    }
    EXPECT_EQ(mirrored.GetTitleLabel()->text(), QStringLiteral("<b>bold</b>"));
    EXPECT_FALSE(mThumbnail->GetTitleLabel()->alignment() & Qt::AlignRight);
}

TEST_F(VNJournalThumbnailTest, SelectionShowsABlueBorderAndReportsChangesOnly)
{
    EXPECT_FALSE(mThumbnail->IsSelected());
    EXPECT_TRUE(mThumbnail->SetSelected(true));
    EXPECT_TRUE(mThumbnail->IsSelected());
    EXPECT_EQ(mThumbnail->frameShape(), QFrame::Box);
    EXPECT_EQ(mThumbnail->GetPictureLabel()->frameShape(), QFrame::Box);
    EXPECT_EQ(
        mThumbnail->GetPictureLabel()->styleSheet(), QStringLiteral("border: 2px groove rgb(50,80,200);"));
    // SetSelected returns whether the state changed, not the new state: selecting twice gives true
    // and then false, and deselecting gives true again.
    EXPECT_FALSE(mThumbnail->SetSelected(true));
    EXPECT_TRUE(mThumbnail->SetSelected(false));
    EXPECT_EQ(mThumbnail->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(mThumbnail->GetPictureLabel()->styleSheet(), QStringLiteral("border: 1px groove rgb(0,0,0);"));
    EXPECT_EQ(mThumbnail->GetWidget(), mThumbnail);
    EXPECT_EQ(mThumbnail->GetGeometry(), mThumbnail->geometry());
}

TEST_F(VNJournalThumbnailTest, MouseButtonsRaiseTheirSignals)
{
    QSignalSpy pressed(mThumbnail, &VNJournalThumbnail::thumbnailPressed);
    QSignalSpy released(mThumbnail, &VNJournalThumbnail::thumbnailReleased);
    QSignalSpy doubled(mThumbnail, &VNJournalThumbnail::thumbnailDoubleClicked);
    QSignalSpy dragged(mThumbnail, &VNJournalThumbnail::thumbnailDragBegun);
    QSignalSpy menu(mThumbnail, &VNJournalThumbnail::thumbnailContextMenuInvoked);

    // A left or a right button raises one press and one release and is told apart by the flag; the
    // middle button raises neither.
    const struct
    {
        Qt::MouseButton mButton;
        int mSignals;
        bool mLeft;
    } cases[]
        = { { Qt::LeftButton, 1, true }, { Qt::RightButton, 1, false }, { Qt::MiddleButton, 0, false } };
    for (const auto& c : cases) {
        // Emptied for each button, so that the counts and first() speak of this round's events
        // only.
        pressed.clear();
        released.clear();
        Send(QEvent::MouseButtonPress, c.mButton, c.mButton, Qt::ShiftModifier);
        Send(QEvent::MouseButtonRelease, c.mButton, Qt::NoButton, Qt::ShiftModifier);
        ASSERT_EQ(pressed.size(), c.mSignals) << c.mButton;
        ASSERT_EQ(released.size(), c.mSignals) << c.mButton;
        // The middle button leaves the spies empty, and first() must not be called on an empty
        // list.
        if (c.mSignals) {
            EXPECT_EQ(pressed.first().at(0).value<VNJournalThumbnail*>(), mThumbnail);
            EXPECT_EQ(pressed.first().at(1).toBool(), c.mLeft);
            EXPECT_EQ(pressed.first().at(2).value<Qt::KeyboardModifiers>(), Qt::ShiftModifier);
            EXPECT_EQ(released.first().at(1).toBool(), c.mLeft);
        }
    }

    // Unlike a press, a double click is reported for the middle button too. Its signal has no
    // left-click flag, so the modifiers are argument 1 here and argument 2 in the press.
    Send(QEvent::MouseButtonDblClick, Qt::MiddleButton, Qt::MiddleButton, Qt::ControlModifier);
    ASSERT_EQ(doubled.size(), 1);
    EXPECT_EQ(doubled.first().at(1).value<Qt::KeyboardModifiers>(), Qt::ControlModifier);

    // One pixel of movement with the button held starts a drag.
    Send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    // In a move event no button changes, hence NoButton; the held left button is found in the
    // buttons argument.
    QMouseEvent move(QEvent::MouseMove, QPoint(21, 30), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(mThumbnail, &move);
    EXPECT_EQ(dragged.size(), 1);

    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(3, 4), QPoint(300, 400));
    QApplication::sendEvent(mThumbnail, &request);
    ASSERT_EQ(menu.size(), 1);
    // The signal carries the global position, (300, 400), and not the one inside the thumbnail,
    // (3, 4).
    EXPECT_EQ(menu.first().at(1).toPoint(), QPoint(300, 400));
}

TEST_F(VNJournalThumbnailTest, AClickOnATextSelectsAnUnselectedThumbnailBeforeItsEditorOpens)
{
    ShowActive();
    // The handler below notes for each press whether the editor was already up, and then selects
    // the thumbnail. GetEditor is null until the first edit, so the pointer is tested before its
    // visibility.
    QList<bool> editorShownAtPress;
    QObject::connect(mThumbnail, &VNJournalThumbnail::thumbnailPressed,
        [&](VNJournalThumbnail*, bool leftClick, Qt::KeyboardModifiers) {
            EXPECT_TRUE(leftClick);
            editorShownAtPress << (mThumbnail->GetEditor() && mThumbnail->GetEditor()->isVisible());
            mThumbnail->SetSelected(true);
        });
    QTest::mouseClick(mThumbnail->GetTitleLabel(), Qt::MiddleButton);
    EXPECT_EQ(mThumbnail->GetEditor(), nullptr);
    QTest::mouseClick(mThumbnail->GetTitleLabel(), Qt::LeftButton);
    // Two clicks have left one entry: the middle click raised no press, and the left click raised
    // its press while the editor was not yet visible.
    EXPECT_EQ(editorShownAtPress, QList<bool>({ false }));
    ASSERT_NE(mThumbnail->GetEditor(), nullptr);
    EXPECT_TRUE(mThumbnail->GetEditor()->isVisible());
    EXPECT_TRUE(mThumbnail->IsEditingTitle());
    // Escape closes the editor but leaves the thumbnail selected, which the next click depends on.
    QTest::keyClick(mThumbnail->GetEditor(), Qt::Key_Escape);

    // On a selected thumbnail the click only opens the editor.
    QTest::mouseClick(mThumbnail->GetAnnotationLabel(), Qt::LeftButton);
    EXPECT_EQ(editorShownAtPress.size(), 1);
    EXPECT_TRUE(mThumbnail->GetEditor()->isVisible());
    EXPECT_FALSE(mThumbnail->IsEditingTitle());
}

TEST_F(VNJournalThumbnailTest, TitleEditsRaiseAChangeOnceAndOnlyWhenAcceptedWithANewText)
{
    ShowActive();
    // The three ways out of a title edit. Enter and a loss of focus accept the text, Escape drops
    // it; a change is announced only if the accepted text differs from the old one.
    enum class End { Enter, Escape, FocusLoss };
    const struct
    {
        const char* mName;
        const char* mTyped;
        End mEnd;
        bool mChanged;
    } cases[] = {
        { "Enter, new text", "Heating", End::Enter, true },
        { "Enter, same text", nullptr, End::Enter, false },
        { "Escape, new text", "Heating", End::Escape, false },
        { "focus loss, new text", "Heating", End::FocusLoss, true },
        { "focus loss, same text", nullptr, End::FocusLoss, false },
    };
    // A null mTyped leaves the opened text as it is, which gives the cases with the same text.
    for (const auto& c : cases) {
        // An accepted edit has stored Heating in the snapshot through the fixture's connection, so
        // the title is put back in both the snapshot and the label before each round.
        mSnapshot->mTitle = QStringLiteral("Cooling");
        mThumbnail->GetTitleLabel()->setText(mSnapshot->mTitle);
        // Beginning an edit on an unselected thumbnail would raise a press first; selected, it has
        // to raise none, which is checked at the end of the round.
        mThumbnail->SetSelected(true);
        QSignalSpy changed(mThumbnail, &VNJournalThumbnail::thumbnailTitleChanged);
        QSignalSpy pressed(mThumbnail, &VNJournalThumbnail::thumbnailPressed);
        mThumbnail->SlotBeginEditThumbnailTitle(true, Qt::NoModifier);
        ZTextEdit* editor = mThumbnail->GetEditor();
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(editor->hasFocus()) << c.mName;
        EXPECT_EQ(editor->toPlainText(), QStringLiteral("Cooling")) << c.mName;
        // The label is emptied while the editor lies at its position, so the old title cannot show
        // behind the typed one.
        EXPECT_TRUE(mThumbnail->GetTitleLabel()->text().isEmpty()) << c.mName;
        EXPECT_FALSE(editor->textCursor().hasSelection()) << c.mName;
        EXPECT_EQ(editor->pos(), mThumbnail->GetTitleLabel()->pos()) << c.mName;
        if (c.mTyped) {
            // The editor opens with nothing selected, so without this the typed word would be
            // added to Cooling and not replace it.
            editor->selectAll();
            QTest::keyClicks(editor, QString::fromLatin1(c.mTyped));
        }
        switch (c.mEnd) {
        case End::Enter:
            QTest::keyClick(editor, Qt::Key_Return);
            break;
        case End::Escape:
            QTest::keyClick(editor, Qt::Key_Escape);
            break;
        case End::FocusLoss:
            mElsewhere->setFocus(Qt::MouseFocusReason);
            break;
        }
        // The end of an edit hides the editor and does not delete it, so the pointer can still be
        // used here.
        EXPECT_FALSE(editor->isVisible()) << c.mName;
        EXPECT_TRUE(pressed.isEmpty()) << c.mName;
        ASSERT_EQ(changed.size(), c.mChanged ? 1 : 0) << c.mName;
        // The label was emptied for the edit, so in the unchanged cases this also shows that the
        // old title was put back.
        const QString shown = c.mChanged ? QString::fromLatin1(c.mTyped) : QStringLiteral("Cooling");
        if (c.mChanged)
            EXPECT_EQ(changed.first().at(1).toString(), shown) << c.mName;
        EXPECT_EQ(mThumbnail->GetTitleLabel()->text(), shown) << c.mName;
    }
}

TEST_F(VNJournalThumbnailTest, TheAnnotationAndItsEditorStayBelowTheDateAndInsideTheThumbnail)
{
    ShowActive();
    mThumbnail->SetSelected(true);
    QLabel* date = mThumbnail->GetDateLabel();
    QLabel* annotation = mThumbnail->GetAnnotationLabel();
    // Child geometry is given in the thumbnail's coordinates, so the rectangle to compare with
    // starts at (0, 0).
    const auto inside
        = [this](const QRect& rect) { return QRect(QPoint(), mThumbnail->size()).contains(rect); };
    // Layouts are applied through posted events; without running them the geometry read below
    // could still be the old one.
    QCoreApplication::processEvents();
    // The prompt, wider than the thumbnail on one line, wraps and is shown whole.
    ASSERT_GT(annotation->fontMetrics().horizontalAdvance(annotation->text()), annotation->width());
    EXPECT_TRUE(inside(annotation->geometry()));
    // A label at least as high as its text needs at its present width shows every wrapped line.
    EXPECT_GE(annotation->height(), annotation->heightForWidth(annotation->width()));
    // So do a long title and the date.
    mSnapshot->mTitle = QStringLiteral("Snapshot of Cooling curve, second try");
    mThumbnail->GetTitleLabel()->setText(mSnapshot->mTitle);
    mThumbnail->SetThumbnailWidth(100);
    QCoreApplication::processEvents();
    for (QLabel* label : { static_cast<QLabel*>(mThumbnail->GetTitleLabel()), date }) {
        EXPECT_TRUE(inside(label->geometry())) << qPrintable(label->text());
        EXPECT_GE(label->height(), label->heightForWidth(label->width())) << qPrintable(label->text());
    }

    // Clicked as a person clicks it.
    QTest::mouseClick(annotation, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    ZTextEdit* editor = mThumbnail->GetEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->isVisible());
    // Called on the freshly opened editor and again after typing, since the editor has to be moved
    // and resized as its text grows.
    const auto fits = [&] {
        EXPECT_GE(editor->y(), date->geometry().bottom()) << "over the date line";
        EXPECT_TRUE(inside(editor->geometry())) << "cut by the thumbnail";
        const int frames = 2 * editor->frameWidth();
        // The document's height is fractional and is rounded up, and the editor's frame takes its
        // width at the top and at the bottom. For example, a height of 40.2 with a frame of 1
        // needs 41 + 2 = 43.
        EXPECT_GE(editor->height(), int(std::ceil(editor->document()->size().height())) + frames)
            << "the typed text is cut";
        EXPECT_LE(editor->width(), mThumbnail->width());
    };
    fits();
    const int before = mThumbnail->height();
    QTest::keyClicks(editor, QStringLiteral("The water cooled from 80 to 35 degrees in ten minutes"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, QStringLiteral("second line"));
    fits();
    EXPECT_GT(mThumbnail->height(), before) << "the thumbnail grows with the typed lines";
    mElsewhere->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(inside(annotation->geometry()));
    EXPECT_GE(annotation->height(), annotation->heightForWidth(annotation->width()));
    EXPECT_GE(annotation->y(), date->geometry().bottom());
}

TEST_F(VNJournalThumbnailTest, AnAnnotationEditorIsMultiLineAndOpensOnThePromptFullySelected)
{
    ShowActive();
    mThumbnail->SetSelected(true);
    QSignalSpy changed(mThumbnail, &VNJournalThumbnail::thumbnailAnnotationChanged);
    const QString prompt = ZResourceManager::GetString(19014);
    mThumbnail->SlotBeginEditThumbnailAnnotation(true, Qt::NoModifier);
    ZTextEdit* editor = mThumbnail->GetEditor();
    ASSERT_NE(editor, nullptr);
    // With the whole prompt selected, the first typed character replaces it, so the prompt does
    // not end up in the user's text.
    EXPECT_EQ(editor->textCursor().selectedText(), prompt);
    EXPECT_EQ(editor->pos(), mThumbnail->GetAnnotationLabel()->pos());
    EXPECT_TRUE(mThumbnail->GetAnnotationLabel()->text().isEmpty());

    // Enter breaks the line; the edit ends with the focus leaving.
    QTest::keyClicks(editor, QStringLiteral("first"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, QStringLiteral("second"));
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(changed.isEmpty());
    // Return is taken by the text here, so moving the focus away is the way to accept an
    // annotation.
    mElsewhere->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.first().at(1).toString(), QStringLiteral("first\nsecond"));
    EXPECT_EQ(mThumbnail->GetAnnotationLabel()->text(), QStringLiteral("first\nsecond"));

    // A multi-line annotation keeps its label's height under the editor.
    mThumbnail->SlotBeginEditThumbnailAnnotation(true, Qt::NoModifier);
    EXPECT_FALSE(editor->textCursor().hasSelection());
    // The text is hidden but its one line break stays, so the label under the editor still
    // measures two lines.
    EXPECT_EQ(mThumbnail->GetAnnotationLabel()->text(), QStringLiteral("\n"));
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(mThumbnail->GetAnnotationLabel()->text(), QStringLiteral("first\nsecond"));
    EXPECT_EQ(changed.size(), 1);

    // The prompt as a title is a title like any other.
    mSnapshot->mTitle = prompt;
    mThumbnail->SlotBeginEditThumbnailTitle(true, Qt::NoModifier);
    // Only an annotation that shows the prompt opens fully selected; a title with the same words
    // does not.
    EXPECT_FALSE(editor->textCursor().hasSelection());
    QTest::keyClick(editor, Qt::Key_Escape);
}

} // namespace
