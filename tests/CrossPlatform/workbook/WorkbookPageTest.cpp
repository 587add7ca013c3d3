#include "tests/CrossPlatform/workbook/WorkbookFixture.h"
#include "tests/support/PrintQString.h"

#include "CrossPlatform/graph/VNLineGraph.h"
#include "CrossPlatform/pages/PageControlBar.h"
#include "CrossPlatform/pages/PageDisplayPalette.h"
#include "CrossPlatform/pages/PageDisplayPaletteItemWidgetAction.h"
#include "CrossPlatform/pages/PageToolPalette.h"
#include "CrossPlatform/pages/VNTextEdit.h"
#include "CrossPlatform/workbook/WorkbookItem.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/rates/SamplingRate.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentSettingsModes.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZStartCondition.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextItemWidget.h"
#include "framework/constants/DisplayConstants.h"
#include "framework/core/settings/ZSettings.h"

#include <QDomDocument>
#include <QMimeData>
#include <QToolButton>

#include <memory>

using namespace ExperimentControls;

namespace {

// What a page shows of its palettes: each palette's visibility and its "..." button's.
QString Palettes(WorkbookPage& page)
{
    const auto state = [](bool palette, const QToolButton* button) {
        return QString(palette ? QLatin1Char('P') : QLatin1Char('-')) + (button->isHidden() ? '-' : '.');
    };
    return state(page.IsToolPaletteVisible(), page.ToolPaletteEllipsisButton) + ' '
        + state(page.IsDisplayPaletteVisible(), page.DisplayPaletteEllipsisButton) + ' '
        + state(page.IsControlBarVisible(), page.ControlBarEllipsisButton);
}

TEST_F(WorkbookTest, PalettesFlipLockAndTrackTheAllPalettesCheck)
{
    WorkbookPage& page = *Book().GetPage(0);
    EXPECT_EQ(Palettes(page), "P- P- P-");
    EXPECT_TRUE(page.GetShowAllPalettesChecked());

    struct Step
    {
        const char* mWhat;
        std::function<void()> mDo;
        const char* mPalettes;
        bool mAllChecked;
    };
    const std::vector<Step> steps = {
        // A write flips the palette whatever the value.
        { "write ShowToolPalette true", [&] { page.setProperty("ShowToolPalette", true); }, "-. P- P-",
            false },
        { "undo", [&] { Undo(); }, "P- P- P-", true },
        { "close the control bar", [&] { page.ClosePageControlBar(); }, "P- P- -.", false },
        { "close the tool palette", [&] { page.CloseToolPalette(); }, "-. P- -.", false },
        // Reopened while another palette stays closed: no check.
        { "reopen the tool palette", [&] { page.CloseToolPalette(); }, "P- P- -.", false },
        // Reopened beside two visible ones: checked.
        { "reopen the control bar", [&] { page.ClosePageControlBar(); }, "P- P- P-", true },
        // Locking hides the display palette and the buttons, not the tool palette or control bar.
        { "lock", [&] { page.SetLockPage(true); }, "P- -- P-", true },
        { "unlock", [&] { page.SetLockPage(false); }, "P- P- P-", true },
        { "close the display palette", [&] { page.CloseDisplayPalette(); }, "P- -. P-", false },
        { "lock while closed", [&] { page.SetLockPage(true); }, "P- -- P-", false },
        { "unlock while closed", [&] { page.SetLockPage(false); }, "P- -. P-", false },
        { "all palettes closed",
            [&] { QMetaObject::invokeMethod(&Book(), "SlotShowAllPagePalettes", Q_ARG(bool, false)); },
            "-. -. -.", false },
        { "all palettes shown",
            [&] { QMetaObject::invokeMethod(&Book(), "SlotShowAllPagePalettes", Q_ARG(bool, true)); },
            "P- P- P-", true },
        { "undo", [&] { Undo(); }, "-. -. -.", false },
        // Undoing "all closed" sets the check to "all shown"; each palette gets its own state back.
        { "undo", [&] { Undo(); }, "P- -. P-", true },
    };
    for (const Step& step : steps) {
        step.mDo();
        EXPECT_EQ(Palettes(page), step.mPalettes) << step.mWhat;
        EXPECT_EQ(page.GetShowAllPalettesChecked(), step.mAllChecked) << step.mWhat;
    }
}

TEST_F(WorkbookTest, MasterPageAndEntryButtonModeShapeTheFrame)
{
    WorkbookPage* master = Book().GetMasterPage();
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(master->objectName(), "MasterPage");
    EXPECT_EQ(master->GetToolPalette(), nullptr);
    EXPECT_EQ(master->GetControlBar(), nullptr);
    // Only what the master page may hold, all of the "Media" category.
    QStringList offered;
    for (const PageDisplayPaletteItemWidgetAction* entry : master->GetDisplayPalette()->GetEntries()) {
        if (entry->isVisible())
            offered << entry->GetGuid();
    }
    EXPECT_EQ(offered, (QStringList { "VNTextEdit", "VNTextEntry", "VNImageElement" }));
    // The master page ignores the palette slots.
    master->CloseDisplayPalette();
    EXPECT_TRUE(master->IsDisplayPaletteVisible());
    for (const char* property : { "LockPage", "UseMasterPage" }) {
        EXPECT_TRUE(master->GetMetaData(property).contains("<enabled>false</enabled>")) << property;
        EXPECT_TRUE(Book().GetPage(0)->GetMetaData(property).contains("<enabled>true</enabled>")) << property;
    }
    EXPECT_TRUE(master->GetMetaData("ShowToolPalette").contains("<UserControlledUndoCommand>true<"));

    ZSettings().setValue(QStringLiteral("WorkbookEntryButtonMode"), 1);
    Invoke("SlotAddNewPage");
    ZSettings().remove(QStringLiteral("WorkbookEntryButtonMode"));
    WorkbookPage& closed = *Book().GetPage(1);
    EXPECT_EQ(Palettes(closed), "-. -. -.");
    EXPECT_FALSE(closed.GetShowAllPalettesChecked());
}

TEST_F(WorkbookTest, APageLoadsWithDefaultsForWhatItsElementLacks)
{
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("WorkbookPage"));
    element.setAttribute(QStringLiteral("PageID"), 7);
    element.setAttribute(QStringLiteral("Locked"), 1);
    QDomElement control = document.createElement(QStringLiteral("PageControlBar"));
    control.setAttribute(QStringLiteral("Visible"), QStringLiteral("FALSE"));
    element.appendChild(control);

