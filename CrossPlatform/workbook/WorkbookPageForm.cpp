/*
 * Builds the widgets of a workbook page on the frame it is given. A grid holds one column; its
 * upper row carries the tool palette, the page view and the display palette, its lower row the
 * control bar. The widgets are made with the frame as their parent, which owns and deletes them,
 * while the layouts pass to the grid as they are added. The results stay in the form's fields,
 * which are null until setupUi has run.
 */
#include "CrossPlatform/workbook/WorkbookPageForm.h"
#include "CrossPlatform/pages/PageControlBar.h"
#include "CrossPlatform/pages/PageDisplayPalette.h"
#include "CrossPlatform/workbook/WorkbookPageContentView.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

namespace Ui {

void WorkbookPage::setupUi(QFrame* page)
{
    // A name the caller has already given the frame is kept.
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("WorkbookPage"));
    page->resize(1052, 444);
    page->setWindowTitle(QCoreApplication::translate("WorkbookPage", "Frame"));
    gridLayout = new QGridLayout(page);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(3);
    gridLayout->setContentsMargins(0, 5, 0, 0);
    // Made without a parent: the addLayout call at the end hands it, with the rows inside it, to
    // the grid.
    verticalLayout = new QVBoxLayout();
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);

    ContentAreaLayout = new QHBoxLayout();
    ContentAreaLayout->setObjectName(QStringLiteral("ContentAreaLayout"));
    ContentAreaLayout->setSpacing(0);
    ToolPaletteEllipsisButton = EllipsisButton(page, QStringLiteral("ToolPaletteEllipsisButton"));
    ToolPaletteEllipsisButton->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    ToolPaletteEllipsisButton->setMinimumSize(0, 0);
    ContentAreaLayout->addWidget(ToolPaletteEllipsisButton);
    ToolPalette = new QFrame(page);
    ToolPalette->setObjectName(QStringLiteral("ToolPalette"));
    // Maximum lets the frame be narrower than its size hint but not wider, so it claims no spare
    // width of the row; in height it takes what there is.
    ToolPalette->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Expanding);
    ToolPalette->setFrameShape(QFrame::NoFrame);
    ToolPalette->setFrameShadow(QFrame::Raised);
    ContentAreaLayout->addWidget(ToolPalette);
    // Adds no width of its own; under the Minimum policy its height hint is a lower bound, so the
    // row is at least 20 pixels high. The layout owns the item.
    ContentAreaLayout->addItem(new QSpacerItem(0, 20, QSizePolicy::Minimum, QSizePolicy::Minimum));
    PageView = new WorkbookPageContentView(page);
    PageView->setObjectName(QStringLiteral("PageView"));
    PageView->setFrameShape(QFrame::NoFrame);
    // With both scroll bars off the view shows none even when the scene is larger than the
    // viewport; scrolling from code still works.
    PageView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    PageView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ContentAreaLayout->addWidget(PageView);
    ContentAreaLayout->addItem(new QSpacerItem(0, 20, QSizePolicy::Minimum, QSizePolicy::Minimum));
    DisplayPalette = new PageDisplayPalette(page);
    DisplayPalette->setObjectName(QStringLiteral("DisplayPalette"));
    DisplayPalette->setFrameShape(QFrame::StyledPanel);
    DisplayPalette->setFrameShadow(QFrame::Raised);
    ContentAreaLayout->addWidget(DisplayPalette);
    DisplayPaletteEllipsisButton = EllipsisButton(page, QStringLiteral("DisplayPaletteEllipsisButton"));
    ContentAreaLayout->addWidget(DisplayPaletteEllipsisButton);
    verticalLayout->addLayout(ContentAreaLayout);

    ControlBarLayout = new QHBoxLayout();
    ControlBarLayout->setObjectName(QStringLiteral("ControlBarLayout"));
    ControlBarLayout->setSpacing(0);
    ControlBarEllipsisButton = EllipsisButton(page, QStringLiteral("ControlBarEllipsisButton"));
    ControlBarLayout->addWidget(ControlBarEllipsisButton);
    ControlBar = new PageControlBar(page);
    ControlBar->setObjectName(QStringLiteral("ControlBar"));
    ControlBar->setFrameShape(QFrame::StyledPanel);
    ControlBar->setFrameShadow(QFrame::Raised);
    ControlBarLayout->addWidget(ControlBar);
    verticalLayout->addLayout(ControlBarLayout);

    gridLayout->addLayout(verticalLayout, 0, 0, 1, 1);
}

// The frame owns the button; the caller still has to add it to a row, or it would lie unplaced at
// the frame's corner.
QToolButton* WorkbookPage::EllipsisButton(QFrame* page, const QString& name)
{
    auto* button = new QToolButton(page);
    button->setObjectName(name);
    button->setText(QStringLiteral("..."));
    return button;
}

} // namespace Ui
