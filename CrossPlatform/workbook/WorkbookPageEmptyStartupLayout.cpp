/*
 * Builds and places everything on the empty start page. Rebuild deletes the old items, reads the
 * settings once and divides the inset scene rectangle: entry buttons or page templates on top,
 * then quick starts, with recent files at the bottom. LayoutItemsInGrid places buttons, templates
 * and quick starts alike. Recent files are the flexible part, as FitRecentFiles shrinks their
 * fonts when the blocks do not fit. The order in Rebuild matters, since later blocks are measured
 * from the areas and item counts set by earlier ones.
 */
#include "CrossPlatform/workbook/WorkbookPageEmptyStartup.h"

#include "CrossPlatform/pages/DisplayPluginDatabase.h"
#include "CrossPlatform/workbook/EBDropDownItem.h"
#include "CrossPlatform/workbook/ESEntryButtonItem.h"
#include "CrossPlatform/workbook/ESQuickStartItem.h"
#include "CrossPlatform/workbook/ESTemplateItem.h"
#include "CrossPlatform/workbook/ESTextButtonItem.h"
#include "CrossPlatform/workbook/RecentFileName.h"
#include "CrossPlatform/workbook/StartScreenFonts.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/settings/ZSettings.h"
#include "hardware/manager/IInterface.h"
#include "hardware/manager/ISensor.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QStringList>

#include <cmath>

namespace {

constexpr int RecentFilesHeaderText = 10416;
constexpr int TemplatePositions = 8;
const char* const TemplateKeys[TemplatePositions] = { "TableGraphVisible", "GraphDigits", "TwoLargeDigits",
    "TextGraph", "TwoDisplays", "OneSmallOneLarge", "TwoSmallOneLarge", "FourDisplays" };
constexpr double HeaderGapFraction = 0.04;

// A template without a stored setting counts as visible. Positions past the end of the key table
// have no setting and are never shown.
bool IsLayoutTemplateVisible(const ZSettings& settings, int position)
{
    return position >= 0 && position < TemplatePositions
        && settings.ReadBool(QString::fromLatin1(TemplateKeys[position]), true);
}

int SensorIdOf(Korvel::ISensor* sensor)
{
    auto* own = dynamic_cast<OrvikSensor*>(sensor);
    // 0 stands for a null sensor or one of another class. BuildQuickStartItems skips entries with
    // constraint 0, so such a sensor cannot match them.
    return own ? own->GetDatasheetId() : 0;
}

template <typename Item> void DeleteAll(QList<Item*>& items)
{
    qDeleteAll(items);
    items.clear();
}

// The font's size as the grid compares quick starts: its pixel size, or its point size without one.
int GridFontSize(const QFont& font, bool& points)
{
    // QFont reports a pixel size of -1 when it was set in points. The flag is only ever set here,
    // so the caller must start it as false.
    if (font.pixelSize() > 0)
        return font.pixelSize();
    points = true;
    return font.pointSize();
}

} // namespace

bool WorkbookPageEmptyStartup::ReadRecentFilesVisible(const ZSettings& settings)
{
    return settings.ReadBool(QStringLiteral("RecentFilesVisible"), false);
}

void WorkbookPageEmptyStartup::DeleteItems()
{
    DeleteAll(mRecentFiles);
    DeleteAll(mTemplates);
    // Done before the entry buttons are deleted, and the button pointer is cleared with it, so a
    // scope change cannot reach a deleted button.
    UnsubscribeFromCalculatorScope();
    mCalculatorButton = nullptr;
    DeleteAll(mEntryButtons);
    DeleteAll(mTextButtons);
    DeleteAll(mQuickStarts);
}

