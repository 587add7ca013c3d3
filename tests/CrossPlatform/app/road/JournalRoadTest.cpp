// A teacher's journal, walked with the mouse: the sample opened from the File menu, its first page's
// tab clicked, a snapshot taken from the Journal menu and found in the journal's panel with its time;
// the snapshot opened by a double click shows the page; saved, then New, then opened again from the
// File menu, the journal shows it again with its time and its picture.
#include "tests/CrossPlatform/app/road/RoadFixture.h"
#include "tests/CrossPlatform/app/road/RoadInput.h"
#include "tests/support/PrintQString.h"

#include "CrossPlatform/app/OverLay.h"
#include "CrossPlatform/journal/VNJournal.h"
#include "CrossPlatform/journal/VNJournalSnapshotDialog.h"
#include "CrossPlatform/journal/VNJournalThumbnail.h"
#include "CrossPlatform/journal/VNJournalThumbnailFrame.h"
#include "CrossPlatform/workbook/WorkBookTabBar.h"
#include "CrossPlatform/workbook/WorkbookPageContentView.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextEdit.h"

#include <QApplication>
#include <QDate>
#include <QDialogButtonBox>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

namespace {

// Three places of a picture: its middle and two points a third in from opposite corners.
QList<QPoint> ThreePlaces(const QSize& size)
{
    return { QPoint(size.width() / 2, size.height() / 2), QPoint(size.width() / 3, size.height() / 3),
        QPoint(size.width() * 2 / 3, size.height() * 2 / 3) };
}

class JournalRoad : public RoadFixture
{
protected:
    // The journal's panel as it shows on screen; its one thumbnail, or null.
    VNJournalThumbnail* ShownThumbnail()
    {
        VNJournal* journal = Window()->GetJournal();
        if (!journal)
            return nullptr;
        if (!journal->isVisible())
            ChooseMenuEntry(*Window(), Action("mActionJournal"));
        EXPECT_TRUE(QTest::qWaitFor([journal] { return journal->isVisible(); }, 2000)) << "no journal shown";
        VNJournalThumbnailFrame* frame = journal->GetThumbnailFrame();
        return frame->GetThumbnailCount() == 1 ? frame->GetThumbnail(0) : nullptr;
    }
    // The picture the viewer shows after a double click on the thumbnail, and its title.
    QImage ViewedPicture(VNJournalThumbnail& thumbnail, QString& title)
    {
        QImage shown;
        mAsker->AnswerDialog(QStringLiteral("VNJournalSnapshotDialog"), [&](QDialog& dialog) {
            dialog.show();
            title = dialog.windowTitle();
            if (auto* picture = dialog.findChild<QLabel*>(QStringLiteral("SnapshotPicture")))
                shown = picture->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_ARGB32);
            return int(QDialog::Rejected);
        });
        DoubleClick(thumbnail.GetPictureLabel(), thumbnail.GetPictureLabel()->rect().center());
        // The window's dimming around the viewer fades out on the program's clock.
        OverLay* spotlight = Window()->findChild<OverLay*>();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                mClock->AdvanceMs(50);
                return !spotlight || !spotlight->isVisible();
            },
            2000))
            << "the window stays dimmed after the viewer closed";
        return shown;
    }
};

