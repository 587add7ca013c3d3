/*
 * Drives the property adapters of the overlay tools through the surfaces a user meets: browser
 * rows, editors, context menus, the pop-up dialog and the undo stack. Most tests take a tool from
 * the overlay, attach the adapter that the services give for it, change something on one side and
 * compare the other. Undo checks note the command count first, expect it to grow by one, and then
 * undo to see the old state return. Adapters that a test constructs itself are detached again
 * before the test ends.
 */
#include "tests/CrossPlatform/movie/videoanalysis/PropertyAdapterFixture.h"

#include "CrossPlatform/movie/ZCalibrationToolPropertyAdapter.h"
#include "CrossPlatform/movie/ZCoordinatesToolPropertyAdapter.h"
#include "CrossPlatform/movie/ZMeasurementToolPropertyAdapterBase.h"
#include "CrossPlatform/movie/ZRulerToolPropertyAdapter.h"
#include "CrossPlatform/movie/ZSinglePointTrackerPropertyAdapter.h"
#include "CrossPlatform/properties/ZDoubleRangeType.h"
#include "CrossPlatform/properties/ui/dialogs/ZButtonPropertySplitDialog.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayCalibrationTool.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZDragHandle.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/IFrameFilter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QSignalSpy>
#include <QSpinBox>
#include <algorithm>

#include <cmath>
#include <limits>

