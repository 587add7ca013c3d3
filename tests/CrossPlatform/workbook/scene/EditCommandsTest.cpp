/*
 * Checks the page's edit commands: copy, cut, paste, stacking order, the Delete key, and the
 * enabling of the main window's clipboard actions. Tests select boxes, emit a scene signal or send
 * the scene an event, and then read the clipboard, the items, the undo stack or the actions. Copy
 * writes XML under a PasteRoot element, which paste reads back, so most checks meet in that
 * format. Clipboard, clipboard manager and undo stack are shared by the whole process, which is
 * why the fixture resets them around each test.
 */
#include "tests/CrossPlatform/app/ProgramDocumentServices.h"
#include "tests/CrossPlatform/workbook/scene/SceneFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZClipboardManager.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZLineEdit.h"
#include "framework/constants/DisplayConstants.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QGraphicsRectItem>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QTest>

namespace {

// Two boxes on the page at known places and stacking, with the main window's clipboard actions.
class EditCommandsTest : public SceneTest
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(LoadShippedEnglishStrings());
        // The manager gets pointers to the fixture's own actions, so it must not outlive the
        // fixture; TearDown destroys it while they still exist.
        ZClipboardManager::Instance()->SetActions(&mCut, &mCopy, &mPaste);
        // The clipboard belongs to the application and could still hold what an earlier test put
        // there.
        QApplication::clipboard()->clear();
        mFirst = mScene->AddDisplay(VNTestBox::ClassName);
        mSecond = mScene->AddDisplay(VNTestBox::ClassName);
        mScene->SetItemGeometry(mFirst, QRectF(100, 100, 200, 150));
        mScene->SetItemGeometry(mSecond, QRectF(400, 300, 200, 150));
        mFirst->setZValue(0.5);
        mSecond->setZValue(-2);
        mScene->clearSelection();
        // Cleared last, so that the undo index counts the steps of the test itself and not the two
        // insertions above.
        ZUndoStack::Instance()->Clear();
    }
    void TearDown() override
    {
        QApplication::clipboard()->clear();
        ZClipboardManager::DestroyInstance();
        SceneTest::TearDown();
    }
    // Emits one of the page's command signals. The callers check the outcome right after it, with
    // no event loop in between.
    void Run(void (WorkbookPageContentScene::*signal)()) { (mScene.get()->*signal)(); }
    // Parses the page's own clipboard format. With no mime data or unreadable XML the failure is
    // recorded and the caller gets an incomplete or empty document, in which CountItems finds
    // nothing or too little.
    static QDomDocument ClipboardDocument()
    {
        const QMimeData* mime = QApplication::clipboard()->mimeData();
        QDomDocument doc;
        EXPECT_TRUE(mime && doc.setContent(mime->data(DisplayMimeFormats::ItemCutCopyPasteFormat)));
        return doc;
    }
    // Counts direct children of the root with the item tag; deeper elements and other tags do not
    // count.
    static int CountItems(const QDomDocument& doc)
    {
        int n = 0;
        for (QDomElement e = doc.documentElement().firstChildElement(); !e.isNull();
             e = e.nextSiblingElement())
            n += e.tagName() == QLatin1String("WorkbookItem") ? 1 : 0;
        return n;
    }
    // A "PasteRoot" of count copies of the element text.
    static QByteArray PasteRoot(const QString& element, int count)
    {
        // A count of 0 gives a root without items, which is still valid content for the clipboard
        // format.
        QString xml = QStringLiteral("<PasteRoot>");
        for (int i = 0; i < count; ++i)
            xml += element;
        return (xml + QStringLiteral("</PasteRoot>")).toUtf8();
    }

    QAction mCut { QStringLiteral("Cut") };
    QAction mCopy { QStringLiteral("Copy") };
    QAction mPaste { QStringLiteral("Paste") };
    WorkbookItem* mFirst = nullptr;
    WorkbookItem* mSecond = nullptr;
};

