// VNGraphSelectionTool: the curve-fit and statistics menus, and the saved bounds.
#include "CrossPlatform/graphtools/VNGraphSelectionTool.h"

#include "CrossPlatform/properties/ZCheckListWithStateType.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/plot/IPlotAreaOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZPersistentContextMenu.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/ui/IUserAsker.h"

#include <QAction>
#include <QCursor>
#include <QDomDocument>
#include <QDomElement>
#include <QLoggingCategory>

#include <cmath>

namespace {
Q_LOGGING_CATEGORY(selectionMenusLog, "velmarin.graphtools.selection.menus")

const QString SelectionToolElementName = QStringLiteral("GraphSelectionTool");
// Read but not written: WriteSettings uses the newer name, while ReadSettings still looks for
// children under this one.
const QString SelectionToolOldElementName = QStringLiteral("LineGraphSelectionToolElement");
// These four attribute names serve both element names, so one reader handles either form. Changing
// one makes bounds saved earlier unreadable.
const QString SelectionIndependentMinimumKey = QStringLiteral("LineGraphSelectionIndependentMinimum");
const QString SelectionIndependentMaximumKey = QStringLiteral("LineGraphSelectionIndependentMaximum");
const QString SelectionDependentMinimumKey = QStringLiteral("LineGraphSelectionDependentMinimum");
const QString SelectionDependentMaximumKey = QStringLiteral("LineGraphSelectionDependentMaximum");

// Bounds in axis values, not pixels: X is the independent range, Y the dependent one.
struct SavedSelectionBounds
{
    double mXMinimum = 0.0;
    double mXMaximum = 0.0;
    double mYMinimum = 0.0;
    double mYMaximum = 0.0;
};

// False when an attribute is missing; a saved range that is not finite or runs backwards is refused
// with a log line.
bool ReadSelectionBounds(const QDomElement& element, SavedSelectionBounds& bounds)
{
    if (!element.hasAttribute(SelectionIndependentMinimumKey)
        || !element.hasAttribute(SelectionIndependentMaximumKey)
        || !element.hasAttribute(SelectionDependentMinimumKey)
        || !element.hasAttribute(SelectionDependentMaximumKey))
        return false;
    // Filled apart from the caller's bounds, which change only on success. ReadSettings relies on
    // this to keep a good earlier element when a later one is refused.
    SavedSelectionBounds read;
    read.mXMinimum = element.attribute(SelectionIndependentMinimumKey).toDouble();
    read.mXMaximum = element.attribute(SelectionIndependentMaximumKey).toDouble();
    read.mYMinimum = element.attribute(SelectionDependentMinimumKey).toDouble();
    read.mYMaximum = element.attribute(SelectionDependentMaximumKey).toDouble();
    const bool finite = std::isfinite(read.mXMinimum) && std::isfinite(read.mXMaximum)
        && std::isfinite(read.mYMinimum) && std::isfinite(read.mYMaximum);
    // Equal ends pass: 2 to 2 is accepted, 5 to 3 is refused.
    if (!finite || read.mXMinimum > read.mXMaximum || read.mYMinimum > read.mYMaximum) {
        qCWarning(selectionMenusLog) << "saved selection bounds" << read.mXMinimum << read.mXMaximum
                                     << read.mYMinimum << read.mYMaximum
                                     << "refused; the box keeps its place";
        return false;
    }
    bounds = read;
    return true;
}

} // namespace

// Menus.

void VNGraphSelectionTool::RunMenu(ZPersistentContextMenu* menu)
{
    // Shared last step of both menu slots. ExecMenu returns only when the menu is done, so the
    // item slots run inside that call, while the menu and its actions still exist.
    mOpenMenu = menu;
    QPointer<VNGraphSelectionTool> alive(this);
    IUserAsker::Instance().ExecMenu(menu, QCursor::pos());
    // The tool may be gone once the nested loop returns; the menu went with it then.
    if (!alive)
        return;
    // The list is a copy, so an action that leaves the menu as it is deleted does not disturb the
    // loop.
    const QList<QAction*> actions = menu->actions();
    for (QAction* action : actions)
        delete action;
    // The slots create the menu without a parent, so it has to be deleted here; the member is
    // cleared next so that it does not point at a dead menu.
    delete menu;
    mOpenMenu = nullptr;
}