namespace {

// A ruler whose measured value a test chooses.
class ValueTool : public TestToolObject
{
public:
    explicit ValueTool(QGraphicsObject* overlay)
        : TestToolObject(overlay, OverlayObjectType::DistanceTool, 2)
    {
    }
    ZDataValue GetValue() override { return mValue; }
    ZDataValue mValue;
};

class ToolAdaptersTest : public PropertyAdapterFixture
{
protected:
    // The services hand out the adapter without its tool, so it is attached here. A null adapter
    // is passed on for the caller to assert.
    ZMeasurementToolPropertyAdapterBase* Adapter(IOverlayMeasurementTool* tool)
    {
        ZMeasurementToolPropertyAdapterBase* adapter = mServices->GetToolPropertyAdapter(tool);
        if (adapter)
            adapter->SetTool(tool);
        return adapter;
    }
    // Asks for a newly created tool first. Where that gives null, the overlay's single instance of
    // the kind is cast to the tool interface, so the result is null only if both ways fail.
    IOverlayMeasurementTool* Tool(int kind)
    {
        if (IOverlayMeasurementTool* tool = mOverlay->CreateTool(kind))
            return tool;
        return dynamic_cast<IOverlayMeasurementTool*>(mOverlay->GetSingleInstanceTool(kind));
    }
};

TEST_F(ToolAdaptersTest, TheServicesMakeTheAdapterOfEachKindAndTwoPerTrackedObject)
{
    const struct
    {
        int mKind;
        const char* mClass;
    } cases[] = {
        { OverlayObjectType::CoordinatesTool, "ZCoordinatesToolPropertyAdapter" },
        { OverlayObjectType::CalibrationTool, "ZCalibrationToolPropertyAdapter" },
        { OverlayObjectType::LocationTool, "ZLocationToolPropertyAdapter" },
        { OverlayObjectType::DistanceTool, "ZRulerToolPropertyAdapter" },
        { OverlayObjectType::AngleTool, "ZAngleToolPropertyAdapter" },
        { OverlayObjectType::RadiusTool, "ZCircleToolPropertyAdapter" },
        { OverlayObjectType::AnnotationTool, "ZAnnotationToolPropertyAdapter" },
        { OverlayObjectType::FrameFilter, "ZFrameFilterToolPropertyAdapter" },
        { OverlayObjectType::AutotrackingTool, "ZAutotrackingToolPropertyAdapter" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mClass);
        IOverlayMeasurementTool* tool = Tool(c.mKind);
        ASSERT_NE(tool, nullptr);
        ZMeasurementToolPropertyAdapterBase* adapter = mServices->GetToolPropertyAdapter(tool);
        ASSERT_NE(adapter, nullptr);
        // The meta-object gives the concrete class without its header. A class lacking Q_OBJECT
        // would report the name of its nearest base that has it, and fail here.
        EXPECT_STREQ(adapter->metaObject()->className(), c.mClass);
        EXPECT_EQ(adapter->GetTool(), nullptr);
    }

    IOverlayTrackedObject* object = NewTrackedObject();
    ZSinglePointTrackerPropertyAdapter* track = mServices->GetTrackedObjectPropertyAdapter(object);
    ZSinglePointTrackerPropertyAdapter* vectors = mServices->GetTrackedObjectVectorPropertyAdapter(object);
    ASSERT_NE(track, nullptr);
    ASSERT_NE(vectors, nullptr);
    // Both adapters are attached to the same object at once and must answer differently for the
    // same property, so one shared instance could not serve.
    EXPECT_NE(track, vectors);
    track->SetTrackedObject(object);
    vectors->SetTrackedObject(object);
    // Each offers its own group; the other group's properties carry a category alone.
    const struct
    {
        ZSinglePointTrackerPropertyAdapter* mAdapter;
        const char* mProperty;
        const char* mFacing; // null: none
    } groups[] = {
        { track, "Name", "<facing>1</facing>" },
        { track, "Visible", "<facing>5</facing>" },
        { track, "ShowVelocityVectors", nullptr },
        { track, "LineThickness", nullptr },
        { vectors, "Name", nullptr },
        { vectors, "ShowVelocityVectorsX", "<facing>1</facing>" },
        { vectors, "LineThickness", nullptr },
        { vectors, "Properties", "<facing>4</facing>" },
    };
    for (const auto& g : groups) {
        SCOPED_TRACE(g.mProperty);
        const QString xml = MetaData(g.mAdapter, g.mProperty);
        // This guards the negative case below: MetaData returns an empty text when the call by
        // name fails, and an empty text has no facing either.
        EXPECT_TRUE(xml.contains(QStringLiteral("<Category>")));
        if (g.mFacing)
            EXPECT_TRUE(xml.contains(QLatin1String(g.mFacing))) << xml.toStdString();
        else
            EXPECT_FALSE(xml.contains(QStringLiteral("<facing>"))) << xml.toStdString();
    }
}

TEST_F(ToolAdaptersTest, EachKindOffersItsPropertiesInTheBrowserAndTheContextMenu)
{
    const struct
    {
        const char* mWhat;
        int mKind;
        QList<int> mBrowser; // display texts shown in the browser
        QList<int> mNotInBrowser;
        QList<int> mMenu; // every entry of the context menu
    } cases[] = {
        { "ruler", OverlayObjectType::DistanceTool, { 12666, 12670, 12972, 12668, 12672 }, { 12678, 12309 },
            { 12567, 12678, 12309 } },
        { "annotation", OverlayObjectType::AnnotationTool, { 10775, 12492, 12494, 12496, 12498, 12502 },
            { 12381 }, { 11390 } },
        { "converter", OverlayObjectType::CoordinateSystemConverterTool, {}, {}, {} },
        { "autotracking", OverlayObjectType::AutotrackingTool, { 12937, 12939 }, {}, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mWhat);
        IOverlayMeasurementTool* tool = Tool(c.mKind);
        ASSERT_NE(tool, nullptr);
        ZMeasurementToolPropertyAdapterBase* adapter = Adapter(tool);
        ASSERT_NE(adapter, nullptr);
        TestBrowserController browser;
        browser.SetObject(adapter, true);
        const QStringList rows = BrowserRows(browser);
        for (int id : c.mBrowser)
            EXPECT_TRUE(HasRow(rows, Text(id))) << Text(id).toStdString();
        for (int id : c.mNotInBrowser)
            EXPECT_FALSE(HasRow(rows, Text(id))) << Text(id).toStdString();
        // An empty list is itself an expectation: the converter must give no rows at all.
        if (c.mBrowser.isEmpty())
            EXPECT_TRUE(rows.isEmpty()) << rows.join('|').toStdString();
        QStringList menu;
        for (int id : c.mMenu)
            menu << Text(id);
        // MenuTexts returns its texts sorted, so the expected ones are sorted as well. The
        // comparison ignores the order of the menu but still catches a missing, extra or repeated
        // entry.
        menu.sort();
        EXPECT_EQ(MenuTexts(adapter), menu);
    }

    // The precision editor offers 0 to 12.
    ZMeasurementToolPropertyAdapterBase* ruler = Adapter(Tool(OverlayObjectType::DistanceTool));
    TestBrowserController browser;
    browser.SetObject(ruler, true);
    QString precisionRow;
    for (const QString& row : BrowserRows(browser)) {
        // The browser finds an item by its row without the value, so a row "A: B = 2" is looked up
        // as "A: B".
        if (row.contains(Text(12972)))
            precisionRow = row.section(" = ", 0, 0);
    }
    auto* spin = qobject_cast<QSpinBox*>(browser.OpenEditor(precisionRow));
    ASSERT_NE(spin, nullptr) << precisionRow.toStdString();
    EXPECT_EQ(spin->minimum(), 0);
    EXPECT_EQ(spin->maximum(), 12);

    // The automatic tracking tool's switch goes to the browser and the tool bar, with its icon.
    ZMeasurementToolPropertyAdapterBase* tracking = Adapter(Tool(OverlayObjectType::AutotrackingTool));
    const QString visible = MetaData(tracking, "Visible");
    EXPECT_TRUE(visible.contains(QStringLiteral("<facing>3</facing>"))) << visible.toStdString();
    EXPECT_TRUE(visible.contains(QStringLiteral("videoAnalysis_AutoTracking.ico")));
}

TEST_F(ToolAdaptersTest, ADetachedAdapterReadsNeutralValuesAndAnOddThicknessNoChoice)
{
    ZRulerToolPropertyAdapter adapter;
    EXPECT_EQ(adapter.property("Precision").toInt(), 2);
    const auto opacity = adapter.property("Opacity").value<ZIntRangeSliderType>();
    EXPECT_EQ(opacity, ZIntRangeSliderType(0, 255, 255));
    EXPECT_FALSE(adapter.property("Visible").toBool());
    EXPECT_FALSE(adapter.property("Color").value<QColor>().isValid());
    // Without a tool there is nothing to take the value, so the write is dropped and the precision
    // still reads 2.
    adapter.setProperty("Precision", 5);
    EXPECT_EQ(adapter.property("Precision").toInt(), 2);

    IOverlayMeasurementTool* ruler = Tool(OverlayObjectType::DistanceTool);
    adapter.SetTool(ruler);
    // A thickness of 3 matches none of the three choices. The index is then -1, while the names
    // are still offered so that the user can pick one.
    ruler->SetLineThickness(3);
    const auto thickness = adapter.property("LineThickness").value<ZListType>();
    EXPECT_EQ(thickness.GetIndex(), -1);
    EXPECT_EQ(thickness.GetNames(), QStringList({ Text(18194), Text(18195), Text(18196) }));
    adapter.setProperty("LineThickness", QVariant::fromValue(ZListType(1, thickness.GetNames())));
    EXPECT_EQ(ruler->GetLineThickness(), 1);
    // Index 3 is one past the last of the three names (0 to 2), so the write is ignored and the
    // thickness stays at the 1 set just before.
    adapter.setProperty("LineThickness", QVariant::fromValue(ZListType(3, thickness.GetNames())));
    EXPECT_EQ(ruler->GetLineThickness(), 1);

    // Only the visibility makes the surfaces read everything again.
    QSignalSpy refreshes(&adapter, &ZMeasurementToolPropertyAdapterBase::UpdateProperties);
    adapter.setProperty("Color", QColor(Qt::cyan));
    adapter.setProperty("Precision", 4);
    EXPECT_EQ(refreshes.count(), 0);
    adapter.setProperty("Visible", false);
    // Asserted, because the next line calls first(), which needs an entry in the list.
    ASSERT_EQ(refreshes.count(), 1);
    EXPECT_TRUE(refreshes.first().first().toBool());
    EXPECT_FALSE(ruler->IsVisible());
    EXPECT_EQ(ruler->GetColor(), QColor(Qt::cyan));
    EXPECT_EQ(ruler->GetPrecision(), 4);

    // Destroying the tool leaves the adapter alive and detached.
    mOverlay->RemoveTool(ruler, false);
    EXPECT_EQ(adapter.GetTool(), nullptr);
    // Reading the neutral 2 and not the 4 written above shows that the value comes from the tool
    // and is not kept in the adapter.
    EXPECT_EQ(adapter.property("Precision").toInt(), 2);
}

TEST_F(ToolAdaptersTest, CopyValueWritesTwoDecimalsToTheClipboardWhateverThePrecision)
{
    ValueTool tool(mOverlay);
    ZRulerToolPropertyAdapter adapter;
    adapter.SetTool(&tool);
    // With this precision a copy that followed the tool would read 3.14159, so the expected 3.14
    // can only come from a fixed two decimals.
    tool.SetPrecision(5);
    // A value that was never set copies as zero, and an imaginary one as NaN. The NaN text is
    // built with QString::number, so the test does not depend on how Qt spells it.
    const struct
    {
        ZDataValue mValue;
        QString mText;
    } cases[] = {
        { ZDataValue::MakeSet(3.14159), QStringLiteral("3.14") },
        { ZDataValue(), QStringLiteral("0.00") },
        { ZDataValue::MakeImaginary(2.0), QString::number(std::numeric_limits<double>::quiet_NaN(), 'f', 2) },
    };
    QClipboard* clipboard = QApplication::clipboard();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mText.toStdString());
        tool.mValue = c.mValue;
        // A known text goes in first, so an entry that copies nothing leaves "before" behind and
        // fails the comparison.
        clipboard->setText(QStringLiteral("before"));
        // Through the context menu's entry, as the user copies.
        ZPropertyContextMenu menu;
        menu.SetObjects({ ObjectEntry { &adapter, true } });
        QAction* copy = nullptr;
        for (QAction* action : menu.actions()) {
            if (action->text() == Text(12678))
                copy = action;
        }
        ASSERT_NE(copy, nullptr);
        copy->trigger();
        EXPECT_EQ(clipboard->text(QClipboard::Clipboard), c.mText);
    }
    // Detached while both stack objects are alive, so neither is destroyed with the link in place.
    adapter.SetTool(nullptr);
}

