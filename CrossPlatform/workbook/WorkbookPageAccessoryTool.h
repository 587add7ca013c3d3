#pragma once
#include "CrossPlatform/workbook/BlocklyInteractivePageTool.h"

#include <QMap>
#include <QUuid>

#include <functional>

class QDomElement;
class QLayout;
class ZToolButtonController;
namespace Korvel {
class AccessoryChangedEventArgs;
class AccessoryQueryEventArgs;
class IInterface;
class IKorvel;
}

// A page tool with one collapsible section per interface that carries an accessory of the tool's
// type, keyed by the interface's identifier. It follows the hub's accessory events: a lost accessory
// flags its section with a warning sign, and the hub may not take away an accessory whose section
// holds user changes. The concrete tool makes the widgets and their section buttons. Main thread only.
class WorkbookPageAccessoryTool : public BlocklyInteractivePageTool
{
    Q_OBJECT

public:
    explicit WorkbookPageAccessoryTool(QWidget* parent);
    ~WorkbookPageAccessoryTool() override;

    void EnableAllSections() override;
    void DisableSections(bool disabled, bool saveStates) override;
    void RestoreSections() override;
    bool GetOutputWidgets(std::vector<IOutputToolWidget*>& widgets) override;
    bool GetAccessoryWidgets(std::vector<IAccessoryToolWidget*>& widgets) override;
    void AttachEvents() override;
    void DetachEvents() override;

    // Unless forced, only for a supported accessory type.
    virtual void AddAccessory(Korvel::IInterface* hardware, int type, bool force);
    virtual void RemoveAccessory(Korvel::IInterface* hardware, bool keepHidden);
    virtual void OnPageActivated();
    virtual void OnPageDeactivated();
    virtual QWidget* FindSection(const QUuid& id, ZToolButtonController** button = nullptr);
    virtual IAccessoryToolWidget* FindAccessoryWidget(
        const QUuid& id, ZToolButtonController** button = nullptr);
    // Makes the widget and its button, inserts both into the tool's content and enters the button in
    // mControllers under the interface's identifier.
    virtual void CreateAccessoryWidget(Korvel::IInterface* hardware, const QString& title) = 0;
    virtual bool IsSupportedAccessoryType(int type) = 0;
    // Whether a revived section's title is built again.
    virtual bool RetitlesOnRevival() = 0;
    virtual void GetSectionTitle(QString& title, Korvel::IInterface* hardware) = 0;
    virtual int GetAccessoryType() = 0;
    virtual void OnAccessoryAdded(Korvel::IKorvel& hub, Korvel::AccessoryChangedEventArgs& args);
    virtual void OnAccessoryRemoved(Korvel::IKorvel& hub, Korvel::AccessoryChangedEventArgs& args);
    virtual void OnAccessoryConnected(Korvel::IKorvel& hub, Korvel::AccessoryChangedEventArgs& args);
    virtual void OnAccessoryLost(Korvel::IKorvel& hub, Korvel::AccessoryChangedEventArgs& args);
    virtual void OnAccessoryNameChanged(Korvel::IKorvel& hub, Korvel::AccessoryChangedEventArgs& args);
    // Keeps the accessory while its section holds user changes.
    virtual void OnAccessoryRemovalQuery(Korvel::IKorvel& hub, Korvel::AccessoryQueryEventArgs& args);

    // A section for each interface of the hub whose current accessory is of the type.
    void AddAccessoriesOfType(int type);
    ZToolButtonController* GetToolButtonController(const QUuid& id) const;
    // The hub's interface of the identifier, or null.
    Korvel::IInterface* FindConnectedInterface(const QUuid& id) const;
    // OnActivateToolWidget or OnDeActivateToolWidget on the section of the interface, or on every
    // section without one.
    void ActivatePanels(Korvel::IInterface* hardware);
    void DeactivatePanels(Korvel::IInterface* hardware);
    // Whether the hub's interface list still holds the section's interface.
    bool HasHardware(ZToolButtonController* button) const;
    void ExpandSection(ZToolButtonController* button);
    void CollapseSection(ZToolButtonController* button);
    void SetWarningIcon(bool on, ZToolButtonController* button);

    bool IsRecordingUndo() const { return mRecordUndo; }

    // The sections of the layout, in its order, as "instance" children of one "tool" element with
    // their interface and open state; the panel adds its own attributes (false: no panel of this tool).
    void SaveSections(QDomElement& element, const QString& toolName, const QString& instanceName,
        const QLayout* layout, const std::function<bool(QWidget* panel, QDomElement& instance)>& save);
    // Each saved section onto the panel of its interface, made while the interface is connected; the
    // panel reads its attributes (false: no panel of this tool), then the section opens as it was saved.
    void LoadSections(const QDomElement& element, const QString& toolName, const QString& instanceName,
        const std::function<bool(QWidget* panel, const QDomElement& instance)>& load);

protected:
    bool mRecordUndo = true;
    QMap<QUuid, ZToolButtonController*> mControllers;

private:
    // The section of the saved interface, made when the hub has that interface connected.
    QWidget* SectionForLoad(const QUuid& id, ZToolButtonController** button);
    // The section button of the event's interface when the event is about this tool's accessory type.
    ZToolButtonController* OwnSectionOf(const Korvel::IInterface* hardware, int type);
};