void WorkbookPageEmptyStartup::Rebuild()
{
    mRebuildPending = false;
    ++mRebuildCount;
    DeleteItems();
    // A master page gets no items at all, only the header, unless the page is hidden.
    if (mMasterPage) {
        mShowHeader = !mHidden;
        return;
    }
    // One reading of the settings file for the whole layout.
    const ZSettings settings;
    const int mode = ToEntryButtonMode(settings.ReadInt(QStringLiteral("WorkbookEntryButtonMode"), 0));
    // Mode 2 switches the entry buttons off; the header is then shown and the templates take the
    // main area.
    mEntryButtonsEnabled = mode != 2;
    const bool buttonsShown = mEntryButtonsEnabled && mEntryForm;
    mShowHeader = !buttonsShown;
    // Built ahead of the layout because QuickStartRows and the choice of columns below depend on
    // how many quick starts there are.
    if (mEntryForm && mDeviceTemplatesVisible)
        BuildQuickStartItems();

    const bool recentVisible = ReadRecentFilesVisible(settings);
    const QRectF inset = InsetSceneRect();
    const double gap = inset.height() * HeaderGapFraction;
    mMainArea = inset;
    if (mShowHeader)
        mMainArea.setTop(inset.top() + HeaderTextHeight(mHeaderText) + gap);
    // The bottom is measured from the top of the inset, so a header takes its room from the main
    // area and does not push the lower blocks down. With an inset from 0 to 1000 the bottom lies
    // at 600 if an entry form shows recent files, else at 750.
    mMainArea.setBottom(inset.top() + inset.height() * (mEntryForm && recentVisible ? 0.6 : 0.75));

    if (buttonsShown) {
        QRectF buttonArea = mMainArea;
        // The entry buttons get the upper 80 percent and the text buttons the strip below: a main
        // area 600 high splits into 480 and 120.
        buttonArea.setHeight(mMainArea.height() * 0.8);
        QRectF textArea = mMainArea;
        textArea.setTop(buttonArea.bottom());
        PlaceEntryButtons(buttonArea, mode);
        if (mode == 2) {
            mShowHeader = false;
        } else {
            QList<ESItem*> items;
            for (ESTextButtonItem* button : qAsConst(mTextButtons)) {
                // With false, the page's own EntryButtonClicked slot is left unconnected, and the
                // click goes to the main window alone.
                ConnectToMainWindow(button, false);
                items.append(button);
            }
            LayoutItemsInGrid(items, textArea, StartScreenFonts::ButtonFont(), 1, 2);
        }
    } else {
        PlaceTemplates(mMainArea, settings);
    }

    if (mEntryForm) {
        mMainAreaBottomLeft = mMainArea.bottomLeft();
        const double remaining = inset.height() - mMainArea.height();
        if (mDeviceTemplatesVisible) {
            const int rows = QuickStartRows();
            // Without recent files the quick starts take all that is left. With them, 400
            // remaining gives 200 for one row of quick starts or 264 for two.
            const double block = !recentVisible ? remaining : remaining * (rows == 1 ? 0.5 : 0.66);
            mQuickStartArea = PlaceQuickStartArea(mMainAreaBottomLeft.y(), block);
            if (recentVisible) {
                AddRecentFiles(settings);
                // Must come before the height is reduced below: at this point the area is as high
                // as the whole block, so the difference is the share of the recent files.
                FitRecentFiles(remaining - mQuickStartArea.height());
            }
            // The top was already moved below the header, so the same amount comes off the height
            // to end the area at the block's end. For a block of 200 from 600, header 30 and gap
            // 40, the area is first 670 to 870, then 670 to 800.
            mQuickStartArea.setHeight(mQuickStartArea.height() - (HeaderTextHeight(mQuickStartHeader) + gap));
            QList<ESItem*> items;
            for (ESQuickStartItem* item : qAsConst(mQuickStarts))
                items.append(item);
            const int gridRows = IsSmallScene() ? 1 : (mQuickStarts.size() > 6 ? 2 : 1);
            // Three quick starts use four columns and five use six. Two rows hold twelve, so with
            // fourteen the last two are made but hidden by the grid.
            const int columns = mQuickStarts.size() < 4 ? 4 : 6;
            LayoutItemsInGrid(items, mQuickStartArea, StartScreenFonts::CaptionFont(), gridRows, columns);
            if (recentVisible && !mQuickStarts.isEmpty())
                CheckQuickStartOverlap(mMainAreaBottomLeft.y());
        } else {
            AddRecentFiles(settings);
            FitRecentFiles(remaining);
        }
    }
    setVisible(!mHidden && HasContent());
    update();
}

