/*
 * Drives the property adapter of a video overlay and checks what it shows to the surfaces: list
 * values, metadata, refresh signals and pushed commands. Most tests attach the fixture's overlay
 * through Bound(), start a log or a spy on the adapter's signals, act on the adapter or the
 * overlay, and compare the log with the names expected. Whatever binding reads, such as the frame
 * count or the preference for a first object, has to be set before Bound(). Tests that bring an
 * overlay of their own attach an adapter to it directly and detach it with a null overlay.
 */
#include "tests/CrossPlatform/movie/videoanalysis/PropertyAdapterFixture.h"

#include "CrossPlatform/movie/ZSinglePointTrackerPropertyAdapter.h"
#include "CrossPlatform/movie/ZVideoOverlayPropertyAdapter.h"
#include "CrossPlatform/properties/ZMetaDataAttributes.h"
#include "CrossPlatform/properties/kit/QtBrowserItem.h"
#include "CrossPlatform/properties/managers/ZProperty.h"
#include "CrossPlatform/properties/managers/ZPropertyManagerBase.h"
#include "CrossPlatform/properties/ui/ZPropertyToolBar.h"
#include "CrossPlatform/properties/ui/browsers/EditorWidgetAction.h"
#include "CrossPlatform/properties/ui/browsers/ZToolBarPropertyBrowser.h"
#include "CrossPlatform/properties/ui/controllers/ZToolBarObjectController.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNamespaceFactory.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayMeasurementTool.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/SetFrameTrackRequestEventArgs.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/IOverlayAutotrackingTool.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "tests/support/videoanalysis/TestVideoOverlay.h"

#include <QSet>
#include <QSignalSpy>
#include <QToolBar>

#include <functional>
#include <memory>

namespace {

// The overlay of the test with the tool kinds and units a saved experiment might hold.
class OfferingOverlay : public TestVideoOverlay
{
public:
    // These overrides hand back the fields as they are, with no check, so a test can offer an
    // unknown tool kind or list the same unit twice.
    QList<int> GetUserToolTypes() override { return mKinds; }
    QList<int> GetCalibrationDataUnitChoices() override { return mUnits; }
    int GetCalibrationDataUnits() override { return mUnit; }
    void SetCalibrationDataUnits(int unit) override { mUnit = unit; }

    // The tests fill the fields before they bind an adapter to the overlay.
    QList<int> mKinds;
    QList<int> mUnits;
    // Holds a unit's id, not its place in mUnits: 1281 is stored, whether the list has it at place
    // 1 or 3.
    int mUnit = 0;
};

// Keeps one adapter per test and the helpers that read it as a surface would. The adapter starts
// unbound, and the overlay, services and workspace it works with come from the base fixture.
class OverlayAdapterTest : public PropertyAdapterFixture
{
protected:
    // The adapter goes first, while the overlay and services of the base class still exist. A test
    // may have destroyed it already; reset on an empty pointer does nothing.
    ~OverlayAdapterTest() override { mAdapter.reset(); }

    // Binds at the call, not at construction, so that a test can first check the unbound adapter
    // or change preferences. Calling it again with the same overlay adds no second subscription.
    ZVideoOverlayPropertyAdapter& Bound()
    {
        mAdapter->SetVideoOverlay(mOverlay);
        return *mAdapter;
    }
    // Asks for the property's metadata text and parses it at each call. The result is a snapshot:
    // after a change in the overlay it has to be fetched again.
    static ZMetaDataAttributes Attributes(QObject* object, const char* property)
    {
        return ZMetaDataAttributes::Read(QString::fromLatin1(property), MetaData(object, property));
    }
    static QStringList Names(const ZListType& list) { return list.GetNames(); }
    // Builds expected lists from string ids, so a comparison checks which texts appear and in what
    // order without fixing their wording here.
    static QStringList Texts(std::initializer_list<int> ids)
    {
        QStringList texts;
        for (int id : ids)
            texts << Text(id);
        return texts;
    }
    // The property names that the adapter's ReinitializePropertyUI signals carried, in order.
    class Reinitializations
    {
    public:
        // The lambda writes into this object, so the log has to stay where it was built. Its
        // QObject member, which cannot be copied, sees to that and serves as the connection's
        // context.
        explicit Reinitializations(ZVideoOverlayPropertyAdapter* adapter)
        {
            QObject::connect(adapter, &ZVideoOverlayPropertyAdapter::ReinitializePropertyUI, &mContext,
                [this](QObject*, const char* name, bool) { mNames << QString::fromLatin1(name); });
        }
        int count() const { return mNames.size(); }
        void clear() { mNames.clear(); }
        QStringList mNames;

    private:
        // Declared after mNames and so destroyed before it: the connection is cut while the list
        // still exists, even when the adapter lives on and signals later.
        QObject mContext;
    };
    static QStringList Reinitialized(const Reinitializations& log) { return log.mNames; }
    // Changes the owner's and the overlay's video information together, so the two agree. The stop
    // time is that of the last frame, not the end of it: one frame gives (1 - 1) / rate = 0, a
    // still picture. Call it before Bound(), which decides from this whether the overlay gets a
    // tracked object.
    void SetFrames(int frames)
    {
        OrvikVideo::VideoInfo info = Info();
        info.mNumberOfFrames = frames;
        info.mStopFrameTime = (frames - 1) / info.mFramesPerSecond;
        mOwner.mVideoInfo = info;
        mOverlay->SetVideoInfo(info);
    }

