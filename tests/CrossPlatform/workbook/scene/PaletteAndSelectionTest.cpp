/*
 * Covers what enters a page and what the page reports about its content: palette drags, loading
 * with undo and progress, selection lists, command metadata, view scale and movie choice. Drag
 * data is written by hand as well as by the real writer, so that forged or cut-off input reaches
 * the same entry point as a genuine drop. Pages are made afresh where a test needs an empty one,
 * but they share one undo stack, so steps are counted from an index taken beforehand. A small
 * workspace class records the progress of a load and can cancel it by throwing.
 */
#include "tests/CrossPlatform/workbook/scene/SceneFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "CrossPlatform/pages/DisplayPluginDatabase.h"
#include "CrossPlatform/workbook/PageVideoServices.h"
#include "framework/constants/DisplayConstants.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"
#include "framework/core/platform/ProgressCancelException.h"
#include "framework/core/platform/ProgressSteps.h"

#include <QDataStream>
#include <QMimeData>
#include <QTransform>

#include <cmath>
#include <functional>
#include <limits>

namespace {

// Fetches the registered record. If it is missing, the failure is reported and an empty record
// returned.
DisplayPluginInfo TestBoxKind()
{
    DisplayPluginInfo kind;
    EXPECT_TRUE(DisplayPluginDatabase::Instance()->FindDisplay(VNTestBox::ClassName, kind));
    return kind;
}

// A layout drag written field by field, so that forged bounds and names can be sent.
struct LayoutEntry
{
    // Position and size are fractions of the page: a width of 0.5 is half the page.
    double mX, mY, mWidth, mHeight;
    QString mClassName;
};

// Writes three strings, the count and then the entries, in the order in which the reader takes
// them. A negative count stands for the real number of entries; another value lets the header
// claim more than the data holds.
void WriteLayout(QMimeData& mime, const QList<LayoutEntry>& entries, qint32 count = -1)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << QStringLiteral("Two") << QStringLiteral("two.xml") << QString()
           << (count < 0 ? qint32(entries.size()) : count);
    for (const LayoutEntry& e : entries)
        stream << e.mX << e.mY << e.mWidth << e.mHeight << e.mClassName;
    mime.setData(DisplayMimeFormats::DisplayPluginTemplateSpecFormat, bytes);
}

// A kind's drag as another program might forge it: the test box's fields with the given class name
// and accepted-type count, and no accepted types after it.
void WriteForgedKind(QMimeData& mime, const QString& className, qint32 count)
{
    // The stream stores no field names, so the order and the type of each value must match the
    // reader. 1e300 and -5.0 take the place of the two size fractions.
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << QStringLiteral("Box") << QString() << className << QStringLiteral("StdWorkbookItem") << 1e300
           << -5.0 << true << true << true << false << true << qint32(4) << QStringLiteral("Box") << count;
    mime.setData(DisplayMimeFormats::DisplayPluginSpecFormat, bytes);
}

