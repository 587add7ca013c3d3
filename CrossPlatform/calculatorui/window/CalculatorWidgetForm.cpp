/*
 * Builds the calculator's form, keeps its component visibility in step with a menu of check marks,
 * and ties the widget to the calculation scope. SetUpForm creates the child widgets first and then
 * wires signals, menus and icons; nearly every child is tested for null before use. Components are
 * addressed by index, and the menu actions, IsComponentVisible and SetComponentVisible share that
 * numbering. AttachToCalculationManager subscribes to the scope and sets mFirstShowPending, which
 * leaves part of the display refresh to the next showEvent. The remaining methods supply geometry
 * and an overlay for the editor.
 */
#include "CrossPlatform/calculatorui/window/CalculatorWidget.h"

#include "CrossPlatform/calculatorui/editors/CalculatorMenu.h"
#include "CrossPlatform/calculatorui/window/CalculatorButtons.h"
#include "CrossPlatform/calculatorui/window/CalculatorExpressionFrame.h"
#include "CrossPlatform/calculatorui/window/CalculatorOverlay.h"
#include "CrossPlatform/calculatorui/window/CalculatorTableView.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZMenu.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButton.h"
#include "calculator/expressions/ICalculationExpressionAccess.h"
#include "calculator/language/ICalculationParserConfiguration.h"
#include "calculator/manager/ZCalcManager.h"
#include "calculator/scopes/ICalculationTransactionInfo.h"
#include "calculator/scopes/ZCalcScopeContainer.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QWidgetAction>

namespace {

// The visibility list's text of each component, in index order; 13 and 14 are not in id order.
constexpr int ComponentTextIds[CalculatorWidget::ComponentCount] = { 15038, 15039, 15040, 15041, 15042, 15043,
    15044, 15045, 15046, 15047, 15048, 15049, 15050, 15052, 15051 };

QIcon FormIcon(const char* file)
{
    return QIcon(ZResourceManager::GetImagePath(QString::fromLatin1(file)));
}

// The icon holds one image for each state, so enabling or disabling the button switches the
// picture without further code.
QIcon ArrowIcon(const char* normal, const char* disabled)
{
    QIcon icon;
    icon.addFile(ZResourceManager::GetImagePath(QString::fromLatin1(normal)), QSize(11, 11), QIcon::Normal);
    icon.addFile(
        ZResourceManager::GetImagePath(QString::fromLatin1(disabled)), QSize(11, 11), QIcon::Disabled);
    return icon;
}

// A null menu still leaves the button with its tooltip, just without a popup.
void DressInsertButton(ZToolButton* button, int tipId, QMenu* menu)
{
    if (!button)
        return;
    button->setToolTip(ZResourceManager::GetString(tipId));
    if (menu)
        button->setMenu(menu);
}
} // namespace

