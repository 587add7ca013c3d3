/*
 * Keeps one expandable section per connected accessory in mControllers, keyed by the interface's
 * EUID, and moves it along with the hardware hub's events. AttachEvents subscribes the handlers;
 * they filter by accessory type and then add, remove, retitle or mark a section, and DetachEvents
 * undoes the subscription. The lookups go through that map, so a section can be found for hardware
 * that is no longer connected, while expanding and collapsing first ask the hub whether the
 * hardware is there. Saving walks the layout and writes one element per section; loading matches
 * these by EUID and creates a missing section only for connected hardware.
 */
#include "CrossPlatform/workbook/WorkbookPageAccessoryTool.h"

#include "CrossPlatform/pages/PageToolManager.h"
#include "CrossPlatform/sensortools/IAccessoryToolWidget.h"
#include "CrossPlatform/workbook/PageToolSections.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButtonController.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/xml/XmlHelpers.h"
#include "hardware/manager/IInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/AccessoryChangedEventArgs.h"
#include "hardware/manager/events/AccessoryQueryEventArgs.h"

#include <QDomDocument>
#include <QDomElement>
#include <QLabel>
#include <QLayout>

WorkbookPageAccessoryTool::WorkbookPageAccessoryTool(QWidget* parent)
    : BlocklyInteractivePageTool(parent)
{
}

WorkbookPageAccessoryTool::~WorkbookPageAccessoryTool()
{
    // qDeleteAll frees the buttons but leaves their pointers in the map, so the map is emptied
    // straight after.
    qDeleteAll(mControllers);
    mControllers.clear();
}

void WorkbookPageAccessoryTool::EnableAllSections()
{
    // The callback is ExpandSection rather than a direct expand, so a section whose hardware is
    // not connected stays as it is.
    PageToolSections::EnableAll(
        mControllers, [this](ZToolButtonController* button) { ExpandSection(button); });
}

void WorkbookPageAccessoryTool::DisableSections(bool disabled, bool saveStates)
{
    // mSavedExpandedStates is shared with RestoreSections, which reads what was stored here;
    // passing saveStates as false leaves that choice to the helper, and collapsing still skips
    // sections without hardware.
    PageToolSections::Disable(mControllers, mSavedExpandedStates, disabled, saveStates,
        [this](ZToolButtonController* button) { CollapseSection(button); });
}

void WorkbookPageAccessoryTool::RestoreSections()
{
    PageToolSections::Restore(
        mControllers, mSavedExpandedStates, [this](ZToolButtonController* button) { ExpandSection(button); });
}

// This tool contributes no output widgets: the list is left untouched and false tells the caller
// so.
bool WorkbookPageAccessoryTool::GetOutputWidgets(std::vector<IOutputToolWidget*>&)
{
    return false;
}

bool WorkbookPageAccessoryTool::GetAccessoryWidgets(std::vector<IAccessoryToolWidget*>& widgets)
{
    // Widgets are appended without clearing the list, so a caller that wants only this tool's
    // panels passes an empty one. A panel that does not implement IAccessoryToolWidget is skipped,
    // and the result is true even when nothing was added.
    for (ZToolButtonController* button : qAsConst(mControllers)) {
        if (auto* widget = dynamic_cast<IAccessoryToolWidget*>(button->GetControlledWidget()))
            widgets.push_back(widget);
    }
    return true;
}

// One list of event and handler pairs drives both subscribing and unsubscribing, so a pair added
// here is covered by both. The first name is the hub's event, the second the method here, and they
// may differ: OnAccessoryActivated leads to OnAccessoryConnected.
#define VN_ACCESSORY_TOOL_EVENTS(X)                                                                          \
    X(OnAccessoryAdded, OnAccessoryAdded)                                                                    \
    X(OnAccessoryRemoved, OnAccessoryRemoved)                                                                \
    X(OnAccessoryActivated, OnAccessoryConnected)                                                            \
    X(OnAccessoryDeactivated, OnAccessoryLost)                                                               \
    X(OnAccessoryDisplayNameChanged, OnAccessoryNameChanged)                                                 \
    X(OnAccessoryRemoveQuery, OnAccessoryRemovalQuery)

void WorkbookPageAccessoryTool::AttachEvents()
{
    // The base class is attached even when there is no hub; only the hub subscriptions are left
    // out then.
    BlocklyInteractivePageTool::AttachEvents();
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (!hub)
        return;
#define VN_ADD(event, handler)                                                                               \
    hub->event.AddHandler(ZTwoArgDelegate(this, &WorkbookPageAccessoryTool::handler));
    VN_ACCESSORY_TOOL_EVENTS(VN_ADD)
#undef VN_ADD
}