// Up to six quick starts fit one row and a seventh opens the second, except in a small scene,
// which keeps to one row.
int WorkbookPageEmptyStartup::QuickStartRows() const
{
    return IsSmallScene() || mQuickStarts.size() < 7 ? 1 : 2;
}

void WorkbookPageEmptyStartup::PlaceEntryButtons(const QRectF& area, int mode)
{
    if (mode == 2) {
        mShowHeader = false;
        return;
    }
    // The buttons of the constructor's reading (or of the last layout) make way for fresh ones.
    UnsubscribeFromCalculatorScope();
    mCalculatorButton = nullptr;
    DeleteAll(mEntryButtons);
    DeleteAll(mTextButtons);
    // The XML is not parsed again if the index file is unchanged, since EntryIndexDocument caches
    // it; the buttons themselves are made anew.
    LoadEntryButtonIndex();
    QList<ESItem*> items;
    for (ESEntryButtonItem* button : qAsConst(mEntryButtons)) {
        ConnectToMainWindow(button, true);
        // Drop-down entries send clicks of their own, so they are connected just like the button
        // that holds them.
        for (EBDropDownItem* item : button->GetDropDownItems())
            ConnectToMainWindow(item, true);
        items.append(button);
    }
    // The grid has six cells, so further entry buttons exist but stay hidden. The drop-downs are
    // laid out afterwards, once the buttons have their positions and sizes.
    LayoutItemsInGrid(items, area, StartScreenFonts::ButtonFont(), 2, 3);
    for (ESEntryButtonItem* button : qAsConst(mEntryButtons))
        button->LayoutDropDown();
}

void WorkbookPageEmptyStartup::PlaceTemplates(const QRectF& area, const ZSettings& settings)
{
    if (!settings.ReadBool(QStringLiteral("AreTemplatesVisible"), true)) {
        mShowHeader = false;
        return;
    }
    DisplayPluginDatabase* registry = DisplayPluginDatabase::Instance();
    const int count = registry ? registry->GetPageTemplateCount() : 0;
    QList<ESItem*> items;
    for (int position = 0; position < count; ++position) {
        if (!IsLayoutTemplateVisible(settings, position))
            continue;
        DisplayPageTemplate layout;
        registry->GetPageTemplate(position, layout);
        auto* item = new ESTemplateItem(layout, this, mScene);
        mTemplates.append(item);
        items.append(item);
    }
    // With nothing to choose from, the header is not shown either, just as when templates are
    // switched off.
    if (items.isEmpty()) {
        mShowHeader = false;
        return;
    }
    // Four to a row, rounded up: five templates need two rows, and so do eight. Every visible
    // template therefore gets a cell.
    const int rows = int(std::ceil(items.size() / 4.0));
    LayoutItemsInGrid(items, area, StartScreenFonts::ButtonFont(), rows, 4);
}