TEST_F(ToolAdaptersTest, ADragOfAHandleIsOneUndoStepBackToWhereItBegan)
{
    IOverlayMeasurementTool* ruler = Tool(OverlayObjectType::DistanceTool);
    ZMeasurementToolPropertyAdapterBase* adapter = Adapter(ruler);
    // Attaching again adds no second set of delegates.
    adapter->SetTool(nullptr);
    // Delegates left over from the first attachment would push a command of their own, and the
    // count of one below would fail.
    adapter->SetTool(ruler);
    auto* tool = dynamic_cast<TestToolObject*>(ruler);
    ASSERT_NE(tool, nullptr);
    const QVector<QPointF> before = ruler->GetHandlePositions();
    const int commands = Commands();

    // A drag as the handle reports it: its start, the move and its end.
    ZDragHandle* handle = tool->Handles().first();
    const QPointF from = handle->pos();
    // The start is raised while the handle still stands at its old place, because the undo step
    // has to lead back to the positions from before the move.
    handle->DragStarted.Raise(handle, from);
    handle->setPos(from + QPointF(30, 20));
    handle->DragFinished.Raise(handle, from + QPointF(30, 20));

    const QVector<QPointF> after = ruler->GetHandlePositions();
    // If the handle had not moved the tool, the undo and redo comparisons below would hold without
    // proving anything.
    ASSERT_NE(after, before);
    EXPECT_EQ(Commands(), commands + 1);
    EXPECT_EQ(LastCommandText(), Text(12504));
    Stack()->Undo();
    EXPECT_EQ(ruler->GetHandlePositions(), before);
    Stack()->Redo();
    EXPECT_EQ(ruler->GetHandlePositions(), after);
}