void CalculatorWidget::SetUpForm()
{
    // Has to run first, because the child pointers tested and connected below are filled in here.
    setupUi(this);
    setFrameShape(QFrame::StyledPanel);

    if (CalcEntryWidget)
        CalcEntryWidget->AttachWindow(this);
    if (CalcExpressionFrame) {
        connect(CalcExpressionFrame, &CalculatorExpressionFrame::EditModelRangeProperties, this,
            &CalculatorWidget::OnEditCalculationModelRange);
        connect(CalcExpressionFrame, &CalculatorExpressionFrame::EditCalculationProperties, this,
            &CalculatorWidget::OnEditCalculationProperties);
        connect(CalcExpressionFrame, &CalculatorExpressionFrame::MMLDragStarted, this,
            &CalculatorWidget::OnMMLDragStarted);
        connect(CalcExpressionFrame, &CalculatorExpressionFrame::AngleModeChanged, this,
            &CalculatorWidget::OnAngleModeChanged);
        connect(CalcExpressionFrame, &CalculatorExpressionFrame::TimerModeChanged, this,
            &CalculatorWidget::OnTimerModeChanged);
        connect(CalcExpressionFrame, &CalculatorExpressionFrame::ExpressionViewClicked, this,
            &CalculatorWidget::OnExpressionViewClicked);
    }
    if (CalcFunctionFrame) {
        // Without a label there is nowhere to show a hint, so the signal is left unconnected.
        if (CalcHintLabel)
            connect(CalcFunctionFrame, &CalculatorButtons::CurrentHintChanged, this,
                &CalculatorWidget::OnCurrentHintChanged);
        connect(
            CalcFunctionFrame, &CalculatorButtons::CalcButtonPressed, this, &CalculatorWidget::OnInsertText);
        connect(CalcFunctionFrame, &CalculatorButtons::AddCustomCalculations, this,
            &CalculatorWidget::OnAddCustomCalculations);
    }

    // Created before the insert buttons are dressed, since their popups are looked up in it.
    mInsertMenus = new CalculatorMenu(this, true);
    mMeasurementMenu = mInsertMenus->FindInsertMeasurementMenu();
    connect(mInsertMenus, &CalculatorMenu::MenuItemPressed, this, &CalculatorWidget::OnInsertText);
    // This menu has a connection of its own, because its entries are data sources handled by a
    // different slot from the text that MenuItemPressed inserts.
    if (mMeasurementMenu)
        connect(mMeasurementMenu, &QMenu::triggered, this, &CalculatorWidget::OnDataSourceMenuItemSelected);

    mAddMenu = new QMenu(this);
    mAddMenu->setObjectName(QStringLiteral("CalculatorAddMenu"));
    mAddMenu->addAction(ZResourceManager::GetString(15003), this, &CalculatorWidget::SlotAddCalculation);
    mAddMenu->addAction(ZResourceManager::GetString(15004), this, &CalculatorWidget::SlotAddConstant);
    mAddMenu->addAction(ZResourceManager::GetString(15005), this, &CalculatorWidget::SlotAddModelRange);

    // Shared setup for the tool buttons. A button absent from the form is skipped whole,
    // connection included. withText is false for the arrows, which show only an icon and a
    // tooltip.
    const auto dress = [this](ZToolButton* button, const QIcon& icon, int textId,
                           void (CalculatorWidget::*slot)(), bool withText) {
        if (!button)
            return;
        button->setIcon(icon);
        button->setToolTip(ZResourceManager::GetString(textId));
        if (withText)
            button->setText(ZResourceManager::GetString(textId));
        connect(button, &QToolButton::clicked, this, slot);
    };
    dress(AddCalc, FormIcon("general_New.ico"), 15016, &CalculatorWidget::SlotAddCalculation, true);
    // A plain click is wired to SlotAddCalculation, and the menu offers that same action next to
    // the constant and the model range.
    if (AddCalc)
        AddCalc->setMenu(mAddMenu);
    dress(DelCalc, FormIcon("general_Delete.ico"), 15017, &CalculatorWidget::SlotDeleteCalculation, true);
    dress(AcceptCalc, FormIcon("control_KeepSample.ico"), 15018, &CalculatorWidget::SlotAcceptCalculation,
        true);
    dress(MoveCalcUp, ArrowIcon("UpArrow.ico", "UpArrowDisabled.ico"), 15030,
        &CalculatorWidget::SlotMoveCalculationUp, false);
    dress(MoveCalcDown, ArrowIcon("DownArrow.ico", "DownArrowDisabled.ico"), 15031,
        &CalculatorWidget::SlotMoveCalculationDown, false);
    // The arrows start disabled because no row has been examined yet; showEvent calls
    // UpdateMoveButtons on the first show after attaching. The icon size matches the 11 by 11
    // images from ArrowIcon.
    for (ZToolButton* arrow : { MoveCalcUp, MoveCalcDown }) {
        if (arrow) {
            arrow->setIconSize(QSize(11, 11));
            arrow->setEnabled(false);
        }
    }

    BuildVisibilityMenu();

    if (InsertMeasurement)
        InsertMeasurement->setIcon(FormIcon("tool_ExperimentData.ico"));
    DressInsertButton(InsertMeasurement, 15008, mMeasurementMenu);
    DressInsertButton(InsertSuper, 15010, mInsertMenus->FindInsertSuperscriptMenu());
    DressInsertButton(InsertSub, 15011, mInsertMenus->FindInsertSubscriptMenu());
    DressInsertButton(InsertLCGreek, 15012, mInsertMenus->FindInsertLowerGreekMenu());
    DressInsertButton(InsertUCGreek, 15013, mInsertMenus->FindInsertUpperGreekMenu());

    // The angle and timer buttons take their first state from the parser configuration. Without a
    // manager or a configuration they keep the state they were created with.
    ZCalcManager* manager = ZCalcManager::Instance();
    if (ZCalcParserLib::ICalculationParserConfiguration* configuration
        = manager ? manager->GetParserConfiguration() : nullptr) {
        if (CalcExpressionFrame)
            CalcExpressionFrame->SetButtonStates(configuration->GetUsesDegrees(), configuration->GetUsesTM());
    }
    // ShowAllComponents applies the same rule, so the expression view is hidden again there in a
    // right-to-left layout.
    if (QApplication::layoutDirection() == Qt::RightToLeft && CalcExpressionFrame)
        CalcExpressionFrame->SetExpressionViewVisible(false);
}

