/*
 * Docks the calibration container on workbook pages and checks everything that docking switches:
 * the container's rectangle and parent, the buttons of the page's control bar, the calibration
 * mode and active settings of the experiment control, and which object holds the view-scene
 * transformer. The fixture first brings the calibration tool to its instrument recording page,
 * because without it the container is attached but stays hidden. The container becomes a child of
 * the page it is docked on, so it dies with that page and the manager has to make another. Further
 * tests compare page images with and without the overlay, and follow a failed curve fit to see
 * that the wizard gets no coefficients.
 */
#include "tests/CrossPlatform/workbook/WorkbookFixture.h"

#include "CrossPlatform/calibration/CalibrateMaterialsTesterDisplayWithToolButtons.h"
#include "CrossPlatform/calibration/CalibrationDisplayContainer.h"
#include "CrossPlatform/calibration/CalibrationTool.h"
#include "CrossPlatform/displays/RegisterDisplays.h"
#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/graph/VNSelvakSpecialLineGraph.h"
#include "CrossPlatform/pages/PageControlBar.h"
#include "CrossPlatform/pages/PageToolPalette.h"
#include "CrossPlatform/workbook/WorkbookPageContentView.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentSettings.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZCurveFitDisplayItem.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "tests/support/calibration/CalibrationWizardDriver.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"

#include <QCoreApplication>
#include <QDir>
#include <QGraphicsView>
#include <QImage>
#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <cstdlib>

namespace {

// Holds borrowed pointers to the control, the tool and the container, which it never deletes. The
// manager and the active page are looked up at each call, since the active page can change during
// a test.
class PageToolManagerCalibrationTest : public WorkbookTest
{
protected:
    void SetUp() override
    {
        WorkbookTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so this one has to
        // stop by itself before it uses a workbook that may not be there.
        if (HasFatalFailure())
            return;
        mControl = ZExperimentControl::Instance();
        mCalibration = Manager().GetCalibrationTool();
        ASSERT_TRUE(ShowInstrumentRecordingPage(*mCalibration));
        mContainer = Manager().GetCalibrationDisplayContainer();
        ASSERT_NE(mContainer, nullptr);
    }
    PageToolManager& Manager() { return *PageToolManager::Instance(); }
    WorkbookPage& Page() { return *Book().GetActivePage(); }
    bool BarButtonsEnabled()
    {
        PageControlBar* bar = Page().GetControlBar();
        return bar->GetCloseButton()->isEnabled() && bar->GetVisibilityButton()->isEnabled();
    }
    ZExperimentSettings* CalibrationSettings()
    {
        // Null when the control has no settings under this id or they are of another type, so a
        // test asserts the result before it reads from it.
        return dynamic_cast<ZExperimentSettings*>(
            mControl->GetSettings(CalibrationDisplayContainer::GetSettingsPageId()));
    }