    // Held by pointer so that a test can end the adapter's life before the overlay's.
    std::unique_ptr<ZVideoOverlayPropertyAdapter> mAdapter = std::make_unique<ZVideoOverlayPropertyAdapter>();
};

// The surfaces compare a value read again with the one they hold.
TEST_F(OverlayAdapterTest, ItsValueTypesCompareByValue)
{
    ZVideoOverlayPropertyAdapter& adapter = Bound();
    // Without registered comparators QVariant compares two custom values by address, and a value
    // read again would look changed each time.
    EXPECT_TRUE(QMetaType::hasRegisteredComparators<ZListType>());
    EXPECT_TRUE(QMetaType::hasRegisteredComparators<ZCommand>());
    // Two separate reads give two separate objects, so they are equal only if their contents are
    // compared.
    EXPECT_EQ(QVariant::fromValue(adapter.GetCreateMeasurementTool()),
        QVariant::fromValue(adapter.GetCreateMeasurementTool()));
}

TEST_F(OverlayAdapterTest, ThePreferencesCreateAFirstObjectUntilToldOtherwiseAndShowNothing)
{
    QObject& preferences = mAdapter->GetPreferences();
    EXPECT_TRUE(preferences.property("CreateInitialTrackedObject").toBool());
    // setProperty returns true only for a property the class declares. For an unknown name it
    // would add a dynamic property and return false, so the result also shows that the preference
    // exists.
    EXPECT_TRUE(preferences.setProperty("CreateInitialTrackedObject", false));
    EXPECT_FALSE(preferences.property("CreateInitialTrackedObject").toBool());
    // A declared name and an invented one both give empty metadata: the preference can be written
    // by name but brings no description with it.
    for (const char* name : { "CreateInitialTrackedObject", "Anything" })
        EXPECT_TRUE(MetaData(&preferences, name).isEmpty()) << name;
}

// The tool bar's item for a property, found through its editor actions.
QtProperty* BarItem(ZPropertyToolBar& bar, const QString& name)
{
    // Searches by internal name because the displayed name can change, as the active object's
    // label does. Actions without an editor or without a browser item are passed over, and a name
    // not on the bar gives null.
    for (QAction* action : bar.GetController()->GetToolBarBrowser()->GetToolBar()->actions()) {
        auto* editor = qobject_cast<EditorWidgetAction*>(action);
        if (editor && editor->GetBrowserItem()
            && editor->GetBrowserItem()->property()->internalName() == name)
            return editor->GetBrowserItem()->property();
    }
    return nullptr;
}

TEST_F(OverlayAdapterTest, EachSurfaceOffersThePropertiesOfItsFacing)
{
    // As the program has them: images beside the program, and tracked objects named by their number.
    const QDir previousResources = GetBaseDir();
    SetResourceDir(QDir(QCoreApplication::applicationDirPath()));
    // A fresh factory starts the numbering anew, and the name pattern is registered before Bound()
    // makes the first tracked object. That is why the label is expected further down as text 12946
    // with 1 filled in.
    Namespaces::ZNamespaceFactory::Install(std::make_unique<Namespaces::ZNamespaceFactory>());
    Namespaces::ZNamespaceFactory::Instance().RegisterNamespace(
        QStringLiteral("TrackedObject"), Text(12946), true);
    ZVideoOverlayPropertyAdapter& adapter = Bound();

    ZPropertyToolBar bar(QPoint(), false, nullptr);
    bar.SetObject(&adapter, true);
    QStringList onBar;
    for (QAction* action : bar.GetController()->GetToolBarBrowser()->GetToolBar()->actions()) {
        auto* editor = qobject_cast<EditorWidgetAction*>(action);
        if (editor && editor->GetBrowserItem())
            onBar << editor->GetBrowserItem()->property()->internalName();
    }
    const QStringList barNames { "AutotrackerVisible", "AutoAdvanceFrames", "ShowMagnifier", "ActivateTools",
        "CoordinatesVisible", "CalibrationVisible", "CreateMeasurementTool", "CreateAnotationTool",
        "DeleteActiveElement", "CreateTrackedObject", "DeleteActiveObject", "SelectActiveObject",
        "DeleteTrackedPoints", "DeleteTrackedPoint" };
    // Compares order as well as content, so a property moved on the bar fails here just as a
    // missing or an extra one does.
    EXPECT_EQ(onBar, barNames);

    TestBrowserController browser;
    browser.SetObject(&adapter, true);
    QStringList rows;
    // Rows without " = " carry no value and are left out before counting.
    for (const QString& row : BrowserRows(browser)) {
        if (row.contains(QStringLiteral(" = ")))
            rows << row;
    }
    // The count catches a row too many, which the lookups by text below would not notice.
    EXPECT_EQ(rows.size(), 8) << rows.join('|').toStdString();
    for (int id : { 12539, 12933, 12565, 12543, 12403, 12273, 12270, 12261 })
        EXPECT_TRUE(HasRow(rows, Text(id))) << Text(id).toStdString();

    QStringList menu = Texts({ 12933, 12273, 12309 });
    menu.sort();
    EXPECT_EQ(MenuTexts(&adapter), menu);

    // For people to look at, beside the test program.
    bar.resize(bar.sizeHint().expandedTo(QSize(200, 24)));
    bar.show();
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/pictures");
    // mkpath also succeeds when the folder is already there, so a second run passes too.
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(bar.grab().save(folder + QStringLiteral("/overlay_toolbar.png")));
    QtProperty* select = BarItem(bar, QStringLiteral("SelectActiveObject"));
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->propertyName(), Text(12946).arg(1));
    // The icon is a member of ZProperty, not of the QtProperty that the search returns, hence the
    // cast.
    auto* autoTracking = dynamic_cast<ZProperty*>(BarItem(bar, QStringLiteral("AutotrackerVisible")));
    ASSERT_NE(autoTracking, nullptr);
    EXPECT_FALSE(autoTracking->mIcon.isNull());

