/*
 * Drives a page's content scene through tiling, saving and loading, template export, locking,
 * activation and context menus, and reads the outcome from item geometry and from what the test
 * boxes recorded. Each test works on mScene; those about loading also build a page element, by
 * saving a scene or by hand, and load it into a scene. Drags and menus are answered by a
 * ScriptedAsker, which has to exist before the scene asks. Some tests change registries or paths
 * that outlive them.
 */
#include "tests/CrossPlatform/workbook/scene/SceneFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "CrossPlatform/app/ApplicationPaths.h"
#include "framework/core/factory/NamedCreatorRegistry.h"

#include <QDir>
#include <QFileInfo>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>
#include <QTemporaryDir>

namespace {

TEST_F(SceneTest, DisplaysAddedOneAfterAnotherAreTiled)
{
    WorkbookItem* first = mScene->AddDisplay(VNTestBox::ClassName);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->geometry(), QRectF(15, 15, 970, 670));
    WorkbookItem* second = mScene->AddDisplay(VNTestBox::ClassName);
    WorkbookItem* third = mScene->AddDisplay(VNTestBox::ClassName);
    ASSERT_NE(third, nullptr);
    // Two columns share the content width of 970 less a gap of 15, which is 477.5 each; on the
    // grid of 5 that becomes 480 and 475, and the second column starts at 15 + 480 + 15 = 510.
    // Rows go the same way: 655 splits into 330 and 325, with the lower row at 360.
    EXPECT_EQ(first->geometry(), QRectF(15, 15, 480, 330));
    EXPECT_EQ(second->geometry(), QRectF(510, 15, 475, 330));
    EXPECT_EQ(third->geometry(), QRectF(15, 360, 480, 325));
    EXPECT_GT(third->zValue(), second->zValue());
    EXPECT_TRUE(Box(third)->mCalls.contains(QStringLiteral("OnCreatedByUser")));

    // An unknown kind changes nothing.
    EXPECT_EQ(mScene->AddDisplay(QStringLiteral("VNNoSuchDisplay")), nullptr);
    EXPECT_EQ(mScene->GetItems().size(), 3);
}

TEST_F(SceneTest, APageSavedAndLoadedKeepsItsItemsStackingAndRelativePlaces)
{
    WorkbookItem* low = mScene->AddDisplay(VNTestBox::ClassName);
    WorkbookItem* high = mScene->AddDisplay(VNTestBox::ClassName);
    Box(low)->mLabel = QStringLiteral("low");
    Box(high)->mLabel = QStringLiteral("high");
    QDomDocument doc;
    QDomElement page = SavePage(*mScene, doc);

    for (const QSizeF& size : { QSizeF(1000, 700), QSizeF(1500, 1000) }) {
        SCOPED_TRACE(size.width());
        auto loaded = MakeScene(size);
        loaded->Load(page);
        const QList<WorkbookItem*> items = loaded->GetItems(Qt::AscendingOrder);
        ASSERT_EQ(items.size(), 2);
        EXPECT_EQ(Box(items[0])->mLabel, "low");
        EXPECT_EQ(Box(items[1])->mLabel, "high");
        EXPECT_EQ(items[0]->zValue(), low->zValue());
        EXPECT_EQ(items[1]->zValue(), high->zValue());
        for (int i = 0; i < 2; ++i) {
            // Places are compared as fractions of the page, since the page sizes differ: an x of
            // 15 on the 1000 wide page is expected at 22.5 on the 1500 wide one, give or take 5.
            const QRectF was = (i == 0 ? low : high)->geometry();
            const QRectF now = items[i]->geometry();
            // Relative place and size within a grid step.
            EXPECT_NEAR(now.x() / size.width(), was.x() / 1000, 5 / size.width());
            EXPECT_NEAR(now.width() / size.width(), was.width() / 1000, 5 / size.width());
            EXPECT_NEAR(now.height() / size.height(), was.height() / 700, 5 / size.height());
        }
        EXPECT_FALSE(loaded->IsLoading());
    }
}