TEST_F(JournalRoad, ASnapshotOfTheFirstPageComesBackWithItsTimeAndPictureAfterSaveNewAndOpen)
{
    Window()->show();
    mAsker->AnswerFile(QStringLiteral("OpenExperiment"), mSample);
    ASSERT_TRUE(ChooseMenuEntry(*Window(), Action("mActionOpenExperiment")));
    ASSERT_GE(Pages().count(), 2) << "the sample experiment did not open";
    WorkBookTabBar* tabs = Pages().GetTabBar();
    ASSERT_NO_FATAL_FAILURE(ClickPageTab(1));
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(0).center());
    ASSERT_EQ(Pages().currentIndex(), 0) << "the first tab's click did not show its page";

    // The Journal menu's Take Snapshot; the snapshot menu's page-content choice shares its name.
    QAction* take = nullptr;
    for (QAction* action : Window()->findChildren<QAction*>(QStringLiteral("mActionSnapshot")))
        take = action->isCheckable() ? take : action;
    ASSERT_NE(take, nullptr);
    ASSERT_TRUE(ChooseMenuEntry(*Window(), take));
    VNJournalThumbnail* thumbnail = ShownThumbnail();
    ASSERT_NE(thumbnail, nullptr) << "the journal shows no snapshot";
    const QString time = thumbnail->GetDateLabel()->text();
    // The date as the program's English writes it: taken today, or just before midnight.
    const QDate today = QDate::currentDate();
    const QString englishDate = QStringLiteral("MM/dd/yyyy ");
    EXPECT_TRUE(time.startsWith(today.toString(englishDate))
        || time.startsWith(today.addDays(-1).toString(englishDate)))
        << time.toStdString();
    EXPECT_TRUE(thumbnail->isVisible());
    // Title, date and annotation prompt are read whole in the panel, none cut at its edge.
    for (QLabel* label :
        { thumbnail->GetTitleLabel(), thumbnail->GetDateLabel(), thumbnail->GetAnnotationLabel() }) {
        EXPECT_TRUE(QRect(QPoint(), thumbnail->size()).contains(label->geometry()))
            << qPrintable(label->text());
        EXPECT_GE(label->height(), label->heightForWidth(label->width())) << qPrintable(label->text());
    }

    // Opened, it shows the page as the page is drawn.
    WorkbookPageContentView* content = CurrentPage()->GetPageContent();
    ASSERT_NE(content, nullptr);
    const QImage page = content->RenderPage(QSize()).convertToFormat(QImage::Format_ARGB32);
    QString title;
    const QImage viewed = ViewedPicture(*thumbnail, title);
    ASSERT_EQ(viewed.size(), page.size()) << "the viewer showed no picture of the page";
    EXPECT_EQ(title, thumbnail->GetTitleLabel()->text());
    for (const QPoint& place : ThreePlaces(page.size()))
        EXPECT_EQ(viewed.pixel(place), page.pixel(place)) << place.x() << "," << place.y();

    const QString saved = mFolder.filePath(QStringLiteral("With Journal.vlm"));
    mAsker->AnswerFile(QStringLiteral("SaveExperimentAs"), saved);
    ASSERT_TRUE(ChooseMenuEntry(*Window(), Action("mActionSaveAs")));
    ASSERT_TRUE(QFileInfo::exists(saved)) << "the experiment was not saved";
    // Just saved: New asks nothing, and each experiment has a journal of its own.
    ASSERT_TRUE(ChooseMenuEntry(*Window(), Action("mActionNewExperiment")));
    ASSERT_NE(Window()->GetJournal(), nullptr);
    EXPECT_EQ(Window()->GetJournal()->GetThumbnailFrame()->GetThumbnailCount(), 0)
        << "a new experiment kept the old journal";

    mAsker->AnswerFile(QStringLiteral("OpenExperiment"), saved);
    ASSERT_TRUE(ChooseMenuEntry(*Window(), Action("mActionOpenExperiment")));
    thumbnail = ShownThumbnail();
    ASSERT_NE(thumbnail, nullptr) << "the saved journal did not come back";
    EXPECT_EQ(thumbnail->GetDateLabel()->text(), time);
    const QImage reopened = ViewedPicture(*thumbnail, title);
    ASSERT_EQ(reopened.size(), viewed.size());
    for (const QPoint& place : ThreePlaces(viewed.size()))
        EXPECT_EQ(reopened.pixel(place), viewed.pixel(place)) << place.x() << "," << place.y();
}

