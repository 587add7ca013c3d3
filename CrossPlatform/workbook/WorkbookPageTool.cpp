/*
 * Gives page tools their common frame: a title label above a column for content, defaults for
 * selection and widget ownership, a test for the active page and a refresh of the focused editor.
 * InitializeFrame must run before a concrete tool adds content to the column.
 */
#include "CrossPlatform/workbook/WorkbookPageTool.h"

#include "CrossPlatform/pages/PageToolManager.h"
#include "CrossPlatform/pages/PageToolPalette.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "CrossPlatform/workbook/WorkbookPage.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

WorkbookPageTool::WorkbookPageTool(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("WorkbookPageTool"));
}

WorkbookPageTool::~WorkbookPageTool() = default;

bool WorkbookPageTool::SelectItem(const QUuid&, bool)
{
    return false;
}

bool WorkbookPageTool::OwnsToolWidget(QWidget*)
{
    return false;
}

void WorkbookPageTool::InitializeFrame()
{
    // The label doubles as the mark of an initialized frame, so a second call changes nothing.
    if (mTitleLabel)
        return;
    setFrameShape(QFrame::StyledPanel);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    // The tool's owner shows the menu.
    setContextMenuPolicy(Qt::CustomContextMenu);
    mTitleLabel = new QLabel(this);
    mTitleLabel->setObjectName(QStringLiteral("WorkbookPageToolTitle"));
    // Ignored in width, so a long title cannot force the tool wider.
    mTitleLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    mTitleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Installed on the tool by the concrete tool once it has added its content.
    mLayout = new QVBoxLayout();
    mLayout->setContentsMargins(0, 0, 0, 0);
    mLayout->setSpacing(10);
    mLayout->addWidget(mTitleLabel);
}

// Walks from manager to workbook, active page and palette; any missing link gives false.
bool WorkbookPageTool::IsOnActivePage()
{
    PageToolManager* manager = PageToolManager::Instance();
    Workbook* workbook = manager ? manager->GetWorkbook() : nullptr;
    WorkbookPage* page = workbook ? workbook->GetActivePage() : nullptr;
    PageToolPalette* palette = page ? page->GetToolPalette() : nullptr;
    return palette && palette->IsPaletteTool(this);
}

void WorkbookPageTool::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget* focused = QApplication::focusWidget();
    // The property's presence counts, not its value: even one set to false triggers this. Clearing
    // and setting the focus sends the widget a focus-out and a focus-in event, which a click on
    // the tool would not cause by itself.
    if (focused && focused->property("PleaseResetMyFocus").isValid()) {
        focused->clearFocus();
        focused->setFocus(Qt::OtherFocusReason);
    }
    QFrame::mouseReleaseEvent(event);
}
