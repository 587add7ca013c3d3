/*
 * Lays out a handheld file's graph, table and notes windows as pages of one workbook.
 * ImportWorkspace reads the windows in that order, fills a display object for each graph, for the
 * table and for the notes, and hands it to WritePage, which makes the page and lets the display
 * write its items there. One running page count passes through all three steps, so they share the
 * page bound and the numbering. What ImportWorkspace finds amiss is kept in mUnseenRuns and
 * mNoPages, from which the import message is built afterwards.
 */
#include "CrossPlatform/import/handheld/HVXToVelmarinImport.h"

#include "CrossPlatform/import/handheld/HVXGraphImport.h"
#include "CrossPlatform/import/handheld/HVXRead.h"
#include "CrossPlatform/import/handheld/HVXTableImport.h"
#include "CrossPlatform/import/handheld/HVXTextImport.h"
#include "CrossPlatform/import/items/Page.h"
#include "CrossPlatform/import/items/Workbook.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNumberedObjectID.h"
#include "framework/constants/ImportJournalConstants.h"
#include "framework/core/language/ZResourceManager.h"

#include <QDebug>
#include <QDomElement>

namespace {
constexpr int HandheldPageTitleText = 10168;
constexpr int HandheldUnseenRunText = 61686; // %1 the page, %2 the run
constexpr int HandheldNoPagesText = 61685;
constexpr uint16_t HandheldGraphWindow = 6;
constexpr uint16_t HandheldTableWindow = 7;
constexpr uint16_t HandheldNotesWindow = 9;
} // namespace

HVXToVelmarinImport::HVXToVelmarinImport(const QString& path)
    : HVXExperimentImport(path)
{
}

HVXToVelmarinImport::~HVXToVelmarinImport() = default;

bool HVXToVelmarinImport::HasImportMessage()
{
    // The first two conditions are set by ImportWorkspace; until it has run, the answer rests on
    // the base alone.
    return mNoPages || !mUnseenRuns.isEmpty() || HVXExperimentImport::HasImportMessage();
}

QString HVXToVelmarinImport::GetImportMessage()
{
    QStringList parts;
    if (mNoPages)
        parts << ZResourceManager::GetString(HandheldNoPagesText);
    parts << mUnseenRuns;
    if (HVXExperimentImport::HasImportMessage())
        parts << HVXExperimentImport::GetImportMessage();
    return parts.join(QStringLiteral("\n\n"));
}

// The pages argument counts the pages written so far and is also the zero-based index of the next
// one: at 2, the page is titled with 3 and saved at index 2, and the count becomes 3. A refused
// display leaves the count as it was.
bool HVXToVelmarinImport::WritePage(QDomElement& workbook, HVXDisplayImport& display, int32_t& pages) const
{
    if (pages >= MaximumPages) {
        qDebug().noquote() << "HVXToVelmarinImport : the" << display.GetContentClassName()
                           << "and the displays after it get no page";
        ImportHelper::ImportLimits::NoteFirstTaken(MaximumPages, "pages");
        return false;
    }
    const VelmarinImportHelper::Page page(
        ZResourceManager::GetString(HandheldPageTitleText).arg(pages + 1), pages, false);
    QDomElement element = page.Save(workbook);
    display.WriteItems(element);
    ++pages;
    return true;
}

void HVXToVelmarinImport::ImportWorkspace(QDomElement& element)
{
    QDomElement workbook = VelmarinImportHelper::Workbook::Save(element);
    int32_t pages = 0;
    bool wroteGraph = false;
    bool wroteTable = false;
    bool wroteNotes = false;
    HVXExperimentCompartment& root = GetRoot();

    HVXGraphWindowCompartment graphs;
    if (HVXRead::Child(root, HandheldGraphWindow, 1, graphs)) {
        const int32_t count = HVXRead::Clamp(HVXRead::Int(graphs, 1), MaximumPages, "graphs");
        for (int32_t i = 1; i <= count; ++i) {
            HVXGraphCompartment graph;
            // A graph that cannot be read uses up no page number, since the count rises only in
            // WritePage.
            if (!HVXRead::Child(graphs, 2, i, graph))
                continue;
            HVXGraphImport display(*this);
            display.ReadInputs(graph);
            display.AddPlotRecord(graph, 1);
            const int32_t inputs
                = HVXRead::Clamp(HVXRead::Int(graph, 7), HVXGraphImport::MaximumInputs, "graph inputs");
            // With a single input the last is also the first, and a second record would repeat it.
            // With three inputs, records are added for 1 and 3.
            if (HVXRead::Int(graph, 1) != 0 && inputs > 1)
                display.AddPlotRecord(graph, inputs);
            // Built before WritePage raises the count, or the messages below would name the page
            // after this graph's.
            const QString title = ZResourceManager::GetString(HandheldPageTitleText).arg(pages + 1);
            // At the bound the graph has no page, so its runs are not reported either, and the
            // graphs after it are not read.
            if (!WritePage(workbook, display, pages))
                break;
            wroteGraph = true;
            for (const QString& run : display.RunsOutsideTheirRanges())
                mUnseenRuns << ZResourceManager::GetString(HandheldUnseenRunText).arg(title, run);
        }
    }

    HVXTableWindowCompartment tables;
    if (HVXRead::Child(root, HandheldTableWindow, 1, tables) && HVXRead::Int(tables, 1) != 0) {
        HVXTableImport display(*this);
        HVXTableCompartment table;
        if (HVXRead::Child(tables, 2, 1, table)) {
            display.ReadTable(table);
            wroteTable = WritePage(workbook, display, pages);
        }
    }

    HVXNotesWindowCompartment notes;
    if (HVXRead::Child(root, HandheldNotesWindow, 1, notes)) {
        HVXTextImport display(*this);
        const int32_t count = HVXRead::Clamp(HVXRead::Int(notes, 1), MaximumPages, "notes");
        // An empty note is added as well and so takes a page of its own.
        for (int32_t n = 1; n <= count; ++n)
            display.AddNote(HVXRead::TextOr(notes, 2, n));
        // Set from the notes read, not from the pages written. A note is refused only once 256
        // pages exist, so if even the first is refused, a graph or the table has already set its
        // own flag.
        wroteNotes = !display.GetNotes().isEmpty();
        for (const QString& note : display.GetNotes()) {
            display.SetCurrentNote(note);
            if (!WritePage(workbook, display, pages))
                break;
        }
    }

    if (!wroteGraph && !wroteTable && !wroteNotes) {
        // The experiment still opens on a page; the open's message says why it is empty.
        const VelmarinImportHelper::Page page(
            ZResourceManager::GetString(HandheldPageTitleText).arg(1), 0, false);
        page.Save(workbook);
        mNoPages = true;
    }
    // Pages the user adds later take the numbers after these.
    for (int32_t n = 0; n < pages; ++n)
        ZNumberedObjectID::Create(WorkbookPageNamespace);
}
