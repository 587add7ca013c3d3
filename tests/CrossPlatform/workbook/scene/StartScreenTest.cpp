// The layers a page scene makes with itself, and when its start screen shows.
#include "tests/CrossPlatform/workbook/scene/SceneFixture.h"

#include "CrossPlatform/app/ApplicationPaths.h"
#include "CrossPlatform/workbook/WorkbookPageDropTargetLayer.h"
#include "CrossPlatform/workbook/WorkbookPageDynamicEditor.h"
#include "CrossPlatform/workbook/WorkbookPageEmptyStartup.h"
#include "framework/core/language/ZResourceManager.h"

#include <QDir>
#include <QGraphicsSceneDragDropEvent>
#include <QMimeData>

#include <limits>

namespace {

// A drag entering or leaving the scene with data of the one format.
void SendDrag(QGraphicsScene& scene, QEvent::Type type, const QString& format,
    Qt::MouseButtons buttons = Qt::LeftButton)
{
    // The event keeps only a pointer to the data. Both can live on the stack because sendEvent
    // returns after the scene has handled the event; a posted event would outlive them.
    QMimeData data;
    data.setData(format, QByteArray("x"));
    QGraphicsSceneDragDropEvent event(type);
    event.setMimeData(&data);
    event.setButtons(buttons);
    event.setScenePos(QPointF(500, 350));
    event.setPossibleActions(Qt::CopyAction);
    event.setProposedAction(Qt::CopyAction);
    QCoreApplication::sendEvent(&scene, &event);
}

} // namespace

TEST_F(SceneTest, TheLayersCoverTheSceneAboveAndBelowTheItemsAndAreNoItemsOfThePage)
{
    // Kept as a float because the layers use the float limit: widened to the qreal of zValue() it
    // still compares exactly, while the double limit would not match.
    const float largest = std::numeric_limits<float>::max();
    // These three are ASSERTs because the lines below dereference the pointers.
    ASSERT_NE(mScene->GetDropTargetLayer(), nullptr);
    ASSERT_NE(mScene->GetDynamicEditor(), nullptr);
    ASSERT_NE(mScene->GetStartScreen(), nullptr);
    EXPECT_EQ(mScene->GetDropTargetLayer()->type(), QGraphicsItem::UserType + 4);
    EXPECT_EQ(mScene->GetDynamicEditor()->type(), QGraphicsItem::UserType + 5);
    EXPECT_EQ(mScene->GetDropTargetLayer()->zValue(), largest);
    EXPECT_EQ(mScene->GetStartScreen()->zValue(), largest);
    EXPECT_EQ(mScene->GetDynamicEditor()->zValue(), -largest);
    EXPECT_TRUE(mScene->GetDynamicEditor()->acceptHoverEvents());

    // Changes the rectangle after the layers were made, so they have to follow the scene rather
    // than keep the 1000 x 700 of SetUp.
    mScene->setSceneRect(QRectF(0, 0, 800, 600));
    EXPECT_EQ(mScene->GetDropTargetLayer()->boundingRect(), QRectF(0, 0, 800, 600));
    EXPECT_EQ(mScene->GetDynamicEditor()->boundingRect(), QRectF(0, 0, 800, 600));
    EXPECT_EQ(mScene->GetStartScreen()->boundingRect(), QRectF(0, 0, 800, 600));

    // The layers are not workbook items: tiling, saving and menus never see them.
    EXPECT_TRUE(mScene->GetItems().isEmpty());
    WorkbookItem* item = mScene->AddDisplay(VNTestBox::ClassName);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(mScene->GetItems(), QList<WorkbookItem*> { item });
    EXPECT_TRUE(mScene->ContainsItemAt(item->geometry().center()));
}

TEST_F(SceneTest, TheStartScreenShowsExactlyWhileThePageIsEmpty)
{
    WorkbookPageEmptyStartup* start = mScene->GetStartScreen();
    // The two checks differ: IsHidden tells whether the start screen is held back, for instance by
    // an item on the page, while isVisible also turns false when the page is locked or the start
    // screen is switched off.
    EXPECT_FALSE(start->IsHidden());
    EXPECT_TRUE(start->isVisible());

    ASSERT_NE(mScene->AddDisplay(VNTestBox::ClassName), nullptr);
    EXPECT_TRUE(start->IsHidden());
    EXPECT_FALSE(start->isVisible());
    // SetUp starts with a fresh undo stack, so the one step to undo is the display just added.
    ZUndoStack::Instance()->Undo();
    EXPECT_TRUE(mScene->GetItems().isEmpty());
    EXPECT_FALSE(start->IsHidden());
    EXPECT_TRUE(start->isVisible());

    // Switched off it stays hidden; switched on again it follows the page.
    mScene->SetStartScreenEnabled(false);
    EXPECT_FALSE(start->isVisible());
    mScene->SetStartScreenEnabled(true);
    EXPECT_TRUE(start->isVisible());

    // Loading releases it for a page without items and keeps it hidden for a page with one.
    QDomDocument doc;
    // No display has this GUID, so loading makes no item from the element and the page still
    // counts as empty.
    QDomElement empty = ParsePage(doc, "<WorkbookPage><WorkbookItem GUID='VNNoSuchDisplay'/></WorkbookPage>");
    mScene->SetStartScreenEnabled(false);
    mScene->Load(empty);
    EXPECT_FALSE(start->IsHidden());
    QDomDocument one;
    QDomElement filled = ParsePage(one,
        QStringLiteral("<WorkbookPage><WorkbookItem GUID='%1'/></WorkbookPage>").arg(VNTestBox::ClassName));
    // A new scene, so the hidden state comes from this load and not from the steps above.
    auto loaded = MakeScene(QSizeF(1000, 700));
    loaded->Load(filled);
    EXPECT_TRUE(loaded->GetStartScreen()->IsHidden());
}

