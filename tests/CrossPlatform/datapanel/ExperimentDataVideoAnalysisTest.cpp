/*
 * Tests a tree page that lists movies under their cameras and video measurements under the object
 * they track. A test feeds sources in through the fixture's AddMovie and AddMeasurement, or
 * directly through the repository, and then checks the page either as the string Rows() builds
 * from the tree or through lookups from a source, camera or object to its row. Repository
 * deletions, overlay events, renames and undo steps must all show up in the same rows. Cameras,
 * overlays and most tracked objects live on the test's stack, while the repository, overlay
 * services and undo stack are reached through shared instances, so some tests end by unregistering
 * what they registered.
 */
#include "tests/CrossPlatform/datapanel/VideoPageFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ui/ScriptedAsker.h"
#include "tests/support/video/FakeVideoSensor.h"
#include "tests/support/videoanalysis/TestTrackedObject.h"
#include "tests/support/videoanalysis/TestVideoOverlay.h"

#include "CrossPlatform/datapanel/DataTreeWidgetItem.h"
#include "CrossPlatform/datapanel/ExperimentDataVideoAnalysis.h"
#include "CrossPlatform/datapanel/ExperimentDataVideoAnalysisObjectProxy.h"
#include "CrossPlatform/movie/VNVideoAnalysisApplicationServices.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IAnalysisObjectInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IVideoAnalysisMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZMenu.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "video/services/datasources/ZFileSet.h"
#include "video/services/datasources/ZVideoDataSource.h"

#include <QAction>
#include <QToolButton>
#include <QUndoStack>

#include <functional>

namespace {

TEST_F(VideoPageTest, AFreshPageHasFourColumnsNoHeaderAndNoRows)
{
    EXPECT_EQ(mVideo->columnCount(), 4);
    EXPECT_TRUE(mVideo->isHeaderHidden());
    EXPECT_EQ(mVideo->topLevelItemCount(), 0);
    // The two names differ in the case of their first letter, and the comparison is exact, so one
    // cannot stand in for the other.
    EXPECT_EQ(mVideo->objectName(), "experimentDataVideoAnalysis");
    EXPECT_EQ(mVideo->GetOwnerName(), "ExperimentDataVideoAnalysis");
}

TEST_F(VideoPageTest, MoviesGoUnderTheirCameraAndMoviesWithoutCameraGetAGroupEach)
{
    AddMovie(&mCamera, QStringLiteral("Movie A"));
    // In this notation a row is its type number and text, and > marks a child row. One camera
    // takes three top-level rows, 1010, 1012 with the name, and 1011, with its movies nested under
    // 1012. A second movie therefore adds only one entry, after Movie A and before 1011.
    EXPECT_EQ(Rows(), "1010 | 1012 Desk camera | >1015 Movie A | 1011");
    AddMovie(&mCamera, QStringLiteral("Movie B"));
    EXPECT_EQ(Rows(), "1010 | 1012 Desk camera | >1015 Movie A | >1015 Movie B | 1011");
    ZVideoDataSource* loose = AddMovie(nullptr, QStringLiteral("Imported"));
    EXPECT_EQ(Rows(),
        "1010 | 1012 Desk camera | >1015 Movie A | >1015 Movie B | 1011 | 1010 | 1012 Movies without camera "
        "| "
        ">1015 Imported | 1011");
    // The lookup has to work both ways: the row found for a camera must lead back to that same
    // camera.
    EXPECT_EQ(mVideo->GetVideoSensorOfItem(mVideo->GetSensorRow(&mCamera)), &mCamera);
    // Movies are no measurements: the default-unit editor has nothing to open on them.
    EXPECT_EQ(mVideo->GetVideoAnalysisMeasurementOfItem(mVideo->GetSourceRow(loose)), nullptr);
    // The group of a movie without camera goes with its movie.
    ZDataRepository::Instance()->DeleteDataSource(loose->GetEUID(), false);
    EXPECT_EQ(Rows(), "1010 | 1012 Desk camera | >1015 Movie A | >1015 Movie B | 1011");
}

TEST_F(VideoPageTest, AMovieDeletedForUndoHidesItsCameraAndUndoBringsThemBack)
{
    ZVideoDataSource* movie = AddMovie(&mCamera, QStringLiteral("Movie A"));
    ZDataRepository* repository = ZDataRepository::Instance();
    // Passing true keeps the source restorable, so the camera's three rows stay in the tree,
    // hidden, which Rows() marks with a minus. With false, as in the test above, the group is
    // removed outright.
    ASSERT_TRUE(repository->DeleteDataSource(movie->GetEUID(), true));
    EXPECT_EQ(Rows(), "-1010 | -1012 | -1011");
    ASSERT_TRUE(repository->UndeleteDataSource(movie->GetEUID()));
    EXPECT_EQ(Rows(), "1010 | 1012 Desk camera | >1015 Movie A | 1011");
}

TEST_F(VideoPageTest, SixMeasurementsOfAnObjectShowTheSeventhStartsHiddenAndTheLastTakesTheObjectRow)
{
    AddMovie(&mCamera, QStringLiteral("Movie A"));
    AnalysedObject ball(nullptr, 1, QStringLiteral("Ball"));
    QList<ZData::IVideoAnalysisMeasurement*> measurements;
    // The two arg calls leave a placeholder in the name. For i = 0 the first turns "Q%1 (%2)" into
    // "Q0 (%2)", and the second replaces %2 with the literal "%1", giving "Q0 (%1)", the same
    // shape as the "X (%1)" names used in other tests.
    for (int i = 0; i < 7; ++i)
        measurements << AddMeasurement(QStringLiteral("Q%1 (%2)").arg(i).arg(QStringLiteral("%1")), &mCamera,
            &ball, QStringLiteral("Ball"));
    QTreeWidgetItem* objectRow = mVideo->GetSourceRow(measurements.first())->parent();
    ASSERT_NE(objectRow, nullptr);
    EXPECT_EQ(objectRow->type(), ExperimentDataVideoAnalysis::ObjectItemType);
    EXPECT_EQ(objectRow->text(0), "Object: Ball");
    ExperimentDataVideoAnalysisObjectProxy* proxy = mVideo->GetRowProxy(objectRow);
    ASSERT_NE(proxy, nullptr);
    // Seven measurements split into six and one: indices 0 to 5 fill the first group and index 6
    // starts the second. The loop below ties this to visibility, as only index 6 is hidden.
    EXPECT_EQ(proxy->mFirstGroup.size(), 6);
    ASSERT_EQ(proxy->mSecondGroup.size(), 1);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(mVideo->GetSourceRow(measurements[i])->isHidden(), i == 6);
        // The hidden seventh row must still resolve to its measurement, so hiding a row must not
        // cut that link.
        EXPECT_EQ(mVideo->GetVideoAnalysisMeasurementOfItem(mVideo->GetSourceRow(measurements[i])),
            measurements[i]);
    }
    EXPECT_EQ(mVideo->GetObjectOfItem(objectRow), &ball);
    EXPECT_EQ(mVideo->GetObjectOfItem(mVideo->GetSensorRow(&mCamera)), nullptr);