    ZExperimentControl* mControl = nullptr;
    CalibrationTool* mCalibration = nullptr;
    // Points to the container that was current in SetUp. It dangles once the page that holds the
    // container is destroyed; after that the container has to be fetched from the manager again.
    CalibrationDisplayContainer* mContainer = nullptr;
};

TEST_F(PageToolManagerCalibrationTest, AttachingDocksTheContainerBesideThePaletteAboveTheBar)
{
    ASSERT_TRUE(Manager().AttachCalibrationToolToActivePage(true));

    // The palette takes its width from the left and the bar its height from the bottom. For a page
    // of 800 by 600, a palette 100 wide and a bar 40 high, the result starts at (100, 0) and
    // measures 700 by 560.
    const QRect expected
        = Page().rect().adjusted(Page().GetToolPalette()->width(), 0, 0, -Page().GetControlBar()->height());
    EXPECT_EQ(Manager().GetCalibrationDisplayRect(&Page()), expected);
    // For a null page the manager gives the same rectangle as for the active one.
    EXPECT_EQ(Manager().GetCalibrationDisplayRect(nullptr), expected);
    EXPECT_EQ(mContainer->geometry(), expected);
    EXPECT_TRUE(Manager().IsCalibrationDisplayVisible());
    EXPECT_EQ(Manager().GetCalibrationPage(), Page().GetEUID());
    EXPECT_FALSE(BarButtonsEnabled());
    EXPECT_TRUE(Page().GetControlBar()->isVisible());
    EXPECT_TRUE(mControl->IsCalibrationMode());
    EXPECT_EQ(mControl->GetActiveSettingsId(), CalibrationDisplayContainer::GetSettingsPageId());
    ASSERT_NE(CalibrationSettings(), nullptr);
    EXPECT_EQ(CalibrationSettings()->GetContextPage(), Page().GetPageNumber().GetNumber());
    EXPECT_EQ(CalibrationSettings()->GetToolMode(), 2);
    EXPECT_EQ(ZViewSceneTransformer::Instance(), mContainer);

    // The container follows the palette's width.
    Page().GetToolPalette()->resize(Page().GetToolPalette()->width() + 30, Page().GetToolPalette()->height());
    // Nothing is attached again here: the resize of the palette alone has to move the container's
    // left edge.
    EXPECT_EQ(mContainer->geometry().left(), Page().GetToolPalette()->width());

    // Detaching has to undo each switch made above: the active settings go back to the page's own
    // number, the context page to 0, and the transformer to the page's content view.
    ASSERT_TRUE(Manager().AttachCalibrationToolToActivePage(false));
    EXPECT_FALSE(Manager().IsCalibrationDisplayVisible());
    EXPECT_TRUE(Manager().GetCalibrationPage().isNull());
    EXPECT_TRUE(BarButtonsEnabled());
    EXPECT_FALSE(mControl->IsCalibrationMode());
    EXPECT_EQ(mControl->GetActiveSettingsId(), Page().GetPageNumber().GetNumber());
    EXPECT_EQ(CalibrationSettings()->GetContextPage(), 0);
    EXPECT_EQ(ZViewSceneTransformer::Instance(), Page().GetPageContent());
}

TEST_F(PageToolManagerCalibrationTest, ATrailingPaletteNarrowsTheRectangleFromTheRight)
{
    Page().setLayoutDirection(Qt::RightToLeft);
    // The rectangle depends only on the page's layout, so nothing has to be docked first.
    const QRect area = Manager().GetCalibrationDisplayRect(&Page());
    EXPECT_EQ(area.left(), 0);
    // QRect::right() is the last column inside the rectangle, so both sides count alike: a page
    // 800 wide ends at 799, and a palette 100 wide moves the edge to 699.
    EXPECT_EQ(area.right(), Page().rect().right() - Page().GetToolPalette()->width());
    EXPECT_EQ(area.bottom(), Page().rect().bottom() - Page().GetControlBar()->height());
}

TEST_F(PageToolManagerCalibrationTest, WithoutACalibrationDisplayTheContainerStaysHidden)
{
    LeaveInstrumentPages(*mCalibration);
    // True doesn't mean that the display is shown. Off the instrument page the container only
    // moves to the page, while the bar buttons, the mode and the recorded page id stay as without
    // docking.
    ASSERT_TRUE(Manager().AttachCalibrationTool(&Page(), true));
    EXPECT_FALSE(Manager().IsCalibrationDisplayVisible());
    EXPECT_EQ(mContainer->parentWidget(), &Page());
    EXPECT_TRUE(Manager().GetCalibrationPage().isNull());
    EXPECT_TRUE(BarButtonsEnabled());
    EXPECT_FALSE(mControl->IsCalibrationMode());
    EXPECT_TRUE(Manager().AttachCalibrationTool(nullptr, true));
}

TEST_F(PageToolManagerCalibrationTest, ActivatingTheDockedPageGivesTheContainerTheMappings)
{
    ASSERT_TRUE(Manager().AttachCalibrationToolToActivePage(true));
    WorkbookPageContentView* view = Page().GetPageContent();
    // Clears the current transformer, so that the check after Activate can't pass on the value
    // left over from attaching.
    ZViewSceneTransformer::Attach(nullptr, nullptr);
    view->Activate();
    EXPECT_EQ(ZViewSceneTransformer::Instance(), mContainer);

    ASSERT_TRUE(Manager().AttachCalibrationToolToActivePage(false));
    view->Activate();
    EXPECT_EQ(ZViewSceneTransformer::Instance(), view);
}

TEST_F(PageToolManagerCalibrationTest, AContainerWhosePageWasDiscardedIsMadeAgain)
{
    Invoke("SlotAddNewPage");
    Book().setCurrentIndex(Book().count() - 1);
    WorkbookPage* added = Book().GetActivePage();
    ASSERT_NE(added, Book().GetPage(0));
    ASSERT_TRUE(Manager().AttachCalibrationTool(added, true));
    ASSERT_EQ(mContainer->parentWidget(), added);
    // QPointers turn null when their object is destroyed, which is how the test can tell that both
    // are really gone.
    QPointer<WorkbookPage> guard(added);
    QPointer<CalibrationDisplayContainer> container(mContainer);
    // The addition undone and then discarded takes the page, and the container with it, while no
    // other page is shown to take the container over.
    Book().hide();
    const int pages = Book().count();
    // The page switch is a step of its own.
    while (Book().count() == pages && ZUndoStack::Instance()->CanUndo())
        Undo();
    ASSERT_EQ(Book().count(), pages - 1);
    // The undone step still keeps the page, so clearing the stack is what discards it. The
    // deletion is deferred, and with no event loop running here its event has to be delivered by
    // hand.
    ZUndoStack::Instance()->Clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(guard.isNull());
    ASSERT_TRUE(container.isNull());

    Book().show();
    EXPECT_TRUE(Manager().AttachCalibrationTool(&Page(), true));
    EXPECT_TRUE(Manager().GetCalibrationPage().isNull());
    // Fetched from the manager, since mContainer points to the destroyed one.
    CalibrationDisplayContainer* again = Manager().GetCalibrationDisplayContainer();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->parentWidget(), &Page());
    // The tool went hidden with the palette of the discarded page; opened again, it docks the new one.
    ASSERT_TRUE(ShowInstrumentRecordingPage(*mCalibration));
    EXPECT_TRUE(Manager().AttachCalibrationTool(&Page(), true));
    EXPECT_TRUE(Manager().IsCalibrationDisplayVisible());
}