TEST_F(ToolAdaptersTest, ACalibrationRequestPushesOnlyWhatChanged)
{
    auto* calibration = dynamic_cast<IOverlayCalibrationTool*>(mOverlay->GetCalibrationTool());
    ASSERT_NE(calibration, nullptr);
    ZMeasurementToolPropertyAdapterBase* adapter = Adapter(calibration);
    ASSERT_NE(adapter, nullptr);
    const QList<int> choices = mOverlay->GetCalibrationDataUnitChoices();
    ASSERT_GE(choices.size(), 2);
    const int units = calibration->GetUnits();
    // Picks a unit that differs from the current one: the first choice, or the second when the
    // first is current. If the current unit is not in the list, indexOf gives -1 and the first is
    // taken.
    const int otherUnits = choices.at(choices.indexOf(units) == 0 ? 1 : 0);
    const double length = calibration->GetLength();
    // NaN compares unequal to every number, so a request carrying it counts as a changed length
    // and is expected to push a command.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct
    {
        const char* mWhat;
        double mLength;
        int mUnits;
        QString mCommand; // empty: none
    } cases[] = {
        { "the same units and length", length, units, QString() },
        { "units and length", length * 2, otherUnits, Text(12613) },
        { "the length alone", length * 3, units, Text(12615) },
        { "a length that is no number", nan, units, Text(12615) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mWhat);
        const int commands = Commands();
        CalibrationChangeRequestEventArgs request;
        request.mLength = c.mLength;
        request.mUnits = c.mUnits;
        calibration->CalibrationChangeRequest.Raise(calibration, request);
        EXPECT_EQ(Commands(), commands + (c.mCommand.isEmpty() ? 0 : 1));
        if (!c.mCommand.isEmpty())
            EXPECT_EQ(LastCommandText(), c.mCommand);
        // Each case starts from the original units and length, so a pushed command is taken back.
        // Where nothing was pushed, an undo would take back an older command instead.
        if (Commands() > commands)
            Stack()->Undo();
        EXPECT_EQ(calibration->GetUnits(), units);
    }

    // Another tool's request is not the attached tool's.
    ZCalibrationToolPropertyAdapter other;
    const int commands = Commands();
    CalibrationChangeRequestEventArgs request;
    request.mLength = length * 2;
    request.mUnits = units;
    // Attached to a distance tool, this adapter must stay silent. If it answered the calibration's
    // request too, the count would rise by two.
    other.SetTool(Tool(OverlayObjectType::DistanceTool));
    calibration->CalibrationChangeRequest.Raise(calibration, request);
    EXPECT_EQ(Commands(), commands + 1); // the attached adapter's alone
    other.SetTool(nullptr);
}