// Divides the rectangle into equal cells and fills them row by row. A 900 by 400 area with 2 rows
// and 3 columns has cells of 300 by 200. With the normal margins the gaps are 75 across and 16
// down, which leaves items of 225 by 184.
void WorkbookPageEmptyStartup::LayoutItemsInGrid(
    const QList<ESItem*>& items, const QRectF& rect, const QFont& font, int rows, int columns)
{
    if (items.isEmpty() || rows <= 0 || columns <= 0)
        return;
    // Pictures take the proportions of the whole page, not of their cell. A page without height
    // falls back to square, which avoids a division by zero.
    const double aspect = mRect.height() > 0 ? mRect.width() / mRect.height() : 1;
    mVerticalMarginFraction = 0.04;
    mHorizontalMarginFraction = 0.09;
    if (IsSmallScene() && aspect <= 1.6) {
        mVerticalMarginFraction = 0.02;
        mHorizontalMarginFraction = 0.03;
    }
    const double cellW = rect.width() / columns;
    const double cellH = rect.height() / rows;
    const double vgap = rect.height() * mVerticalMarginFraction;
    // The gap is capped at a quarter of the cell. Taken from the whole width alone, it would eat
    // up the items when there are many columns.
    const double hgap = std::min(cellW * 0.25, rect.width() * mHorizontalMarginFraction);
    const double itemW = cellW - hgap;
    const double itemH = cellH - vgap;
    double allowance = 0;
    if (mEntryForm && mEntryButtonsEnabled) {
        const QFontMetricsF metrics(font);
        // Keeps room for two lines of text out of the picture height; it applies only while an
        // entry form has its entry buttons enabled.
        allowance = 2 * (metrics.boundingRect(QStringLiteral("Mj")).height() + metrics.leading());
    }
    double imageH = itemH - allowance;
    // Under 10 units no picture is left; the width derived from the height then becomes 0 as well.
    if (imageH < 10)
        imageH = 0;
    double imageW = imageH * aspect;
    // A picture too wide for the item is fitted by width. With aspect 1.5, a height of 184 would
    // need 276, so in an item of 225 it becomes 225 by 150.
    if (imageW > itemW) {
        imageW = itemW;
        imageH = itemW / aspect;
    }

    int next = 0;
    double y = rect.top();
    for (int row = 0; row < rows && next < items.size(); ++row) {
        // Half a gap on the left leaves the other half on the right, which centres the columns in
        // the rectangle.
        double x = rect.left() + hgap / 2;
        for (int column = 0; column < columns && next < items.size(); ++column) {
            ESItem* item = items.at(next++);
            item->SetFont(font);
            item->setPos(x, y);
            item->SetItemSize(itemW, itemH);
            item->SetCellSize(cellW, cellH);
            item->SetImageSize(imageW, imageH);
            item->SetHorizontalGap(hgap);
            item->SetVerticalGap(vgap);
            // Comes after the font and sizes are set, and before the fonts of the quick starts are
            // compared below.
            item->FitText();
            x += itemW + hgap;
        }
        // The quick starts of a row share the smallest font size among them.
        int smallest = 100;
        bool points = false;
        bool any = false;
        // Counts from the first item, not from the start of this row, so after the second row both
        // rows end up with the same size.
        for (int i = 0; i < next; ++i) {
            if (auto* quickStart = qobject_cast<ESQuickStartItem*>(items.at(i))) {
                smallest = std::min(smallest, GridFontSize(quickStart->GetFont(), points));
                any = true;
            }
        }
        for (int i = 0; any && i < next; ++i) {
            if (auto* quickStart = qobject_cast<ESQuickStartItem*>(items.at(i))) {
                QFont shared = quickStart->GetFont();
                if (points)
                    shared.setPointSize(smallest);
                else
                    shared.setPixelSize(smallest);
                quickStart->SetFont(shared);
            }
        }
        y += itemH + vgap;
    }
    // Made but without a cell: nothing of them shows.
    for (int i = next; i < items.size(); ++i)
        items.at(i)->setVisible(false);
    // Runs only for the quick start grid. The check may already have shrunk the recent files; what
    // still exceeds the inset is taken from them here, plus 10 to spare. If 1030 is needed in 1000
    // and the recent files are 200 high, their new limit is 160.
    if (qobject_cast<ESQuickStartItem*>(items.first()) && CheckQuickStartOverlap(mMainAreaBottomLeft.y())) {
        const double need = mMainArea.height() + RecentFilesHeight() + QuickStartBlockHeight();
        const double inset = InsetSceneRect().height();
        if (need > inset)
            FitRecentFiles(RecentFilesHeight() - std::abs(need - inset) - 10);
    }
}