// Builds one checkable action for each component, in index order, and places the list inside a
// popup on a tool button. The button parents the menu and the menu parents the list, so deleting
// the button takes the whole chain with it.
void CalculatorWidget::BuildVisibilityMenu()
{
    auto* button = new ZToolButton(this);
    button->setObjectName(QStringLiteral("CalcVisibilityButton"));
    auto* menu = new QMenu(button);
    menu->setObjectName(QStringLiteral("CalcVisibilityMenu"));
    menu->setContentsMargins(0, 0, 0, 0);
    mVisibilityList = new ZMenu(menu);
    mVisibilityList->setObjectName(QStringLiteral("CalcVisibilityList"));
    mVisibilityList->setContentsMargins(0, 0, 0, 0);
    mVisibilityList->SetKeepOpen(true);
    for (int component = 0; component < ComponentCount; ++component) {
        QAction* action
            = mVisibilityList->addAction(ZResourceManager::GetString(ComponentTextIds[component]));
        action->setCheckable(true);
        // Checked before the signal is connected, so the initial mark does not call the toggle
        // slot.
        action->setChecked(true);
        // The index travels with the action; UpdateVisibilityChecks reads it back to ask for the
        // right component.
        action->setData(component);
        connect(action, &QAction::toggled, this, &CalculatorWidget::SlotToggleComponentVisibility);
        mVisibilityActions.append(action);
        // Falls after the last component that is not a function category, which splits the list
        // into two groups. The separator is not added to mVisibilityActions.
        if (component == FirstCategoryComponent - 1)
            mVisibilityList->addSeparator();
    }
    // A QMenu can only hold actions, so the list is wrapped in one. The wrapper takes ownership of
    // the widget it is given.
    auto* holder = new QWidgetAction(menu);
    holder->setDefaultWidget(mVisibilityList);
    menu->addAction(holder);
    if (!CalcMainToolsFrame || !CalcMainToolsFrame->layout()) {
        delete button;
        return;
    }
    button->setIcon(FormIcon("general_VisibilityMenu.ico"));
    button->setToolTip(ZResourceManager::GetString(13517));
    button->setAutoRaise(true);
    button->setMenu(menu);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setContentsMargins(0, 0, 0, 0);
    // Adding the button to the layout also makes the tools frame its parent in place of this
    // widget.
    CalcMainToolsFrame->layout()->addWidget(button);
    mVisibilityButton = button;
}

// Reports false for a component whose widget is missing and for an index out of range. isHidden is
// used for the headers and the hint label because it reflects their own hide state, whereas
// isVisible would also be false while a parent is not on screen.
bool CalculatorWidget::IsComponentVisible(int component) const
{
    switch (component) {
    case 0:
        // One header is enough to ask, as SetComponentVisible and ShowAllComponents switch both
        // together.
        return CalcEntryWidget && !CalcEntryWidget->horizontalHeader()->isHidden();
    case 1:
        return CalcFunctionFrame && CalcFunctionFrame->AreFunctionsShown();
    case 2:
        return CalcFunctionFrame && CalcFunctionFrame->AreSymbolsShown();
    case 3:
        return CalcHintLabel && !CalcHintLabel->isHidden();
    case 4:
        return CalcExpressionFrame && CalcExpressionFrame->IsExpressionViewVisible();
    case 5:
        return CalcExpressionFrame && CalcExpressionFrame->IsAngleModeVisible();
    case 6:
        return CalcExpressionFrame && CalcExpressionFrame->IsTimerModeButtonVisible();
    case 7:
        return CalcExpressionFrame && CalcExpressionFrame->IsOptionsButtonVisible();
    default:
        // Categories are numbered from zero in the button frame, so component
        // FirstCategoryComponent + 2 asks about category 2.
        if (component >= FirstCategoryComponent && component < ComponentCount)
            return CalcFunctionFrame
                && CalcFunctionFrame->IsCategoryShown(component - FirstCategoryComponent);
        return false;
    }
}

