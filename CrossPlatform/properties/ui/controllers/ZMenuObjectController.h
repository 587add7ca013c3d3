#pragma once
#include "CrossPlatform/properties/ui/controllers/ZObjectController.h"

#include <QIcon>
#include <QMap>

class ZMenuPropertyBrowser;

// The object controller of the property context menu (facing 4): managers and editor factories for
// the six value types a menu can offer (switches, colours, commands, choices, tick lists and fonts),
// one item per property and object with no sharing between objects, added at once in order without
// categories, and a menu browser that turns each item into an action of the parent menu. Whatever an
// object announces is shown at once, not after a posted refresh, while the menu is open; a closed menu
// only notes it and refreshes when it opens. Owns its managers, factories and its
// browser widget; the objects are not owned. Main thread.
class ZMenuObjectController : public ZObjectController
{
    Q_OBJECT

public:
    // The parent is the menu that the browser fills.
    explicit ZMenuObjectController(QWidget* parent = nullptr);
    ~ZMenuObjectController() override;

    ZMenuPropertyBrowser* GetMenuBrowser() const { return mMenuBrowser; }

    // The items are made from the objects' values now: nothing noted while closed is due any more.
    void SetObjects(const QList<ObjectEntry>& objects) override;
    void ClearObjects() override;

signals:
    // Declared for list icons; the items build those from their own metadata.
    void SignalSetEnumIcons(QtProperty* property, QMap<int, QIcon> icons);

protected slots:
    void SlotUpdateProperties(bool metaData) override;
    // Lets go of every object and entry: an object often goes down with another one shown beside it
    // (a display inside its frame), which a rebuild from the others would read half destroyed.
    void SlotObjectDeleted(QObject* object) override;

protected:
    void CreateEditorFactories() override;
    void UnsetEditorFactories() override;
    void ConnectObjectSignals(const QMetaObject* metaObject, QObject* object) override;
    QtProperty* CreatePropertyFor(const PropertyRef& ref) override;

private:
    // What the objects announced while the menu was closed, read again as it opens.
    void RefreshIfStale();
    void ForgetStale();

    ZMenuPropertyBrowser* mMenuBrowser = nullptr;
    bool mStale = false;
    bool mStaleMetaData = false;
};
