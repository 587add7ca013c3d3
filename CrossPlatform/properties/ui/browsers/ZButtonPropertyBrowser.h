#pragma once
#include "CrossPlatform/properties/ui/controllers/ZBrowserObjectController.h"

class QScrollArea;
class QVBoxLayout;
class QtButtonPropertyBrowser;

// The property panel as a grid of labels and editors with group buttons (the button browser,
// "qtButtonPropertyBrowser"), in a frame inside a scroll area, its buttons kept at the top. Every
// top-level group is open after the objects are set. The only browser controller that also shows
// command properties, as command buttons. Main thread.
class ZButtonPropertyBrowser : public ZBrowserObjectController
{
    Q_OBJECT

public:
    explicit ZButtonPropertyBrowser(QWidget* parent = nullptr);
    ~ZButtonPropertyBrowser() override;

    // The base's, then every top-level group open and the scroll area fitted to the browser.
    void SetObjects(const QList<ObjectEntry>& objects) override;
    void SetObject(QObject* object, bool recordUndo) override;

    QtButtonPropertyBrowser* GetButtonBrowser() const { return mButtonBrowser; }
    QScrollArea* GetScrollArea() const { return mScrollArea; }

protected:
    // The base's factories, then the command buttons' factory.
    void CreateEditorFactories() override;
    void UnsetEditorFactories() override;

    QScrollArea* mScrollArea = nullptr;
    QVBoxLayout* mMainLayout = nullptr;
    QtButtonPropertyBrowser* mButtonBrowser = nullptr;

private:
    void ExpandAndFit();
};
