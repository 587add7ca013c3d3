/*
 * Paints the start screen's headings and decides when its items are rebuilt. A change of form or
 * of the scene's size goes through UpdateStartUp, which rebuilds at once or, while the start
 * screen is hidden or its page is not shown, only sets mRebuildPending. SetHidden and SetPageShown
 * make up for that rebuild as soon as both conditions allow it. Drop-down menus are closed from
 * here as well, on a press, on leaving the area or when another button is clicked.
 */
#include "CrossPlatform/workbook/WorkbookPageEmptyStartup.h"

#include "CrossPlatform/workbook/ESEntryButtonItem.h"
#include "CrossPlatform/workbook/ESQuickStartItem.h"
#include "CrossPlatform/workbook/ShowTemplatesUndoCommand.h"
#include "CrossPlatform/workbook/StartScreenFonts.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/settings/ZSettings.h"

#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>

namespace {

constexpr int MasterPageText = 13236;
constexpr int MasterPageDetailText = 13237;
constexpr int TemplateHeaderText = 13298;
constexpr int QuickStartHeaderText = 13299;
// Taken off on each side: a scene of 1000 by 500 loses 20 left and right and 10 at top and bottom.
constexpr double InsetFraction = 0.02;
constexpr double SmallSceneHeight = 700;

} // namespace

WorkbookPageEmptyStartup::WorkbookPageEmptyStartup(QGraphicsScene* scene, bool masterPage)
    : mScene(scene)
    , mRect(scene ? scene->sceneRect() : QRectF())
    , mMasterPage(masterPage)
{
    const ZSettings settings;
    mDeviceTemplatesVisible = settings.ReadBool(QStringLiteral("DeviceTemplatesVisible"), true);
    mShowHeader = true;
    // Mode 2 is the one that switches the entry buttons off; a missing setting is read as 0.
    mEntryButtonsEnabled
        = ToEntryButtonMode(settings.ReadInt(QStringLiteral("WorkbookEntryButtonMode"), 0)) != 2;
    setAcceptHoverEvents(true);
    setAcceptDrops(true);
    // The shape follows from boundingRect, so children reaching beyond the scene rectangle are cut
    // off there.
    setFlag(ItemClipsChildrenToShape);
    mHeaderText = masterPage ? ZResourceManager::GetString(MasterPageText) + QStringLiteral("\n\n")
            + ZResourceManager::GetString(MasterPageDetailText)
                             : ZResourceManager::GetString(TemplateHeaderText);
    mQuickStartHeader = ZResourceManager::GetString(QuickStartHeaderText);
    if (scene)
        connect(
            scene, &QGraphicsScene::sceneRectChanged, this, &WorkbookPageEmptyStartup::OnSceneRectChanged);
    Subscribe();
    // The master page only explains itself: buttons made here would never be laid out or deleted.
    if (masterPage)
        return;
    LoadQuickStartIndex();
    LoadEntryButtonIndex();
}

WorkbookPageEmptyStartup::~WorkbookPageEmptyStartup()
{
    UnsubscribeFromCalculatorScope();
    DeleteItems();
}

void WorkbookPageEmptyStartup::ShowEntryForm()
{
    ShowForm(true);
}

void WorkbookPageEmptyStartup::ShowTemplateForm()
{
    ShowForm(false);
}

void WorkbookPageEmptyStartup::ShowForm(bool entryForm)
{
    // The rebuild count lets the very first request through: mEntryForm starts as false, so a
    // first ShowTemplateForm would otherwise look like a repeat and lay out nothing.
    if (entryForm == mEntryForm && mRebuildCount > 0)
        return;
    // Set before the update, so that a postponed rebuild finds the form asked for last.
    mEntryForm = entryForm;
    UpdateStartUp();
}

void WorkbookPageEmptyStartup::SetHidden(bool hidden)
{
    if (hidden == mHidden)
        return;
    mHidden = hidden;
    // The rebuild comes before setVisible because HasContent looks at the item lists, and mHidden
    // is already updated because HasContent reads that too. If the page is not shown, the rebuild
    // stays pending for SetPageShown.
    if (!hidden && mRebuildPending && mPageShown)
        Rebuild();
    setVisible(!hidden && HasContent());
}

void WorkbookPageEmptyStartup::SetVisibleUnlessHidden(bool visible)
{
    // Leaves mHidden alone and does not ask HasContent, unlike SetHidden.
    setVisible(visible && !mHidden);
}

void WorkbookPageEmptyStartup::SetPageShown(bool shown)
{
    mPageShown = shown;
    if (shown && mRebuildPending && !mHidden)
        Rebuild();
}

bool WorkbookPageEmptyStartup::HasContent() const
{
    // Text buttons are not part of the test, so they do not count as content by themselves.
    return (mShowHeader || !mEntryButtons.isEmpty() || !mTemplates.isEmpty() || !mQuickStarts.isEmpty()
               || RecentFilesHeight() > 0)
        && !mHidden;
}

bool WorkbookPageEmptyStartup::IsDataTokenDrag(const QGraphicsSceneDragDropEvent* event)
{
    return event && event->mimeData() && event->mimeData()->hasFormat(QStringLiteral("ZDataToken"));
}