    SetResourceDir(previousResources);
    Namespaces::ZNamespaceFactory::Install(std::make_unique<Namespaces::ZNamespaceFactory>());
}

// While tracking, the bar is refreshed at every frame: what did not change is not set anew.
TEST_F(OverlayAdapterTest, AWholeRefreshWithNothingChangedSetsNoEditorOfTheBarAnew)
{
    ZVideoOverlayPropertyAdapter& adapter = Bound();
    ZPropertyToolBar bar(QPoint(), false, nullptr);
    bar.SetObject(&adapter, true);
    // Delivers what SetObject left in the event queue before the listening starts; otherwise the
    // bar's first filling could be counted as a change.
    QCoreApplication::sendPostedEvents();
    const QList<ZPropertyManagerBase*> managers = bar.GetController()->findChildren<ZPropertyManagerBase*>();
    // With no managers found, nothing would be listened to and the test would pass without
    // checking anything.
    ASSERT_FALSE(managers.isEmpty());
    QStringList updated;
    for (ZPropertyManagerBase* manager : managers)
        QObject::connect(manager, &ZPropertyManagerBase::UpdateUI, &bar,
            [&updated](QtProperty* item) { updated << item->propertyName(); });
    // The second round shows that the first left nothing behind that a later refresh takes for a
    // change.
    for (int refresh = 0; refresh < 2; ++refresh) {
        emit adapter.UpdateProperties(true);
        QCoreApplication::sendPostedEvents();
    }
    EXPECT_TRUE(updated.isEmpty()) << updated.join(", ").toStdString();
}

TEST_F(OverlayAdapterTest, TheToolBarFollowsTheOverlayAtEachWholeRefresh)
{
    ZVideoOverlayPropertyAdapter& adapter = Bound();
    ZPropertyToolBar bar(QPoint(), false, nullptr);
    bar.SetObject(&adapter, true);
    QCoreApplication::sendPostedEvents();
    IOverlayTrackedObject* first = mOverlay->GetActiveTrackedObject();
    // The object is renamed through this pointer below, so the test has to stop here if binding
    // made none.
    ASSERT_NE(first, nullptr);
    // Looked up anew each time: a step may rebuild the bar.
    const auto shown = [&bar](const char* name) -> QtProperty* {
        QtProperty* item = BarItem(bar, QString::fromLatin1(name));
        // An ASSERT cannot be used in a lambda that returns a value. The failure is recorded with
        // the name and null is returned, so callers assert on the result before they use it.
        EXPECT_NE(item, nullptr) << name;
        return item;
    };

    first->SetName(QStringLiteral("Cart"));
    // The new name reaches the bar through posted events; no whole refresh is asked for here,
    // unlike in the steps below.
    QCoreApplication::sendPostedEvents();
    ASSERT_TRUE(shown("SelectActiveObject"));
    EXPECT_EQ(shown("SelectActiveObject")->propertyName(), QStringLiteral("Cart"));
    // Each step changes what the metadata says; the bar hears of it through a refresh of all.
    const struct
    {
        const char* mStep;
        std::function<void()> mDo;
        // The state expected once the step has run: true while the ruler, a user's tool, is
        // active, and false for the axes, which may not be deleted.
        bool mDeleteEnabled;
    } steps[] = {
        { "ruler made", [&] { emit adapter.signalCreateRulerTool(); }, true },
        { "axes active", [&] { mOverlay->SetActiveTool(mOverlay->GetAxesTool()); }, false },
        { "nothing new", [] {}, false },
        { "ruler active",
            [&] {
                // Finds the ruler made in the first step by asking which tool is a user's, and
                // makes it active again after the axes.
                for (IOverlayMeasurementTool* tool : mOverlay->GetToolObjects()) {
                    if (mOverlay->IsUserTool(tool))
                        mOverlay->SetActiveTool(tool);
                }
            },
            true },
    };
    for (const auto& step : steps) {
        step.mDo();
        emit adapter.UpdateProperties(true);
        // Requests made while the first refresh runs are delivered in a second turn.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents();
        ASSERT_TRUE(shown("DeleteActiveElement") && shown("SelectActiveObject")) << step.mStep;
        // The metadata is checked before the bar's item, so a failure tells whether the adapter
        // gave the wrong state or the bar did not take it over.
        EXPECT_EQ(Attributes(&adapter, "DeleteActiveElement").Value("enabled"),
            step.mDeleteEnabled ? "true" : "false")
            << step.mStep;
        EXPECT_EQ(shown("DeleteActiveElement")->isEnabled(), step.mDeleteEnabled) << step.mStep;
        // A change of tool has to leave the tracked object's label alone, though the same refresh
        // covers both.
        EXPECT_EQ(shown("SelectActiveObject")->propertyName(), QStringLiteral("Cart")) << step.mStep;
    }

    // A saved experiment may hold an object without a name: the label falls back to the default.
    first->SetName(QString());
    QCoreApplication::sendPostedEvents();
    ASSERT_TRUE(shown("SelectActiveObject"));
    EXPECT_EQ(shown("SelectActiveObject")->propertyName(), Text(12300));
    // Only the label falls back. The list keeps the empty name as an entry, so places in it still
    // match the tracked objects.
    EXPECT_EQ(adapter.GetSelectActiveObject().GetNames(), QStringList({ QString() }));
}

