#include "CrossPlatform/properties/ui/browsers/EditorWidgetAction.h"
#include "CrossPlatform/properties/ui/browsers/ZToolBarPropertyBrowser.h"

#include <QEvent>
#include <QWidget>

EditorWidgetAction::EditorWidgetAction(QObject* parent, QtBrowserItem* browserItem, QObject* ownerBrowser)
    : QWidgetAction(parent)
    , mBrowserItem(browserItem)
    , mOwnerBrowser(ownerBrowser)
{
}

void EditorWidgetAction::ApplyToCreatedWidgets(const QString& toolTip, const QString& whatsThis, bool enabled)
{
    for (QWidget* widget : createdWidgets()) {
        widget->setToolTip(toolTip);
        widget->setWhatsThis(whatsThis);
        widget->setEnabled(enabled);
    }
}

bool EditorWidgetAction::event(QEvent* event)
{
    if (event->type() == QEvent::ActionChanged) {
        if (QWidget* widget = defaultWidget()) {
            widget->setToolTip(toolTip());
            widget->setWhatsThis(whatsThis());
            widget->setEnabled(isEnabled());
        }
        ApplyToCreatedWidgets(toolTip(), whatsThis(), isEnabled());
    }
    return QWidgetAction::event(event);
}

QWidget* EditorWidgetAction::createWidget(QWidget* parent)
{
    auto* browser = qobject_cast<ZToolBarPropertyBrowser*>(mOwnerBrowser);
    if (!browser)
        return nullptr;
    QWidget* widget = mBrowserItem ? browser->CreateEditorWidget(mBrowserItem, parent)
                                   : browser->CreateVisibilityButton(parent);
    if (widget) {
        widget->setVisible(isVisible());
        widget->setEnabled(isEnabled());
    }
    return widget;
}

void EditorWidgetAction::deleteWidget(QWidget* widget)
{
    // Hidden and deleted once control is back in the event loop: the editor may be running a dialog or
    // menu of its own just now.
    QWidgetAction::deleteWidget(widget);
}
