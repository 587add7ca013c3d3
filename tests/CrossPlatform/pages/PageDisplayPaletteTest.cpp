/*
 * Drives the display palette of a workbook page and checks which entries it offers and in what
 * order, what double clicks, drops and drags on an entry produce, and how entry visibility is
 * saved, loaded and taken from settings. The tests look entries up by class name and send
 * synthetic Qt events to the entry's widget, so the real handlers run without a pointer. Effects
 * are read back from the palette's add signal, the page's scene, the undo stack and the requests
 * that a scripted asker recorded for menus and drags. Tests that need no page build a palette with
 * a null page. The fixture provides the data repository in which the sources behind dropped tokens
 * are registered.
 */
#include "tests/CrossPlatform/workbook/WorkbookFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/measurements/TestDataMeasurement.h"
#include "tests/support/ui/ScriptedAsker.h"
#include "tests/support/ui/TrackingWorkspace.h"
#include "tests/support/workbook/VNTestBox.h"

#include "CrossPlatform/graph/VNLineGraph.h"
#include "CrossPlatform/pages/DisplayPluginDatabase.h"
#include "CrossPlatform/pages/PageDisplayPalette.h"
#include "CrossPlatform/pages/PageDisplayPaletteItem.h"
#include "CrossPlatform/pages/PageDisplayPaletteItemWidgetAction.h"
#include "CrossPlatform/pages/VNEmptyElement.h"
#include "CrossPlatform/workbook/EmptyWorkbookItem.h"
#include "CrossPlatform/workbook/WorkbookItem.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "CrossPlatform/workbook/WorkbookPageContentView.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphicsButton.h"
#include "framework/constants/DisplayConstants.h"
#include "framework/core/factory/NamedCreatorRegistry.h"
#include "framework/core/settings/ZSettings.h"

#include <QApplication>
#include <QDomDocument>
#include <QDropEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QToolBar>

namespace {

using namespace DisplayClassNames;

// The ids come back in the palette's own entry order, so comparing the list checks the order as
// well as the content. With visibleOnly the entry's own visible flag decides, which also works for
// a palette that was never shown on screen.
QStringList Guids(const PageDisplayPalette& palette, bool visibleOnly = false)
{
    QStringList guids;
    for (const PageDisplayPaletteItemWidgetAction* entry : palette.GetEntries()) {
        if (!visibleOnly || entry->isVisible())
            guids << entry->GetGuid();
    }
    return guids;
}

// Gives the first entry with this id, or null if the palette doesn't offer it. Most callers
// dereference the result at once, so they may pass only ids that their kind of palette contains.
PageDisplayPaletteItemWidgetAction* Entry(const PageDisplayPalette& palette, const QString& guid)
{
    for (PageDisplayPaletteItemWidgetAction* entry : palette.GetEntries()) {
        if (entry->GetGuid() == guid)
            return entry;
    }
    return nullptr;
}

// The table display comes with its own work: the test display stands in for it.
void RegisterTableStandIn()
{
    // The static runs the registration once per process, however many tests call this function.
    // The creator returns a QObject pointer, hence the cast from the concrete box. Tests that put
    // a table on a page call this first.
    static const bool registered = NamedCreatorRegistry::Instance().Register(
        DataTableClass, [] { return static_cast<QObject*>(new VNTestBox); });
    (void)registered;
}

// Adds a data repository to the workbook fixture. One that already exists is used as it is and
// left alone at the end; the flag records whether this test made it.
class DisplayPaletteTest : public WorkbookTest
{
protected:
    void SetUp() override
    {
        WorkbookTest::SetUp();
        if (!ZDataRepository::Instance()) {
            ZDataRepository::CreateInstance();
            mOwnRepository = true;
        }
    }
    void TearDown() override
    {
        // Only a repository made in SetUp is destroyed here, and this happens before the base
        // class takes the workbook down, the reverse of the order in which they were set up.
        if (mOwnRepository)
            ZDataRepository::DestroyInstance();
        WorkbookTest::TearDown();
    }

    // A token of a registered measurement of that type.
    QMimeData* Token(int32_t type)
    {
        // The source is registered before its token is handed out, because an entry refuses a
        // token whose source the repository doesn't know. The caller owns the returned mime data
        // and wraps it in a unique_ptr; the fixture never deletes the source itself.
        auto* source = new TestDataMeasurement(type);
        ZDataRepository::Instance()->AddDataSource(source);
        ZDataToken token;
        token.SetEUID(source->GetEUID());
        token.SetDataSourceType(type);
        auto* mime = new QMimeData;
        token.WriteToMimeData(*mime);
        return mime;
    }