// Builds a fresh menu from the plot area's current list at each press, so the ticks show the
// present state.
void VNGraphSelectionTool::SlotCurveFitPressed()
{
    ZPlotArea* plotArea = GetPlotArea();
    if (!plotArea)
        return;
    auto* menu = new ZPersistentContextMenu();
    menu->setObjectName(QStringLiteral("SelectionCurveFitMenu"));
    const ZCheckListWithStateType list = plotArea->GetCurveFitSelections();
    for (int index = 0; index < list.mNames.size(); ++index) {
        QAction* action = menu->addAction(list.mNames.at(index));
        action->setCheckable(true);
        // An entry with no recorded check shows as unticked.
        action->setChecked(list.mChecks.value(index, false));
        // The position in the list travels with the action; SlotMenuItemTriggered finds the entry
        // by it, not by its text.
        action->setData(index);
    }
    // Both connections must be in place before RunMenu, which does not return until the choice has
    // been made.
    connect(menu, &QMenu::triggered, this, &VNGraphSelectionTool::SlotMenuItemTriggered);
    connect(menu, &QMenu::aboutToHide, this, &VNGraphSelectionTool::SlotMenuAboutToHide);
    RunMenu(menu);
}

// Applies one tick or untick from the curve-fit menu. It fetches the list again, changes the one
// entry and stores the whole list back.
void VNGraphSelectionTool::SlotMenuItemTriggered(QAction* action)
{
    ZPlotArea* plotArea = GetPlotArea();
    if (!action || !plotArea)
        return;
    const int index = action->data().toInt();
    // Qt flips a checkable action before it emits triggered, so this is the new state, not the one
    // the menu opened with.
    const bool checked = action->isChecked();
    ZCheckListWithStateType list = plotArea->GetCurveFitSelections();
    list.mChecks[index] = checked;
    list.mIndex = index;
    // Menu position and fit type are separate numbers: the list is indexed by position, while the
    // fit name and the render sets take the type. Without an owner the position itself serves as
    // the type.
    const int type = plotArea->GetOwner() ? plotArea->GetOwner()->CurveFitMenuIndexToType(index) : index;
    // One undo step per choice: the plot area keeps the list and every render set changes the fit.
    ZUndoStack* stack = ZUndoStack::Instance();
    // The macro is opened before the first change so that commands pushed by the calls below fall
    // inside it. EndMacro hangs on the same pointer test, which keeps the pair balanced.
    if (stack)
        stack->BeginMacro((checked ? plotArea->AddCurveFitText() : plotArea->RemoveCurveFitText())
                              .arg(plotArea->CurveFitName(type)));
    plotArea->SetCurveFitSelections(list);
    for (ZRenderSet* renderSet : plotArea->GetRenderSets())
        renderSet->RequestCurveFitChange(type, checked, true);
    if (stack)
        stack->EndMacro();
}

// Same pattern as the curve-fit menu, but the list is copied from the plot area's owner. With no
// owner the list stays empty and the menu opens without items.
void VNGraphSelectionTool::SlotStatisticsPressed()
{
    ZPlotArea* plotArea = GetPlotArea();
    if (!plotArea)
        return;
    auto* menu = new ZPersistentContextMenu();
    menu->setObjectName(QStringLiteral("SelectionStatisticsMenu"));
    ZCheckListWithStateType list;
    if (IPlotAreaOwner* owner = plotArea->GetOwner())
        owner->StatisticsListCopy(list);
    for (int index = 0; index < list.mNames.size(); ++index) {
        QAction* action = menu->addAction(list.mNames.at(index));
        action->setCheckable(true);
        action->setChecked(list.mChecks.value(index, false));
        action->setData(index);
    }
    connect(menu, &QMenu::triggered, this, &VNGraphSelectionTool::SlotStatisticsMenuItemTriggered);
    connect(menu, &QMenu::aboutToHide, this, &VNGraphSelectionTool::SlotMenuAboutToHide);
    RunMenu(menu);
}