TEST_F(SceneTest, PaletteDataAddsAKindOrALayoutInOneUndoStepAndRefusesTheRest)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char* mName;
        std::function<void(QMimeData&)> mWrite;
        QList<QRectF> mGeometries; // bottom item first
        bool mUndoStep;
    };
    // On a page of 1000 by 700 a single kind keeps 15 free on each side, hence 970 by 670. The two
    // halves of the layout would meet at x 500; each gives up 10 there, so the left one ends at
    // 490 and the right one starts at 510.
    const Case cases[] = {
        { "kind", [](QMimeData& m) { TestBoxKind().ToMimeData(m); }, { QRectF(15, 15, 970, 670) }, true },
        // A layout fills the page, margins included, snapped to the grid; its two panes side by side
        // leave a gap between them for a selected display's frame.
        { "layout",
            [](QMimeData& m) {
                WriteLayout(
                    m, { { 0, 0, 0.5, 1, VNTestBox::ClassName }, { 0.5, 0, 0.5, 1, VNTestBox::ClassName } });
            },
            { QRectF(0, 0, 490, 700), QRectF(510, 0, 490, 700) }, true },
        { "layout entries of unknown kinds or bounds beyond the page left out",
            [nan](QMimeData& m) {
                // The first three entries fail by an unknown name, a position that is not a number
                // and a width far beyond the page. The last one starts at 0.251 * 1000 = 251,
                // which snaps to 250, and has no neighbour to leave a gap for.
                WriteLayout(m,
                    { { 0, 0, 0.5, 1, QStringLiteral("VNNoSuchDisplay") },
                        { nan, 0, 0.5, 1, VNTestBox::ClassName }, { 0, 0, 1e9, 1, VNTestBox::ClassName },
                        { 0.251, 0.5, 0.5, 0.5, VNTestBox::ClassName } });
            },
            { QRectF(250, 350, 500, 350) }, true },
        { "foreign data", [](QMimeData& m) { m.setText(VNTestBox::ClassName); }, {}, false },
        { "a kind of an unknown class",
            [](QMimeData& m) { WriteForgedKind(m, QStringLiteral("VNNoSuch"), 0); }, {}, false },
        { "a kind with a forged count",
            [](QMimeData& m) { WriteForgedKind(m, VNTestBox::ClassName, 1 << 30); }, {}, false },
        { "a cut-off kind",
            [](QMimeData& m) {
                // Starts from genuine data and keeps its first 20 bytes, so the stream runs out
                // before the record is complete.
                TestBoxKind().ToMimeData(m);
                m.setData(DisplayMimeFormats::DisplayPluginSpecFormat,
                    m.data(DisplayMimeFormats::DisplayPluginSpecFormat).left(20));
            },
            {}, false },
        { "a layout with a forged count", [](QMimeData& m) { WriteLayout(m, {}, 1 << 30); }, {}, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        auto scene = MakeScene(QSizeF(1000, 700));
        QMimeData display;
        c.mWrite(display);
        // The stack is not cleared between cases, so the step is measured as a difference.
        const int before = ZUndoStack::Instance()->ActiveIndex();
        scene->OnAddDisplayPaletteItem(display, QMimeData());
        QList<QRectF> geometries;
        // Ascending order puts the bottom item first, as the expected lists do.
        for (WorkbookItem* item : scene->GetItems(Qt::AscendingOrder))
            geometries << item->geometry();
        EXPECT_EQ(geometries, c.mGeometries);
        EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), before + (c.mUndoStep ? 1 : 0));
        if (c.mUndoStep) {
            ZUndoStack::Instance()->Undo();
            // One Undo empties the page even after a layout of two panes, which shows that both
            // were inserted in the same step.
            EXPECT_EQ(scene->GetItemCount(), 0);
        }
    }
}

TEST_F(SceneTest, AKindReadFromDragDataIsTheRegistrysRecord)
{
    QMimeData mime;
    // The class name is the one field here that has to be right: it finds the registered record,
    // whose values replace the ones sent.
    WriteForgedKind(mime, VNTestBox::ClassName, 0);
    DisplayPluginInfo read;
    ASSERT_TRUE(read.FromMimeData(mime));
    // The forged sizes do not reach the page.
    EXPECT_EQ(read.mWidthFraction, TestBoxKind().mWidthFraction);
    EXPECT_EQ(read.mHeightFraction, TestBoxKind().mHeightFraction);
    EXPECT_EQ(read.mItemClassName, TestBoxKind().mItemClassName);

    // Without its format the record stays as it was.
    DisplayPluginInfo untouched;
    // A marker value, to show that a failed read does not reset the record.
    untouched.mClassName = QStringLiteral("kept");
    EXPECT_FALSE(untouched.FromMimeData(QMimeData()));
    EXPECT_EQ(untouched.mClassName, "kept");
}

TEST_F(SceneTest, LoadingUndoablyMakesOneStepPerItemAndEndsWithNothingSelected)
{
    mScene->AddDisplay(VNTestBox::ClassName);
    mScene->AddDisplay(VNTestBox::ClassName);
    QDomDocument doc;
    QDomElement page = SavePage(*mScene, doc);

    auto pasted = MakeScene(QSizeF(1000, 700));
    const int before = ZUndoStack::Instance()->ActiveIndex();
    // The switch is on just for the load, in which every inserted item then adds an undo step of
    // its own.
    pasted->SetInsertUndoably(true);
    pasted->Load(page);
    pasted->SetInsertUndoably(false);
    ASSERT_EQ(pasted->GetItemCount(), 2);
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), before + 2);
    EXPECT_TRUE(pasted->selectedItems().isEmpty());
    // Each item took its saved place over the raise of its insertion.
    QList<QRectF> was, now;
    for (WorkbookItem* item : mScene->GetItems())
        was << item->geometry();
    for (WorkbookItem* item : pasted->GetItems())
        now << item->geometry();
    EXPECT_EQ(now, was);

    // The two steps are taken back one at a time, so the page goes from two items to one and then
    // to none.
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(pasted->GetItemCount(), 1);
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(pasted->GetItemCount(), 0);
}