TEST_F(OverlayAdapterTest, TheToolListLeavesOutTheAnnotationAndAChoicePushesThatKindsCommand)
{
    ZVideoOverlayPropertyAdapter& adapter = Bound();
    const ZListType kinds = adapter.GetCreateMeasurementTool();
    EXPECT_EQ(Names(kinds), Texts({ 12552, 12554, 12553 }));
    // No kind is preselected: the list offers things to make and does not describe a current
    // state.
    EXPECT_EQ(kinds.GetIndex(), -1);
    EXPECT_EQ(kinds.GetFlags(), QList<bool>({ true, true, true }));

    const int tools = mOverlay->GetToolObjects().size();
    const int done = Commands();
    // The three kinds have places 0 to 2, so these are the nearest values outside on either side.
    // The setter goes by the index alone; the names passed are empty.
    for (int outside : { -1, 3 }) {
        adapter.SetCreateMeasurementTool(ZListType(outside, {}));
        EXPECT_EQ(Commands(), done) << outside;
    }
    // Place 2 is the third kind, whose text is 12553. One command is pushed and the new tool, last
    // in the overlay's list, is a radius tool.
    adapter.SetCreateMeasurementTool(ZListType(2, {}));
    EXPECT_EQ(Commands(), done + 1);
    EXPECT_EQ(LastCommandText(), Text(12579));
    ASSERT_EQ(mOverlay->GetToolObjects().size(), tools + 1);
    EXPECT_EQ(mOverlay->GetToolObjects().last()->GetObjectType(), OverlayObjectType::RadiusTool);

    // An overlay that offers the annotation and the experiment too.
    OfferingOverlay offering;
    // Four kinds go in and three names come out: the annotation is dropped, the experiment has a
    // fixed name, and the unknown 42 keeps its place with an empty name.
    offering.mKinds = { OverlayObjectType::DistanceTool, OverlayObjectType::AnnotationTool,
        OverlayObjectType::Experiment, 42 };
    ZVideoOverlayPropertyAdapter other;
    other.SetVideoOverlay(&offering);
    EXPECT_EQ(Names(other.GetCreateMeasurementTool()), QStringList({ Text(12552), "Experiment", QString() }));
    other.SetVideoOverlay(nullptr);
}

TEST_F(OverlayAdapterTest, UnitsComeFromTheOverlaysListAndAWriteOutsideItChangesNothing)
{
    OfferingOverlay offering;
    const int meters = 1281;
    // An id for which no name is found. The unit stays in the list with an empty name, so the
    // places after it do not shift.
    const int unnamed = 987654;
    offering.mUnits = { 1280, meters, unnamed, meters };
    offering.mUnit = meters;
    ZVideoOverlayPropertyAdapter adapter;
    adapter.SetVideoOverlay(&offering);
    const ZListType units = adapter.GetCalibrationDataUnits();
    ASSERT_EQ(units.GetNames().size(), 4);
    EXPECT_EQ(units.GetNames().at(1), ZHWResourceInfo::Instance().GetUnitName(meters));
    EXPECT_TRUE(units.GetNames().at(2).isEmpty());
    // The last place of a unit listed twice.
    EXPECT_EQ(units.GetIndex(), 3);

    Reinitializations reinitialized(&adapter);
    // The four entries have places 0 to 3, so 4 is the first one past the end.
    for (int outside : { -1, 4, 100 })
        adapter.SetCalibrationDataUnits(ZListType(outside, {}));
    EXPECT_EQ(offering.mUnit, meters);
    EXPECT_EQ(reinitialized.count(), 0);
    // The setter turns the place into the unit at that place: 0 becomes 1280. An accepted write
    // asks for one editor to be built anew, while the refused ones above asked for nothing.
    adapter.SetCalibrationDataUnits(ZListType(0, {}));
    EXPECT_EQ(offering.mUnit, 1280);
    EXPECT_EQ(Reinitialized(reinitialized), QStringList({ "CalibrationDataUnits" }));
    adapter.SetVideoOverlay(nullptr);
}