TEST_F(ToolAdaptersTest, TheCalibrationLengthEditorTakesItsRangeAndAChangeIsOneUndoStep)
{
    auto* calibration = dynamic_cast<IOverlayCalibrationTool*>(mOverlay->GetCalibrationTool());
    ASSERT_NE(calibration, nullptr);
    ZMeasurementToolPropertyAdapterBase* adapter = Adapter(calibration);
    TestBrowserController browser;
    browser.SetObject(adapter, true);
    QString lengthRow;
    for (const QString& row : BrowserRows(browser)) {
        // The label is matched together with its separators, so a row whose longer label merely
        // contains this text is not taken for the length.
        if (row.contains(": " + Text(12406) + " = "))
            lengthRow = row.section(" = ", 0, 0);
    }
    auto* spin = qobject_cast<QDoubleSpinBox*>(browser.OpenEditor(lengthRow));
    ASSERT_NE(spin, nullptr) << lengthRow.toStdString();
    EXPECT_DOUBLE_EQ(spin->minimum(), 0.1);
    EXPECT_DOUBLE_EQ(spin->maximum(), 100000.0);
    EXPECT_EQ(spin->decimals(), 3);

    const double length = calibration->GetLength();
    const int commands = Commands();
    spin->setValue(length + 2.5);
    // The signal is emitted by hand because no key or focus change ends the edit here. Setting the
    // value and finishing the edit must together push one command, not one each.
    emit spin->editingFinished();
    QCoreApplication::sendPostedEvents();
    EXPECT_DOUBLE_EQ(calibration->GetLength(), length + 2.5);
    EXPECT_EQ(Commands(), commands + 1);
    EXPECT_EQ(LastCommandText(), Text(12615));
    Stack()->Undo();
    EXPECT_DOUBLE_EQ(calibration->GetLength(), length);

    // A change of units rebuilds the editors of the units and the length.
    QStringList rebuilt;
    // Each request is noted as the property name, with a "+" when the last argument is true. One
    // list comparison then checks names, flags, order and count.
    QObject::connect(adapter, &ZMeasurementToolPropertyAdapterBase::ReinitializePropertyUI, adapter,
        [&rebuilt](QObject*, const char* name, bool metaData) {
            rebuilt << QString::fromLatin1(name) + (metaData ? "+" : "");
        });
    auto units = adapter->property("DataUnits").value<ZListType>();
    ASSERT_GE(units.GetNames().size(), 2);
    const int oldUnits = calibration->GetUnits();
    units.SetIndex(units.GetIndex() == 0 ? 1 : 0);
    adapter->setProperty("DataUnits", QVariant::fromValue(units));
    EXPECT_NE(calibration->GetUnits(), oldUnits);
    // Compared before the undo, which changes the units once more and could add entries.
    EXPECT_EQ(rebuilt, QStringList({ "DataUnits+", "RealWorldLength+" }));
    Stack()->Undo();
    EXPECT_EQ(calibration->GetUnits(), oldUnits);
}