void WorkbookPageEmptyStartup::BuildQuickStartItems()
{
    DeleteAll(mQuickStarts);
    OrvikHardware* hub = OrvikHardware::Instance();
    QVector<Korvel::IInterface*> connected;
    if (hub) {
        for (Korvel::IInterface* iface : hub->GetInterfaces()) {
            if (iface && iface->IsConnected())
                connected.append(iface);
        }
    }
    for (auto group = mQuickStartIndex.cbegin(); group != mQuickStartIndex.cend(); ++group) {
        // Holds pointers into mQuickStartIndex, which must not change until the items below have
        // been made.
        QVector<const QuickStartEntry*> shown;
        if (group.key() == SensorBoundDeviceId) {
            for (const QuickStartEntry& entry : group.value()) {
                // Without a constraint there is no sensor to wait for, so in the sensor-bound
                // group such an entry is never offered.
                if (entry.mSensorConstraint == 0)
                    continue;
                bool present = false;
                for (Korvel::IInterface* iface : qAsConst(connected)) {
                    for (Korvel::ISensor* sensor : iface->GetSensors())
                        present = present || SensorIdOf(sensor) == entry.mSensorConstraint;
                }
                if (present)
                    shown.append(&entry);
            }
        } else {
            bool present = false;
            // Only whether a matching interface is connected counts, so two devices of the same
            // type still give each quick start once.
            for (Korvel::IInterface* iface : qAsConst(connected))
                present = present || iface->GetType() == group.key();
            for (const QuickStartEntry& entry : group.value()) {
                if (present)
                    shown.append(&entry);
            }
        }
        for (const QuickStartEntry* entry : shown) {
            auto* item = new ESQuickStartItem(*entry, this, mScene);
            item->SetText(entry->mTitle);
            ConnectToMainWindow(item, false);
            mQuickStarts.append(item);
        }
    }
}

QRectF WorkbookPageEmptyStartup::PlaceQuickStartArea(double top, double blockHeight)
{
    QRectF area = InsetSceneRect();
    area.setTop(top + HeaderTextHeight(mQuickStartHeader) + InsetSceneRect().height() * HeaderGapFraction);
    // blockHeight is counted from the shifted top, so the area first reaches past its block by the
    // header and gap; Rebuild takes that off once the recent files are fitted.
    area.setBottom(area.top() + blockHeight);
    return area;
}

void WorkbookPageEmptyStartup::AddRecentFiles(const ZSettings& settings)
{
    if (!ReadRecentFilesVisible(settings))
        return;
    const QStringList paths = settings.value(QStringLiteral("RecentFiles")).toStringList();
    // The smaller of setting and list decides: three stored paths with a setting of 5 give three
    // lines. Zero or a negative setting adds nothing, not even the header.
    const int count = std::min(settings.ReadInt(QStringLiteral("RecentFileCount"), 5), int(paths.size()));
    if (count <= 0)
        return;
    auto* header = new RecentFileName(ZResourceManager::GetString(RecentFilesHeaderText), this);
    header->SetFontAndSize(StartScreenFonts::TitleFont());
    header->setAcceptHoverEvents(false);
    // The header must be the first element, because RecentFilesHeight measures it apart from the
    // lines. It is not connected to the main window, so it opens nothing.
    mRecentFiles.append(header);
    for (int i = 0; i < count; ++i) {
        auto* line = new RecentFileName(paths.at(i), this);
        line->SetFontAndSize(StartScreenFonts::ListFont());
        ConnectToMainWindow(line, false);
        mRecentFiles.append(line);
    }
}