TEST_F(OverlayAdapterTest, CursorShapesAndTrackedObjectsAreListedAtTheOverlaysChoice)
{
    // Set before binding, which would otherwise make a first object and leave no empty chooser to
    // check.
    mAdapter->GetPreferences().mCreateInitialTrackedObject = false;
    ZVideoOverlayPropertyAdapter& adapter = Bound();
    mOverlay->SetTrackCursorShape(1);
    const ZListType shapes = adapter.GetTrackCursorAppearance();
    EXPECT_EQ(Names(shapes), Texts({ 12508, 12509 }));
    EXPECT_EQ(shapes.GetIndex(), 1);
    Reinitializations reinitialized(&adapter);
    QSignalSpy updated(&adapter, &ZVideoOverlayPropertyAdapter::UpdateProperties);
    adapter.SetTrackCursorAppearance(ZListType(0, {}));
    EXPECT_EQ(mOverlay->GetTrackCursorShape(), 0);
    // There are two shapes, so 2 is the first place outside, and the shape chosen just before
    // stays.
    adapter.SetTrackCursorAppearance(ZListType(2, {}));
    EXPECT_EQ(mOverlay->GetTrackCursorShape(), 0);
    // Neither the accepted nor the refused write asks for a refresh, unlike a change of units.
    // Both counts are zero or above, so a sum of zero means that both are zero.
    EXPECT_EQ(reinitialized.count() + updated.count(), 0);

    // No tracked object: nothing to choose, and the chooser says so and is off.
    const ZListType none = adapter.GetSelectActiveObject();
    EXPECT_TRUE(none.GetNames().isEmpty());
    EXPECT_EQ(none.GetIndex(), -1);
    const ZMetaDataAttributes empty = Attributes(&adapter, "SelectActiveObject");
    EXPECT_EQ(empty.Value("displayName"), Text(12300));
    EXPECT_EQ(empty.Value("enabled"), "false");

    // Names are plain text from the experiment.
    IOverlayTrackedObject* first = NewTrackedObject();
    IOverlayTrackedObject* second = NewTrackedObject();
    first->SetName(QStringLiteral("<b>ball</b>"));
    second->SetName(QStringLiteral("cart"));
    mOverlay->SetActiveTrackedObject(first);
    const ZListType objects = adapter.GetSelectActiveObject();
    EXPECT_EQ(Names(objects), QStringList({ "<b>ball</b>", "cart" }));
    EXPECT_EQ(objects.GetIndex(), 0);
    // The angle brackets have a meaning in the metadata's XML, so getting the name back whole
    // shows that it survived the writing and the parsing.
    EXPECT_EQ(Attributes(&adapter, "SelectActiveObject").Value("displayName"), "<b>ball</b>");

    // Making and naming the objects may have left entries of its own, so the log starts empty for
    // the selection.
    reinitialized.clear();
    adapter.SelectActiveObject(ZListType(5, {}));
    EXPECT_EQ(mOverlay->GetActiveTrackedObject(), first);
    EXPECT_EQ(reinitialized.count(), 0);
    // Another active object also changes what the two point commands act on, so their editors are
    // asked for along with the chooser.
    adapter.SelectActiveObject(ZListType(1, {}));
    EXPECT_EQ(mOverlay->GetActiveTrackedObject(), second);
    EXPECT_EQ(Reinitialized(reinitialized),
        QStringList({ "SelectActiveObject", "DeleteTrackedPoints", "DeleteTrackedPoint" }));
}

TEST_F(OverlayAdapterTest, TheMetadataFollowsTheOverlayAndUnknownNamesGetOnlyTheCategory)
{
    // Unbound.
    EXPECT_EQ(mAdapter->GetFrameIncrement(), 1);
    // Without an overlay the getters answer with plain defaults: an increment of 1, a tracker not
    // visible and an empty list of tools.
    EXPECT_FALSE(mAdapter->GetAutotrackerVisible());
    EXPECT_EQ(mAdapter->GetCreateMeasurementTool().GetNames(), QStringList());
    const ZMetaDataAttributes increment = Attributes(mAdapter.get(), "FrameIncrement");
    EXPECT_EQ(increment.Value("minimum"), "1");
    EXPECT_EQ(increment.Value("maximum"), "65535");
    EXPECT_EQ(increment.Value("singleStep"), "1");
    EXPECT_EQ(increment.Value("propertyGroupID"), "-1");

    for (QObject* object : { static_cast<QObject*>(mAdapter.get()) }) {
        // An unknown name still gets well-formed metadata with the category and a group, while the
        // attributes that belong to a known property stay empty.
        const QString xml = MetaData(object, "NoSuchProperty");
        const ZMetaDataAttributes unknown = ZMetaDataAttributes::Read("NoSuchProperty", xml);
        EXPECT_EQ(unknown.Value("Category"), Text(12538));
        EXPECT_EQ(unknown.Value("propertyGroupID"), "-1");
        for (const char* attribute : { "displayName", "toolTip", "icon", "enabled", "facing" })
            EXPECT_TRUE(unknown.Value(attribute).isEmpty()) << attribute << xml.toStdString();
    }

    // A movie of one frame does not advance.
    SetFrames(1);
    ZVideoOverlayPropertyAdapter& adapter = Bound();
    const ZMetaDataAttributes advance = Attributes(&adapter, "AutoAdvanceFrames");
    EXPECT_EQ(advance.Value("enabled"), "false");
    EXPECT_EQ(advance.Value("facing"), "0");
    // The icon is given even though the single frame turns the property off.
    EXPECT_EQ(Attributes(&adapter, "AutoAdvanceFrames").Value("icon"), "videoAnalysis_AutoAdvance.ico");

    // The coordinate switches follow the tools-and-tracks switch.
    const struct
    {
        bool mVisible;
        const char* mEnabled;
    } cases[] = { { true, "true" }, { false, "false" } };
    // The first case switches on and the second off, so both answers come from the same bound
    // adapter and follow the switch without a new binding.
    for (const auto& c : cases) {
        adapter.SetToolsTracksVisible(c.mVisible);
        EXPECT_EQ(Attributes(&adapter, "CoordinatesVisible").Value("enabled"), c.mEnabled);
        EXPECT_EQ(Attributes(&adapter, "CalibrationVisible").Value("enabled"), c.mEnabled);
    }
    EXPECT_TRUE(Attributes(&adapter, "CalibrationVisible").Value("displayName").isEmpty());
}