// Records the progress ranges of a load; cancels at the given step when asked to.
class RecordingWorkspace final : public IWorkspace
{
public:
    // Makes itself the current workspace for its lifetime. The destructor sets null and not the
    // previous workspace, so two of these must not overlap.
    RecordingWorkspace() { SetCurrentWorkspace(this); }
    ~RecordingWorkspace() override { SetCurrentWorkspace(nullptr); }
    void Save(QDomElement&) override { }
    void Load(QDomElement&) override { }
    void BeginProgressSteps(ProgressSteps& steps) override { mBegun << steps.mSteps; }
    void EndProgressSteps(ProgressSteps&) override { ++mEnded; }
    void StepProgress(ProgressSteps& steps) override
    {
        // Stored before the check, so the step at which the load was cancelled is still recorded.
        mDone = steps.mStepsDone;
        if (steps.mStepsDone == mCancelAt)
            throw ProgressCancelException();
    }
    QWidget* ShowProgress(bool, const QString&, const QString&) override { return nullptr; }
    void HideProgress() override { }

    QList<int> mBegun;
    int mEnded = 0;
    int mDone = 0;
    // Steps done are never negative, so -1 means that the load runs to its end.
    int mCancelAt = -1;
};

TEST_F(SceneTest, LoadCountsEveryElementAsProgressAndEndsLoadingWhenCancelled)
{
    QDomDocument doc;
    const QString item = QStringLiteral("<WorkbookItem GUID='%1'/>").arg(VNTestBox::ClassName);
    // The same known item replaces both markers, giving three item elements and one element of
    // another name.
    QDomElement page = ParsePage(doc,
        QStringLiteral("<WorkbookPage>%1<WorkbookItem GUID='VNNoSuchDisplay'/>%1<Other/></WorkbookPage>")
            .arg(item));
    {
        // The block ends this workspace before the next one is made, as its destructor would
        // otherwise clear the newer one.
        RecordingWorkspace workspace;
        mScene->Load(page);
        // The item of unknown kind counts as a step although it adds nothing, and the element
        // Other is not counted: three steps, two items.
        EXPECT_EQ(workspace.mBegun, QList<int>({ 3 }));
        EXPECT_EQ(workspace.mDone, 3);
        EXPECT_EQ(workspace.mEnded, 1);
        EXPECT_EQ(mScene->GetItemCount(), 2);
    }
    auto cancelled = MakeScene(QSizeF(1000, 700));
    RecordingWorkspace workspace;
    workspace.mCancelAt = 1;
    EXPECT_THROW(cancelled->Load(page), ProgressCancelException);
    // The exception leaves Load early, yet the loading state must be reset. The item finished
    // before the cancelled step stays on the page.
    EXPECT_FALSE(cancelled->IsLoading());
    EXPECT_EQ(cancelled->GetItemCount(), 1);
}

// Reads one value from the metadata XML. A missing element, or text that is not XML, gives an
// empty string.
QString MetaValue(const QString& xml, const QString& name)
{
    QDomDocument doc;
    doc.setContent(xml);
    return doc.documentElement().firstChildElement(name).text();
}

TEST_F(SceneTest, SelectionListsAndCommandMetadataFollowTheSelectionAndTheLock)
{
    WorkbookItem* low = mScene->AddDisplay(VNTestBox::ClassName);
    WorkbookItem* high = mScene->AddDisplay(VNTestBox::ClassName);
    QList<bool> copyAvailable;
    QObject::connect(mScene.get(), &WorkbookPageContentScene::SignalCopyAvailable,
        [&copyAvailable](bool yes) { copyAvailable << yes; });
    mScene->clearSelection();
    // Adding the items and clearing the selection may have sent signals of their own; the list
    // starts empty for the selection that follows.
    copyAvailable.clear();
    low->setSelected(true);
    EXPECT_EQ(mScene->GetSelectedItems(), QList<WorkbookItem*>({ low }));
    EXPECT_EQ(mScene->GetUnselectedItems(), QList<WorkbookItem*>({ high }));
    EXPECT_EQ(copyAvailable, QList<bool>({ true }));
    // A lock change tells the clipboard again.
    mScene->SetLocked(true);
    EXPECT_EQ(copyAvailable, QList<bool>({ true, true }));

    struct Case
    {
        bool mSelected;
        bool mLocked;
        const char* mCommand;
        const char* mEnabled;
    };
    // Cut and Delete need a selection on an unlocked page, while Copy needs just the selection and
    // stays enabled under the lock.
    const Case cases[] = {
        { true, false, "Cut", "true" },
        { true, true, "Cut", "false" },
        { true, true, "Copy", "true" },
        { false, false, "Copy", "false" },
        { true, false, "Delete", "true" },
        { true, true, "Delete", "false" },
        { true, false, "SendToBack", "true" },
        { false, false, "BringToFront", "false" },
        { true, false, "Paste", "false" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mCommand);
        // Unlocked first, so that the selection is changed on an open page. The lock of the case
        // is applied last.
        mScene->SetLocked(false);
        mScene->clearSelection();
        low->setSelected(c.mSelected);
        mScene->SetLocked(c.mLocked);
        const QString xml = mScene->GetMetaData(QLatin1String(c.mCommand));
        EXPECT_EQ(MetaValue(xml, QStringLiteral("enabled")), c.mEnabled);
        EXPECT_EQ(MetaValue(xml, QStringLiteral("facing")), "4");
    }
    mScene->SetLocked(false);
    // Element names are matched letter by letter, so this spelling has to agree with the one in
    // the metadata.
    EXPECT_EQ(MetaValue(mScene->GetMetaData(QStringLiteral("Delete")), QStringLiteral("menuSeperatorAfter")),
        "true");
    EXPECT_EQ(MetaValue(mScene->GetMetaData(QStringLiteral("Cut")), QStringLiteral("icon")), "edit_Cut.ico");

    // A removed item leaves the lists.
    mScene->RemoveItem(low);
    // The last case of the table left this item selected, so the list had an entry to lose.
    EXPECT_TRUE(mScene->GetSelectedItems().isEmpty());
}