double WorkbookPageEmptyStartup::RecentFilesHeight() const
{
    if (mRecentFiles.size() < 2)
        return 0;
    // n includes the header, and the height of the first file line stands for all of them. With a
    // header of 30 and five files of 20, n is 6 and the result is 30 + 2 + 120 + 25 = 177.
    const double n = mRecentFiles.size();
    const double header = mRecentFiles.first()->boundingRect().height();
    const double line = mRecentFiles.at(1)->boundingRect().height();
    return header + 2 + line * n + 0.25 * line * (n - 1);
}

void WorkbookPageEmptyStartup::FitRecentFiles(double available)
{
    // Hidden recent files were never added.
    if (!mEntryForm || mRecentFiles.isEmpty())
        return;
    const QFont list = StartScreenFonts::ListFont();
    int last = list.pixelSize() > 0 ? list.pixelSize() : list.pointSize();
    // Each pass takes one unit off header and lines alike, which keeps their difference. As last
    // is the size before the pass, the loop ends after a pass that began at 6 or less, even if the
    // list is still too high.
    while (RecentFilesHeight() > available && !mRecentFiles.isEmpty() && last > 6) {
        last = mRecentFiles.last()->GetFontSize();
        for (RecentFileName* line : qAsConst(mRecentFiles)) {
            QFont font = line->GetFont();
            if (font.pixelSize() > 0)
                font.setPixelSize(font.pixelSize() - 1);
            else
                font.setPointSize(font.pointSize() - 1);
            line->SetFontAndSize(font);
        }
    }
    // Also needed when nothing was shrunk, since this is where the lines get their positions.
    PlaceRecentFiles();
}

void WorkbookPageEmptyStartup::PlaceRecentFiles()
{
    if (mRecentFiles.size() < 2)
        return;
    const QRectF inset = InsetSceneRect();
    const bool rightToLeft = QGuiApplication::layoutDirection() == Qt::RightToLeft;
    const double step = 0.25 * mRecentFiles.at(1)->boundingRect().height();
    // The list is anchored to the bottom of the inset, so a shorter list starts lower and leaves
    // the freed room to the quick starts above.
    double y = inset.bottom() - RecentFilesHeight();
    for (RecentFileName* line : qAsConst(mRecentFiles)) {
        const QRectF bounds = line->boundingRect();
        // In right-to-left layouts each line is aligned by its own width to the right edge.
        line->setPos(rightToLeft ? inset.right() - bounds.width() : inset.left(), y);
        y += bounds.height() + step;
    }
}

// Returns whether the blocks collided on entry, not whether they still do after the fitting. With
// 400 of space, quick starts of 250 and recent files of 180, it limits the recent files to 150 and
// returns true.
bool WorkbookPageEmptyStartup::CheckQuickStartOverlap(double top)
{
    if (mQuickStarts.isEmpty())
        return false;
    const double space = InsetSceneRect().bottom() - top;
    if (space >= mQuickStartArea.height() + RecentFilesHeight())
        return false;
    // If the quick starts alone fill the space, no font size would help the recent files, so they
    // are left as they are.
    if (space - mQuickStartArea.height() > 0)
        FitRecentFiles(space - mQuickStartArea.height());
    return true;
}

double WorkbookPageEmptyStartup::QuickStartBlockHeight() const
{
    if (mQuickStarts.isEmpty())
        return 0;
    // The first of the largest item rectangles.
    const ESQuickStartItem* tallest = mQuickStarts.first();
    for (const ESQuickStartItem* item : mQuickStarts) {
        if (item->ItemRect().height() > tallest->ItemRect().height())
            tallest = item;
    }
    // Counts the header, one item and the gap. The item's bounding rectangle may differ from its
    // item rectangle, so the larger height is used.
    return HeaderTextHeight(mQuickStartHeader)
        + std::max(tallest->boundingRect().height(), tallest->ItemRect().height())
        + InsetSceneRect().height() * HeaderGapFraction;
}