// The annotation under a snapshot, clicked and typed over in its place, stays when the edit ends with a
// click on the picture; Export from the Journal menu, its folder typed into the dialog, writes a web
// page that carries the typed annotation and a picture file beside it.
TEST_F(JournalRoad, AnAnnotationTypedInPlaceIsKeptAndTheExportedJournalCarriesIt)
{
    Window()->show();
    QAction* take = nullptr;
    for (QAction* action : Window()->findChildren<QAction*>(QStringLiteral("mActionSnapshot")))
        take = action->isCheckable() ? take : action;
    ASSERT_NE(take, nullptr);
    ASSERT_TRUE(ChooseMenuEntry(*Window(), take));
    VNJournalThumbnail* thumbnail = ShownThumbnail();
    ASSERT_NE(thumbnail, nullptr) << "the journal shows no snapshot";
    QLabel* annotation = thumbnail->GetAnnotationLabel();
    ASSERT_TRUE(QTest::qWaitFor([annotation] { return annotation->isVisible(); }, 2000));
    const QString prompt = annotation->text();

    QTest::mouseClick(annotation, Qt::LeftButton, Qt::NoModifier, annotation->rect().center());
    ZTextEdit* editor = thumbnail->GetEditor();
    ASSERT_NE(editor, nullptr) << "a click on the annotation opened no editor";
    ASSERT_TRUE(QTest::qWaitFor([editor] { return editor->isVisible() && editor->hasFocus(); }, 2000))
        << "the editor did not take the keys";
    const QString typed = QStringLiteral("Cart rolls 0.8 m down the ramp");
    QTest::keyClicks(editor, typed);
    QTest::mouseClick(thumbnail->GetPictureLabel(), Qt::LeftButton, Qt::NoModifier,
        thumbnail->GetPictureLabel()->rect().center());
    ASSERT_TRUE(QTest::qWaitFor([editor] { return !editor->isVisible(); }, 2000)) << "the edit did not end";
    // The prompt was selected when the edit opened, so the typing replaced it.
    EXPECT_EQ(annotation->text(), typed) << "the prompt read " << qPrintable(prompt);

    const QString folder = mFolder.filePath(QStringLiteral("Journal export"));
    ASSERT_TRUE(QDir().mkpath(folder));
    bool shown = false;
    mAsker->AnswerDialog(QStringLiteral("JournalExportDialog"), [&](QDialog& dialog) {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        shown = QTest::qWaitForWindowActive(&dialog, 2000);
        auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* box = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        if (!field || !box) {
            ADD_FAILURE() << "the dialog has no folder field or buttons";
            return int(QDialog::Rejected);
        }
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, folder);
        QPushButton* accept = box->button(QDialogButtonBox::Open) ? box->button(QDialogButtonBox::Open)
                                                                  : box->button(QDialogButtonBox::Save);
        if (!accept || !accept->isEnabled()) {
            ADD_FAILURE() << "the dialog's Export cannot be clicked";
            return int(QDialog::Rejected);
        }
        QTest::mouseClick(accept, Qt::LeftButton);
        EXPECT_EQ(static_cast<QFileDialog&>(dialog).selectedFiles(), QStringList { folder });
        return dialog.result();
    });
    mAsker->Answer(QStringLiteral("JournalExported"), ZAskButton::Ok);
    // The export button of the journal panel's tool bar.
    VNJournal* journal = Window()->GetJournal();
    auto* bar = journal->findChild<QToolBar*>(QStringLiteral("mMainToolBar"));
    auto* exportAction = journal->findChild<QAction*>(QStringLiteral("mActionExportJournal"));
    ASSERT_TRUE(bar && exportAction);
    QWidget* button = bar->widgetForAction(exportAction);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible() && button->isEnabled()) << "Export cannot be clicked";
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    ASSERT_TRUE(shown) << "Export showed no dialog, or it did not come to the front";
    ASSERT_EQ(mAsker->RequestsOf(QStringLiteral("JournalExported")).size(), 1) << "the export said nothing";

    QStringList pages;
    QStringList pictures;
    for (QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        (path.endsWith(QStringLiteral(".html")) ? pages : pictures) << path;
    }
    ASSERT_EQ(pages.size(), 1) << qPrintable(pages.join(QLatin1Char(' ')));
    EXPECT_TRUE(mAsker->RequestsOf(QStringLiteral("JournalExported"))
                    .first()
                    .mText.contains(QDir::toNativeSeparators(pages.first())))
        << "the message names another page";
    QFile page(pages.first());
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    EXPECT_TRUE(html.contains(typed)) << "the page lacks the typed annotation";
    EXPECT_FALSE(html.contains(prompt)) << "the page still holds the prompt";
    ASSERT_FALSE(pictures.isEmpty()) << "no picture beside the page";
    bool referenced = false;
    for (const QString& picture : pictures)
        referenced = referenced || html.contains(QFileInfo(picture).fileName());
    EXPECT_TRUE(referenced) << "the page shows none of the pictures written beside it";
}

} // namespace
