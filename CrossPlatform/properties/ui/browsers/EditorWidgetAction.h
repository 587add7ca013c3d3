#pragma once
#include <QWidgetAction>

class QtBrowserItem;

// The tool-bar action of one entry of the tool-bar property browser: Qt asks it for a widget for every
// container it is added to (the tool bar, the tool bar's overflow menu), and it has the owning browser
// make the item's editor, or the visibility button when it has no item. It keeps the widgets it made in
// step with its tool tip, what's-this help and enabled state. Owned by the browser's tool bar; main
// thread.
class EditorWidgetAction : public QWidgetAction
{
    Q_OBJECT

public:
    // The item is null for the visibility button's action; the browser is the owning one.
    EditorWidgetAction(QObject* parent, QtBrowserItem* browserItem, QObject* ownerBrowser);

    QtBrowserItem* GetBrowserItem() const { return mBrowserItem; }
    // The item is going: later widgets are made for no item.
    void ForgetBrowserItem() { mBrowserItem = nullptr; }
    // Gives every widget made so far these texts and this enabled state.
    void ApplyToCreatedWidgets(const QString& toolTip, const QString& whatsThis, bool enabled);
    QList<QWidget*> CreatedWidgets() const { return createdWidgets(); }

protected:
    bool event(QEvent* event) override;
    QWidget* createWidget(QWidget* parent) override;
    void deleteWidget(QWidget* widget) override;

private:
    QtBrowserItem* mBrowserItem;
    QObject* mOwnerBrowser;
};
