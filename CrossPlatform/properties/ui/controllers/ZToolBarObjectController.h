#pragma once
#include "CrossPlatform/properties/ZCheckListType.h"
#include "CrossPlatform/properties/ui/controllers/ZObjectController.h"

class QHBoxLayout;
class ZToolBarPropertyBrowser;

// The object controller of a display's property tool bar (facing 2): a manager and a tool-button
// editor for each value type a tool bar edits, and every property of every object as an entry of its
// own in a tool-bar browser, never shared between objects and never grouped by category. An object may
// choose which grouping of its properties the tool bar shows with "SwitchGrouping(int)"; after every
// rebuild only the ungrouped ones show. The managers, factories and browser are its children; the
// observed objects are not owned. Main thread.
class ZToolBarObjectController : public ZObjectController
{
    Q_OBJECT

public:
    explicit ZToolBarObjectController(QWidget* parent = nullptr);
    ~ZToolBarObjectController() override;

    // Rebuilds, then shows only the ungrouped entries.
    void SetObjects(const QList<ObjectEntry>& objects) override;
    // Nothing when the object is shown already with the same flag.
    void SetObject(QObject* object, bool recordUndo) override;
    void ClearObjects() override;

    // Empty without a browser.
    ZCheckListType GetVisibilityState() const;
    bool IsVisibilityButtonHidden() const;
    void SetVisibilityButtonHidden(bool hidden);
    // May be null.
    ZToolBarPropertyBrowser* GetToolBarBrowser() const { return mToolBarBrowser; }

signals:
    void SignalMouseButtonPressed();

public slots:
    void SlotSwitchGrouping(int groupingId);

protected:
    void showEvent(QShowEvent* event) override;
    void CreateEditorFactories() override;
    void UnsetEditorFactories() override;
    void ConnectObjectSignals(const QMetaObject* metaObject, QObject* object) override;
    QtProperty* CreatePropertyFor(const PropertyRef& ref) override;

private slots:
    // The announcements that name a property: the name may live only as long as the signal, so it is
    // copied here, at once, and the refresh follows from the event loop with the copy.
    void SlotRelayUpdateProperty(QObject* object, const char* propertyName, bool updateMetaData);
    void SlotRelayReinitializePropertyUI(QObject* object, const char* propertyName, bool updateMetaData);

private:
    using AnnouncementHandler = void (ZObjectController::*)(QObject*, const char*, bool);
    // Copies the name and has the handler run from the event loop, while the object lives.
    void QueueAnnouncement(
        QObject* object, const char* propertyName, bool updateMetaData, AnnouncementHandler handler);
    void DisconnectToolBarSignals(QObject* object);
    // The value types in the order their factories are bound.
    static QList<int> FactoryTypes();

    ZToolBarPropertyBrowser* mToolBarBrowser = nullptr;
    QHBoxLayout* mLayout = nullptr;
};
