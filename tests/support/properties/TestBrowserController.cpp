#include "tests/support/properties/TestBrowserController.h"
#include "tests/support/properties/DemoObject.h"
#include "tests/support/properties/RecordingPropertyBrowser.h"

TestBrowserController::TestBrowserController(QWidget* parent)
    : ZBrowserObjectController(parent)
{
    DemoObject::RegisterValueTypes();
    mBrowser = new RecordingPropertyBrowser(this);
    CreateEditorFactories();
}

TestBrowserController::~TestBrowserController()
{
    UnsetEditorFactories();
}

RecordingPropertyBrowser* TestBrowserController::Browser() const
{
    return static_cast<RecordingPropertyBrowser*>(mBrowser);
}

QStringList TestBrowserController::Rows() const
{
    return Browser()->Rows();
}

QtProperty* TestBrowserController::Item(const QString& path) const
{
    return Browser()->Find(path);
}

QWidget* TestBrowserController::OpenEditor(const QString& path) const
{
    return Browser()->OpenEditor(path);
}
