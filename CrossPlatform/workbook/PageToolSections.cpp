/*
 * Runs the same steps over a map of section buttons, while the calling tool supplies the map, the
 * saved states and the callback that expands or collapses one button. Disable can fill the map of
 * states that Restore later reads, so a saving Disable has to come first. Nothing is kept here
 * between calls.
 */
#include "CrossPlatform/workbook/PageToolSections.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZImageIcon.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButtonControllerWithIcon.h"

#include <QPointer>

void PageToolSections::Disable(const Sections& sections, QMap<QUuid, bool>& savedStates, bool disabled,
    bool saveStates, const SectionStep& collapse)
{
    for (auto it = sections.cbegin(); it != sections.cend(); ++it) {
        // Read before the collapse step, which may change it. An insert replaces the earlier
        // entry, so a second saving call would store the states left by the first.
        if (saveStates)
            savedStates.insert(it.key(), it.value()->IsExpanded());
        collapse(it.value());
        it.value()->setEnabled(!disabled);
    }
}

void PageToolSections::Restore(
    const Sections& sections, const QMap<QUuid, bool>& savedStates, const SectionStep& expand)
{
    for (auto it = sections.cbegin(); it != sections.cend(); ++it) {
        // A section without a saved entry is not expanded, but it is still enabled below.
        if (savedStates.value(it.key(), false))
            expand(it.value());
        it.value()->setEnabled(true);
    }
}

void PageToolSections::EnableAll(const Sections& sections, const SectionStep& expand)
{
    for (ZToolButtonController* button : sections) {
        expand(button);
        button->setEnabled(true);
    }
}

void PageToolSections::SetExpanded(ZToolButtonController* button, bool expanded, bool& recordUndo)
{
    // The former value is put back instead of true, so recording that was already off stays off.
    const bool recorded = recordUndo;
    recordUndo = false;
    button->SetExpanded(expanded);
    recordUndo = recorded;
}

void PageToolSections::SetWarningIcon(bool on, ZToolButtonController* button)
{
    auto* withIcon = qobject_cast<ZToolButtonControllerWithIcon*>(button);
    if (!withIcon)
        return;
    if (on)
        withIcon->SetStateIcon(ZImageIcon::Load(QStringLiteral("general_Warning.ico")), QSize(16, 16));
    else
        withIcon->ClearStateIcon();
    withIcon->update();
}

void PageToolSections::Delete(Sections& sections, const QUuid& id, QWidget* tool)
{
    // An unknown identifier gives null here, and the map is unchanged.
    ZToolButtonController* button = sections.take(id);
    if (!button)
        return;
    QPointer<QWidget> widget = button->GetControlledWidget();
    button->RemoveFromLayout(true);
    // Without a layout the button leaves its widget alone; the widget still goes with its section.
    delete widget.data();
    delete button;
    if (tool)
        tool->update();
}
