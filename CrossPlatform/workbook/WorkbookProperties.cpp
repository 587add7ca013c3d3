/*
 * Connects the workbook's page settings to undo, the appearance and the property panel. Format,
 * lock and palette changes go as commands through the shared ZUndoStack, while the font size step
 * goes straight to the appearance. SetPageFormatList pushes a command holding the old and the new
 * format; ApplyPageFormat is the step that stores a format and hands it to the pages. GetMetaData
 * looks a property up in a table of text numbers and returns its description as XML.
 */
#include "CrossPlatform/properties/MetaObjectCommand.h"
#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "CrossPlatform/workbook/ChangePageFormatCommand.h"
#include "CrossPlatform/workbook/ChangePalettesVisibilityCommand.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "CrossPlatform/workbook/WorkbookPage.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VelmarinAppearance.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"

#include <QMetaProperty>

void Workbook::SetPageFormatList(const ZListType& format)
{
    // The command receives the present format beside the new one, so it has to be built while
    // mPageFormat still holds the old value.
    auto* command = new ChangePageFormatCommand(this, mPageFormat, format);
    ZUndoStack* stack = ZUndoStack::Instance();
    stack->BeginMacro(ZResourceManager::GetString(10897));
    stack->Push(command);
    stack->EndMacro();
}

ZListType Workbook::GetPageDefaultFontSize() const
{
    IGUIAppearance* appearance = VelmarinAppearance::Instance();
    // The list's index is the appearance's font size step, counted over the three names appended
    // below; without an appearance it is -1 and the names are still there.
    ZListType size(appearance ? appearance->GetFontSizeStep() : -1, {});
    for (int text : { 10948, 10949, 10950 })
        size.Append(ZResourceManager::GetString(text));
    return size;
}

void Workbook::SetPageDefaultFontSize(const ZListType& size)
{
    if (IGUIAppearance* appearance = VelmarinAppearance::Instance())
        appearance->SetFontSizeStep(size.GetIndex());
    update();
}

// Call this while mPageFormat still holds the old format, since leaving format 5 is recognised by
// comparing old and new.
void Workbook::ApplyPageFormat(const ZListType& format, bool scaleItems, bool recoverable)
{
    IGUIAppearance* appearance = VelmarinAppearance::Instance();
    // In a legacy workbook, going from format 0 to 5 turns the legacy fonts on, from 5 to 0 turns
    // them off, and from 0 to 2 leaves them alone.
    if (appearance && mLegacyPageFormat) {
        if (format.GetIndex() == 5)
            appearance->SetLegacyFonts(true, recoverable);
        else if (mPageFormat.GetIndex() == 5)
            appearance->SetLegacyFonts(false, recoverable);
    }
    mPageFormat = format;
    // The master page is reached through its own pointer and skipped in the loop, so it takes the
    // format once even when it also sits in a tab.
    if (mMasterPage)
        mMasterPage->SetPageFormat(format.GetIndex(), scaleItems);
    for (int i = 0; i < count(); ++i) {
        WorkbookPage* page = GetPage(i);
        if (page && !page->IsMasterPage())
            page->SetPageFormat(format.GetIndex(), scaleItems);
    }
}

void Workbook::SetAllPagesLocked(bool lock)
{
    ZUndoStack* stack = ZUndoStack::Instance();
    stack->BeginMacro(ZResourceManager::GetString(lock ? 10944 : 10945));
    for (int i = 0; i < count(); ++i) {
        WorkbookPage* page = GetPage(i);
        if (!page || page->IsMasterPage())
            continue;
        const int property = page->metaObject()->indexOfProperty("LockPage");
        auto* command = new MetaObjectCommand;
        // The new value comes first, then the present one. This has to happen before SetLockPage,
        // or the command would record the new state as the old one too.
        command->AddChange(page, property, lock, page->GetLockPage());
        page->SetLockPage(lock);
        stack->Push(command);
    }
    stack->EndMacro();
}

void Workbook::SlotShowAllPagePalettes(bool checked)
{
    if (WorkbookPage* page = CurrentPage())
        ZUndoStack::Instance()->Push(new ChangePalettesVisibilityCommand(this, page, checked));
}

void Workbook::SlotShowPageToolPalette(bool)
{
    if (WorkbookPage* page = CurrentPage())
        page->CloseToolPalette();
}

void Workbook::SlotShowPageDisplayPalette(bool)
{
    if (WorkbookPage* page = CurrentPage())
        page->CloseDisplayPalette();
}

void Workbook::SlotShowPageControlPalette(bool)
{
    if (WorkbookPage* page = CurrentPage())
        page->ClosePageControlBar();
}

void Workbook::SlotDeleteCurrentlySelectedDisplay()
{
    // A missing page gives a null scene, so one test covers both cases and nothing is deleted.
    WorkbookPage* page = GetActivePage();
    if (WorkbookPageContentScene* scene = page ? page->GetContentScene() : nullptr)
        scene->DeleteSelected(true);
}

void Workbook::ShowOptions()
{
    // The property panel of the active page, its tool palette and the workbook comes with the main
    // window's workspace.
}

QString Workbook::GetMetaData(QString propertyName)
{
    // One property's description as text numbers; a 0 in mToolTip or mCategory and a null mIcon
    // leave that part unset.
    struct Row
    {
        const char* mName;
        int mDisplayName;
        int mToolTip;
        int mWhatsThis;
        int mCategory;
        int mFacing;
        const char* mIcon;
        bool mOwnUndo;
    };
    // PageFormat is the row with its own undo, matching SetPageFormatList, which pushes a command
    // itself; SetPageDefaultFontSize pushes none and its row says false.
    static const Row rows[] = {
        { "AddPage", 10900, 10901, 10902, 0, 4, "WBAddPage.ico", false },
        { "DeletePage", 10903, 10904, 10905, 0, 4, "WBDeletePage.ico", false },
        { "RenamePage", 10909, 10910, 10911, 0, 4, nullptr, false },
        { "MasterPageEdit", 10913, 10915, 10915, 10964, 5, nullptr, false },
        { "PageFormat", 10942, 0, 10943, 10964, 1, nullptr, true },
        { "PageDefaultFontSize", 10946, 0, 10947, 10964, 1, nullptr, false },
    };
    // A name that matches no row still gives XML, built from the name alone.
    ZPropertyMetaData metaData(propertyName);
    for (const Row& row : rows) {
        if (propertyName != QLatin1String(row.mName))
            continue;
        metaData.SetDisplayName(ZResourceManager::GetString(row.mDisplayName));
        if (row.mToolTip)
            metaData.SetToolTip(ZResourceManager::GetString(row.mToolTip));
        metaData.SetWhatsThis(ZResourceManager::GetString(row.mWhatsThis));
        if (row.mCategory)
            metaData.SetCategory(ZResourceManager::GetString(row.mCategory));
        metaData.SetFacing(row.mFacing);
        if (row.mIcon)
            metaData.SetIcon(QLatin1String(row.mIcon));
        if (row.mOwnUndo)
            metaData.SetUserControlledUndoCommand(true);
    }
    return metaData.ToXml();
}