    // The last measurement's removal takes the object row and its proxy.
    ZDataRepository* repository = ZDataRepository::Instance();
    // Deleting with false leaves nothing to undo, so the object row has no reason to stay hidden
    // in the tree. The camera group survives because Movie A is still in it.
    for (ZData::IVideoAnalysisMeasurement* measurement : measurements)
        ASSERT_TRUE(repository->DeleteDataSource(measurement->GetEUID(), false));
    EXPECT_EQ(mVideo->FindProxyByObject(&ball), nullptr);
    EXPECT_EQ(Rows(), "1010 | 1012 Desk camera | >1015 Movie A | 1011");
}

// Three measurements lack a place for different reasons. The first has a camera whose row does not
// exist yet, the second a camera that never gets a movie, and the third no tracked object at all,
// only the object name "Ball".
TEST_F(VideoPageTest, MeasurementsWithoutObjectOrCameraRowWaitForPostLoad)
{
    AnalysedObject ball(nullptr, 1, QStringLiteral("Ball"));
    ZData::IVideoAnalysisMeasurement* early
        = AddMeasurement(QStringLiteral("X (%1)"), &mCamera, &ball, "Ball");
    FakeVideoSensor absent;
    AnalysedObject cart(nullptr, 2, QStringLiteral("Cart"));
    ZData::IVideoAnalysisMeasurement* orphan
        = AddMeasurement(QStringLiteral("Y (%1)"), &absent, &cart, "Cart");
    ZData::IVideoAnalysisMeasurement* loose
        = AddMeasurement(QStringLiteral("Z (%1)"), &mCamera, nullptr, "Ball");
    EXPECT_EQ(mVideo->topLevelItemCount(), 0);
    // The pending list holds ids in order of arrival, and the comparison depends on that order.
    EXPECT_EQ(mVideo->GetPendingMeasurements(),
        (QList<QUuid> { early->GetEUID(), orphan->GetEUID(), loose->GetEUID() }));
    // The movie is what gives mCamera a row, so it has to come before PostLoad for the first
    // measurement to find its place. The third has the same camera and still gets no row, since a
    // matching object name does not replace the object itself.
    AddMovie(&mCamera, QStringLiteral("Movie A"));
    mVideo->PostLoad();
    EXPECT_NE(mVideo->GetSourceRow(early), nullptr);
    EXPECT_EQ(mVideo->GetSourceRow(orphan), nullptr);
    EXPECT_EQ(mVideo->GetSourceRow(loose), nullptr);
    // Those that still cannot be placed are dropped, not kept for ever.
    EXPECT_TRUE(mVideo->GetPendingMeasurements().isEmpty());
}

