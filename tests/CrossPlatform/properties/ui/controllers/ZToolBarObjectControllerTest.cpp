/*
 * Shows probe objects in a tool bar of small editors and checks which properties get one, how
 * clicks reach the undo stack and when announced changes arrive. Announcements wait for the event
 * loop, so a test emits, sees the old state, runs processEvents and then sees the new one. Editors
 * are looked up by property name, and their pointers are kept across refreshes and undos to show
 * that the same widgets live on. The undo stack and the resource folder are shared beyond a single
 * test, so counts are taken as differences and the folder is put back.
 */
#include "tests/CrossPlatform/properties/ui/browsers/ToolBarFixture.h"
#include "tests/support/ui/ProgramPictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QSignalSpy>
#include <QUndoStack>

namespace {

// Looks the stack up by its object name among the children of the shared instance; without a child
// of that name the result is null.
QUndoStack* ToolBarMainStack()
{
    return ZUndoStack::Instance()->findChild<QUndoStack*>(QStringLiteral("Main Undo Stack"));
}

// Counts the events of one type a widget receives while it lives.
class EventCounter : public QObject
{
public:
    // The count is kept by reference, so the variable has to outlive the counter. Qt takes the
    // filter off when the counter is destroyed.
    EventCounter(QObject* watched, QEvent::Type type, int& count)
        : mType(type)
        , mCount(count)
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == mType)
            ++mCount;
        // False lets the event travel on to the widget; true would swallow it and change what is
        // being measured.
        return false;
    }

private:
    QEvent::Type mType;
    int& mCount;
};

} // namespace

TEST_F(ToolBarTest, OnlyPropertiesWhoseFacingHasTheToolBarBitAndAnEditorGetEntries)
{
    // The tool bar's bit has the value 2. In binary 5 is 101 and lacks it, 6 is 110 and has it, so
    // the other bits neither add nor remove an entry.
    const struct
    {
        int mFacing;
        bool mShown;
    } cases[] = { { 1, false }, { 4, false }, { 5, false }, { 0, false }, { 2, true }, { 3, true },
        { 6, true }, { 7, true } };
    for (const auto& c : cases) {
        ToolBarProbe probe;
        probe.mFacing.insert(QStringLiteral("ShowPoints"), c.mFacing);
        ZToolBarObjectController controller;
        controller.SetObject(&probe, true);
        EXPECT_EQ(Shown(controller.GetToolBarBrowser()).contains("ShowPoints"), c.mShown)
            << "facing " << c.mFacing;
    }
    // The integer faces the tool bar too, but no tool-bar editor edits integers.
    ToolBarProbe probe;
    ZToolBarObjectController controller;
    controller.SetObject(&probe, true);
    EXPECT_EQ(ShownClasses(controller.GetToolBarBrowser()),
        QStringList({ "ZBoolButton", "ZBoolButton", "ZColorButton", "ZBoolButton", "ZStringLabel", "eye" }));
}

TEST_F(ToolBarTest, EveryObjectGetsEntriesOfItsOwnAndTheSameObjectTwiceRebuildsNothing)
{
    ToolBarProbe first;
    ToolBarProbe second;
    ZToolBarObjectController controller;
    controller.SetObjects({ { &first, true }, { &second, true } });
    const QStringList shown = Shown(controller.GetToolBarBrowser());
    EXPECT_EQ(shown.count("ShowGrid"), 2);
    // Five editors for each of the two objects, and one eye for the whole bar: 2 * 5 + 1.
    EXPECT_EQ(shown.size(), 11);

    // Leaves the first object alone in the bar before the spy starts, so this change of the list
    // is not counted.
    controller.SetObject(&first, true);
    QSignalSpy rebuilds(&controller, &ZObjectController::SignalUpdateEditor);
    QPointer<QWidget> editor = EditorOf(controller.GetToolBarBrowser(), "ShowGrid");
    // The same object with the same flag: no refill, and the guarded pointer shows that the editor
    // was not made anew.
    controller.SetObject(&first, true);
    EXPECT_EQ(rebuilds.count(), 0);
    EXPECT_FALSE(editor.isNull());
    // The flag belongs to the comparison: the same object with another flag is filled again.
    controller.SetObject(&first, false);
    EXPECT_EQ(rebuilds.count(), 1);
}

