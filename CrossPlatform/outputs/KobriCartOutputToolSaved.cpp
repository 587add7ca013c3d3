// KobriCartOutputTool: its panels in the page's saved form.
#include "CrossPlatform/outputs/IOutputToolWidget.h"
#include "CrossPlatform/outputs/KobriCartOutputTool.h"
#include "CrossPlatform/workbook/PageToolSections.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButtonControllerWithIcon.h"
#include "framework/core/xml/XmlHelpers.h"
#include "hardware/manager/OrvikHardware.h"

#include <QDebug>
#include <QDomDocument>
#include <QDomElement>
#include <QVBoxLayout>

namespace {
const QString CartEuidKey = QStringLiteral("EUID");
const QString CartNameKey = QStringLiteral("Name");
const QString CartOpenKey = QStringLiteral("Open");
} // namespace

// Panels are visited in layout order. One is written only if the user changed it or it stands
// open, so an untouched, closed panel leaves no trace in the page. With no layout nothing is added
// to the element at all.
void KobriCartOutputTool::Save(QDomElement& element)
{
    if (!mPanelLayout)
        return;
    QDomDocument document = element.ownerDocument();
    QDomElement tool = document.createElement(ElementName());
    for (int index = 0; index < mPanelLayout->count(); ++index) {
        // A layout item without a widget, such as a stretch, gives null here and is passed over
        // like any foreign widget.
        auto* button = qobject_cast<ZToolButtonControllerWithIcon*>(mPanelLayout->itemAt(index)->widget());
        if (!button)
            continue;
        // The map's key, not the bound output's: a panel on the placeholder still names the output it
        // waits for.
        const QUuid id = mControllers.key(button);
        QWidget* widget = button->GetControlledWidget();
        IOutputToolWidget* panel = dynamic_cast<IOutputToolWidget*>(widget);
        if (id.isNull() || !panel)
            continue;
        const bool changed = panel->HasUserChanges();
        if (!changed && !button->IsExpanded())
            continue;
        QDomElement instance = document.createElement(InstanceElementName());
        instance.setAttribute(CartEuidKey, id.toString());
        instance.setAttribute(CartNameKey, button->text());
        XmlWriteBoolAttribute(instance, CartOpenKey, button->IsExpanded());
        // A panel that is merely open stores its id, name and open state. Its settings are left
        // out, as there is no user change to keep.
        if (changed) {
            if (auto* savable = dynamic_cast<ISavable*>(widget))
                savable->Save(instance);
        }
        tool.appendChild(instance);
    }
    // Appended even when no panel qualified, so the tool's element can be empty; Load then finds
    // no instances and does nothing.
    element.appendChild(tool);
}

// Each saved instance is matched to a panel by its id. A missing panel is created first, then the
// settings are loaded, and the open state comes last.
void KobriCartOutputTool::Load(QDomElement& element)
{
    const QDomElement tool = element.firstChildElement(ElementName());
    if (tool.isNull())
        return;
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    for (QDomElement instance = tool.firstChildElement(InstanceElementName()); !instance.isNull();
         instance = instance.nextSiblingElement(InstanceElementName())) {
        const QUuid id(instance.attribute(CartEuidKey));
        if (id.isNull()) {
            // Such a panel could never meet its output again nor be saved.
            qWarning().noquote() << objectName() << ": a saved panel without a valid EUID ("
                                 << instance.attribute(CartEuidKey) << ") is skipped";
            continue;
        }
        QString name = instance.attribute(CartNameKey);
        if (name.isEmpty())
            name = TitleText();
        bool open = false;
        XmlReadBoolAttribute(instance, CartOpenKey, open);
        ZToolButtonController* button = nullptr;
        QWidget* widget = FindSection(id, &button);
        bool present = true;
        if (!widget) {
            // The saved id is passed beside the placeholder output, so the lookup after it can
            // find the new panel by the id of the output it stands for.
            CreateOutputPanel(GetPlaceholderOutput(), id, name);
            widget = FindSection(id, &button);
            // Looked up only for a panel created here; one that already existed counts as present.
            present = hub && hub->FindOutputByEuid(id);
            if (widget)
                qInfo().noquote() << objectName() << ": settings of the absent output" << id.toString()
                                  << "wait on a panel for its return";
        }
        if (auto* savable = dynamic_cast<ISavable*>(widget))
            savable->Load(instance);
        // Counts as a user change so that the next Save writes the settings again, even if nobody
        // touches the panel after loading.
        if (IOutputToolWidget* panel = dynamic_cast<IOutputToolWidget*>(widget))
            panel->AddUserChange();
        // A panel waiting for an absent output stays closed even if it was saved open.
        if (button)
            PageToolSections::SetExpanded(button, open && present, mRecordUndo);
    }
}