TEST_F(EditCommandsTest, CopyWritesOneElementPerItemAndAPictureOnlyForASingleItem)
{
    mFirst->setSelected(true);
    mSecond->setSelected(true);
    Run(&WorkbookPageContentScene::SignalCopy);
    // The document is taken now because the next copy replaces the clipboard's content.
    QDomDocument two = ClipboardDocument();
    EXPECT_EQ(two.documentElement().tagName(), "PasteRoot");
    EXPECT_EQ(CountItems(two), 2);
    EXPECT_EQ(two.documentElement().firstChildElement().attribute("GUID"), VNTestBox::ClassName);
    EXPECT_FALSE(QApplication::clipboard()->mimeData()->hasImage());

    mScene->clearSelection();
    mFirst->setSelected(true);
    Run(&WorkbookPageContentScene::SignalCopy);
    EXPECT_EQ(CountItems(ClipboardDocument()), 1);
    // The picture has the box's own size, 200 by 150, so pixel (0, 75) lies on the left border and
    // (100, 75) in the middle of the box.
    const QImage image = qvariant_cast<QImage>(QApplication::clipboard()->mimeData()->imageData());
    ASSERT_EQ(image.size(), QSize(200, 150));
    // The selection is back and its frame is not in the picture: the box's own border is.
    EXPECT_TRUE(mFirst->isSelected());
    ASSERT_FALSE(mScene->GetSelectionEditors().isEmpty());
    EXPECT_EQ(image.pixelColor(0, 75), QColor(0x11, 0x11, 0x11));
    EXPECT_EQ(image.pixelColor(100, 75), QColor(Qt::white));
}

TEST_F(EditCommandsTest, ACopyPictureOfAHugeItemIsScaledDown)
{
    // The page is enlarged first, since the item alone is ten times as wide as the fixture's usual
    // page.
    mScene->setSceneRect(0, 0, 20000, 9000);
    mFirst->setGeometry(QRectF(0, 0, 10000, 4000));
    mFirst->setSelected(true);
    // This mime data never reaches the clipboard, so the test has to own it.
    std::unique_ptr<QMimeData> mime(mScene->MakeCopyMimeData());
    // The longer side is brought down to 2048 and the other follows: 4000 * 2048 / 10000 = 819.2,
    // cut to 819.
    EXPECT_EQ(qvariant_cast<QImage>(mime->imageData()).size(), QSize(2048, 819));
}

TEST_F(EditCommandsTest, PasteMakesOneStepPerItemOverTheOriginalsWithTheirStacking)
{
    mFirst->setSelected(true);
    mSecond->setSelected(true);
    Run(&WorkbookPageContentScene::SignalCopy);
    Run(&WorkbookPageContentScene::SignalPaste);

    ASSERT_EQ(mScene->GetItemCount(), 4);
    // Two pasted items make two steps; the copy before them recorded none.
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), 2);
    EXPECT_TRUE(mScene->selectedItems().isEmpty());
    // The order of the pasted items is left open: geometries and z-values are collected and then
    // looked up.
    QList<QRectF> placed;
    QList<double> stacking;
    for (WorkbookItem* item : mScene->GetItems())
        if (item != mFirst && item != mSecond) {
            placed << item->geometry();
            stacking << item->zValue();
        }
    EXPECT_TRUE(placed.contains(mFirst->geometry()));
    EXPECT_TRUE(placed.contains(mSecond->geometry()));
    EXPECT_TRUE(stacking.contains(0.5));
    EXPECT_TRUE(stacking.contains(-2));

    ZUndoStack::Instance()->Undo();
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(mScene->GetItemCount(), 2);
}

TEST_F(EditCommandsTest, CutCopiesAndDeletesInOneStepAndUndoBringsTheItemBack)
{
    mFirst->setSelected(true);
    Run(&WorkbookPageContentScene::SignalCut);
    EXPECT_EQ(CountItems(ClipboardDocument()), 1);
    EXPECT_EQ(mScene->GetItems(), QList<WorkbookItem*>({ mSecond }));
    // Although a cut both copies and deletes, a single undo has to bring the item back.
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), 1);
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(mScene->GetItemCount(), 2);
}

