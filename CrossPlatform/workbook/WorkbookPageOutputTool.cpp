/*
 * Drives the tool's sections through one map from output identifier to section button, with the
 * widget reached through its button. AddOutput has the concrete tool create a section or revives
 * the existing one, and RemoveOutput deletes it or hides it with a placeholder output.
 * CreateOutputWidget must enter the button in the map, or no later call finds the section.
 * Sections expand and collapse only while the hub knows their output, and name changes reach the
 * titles between AttachEvents and DetachEvents.
 */
#include "CrossPlatform/workbook/WorkbookPageOutputTool.h"

#include "CrossPlatform/outputs/IOutputToolWidget.h"
#include "CrossPlatform/outputs/IToolPaletteWidgetOwner.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "CrossPlatform/workbook/PageToolSections.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButtonController.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/OutputNameChangedEventArgs.h"
#include "hardware/measurements/IOutput.h"

#include <QLabel>

WorkbookPageOutputTool::WorkbookPageOutputTool(QWidget* parent)
    : BlocklyInteractivePageTool(parent)
{
}

WorkbookPageOutputTool::~WorkbookPageOutputTool()
{
    // The buttons go now; their widgets go with the content frame.
    qDeleteAll(mControllers);
    mControllers.clear();
}

// The callback goes through ExpandSection, which leaves alone a section whose output the hub does
// not know.
void WorkbookPageOutputTool::EnableAllSections()
{
    PageToolSections::EnableAll(
        mControllers, [this](ZToolButtonController* button) { ExpandSection(button); });
}

// Shares mSavedExpandedStates with RestoreSections, so what is saved here is what that call works
// from.
void WorkbookPageOutputTool::DisableSections(bool disabled, bool saveStates)
{
    PageToolSections::Disable(mControllers, mSavedExpandedStates, disabled, saveStates,
        [this](ZToolButtonController* button) { CollapseSection(button); });
}

void WorkbookPageOutputTool::RestoreSections()
{
    PageToolSections::Restore(
        mControllers, mSavedExpandedStates, [this](ZToolButtonController* button) { ExpandSection(button); });
}

// Appends to the vector without clearing it. Hidden sections are included, a widget of another
// kind is skipped, and the result is true even when nothing was added.
bool WorkbookPageOutputTool::GetOutputWidgets(std::vector<IOutputToolWidget*>& widgets)
{
    for (ZToolButtonController* button : qAsConst(mControllers)) {
        if (auto* widget = dynamic_cast<IOutputToolWidget*>(button->GetControlledWidget()))
            widgets.push_back(widget);
    }
    return true;
}

bool WorkbookPageOutputTool::GetAccessoryWidgets(std::vector<IAccessoryToolWidget*>&)
{
    return false;
}

// The base class attaches first and detaches last, so the two methods mirror each other. Without a
// hub no handler is added.
void WorkbookPageOutputTool::AttachEvents()
{
    BlocklyInteractivePageTool::AttachEvents();
    if (OrvikHardware* hub = OrvikHardware::AvailableInstance())
        hub->OnOutputNameChanged.AddHandler(
            ZTwoArgDelegate(this, &WorkbookPageOutputTool::OnOutputNameChanged));
}

void WorkbookPageOutputTool::DetachEvents()
{
    // The delegate is built anew, so it must name the same object and method as the one in
    // AttachEvents to match it.
    if (OrvikHardware* hub = OrvikHardware::AvailableInstance())
        hub->OnOutputNameChanged.RemoveHandler(
            ZTwoArgDelegate(this, &WorkbookPageOutputTool::OnOutputNameChanged));
    BlocklyInteractivePageTool::DetachEvents();
}

// Safe to call again for an output that has a section: the section is kept and given the output
// anew.
void WorkbookPageOutputTool::AddOutput(Korvel::IOutput* output)
{
    // A null output counts as type 0 here and is turned away by the next test, before it is used.
    const int type = output ? output->GetOutputID() : 0;
    if (!IsSupportedOutputType(type) || !output)
        return;
    const QUuid id = output->GetEUID();
    QString title;
    ZToolButtonController* button = nullptr;
    QWidget* section = FindSection(id, &button);
    if (!section || !button) {
        GetSectionTitle(title, output);
        CreateOutputWidget(output, id, title);
        return;
    }
    if (NeedsQualifiedTitle(type)) {
        GetSectionTitle(title, output);
        button->setText(title);
    }
    // Undoes the hiding by RemoveOutput. The widget is shown only when its section is expanded, so
    // a collapsed one comes back collapsed.
    button->show();
    if (button->IsExpanded())
        section->show();
    // Replaces the placeholder that RemoveOutput may have put in, now that the real output is
    // back.
    if (auto* widget = dynamic_cast<IOutputToolWidget*>(section))
        widget->SetOutput(output, false);
}