TEST_F(VideoPageTest, OverlaysAndTheirObjectsShowAndHideTheObjectRow)
{
    AddMovie(&mCamera, QStringLiteral("Movie A"));
    ListingOverlay overlay;
    auto* ball = new AnalysedObject(&overlay, 1, QStringLiteral("Ball"));
    // The object is listed before the overlay is registered, and the register and unregister steps
    // below expect its row to follow the overlay.
    overlay.mObjects << ball;
    ZData::IVideoAnalysisMeasurement* x = AddMeasurement(QStringLiteral("X (%1)"), &mCamera, ball, "Ball");
    QTreeWidgetItem* objectRow = mVideo->GetSourceRow(x)->parent();
    ExperimentDataVideoAnalysisObjectProxy* proxy = mVideo->GetRowProxy(objectRow);
    ASSERT_NE(proxy, nullptr);
    VNVideoAnalysisApplicationServices* services = VNVideoAnalysisApplicationServices::Instance();
    services->RegisterOverlay(&overlay);
    EXPECT_TRUE(mVideo->IsFollowingOverlay(&overlay));

    // One action and the state expected after it: mHidden is compared with the row's visibility
    // and mRemoved with the proxy's mFlag. mWhat labels a failure.
    struct Step
    {
        const char* mWhat;
        std::function<void()> mAct;
        bool mHidden;
        bool mRemoved;
    };
    // The steps build on each other, so their order matters. Removing or deleting the object hides
    // the row and sets the flag, while unregistering the overlay hides the row and leaves the flag
    // false. That difference is why the two are checked separately. Unregistering a second time
    // must change nothing.
    const Step steps[] = {
        { "recycled", [&] { overlay.TrackedObjectRemoved.Raise(ball); }, true, true },
        { "restored", [&] { overlay.TrackedObjectRestored.Raise(ball); }, false, false },
        { "deleted", [&] { overlay.TrackedObjectDeleted.Raise(ball); }, true, true },
        { "restored again", [&] { overlay.TrackedObjectRestored.Raise(ball); }, false, false },
        { "unregistered", [&] { services->UnregisterOverlay(&overlay); }, true, false },
        { "unregistered twice", [&] { services->UnregisterOverlay(&overlay); }, true, false },
        { "registered", [&] { services->RegisterOverlay(&overlay); }, false, false },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.mWhat);
        step.mAct();
        EXPECT_EQ(objectRow->isHidden(), step.mHidden);
        EXPECT_EQ(proxy->mFlag, step.mRemoved);
        // The proxy stays the same through it all.
        EXPECT_EQ(mVideo->GetRowProxy(objectRow), proxy);
    }
    // The last step registered the overlay again, and the overlay is a local variable, so it is
    // taken out of the shared services before it goes out of scope.
    services->UnregisterOverlay(&overlay);
}

TEST_F(VideoPageTest, ARenamedChannelRenamesTheTrackedObjectAndItsRow)
{
    AddMovie(&mCamera, QStringLiteral("Movie A"));
    AnalysedObject ball(nullptr, 1, QStringLiteral("Ball"));
    ZData::IVideoAnalysisMeasurement* x = AddMeasurement(QStringLiteral("X (%1)"), &mCamera, &ball, "Ball");
    QTreeWidgetItem* objectRow = mVideo->GetSourceRow(x)->parent();
    // The rename enters through the measurement, and has to reach both the tracked object and the
    // text and tooltip of the row above the measurement.
    x->SetObjectName(QStringLiteral("Cart"));
    // The qualified call runs TestTrackedObject's own GetName, without virtual dispatch.
    EXPECT_EQ(ball.TestTrackedObject::GetName(), "Cart");
    EXPECT_EQ(objectRow->text(0), "Object: Cart");
    EXPECT_EQ(objectRow->toolTip(0), "Object: Cart");
}

