/*
 * Stores a tool's kind and id at construction and looks the tool up by that id on the active page
 * when asked. The output use taken in the constructor is given back in the destructor, so it lasts
 * as long as the command stays in the history.
 */
#include "CrossPlatform/outputs/ToolPaletteCommand.h"

#include "CrossPlatform/outputs/IBaseToolPaletteWidget.h"
#include "CrossPlatform/outputs/IToolPaletteWidgetOwner.h"
#include "CrossPlatform/outputs/OutputUse.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "CrossPlatform/pages/PageToolPalette.h"
#include "CrossPlatform/workbook/WorkbookPage.h"

#include <QDebug>

ToolPaletteCommand::ToolPaletteCommand(IToolPaletteWidgetOwner* tool, Korvel::IOutput* output, int commandId)
    : mCommandId(commandId)
{
    if (auto* base = dynamic_cast<IBaseToolPaletteWidget*>(tool))
        mToolId = base->GetOwnerId(mToolKind);
    else if (tool)
        qWarning().noquote() << "A tool-palette command's tool has no id: the command finds nothing";
    AcquireOutputUse(mOutputId, output);
}

ToolPaletteCommand::~ToolPaletteCommand()
{
    ReleaseOutputUse(mOutputId);
}

IToolPaletteWidgetOwner* ToolPaletteCommand::FindTool() const
{
    // Each step may be missing, and a null result tells the command to do nothing.
    PageToolManager* manager = PageToolManager::Instance();
    WorkbookPage* page = manager ? manager->GetActivePage() : nullptr;
    PageToolPalette* palette = page ? page->GetToolPalette() : nullptr;
    return palette ? palette->FindToolWidget(mToolId) : nullptr;
}