int WorkbookPageEmptyStartup::CollectQuickStartEntries(QVector<QuickStartEntry>& out) const
{
    for (const ESQuickStartItem* item : mQuickStarts)
        out.append(item->GetEntry());
    return out.size();
}

QRectF WorkbookPageEmptyStartup::boundingRect() const
{
    return mRect;
}

QRectF WorkbookPageEmptyStartup::InsetSceneRect() const
{
    return mRect.adjusted(mRect.width() * InsetFraction, mRect.height() * InsetFraction,
        -mRect.width() * InsetFraction, -mRect.height() * InsetFraction);
}

bool WorkbookPageEmptyStartup::IsSmallScene() const
{
    // Measured after the inset: a scene 729 high leaves 699.84 and is small, one 730 high leaves
    // 700.8 and is not.
    return InsetSceneRect().height() <= SmallSceneHeight;
}

double WorkbookPageEmptyStartup::HeaderTextHeight(const QString& text) const
{
    const QFont font = StartScreenFonts::TitleFont();
    // The text is wrapped at the inset width, so a narrower scene gives more lines and a greater
    // height.
    const QRect bounds = QFontMetrics(font).boundingRect(
        InsetSceneRect().toRect(), int(Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap), text);
    return bounds.height() + QFontMetricsF(font).leading();
}

void WorkbookPageEmptyStartup::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    painter->setPen(QColor(51, 51, 51));
    const QRectF inset = InsetSceneRect();
    const int flags = int(Qt::AlignLeft | Qt::TextWordWrap);
    if (mShowHeader && !mHeaderText.isEmpty()) {
        const QFont title = StartScreenFonts::TitleFont();
        QRectF rect = inset;
        if (QGuiApplication::layoutDirection() == Qt::RightToLeft) {
            const double width = QFontMetricsF(title).boundingRect(inset, flags, mHeaderText).width();
            // Moves the text box to the right side: with an inset from 20 to 980 and a text 300
            // wide, the left edge becomes 980 - 300 - 20 = 660, which leaves the box 20 wider than
            // the text.
            rect.setLeft(inset.right() - width - inset.left());
        }
        painter->setFont(title);
        painter->drawText(rect, flags, mHeaderText);
    }
    if (mDeviceTemplatesVisible && !mQuickStarts.isEmpty()) {
        QRectF rect = inset;
        // Only the top moves, to the lower end of the main area; the box still ends at the bottom
        // of the inset.
        rect.setTop(mMainAreaBottomLeft.y());
        painter->setFont(StartScreenFonts::CaptionFont());
        painter->drawText(rect, flags, mQuickStartHeader);
    }
}

void WorkbookPageEmptyStartup::OnSceneRectChanged(const QRectF& newRect)
{
    // boundingRect returns mRect, and Qt must be told before that value changes, or the scene's
    // index goes stale.
    prepareGeometryChange();
    mRect = newRect;
    // The master page has no items to lay out, so the new rectangle is enough.
    if (!mMasterPage)
        UpdateStartUp();
}

void WorkbookPageEmptyStartup::UpdateStartUp()
{
    // Nobody sees a hidden start screen: it is rebuilt when it shows.
    if (mHidden || !mPageShown) {
        mRebuildPending = true;
        return;
    }
    Rebuild();
}

void WorkbookPageEmptyStartup::EntryButtonClicked(EntryButtonID::ENUM id, const QString&)
{
    CloseDropDownMenus();
    if (id == EntryButtonID::ClassicTemplates) {
        // The form is not switched here directly but through a command on the undo stack; without
        // a stack the click only closes the menus.
        if (ZUndoStack* stack = ZUndoStack::Instance())
            stack->Push(new ShowTemplatesUndoCommand(this));
    }
}

void WorkbookPageEmptyStartup::OnDropDownClicked(ESEntryButtonItem* item)
{
    for (ESEntryButtonItem* button : qAsConst(mEntryButtons)) {
        // The clicked button is left alone, so at most its own menu stays open.
        if (button != item)
            button->CloseDropDown();
    }
}

void WorkbookPageEmptyStartup::CloseDropDownMenus()
{
    for (ESEntryButtonItem* button : qAsConst(mEntryButtons))
        button->CloseDropDown();
}

void WorkbookPageEmptyStartup::hoverLeaveEvent(QGraphicsSceneHoverEvent*)
{
    CloseDropDownMenus();
}

void WorkbookPageEmptyStartup::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    CloseDropDownMenus();
    // Accepting keeps the press from going on to whatever lies below the start screen.
    event->accept();
}

void WorkbookPageEmptyStartup::dragEnterEvent(QGraphicsSceneDragDropEvent* event)
{
    event->setAccepted(IsDataTokenDrag(event));
}

void WorkbookPageEmptyStartup::dragLeaveEvent(QGraphicsSceneDragDropEvent*)
{
}

void WorkbookPageEmptyStartup::dragMoveEvent(QGraphicsSceneDragDropEvent* event)
{
    // Qt sends moves only to an item that accepted the drag on entering, so the format is not
    // checked again.
    event->accept();
}

void WorkbookPageEmptyStartup::dropEvent(QGraphicsSceneDragDropEvent* event)
{
    event->accept();
}