TEST_F(OverlayAdapterTest, BindingANewMovieGivesItOneTrackedObjectOnce)
{
    ZVideoOverlayPropertyAdapter& adapter = Bound();
    EXPECT_EQ(mServices->FindOverlayPropertyAdapter(mOverlay), &adapter);
    ASSERT_EQ(mOverlay->GetTrackedObjects().size(), 1);
    IOverlayTrackedObject* object = mOverlay->GetTrackedObjects().first();
    EXPECT_EQ(mOverlay->GetActiveTrackedObject(), object);
    EXPECT_EQ(mServices->GetTrackedObjectPropertyAdapter(object)->GetTrackedObject(), object);
    EXPECT_EQ(mServices->GetTrackedObjectVectorPropertyAdapter(object)->GetTrackedObject(), object);
    // The mark stays with the overlay, not with the binding. It keeps a later binding from making
    // a first object again after the user has deleted it.
    EXPECT_TRUE(mOverlay->IsLoaded());

    // The same overlay again: no second subscription, no refresh.
    const int frameHandlers = mOverlay->CurrentFrameChanged.HandlerCount();
    // Both handler counts are taken while bound, so they include the adapter's own subscription.
    const int stateHandlers = mOverlay->OverlayStateChanged.HandlerCount();
    Reinitializations reinitialized(&adapter);
    QSignalSpy updated(&adapter, &ZVideoOverlayPropertyAdapter::UpdateProperties);
    adapter.SetVideoOverlay(mOverlay);
    EXPECT_EQ(mOverlay->CurrentFrameChanged.HandlerCount(), frameHandlers);
    EXPECT_EQ(reinitialized.count() + updated.count(), 0);

    // Leaving, deleting the object and coming back makes none.
    adapter.SetVideoOverlay(nullptr);
    EXPECT_EQ(mServices->FindOverlayPropertyAdapter(mOverlay), nullptr);
    // Exactly one handler fewer: the adapter's own. The tracked object's handler is still there.
    EXPECT_EQ(mOverlay->CurrentFrameChanged.HandlerCount(), frameHandlers - 1);
    mOverlay->RemoveTrackedObject(object, false);
    // The tracked object followed the frames itself.
    const int withoutObject = mOverlay->CurrentFrameChanged.HandlerCount();
    adapter.SetVideoOverlay(mOverlay);
    EXPECT_TRUE(mOverlay->GetTrackedObjects().isEmpty());
    EXPECT_EQ(mOverlay->CurrentFrameChanged.HandlerCount(), withoutObject + 1);
    EXPECT_EQ(mOverlay->OverlayStateChanged.HandlerCount(), stateHandlers);
    // Only the first two names are fixed here; others may follow them.
    EXPECT_EQ(Reinitialized(reinitialized).mid(0, 2),
        QStringList({ "CalibrationDataUnits", "CreateMeasurementTool" }));
    // The spy has run since before the repeated binding, so this one refresh covers all the steps
    // after it: unbinding, deleting the object and binding again.
    EXPECT_EQ(updated.count(), 1);
}

TEST_F(OverlayAdapterTest, AStillPictureOrAnOverlayThatRefusesGetsNoTrackedObject)
{
    // With one frame the overlay is no movie: binding neither makes an object nor sets the mark
    // that would keep a later binding from making one.
    SetFrames(1);
    Bound();
    EXPECT_TRUE(mOverlay->GetTrackedObjects().isEmpty());
    EXPECT_FALSE(mOverlay->IsLoaded());

    // The test overlay makes no object; it is marked all the same, as a movie.
    class RefusingOverlay : public TestVideoOverlay
    {
    public:
        // Says it is a movie without any video information, so that binding gets as far as asking
        // for an object.
        bool IsMovie() override { return true; }
        IOverlayTrackedObject* CreateNamedTrackedObject(const QString&, int) override
        {
            // Counts the requests, since a refused one leaves no object behind to count.
            ++mAsked;
            return nullptr;
        }
        int mAsked = 0;
    } refusing;
    ZVideoOverlayPropertyAdapter other;
    other.SetVideoOverlay(&refusing);
    EXPECT_EQ(refusing.mAsked, 1);
    EXPECT_TRUE(refusing.IsLoaded());
    other.SetVideoOverlay(nullptr);
    // The overlay was marked at the first binding although it gave no object, so coming back does
    // not ask it again and the count stays at 1.
    other.SetVideoOverlay(&refusing);
    EXPECT_EQ(refusing.mAsked, 1);
    other.SetVideoOverlay(nullptr);
}

TEST_F(OverlayAdapterTest, DeletingTheActiveObjectMakesTheLastOneActive)
{
    // Without this there would be a fourth object, and the order of succession below would be
    // different.
    mAdapter->GetPreferences().mCreateInitialTrackedObject = false;
    ZVideoOverlayPropertyAdapter& adapter = Bound();
    IOverlayTrackedObject* first = NewTrackedObject();
    IOverlayTrackedObject* second = NewTrackedObject();
    IOverlayTrackedObject* third = NewTrackedObject();
    mOverlay->SetActiveTrackedObject(second);
    Reinitializations reinitialized(&adapter);
    QSignalSpy updated(&adapter, &ZVideoOverlayPropertyAdapter::UpdateProperties);

    const struct
    {
        IOverlayTrackedObject* mGone;
        bool mParked;
        IOverlayTrackedObject* mActive;
    } steps[] = { { second, true, third }, { third, false, first }, { first, false, nullptr } };
    // Each step removes the object active at that moment. Of first, second and third, removing
    // second makes third active, the last one left; removing third makes first active; removing
    // first leaves none. The second argument of the removal takes both values, with the same
    // result for the refreshes.
    for (const auto& step : steps) {
        reinitialized.clear();
        updated.clear();
        mOverlay->RemoveTrackedObject(step.mGone, step.mParked);
        EXPECT_EQ(mOverlay->GetActiveTrackedObject(), step.mActive);
        EXPECT_EQ(Reinitialized(reinitialized), QStringList({ "SelectActiveObject", "DeleteActiveObject" }));
        EXPECT_EQ(updated.count(), 1);
    }
}

