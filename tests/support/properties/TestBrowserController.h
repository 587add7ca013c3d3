#pragma once
#include "CrossPlatform/properties/ui/controllers/ZBrowserObjectController.h"

class RecordingPropertyBrowser;

// The browser object controller over the recording browser, as a concrete browser kind sets it up:
// the browser first, then the editor factories, unset again before the browser goes. Tests reach the
// controller's state through it. Main thread.
class TestBrowserController : public ZBrowserObjectController
{
    Q_OBJECT

public:
    explicit TestBrowserController(QWidget* parent = nullptr);
    ~TestBrowserController() override;

    RecordingPropertyBrowser* Browser() const;
    QStringList Rows() const;
    QtProperty* Item(const QString& path) const;
    // An editor for the row at the path, made by the factory set for its manager; null when none.
    QWidget* OpenEditor(const QString& path) const;
    QtAbstractPropertyManager* ManagerOf(int userType) const { return mManagers.value(userType); }
    QList<QtProperty*> CategoryGroups() const { return mCategoryGroups.values(); }

    using ZBrowserObjectController::CreateEditorFactories;
    using ZBrowserObjectController::UnsetEditorFactories;
};