TEST_F(VideoPageTest, NamesWithMarkupAndGreatLengthAreShownAsTheyAre)
{
    const QString names[] = { QStringLiteral("<b>Cam</b> & <i>co</i>"), QString(10000, QLatin1Char('w')) };
    for (const QString& name : names) {
        // Only the first 20 characters go into the failure trace, since the second name has 10000.
        SCOPED_TRACE(name.left(20).toStdString());
        FakeVideoSensor camera;
        camera.mCameraName = name;
        AddMovie(&camera, QStringLiteral("Movie"));
        QTreeWidgetItem* row = mVideo->GetSensorRow(&camera);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->text(0), name);
        // Qt tooltips render text that looks like rich text, so the raw tag must not appear there,
        // although the row's own text keeps the name unchanged. For the long name this check holds
        // trivially.
        EXPECT_FALSE(row->toolTip(0).contains(QStringLiteral("<b>")));
        // The page is emptied while this round's camera still exists, and the next name starts
        // without old rows.
        mVideo->Clear();
    }
}

TEST_F(VideoPageTest, AfterClearTheSourcesItListedReachNoRow)
{
    ZVideoDataSource* movie = AddMovie(&mCamera, QStringLiteral("Movie A"));
    AnalysedObject ball(nullptr, 1, QStringLiteral("Ball"));
    ZData::IVideoAnalysisMeasurement* x = AddMeasurement(QStringLiteral("X (%1)"), &mCamera, &ball, "Ball");
    FakeVideoSensor absent;
    // This camera has no row, so the measurement stays pending. Together with the listed sources
    // and the followed overlay, the reset then has all three kinds of state to drop.
    AddMeasurement(QStringLiteral("Y (%1)"), &absent, &ball, "Ball");
    ListingOverlay overlay;
    VNVideoAnalysisApplicationServices::Instance()->RegisterOverlay(&overlay);
    mVideo->ResetPage();
    EXPECT_EQ(mVideo->topLevelItemCount(), 0);
    EXPECT_TRUE(mVideo->GetShownSources().isEmpty());
    EXPECT_TRUE(mVideo->GetPendingMeasurements().isEmpty());
    EXPECT_FALSE(mVideo->IsFollowingOverlay(&overlay));
    // Under AddressSanitizer a touched freed row would fail here.
    movie->SetLongName(QStringLiteral("Renamed"));
    movie->SetVisible(false);
    x->SetObjectName(QStringLiteral("Cart"));
    x->SetVisible(false);
    overlay.TrackedObjectRemoved.Raise(nullptr);
    EXPECT_EQ(mVideo->topLevelItemCount(), 0);
    // The workbook's own data panel still lists the sources; this page does not.
    EXPECT_EQ(mVideo->FindProxyByObject(&ball), nullptr);
    VNVideoAnalysisApplicationServices::Instance()->UnregisterOverlay(&overlay);
}

TEST_F(VideoPageTest, UnknownSourceTypesAreIgnored)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    // Typed data is neither a movie nor a video measurement, so it must leave the page empty, as
    // must the null source below.
    repository->CreateUserEnteredData(QStringLiteral("Typed"), 3, 0, 0);
    EXPECT_EQ(mVideo->topLevelItemCount(), 0);
    mVideo->AddDataSource(nullptr);
    EXPECT_EQ(mVideo->topLevelItemCount(), 0);
}

TEST_F(VideoPageTest, TheCameraDeleteQuestionShowsItsNameAsTextAndYesPushesOneStep)
{
    ScriptedAsker asker;
    mCamera.mCameraName = QStringLiteral("<b>Desk</b>");
    AddMovie(&mCamera, QStringLiteral("Movie A"));
    auto* remove = qobject_cast<QToolButton*>(mVideo->itemWidget(mVideo->GetSensorRow(&mCamera), 1));
    ASSERT_NE(remove, nullptr);
    // The count is taken after the setup, so the checks measure only what the clicks add to the
    // stack.
    const int steps = MainStack()->count();
    // The answer is scripted before the click because click() emits its signal synchronously: the
    // question has been asked and answered by the time it returns.
    asker.Answer(QStringLiteral("DeleteVideoSensor"), ZAskButton::No);
    remove->click();
    ASSERT_EQ(asker.Requests().size(), 1);
    // The expected text is built from the raw name, tags included, so a question that escaped or
    // stripped them would fail.
    EXPECT_EQ(asker.Requests().at(0).mText, ZResourceManager::GetString(12732).arg(mCamera.mCameraName));
    EXPECT_EQ(asker.Requests().at(0).mTitle, ZResourceManager::GetString(10526));
    // Answering No must leave the undo stack untouched.
    EXPECT_EQ(MainStack()->count(), steps);
    asker.Answer(QStringLiteral("DeleteVideoSensor"), ZAskButton::Yes);
    remove->click();
    ASSERT_EQ(MainStack()->count(), steps + 1);
    EXPECT_EQ(MainStack()->text(MainStack()->count() - 1),
        ZResourceManager::GetString(10324).arg(mCamera.mCameraName));
}