TEST_F(SceneTest, ItemMetadataFollowsItsTableAndTheToolBarSwitch)
{
    WorkbookItem* item = mScene->AddDisplay(VNTestBox::ClassName);
    const QString border = item->GetMetaData(QStringLiteral("DrawBorder"));
    EXPECT_EQ(MetaValue(border, QStringLiteral("checkable")), "true");
    EXPECT_EQ(MetaValue(border, QStringLiteral("menuSeparatorBefore")), "true");
    EXPECT_EQ(MetaValue(border, QStringLiteral("facing")), "5");
    EXPECT_EQ(
        MetaValue(item->GetMetaData(QStringLiteral("FloatingToolBar")), QStringLiteral("enabled")), "true");
    // Switching the tool bar off disables the entry, but its icon and separator are still
    // described.
    item->SetToolBarEnabled(false);
    const QString pin = item->GetMetaData(QStringLiteral("FloatingToolBar"));
    EXPECT_EQ(MetaValue(pin, QStringLiteral("enabled")), "false");
    EXPECT_EQ(MetaValue(pin, QStringLiteral("icon")), "general_Pin.ico");
    EXPECT_EQ(MetaValue(pin, QStringLiteral("toolBarSeparatorBefore")), "true");
    // A name without metadata gives an empty text and not an XML document with empty values.
    EXPECT_TRUE(item->GetMetaData(QStringLiteral("NoSuchProperty")).isEmpty());
}

TEST_F(SceneTest, ItemsCounterScaleByTheViewsScale)
{
    WorkbookItem* item = mScene->AddDisplay(VNTestBox::ClassName);
    mScene->ApplyViewScale(QTransform::fromScale(2, 0.5));
    // The item gets the reciprocal of each axis: 1 / 2 = 0.5 and 1 / 0.5 = 2. For a scale of 0
    // there is no reciprocal, so the old value is kept below.
    EXPECT_EQ(item->GetViewScale(), QPointF(0.5, 2));
    // A view without size yet leaves the scale as it was.
    mScene->ApplyViewScale(QTransform::fromScale(0, 0));
    EXPECT_EQ(item->GetViewScale(), QPointF(0.5, 2));
}

TEST_F(SceneTest, CameraAndMovieChangesFindNoVideoDisplayAndTheMovieChooserAsks)
{
    mScene->AddDisplay(VNTestBox::ClassName);
    const int before = ZUndoStack::Instance()->ActiveIndex();
    mScene->ChangeCamera(QStringLiteral("camera"));
    mScene->ReplaceVideo(QStringLiteral("movie.avi"));
    // The page holds just a test box, which shows no video, so neither call finds something to
    // change and no step is added.
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), before);

    ScriptedAsker asker;
    // Answers to the same request are used in the order given: first a file, then an empty name,
    // which counts as cancelled.
    asker.AnswerFile(QStringLiteral("ChooseMovieFile"), QStringLiteral("/data/run.avi"));
    asker.AnswerFile(QStringLiteral("ChooseMovieFile"), QString());
    QString path;
    EXPECT_TRUE(PageVideoServices::ChooseMovieFile(path));
    EXPECT_EQ(path, "/data/run.avi");
    EXPECT_FALSE(PageVideoServices::ChooseMovieFile(path));
    // The path still held the first file before this call, so a cancelled choice has to clear it.
    EXPECT_TRUE(path.isEmpty());
    EXPECT_EQ(asker.RequestsOf(QStringLiteral("ChooseMovieFile")).size(), 2);
}

} // namespace