TEST_F(ToolBarTest, ClickingTheShowGridButtonIsOneUndoStepThatTheButtonFollows)
{
    ToolBarProbe probe;
    ZToolBarObjectController controller;
    controller.SetObject(&probe, true);
    auto* grid = qobject_cast<QToolButton*>(EditorOf(controller.GetToolBarBrowser(), "ShowGrid"));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->toolTip(), QStringLiteral("Tip of ShowGrid"));
    // Earlier tests may have left steps on the shared stack, so only the difference counts.
    const int before = ToolBarMainStack()->count();
    grid->click();
    EXPECT_TRUE(probe.mShowGrid);
    EXPECT_EQ(ToolBarMainStack()->count(), before + 1);
    ToolBarMainStack()->undo();
    EXPECT_FALSE(probe.mShowGrid);
    // Still the button that was clicked: undo and redo bring it up to date and do not replace it.
    EXPECT_FALSE(grid->isChecked());
    ToolBarMainStack()->redo();
    EXPECT_TRUE(grid->isChecked());
}

TEST_F(ToolBarTest, AnAnnouncedPropertyWhoseNameIsGoneBeforeTheLoopTurnsIsStillRefreshed)
{
    ToolBarProbe probe;
    ZToolBarObjectController controller;
    controller.SetObject(&probe, true);
    auto* points = qobject_cast<QToolButton*>(EditorOf(controller.GetToolBarBrowser(), "ShowPoints"));
    auto* grid = qobject_cast<QToolButton*>(EditorOf(controller.GetToolBarBrowser(), "ShowGrid"));
    ASSERT_TRUE(points && grid);
    probe.mShowPoints = false;
    // Changed but not announced, so that a refresh of the whole bar would give itself away by
    // checking this button.
    probe.mShowGrid = true;
    {
        // A name made at run time, freed as soon as the signal returns.
        auto name = std::make_unique<QByteArray>(QByteArray("Show") + QByteArray("Points"));
        // The refresh runs after both names are freed, so a queued request has to keep the
        // characters of the name and not the pointer it was given.
        emit probe.UpdateProperty(&probe, name->constData(), false);
        name.reset();
        auto again = std::make_unique<QByteArray>("ShowPoints");
        emit probe.ReinitializePropertyUI(&probe, again->constData(), false);
    }
    EXPECT_TRUE(points->isChecked()) << "refreshed from the event loop, not at once";
    QCoreApplication::processEvents();
    EXPECT_FALSE(points->isChecked());
    EXPECT_FALSE(grid->isChecked()) << "only the named entry";

    // Queued refreshes of objects cleared meanwhile, or gone, do nothing.
    probe.mShowPoints = true;
    emit probe.UpdateProperty(&probe, "ShowPoints", false);
    // Cleared between the request and its delivery; the queued refresh then has no entry to bring
    // up to date.
    controller.ClearObjects();
    QCoreApplication::processEvents();
    auto* gone = new ToolBarProbe;
    controller.SetObject(gone, true);
    emit gone->UpdateProperty(gone, "ShowGrid", false);
    // Deleted with a request still queued. Nothing is compared afterwards: the loop just has to
    // run through without using the object.
    delete gone;
    QCoreApplication::processEvents();
}

