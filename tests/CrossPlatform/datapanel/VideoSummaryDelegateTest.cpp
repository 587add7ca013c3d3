#include "tests/CrossPlatform/datapanel/VideoPageFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ui/ScriptedAsker.h"
#include "tests/support/ui/TrackingWorkspace.h"
#include "tests/support/video/ScriptedVideoServices.h"

#include "CrossPlatform/datapanel/DataTreeWidgetItem.h"
#include "CrossPlatform/datapanel/DefaultUnitDataSelector.h"
#include "CrossPlatform/datapanel/VideoSummaryDelegate.h"
#include "CrossPlatform/propertyadapters/AnalysisObjectInfoLineEdit.h"
#include "CrossPlatform/propertyadapters/RunItemLineEdit.h"
#include "CrossPlatform/propertyadapters/VideoSensorItemLineEdit.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZMenu.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/measurements/VideoSensor.h"

#include <QAction>
#include <QDir>
#include <QDrag>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace {

// The video page over a camera of the real hub (scripted video services) with one movie, a tracked
// object with one measurement and that measurement's data set of a recorded run; shown, so that clicks reach
// it.
class VideoHubPageTest : public VideoPageTest
{
protected:
    void SetUp() override
    {
        VideoPageTest::SetUp();
        if (HasFatalFailure())
            return;
        // A run of the controller, for the measurement's data set to belong to.
        ASSERT_NE(Plug(1, QStringLiteral("S1")), nullptr);
        const int runNumber = Record(200);
        mServices = std::make_unique<ScriptedVideoServices>(
            QStringList { QStringLiteral("Camera") }, QStringList { QStringLiteral("Microphone") });
        mHub->SetVideoServices(&mServices->Services());
        mSensor = mHub->AddVideoFileSensor(
            mServices->Devices().IdOf(OrvikVideo::DeviceType::Video, QStringLiteral("Camera")), true, true);
        ASSERT_NE(mSensor, nullptr);
        mMovie = AddMovie(mSensor, QStringLiteral("Movie A"));
        mBall = std::make_unique<AnalysedObject>(nullptr, 1, QStringLiteral("Ball"));
        mX = AddMeasurement(QStringLiteral("X (%1)"), mSensor, mBall.get(), QStringLiteral("Ball"));
        ASSERT_NE(mX, nullptr);
        QUuid run;
        mX->CreateRunDataSet(run, uint32_t(runNumber), 0.0);
        mRun = mX->GetDataSet(run);
        ASSERT_NE(mRun, nullptr);
        ASSERT_NE(mVideo->GetDataSetItem(mRun), nullptr);
        mVideo->show();
        mVideo->activateWindow();
        ZUndoStack::Instance()->Clear();
    }
    void TearDown() override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        VideoPageTest::TearDown();
        mBall.reset();
        mServices.reset();
    }

    QTreeWidgetItem* CameraRow() const { return mVideo->GetSensorRow(mSensor); }
    QTreeWidgetItem* ObjectRow() const { return mVideo->GetSourceRow(mX)->parent(); }
    QTreeWidgetItem* RunRow() const { return mVideo->GetDataSetItem(mRun); }
    // A point on the row's name, clear of its buttons.
    QPoint NamePoint(QTreeWidgetItem* row) const
    {
        const QRect rect = mVideo->visualItemRect(row);
        return QPoint(rect.left() + 12, rect.center().y());
    }
    // The name editor open on the page, if any (a measurement's selector is none).
    QLineEdit* OpenNameEditor() const
    {
        for (QLineEdit* editor : mVideo->viewport()->findChildren<QLineEdit*>()) {
            if (editor->isVisible() && !qobject_cast<DefaultUnitDataSelector*>(editor)
                && !qobject_cast<DefaultUnitDataSelector*>(editor->parentWidget()))
                return editor;
        }
        return nullptr;
    }
    QLineEdit* DoubleClick(QTreeWidgetItem* row)
    {
        QTest::mouseDClick(mVideo->viewport(), Qt::LeftButton, Qt::NoModifier, NamePoint(row));
        return OpenNameEditor();
    }
    // Ends the edit as Return does, whatever the validator thinks of the text.
    void Finish(QLineEdit* editor, const QString& text)
    {
        editor->setText(text);
        emit editor->editingFinished();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QToolButton* Button(QTreeWidgetItem* row, int column) const
    {
        return qobject_cast<QToolButton*>(mVideo->itemWidget(row, column));
    }

    std::unique_ptr<ScriptedVideoServices> mServices;
    VideoSensor* mSensor = nullptr;
    CameraMovieSource* mMovie = nullptr;
    std::unique_ptr<AnalysedObject> mBall;
    ZData::IVideoAnalysisMeasurement* mX = nullptr;
    ZData::IDataInfo* mRun = nullptr;
};