TEST_F(SceneTest, ALockedPageHidesTheEditingLayersAndTheStartScreen)
{
    mScene->SetLocked(true);
    EXPECT_FALSE(mScene->GetDropTargetLayer()->isVisible());
    EXPECT_FALSE(mScene->GetDynamicEditor()->isVisible());
    EXPECT_FALSE(mScene->GetStartScreen()->isVisible());
    // Locking takes away visibility without setting the hidden state, which is how unlocking can
    // bring the start screen back on an empty page.
    EXPECT_FALSE(mScene->GetStartScreen()->IsHidden());
    mScene->SetLocked(false);
    EXPECT_TRUE(mScene->GetDropTargetLayer()->isVisible());
    EXPECT_TRUE(mScene->GetDynamicEditor()->isVisible());
    EXPECT_TRUE(mScene->GetStartScreen()->isVisible());

    // With an item on the page unlocking leaves the start screen hidden.
    mScene->AddDisplay(VNTestBox::ClassName);
    mScene->SetLocked(true);
    mScene->SetLocked(false);
    EXPECT_FALSE(mScene->GetStartScreen()->isVisible());
}

TEST_F(SceneTest, ADragOfAnythingButAMeasurementHidesTheStartScreenUntilItLeaves)
{
    struct Case
    {
        const char* mName;
        bool mLocked;
        Qt::MouseButtons mButtons;
        const char* mFormat;
        bool mHiddenWhileOver;
    };
    // The start screen hides only if the page is unlocked, the left button is held and the format
    // is not ZDataToken. Each of the last three cases breaks one of these conditions and keeps the
    // others.
    const Case cases[] = {
        { "display kind", false, Qt::LeftButton, "text/plain", true },
        { "measurement", false, Qt::LeftButton, "ZDataToken", false },
        { "locked page", true, Qt::LeftButton, "text/plain", false },
        { "right button held", false, Qt::RightButton, "text/plain", false },
    };
    for (const Case& c : cases) {
        // A new scene for each case, so neither a lock nor an unfinished drag carries over to the
        // next.
        auto scene = MakeScene(QSizeF(1000, 700));
        scene->SetLocked(c.mLocked);
        SendDrag(*scene, QEvent::GraphicsSceneDragEnter, QString::fromLatin1(c.mFormat), c.mButtons);
        EXPECT_EQ(scene->GetStartScreen()->IsHidden(), c.mHiddenWhileOver) << c.mName;
        SendDrag(*scene, QEvent::GraphicsSceneDragLeave, QString::fromLatin1(c.mFormat), c.mButtons);
        EXPECT_FALSE(scene->GetStartScreen()->IsHidden()) << c.mName;
    }
}

TEST(WorkbookPageEmptyStartup, TheMasterPageExplainsItselfAndOtherPagesOfferLayouts)
{
    // Declared before the two items so that it outlives them: locals are destroyed in reverse
    // order, and a scene destroyed first would delete the items it holds, though they are on the
    // stack.
    QGraphicsScene scene(0, 0, 400, 300);
    WorkbookPageEmptyStartup master(&scene, true);
    WorkbookPageEmptyStartup normal(&scene, false);
    EXPECT_TRUE(master.GetHeaderText().contains(QStringLiteral("\n\n")));
    EXPECT_FALSE(normal.GetHeaderText().isEmpty());
    EXPECT_NE(master.GetHeaderText(), normal.GetHeaderText());

    EXPECT_FALSE(normal.IsEntryForm());
    normal.ShowEntryForm();
    EXPECT_TRUE(normal.IsEntryForm());
    normal.ShowTemplateForm();
    EXPECT_FALSE(normal.IsEntryForm());

    // Hidden wins over a request to be visible; released, the header makes it visible again.
    normal.SetHidden(true);
    normal.SetVisibleUnlessHidden(true);
    EXPECT_FALSE(normal.isVisible());
    normal.SetHidden(false);
    EXPECT_TRUE(normal.isVisible());
    // The request counts again once the item is released: it goes invisible without being hidden.
    normal.SetVisibleUnlessHidden(false);
    EXPECT_FALSE(normal.isVisible());
}