void WorkbookPageAccessoryTool::DetachEvents()
{
    if (OrvikHardware* hub = OrvikHardware::AvailableInstance()) {
// A new delegate is built for the removal, so object and method must be the same pair that
// AttachEvents registered.
#define VN_REMOVE(event, handler)                                                                            \
    hub->event.RemoveHandler(ZTwoArgDelegate(this, &WorkbookPageAccessoryTool::handler));
        VN_ACCESSORY_TOOL_EVENTS(VN_REMOVE)
#undef VN_REMOVE
    }
    // The base class goes last, the reverse of the order in AttachEvents.
    BlocklyInteractivePageTool::DetachEvents();
}

#undef VN_ACCESSORY_TOOL_EVENTS

void WorkbookPageAccessoryTool::AddAccessory(Korvel::IInterface* hardware, int type, bool force)
{
    // With force the type filter is skipped, for callers that have already chosen the type, such
    // as OnAccessoryAdded and AddAccessoriesOfType. Null hardware is refused either way.
    if (!hardware || (!force && !IsSupportedAccessoryType(type)))
        return;
    QString title;
    ZToolButtonController* button = nullptr;
    QWidget* section = FindSection(hardware->GetEUID(), &button);
    // Unknown EUID: a new section is created and nothing more is done. A known EUID falls through
    // and revives the existing section, so adding the same hardware twice does not make a second
    // one.
    if (!section || !button) {
        GetSectionTitle(title, hardware);
        CreateAccessoryWidget(hardware, title);
        return;
    }
    // Unless the subclass asks for a new title, a revived section keeps the text its button
    // already had.
    if (RetitlesOnRevival()) {
        GetSectionTitle(title, hardware);
        button->setText(title);
    }
    button->show();
    section->show();
    // The section may have been kept while its hardware was away, so it is handed the interface
    // that has just arrived.
    if (auto* widget = dynamic_cast<IAccessoryToolWidget*>(section))
        widget->SetInterface(hardware, false);
}

void WorkbookPageAccessoryTool::RemoveAccessory(Korvel::IInterface* hardware, bool keepHidden)
{
    if (!hardware)
        return;
    const QUuid id = hardware->GetEUID();
    ZToolButtonController* button = nullptr;
    IAccessoryToolWidget* widget = FindAccessoryWidget(id, &button);
    // A section is kept, hidden, only if it has user changes and the caller asked for that;
    // AddAccessory later finds it under the same EUID and shows it again. With changes but
    // keepHidden false, as OnAccessoryRemoved passes, it is deleted. A non-null widget implies a
    // non-null button, since both come from the same lookup.
    if (widget && widget->HasUserChanges() && keepHidden) {
        button->hide();
        button->GetControlledWidget()->hide();
        return;
    }
    // Testing the button rather than the widget also deletes sections whose panel is not an
    // IAccessoryToolWidget.
    if (button)
        PageToolSections::Delete(mControllers, id, this);
}

void WorkbookPageAccessoryTool::OnPageActivated()
{
    PageToolManager* manager = PageToolManager::Instance();
    // Read again on each activation, because blocks may have been added or removed since the page
    // was last active.
    mCodeControlled = manager && manager->CodeToolHasBlocks();
    // Undetermined until control changes: the next recording neither collapses nor restores.
    mControlState = Undetermined;
    std::vector<IAccessoryToolWidget*> widgets;
    GetAccessoryWidgets(widgets);
    for (IAccessoryToolWidget* widget : widgets)
        widget->OnActivateToolWidget();
    if (mCodeControlled && mDisabledLabel)
        mDisabledLabel->show();
}

void WorkbookPageAccessoryTool::OnPageDeactivated()
{
    std::vector<IAccessoryToolWidget*> widgets;
    GetAccessoryWidgets(widgets);
    for (IAccessoryToolWidget* widget : widgets)
        widget->OnDeActivateToolWidget();
}

// The out parameter is optional and is written even when nothing is found, so it never keeps an
// old value. A null return with a non-null button means that the section exists but its button
// controls no widget.
QWidget* WorkbookPageAccessoryTool::FindSection(const QUuid& id, ZToolButtonController** button)
{
    ZToolButtonController* found = mControllers.value(id, nullptr);
    if (button)
        *button = found;
    return found ? found->GetControlledWidget() : nullptr;
}

// Null covers two cases, no section or a panel of another kind; the button out parameter tells
// them apart.
IAccessoryToolWidget* WorkbookPageAccessoryTool::FindAccessoryWidget(
    const QUuid& id, ZToolButtonController** button)
{
    return dynamic_cast<IAccessoryToolWidget*>(FindSection(id, button));
}