    // A page made while a file is opened waits for its element.
    WorkbookPage page(&Book(), false);
    page.Load(element);
    EXPECT_EQ(page.GetPageNumber().GetNumber(), 7);
    EXPECT_FALSE(page.GetEUID().isNull());
    EXPECT_TRUE(page.GetLockPage());
    EXPECT_FALSE(page.GetSnapToGrid());
    EXPECT_FALSE(page.GetSnapToGuides());
    EXPECT_FALSE(page.GetEnableMargins());
    EXPECT_TRUE(page.GetUseMasterPage());
    EXPECT_FALSE(page.IsControlBarVisible());

    QDomElement saved = document.createElement(QStringLiteral("WorkbookPage"));
    page.Save(saved);
    EXPECT_EQ(saved.attribute("EUID"), page.GetEUID().toString());
    EXPECT_EQ(saved.attribute("Locked"), "1");
    EXPECT_EQ(saved.attribute("PageID"), "7");
    EXPECT_EQ(saved.attribute("ShowMasterPage"), "TRUE");
    EXPECT_EQ(saved.firstChildElement("PageControlBar").attribute("Visible"), "FALSE");
}

// A page is placed against its own margins and snapping: an item at the edge of a page without
// margins stays there when the page is opened again, instead of being pushed in by the default margin.
TEST_F(WorkbookTest, AnItemAtTheEdgeOfAPageWithoutMarginsStaysThereWhenReopened)
{
    WorkbookPage* page = Book().GetPage(0);
    ASSERT_NE(page, nullptr);
    WorkbookPageContentScene* scene = page->GetContentScene();
    ASSERT_NE(scene, nullptr);
    page->SetEnableMargins(false);
    page->SetSnapToGrid(false);
    WorkbookItem* item = scene->AddDisplay(DisplayClassNames::TextEditClass);
    ASSERT_NE(item, nullptr);
    const QRectF sceneRect = scene->sceneRect();
    const QRectF edge(sceneRect.topLeft(), QSizeF(sceneRect.width() / 2, sceneRect.height() / 4));
    item->setGeometry(edge);

    QDomDocument document;
    QDomElement saved = document.createElement(QStringLiteral("WorkbookPage"));
    page->Save(saved);
    ASSERT_EQ(saved.attribute(QStringLiteral("EnableMargins")), QStringLiteral("0"));

    WorkbookPage reopened(&Book(), false);
    reopened.Load(saved);
    EXPECT_FALSE(reopened.GetEnableMargins());
    WorkbookPageContentScene* reopenedScene = reopened.GetContentScene();
    ASSERT_NE(reopenedScene, nullptr);
    ASSERT_EQ(reopenedScene->GetItemCount(), 1);
    const QRectF placed = reopenedScene->GetItems().first()->geometry();
    EXPECT_NEAR(placed.top(), edge.top(), 0.5);
    EXPECT_NEAR(placed.left(), edge.left(), 0.5);
    EXPECT_NEAR(placed.height(), edge.height(), 0.5);
}