TEST_F(ToolBarTest, AThousandRefreshRequestsInOneTurnMakeOneRefresh)
{
    ToolBarProbe probe;
    ZToolBarObjectController controller;
    controller.SetObject(&probe, true);
    auto* points = qobject_cast<QToolButton*>(EditorOf(controller.GetToolBarBrowser(), "ShowPoints"));
    ASSERT_NE(points, nullptr);
    QSignalSpy refreshes(&controller, &ZObjectController::SignalUpdateEditor);
    probe.mShowPoints = false;
    for (int i = 0; i < 1000; ++i)
        emit probe.UpdateProperties(false);
    EXPECT_EQ(refreshes.count(), 0);
    // The second turn also runs what the first may have queued, so a late extra refresh would be
    // counted too.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(refreshes.count(), 1);
    EXPECT_FALSE(points->isChecked());
}

TEST_F(ToolBarTest, AMetadataRefreshKeepsEachIconAndTellsTheEditorsOnlyOfNewTips)
{
    // The resource folder is shared by the whole program, so the old one is kept here and set
    // again at the end.
    const QDir savedResources = GetBaseDir();
    UseProgramPictures();
    ToolBarProbe probe;
    probe.mIcons.insert(QStringLiteral("ShowGrid"), QStringLiteral("Velmarin.ico"));
    ZToolBarObjectController controller;
    controller.SetObject(&probe, true);
    auto* grid = qobject_cast<QToolButton*>(EditorOf(controller.GetToolBarBrowser(), "ShowGrid"));
    ASSERT_NE(grid, nullptr);
    // Without a loaded icon, comparing the cache keys below would prove nothing.
    ASSERT_FALSE(grid->icon().isNull());
    // The key stays the same for copies of an icon and differs for one that is loaded again.
    const qint64 icon = grid->icon().cacheKey();
    int tipChanges = 0;
    EventCounter counter(grid, QEvent::ToolTipChange, tipChanges);

    // A new value with the same metadata: the editor follows, its tip and picture stay as they were.
    probe.mShowGrid = true;
    emit probe.UpdateProperties(true);
    emit probe.ReinitializePropertyUI(&probe, "ShowGrid", true);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(grid->isChecked());
    // A widget sends this event each time its tip is set, even to the same text, so zero means the
    // tip was not set at all.
    EXPECT_EQ(tipChanges, 0);
    EXPECT_EQ(grid->toolTip(), QStringLiteral("Tip of ShowGrid"));
    EXPECT_EQ(grid->icon().cacheKey(), icon) << "the file's icon is kept, not read again";

    // A new tip reaches the editor.
    probe.mTips.insert(QStringLiteral("ShowGrid"), QStringLiteral("Grid lines"));
    probe.mShowGrid = false;
    emit probe.UpdateProperties(true);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(grid->isChecked());
    EXPECT_EQ(grid->toolTip(), QStringLiteral("Grid lines"));
    // At least one, since how often the new tip is handed over does not matter.
    EXPECT_GE(tipChanges, 1);
    SetResourceDir(savedResources);
}

TEST_F(ToolBarTest, TheControllerAnswersForItsBrowser)
{
    ToolBarProbe probe;
    ZToolBarObjectController controller;
    EXPECT_EQ(controller.objectName(), QStringLiteral("ZToolBarObjectController"));
    EXPECT_NE(controller.findChild<QHBoxLayout*>(QStringLiteral("ToolBarHLayout")), nullptr);
    EXPECT_TRUE(controller.GetVisibilityState().mNames.isEmpty());
    // Set while the bar is empty, and must still hold once the first object fills it.
    controller.SetVisibilityButtonHidden(true);
    EXPECT_TRUE(controller.IsVisibilityButtonHidden());
    controller.SetObject(&probe, true);
    EXPECT_FALSE(Shown(controller.GetToolBarBrowser()).contains("eye"));
    // Takes effect without a new fill or a turn of the event loop, and the eye goes to the end of
    // the bar.
    controller.SetVisibilityButtonHidden(false);
    EXPECT_EQ(Shown(controller.GetToolBarBrowser()).constLast(), QStringLiteral("eye"));
}