// Stricter than IsSupportedAccessoryType: the type must equal the tool's own GetAccessoryType. The
// connection, loss and rename handlers use it, so they ignore types the tool merely supports. The
// cast only allows GetEUID to be called through the const pointer.
ZToolButtonController* WorkbookPageAccessoryTool::OwnSectionOf(const Korvel::IInterface* hardware, int type)
{
    if (!hardware || type != GetAccessoryType())
        return nullptr;
    return mControllers.value(const_cast<Korvel::IInterface*>(hardware)->GetEUID(), nullptr);
}

void WorkbookPageAccessoryTool::OnAccessoryAdded(Korvel::IKorvel&, Korvel::AccessoryChangedEventArgs& args)
{
    if (!IsSupportedAccessoryType(args.mAccessory))
        return;
    AddAccessory(args.mInterface, args.mAccessory, true);
    // The whole page is activated again to reach the new section, so panels that were already
    // active get OnActivateToolWidget once more and must tolerate it.
    if (IsOnActivePage())
        OnPageActivated();
}

void WorkbookPageAccessoryTool::OnAccessoryRemoved(Korvel::IKorvel&, Korvel::AccessoryChangedEventArgs& args)
{
    if (!IsSupportedAccessoryType(args.mAccessory))
        return;
    RemoveAccessory(args.mInterface, false);
    if (IsOnActivePage())
        OnPageDeactivated();
}

void WorkbookPageAccessoryTool::OnAccessoryConnected(
    Korvel::IKorvel&, Korvel::AccessoryChangedEventArgs& args)
{
    if (ZToolButtonController* button = OwnSectionOf(args.mInterface, args.mAccessory))
        SetWarningIcon(false, button);
}

void WorkbookPageAccessoryTool::OnAccessoryLost(Korvel::IKorvel&, Korvel::AccessoryChangedEventArgs& args)
{
    // A lost connection only marks the section; it stays in the map with its settings, and
    // OnAccessoryConnected clears the mark.
    if (ZToolButtonController* button = OwnSectionOf(args.mInterface, args.mAccessory))
        SetWarningIcon(true, button);
}

void WorkbookPageAccessoryTool::OnAccessoryNameChanged(
    Korvel::IKorvel&, Korvel::AccessoryChangedEventArgs& args)
{
    ZToolButtonController* button = OwnSectionOf(args.mInterface, args.mAccessory);
    if (!button)
        return;
    QString title;
    GetSectionTitle(title, args.mInterface);
    button->setText(title);
}

void WorkbookPageAccessoryTool::OnAccessoryRemovalQuery(
    Korvel::IKorvel&, Korvel::AccessoryQueryEventArgs& args)
{
    if (!args.mInterface || args.mAccessory != GetAccessoryType())
        return;
    IAccessoryToolWidget* widget = FindAccessoryWidget(args.mInterface->GetEUID());
    // The handler only ever withdraws permission and never grants it, so a refusal by another
    // handler stands.
    if (widget && widget->HasUserChanges())
        args.mAllowed = false;
}

void WorkbookPageAccessoryTool::AddAccessoriesOfType(int type)
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (!hub)
        return;
    for (Korvel::IInterface* hardware : hub->GetInterfaces()) {
        if (hardware && hardware->GetAccessoryType() == type)
            AddAccessory(hardware, type, true);
    }
}

ZToolButtonController* WorkbookPageAccessoryTool::GetToolButtonController(const QUuid& id) const
{
    return mControllers.value(id, nullptr);
}

Korvel::IInterface* WorkbookPageAccessoryTool::FindConnectedInterface(const QUuid& id) const
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    // A null id is refused before the search, so it cannot match an interface that reports a null
    // EUID.
    if (!hub || id.isNull())
        return nullptr;
    for (Korvel::IInterface* hardware : hub->GetInterfaces()) {
        if (hardware && hardware->GetEUID() == id)
            return hardware;
    }
    return nullptr;
}

void WorkbookPageAccessoryTool::ActivatePanels(Korvel::IInterface* hardware)
{
    // Null hardware means every panel. The null id made for that case is never compared, because
    // the test on hardware in the loop comes first.
    const QUuid id = hardware ? hardware->GetEUID() : QUuid();
    for (auto it = mControllers.cbegin(); it != mControllers.cend(); ++it) {
        auto* widget = dynamic_cast<IAccessoryToolWidget*>(it.value()->GetControlledWidget());
        if (widget && (!hardware || it.key() == id))
            widget->OnActivateToolWidget();
    }
}

void WorkbookPageAccessoryTool::DeactivatePanels(Korvel::IInterface* hardware)
{
    const QUuid id = hardware ? hardware->GetEUID() : QUuid();
    for (auto it = mControllers.cbegin(); it != mControllers.cend(); ++it) {
        auto* widget = dynamic_cast<IAccessoryToolWidget*>(it.value()->GetControlledWidget());
        if (widget && (!hardware || it.key() == id))
            widget->OnDeActivateToolWidget();
    }
}

