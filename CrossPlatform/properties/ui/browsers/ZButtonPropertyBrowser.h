#pragma once
#include "CrossPlatform/properties/ui/controllers/ZBrowserObjectController.h"

class QScrollArea;
class QVBoxLayout;
class QtButtonPropertyBrowser;

// The property panel as a grid of labels and editors with group buttons (the button browser,
// "qtButtonPropertyBrowser"), in a frame inside a scroll area, its buttons kept at the top. Every
// top-level group is open after the objects are set. The only browser controller that also shows
// command properties, as command buttons. The scroll area pans with two fingers as any does; objects
// set while the panel is hidden are laid in without the pan gesture watching every event of the rows,
// which it watches again from the panel's showing. Main thread.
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
    void showEvent(QShowEvent* event) override;

    QScrollArea* mScrollArea = nullptr;
    QVBoxLayout* mMainLayout = nullptr;
    QtButtonPropertyBrowser* mButtonBrowser = nullptr;

private:
    void ExpandAndFit();
    void SetPanGesture(bool grabbed);

    bool mPanGrabbed = true;
};
