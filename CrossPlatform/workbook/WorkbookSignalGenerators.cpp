/*
 * Reads the signal generator settings for one output from the pages and puts them back by
 * position. Both methods walk the tabs in order and skip null pages alike, which is what ties a
 * list entry to its page.
 */
#include "CrossPlatform/outputs/SignalGeneratorSettings.h"
#include "CrossPlatform/outputs/SignalGeneratorTool.h"
#include "CrossPlatform/pages/PageToolPalette.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "CrossPlatform/workbook/WorkbookPage.h"

namespace {

constexpr int SignalGeneratorToolIndex = 4;

// The page's signal generator; null when the page has no palette (or no generator on it).
SignalGeneratorTool* PageSignalGenerator(WorkbookPage& page)
{
    PageToolPalette* palette = page.GetToolPalette();
    // The cast also gives null when the tool at that index is of another type.
    return palette ? qobject_cast<SignalGeneratorTool*>(palette->GetToolWidget(SignalGeneratorToolIndex))
                   : nullptr;
}

} // namespace

void Workbook::CollectSignalGeneratorSettings(
    Korvel::IOutput* output, QVector<SignalGeneratorSettings>& list) const
{
    for (int index = 0; index < count(); ++index) {
        WorkbookPage* page = GetPage(index);
        if (!page)
            continue;
        SignalGeneratorSettings settings;
        if (SignalGeneratorTool* generator = PageSignalGenerator(*page))
            generator->GetOutputSettings(output, settings);
        // A page without a generator still appends default settings, so the third page's entry
        // stays at index 2.
        list.append(settings);
    }
}

void Workbook::ApplySignalGeneratorSettings(
    Korvel::IOutput* output, const QVector<SignalGeneratorSettings>& list) const
{
    int position = 0;
    for (int index = 0; index < count() && position < list.size(); ++index) {
        WorkbookPage* page = GetPage(index);
        if (!page)
            continue;
        if (SignalGeneratorTool* generator = PageSignalGenerator(*page))
            generator->ApplyOutputSettings(output, list.at(position));
        // Advances for a page without a generator too, in step with the collecting loop; pages
        // beyond the end of the list are left as they are.
        ++position;
    }
}
