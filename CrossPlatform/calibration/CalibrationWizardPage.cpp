/*
 * Switches a page on and off as the wizard moves and builds the widgets its derived pages fill.
 * PageEntered and PageLeft set the enabled state first and then call the OnEnterPage or
 * OnLeavePage hook, which derived pages override. The static builders go together: the frame from
 * CreateItemListFrame can be handed to CreateReviewTree, which installs the layout and the tree in
 * it.
 */
#include "CrossPlatform/calibration/CalibrationWizardPage.h"

#include "CrossPlatform/calibration/CalibrationWizardNameHandler.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZRTLScroller.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTreeWidget.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int ReviewIndentation = 10;
constexpr int ValueColumnWidth = 60;

} // namespace

CalibrationWizardPage::CalibrationWizardPage(ZNonModalWizard* wizard, CalibrationHelper* helper)
    : ZResponsiveStepPage(wizard)
    , mHelper(helper)
{
    // Titles carry sensor names, which are never markup.
    if (QLabel* prompt = GetPrompt())
        prompt->setTextFormat(Qt::PlainText);
}

void CalibrationWizardPage::PageEntered(int prevPageId)
{
    setEnabled(true);
    OnEnterPage(prevPageId);
}

// The page is already disabled when the hook runs, so OnLeavePage must not rely on its widgets
// being enabled.
void CalibrationWizardPage::PageLeft(int nextPageId)
{
    setEnabled(false);
    OnLeavePage(nextPageId);
}

void CalibrationWizardPage::OnEnterPage(int)
{
}

void CalibrationWizardPage::OnLeavePage(int)
{
}

QFrame* CalibrationWizardPage::CreateItemListFrame(QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("WizardItemListFrame"));
    frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    frame->setLineWidth(1);
    return frame;
}

// The frame must not have a layout yet, as setLayout doesn't replace an existing one. The frame
// owns both the layout and the tree.
ZTreeWidget* CalibrationWizardPage::CreateReviewTree(QFrame* frame, int columns)
{
    auto* layout = new QVBoxLayout;
    auto* tree = new ZTreeWidget(frame);
    layout->addWidget(tree);
    frame->setLayout(layout);
    tree->setObjectName(QStringLiteral("WizardReviewFrame"));
    // Sizing to contents goes with the vertical scroll bar being off: the tree asks for the height
    // of its rows instead of scrolling them.
    tree->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    tree->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tree->setIndentation(ReviewIndentation);
    tree->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    tree->setHeaderHidden(true);
    tree->headerItem()->setTextAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
    if (columns > 1) {
        tree->setColumnCount(columns);
        QHeaderView* header = tree->header();
        // The header is hidden but still governs the widths. With two columns, a stretched last
        // section would override the fixed width of column 1.
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::ResizeToContents);
        header->setSectionResizeMode(1, QHeaderView::Fixed);
        header->resizeSection(1, ValueColumnWidth);
        if (columns > 2)
            header->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    }
    // The direction is read once, here; a later change of direction doesn't swap the scroll bar.
    // The tree takes ownership of the new one.
    if (tree->layoutDirection() == Qt::RightToLeft)
        tree->setHorizontalScrollBar(new ZRTLScroller(tree));
    return tree;
}

// Deletes the handlers, not the items used as keys. Call it before the items go, since a handler
// still attached to events would write to a deleted item. Clearing the map leaves no dangling
// pointers behind.
void CalibrationWizardPage::DeleteNameHandlers(
    QMap<QTreeWidgetItem*, CalibrationWizardNameHandler*>& handlers)
{
    qDeleteAll(handlers);
    handlers.clear();
}