// Takes a new copy of the owner's list, changes the chosen entry and hands the whole list to the
// plot area. Unlike the curve-fit slot, it opens no undo macro itself.
void VNGraphSelectionTool::SlotStatisticsMenuItemTriggered(QAction* action)
{
    ZPlotArea* plotArea = GetPlotArea();
    if (!action || !plotArea)
        return;
    const int index = action->data().toInt();
    ZCheckListWithStateType list;
    if (IPlotAreaOwner* owner = plotArea->GetOwner())
        owner->StatisticsListCopy(list);
    list.mChecks[index] = action->isChecked();
    list.mIndex = index;
    list.mState = true;
    plotArea->SetStatistics(list);
}

// Saved form.

void VNGraphSelectionTool::WriteSettings(QDomNode& parent)
{
    QDomDocument document = parent.ownerDocument();
    if (parent.isDocument())
        document = parent.toDocument();
    QDomElement element = document.createElement(SelectionToolElementName);
    if (element.isNull()) {
        qCWarning(selectionMenusLog) << "no element for the selection tool; nothing saved";
        return;
    }
    // QDom nodes are shared handles, so what the base class writes through this one lands in the
    // same element. The bounds are set afterwards and replace any attribute of the same name.
    QDomNode node = element;
    ZGraphSelectionTool::WriteSettings(node);
    // Seventeen significant digits bring back exactly the same double: 0.1 is written as
    // 0.10000000000000001 and reads back as 0.1.
    element.setAttribute(SelectionIndependentMinimumKey, QString::number(GetXMinimum(), 'g', 17));
    element.setAttribute(SelectionIndependentMaximumKey, QString::number(GetXMaximum(), 'g', 17));
    element.setAttribute(SelectionDependentMinimumKey, QString::number(GetYMinimum(), 'g', 17));
    element.setAttribute(SelectionDependentMaximumKey, QString::number(GetYMaximum(), 'g', 17));
    // Attached last, so the parent receives the element only when it is complete.
    parent.appendChild(element);
}

// The node given here is the tool's own element, whose attributes are read directly; WriteSettings
// instead takes the containing node and adds a child to it.
void VNGraphSelectionTool::ReadSettings(const QDomNode& parent)
{
    ZGraphSelectionTool::ReadSettings(parent);
    const QDomElement element = parent.toElement();
    SavedSelectionBounds bounds;
    bool found = false;
    // The call stands left of the || so that it runs even after an earlier success; swapped, the
    // first good element would win. With two good old elements the second one's bounds remain,
    // unless the element's own attributes are good too.
    for (QDomElement old = element.firstChildElement(SelectionToolOldElementName); !old.isNull();
         old = old.nextSiblingElement(SelectionToolOldElementName))
        found = ReadSelectionBounds(old, bounds) || found;
    // The element's own attributes come last and win.
    found = ReadSelectionBounds(element, bounds) || found;
    if (found) {
        QList<ZLinearAxis*> vertical;
        QList<ZLinearAxis*> horizontal;
        GetAxisLists(vertical, horizontal);
        // Values become pixels through the first axis of each direction. If either list is empty
        // the box stays where it is.
        if (!vertical.isEmpty() && !horizontal.isEmpty()) {
            QRectF rect = GetBoxRect();
            rect.setLeft(horizontal.first()->ValueToPixel(bounds.mXMinimum));
            rect.setRight(horizontal.first()->ValueToPixel(bounds.mXMaximum));
            // Pixel rows grow downwards, so the largest Y value normally belongs to the top edge.
            rect.setTop(vertical.first()->ValueToPixel(bounds.mYMaximum));
            rect.setBottom(vertical.first()->ValueToPixel(bounds.mYMinimum));
            // An axis that runs the other way gives swapped edges: left 300 and right 100 become
            // 100 to 300, a width of 200 instead of -200.
            SetSelectionRect(rect.normalized());
            // With selection disabled the box is still moved, but the selection is not updated
            // from it.
            if (IsSelectionEnabled())
                UpdateSelectionFromBox();
        }
    }
    if (ZAttachableAnnotation* annotation = GetAnnotation())
        annotation->mIgnoreAxesChanges = true;
}