TEST_F(OverlayAdapterTest, OverlayEventsBecomeRefreshesMenusAndUndoSteps)
{
    ZVideoOverlayPropertyAdapter& adapter = Bound();
    IOverlayTrackedObject* object = mOverlay->GetActiveTrackedObject();
    ASSERT_NE(object, nullptr);
    Reinitializations reinitialized(&adapter);
    QSignalSpy updated(&adapter, &ZVideoOverlayPropertyAdapter::UpdateProperties);
    QStringList one;
    QObject::connect(&adapter, &ZVideoOverlayPropertyAdapter::UpdateProperty, &adapter,
        [&one](QObject*, const char* name, bool) { one << QString::fromLatin1(name); });

    // Moving to another frame changes only whether there is a point to delete there, so one editor
    // is asked for and no whole refresh follows.
    Show(0.3);
    EXPECT_EQ(Reinitialized(reinitialized), QStringList({ "DeleteTrackedPoint" }));
    EXPECT_EQ(updated.count(), 0);

    reinitialized.clear();
    object->SetName(QStringLiteral("pendulum"));
    // The tracker renames its data sets, which can tell of the name once more.
    const QStringList renamed = Reinitialized(reinitialized);
    ASSERT_FALSE(renamed.isEmpty());
    EXPECT_EQ(renamed.mid(0, 2), QStringList({ "SelectActiveObject", "DeleteActiveObject" }));
    // The two names come in pairs, however often the rename is told. The comparison of sets after
    // this makes sure that no third name is among them.
    EXPECT_EQ(renamed.size() % 2, 0);
    EXPECT_EQ(QSet<QString>(renamed.begin(), renamed.end()),
        QSet<QString>({ "SelectActiveObject", "DeleteActiveObject" }));

    // Flips whatever the state is, so the call is a real change. This one arrives through
    // UpdateProperty, not through the signal that the other log records.
    mOverlay->SetShowMagnifier(!mOverlay->GetShowMagnifier());
    EXPECT_EQ(one, QStringList({ "ShowMagnifier" }));

    ContextMenuRequestEventArgs menu(nullptr);
    mOverlay->ContextMenuRequested.Raise(mOverlay, menu);
    ASSERT_EQ(mWorkspace.mContextMenus.size(), 1);
    EXPECT_EQ(mWorkspace.mContextMenus.first(), QList<QObject*>({ &adapter }));

    SetFrameTrackRequestEventArgs click;
    // The click carries the time of the frame shown above, and the position is looked up again at
    // the same time once the command has run.
    click.mTime = ZDataValue::MakeSet(0.3);
    click.mX = ZDataValue::MakeSet(120.0);
    click.mY = ZDataValue::MakeSet(80.0);
    const int done = Commands();
    // The tracked object is passed as the sender, and it is the one that gets the point.
    mOverlay->FrameTrackRequested.Raise(object, click);
    EXPECT_EQ(Commands(), done + 1);
    EXPECT_EQ(LastCommandText(), Text(12505));
    EXPECT_TRUE(Near(PointAt(object, 0.3), QPointF(120.0, 80.0)));

    adapter.slotProperties();
    ASSERT_EQ(mWorkspace.mPropertyDialogs.size(), 1);
    const auto& dialog = mWorkspace.mPropertyDialogs.first();
    // The first three objects are fixed in order: the overlay's adapter, then the object's two
    // adapters. More may follow, so the size is only checked from below, which also makes the
    // access by place valid.
    ASSERT_GE(dialog.mObjects.size(), 3);
    EXPECT_EQ(dialog.mObjects.at(0), &adapter);
    EXPECT_EQ(dialog.mObjects.at(1), mServices->GetTrackedObjectPropertyAdapter(object));
    EXPECT_EQ(dialog.mObjects.at(2), mServices->GetTrackedObjectVectorPropertyAdapter(object));
    for (int flag : dialog.mFlags)
        EXPECT_EQ(flag, 1);
    EXPECT_EQ(dialog.mRectangle, mOverlay->GetBoundingRect());
}