TEST_F(ToolAdaptersTest, TheFrameFilterShowsItsSettingsOnlyWhileItIsOn)
{
    IOverlayMeasurementTool* tool = Tool(OverlayObjectType::FrameFilter);
    auto* filter = dynamic_cast<IFrameFilter*>(tool);
    ASSERT_NE(filter, nullptr);
    ZMeasurementToolPropertyAdapterBase* adapter = Adapter(tool);
    // Switched on before the browser reads the adapter, so the first round of the loop is a real
    // change to off that the open browser has to follow.
    adapter->setProperty("Enabled", true);
    TestBrowserController browser;
    browser.SetObject(adapter, true);
    const QList<int> dependents = { 13016, 13018, 13020, 13022 };
    for (bool on : { false, true }) {
        SCOPED_TRACE(on ? "on" : "off");
        adapter->setProperty("Enabled", on);
        EXPECT_EQ(filter->IsFilterEnabled(), on);
        // The switch itself stays visible in both states; otherwise a filter turned off could not
        // be turned on again from the browser.
        EXPECT_TRUE(ShowsRow(browser, Text(13014)));
        for (int id : dependents)
            EXPECT_EQ(ShowsRow(browser, Text(id)), on) << Text(id).toStdString();
    }
}

TEST_F(ToolAdaptersTest, TheFilterControlsChangeTheMoviePicture)
{
    IOverlayMeasurementTool* tool = Tool(OverlayObjectType::FrameFilter);
    ZMeasurementToolPropertyAdapterBase* adapter = Adapter(tool);
    QImage still(6, 4, QImage::Format_RGB32);
    still.fill(QColor(255, 0, 100));
    // FilterFrame changes the pixmap it is given, so each call filters a fresh copy of the still
    // and no effect carries over from the previous check. The still has a single colour, so one
    // pixel stands for all of them.
    const auto shown = [this, &still] {
        QPixmap frame = QPixmap::fromImage(still);
        mOverlay->FilterFrame(frame);
        return frame.toImage().pixelColor(5, 3);
    };
    const int redraws = mOwner.mRedraws;
    adapter->setProperty("MakeBlackWhite", true);
    // The black and white setting is stored but has no effect while the filter is off.
    EXPECT_EQ(shown(), QColor(255, 0, 100));
    adapter->setProperty("Enabled", true);
    // 0.299 * 255 + 0.114 * 100 rounds to 88.
    EXPECT_EQ(shown(), QColor(88, 88, 88));
    adapter->setProperty("InvertColors", true);
    // Inverting follows the conversion to grey: 255 - 88 = 167.
    EXPECT_EQ(shown(), QColor(167, 167, 167));
    adapter->setProperty("Gain", QVariant::fromValue(ZDoubleRangeType(0.0, 4.0, 0.5)));
    adapter->setProperty("Bias", QVariant::fromValue(ZDoubleRangeType(0.0, 255.0, 20.0)));
    // Gain comes before bias, and both work on the inverted value: 167 * 0.5 + 20 = 103.5, which
    // rounds to 104. Inverting last would give 191 instead.
    EXPECT_EQ(shown(), QColor(104, 104, 104));
    // Five properties were written since the count was taken, and each asks for one redraw,
    // including the one written while the filter was off.
    EXPECT_EQ(mOwner.mRedraws, redraws + 5);
    adapter->setProperty("Enabled", false);
    EXPECT_EQ(shown(), QColor(255, 0, 100));
}