TEST_F(WorkbookTest, ANewPageStartsWithACopyOfTheCurrentPagesSettings)
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    WorkbookPage& first = *Book().GetPage(0);
    ASSERT_EQ(control->GetActiveSettingsId(), first.GetPageNumber().GetNumber());
    IExperimentSettings* original = first.GetPageSettings();
    ASSERT_NE(original, nullptr);
    original->SetRecordingMode(Manual);
    original->SetCommonSamplingRate(SamplingRate(5.0, int32_t(SamplingRate::Hertz)));
    original->GetStartCondition().SetActive(true);

    Invoke("SlotAddNewPage");
    WorkbookPage& second = *Book().GetPage(1);
    IExperimentSettings* copy = second.GetPageSettings();
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, original);
    EXPECT_NE(second.GetPageNumber().GetNumber(), first.GetPageNumber().GetNumber());
    EXPECT_EQ(copy->GetRecordingMode(), Manual);
    EXPECT_EQ(
        copy->GetCommonSamplingRate().ToDebugString(), original->GetCommonSamplingRate().ToDebugString());
    EXPECT_TRUE(copy->GetStartCondition().GetActive());

    copy->SetRecordingMode(Continuous);
    copy->SetCommonSamplingRate(SamplingRate(2.0, int32_t(SamplingRate::Hertz)));
    copy->GetStartCondition().SetActive(false);
    EXPECT_EQ(original->GetRecordingMode(), Manual);
    EXPECT_EQ(original->GetCommonSamplingRate().ToDebugString(),
        SamplingRate(5.0, int32_t(SamplingRate::Hertz)).ToDebugString());
    EXPECT_TRUE(original->GetStartCondition().GetActive());

    // Showing a page makes its settings current.
    Book().setCurrentIndex(1);
    EXPECT_EQ(control->GetActiveSettingsId(), second.GetPageNumber().GetNumber());
    Book().setCurrentIndex(0);
    EXPECT_EQ(control->GetActiveSettingsId(), first.GetPageNumber().GetNumber());
}

// The hidden keep-sample and zero buttons of the current page's bar stay hidden on a new page's bar.
TEST_F(WorkbookTest, ANewPageTakesTheCurrentBarsButtonVisibility)
{
    PageControlBar* current = Book().GetPage(0)->GetControlBar();
    ASSERT_NE(current, nullptr);
    ASSERT_TRUE(current->GetButton(0)->isHidden());
    current->GetButton(21)->hide();

    Invoke("SlotAddNewPage");
    PageControlBar* added = Book().GetPage(1)->GetControlBar();
    ASSERT_NE(added, nullptr);
    ASSERT_NE(added, current);
    EXPECT_TRUE(added->GetButton(0)->isHidden());
    EXPECT_TRUE(added->GetButton(21)->isHidden());
    EXPECT_FALSE(added->GetButton(1)->isHidden());
}