// Column 0 has the video delegate; a click on a camera, object or run row opens no editor, a double
// click the row's own name editor with the current name.
TEST_F(VideoHubPageTest, ASingleClickOpensNoNameEditorADoubleClickOpensTheRowsOwn)
{
    ASSERT_EQ(mVideo->itemDelegateForColumn(0), mVideo->GetDelegate());
    ASSERT_NE(mVideo->GetDelegate(), nullptr);
    struct Case
    {
        const char* mWhat;
        std::function<QTreeWidgetItem*()> mRow;
        const char* mEditorClass;
        std::function<QString()> mName;
    };
    const Case cases[] = {
        { "camera", [&] { return CameraRow(); }, "VideoSensorItemLineEdit",
            [&] { return mSensor->GetName(); } },
        { "object", [&] { return ObjectRow(); }, "AnalysisObjectInfoLineEdit",
            [] { return QStringLiteral("Ball"); } },
        { "run", [&] { return RunRow(); }, "RunItemLineEdit", [&] { return mRun->GetName(); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mWhat);
        QTreeWidgetItem* row = c.mRow();
        ASSERT_NE(row, nullptr);
        QTest::mouseClick(mVideo->viewport(), Qt::LeftButton, Qt::NoModifier, NamePoint(row));
        EXPECT_EQ(OpenNameEditor(), nullptr);
        QLineEdit* editor = DoubleClick(row);
        ASSERT_NE(editor, nullptr);
        EXPECT_STREQ(editor->metaObject()->className(), c.mEditorClass);
        EXPECT_EQ(editor->text(), c.mName());
        Finish(editor, editor->text());
        EXPECT_EQ(MainStack()->count(), 0) << "an unchanged name pushes nothing";
        EXPECT_EQ(OpenNameEditor(), nullptr);
    }
}

// What the user types: blanks around the name, blanks only, the same name, characters outside the
// pattern, markup and a long name. A real rename is one undo entry that undo takes back.
TEST_F(VideoHubPageTest, RenamesKeepToThePatternAndEachRealOneIsOneUndoEntry)
{
    const QString cameraName = mSensor->GetName();
    const QString runName = mRun->GetName();
    struct Case
    {
        const char* mWhat;
        std::function<QTreeWidgetItem*()> mRow;
        QString mTyped;
        QString mRenamed; // empty: nothing pushed
        std::function<QString()> mName;
        QString mOldName;
        int mTextId; // 0: the object's own command text
    };
    const QString longName(10000, QLatin1Char('n'));
    const auto camera = [&] { return CameraRow(); };
    const auto object = [&] { return ObjectRow(); };
    const auto run = [&] { return RunRow(); };
    const auto cameraNow = [&] { return mSensor->GetName(); };
    const auto objectNow = [&] { return mBall->GetName(); };
    const auto runNow = [&] { return mRun->GetName(); };
    const Case cases[] = {
        { "object with blanks around", object, " Ball ", "", objectNow, "Ball", 0 },
        { "object blanks only", object, "   ", "", objectNow, "Ball", 0 },
        { "object with a comma", object, "Ball,2", "", objectNow, "Ball", 0 },
        { "object renamed", object, " Cart ", "Cart", objectNow, "Ball", 0 },
        { "object with markup", object, "<b>Cart</b>", "<b>Cart</b>", objectNow, "Ball", 0 },
        { "camera renamed", camera, "Bench camera", "Bench camera", cameraNow, cameraName, 10086 },
        { "camera blanks only", camera, "  ", "", cameraNow, cameraName, 0 },
        { "run with a comma", run, "a,b", "", runNow, runName, 0 },
        { "run with brackets", run, "a[1]", "", runNow, runName, 0 },
        { "run renamed", run, "Drop", "Drop", runNow, runName, 10085 },
        { "run of great length", run, longName, longName, runNow, runName, 10085 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mWhat);
        QLineEdit* editor = DoubleClick(c.mRow());
        ASSERT_NE(editor, nullptr);
        Finish(editor, c.mTyped);
        if (c.mRenamed.isEmpty()) {
            EXPECT_EQ(MainStack()->count(), 0);
            EXPECT_EQ(c.mName(), c.mOldName);
            continue;
        }
        ASSERT_EQ(MainStack()->count(), 1);
        EXPECT_EQ(c.mName(), c.mRenamed);
        if (c.mTextId)
            EXPECT_EQ(MainStack()->text(0), ZResourceManager::GetString(c.mTextId));
        ZUndoStack::Instance()->Undo();
        EXPECT_EQ(c.mName(), c.mOldName);
        ZUndoStack::Instance()->Clear();
    }
}

// The validator keeps commas, parentheses and square brackets out of a typed run name.
TEST_F(VideoHubPageTest, ACommaCannotBeTypedIntoARunName)
{
    QLineEdit* editor = DoubleClick(RunRow());
    ASSERT_NE(editor, nullptr);
    editor->clear();
    QTest::keyClicks(editor, QStringLiteral("a,b(c)[d]"));
    EXPECT_EQ(editor->text(), QStringLiteral("abcd"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(mRun->GetName(), QStringLiteral("abcd"));
    EXPECT_EQ(MainStack()->count(), 1);
}

// A measurement row that becomes current gets its selector; closing it gives the row its text back.
TEST_F(VideoHubPageTest, TheMeasurementSelectorGivesItsRowTheTextBack)
{
    auto* row = dynamic_cast<DataTreeWidgetItem*>(mVideo->GetSourceRow(mX));
    ASSERT_NE(row, nullptr);
    mVideo->setCurrentItem(row);
    DefaultUnitDataSelector* editor = nullptr;
    for (auto* selector : mVideo->viewport()->findChildren<DefaultUnitDataSelector*>())
        if (selector->isVisible())
            editor = selector;
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetAssociatedTreeItem(), row);
    EXPECT_FALSE(row->IsTextShown());
    const QString text = editor->text();
    mVideo->setCurrentItem(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(row->IsTextShown());
    EXPECT_EQ(row->text(0), text);
}

// The camera's options button shows the sensor's adapter, the object's its object adapter.
TEST_F(VideoHubPageTest, OptionsButtonsShowTheCamerasAndTheObjectsAdapters)
{
    TrackingWorkspace workspace;
    QToolButton* cameraOptions = Button(CameraRow(), 2);
    QToolButton* objectOptions = Button(ObjectRow(), 2);
    ASSERT_NE(cameraOptions, nullptr);
    ASSERT_NE(objectOptions, nullptr);
    cameraOptions->click();
    objectOptions->click();
    ASSERT_EQ(workspace.mPropertyDialogs.size(), 2);
    EXPECT_EQ(workspace.mPropertyDialogs[0].mClasses, QStringList { "PropertyVideoSensorAdapter" });
    EXPECT_EQ(workspace.mPropertyDialogs[0].mWidget, mVideo.get());
    EXPECT_EQ(workspace.mPropertyDialogs[1].mClasses, QStringList { "PropertyAnalysisObjectAdapter" });
    // The object keeps its one adapter.
    objectOptions->click();
    ASSERT_EQ(workspace.mPropertyDialogs.size(), 3);
    EXPECT_EQ(workspace.mPropertyDialogs[2].mObjects, workspace.mPropertyDialogs[1].mObjects);
}

// Yes to the question removes the hub's camera in one macro; undo brings it back with its rows.
TEST_F(VideoHubPageTest, RemovingTheCameraIsOneStepThatUndoTakesBack)
{
    LoadShippedTexts();
    ScriptedAsker asker;
    const QUuid euid = mSensor->GetEUID();
    const QString rowsBefore = Rows();
    const QString stepText = ZResourceManager::GetString(10324).arg(mSensor->GetDeviceDisplayName());
    asker.Answer(QStringLiteral("DeleteVideoSensor"), ZAskButton::Yes);
    Button(CameraRow(), 1)->click();
    ASSERT_EQ(MainStack()->count(), 1);
    EXPECT_EQ(MainStack()->text(0), stepText);
    EXPECT_EQ(mHub->FindVideoSensor(euid), nullptr);
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(mHub->FindVideoSensor(euid), mSensor);
    EXPECT_EQ(Rows(), rowsBefore);
    ZUndoStack::Instance()->Redo();
    EXPECT_EQ(mHub->FindVideoSensor(euid), nullptr);
}

// A camera the hub deletes outright (as when its interface goes) leaves its row's buttons acting on
// nothing; under AddressSanitizer a touched freed sensor would fail here.
TEST_F(VideoHubPageTest, ACameraTheHubDeletesLeavesItsButtonsActingOnNothing)
{
    ScriptedAsker asker;
    QTreeWidgetItem* row = CameraRow();
    ASSERT_TRUE(mHub->RemoveVideoSensor(mSensor->GetEUID(), false));
    mSensor = nullptr;
    EXPECT_EQ(mVideo->GetVideoSensorOfItem(row), nullptr);
    Button(row, 1)->click();
    Button(row, 2)->click();
    EXPECT_TRUE(asker.Requests().isEmpty());
    EXPECT_EQ(MainStack()->count(), 0);
    // A double click on the row opens no name editor for the camera that went.
    EXPECT_EQ(DoubleClick(row), nullptr);
}

// A camera menu's object entry hides the object's row as one step that undo takes back, the entry
// following; once the object's row went, the entry of the still open menu acts on nothing.
TEST_F(VideoHubPageTest, ACameraMenusObjectEntryHidesItsRowUntilTheRowGoes)
{
    ScriptedAsker asker;
    asker.AnswerMenu(QStringLiteral("VideoVisibilityMenu"), [](QMenu&) { return nullptr; });
    emit Button(CameraRow(), 3)->pressed();
    ZMenu* menu = mVideo->GetPopupMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_FALSE(menu->actions().isEmpty());
    QAction* ball = menu->actions().last();
    EXPECT_EQ(ball->text(), "Ball");
    EXPECT_TRUE(ball->isChecked());
    ball->trigger();
    ASSERT_EQ(MainStack()->count(), 1);
    EXPECT_TRUE(ObjectRow()->isHidden());
    EXPECT_FALSE(ball->isChecked());
    ZUndoStack::Instance()->Undo();
    EXPECT_FALSE(ObjectRow()->isHidden());
    EXPECT_TRUE(ball->isChecked());
    ZUndoStack::Instance()->Clear();

    ASSERT_TRUE(ZDataRepository::Instance()->DeleteDataSource(mX->GetEUID(), false));
    ball->trigger();
    EXPECT_EQ(MainStack()->count(), 0);
}

// A measurement row drags out the measurement's token, a run row the run's.
TEST_F(VideoHubPageTest, DraggedRowsCarryTheirTokens)
{
    struct Case
    {
        const char* mWhat;
        std::function<QTreeWidgetItem*()> mRow;
        QUuid mDataSet;
    };
    const Case cases[] = {
        { "measurement", [&] { return mVideo->GetSourceRow(mX); }, QUuid() },
        { "run", [&] { return RunRow(); }, mRun->GetID() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mWhat);
        ScriptedAsker asker;
        ZDataToken carried;
        bool read = false;
        asker.PlayDrag(QStringLiteral("QDrag"), [&](QDrag& drag) {
            read = drag.mimeData() && carried.ReadFromMimeData(*drag.mimeData());
            return Qt::CopyAction;
        });
        mVideo->StartItemDrag(c.mRow(), false);
        ASSERT_TRUE(read);
        EXPECT_EQ(carried.GetEUID(), mX->GetEUID());
        if (!c.mDataSet.isNull())
            EXPECT_EQ(carried.GetDataSetID(), c.mDataSet);
    }
}

// Pictures for people to look at: the tab with a camera, two movies and a tracked object, and again
// with the camera's visibility menu open over it.
TEST_F(VideoHubPageTest, PicturesOfTheVideoTab)
{
    LoadShippedTexts();
    AddMovie(mSensor, QStringLiteral("Movie B"));
    mVideo->resize(420, 360);
    // The test catalog names no generic quantities: the measurement goes by its long name.
    mX->SetLongName(QStringLiteral("Position X"));
    mX->SetNamingConvention(2);
    EXPECT_EQ(Rows(),
        "1010 | 1012 Camera | >1015 Movie A | >1019 Object: Ball | >>1015 Position X | >>>1014 "
            + mRun->GetName() + " | >1015 Movie B | 1011");
    const QString folder = qEnvironmentVariableIsSet("VELMARIN_PICTURES")
        ? qEnvironmentVariable("VELMARIN_PICTURES")
        : QDir::currentPath();
    const QImage page = mVideo->grab().toImage();
    ASSERT_FALSE(page.isNull());
    EXPECT_TRUE(page.save(folder + QStringLiteral("/VideoAnalysisPage.png")));

    QToolButton* button = Button(CameraRow(), 3);
    ASSERT_NE(button, nullptr);
    ScriptedAsker asker;
    QImage withMenu;
    asker.AnswerMenu(QStringLiteral("VideoVisibilityMenu"), [&](QMenu& menu) -> QAction* {
        menu.adjustSize();
        const QPixmap shown = menu.grab();
        withMenu = mVideo->grab().toImage();
        QPainter painter(&withMenu);
        // Below the button, as the menu opens, kept within the tab.
        QPoint at = button->mapTo(mVideo.get(), QPoint(button->width(), button->height()));
        at.rx() = qMax(0, at.x() - shown.width());
        painter.drawPixmap(at, shown);
        return nullptr;
    });
    emit button->pressed();
    ASSERT_FALSE(withMenu.isNull());
    EXPECT_TRUE(withMenu.save(folder + QStringLiteral("/VideoAnalysisPageMenu.png")));
}

} // namespace
