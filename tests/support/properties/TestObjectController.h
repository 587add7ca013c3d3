#pragma once
#include "CrossPlatform/properties/ui/controllers/ZObjectController.h"

class RecordingPropertyBrowser;
class ZPropertyManagerBase;

// A concrete object controller of a chosen kind for tests and benchmarks: the managers that the
// panels' browser controller has for the value types the demo object uses, a command manager, a
// recording browser, editor factories that are only counted, and the observed objects' protocol
// signals connected directly. Tests reach the base's state through it. Main thread.
class TestObjectController : public ZObjectController
{
    Q_OBJECT

public:
    explicit TestObjectController(int kind = 1, QWidget* parent = nullptr);
    ~TestObjectController() override;

    RecordingPropertyBrowser* Browser() const;
    QStringList Rows() const;
    // The item at the path of a row, null when none.
    QtProperty* Item(const QString& path) const;
    ZPropertyManagerBase* ManagerOf(int userType) const;
    // Edits the item at the path as an editor does, through its manager; false without such an item.
    bool Edit(const QString& path, const QVariant& value);

    bool HasSharedItems() const { return mSharedItems; }
    bool IsUpdatePending() const { return mUpdatePending; }
    int ReferenceCount(QtProperty* item) const { return mRefsByItem.count(item); }

    int mFactoriesCreated = 0;
    int mFactoriesUnset = 0;

protected:
    void CreateEditorFactories() override { ++mFactoriesCreated; }
    void UnsetEditorFactories() override { ++mFactoriesUnset; }
    void ConnectObjectSignals(const QMetaObject* metaObject, QObject* object) override;
};