TEST_F(EditCommandsTest, PasteOfOutsideTextIsBoundedAndHarmless)
{
    // Position and Size are fractions of the page, so 5 and 40 mean five and forty page widths,
    // and 1e308 is close to the largest double.
    const QString box = QStringLiteral("<WorkbookItem GUID=\"VNTestBox\"><Position X=\"5\" Y=\"0.1\"/>"
                                       "<Size Width=\"40\" Height=\"1e308\"/></WorkbookItem>");
    // Each row gives the text and the number of items it may make. The broken, foreign or unknown
    // inputs make none, and the long list is cut off at the page's own limit instead of being
    // refused.
    const struct
    {
        const char* mName;
        QByteArray mXml;
        int mMade;
    } cases[] = {
        { "two hundred items", PasteRoot(box, 200), WorkbookPageContentScene::MaxPastedItems },
        { "not XML", "<PasteRoot><WorkbookItem", 0 },
        { "another root", "<WorkbookPage><WorkbookItem GUID=\"VNTestBox\"/></WorkbookPage>", 0 },
        { "unknown kind", PasteRoot("<WorkbookItem GUID=\"NoSuchDisplay\"/>", 3), 0 },
        { "no kind", PasteRoot("<WorkbookItem/>", 1), 0 },
        { "huge attribute", PasteRoot("<WorkbookItem GUID=\"" + QString(100000, 'x') + "\"/>", 1), 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        // A capture of its own for each row, so that the message about the cut-off list is not
        // found again in the rows after it.
        LogCapture log;
        // Items pile up over the rows, so the count is taken anew each time.
        const int before = mScene->GetItemCount();
        EXPECT_EQ(mScene->PasteItems(c.mXml), c.mMade);
        EXPECT_EQ(mScene->GetItemCount(), before + c.mMade);
        EXPECT_EQ(log.Contains(QStringLiteral("items; the first")),
            c.mMade == WorkbookPageContentScene::MaxPastedItems);
    }
    // A pasted X of 5 and Width of 40 page widths still lands on the page.
    for (WorkbookItem* item : mScene->GetItems())
        EXPECT_TRUE(mScene->sceneRect().contains(item->geometry()));

    // A clipboard of another program's format pastes nothing.
    auto* foreign = new QMimeData;
    foreign->setText(QStringLiteral("<PasteRoot/>"));
    // The clipboard takes ownership of the mime object.
    QApplication::clipboard()->setMimeData(foreign);
    const int before = mScene->GetItemCount();
    Run(&WorkbookPageContentScene::SignalPaste);
    EXPECT_EQ(mScene->GetItemCount(), before);
}

// Front goes 0.001 above the highest z-value on the page, the item's own included, but not below
// 0; back mirrors this. For 0.5 and 3 that gives 3.001, and for 7 and 2 it gives 7.001. For -4 and
// -2 the step would reach -1.999, so the result is 0; for 4 and 2 going back, 1.999 likewise
// becomes 0.
TEST_F(EditCommandsTest, BringToFrontAndSendToBackStepPastTheOthersOrStopAtZero)
{
    const struct
    {
        const char* mName;
        double mFirstZ;
        double mSecondZ;
        void (WorkbookPageContentScene::*mCommand)();
        double mExpected;
    } cases[] = {
        { "front over positive", 0.5, 3, &WorkbookPageContentScene::SignalBringToFront, 3.001 },
        { "front over all negative", -4, -2, &WorkbookPageContentScene::SignalBringToFront, 0 },
        { "front of the topmost", 7, 2, &WorkbookPageContentScene::SignalBringToFront, 7.001 },
        { "back under negative", 0.5, -2, &WorkbookPageContentScene::SignalSendToBack, -2.001 },
        { "back under all positive", 4, 2, &WorkbookPageContentScene::SignalSendToBack, 0 },
    };
    // The commands act on the selection, which stays the same for all rows.
    mFirst->setSelected(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        mFirst->setZValue(c.mFirstZ);
        mSecond->setZValue(c.mSecondZ);
        Run(c.mCommand);
        // Sums with 0.001 are not exact in binary, hence the tolerance.
        EXPECT_NEAR(mFirst->zValue(), c.mExpected, 1e-12);
    }
    // Changes of stacking are not recorded for undo.
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), 0);
}

TEST_F(EditCommandsTest, TheDeleteKeyAsksFirstAndIgnoresOtherGraphicsItems)
{
    ScriptedAsker asker;
    auto* other = new QGraphicsRectItem(0, 0, 10, 10);
    other->setFlag(QGraphicsItem::ItemIsSelectable);
    // The scene owns the rectangle from here on. It is selected but is no workbook item, so
    // GetItemCount stays at 2 and the key finds nothing to delete.
    mScene->addItem(other);
    other->setSelected(true);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(mScene.get(), &key);
    EXPECT_TRUE(asker.Requests().isEmpty());
    EXPECT_EQ(mScene->GetItemCount(), 2);

    mFirst->setSelected(true);
    // Cancel leaves the items alone; the same question is then asked again and answered with Ok,
    // which makes the two requests counted below.
    asker.Answer(QStringLiteral("DeleteDisplays"), ZAskButton::Cancel);
    QApplication::sendEvent(mScene.get(), &key);
    EXPECT_EQ(mScene->GetItemCount(), 2);

    asker.Answer(QStringLiteral("DeleteDisplays"), ZAskButton::Ok);
    QApplication::sendEvent(mScene.get(), &key);
    EXPECT_EQ(mScene->GetItems(), QList<WorkbookItem*>({ mSecond }));
    EXPECT_EQ(asker.RequestsOf(QStringLiteral("DeleteDisplays")).size(), 2);
    // The cancelled attempt recorded nothing, so the confirmed deletion is the first step.
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), 1);

    // Locked, the key does nothing and asks nothing.
    mSecond->setSelected(true);
    mScene->SetLocked(true);
    QApplication::sendEvent(mScene.get(), &key);
    EXPECT_EQ(mScene->GetItemCount(), 1);
}