TEST_F(ToolAdaptersTest, AToolMenuReusesItsSubmenuUntilItIsDestroyed)
{
    IOverlayMeasurementTool* ruler = Tool(OverlayObjectType::DistanceTool);
    ZMeasurementToolPropertyAdapterBase* adapter = Adapter(ruler);
    // The menu lives only for this call, yet the submenu of its last entry is used afterwards. The
    // adapter therefore has to keep the submenu itself and not leave it to the menu that shows it.
    const auto request = [&] {
        QMenu menu;
        ruler->ContextMenuRequested.Raise(ruler, ContextMenuRequestEventArgs(nullptr, &menu));
        return menu.actions().isEmpty() ? nullptr : menu.actions().last()->menu();
    };
    QMenu* first = request();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, adapter->GetContextMenu());
    EXPECT_EQ(first->title(), Text(11385));
    EXPECT_EQ(request(), first);
    // Deleting the submenu from outside must clear the adapter's pointer, so that the next request
    // builds a new one and does not hand out a dangling one.
    delete first;
    EXPECT_EQ(adapter->GetContextMenu(), nullptr);
    // Only null is ruled out, since a new menu may be given the address of the deleted one.
    EXPECT_NE(request(), nullptr);

    // Without a menu the workspace shows one for the adapter.
    ruler->ContextMenuRequested.Raise(ruler, ContextMenuRequestEventArgs(nullptr));
    // A count of one also shows that the earlier requests, which brought a menu, did not reach the
    // workspace.
    ASSERT_EQ(mWorkspace.mContextMenus.size(), 1);
    EXPECT_EQ(mWorkspace.mContextMenus.first(), QList<QObject*>({ adapter }));

    // Properties opens the popup once, at the overlay.
    emit adapter->signalProperties();
    ASSERT_EQ(mWorkspace.mPropertyDialogs.size(), 1);
    EXPECT_EQ(mWorkspace.mPropertyDialogs.first().mObjects.first(), adapter);
}