// The quick-start index of a fixture folder, read when the start screen is made.
TEST_F(SceneTest, TheQuickStartIndexGroupsByTypeCodeAndALaterGroupReplacesAnEarlierOne)
{
    // The environment variable has to name the root of the source tree, because the index is read
    // from real files there.
    const QString fixture = qEnvironmentVariable("VELMARIN_SOURCE_DIR")
        + QStringLiteral("/tests/CrossPlatform/workbook/startscreen/");
    ApplicationPaths& paths = GetApplicationPaths();
    const QString before = paths.GetFolder(ApplicationPaths::QuickStarts);
    // The setter takes a path relative to the program's directory, hence the conversion. The slash
    // is added by hand because relativeFilePath gives none, and file names are appended directly
    // to the folder, as in folder + "new.vlm" below.
    paths.SetFolderBesideProgram(ApplicationPaths::QuickStarts,
        QDir(paths.GetApplicationDirectory()).relativeFilePath(fixture + "Resources/Templates/QuickStart")
            + "/");
    // Read back while the fixture folder is still set; after the restore it would name the
    // previous folder.
    const QString folder = QDir::fromNativeSeparators(paths.GetFolder(ApplicationPaths::QuickStarts));
    WorkbookPageEmptyStartup start(mScene.get(), false);
    // The index was read by the constructor, so the shared paths can be put back at once. Doing it
    // before the first ASSERT keeps a failure here from leaving the fixture folder set for later
    // tests.
    paths.SetFolderBesideProgram(
        ApplicationPaths::QuickStarts, QDir(paths.GetApplicationDirectory()).relativeFilePath(before));

    const QuickStartIndex& index = start.GetQuickStartIndex();
    EXPECT_EQ(index.keys(), QList<int>({ -1701, 4, 5, 6, 3001 }));
    ASSERT_EQ(index.value(3001).size(), 1);
    EXPECT_EQ(index.value(3001).first().mFilePath, folder + "new.vlm");
    // This program has no text table: the id is unknown.
    ASSERT_FALSE(ZResourceManager::HasString(13236));
    EXPECT_EQ(index.value(3001).first().mTitle, "new");
    // A group without entries keeps its key: 5 is among the keys above, although value() would
    // also give an empty list for a missing one.
    EXPECT_TRUE(index.value(5).isEmpty());

    const QVector<QuickStartEntry> bound = index.value(WorkbookPageEmptyStartup::SensorBoundDeviceId);
    // Guards the at() calls below, which need these indexes to exist. Entries lacking a title or a
    // usable file still count towards the five.
    ASSERT_EQ(bound.size(), 5);
    // A text id the table lacks gives the file's name up to its first dot; none gives no title.
    EXPECT_EQ(bound.at(0).mTitle, "force");
    EXPECT_EQ(bound.at(0).mSensorConstraint, 42);
    EXPECT_TRUE(bound.at(1).mTitle.isEmpty());
    EXPECT_EQ(bound.at(1).mSensorConstraint, 0);
    // A name that leaves the folder names no file.
    EXPECT_TRUE(bound.at(2).mFilePath.isEmpty());
    EXPECT_EQ(bound.at(3).mImagePath, ZResourceManager::GetImagePath("qs_force.png"));
    EXPECT_TRUE(bound.at(0).mImagePath.isEmpty());
    // Repeats are kept, so 42 stands twice, while a constraint of 0, like that of the second
    // entry, is left out.
    EXPECT_EQ(start.GetSensorConstraints(), QVector<int>({ 42, 42, 9201 }));
}

TEST_F(SceneTest, WithoutAQuickStartIndexThereAreNoQuickStarts)
{
    ApplicationPaths& paths = GetApplicationPaths();
    const QString before = paths.GetFolder(ApplicationPaths::QuickStarts);
    // The folder does not exist, so the constructor has to cope with an index it cannot read and
    // end with an empty one.
    paths.SetFolderBesideProgram(ApplicationPaths::QuickStarts, QStringLiteral("no-such-folder/"));
    WorkbookPageEmptyStartup start(mScene.get(), false);
    // Restored before the checks, as the paths are shared with the other tests; the start screen
    // already holds what it read.
    paths.SetFolderBesideProgram(
        ApplicationPaths::QuickStarts, QDir(paths.GetApplicationDirectory()).relativeFilePath(before));
    EXPECT_TRUE(start.GetQuickStartIndex().isEmpty());
    EXPECT_TRUE(start.GetSensorConstraints().isEmpty());
}