TEST_F(EditCommandsTest, APopupKeepsSelectionAndTargetAnotherWindowOnlyTheSelection)
{
    // Copy being enabled stands for the page being the target of the edit actions. A popup keeps
    // selection and target; another window or the menu bar keeps the selection alone; Tab gives up
    // both.
    const struct
    {
        Qt::FocusReason mReason;
        bool mSelectionKept;
        bool mTargetKept;
    } cases[] = {
        { Qt::PopupFocusReason, true, true },
        { Qt::ActiveWindowFocusReason, true, false },
        { Qt::MenuBarFocusReason, true, false },
        { Qt::TabFocusReason, false, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mReason);
        mFirst->setSelected(true);
        // Focus comes in again for each row, since the row before may have taken the target away.
        QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
        QApplication::sendEvent(mScene.get(), &in);
        ASSERT_TRUE(mCopy.isEnabled());
        QFocusEvent out(QEvent::FocusOut, c.mReason);
        QApplication::sendEvent(mScene.get(), &out);
        EXPECT_EQ(mFirst->isSelected(), c.mSelectionKept);
        EXPECT_EQ(mCopy.isEnabled(), c.mTargetKept);
    }
    // An item giving up the focus of its children makes the page the target again.
    ASSERT_FALSE(mCopy.isEnabled());
    // Tab, the last row, left nothing selected and Copy disabled. No focus event follows, so it is
    // the change of selection that enables the action again.
    mFirst->setSelected(true);
    mFirst->setSelected(false);
    mSecond->setSelected(true);
    EXPECT_TRUE(mCopy.isEnabled());
}

// A window with an edit beside a view of the scene: the main window's actions follow the focus.
TEST_F(EditCommandsTest, TheEditActionsFollowTheFocus)
{
    // On the stack, so that the window and the view in it are gone before TearDown lets go of the
    // scene.
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* edit = new ZLineEdit(QStringLiteral("12.5"), &window);
    auto* view = new QGraphicsView(mScene.get(), &window);
    layout->addWidget(edit);
    layout->addWidget(view);
    window.show();
    window.activateWindow();
    // Widgets receive real focus events only in an active window, so the rows below would mean
    // nothing without this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, 2000));
    auto* mime = new QMimeData;
    // An empty root in the page's format is enough to allow a paste on the page, while it offers
    // the edit no text. The Paste column therefore depends on the focus and the lock alone.
    mime->setData(DisplayMimeFormats::ItemCutCopyPasteFormat, PasteRoot(QString(), 0));
    QApplication::clipboard()->setMimeData(mime);

    enum Focus { Edit, ReadOnlyEdit, Scene, LockedScene };
    const struct
    {
        Focus mFocus;
        bool mCut;
        bool mCopy;
        bool mPaste;
    } cases[] = {
        { Edit, true, true, false },
        { ReadOnlyEdit, false, true, false },
        { Scene, true, true, true },
        { LockedScene, false, true, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mFocus);
        edit->setReadOnly(c.mFocus == ReadOnlyEdit);
        mScene->SetLocked(c.mFocus == LockedScene);
        mScene->clearSelection();
        // Takes the focus off the edit or the view first. Two neighbouring rows use the same
        // widget, and setFocus on a widget that already has the focus sends no event, so the new
        // read-only or locked state would go unnoticed.
        window.setFocus();
        if (c.mFocus == Edit || c.mFocus == ReadOnlyEdit) {
            edit->setFocus();
            // Cut and Copy need selected text here, as they need a selected item in the other
            // branch.
            edit->selectAll();
        } else {
            view->setFocus();
            mFirst->setSelected(true);
        }
        EXPECT_EQ(mCut.isEnabled(), c.mCut);
        EXPECT_EQ(mCopy.isEnabled(), c.mCopy);
        EXPECT_EQ(mPaste.isEnabled(), c.mPaste);
    }
}

} // namespace
