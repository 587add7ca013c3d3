// SignalGeneratorTool: its panels in the page's saved form.
#include "CrossPlatform/outputs/SignalGeneratorSettings.h"
#include "CrossPlatform/outputs/SignalGeneratorTool.h"
#include "CrossPlatform/outputs/SignalGeneratorWidget.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButtonControllerWithIcon.h"
#include "framework/core/xml/XmlHelpers.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/measurements/IOutput.h"

#include <QDomDocument>
#include <QDomElement>
#include <QVBoxLayout>

namespace {
// These names are the saved format, shared by Save and Load; changing one makes existing files
// unreadable in that part.
const QString InstanceElement = QStringLiteral("SGInstance");
const QString InfoElement = QStringLiteral("SGInfo");
const QString EuidKey = QStringLiteral("EUID");
const QString NameKey = QStringLiteral("Name");
const QString DeviceTypeKey = QStringLiteral("DeviceType");
const QString OpenKey = QStringLiteral("Open");
} // namespace

void SignalGeneratorTool::Save(QDomElement& element)
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    QDomDocument document = element.ownerDocument();
    // Walking the layout instead of the map writes the panels in their order on screen. The
    // labels, the panels themselves and the stretch, which has no widget, all fail the cast and
    // are skipped.
    for (int index = 0; mPanelLayout && index < mPanelLayout->count(); ++index) {
        auto* button = qobject_cast<ZToolButtonControllerWithIcon*>(mPanelLayout->itemAt(index)->widget());
        if (!button)
            continue;
        // The reverse lookup gives a null id for a button that is not in the map, and the check
        // below drops it.
        const QUuid id = mControllers.key(button);
        auto* panel = qobject_cast<SignalGeneratorWidget*>(button->GetControlledWidget());
        if (id.isNull() || !panel)
            continue;
        Korvel::IOutput* output = hub ? hub->FindOutputByEuid(id) : nullptr;
        const bool changed = panel->HasUserChanges();
        // A changed panel is written while its output is away too, so an unplug loses nothing.
        if (!changed && !(output && button->IsExpanded()))
            continue;
        const SignalGeneratorSettings& settings = panel->GetSettings();
        QDomElement instance = document.createElement(InstanceElement);
        instance.setAttribute(EuidKey, id.toString());
        instance.setAttribute(NameKey, button->text());
        // Load needs the type to decide whether an absent output may get a placeholder panel, so
        // when the hub cannot supply it, it comes from the panel's own record.
        instance.setAttribute(DeviceTypeKey, output ? output->GetOutputID() : settings.mDeviceType);
        XmlWriteBoolAttribute(instance, OpenKey, button->IsExpanded());
        if (changed) {
            WriteSettingsElements(instance, settings);
        } else {
            // An open but unchanged panel stores only whether its limits are open. Load then
            // leaves the other values of the panel alone.
            QDomElement info = document.createElement(InfoElement);
            XmlWriteBoolAttribute(info, OpenKey, settings.mLimitsOpen);
            instance.appendChild(info);
        }
        element.appendChild(instance);
    }
}

void SignalGeneratorTool::Load(QDomElement& element)
{
    // Starts with every panel and loses each one the file names. Save skips unchanged panels that
    // are collapsed, so whatever remains is collapsed at the end.
    QList<QUuid> unmentioned = mControllers.keys();
    for (QDomElement instance = element.firstChildElement(InstanceElement); !instance.isNull();
         instance = instance.nextSiblingElement(InstanceElement)) {
        const QUuid id(instance.attribute(EuidKey));
        const QString name = instance.attribute(NameKey);
        unmentioned.removeAll(id);
        bool open = true;
        XmlReadBoolAttribute(instance, OpenKey, open);
        SignalGeneratorSettings settings;
        // A missing or unreadable type becomes 0, and the catalog check below then decides whether
        // a placeholder may be made.
        settings.mDeviceType = instance.attribute(DeviceTypeKey, QStringLiteral("0")).toInt();
        const QDomElement info = instance.firstChildElement(InfoElement);
        bool full = false;
        if (!info.isNull()) {
            bool limitsOpen = false;
            XmlReadBoolAttribute(info, OpenKey, limitsOpen);
            settings.mLimitsOpen = limitsOpen;
        } else {
            full = ReadSettingsElements(instance, settings);
        }
        ZToolButtonController* button = nullptr;
        auto* panel = qobject_cast<SignalGeneratorWidget*>(FindSection(id, &button));
        // Full settings of an output that is away wait on a hidden panel for its return.
        if (!panel && full && !id.isNull() && IsSignalGeneratorOutputType(settings.mDeviceType)) {
            panel = CreatePlaceholderPanel(id, name);
            // The first search found nothing and left the button null, so it is looked up again
            // for the expansion step below.
            FindSection(id, &button);
        }
        if (panel) {
            if (!info.isNull()) {
                panel->SetLimitsExpanded(settings.mLimitsOpen);
            } else if (full) {
                panel->SetSettings(settings, true, false);
                // Save writes the full settings only for a changed panel. Without this mark, the
                // loaded values would shrink to the limits flag at the next save, or be dropped
                // altogether if the section is collapsed.
                panel->AddUserChange();
            }
        }
        if (button) {
            // Read before SetExpanded, because expanding may show the panel of a hidden button.
            const bool hidden = button->isHidden();
            button->SetExpanded(open);
            // A hidden panel stays hidden whatever its expansion.
            if (hidden && panel)
                panel->hide();
        }
    }
    for (const QUuid& id : qAsConst(unmentioned)) {
        if (ZToolButtonController* button = GetToolButtonController(id))
            button->SetExpanded(false);
    }
}