    // True only between a SetUp that created the repository and the TearDown that destroys it.
    bool mOwnRepository = false;
};

TEST_F(DisplayPaletteTest, PagesOfferTheirKindsSortedByType)
{
    // The empty element comes last and is offered on an ordinary page, but the picture is not; the
    // master page below has the picture and just the two text kinds beside it.
    const QStringList ordinary
        = { LineGraphClass, DataTableClass, DataDigitsClass, ScopeClass, SpectralAnalyzerClass,
              DataMeterClass, BarMeterClass, HistogramDisplayClass, CircuitDisplayClass, VideoAnalysisClass,
              ImageAnalysisClass, VideoPlayerClass, TextEditClass, TextEntryClass, EmptyElementClass };
    EXPECT_EQ(Guids(*Book().GetPage(0)->GetDisplayPalette()), ordinary);

    const PageDisplayPalette& master = *Book().GetMasterPage()->GetDisplayPalette();
    EXPECT_EQ(Guids(master), (QStringList { TextEditClass, TextEntryClass, ImageElementClass }));

    // Without a page only the internal category stays out; the menu lists registry order.
    PageDisplayPalette loose(nullptr);
    // The 15 kinds of the ordinary page and the picture of the master page make 16.
    EXPECT_EQ(Guids(loose).size(), 16);
    EXPECT_FALSE(Guids(loose).contains(SpecialLineGraphClass));
    // This index doesn't follow the sorted entries: 1 is the oscilloscope here, while in the
    // sorted list above 1 is the table and the scope stands at 3.
    EXPECT_EQ(loose.GetConfigurableObjectName(1), "Oscilloscope");
    EXPECT_EQ(loose.GetTitleLabel()->text(), "Display Palette");
    PageDisplayPaletteItem* table = Entry(loose, DataTableClass)->GetItem();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->mTextLabel->text(), "Table");
    EXPECT_EQ(table->objectName(), DataTableClass);

    // The filter works through the entries' visible flags, so the result is read with visibleOnly
    // set.
    loose.ShowOnlyCategory(2);
    EXPECT_EQ(Guids(loose, true), (QStringList { DataTableClass, BarMeterClass }));
}

TEST_F(DisplayPaletteTest, WithoutLabelsEntriesGetSideMargins)
{
    // The setting is read while the palette is built, so the key can go again right after the
    // constructor. Removing it this early also keeps it from reaching later tests if an assertion
    // below ends this one.
    ZSettings().setValue(QStringLiteral("DisplayLables"), false);
    PageDisplayPalette palette(nullptr);
    ZSettings().remove(QStringLiteral("DisplayLables"));
    EXPECT_TRUE(palette.GetTitleLabel()->isHidden());
    for (const PageDisplayPaletteItemWidgetAction* entry : palette.GetEntries()) {
        PageDisplayPaletteItem* item = entry->GetItem();
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->mTextLabel->isHidden());
        // The order is left, top, right, bottom: without a label the icon gets 4 on each side and
        // nothing above or below.
        EXPECT_EQ(item->layout()->contentsMargins(), QMargins(4, 0, 4, 0));
    }
    // With the key absent the labels are shown, and the side margins are gone again.
    PageDisplayPalette labelled(nullptr);
    EXPECT_FALSE(labelled.GetTitleLabel()->isHidden());
    EXPECT_FALSE(Entry(labelled, ScopeClass)->GetItem()->mTextLabel->isHidden());
    EXPECT_EQ(Entry(labelled, ScopeClass)->GetItem()->layout()->contentsMargins(), QMargins());
}