// A page fitted in half grid steps (640 x 427.5) ends its content off the grid: the tiles stay inside
// it, so a saved and reopened page puts every frame where it was.
TEST_F(SceneTest, TilesOfAPageEndingOffTheGridStayInsideAndComeBackInPlace)
{
    const QSizeF size(640, 427.5);
    mScene = MakeScene(size);
    for (int i = 0; i < 8; ++i)
        ASSERT_NE(mScene->AddDisplay(VNTestBox::ClassName), nullptr);
    const QRectF content(15, 15, 610, 397.5);
    QList<QRectF> frames;
    for (WorkbookItem* item : mScene->GetItems(Qt::AscendingOrder)) {
        frames << item->geometry();
        EXPECT_TRUE(content.contains(item->geometry())) << item->geometry().bottom();
    }
    QDomDocument doc;
    QDomElement page = SavePage(*mScene, doc);
    auto loaded = MakeScene(size);
    loaded->Load(page);
    QList<QRectF> reopened;
    for (WorkbookItem* item : loaded->GetItems(Qt::AscendingOrder))
        reopened << item->geometry();
    // The page size is the same on both sides, so there is no scaling and the frames are compared
    // exactly rather than within a grid step.
    EXPECT_EQ(reopened, frames);
}

TEST_F(SceneTest, LoadDropsUnknownKindsMapsTheOldImageNameAndCapsTheItemCount)
{
    // The image-analysis display stands in as a test box here.
    NamedCreatorRegistry::Instance().Register(
        QStringLiteral("VNImageAnalysis"), [] { return static_cast<QObject*>(new VNTestBox); });
    QDomDocument doc;
    // Three entries: a kind that is not registered, one with no GUID, and the old name
    // VNImageElement, whose content element already carries the name VNImageAnalysis. Only the
    // last yields an item, and its label shows that the content was read too.
    QDomElement page = ParsePage(doc,
        "<WorkbookPage><WorkbookItem GUID='VNNoSuchDisplay'/><WorkbookItem/>"
        "<WorkbookItem GUID='VNImageElement'><VNImageAnalysis><Label "
        "Text='old'/></VNImageAnalysis></WorkbookItem>"
        "</WorkbookPage>");
    mScene->Load(page);
    const QList<WorkbookItem*> items = mScene->GetItems();
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0]->GetContentClassName(), "VNImageAnalysis");
    EXPECT_EQ(Box(items[0])->mLabel, "old");

    QDomDocument big;
    QDomElement many = big.createElement(QStringLiteral("WorkbookPage"));
    big.appendChild(many);
    // More items than a page accepts, so Load must stop at MaxLoadedItems rather than create them
    // all.
    for (int i = 0; i < 100000; ++i) {
        QDomElement item = big.createElement(QStringLiteral("WorkbookItem"));
        item.setAttribute(QStringLiteral("GUID"), VNTestBox::ClassName);
        many.appendChild(item);
    }
    auto capped = MakeScene(QSizeF(1000, 700));
    LogCapture log;
    capped->Load(many);
    EXPECT_EQ(capped->GetItems().size(), WorkbookPageContentScene::MaxLoadedItems);
    EXPECT_TRUE(log.Contains(QStringLiteral("the rest are dropped")));
}