// The counterpart of IsComponentVisible; a new component needs a case in both, plus a text id.
// Missing widgets and unknown indexes are ignored.
void CalculatorWidget::SetComponentVisible(int component, bool visible)
{
    switch (component) {
    case 0:
        if (CalcEntryWidget) {
            CalcEntryWidget->horizontalHeader()->setVisible(visible);
            CalcEntryWidget->verticalHeader()->setVisible(visible);
        }
        break;
    case 1:
        if (CalcFunctionFrame)
            CalcFunctionFrame->SetFunctionsShown(visible);
        break;
    case 2:
        if (CalcFunctionFrame)
            CalcFunctionFrame->SetSymbolsShown(visible);
        break;
    case 3:
        if (CalcHintLabel)
            CalcHintLabel->setVisible(visible);
        break;
    case 4:
        if (CalcExpressionFrame)
            CalcExpressionFrame->SetExpressionViewVisible(visible);
        break;
    case 5:
        if (CalcExpressionFrame)
            CalcExpressionFrame->SetAngleModeVisible(visible);
        break;
    case 6:
        if (CalcExpressionFrame)
            CalcExpressionFrame->SetTimerModeButtonVisible(visible);
        break;
    case 7:
        if (CalcExpressionFrame) {
            ZCalcScopeContainer* scope = Scope();
            ZCalcParserLib::ICalculationExpressionAccess* expression
                = scope ? scope->GetExpressionAccess(mSelectedRow) : nullptr;
            // The second argument depends on the selected row: it is true only for result kinds 3
            // and 6, where 6 is the kind OnEditCalculationModelRange accepts. With no scope or
            // expression the kind counts as 0, which gives false.
            const int kind = expression ? expression->GetResultKind() : 0;
            CalcExpressionFrame->SetPropertiesButtonsVisible(visible, kind == 3 || kind == 6);
        }
        break;
    default:
        if (component >= FirstCategoryComponent && component < ComponentCount && CalcFunctionFrame)
            CalcFunctionFrame->SetCategoryShown(component - FirstCategoryComponent, visible);
        break;
    }
}

// Copies the real state of the components into the marks, never the other way round, so it can be
// called after a change made by other means.
void CalculatorWidget::UpdateVisibilityChecks()
{
    ++mVisibilityRefreshes;
    for (QAction* action : qAsConst(mVisibilityActions)) {
        // Setting a mark must not push a command of its own.
        const QSignalBlocker blocker(action);
        action->setChecked(IsComponentVisible(action->data().toInt()));
    }
}

// With checkActions false the marks stay as they are and only the widgets change. The signals are
// blocked while marking, so the toggle slot does not run once for every action.
void CalculatorWidget::ShowAllComponents(bool checkActions)
{
    if (checkActions) {
        for (QAction* action : qAsConst(mVisibilityActions)) {
            const QSignalBlocker blocker(action);
            action->setChecked(true);
        }
    }
    if (CalcEntryWidget) {
        CalcEntryWidget->horizontalHeader()->show();
        CalcEntryWidget->verticalHeader()->show();
    }
    if (CalcFunctionFrame)
        CalcFunctionFrame->SetAllShown(true);
    if (CalcHintLabel)
        CalcHintLabel->show();
    // The expression frame is touched here only to hide its view in a right-to-left layout; in a
    // left-to-right layout its state is left as it was.
    if (QApplication::layoutDirection() == Qt::RightToLeft && CalcExpressionFrame)
        CalcExpressionFrame->SetExpressionViewVisible(false);
}

void CalculatorWidget::ResetLayout()
{
    ShowAllComponents(false);
    if (CalcEntryWidget)
        CalcEntryWidget->ResetHeight();
}

// The scope must not be null, as it is used without a test. The handlers are removed before they
// are added, so attaching to the same scope again does not make each event arrive twice.
void CalculatorWidget::Subscribe(ZCalcScopeContainer* scope)
{
    const ZOneArgDelegate changed(this, &CalculatorWidget::OnScopeChanged);
    const ZTwoArgDelegate query(this, &CalculatorWidget::OnDuplicateAssignmentQuery);
    scope->ScopeChanged.RemoveHandler(changed);
    scope->DuplicateAssignmentQuery.RemoveHandler(query);
    scope->ScopeChanged.AddHandler(changed);
    scope->DuplicateAssignmentQuery.AddHandler(query);
    mScope = scope;
}