TEST_F(VideoPageTest, VisibilityMenusListObjectsInEveryCameraAndHideGroupsAsOneUndoStep)
{
    ScriptedAsker asker;
    FakeVideoSensor second;
    second.mCameraName = QStringLiteral("Side camera");
    AddMovie(&mCamera, QStringLiteral("Movie A"));
    AddMovie(&second, QStringLiteral("Movie B"));
    AnalysedObject ball(nullptr, 1, QStringLiteral("Ball"));
    QList<ZData::IVideoAnalysisMeasurement*> measurements;
    for (int i = 0; i < 2; ++i)
        measurements << AddMeasurement(
            QStringLiteral("Q%1 (%2)").arg(i).arg(QStringLiteral("%1")), &mCamera, &ball, "Ball");
    // Every camera's menu lists its own movies and the object once, also the camera it was not
    // tracked on.
    const auto texts = [](QMenu* menu) {
        // Separators have no text worth comparing, so they are shown as "--". The camera lists
        // below contain none, which means a stray separator would fail the comparison.
        QStringList shown;
        for (QAction* entry : menu->actions())
            shown << (entry->isSeparator() ? QStringLiteral("--") : entry->text());
        return shown;
    };
    const std::pair<Korvel::IVideoSensor*, QStringList> cameras[] = {
        { &mCamera, { "Movie A", "Ball" } },
        { &second, { "Movie B", "Ball" } },
    };
    for (const auto& camera : cameras) {
        auto* button = qobject_cast<QToolButton*>(mVideo->itemWidget(mVideo->GetSensorRow(camera.first), 3));
        ASSERT_NE(button, nullptr);
        // The scripted menu answer picks no entry, so opening the menu changes nothing and its
        // contents can be read afterwards.
        asker.AnswerMenu(QStringLiteral("VideoVisibilityMenu"), [](QMenu&) { return nullptr; });
        emit button->pressed();
        ASSERT_NE(mVideo->GetPopupMenu(), nullptr);
        EXPECT_EQ(texts(mVideo->GetPopupMenu()), camera.second);
    }
    QTreeWidgetItem* objectRow = mVideo->GetSourceRow(measurements.first())->parent();
    auto* button = qobject_cast<QToolButton*>(mVideo->itemWidget(objectRow, 3));
    ASSERT_NE(button, nullptr);
    asker.AnswerMenu(QStringLiteral("VideoVisibilityMenu"), [](QMenu&) { return nullptr; });
    emit button->pressed();
    ZMenu* menu = mVideo->GetPopupMenu();
    ASSERT_NE(menu, nullptr);
    // The two groups, then the object's measurements one by one.
    ASSERT_EQ(menu->actions().size(), 5);
    EXPECT_TRUE(menu->actions().at(2)->isSeparator());
    QAction* first = menu->actions().at(0);
    QAction* q1 = menu->actions().at(4);
    EXPECT_TRUE(q1->isChecked());
    EXPECT_TRUE(first->isChecked());
    const int steps = MainStack()->count();
    first->trigger();
    EXPECT_EQ(MainStack()->count(), steps + 1);
    for (ZData::IVideoAnalysisMeasurement* measurement : measurements)
        EXPECT_TRUE(mVideo->GetSourceRow(measurement)->isHidden());
    ZUndoStack::Instance()->Undo();
    // The open menu's check follows the undo.
    EXPECT_EQ(mVideo->GetPopupMenu(), menu);
    EXPECT_TRUE(first->isChecked());
    for (ZData::IVideoAnalysisMeasurement* measurement : measurements)
        EXPECT_FALSE(mVideo->GetSourceRow(measurement)->isHidden());

    // A single measurement's entry hides it alone, one step; the entry follows the undo.
    q1->trigger();
    // The count is again steps + 1, not steps + 2. Undo moves the stack's index back but keeps the
    // command, and the next push discards that undone command before adding its own.
    EXPECT_EQ(MainStack()->count(), steps + 1);
    EXPECT_TRUE(mVideo->GetSourceRow(measurements[1])->isHidden());
    EXPECT_FALSE(mVideo->GetSourceRow(measurements[0])->isHidden());
    ZUndoStack::Instance()->Undo();
    EXPECT_TRUE(q1->isChecked());
    EXPECT_FALSE(mVideo->GetSourceRow(measurements[1])->isHidden());
}

} // namespace