bool WorkbookPageAccessoryTool::HasHardware(ZToolButtonController* button) const
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    // Reverse lookup by value, which scans the map. A button that is not in it yields a null
    // QUuid, which the next test turns into false.
    const QUuid id = mControllers.key(button);
    if (!button || !hub || id.isNull())
        return false;
    for (Korvel::IInterface* hardware : hub->GetInterfaces()) {
        if (hardware && hardware->GetEUID() == id)
            return true;
    }
    return false;
}

void WorkbookPageAccessoryTool::ExpandSection(ZToolButtonController* button)
{
    // Without connected hardware the request is dropped silently. LoadSections calls SetExpanded
    // directly and so does not depend on this check.
    if (HasHardware(button))
        PageToolSections::SetExpanded(button, true, mRecordUndo);
}

void WorkbookPageAccessoryTool::CollapseSection(ZToolButtonController* button)
{
    if (HasHardware(button))
        PageToolSections::SetExpanded(button, false, mRecordUndo);
}

void WorkbookPageAccessoryTool::SetWarningIcon(bool on, ZToolButtonController* button)
{
    PageToolSections::SetWarningIcon(on, button);
}

void WorkbookPageAccessoryTool::SaveSections(QDomElement& element, const QString& toolName,
    const QString& instanceName, const QLayout* layout,
    const std::function<bool(QWidget* panel, QDomElement& instance)>& save)
{
    QDomDocument document = element.ownerDocument();
    QDomElement tool = document.createElement(toolName);
    // Walking the layout instead of the map writes the sections in their displayed order. A null
    // layout skips the loop and leaves an empty tool element.
    for (int index = 0; layout && index < layout->count(); ++index) {
        auto* button = qobject_cast<ZToolButtonController*>(layout->itemAt(index)->widget());
        const QUuid id = button ? mControllers.key(button) : QUuid();
        QWidget* panel = button ? button->GetControlledWidget() : nullptr;
        // The layout may also hold spacers and widgets that are not section buttons; these end up
        // with a null id and are passed over. For example, a registered button, its panel and a
        // spacer give one instance.
        if (id.isNull() || !panel)
            continue;
        QDomElement instance = document.createElement(instanceName);
        instance.setAttribute(QStringLiteral("EUID"), id.toString());
        XmlWriteBoolAttribute(instance, QStringLiteral("Open"), button->IsExpanded());
        // The instance joins the tree only if the callback accepts it; on false it is dropped
        // along with its EUID and Open attributes.
        if (save(panel, instance))
            tool.appendChild(instance);
    }
    element.appendChild(tool);
}

QWidget* WorkbookPageAccessoryTool::SectionForLoad(const QUuid& id, ZToolButtonController** button)
{
    if (id.isNull())
        return nullptr;
    // An existing section is used whether or not its hardware is connected; only a missing one
    // needs a connected interface to be built from.
    if (!FindSection(id)) {
        Korvel::IInterface* found = FindConnectedInterface(id);
        if (!found)
            return nullptr;
        QString title;
        GetSectionTitle(title, found);
        CreateAccessoryWidget(found, title);
    }
    // Looked up again because creation returns nothing here: CreateAccessoryWidget has to register
    // the button under this EUID, or the result is null and the instance is skipped.
    return FindSection(id, button);
}

void WorkbookPageAccessoryTool::LoadSections(const QDomElement& element, const QString& toolName,
    const QString& instanceName, const std::function<bool(QWidget* panel, const QDomElement& instance)>& load)
{
    const QDomElement tool = element.firstChildElement(toolName);
    if (tool.isNull())
        return;
    for (QDomElement instance = tool.firstChildElement(instanceName); !instance.isNull();
         instance = instance.nextSiblingElement(instanceName)) {
        // Text that is not a valid UUID becomes a null id, which SectionForLoad refuses, so one
        // bad entry does not stop those after it.
        const QUuid id(instance.attribute(QStringLiteral("EUID")));
        bool open = false;
        XmlReadBoolAttribute(instance, QStringLiteral("Open"), open);
        ZToolButtonController* button = nullptr;
        QWidget* panel = SectionForLoad(id, &button);
        if (!panel || !button || !load(panel, instance)) {
            qInfo("%s : no connected cart %s, its settings are skipped", qPrintable(toolName),
                qPrintable(id.toString()));
            continue;
        }
        // Applied after the settings are loaded, so an instance that is skipped leaves the
        // section's expanded state alone. Undo recording follows mRecordUndo, as it does for
        // ExpandSection.
        PageToolSections::SetExpanded(button, open, mRecordUndo);
        panel->setVisible(open);
    }
}