void CalculatorWidget::AttachToCalculationManager()
{
    ZCalcManager* manager = ZCalcManager::Instance();
    // Created only once; attaching again keeps the existing transaction object.
    if (manager && !mTransaction)
        mTransaction.reset(manager->CreateTransactionInfo(1));
    SelectRow(0);
    if (ZCalcScopeContainer* scope = Scope()) {
        Subscribe(scope);
        mFirstShowPending = true;
        // A scope without lines is given an empty one to type into, and the row count is read
        // after that so that it includes the new line.
        if (scope->GetLineCount() == 0)
            AppendEmptyExpression();
        mRowCount = scope->GetLineCount();
    } else {
        // With no scope the widget falls back to zero rows, and mFirstShowPending is not set on
        // this path.
        mScope = nullptr;
        mRowCount = 0;
    }
    if (CalcEntryWidget) {
        CalcEntryWidget->RefreshRows();
        CalcEntryWidget->AdjustMinimumHeight();
    }
    if (CalcFunctionFrame)
        CalcFunctionFrame->ClearCustomNames();
    // Selected again because rows may have been appended and the table refreshed since the first
    // call.
    SelectRow(0);
}

void CalculatorWidget::showEvent(QShowEvent* event)
{
    ZCalcScopeContainer* scope = Scope();
    // Runs once for each attach to a scope, since the flag is cleared at once. Later shows only
    // reread the row count and make sure that a line exists.
    if (mFirstShowPending) {
        mFirstShowPending = false;
        mRowCount = scope ? scope->GetLineCount() : 0;
        if (CalcExpressionFrame)
            CalcExpressionFrame->setMinimumHeight(20);
        UpdateExpressionDisplay();
        UpdateMoveButtons();
        if (mRowCount < 1) {
            // With no rows there is nothing to describe, so text left over from before is cleared
            // instead.
            if (CalcExpressionFrame)
                CalcExpressionFrame->SetFeedbackText(QString());
        } else {
            UpdateRowDescription();
        }
        UpdateVisibilityChecks();
    }
    mRowCount = scope ? scope->GetLineCount() : 0;
    if (scope && mRowCount == 0)
        AppendEmptyExpression();
    QFrame::showEvent(event);
}

void CalculatorWidget::hideEvent(QHideEvent* event)
{
    QFrame::hideEvent(event);
}

void CalculatorWidget::SetVisibilityButtonHidden(bool hidden)
{
    if (mVisibilityButton)
        mVisibilityButton->setHidden(hidden);
}

// Gives a button rectangle in this widget's coordinates. The first visible button of the
// expression frame is preferred and InsertMeasurement is the fallback. If neither is available it
// returns false and leaves limit untouched.
bool CalculatorWidget::GetEditorBottomLimit(QRect& limit) const
{
    QRect area;
    if (CalcExpressionFrame && CalcExpressionFrame->GetFirstVisibleButtonRect(area)) {
        // The rectangle arrives in the frame's coordinates and is shifted by the frame's origin: a
        // button at (4, 6) in a frame at (10, 200) ends up at (14, 206).
        limit = area.translated(CalcExpressionFrame->mapTo(this, QPoint(0, 0)));
        return true;
    }
    if (!InsertMeasurement)
        return false;
    limit = InsertMeasurement->geometry();
    QWidget* parent = InsertMeasurement->parentWidget();
    // geometry() is relative to the button's parent, so the parent's position is added unless the
    // parent is this widget. A button at (2, 3) in a parent at (0, 150) gives (2, 153).
    if (parent && parent != this)
        limit.translate(parent->pos());
    return true;
}

// Also false as long as SetUpForm has not created the insert menus.
bool CalculatorWidget::IsDataParameterMode() const
{
    return mInsertMenus && mInsertMenus->IsParametersOnly();
}

// The overlay is created on first use and kept, so later calls only move it and show it again. It
// is raised each time so that it lies above its sibling widgets.
CalculatorOverlay* CalculatorWidget::ShowEditorOverlay(const QRect& rectangle)
{
    if (!mOverlay)
        mOverlay = new CalculatorOverlay(this);
    mOverlay->setGeometry(rectangle);
    mOverlay->show();
    mOverlay->raise();
    return mOverlay;
}

// Hides the overlay without deleting it, which lets the next ShowEditorOverlay reuse it; before
// the first use there is nothing to hide.
void CalculatorWidget::HideEditorOverlay()
{
    if (mOverlay)
        mOverlay->hide();
}