TEST_F(SceneTest, TemplatePicturesStayInsideTheUserTemplateFolder)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("templates")));
    const QString folder = root.path() + QStringLiteral("/templates/");
    struct Case
    {
        const char* mType;
        const char* mPicture; // empty: refused
    };
    // Only the last suffix is replaced, so a.b.xml gives a.b.png, while lab just gains one. Names
    // that hold a path separator of either kind are refused.
    const Case cases[] = { { "lab", "lab.png" }, { "a.b.xml", "a.b.png" }, { "../x", "" }, { "sub/x", "" },
        { "..\\x", "" }, { "", "" } };
    mScene->AddDisplay(VNTestBox::ClassName);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mType);
        EXPECT_EQ(WorkbookPageContentScene::TemplateImageName(QString::fromUtf8(c.mType)),
            QString::fromUtf8(c.mPicture));
    }
    // The folder comes from the application paths, beside the program.
    const QString before = GetApplicationPaths().GetFolder(ApplicationPaths::UserDefinedTemplates);
    GetApplicationPaths().SetFolderBesideProgram(ApplicationPaths::UserDefinedTemplates,
        QDir(GetApplicationPaths().GetApplicationDirectory()).relativeFilePath(folder));
    const QString templates = GetApplicationPaths().GetFolder(ApplicationPaths::UserDefinedTemplates);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mType);
        QDomDocument doc;
        QDomElement element = doc.createElement(QStringLiteral("PageTemplate"));
        element.setAttribute(QStringLiteral("Type"), QString::fromUtf8(c.mType));
        const bool refused = !*c.mPicture;
        EXPECT_EQ(mScene->SaveAsPageTemplate(element), !refused);
        EXPECT_EQ(element.firstChildElement(QStringLiteral("Image")).attribute(QStringLiteral("FileName")),
            QString::fromUtf8(c.mPicture));
        if (!refused) {
            EXPECT_TRUE(QFileInfo::exists(QDir(templates).filePath(QString::fromUtf8(c.mPicture))));
            const QDomElement entry
                = element.firstChildElement(QStringLiteral("DisplayElements")).firstChildElement();
            EXPECT_EQ(entry.attribute(QStringLiteral("Type")), VNTestBox::ClassName);
        }
    }
    // Nothing beside the template folder.
    EXPECT_EQ(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList { QStringLiteral("templates") });
    // QDir sorts by name by default, which puts a.b.png first. A picture written for ../x would
    // have landed in the root folder listed above.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), (QStringList { "a.b.png", "lab.png" }));
    // The application paths outlive this test, so the folder is set again for the tests that
    // follow.
    GetApplicationPaths().SetFolderBesideProgram(ApplicationPaths::UserDefinedTemplates, before);
}

TEST_F(SceneTest, ALockedPageRefusesGeometryChangesAndDrags)
{
    WorkbookItem* item = mScene->AddDisplay(VNTestBox::ClassName);
    ScriptedAsker asker;
    // The left button went down at (100, 100) and the cursor is now 40 to the right, far enough to
    // count as a drag; the unlocked case below confirms that.
    QGraphicsSceneMouseEvent move(QEvent::GraphicsSceneMouseMove);
    move.setButtons(Qt::LeftButton);
    move.setButtonDownScenePos(Qt::LeftButton, QPointF(100, 100));
    move.setScenePos(QPointF(140, 100));

    mScene->SetLocked(true);
    EXPECT_TRUE(Box(item)->mLocked);
    const QRectF before = item->geometry();
    mScene->SetItemGeometry(item, QRectF(100, 100, 200, 200));
    EXPECT_EQ(item->geometry(), before);
    mScene->StartItemDrag(item, &move);
    EXPECT_TRUE(asker.Requests().isEmpty());

    mScene->SetLocked(false);
    EXPECT_FALSE(Box(item)->mLocked);
    // The scripted answer stands for a drag that ends without a drop; the item has to be at full
    // opacity afterwards.
    asker.AnswerDrag(QStringLiteral("WorkbookItemDrag"), Qt::IgnoreAction);
    mScene->StartItemDrag(item, &move);
    EXPECT_EQ(asker.Requests().size(), 1);
    EXPECT_EQ(item->opacity(), 1.0);
    // A right-button drag only shows the tool bar.
    move.setButtons(Qt::RightButton);
    mScene->StartItemDrag(item, &move);
    EXPECT_EQ(asker.Requests().size(), 1);
}