TEST_F(ToolAdaptersTest, TheAxesAdapterReadsTheLabelsAndResetsAsOneUndoStep)
{
    IOverlayMeasurementTool* axes = mOverlay->GetAxesTool();
    ASSERT_NE(axes, nullptr);
    auto* adapter = dynamic_cast<ZCoordinatesToolPropertyAdapter*>(Adapter(axes));
    ASSERT_NE(adapter, nullptr);
    // A label from a saved experiment is plain text.
    adapter->setProperty("AxesXLabel", QStringLiteral("<i>t</i> & s"));
    EXPECT_EQ(adapter->property("AxesXLabel").toString(), QStringLiteral("<i>t</i> & s"));
    // Only the X label was written, so the Y label still reads the default from the services.
    EXPECT_EQ(adapter->property("AxesYLabel").toString(), mServices->GetDefaultYAxisLabel());

    QVector<QPointF> moved = axes->GetHandlePositions();
    for (QPointF& point : moved)
        point += QPointF(40, 30);
    axes->SetHandlePositions(moved);
    // Read back from the tool, so the undo is compared with what the tool took and not with what
    // it was asked for.
    const QVector<QPointF> placed = axes->GetHandlePositions();
    // Counted after the handles were moved, so only the reset can add to it.
    const int commands = Commands();
    emit adapter->signalReset();
    EXPECT_EQ(Commands(), commands + 1);
    EXPECT_EQ(LastCommandText(), Text(12466));
    EXPECT_NE(axes->GetHandlePositions(), placed);
    Stack()->Undo();
    EXPECT_EQ(axes->GetHandlePositions(), placed);

    // The same class given another tool reads stars and takes no reset.
    ZCoordinatesToolPropertyAdapter other;
    other.SetTool(Tool(OverlayObjectType::DistanceTool));
    EXPECT_EQ(other.property("AxesXLabel").toString(), QStringLiteral("*"));
    EXPECT_EQ(other.property("AxesYLabel").toString(), QStringLiteral("*"));
    other.slotReset();
    // The undo above brought the count back to this value, and a refused reset must leave it
    // there.
    EXPECT_EQ(Commands(), commands);
    other.SetTool(nullptr);
}

// The rulers' pop-up shows every row the property surfaces give the caliper, each where a person sees
// it inside the dialog; the picture beside the test program is for people to look at.
TEST_F(ToolAdaptersTest, TheRulersPropertyPopUpShowsEveryRowOfTheCaliper)
{
    ZMeasurementToolPropertyAdapterBase* adapter = Adapter(Tool(OverlayObjectType::DistanceTool));
    TestBrowserController browser;
    browser.SetObject(adapter, true);
    QStringList labels;
    for (const QString& row : BrowserRows(browser)) {
        // Cuts the label out of a row: "A: B = 2" gives "B". A row without a category keeps its
        // whole front part.
        const int colon = row.lastIndexOf(QStringLiteral(": "));
        QString label = colon < 0 ? row : row.mid(colon + 2);
        label = label.section(QStringLiteral(" = "), 0, 0);
        // An empty label would be contained in every text and prove nothing, and a label found in
        // several categories needs only one search.
        if (!label.isEmpty() && !labels.contains(label))
            labels << label;
    }
    // Without labels the search at the end would check nothing and still pass.
    ASSERT_FALSE(labels.isEmpty());

    ZButtonPropertySplitDialog dialog(
        Text(12552), QString(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    dialog.SetObject(adapter, true);
    dialog.resize(420, 420);
    dialog.show();
    // Runs the pending layout and show events, since the places read below are settled only after
    // them.
    QCoreApplication::processEvents();
    QStringList shown;
    const QRect inside = dialog.rect();
    for (QWidget* widget : dialog.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&dialog))
            continue;
        QString text;
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            text = button->text();
        else if (auto* label = qobject_cast<QLabel*>(widget))
            text = label->text();
        // A widget scrolled out of view still counts as visible, so its place is also taken in the
        // dialog's coordinates. One that lies wholly outside is left out; a partly visible one
        // counts.
        const QRect place(widget->mapTo(&dialog, QPoint(0, 0)), widget->size());
        // Mnemonic marks are removed because a text such as "C&olor" would not contain the label
        // "Color".
        if (!text.isEmpty() && inside.intersects(place))
            shown << text.remove(QLatin1Char('&'));
    }
    for (const QString& label : qAsConst(labels)) {
        // Containing the label is enough, as a widget may show more text around it.
        const bool found = std::any_of(
            shown.begin(), shown.end(), [&](const QString& text) { return text.contains(label); });
        EXPECT_TRUE(found) << label.toStdString() << " not among " << shown.join('|').toStdString();
    }
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/pictures");
    // The picture is a by-product: if the folder cannot be made or the file not saved, the test
    // still passes.
    if (QDir().mkpath(folder))
        dialog.grab().save(folder + QStringLiteral("/RulerPropertyPopUp.png"));
}

} // namespace