// A text box fitted to its rectangle is pasted with its text as one step: reading it back records
// nothing of its own.
TEST_F(WorkbookTest, APastedFittedTextBoxIsTheOneStepOfThePaste)
{
    WorkbookPageContentScene* scene = Book().GetPage(0)->GetContentScene();
    ASSERT_NE(scene, nullptr);
    WorkbookItem* original = scene->AddDisplay(DisplayClassNames::TextEditClass);
    ASSERT_NE(original, nullptr);
    auto* box = qobject_cast<VNTextEdit*>(original->GetContentWidget());
    ASSERT_NE(box, nullptr);
    box->SetHtml(QStringLiteral("A few words to fit"));
    box->setProperty("SizeFontToFitRect", true);
    ASSERT_TRUE(box->IsScaleToFit());
    scene->clearSelection();
    original->setSelected(true);
    const std::unique_ptr<QMimeData> copied(scene->MakeCopyMimeData());
    ASSERT_NE(copied, nullptr);

    const int steps = ZUndoStack::Instance()->ActiveIndex();
    ASSERT_EQ(scene->PasteItems(copied->data(DisplayMimeFormats::ItemCutCopyPasteFormat)), 1);
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), steps + 1);
    VNTextEdit* pasted = nullptr;
    for (WorkbookItem* item : scene->GetItems()) {
        if (item != original)
            pasted = qobject_cast<VNTextEdit*>(item->GetContentWidget());
    }
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->mTextItem->GetText(), QStringLiteral("A few words to fit"));
    EXPECT_TRUE(pasted->IsScaleToFit());
    // The first undo takes the pasted box away, and the redo brings it back fitted.
    Undo();
    EXPECT_EQ(scene->GetItemCount(), 1);
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), steps);
    Redo();
    ASSERT_EQ(scene->GetItemCount(), 2);
    EXPECT_TRUE(pasted->IsScaleToFit());
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), steps + 1);
}

// The displays of a page go while the page is whole: a graph that lets go of its page's canvas service
// on the way must not reach a page already half destroyed (the undefined-behaviour checks see it).
TEST_F(WorkbookTest, APageHoldingAGraphGoesWhileItsDisplaysCanStillReachIt)
{
    Invoke("SlotAddNewPage");
    for (int index : { 0, 1 }) {
        Book().setCurrentIndex(index);
        WorkbookPageContentScene* scene = Book().GetPage(index)->GetContentScene();
        ASSERT_NE(scene, nullptr);
        WorkbookItem* item = scene->AddDisplay(DisplayClassNames::LineGraphClass);
        ASSERT_NE(item, nullptr);
        ASSERT_NE(qobject_cast<VNLineGraph*>(item->GetContentWidget()), nullptr);
    }
    // The second page goes on its own once its deletion cannot be undone, the first with the workbook.
    Invoke("SlotDeletePage");
    ASSERT_EQ(Book().count(), 1);
    ZUndoStack::Instance()->Clear();
    Stop();
    ASSERT_NO_FATAL_FAILURE(Start());
}

// Every graph the page holds selects within that page, however it came there: added to the page, pasted
// from another page, brought back by undoing its deletion. Its runs' bundles and its selection box take
// the scope from it.
TEST_F(WorkbookTest, AGraphSelectsWithinThePageItSitsOnHoweverItCameThere)
{
    Invoke("SlotAddNewPage");
    WorkbookPageContentScene* first = Book().GetPage(0)->GetContentScene();
    WorkbookPageContentScene* second = Book().GetPage(1)->GetContentScene();
    ASSERT_TRUE(first && second);
    ASSERT_NE(first->GetPageId(), second->GetPageId());
    const auto scopeOf = [](WorkbookItem* item) {
        auto* graph = item ? qobject_cast<VNLineGraph*>(item->GetContentWidget()) : nullptr;
        QUuid scope;
        if (graph)
            graph->GetSelectionSetId(scope);
        EXPECT_EQ(graph ? graph->GetGraphIdentifier() : QUuid(), scope);
        return scope;
    };

    Book().setCurrentIndex(0);
    WorkbookItem* added = first->AddDisplay(DisplayClassNames::LineGraphClass);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(scopeOf(added), first->GetPageId()) << "added";

    first->clearSelection();
    added->setSelected(true);
    const std::unique_ptr<QMimeData> copied(first->MakeCopyMimeData());
    ASSERT_NE(copied, nullptr);
    Book().setCurrentIndex(1);
    ASSERT_EQ(second->PasteItems(copied->data(DisplayMimeFormats::ItemCutCopyPasteFormat)), 1);
    ASSERT_EQ(second->GetItemCount(), 1);
    EXPECT_EQ(scopeOf(second->GetItems().first()), second->GetPageId()) << "pasted onto another page";

    Book().setCurrentIndex(0);
    first->clearSelection();
    added->setSelected(true);
    first->DeleteSelected(false);
    ASSERT_EQ(first->GetItemCount(), 0);
    Undo();
    ASSERT_EQ(first->GetItemCount(), 1);
    EXPECT_EQ(scopeOf(first->GetItems().first()), first->GetPageId()) << "deletion undone";
}

} // namespace