void WorkbookPageOutputTool::RemoveOutput(Korvel::IOutput* output, bool keepHidden)
{
    if (!output)
        return;
    // The claim table is keyed by the output object, which goes after this: no entry may outlive it.
    if (PageToolManager* manager = PageToolManager::Instance())
        manager->RemoveOutput(output);
    // Copied while the output still exists; the lookups below need only the identifier.
    const QUuid id = output->GetEUID();
    ZToolButtonController* button = nullptr;
    IOutputToolWidget* widget = FindOutputWidget(id, &button);
    if (widget && widget->HasUserChanges()) {
        // The widget is turned from the departing output to the placeholder before it is hidden.
        widget->SetOutput(GetPlaceholderOutput(), false);
        if (keepHidden) {
            button->hide();
            button->GetControlledWidget()->hide();
            // The button stays in mControllers, which is how AddOutput finds the hidden section
            // under the same identifier.
            return;
        }
    }
    if (button)
        PageToolSections::Delete(mControllers, id, this);
}

// Hidden sections are told as well, since GetOutputWidgets does not look at visibility.
void WorkbookPageOutputTool::OnPageActivated()
{
    std::vector<IOutputToolWidget*> widgets;
    GetOutputWidgets(widgets);
    for (IOutputToolWidget* widget : widgets)
        widget->OnActivateToolWidget();
    if (mCodeControlled && mDisabledLabel)
        mDisabledLabel->show();
}

void WorkbookPageOutputTool::OnPageDeactivated()
{
    std::vector<IOutputToolWidget*> widgets;
    GetOutputWidgets(widgets);
    for (IOutputToolWidget* widget : widgets)
        widget->OnDeActivateToolWidget();
}

// The button argument, when given, is always written, with null for an unknown identifier. A
// button can be found while the returned widget is null, so callers that need both test both.
QWidget* WorkbookPageOutputTool::FindSection(const QUuid& id, ZToolButtonController** button)
{
    ZToolButtonController* found = mControllers.value(id, nullptr);
    if (button)
        *button = found;
    return found ? found->GetControlledWidget() : nullptr;
}

// Null also when the section exists but its widget is no output widget; the button is set even
// then.
IOutputToolWidget* WorkbookPageOutputTool::FindOutputWidget(const QUuid& id, ZToolButtonController** button)
{
    return dynamic_cast<IOutputToolWidget*>(FindSection(id, button));
}

void WorkbookPageOutputTool::SetWarningIcon(bool on, ZToolButtonController* button)
{
    PageToolSections::SetWarningIcon(on, button);
}

ZToolButtonController* WorkbookPageOutputTool::GetToolButtonController(const QUuid& id) const
{
    return mControllers.value(id, nullptr);
}

IToolPaletteWidgetOwner* WorkbookPageOutputTool::GetToolPaletteWidgetOwner(const QUuid& id) const
{
    ZToolButtonController* button = mControllers.value(id, nullptr);
    return button ? dynamic_cast<IToolPaletteWidgetOwner*>(button->GetControlledWidget()) : nullptr;
}

// Searches the map backwards, from button to identifier, in linear time. A button that is not in
// the map yields a null identifier, which counts as having no hardware.
bool WorkbookPageOutputTool::HasHardware(ZToolButtonController* button) const
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    const QUuid id = mControllers.key(button);
    return button && hub && !id.isNull() && hub->FindOutputByEuid(id);
}

// Does nothing without hardware. mRecordUndo is passed along so that changes the tool makes itself
// push no undo command.
void WorkbookPageOutputTool::ExpandSection(ZToolButtonController* button)
{
    if (HasHardware(button))
        PageToolSections::SetExpanded(button, true, mRecordUndo);
}

void WorkbookPageOutputTool::CollapseSection(ZToolButtonController* button)
{
    if (HasHardware(button))
        PageToolSections::SetExpanded(button, false, mRecordUndo);
}

// The title is built from the output, not from the event's arguments, so the output must carry its
// new name by now. Outputs without a section are ignored.
void WorkbookPageOutputTool::OnOutputNameChanged(Korvel::IOutput& output, Korvel::OutputNameChangedEventArgs&)
{
    ZToolButtonController* button = nullptr;
    FindSection(output.GetEUID(), &button);
    if (!button)
        return;
    QString title;
    GetSectionTitle(title, &output);
    button->setText(title);
}