TEST_F(DisplayPaletteTest, ADoubleClickAddsTheKindToThePageInOneStep)
{
    RegisterTableStandIn();
    WorkbookPage* page = Book().GetPage(0);
    WorkbookPageContentScene* scene = page->GetPageContent()->GetScene();
    PageDisplayPalette* palette = page->GetDisplayPalette();
    // The slot copies what it needs out of both mime objects, since they arrive by reference and
    // need not outlive the signal.
    QList<QByteArray> kinds;
    QList<QStringList> tokenFormats;
    QObject::connect(palette, &PageDisplayPalette::SignalAddPaletteItem, palette,
        [&](const QMimeData& display, const QMimeData& token) {
            kinds << display.data(DisplayMimeFormats::DisplayPluginSpecFormat);
            tokenFormats << token.formats();
        });
    // The undo position is taken before the click, so that the comparison with before + 1 shows
    // that the whole addition is a single step.
    const int before = ZUndoStack::Instance()->ActiveIndex();
    QMouseEvent click(
        QEvent::MouseButtonDblClick, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers the event before it returns, so the signal and the new item can be
    // checked straight away.
    QApplication::sendEvent(Entry(*palette, DataTableClass)->GetItem(), &click);

    ASSERT_EQ(kinds.size(), 1);
    DisplayPluginInfo kind;
    // The kind travels as serialized bytes, and reading them back proves that a receiver can
    // recover the class name.
    ASSERT_TRUE(kind.FromBytes(kinds[0]));
    EXPECT_EQ(kind.mClassName, DataTableClass);
    // A double click brings no measurement, so the token part has no formats. A drop on an entry
    // fills it, as the drop test shows.
    EXPECT_TRUE(tokenFormats[0].isEmpty());
    EXPECT_EQ(scene->GetItemCount(), 1);
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), before + 1);
    Undo();
    EXPECT_EQ(scene->GetItemCount(), 0);

    // An identifier that names nothing asks for nothing.
    palette->SlotItemDoubleClicked(QStringLiteral("VNNoSuchDisplay"));
    // The count stays at the one request from the double click.
    EXPECT_EQ(kinds.size(), 1);
}

TEST_F(DisplayPaletteTest, ADoubleClickOnTheGraphEntryPutsALineGraphOnThePage)
{
    WorkbookPage* page = Book().GetPage(0);
    QMouseEvent click(
        QEvent::MouseButtonDblClick, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Entry(*page->GetDisplayPalette(), LineGraphClass)->GetItem(), &click);

    const QList<WorkbookItem*> items = page->GetPageContent()->GetScene()->GetItems();
    ASSERT_EQ(items.size(), 1);
    // The cast checks the type of the created widget itself, not just the class name that was
    // asked for.
    EXPECT_NE(qobject_cast<VNLineGraph*>(items[0]->GetContentWidget()), nullptr);
}

