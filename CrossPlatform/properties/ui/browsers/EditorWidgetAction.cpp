#include "CrossPlatform/properties/ui/browsers/EditorWidgetAction.h"
#include "CrossPlatform/properties/ui/browsers/ZToolBarPropertyBrowser.h"

#include <QEvent>
#include <QWidget>

namespace {

void ApplyTo(QWidget* widget, const QString& toolTip, const QString& whatsThis, bool enabled)
{
    // A tool tip set again, even the same, is a change event the widget and its style answer; the
    // action tells its widgets of every change of its own, most of them not of these texts.
    if (widget->toolTip() != toolTip)
        widget->setToolTip(toolTip);
    if (widget->whatsThis() != whatsThis)
        widget->setWhatsThis(whatsThis);
    widget->setEnabled(enabled);
}

} // namespace

EditorWidgetAction::EditorWidgetAction(QObject* parent, QtBrowserItem* browserItem, QObject* ownerBrowser)
    : QWidgetAction(parent)
    , mBrowserItem(browserItem)
    , mOwnerBrowser(ownerBrowser)
{
}

void EditorWidgetAction::ApplyToCreatedWidgets(const QString& toolTip, const QString& whatsThis, bool enabled)
{
    for (QWidget* widget : createdWidgets())
        ApplyTo(widget, toolTip, whatsThis, enabled);
}

bool EditorWidgetAction::event(QEvent* event)
{
    if (event->type() == QEvent::ActionChanged) {
        if (QWidget* widget = defaultWidget())
            ApplyTo(widget, toolTip(), whatsThis(), isEnabled());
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