TEST_F(OverlayAdapterTest, LeavingInputEndsATrackingRunAndGivesThePageBack)
{
    Bound();
    IOverlayAutotrackingTool* tool = mOverlay->GetAutotrackingTool();
    ASSERT_NE(tool, nullptr);
    QList<int> ended;
    // The delegate takes an object and a member function, so a small host class stands where a
    // lambda would otherwise do.
    class Relay : public ZEventHandlerHost
    {
    public:
        explicit Relay(QList<int>& kinds)
            : mKinds(kinds)
        {
        }
        void On(IOverlayAutotrackingTool*, ZAutoTrackingToolEventArgs& arguments)
        {
            mKinds << arguments.mKind;
        }
        QList<int>& mKinds;
    } relay(ended);
    tool->Tracking.AddHandler(ZTwoArgDelegate(&relay, &Relay::On));

    // Each state that leaves input is reached from UserInteraction, so each stop is seen on its
    // own, and the way back has to stay silent. No run has been started here: the stop is reported
    // all the same.
    const struct
    {
        OverlayState::Enum mState;
        bool mStops;
    } cases[] = { { OverlayState::UserInteraction, false }, { OverlayState::Recycled, true },
        { OverlayState::UserInteraction, false }, { OverlayState::Inactive, true },
        { OverlayState::UserInteraction, false }, { OverlayState::Off, true } };
    for (const auto& c : cases) {
        // Adds the state to the message of a failure inside the loop, which the line alone would
        // not tell.
        SCOPED_TRACE(int(c.mState));
        ended.clear();
        mWorkspace.mPageEnabled.clear();
        mOverlay->SetOverlayState(c.mState);
        EXPECT_EQ(ended, c.mStops ? QList<int>({ 5 }) : QList<int>());
        // The tool's prompt, told of the stop, gives the page back as well.
        EXPECT_EQ(mWorkspace.mPageEnabled.isEmpty(), !c.mStops);
        // Together with the check above, this means that the page is given back at a stop and is
        // not taken away at any of the changes.
        EXPECT_FALSE(mWorkspace.mPageEnabled.contains(false));
    }
}

TEST_F(OverlayAdapterTest, CommandsWithoutTheirConditionPushNothing)
{
    // Unbound: the point commands still refresh their editors.
    Reinitializations reinitialized(mAdapter.get());
    const int done = Commands();
    mAdapter->slotDeleteTrackedPoints();
    mAdapter->slotDeleteTrackedPoint();
    mAdapter->slotCreateRulerTool();
    mAdapter->slotDeleteActiveObject();
    mAdapter->slotProperties();
    EXPECT_EQ(Commands(), done);
    // Each of the two point commands asks for both editors, so the pair comes twice. The other
    // three commands add nothing without an overlay.
    EXPECT_EQ(Reinitialized(reinitialized),
        QStringList(
            { "DeleteTrackedPoints", "DeleteTrackedPoint", "DeleteTrackedPoints", "DeleteTrackedPoint" }));
    EXPECT_TRUE(mWorkspace.mPropertyDialogs.isEmpty());

    // Bound, with a tool that may not be deleted active.
    ZVideoOverlayPropertyAdapter& adapter = Bound();
    mOverlay->SetActiveTool(mOverlay->GetAxesTool());
    reinitialized.clear();
    // The slot is called directly, past the disabled button, so it has to check the condition
    // itself.
    adapter.slotDeleteActiveElement();
    EXPECT_EQ(Commands(), done);
    EXPECT_EQ(reinitialized.count(), 0);
    EXPECT_EQ(Attributes(&adapter, "DeleteActiveElement").Value("enabled"), "false");

    // Triggered as the surfaces do, through the command's signal.
    emit adapter.signalCreateRulerTool();
    EXPECT_EQ(LastCommandText(), Text(12578));
    // The new ruler becomes the active tool, which is what makes the deletion possible now.
    IOverlayMeasurementTool* ruler = mOverlay->GetActiveTool();
    ASSERT_NE(ruler, nullptr);
    EXPECT_EQ(Attributes(&adapter, "DeleteActiveElement").Value("enabled"), "true");
    emit adapter.signalDeleteActiveElement();
    EXPECT_EQ(LastCommandText(), Text(12557));
    // The log was last cleared before the refused deletion, so making the ruler and deleting it
    // ask for this editor once in all.
    EXPECT_EQ(Reinitialized(reinitialized), QStringList({ "DeleteActiveElement" }));
}

TEST_F(OverlayAdapterTest, TheBindingEndsWithTheOverlayAndWithTheAdapter)
{
    Bound();
    IOverlayMeasurementTool* axes = mOverlay->GetAxesTool();
    ASSERT_NE(axes, nullptr);
    // Binding enters the overlay's tools in the services; the entry has to go when the adapter
    // does.
    EXPECT_TRUE(mServices->HasToolEntry(axes));

    // Deleting a bound adapter takes it out of the services and off the overlay's events.
    mAdapter.reset();
    EXPECT_EQ(mServices->FindOverlayPropertyAdapter(mOverlay), nullptr);
    EXPECT_FALSE(mServices->HasToolEntry(axes));
    // Nothing is expected of these two calls but to return: a handler left on the overlay would
    // run on the deleted adapter.
    Show(0.5);
    mOverlay->SetOverlayState(OverlayState::Inactive);

    // The overlay's destruction unbinds the adapter bound to it.
    auto second = std::make_unique<ZVideoOverlayPropertyAdapter>();
    second->SetVideoOverlay(mOverlay);
    ASSERT_EQ(mServices->FindOverlayPropertyAdapter(mOverlay), second.get());
    IVideoOverlay* overlay = mOverlay;
    // Cleared before the deletion so that the fixture does not go on to use a deleted overlay
    // through this member.
    mOverlay = nullptr;
    DeleteVideoOverlay(overlay);
    // The adapter itself is still alive here and has to hold no pointer to the deleted overlay,
    // which its own destruction would otherwise meet.
    EXPECT_EQ(second->GetVideoOverlay(), nullptr);
    EXPECT_EQ(mServices->FindOverlayPropertyAdapter(overlay), nullptr);
}

} // namespace