TEST_F(DisplayPaletteTest, AMeasurementIsTakenOnlyByEntriesThatShowItsData)
{
    PageDisplayPalette palette(nullptr);
    QStringList added;
    QObject::connect(&palette, &PageDisplayPalette::SignalAddPaletteItem, &palette,
        [&](const QMimeData& display, const QMimeData& token) {
            // Each request becomes one string, the entry's class name, a space and the token's
            // formats, so one comparison covers both what is added and what it will show.
            added << display.text() + QLatin1Char(' ') + token.formats().join(QLatin1Char(','));
        });
    // In these cases type 100 stands for a single value, which the digits take and the scope
    // refuses, and type 1000 for a measurement, which the scope takes.
    std::unique_ptr<QMimeData> single(Token(100));
    std::unique_ptr<QMimeData> measurement(Token(1000));
    std::unique_ptr<QMimeData> unknown(new QMimeData);
    // The type alone would suit the scope, but the fresh id was never registered as a source, so
    // this token must be refused.
    ZDataToken stranger;
    stranger.SetEUID(QUuid::createUuid());
    stranger.SetDataSourceType(1000);
    stranger.WriteToMimeData(*unknown);
    std::unique_ptr<QMimeData> truncated(new QMimeData);
    // Keeps the right format name but only the first seven bytes, so the refusal has to come from
    // reading the content.
    truncated->setData(ZDataToken::MimeFormat, measurement->data(ZDataToken::MimeFormat).left(7));

    const struct
    {
        const char* mCase;
        QString mEntry;
        // Borrowed from the unique_ptrs above, which live until the test ends.
        const QMimeData* mMime;
        bool mTaken;
    } cases[] = {
        { "measurement on the scope", ScopeClass, measurement.get(), true },
        { "single value on the scope", ScopeClass, single.get(), false },
        { "single value on the digits", DataDigitsClass, single.get(), true },
        { "measurement on the text box", TextEditClass, measurement.get(), false },
        { "source nobody knows", ScopeClass, unknown.get(), false },
        { "truncated token", ScopeClass, truncated.get(), false },
    };
    for (const auto& c : cases) {
        added.clear();
        PageDisplayPaletteItem* item = Entry(palette, c.mEntry)->GetItem();
        ASSERT_NE(item, nullptr) << c.mCase;
        // The application hands moves and drops to the widget that took the enter.
        QDragEnterEvent enter(
            QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, c.mMime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(item, &enter);
        // The enter is accepted in every case, even for a token that can't be read. Whether the
        // entry takes the data shows only at the move.
        EXPECT_TRUE(enter.isAccepted()) << c.mCase;
        QDragMoveEvent move(
            QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, c.mMime, Qt::LeftButton, Qt::NoModifier);
        // The flag is cleared first, so an accepted move can only be the handler's doing.
        move.setAccepted(false);
        QApplication::sendEvent(item, &move);
        EXPECT_EQ(move.isAccepted(), c.mTaken) << c.mCase;
        // The drop is sent even after a refused move, which shows that the drop handler decides
        // for itself and emits nothing for data it can't take.
        QDropEvent drop(
            QPointF(5, 5), Qt::CopyAction | Qt::MoveAction, c.mMime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(item, &drop);
        EXPECT_EQ(added, c.mTaken ? QStringList { c.mEntry + " ZDataToken" } : QStringList()) << c.mCase;
    }
    QMimeData text;
    text.setText(QStringLiteral("VNScope"));
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Entry(palette, ScopeClass)->GetItem(), &enter);
    // Plain text is turned away at the enter already, even when it spells a class name, because it
    // has no token format.
    EXPECT_FALSE(enter.isAccepted());
}

TEST_F(DisplayPaletteTest, SharedNamesKeepEachEntrysOwnVisibility)
{
    // The histogram and the spectral analyzer are both saved under ObjNameFFT. Hiding just the
    // histogram makes a mix-up between the two show after loading.
    PageDisplayPalette saved(nullptr);
    Entry(saved, HistogramDisplayClass)->setVisible(false);
    Entry(saved, BarMeterClass)->setVisible(false);
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("PageDisplayPalette"));
    saved.Save(element);
    int fftElements = 0;
    for (QDomElement e = element.firstChildElement(QStringLiteral("ObjNameFFT")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("ObjNameFFT")))
        ++fftElements;
    // One element per entry, not per name: with a single element the two states could not be told
    // apart.
    EXPECT_EQ(fftElements, 2);

    PageDisplayPalette loaded(nullptr);
    loaded.Load(element);
    EXPECT_TRUE(Entry(loaded, SpectralAnalyzerClass)->isVisible());
    EXPECT_FALSE(Entry(loaded, HistogramDisplayClass)->isVisible());
    EXPECT_TRUE(Entry(loaded, DataTableClass)->isVisible());
    EXPECT_FALSE(Entry(loaded, BarMeterClass)->isVisible());

    // Elements as files hold them: repeated, missing, unknown, not a boolean.
    const struct
    {
        const char* mCase;
        const char* mXml;
        // Expected state of the spectral analyzer, the first of the two entries named ObjNameFFT.
        // The histogram is the second, so with a single hidden element only the analyzer is
        // hidden.
        bool mFft;
        bool mHistogram;
        bool mScope;
    } cases[] = {
        { "both FFT elements hidden", "<ObjNameFFT Visible='FALSE'/><ObjNameFFT Visible='FALSE'/>", false,
            false, true },
        { "one FFT element", "<ObjNameFFT Visible='FALSE'/>", false, true, true },
        { "no elements", "", true, true, true },
        { "unknown name", "<ObjNameNothing Visible='FALSE'/>", true, true, true },
        { "no attribute", "<ObjNameOscilloscope/>", true, true, true },
        { "not a boolean", "<ObjNameOscilloscope Visible='maybe'/>", true, true, false },
        { "numeric", "<ObjNameOscilloscope Visible='1'/><ObjNameFFT Visible='0'/>", false, true, true },
    };
    // A missing element or attribute leaves the entry visible, as it was built. An attribute that
    // is present decides: FALSE and 0 hide, 1 shows, and a text such as maybe hides as well.
    for (const auto& c : cases) {
        QDomDocument file;
        ASSERT_TRUE(
            file.setContent(QStringLiteral("<PageDisplayPalette>%1</PageDisplayPalette>").arg(c.mXml)))
            << c.mCase;
        QDomElement root = file.documentElement();
        // Each case gets a fresh palette, so what one case hides can't carry over into the next.
        PageDisplayPalette palette(nullptr);
        palette.Load(root);
        EXPECT_EQ(Entry(palette, SpectralAnalyzerClass)->isVisible(), c.mFft) << c.mCase;
        EXPECT_EQ(Entry(palette, HistogramDisplayClass)->isVisible(), c.mHistogram) << c.mCase;
        EXPECT_EQ(Entry(palette, ScopeClass)->isVisible(), c.mScope) << c.mCase;
    }
}

