#pragma once
#include <QMap>
#include <QUuid>

#include <functional>

class QWidget;
class ZToolButtonController;

// The section walks that the output and the accessory page tools share: their sections are section
// buttons keyed by the identifier of their hardware, visited in ascending identifier order.
class PageToolSections
{
public:
    using Sections = QMap<QUuid, ZToolButtonController*>;
    using SectionStep = std::function<void(ZToolButtonController*)>;

    static void Disable(const Sections& sections, QMap<QUuid, bool>& savedStates, bool disabled,
        bool saveStates, const SectionStep& collapse);
    // Expands the sections saved as expanded; the saved states stay.
    static void Restore(
        const Sections& sections, const QMap<QUuid, bool>& savedStates, const SectionStep& expand);
    static void EnableAll(const Sections& sections, const SectionStep& expand);
    // Sets the button's expanded state with the tool's undo recording off.
    static void SetExpanded(ZToolButtonController* button, bool expanded, bool& recordUndo);
    // The 16 by 16 warning sign on the button, or none; buttons without a state icon are left alone.
    static void SetWarningIcon(bool on, ZToolButtonController* button);
    // Takes the section out of the layout, deletes its widget and button and forgets it.
    static void Delete(Sections& sections, const QUuid& id, QWidget* tool);
};