TEST_F(SceneTest, PageActivationAndRemovalReachTheDisplays)
{
    WorkbookItem* item = mScene->AddDisplay(VNTestBox::ClassName);
    VNTestBox* box = Box(item);
    // Adding the display has already recorded calls such as OnCreatedByUser, which would stand in
    // front of the sequence compared below.
    box->mCalls.clear();
    mScene->ActivatePage();
    mScene->DeactivatePage(false);
    // The data options tell the display to stop taking new runs while its page is hidden.
    EXPECT_FALSE(box->mRespond);
    mScene->ActivatePage();
    EXPECT_TRUE(box->mRespond);
    mScene->DeactivatePage(true);
    mScene->NotifyPageRemoved();
    mScene->NotifyPageInserted();
    // This reference keeps the item alive through RemoveItem, so that it and its box can still be
    // read afterwards.
    QExplicitlySharedDataPointer<WorkbookItem> keep(item);
    mScene->RemoveItem(item);
    // The first six entries match the six page calls above in order; the last two come from
    // RemoveItem, with OnItemRemoved at the end.
    EXPECT_EQ(box->mCalls,
        (QStringList { "PageShown", "PageHidden", "PageShown", "PageHidden", "OnPageRemoved",
            "OnPageInserted", "SetCurveFitEditor", "OnItemRemoved" }));
    EXPECT_TRUE(mScene->GetItems().isEmpty());
    EXPECT_EQ(item->scene(), nullptr);
}

TEST_F(SceneTest, MarginsFollowTheMasterPageAndTheSwitch)
{
    // The second argument makes a master page, which starts without margins, unlike the fixture's
    // page.
    WorkbookPageContentScene master(nullptr, true);
    EXPECT_FALSE(master.MarginsEnabled());
    EXPECT_TRUE(mScene->MarginsEnabled());
    mScene->EnableMargins(false);
    EXPECT_EQ(mScene->ContentRect(), mScene->sceneRect());
}

} // namespace

namespace {

TEST_F(SceneTest, TheContextMenuOffersTheTopItemUnlessItsKindIsClosedOnALockedPage)
{
    WorkbookItem* item = mScene->AddDisplay(VNTestBox::ClassName);
    // A lone display covers 15 to 985 across and 15 to 685 down, so its centre is on the item,
    // while (5, 5) falls in the page margin beside it.
    const QPointF onItem = item->geometry().center();
    struct Case
    {
        bool mLocked;
        QPointF mPoint;
        QStringList mSections;
    };
    const Case cases[] = {
        { false, onItem,
            { "WorkbookPageContentScene", "VNTestBox", "VNDataOptionsProperty", "StandardWorkbookItem" } },
        { false, QPointF(5, 5), { "WorkbookPageContentScene" } },
        // The test display's kind is not selectable on a locked page: only the page's own commands.
        { true, onItem, { "WorkbookPageContentScene" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mLocked);
        mScene->SetLocked(c.mLocked);
        ScriptedAsker asker;
        QStringList sections;
        // The answer collects the texts of the menu's actions and picks none, so no command runs.
        asker.AnswerMenu(QStringLiteral("PagePropertyContextMenu"), [&sections](QMenu& menu) {
            for (QAction* action : menu.actions())
                sections << action->text();
            return nullptr;
        });
        QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
        event.setScenePos(c.mPoint);
        // Qt events start out accepted; ignoring this one first makes the later check prove that
        // the scene accepted it.
        event.ignore();
        mScene->ShowContextMenu(&event);
        EXPECT_TRUE(event.isAccepted());
        EXPECT_EQ(sections, c.mSections);
    }
    // Off the page: no menu.
    ScriptedAsker asker;
    QGraphicsSceneContextMenuEvent outside(QEvent::GraphicsSceneContextMenu);
    // This point lies left of the scene, whose x starts at 0.
    outside.setScenePos(QPointF(-20, 5));
    outside.ignore();
    mScene->ShowContextMenu(&outside);
    EXPECT_TRUE(asker.Requests().isEmpty());
}

} // namespace