TEST_F(DisplayPaletteTest, APaletteBuiltWhileAFileOpensWaitsForItsElement)
{
    // The setting stays in place while both palettes below are built, so the second one shows that
    // an opening file overrides it.
    ZSettings().setValue(QStringLiteral("ShowScope"), false);
    PageDisplayPalette now(nullptr);
    EXPECT_FALSE(Entry(now, ScopeClass)->isVisible());
    EXPECT_TRUE(Entry(now, LineGraphClass)->isVisible());
    // The picture's type has no setting: hidden outside a file.
    EXPECT_FALSE(Entry(now, ImageElementClass)->isVisible());

    TrackingWorkspace workspace;
    // The flag has to be set before the palette is built, because the initial visibility is chosen
    // during construction.
    workspace.mLoadingExperiment = true;
    PageDisplayPalette opening(nullptr);
    ZSettings().remove(QStringLiteral("ShowScope"));
    // Every entry starts visible, the scope and the picture too, although the same setting hid the
    // scope in the first palette.
    EXPECT_EQ(Guids(opening, true), Guids(opening));
    QDomDocument file;
    ASSERT_TRUE(file.setContent(QStringLiteral("<P><ObjNameOscilloscope Visible='FALSE'/></P>")));
    QDomElement root = file.documentElement();
    opening.Load(root);
    // Only the element in the file hides the scope now; the picture has no element and keeps the
    // visible state it was built with.
    EXPECT_FALSE(Entry(opening, ScopeClass)->isVisible());
    EXPECT_TRUE(Entry(opening, ImageElementClass)->isVisible());
}

TEST_F(DisplayPaletteTest, ThePlaceholdersMenuReplacesItWithTheChosenKind)
{
    // The same kinds in the same order as on an ordinary page, except for the empty element: a
    // placeholder doesn't offer to become another placeholder.
    const QStringList classes = { LineGraphClass, DataTableClass, DataDigitsClass, ScopeClass,
        SpectralAnalyzerClass, DataMeterClass, BarMeterClass, HistogramDisplayClass, CircuitDisplayClass,
        VideoAnalysisClass, ImageAnalysisClass, VideoPlayerClass, TextEditClass, TextEntryClass };
    RegisterTableStandIn();
    WorkbookPageContentScene* scene = Book().GetPage(0)->GetPageContent()->GetScene();
    WorkbookItem* item = scene->AddDisplay(EmptyElementClass);
    ASSERT_NE(item, nullptr);
    auto* placeholder = dynamic_cast<VNEmptyElement*>(item->GetContent());
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->GetOwner(), item);
    QStringList listed;
    QStringList texts;
    for (const QAction* action : placeholder->GetDisplayMenu()->actions()) {
        // The action's data holds the class name that identifies the kind, while its text is only
        // what the user reads.
        listed << action->data().toString();
        texts << action->text();
    }
    EXPECT_EQ(listed, classes);
    // One line each, a word the palette wraps with a hyphen whole.
    EXPECT_EQ(texts[3], "Oscilloscope");
    EXPECT_EQ(texts[4], "FFT Spectrum");
    EXPECT_EQ(texts[8], "Circuit Diagram");
    QMimeData drop;
    drop.setText(DataTableClass);
    // The placeholder changes its kind through the menu; a dropped text that names a kind is
    // refused.
    EXPECT_FALSE(placeholder->ApplyDroppedData(&drop));

    // As a click on the entry does, the choice triggers it.
    const auto chooseTable = [](QMenu& menu) {
        // Index 1 is the table in the order checked above.
        QAction* table = menu.actions().value(1);
        table->trigger();
        return table;
    };
    ScriptedAsker asker;
    const int before = ZUndoStack::Instance()->ActiveIndex();
    // Without an owner the menu still opens and is answered, but there is no item to replace, so
    // the scene and the undo stack stay as they were.
    placeholder->SetOwner(nullptr);
    // The answer has to be prepared before the press, because the menu runs to its end inside the
    // emit.
    asker.AnswerMenu(QStringLiteral("QMenu"), chooseTable);
    emit placeholder->GetButton()->pressed();
    ASSERT_EQ(asker.RequestsOf(QStringLiteral("QMenu")).size(), 1);
    EXPECT_EQ(scene->GetItems(), QList<WorkbookItem*> { item });
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), before);

    // With the owner back, the same choice swaps the item for a table. The count stays 1 and the
    // swap is one undo step.
    placeholder->SetOwner(static_cast<EmptyWorkbookItem*>(item));
    asker.AnswerMenu(QStringLiteral("QMenu"), chooseTable);
    emit placeholder->GetButton()->pressed();
    ASSERT_EQ(scene->GetItemCount(), 1);
    EXPECT_EQ(scene->GetItems()[0]->GetContentClassName(), DataTableClass);
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), before + 1);
    Undo();
    // Pointers are compared, so undo must bring back the very same item and not build a new
    // placeholder.
    EXPECT_EQ(scene->GetItems(), QList<WorkbookItem*> { item });
}