TEST_F(
    PageToolManagerCalibrationTest, HidingTheToolOnAnInstrumentPageHidesTheDisplaysAndShowingBringsThemBack)
{
    ASSERT_TRUE(Manager().AttachCalibrationToolToActivePage(true));
    ASSERT_TRUE(Manager().IsCalibrationDisplayVisible());
    mCalibration->hide();
    EXPECT_FALSE(Manager().IsCalibrationDisplayVisible());
    EXPECT_FALSE(mControl->IsCalibrationMode());
    mCalibration->show();
    EXPECT_TRUE(Manager().IsCalibrationDisplayVisible());
    EXPECT_TRUE(mControl->IsCalibrationMode());

    // Off the instrument pages the tool leaves the container as it is (leaving them hid it).
    LeaveInstrumentPages(*mCalibration);
    EXPECT_FALSE(Manager().IsCalibrationDisplayVisible());
    // Shown by hand, so that hiding the tool has something it could wrongly hide.
    mContainer->show();
    mCalibration->hide();
    EXPECT_TRUE(Manager().IsCalibrationDisplayVisible());
    ASSERT_TRUE(Manager().AttachCalibrationToolToActivePage(false));
}

// The page as a person sees it, with the container docked or not.
QImage PageImage(WorkbookPage& page)
{
    // Lets pending layout and paint events run, so that the picture shows the current state.
    QCoreApplication::processEvents();
    // A format without alpha makes pixels from two pictures directly comparable.
    return page.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The page colour darkened by black at alpha 100.
bool IsDarkened(QRgb shown, QRgb under)
{
    // Black at alpha 100 leaves 155 of 255 parts of the colour below: 255 becomes 155 and 128
    // becomes 77. A difference of 3 is allowed for rounding in the blend.
    const auto near = [](int a, int b) { return std::abs(a - b * 155 / 255) <= 3; };
    return near(qRed(shown), qRed(under)) && near(qGreen(shown), qGreen(under))
        && near(qBlue(shown), qBlue(under));
}

TEST_F(PageToolManagerCalibrationTest, TheOverlayDarkensExactlyTheDisplayAreaAndPointsAtThePalette)
{
    ASSERT_TRUE(Manager().AttachCalibrationToolToActivePage(true));
    // The same page is pictured with the container and then without it, so the page's own colours
    // serve as the reference and no theme colour is assumed.
    const QImage after = PageImage(Page());
    mContainer->hide();
    const QImage before = PageImage(Page());
    mContainer->show();
    const QRect area = Manager().GetCalibrationDisplayRect(&Page());
    ASSERT_EQ(mContainer->geometry(), area);
    // The margin of the container, inside its corners; the palette and the bar just outside.
    for (const QPoint p : { area.topLeft() + QPoint(2, 2), area.bottomRight() - QPoint(2, 2),
             QPoint(area.right() - 2, area.top() + 2) })
        EXPECT_TRUE(IsDarkened(after.pixel(p), before.pixel(p))) << p.x() << "," << p.y();
    // Points just outside the area must be exactly equal, with no tolerance, since the overlay may
    // not reach the palette or the bar.
    const QPoint palette(area.left() - 2, area.center().y());
    const QPoint bar(area.center().x(), area.bottom() + 3);
    EXPECT_EQ(after.pixel(palette), before.pixel(palette));
    EXPECT_EQ(after.pixel(bar), before.pixel(bar));

    const QRgb pointer = CalibrationDisplayContainer::PointerColour;
    const QRect inner = mContainer->GetInnerFrame()->geometry();
    const int y = inner.center().y();
    // Both the grab and the inner frame's geometry use the container's coordinates, not the page's
    // as above. Each call takes a new picture, so the later checks see the mirrored layout, and
    // the mask drops the alpha bits before comparing.
    const auto colourAt
        = [this](int x, int y) { return mContainer->grab().toImage().pixel(x, y) & RGB_MASK; };
    EXPECT_EQ(colourAt(inner.left() - 2, y), pointer) << "towards the palette on the left";
    EXPECT_NE(colourAt(inner.right() + 2, y), pointer);
    mContainer->setLayoutDirection(Qt::RightToLeft);
    // The mirrored layout has to be applied before the frame's new geometry is read.
    QCoreApplication::processEvents();
    const QRect mirrored = mContainer->GetInnerFrame()->geometry();
    EXPECT_EQ(colourAt(mirrored.right() + 2, y), pointer) << "right-to-left: on the right edge";
    EXPECT_NE(colourAt(mirrored.left() - 2, y), pointer);
}

TEST_F(PageToolManagerCalibrationTest, TheDockedInstrumentDisplayIsPicturedForPeopleToLookAt)
{
    RegisterDisplays();
    // The inner frame is the display's parent; the container then docks it, and a display docked
    // this way must be removed through the container.
    auto* display = new CalibrateMaterialsTesterDisplayWithToolButtons(mContainer->GetInnerFrame(),
        Qt::AlignBottom, mCalibration->GetWizard()->GetHelper(), nullptr, mContainer->GetIdentifier());
    mContainer->DockDisplay(display);
    ASSERT_TRUE(Manager().AttachCalibrationToolToActivePage(true));
    EXPECT_EQ(ZViewSceneTransformer::Instance(), mContainer);
    EXPECT_NE(display->GetGraph(), nullptr);
    EXPECT_NE(display->GetDigits(false), nullptr);
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/pictures");
    // mkpath also succeeds when the folder exists, so repeated runs write to the same place.
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/CalibrationDisplayOverlay.png");
    // The picture isn't compared with anything; the test only requires that it can be written.
    ASSERT_TRUE(PageImage(Page()).save(path)) << path.toStdString();
    mContainer->RemoveInstrumentDisplay();
    EXPECT_TRUE(mContainer->IsEmpty());
}

TEST_F(PageToolManagerCalibrationTest, WithoutASuccessfulFitNothingIsSentToTheWizard)
{
    RegisterDisplays();
    TemporaryStaging();
    if (!ZDataRepository::Instance())
        ZDataRepository::CreateInstance();
    auto* display = new CalibrateMaterialsTesterDisplayWithToolButtons(mContainer->GetInnerFrame(),
        Qt::AlignBottom, mCalibration->GetWizard()->GetHelper(), nullptr, mContainer->GetIdentifier());
    mContainer->DockDisplay(display);
    VNSelvakSpecialLineGraph* graph = display->GetGraph();
    ASSERT_NE(graph, nullptr);
    CalibrationWizard* wizard = mCalibration->GetWizard();
    // Starts from an empty set, so that coefficients found later could only come from the fits
    // below.
    wizard->ClearCoefficients();
    QList<double> sent;

    // No fit at all.
    display->CurveFitChanged(nullptr);
    wizard->GetCoefficients(sent);
    EXPECT_TRUE(sent.isEmpty());

    // A calibration run of one sample: its fit fails and reports in without coefficients.
    auto* measurement = new TestDataMeasurement(1007);
    ZDataRepository::Instance()->AddDataSource(measurement);
    ZDataSet* run = measurement->Add(1, 1536);
    // A single x and y pair gives the fit too little to work with, so it has to fail.
    run->AppendValue(ZDataValue::MakeSet(1), ZDataValue::MakeSet(2), ZDataSet::EditPolicy::Forced);
    ZRenderSet* renderSet = graph->GetPlotAreas().first()->GetRenderSet(0);
    renderSet->AddInput(run->GetToken(), true, false);
    ASSERT_FALSE(renderSet->GetRenderers().isEmpty());
    ZCheckListWithStateType fits = graph->GetCurveFitList();
    // Selects and checks the first fit in the list, and setting the property back puts it on the
    // graph.
    fits.mIndex = 0;
    fits.mChecks[0] = true;
    graph->SetCurveFitsProperty(fits);
    ZCurveFitDisplayItem* box = renderSet->GetRenderers().last()->GetLastChildItem();
    ASSERT_NE(box, nullptr);
    graph->CurveFitHook(false);
    // The fit doesn't finish within the call, so the event loop runs until it is done, for at most
    // five seconds. Only then does the success flag mean anything.
    ASSERT_TRUE(QTest::qWaitFor([box] { return !box->IsFitRunning(); }, 5000));
    ASSERT_FALSE(box->IsFitSuccessful());
    // The finished item is reported to the graph directly, the path on which a fit's coefficients
    // could reach the wizard.
    graph->NotifyObserverRemoved(box, true);
    wizard->GetCoefficients(sent);
    EXPECT_TRUE(sent.isEmpty()) << "a failed fit is no calibration";

    // Removing the display destroys its graph, so the raw graph pointer must not be used after the
    // next line.
    QPointer<VNSelvakSpecialLineGraph> shown(graph);
    mContainer->RemoveInstrumentDisplay();
    EXPECT_TRUE(shown.isNull()) << "the display goes with its graph";
    EXPECT_TRUE(mContainer->IsEmpty());
}

} // namespace