TEST_F(DisplayPaletteTest, DraggingAnEntryOutCarriesItsKindOrLayout)
{
    QPixmap pixmap;
    // The returned mime data belongs to the caller, and the pixmap is an output argument for the
    // drag picture.
    std::unique_ptr<QMimeData> kind(PageDisplayPalette::CreateDragData(DataMeterClass, pixmap));
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->text(), DataMeterClass);
    DisplayPluginInfo info;
    ASSERT_TRUE(info.FromMimeData(*kind));
    EXPECT_EQ(info.mClassName, DataMeterClass);

    std::unique_ptr<QMimeData> layout(PageDisplayPalette::CreateDragData(QStringLiteral("twopanel"), pixmap));
    ASSERT_NE(layout, nullptr);
    EXPECT_FALSE(pixmap.isNull());
    // The longer side is limited, so wide and tall layouts both fit into 32 pixels.
    EXPECT_LE(std::max(pixmap.width(), pixmap.height()), 32);
    DisplayPageTemplate pageTemplate;
    ASSERT_TRUE(pageTemplate.FromMimeData(*layout));
    EXPECT_EQ(pageTemplate.mEntries.size(), 2);
    // An id that is neither a display kind nor a layout gives null, so callers must check before
    // they start a drag.
    EXPECT_EQ(PageDisplayPalette::CreateDragData(QStringLiteral("nothing"), pixmap), nullptr);

    // Moving a pressed entry past the start distance runs the drag through the asker; the entries
    // take drops again afterwards.
    PageDisplayPalette palette(nullptr);
    PageDisplayPaletteItem* item = Entry(palette, DataMeterClass)->GetItem();
    ScriptedAsker asker;
    asker.AnswerDrag(QStringLiteral("QDrag"), Qt::MoveAction);
    const QPoint start(2, 2);
    QMouseEvent press(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(item, &press);
    EXPECT_TRUE(item->mHighlighted);
    // One pixel short of the start distance. With a distance of 10, near is (11, 2), 9 from the
    // press at (2, 2), and starts nothing; far is (12, 2), exactly 10 away, and that is enough.
    const QPoint near = start + QPoint(QApplication::startDragDistance() - 1, 0);
    // A move has no button of its own, so the button is NoButton and the held left button is
    // passed in the buttons argument.
    QMouseEvent small(QEvent::MouseMove, near, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(item, &small);
    EXPECT_TRUE(asker.RequestsOf(QStringLiteral("QDrag")).isEmpty());
    QMouseEvent far(QEvent::MouseMove, near + QPoint(1, 0), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(item, &far);
    EXPECT_EQ(asker.RequestsOf(QStringLiteral("QDrag")).size(), 1);
    EXPECT_TRUE(item->acceptDrops());
    // The highlight set by the press must not outlast the drag.
    EXPECT_FALSE(item->mHighlighted);
}

} // namespace
