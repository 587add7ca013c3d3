/*
 * Stacks a header button over its content in a column without margins; the layout makes both
 * widgets children of the panel, which deletes them with itself.
 */
#include "CrossPlatform/outputs/ExpandableWidget.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButtonControllerWithIcon.h"

#include <QVBoxLayout>

ExpandableWidget::ExpandableWidget(ZToolButtonControllerWithIcon* button, QWidget* content, QWidget* parent)
    : QFrame(parent)
    , mButton(button)
    , mContent(content)
{
    setObjectName(QStringLiteral("ExpansionPortExpandableWidget"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(button);
    layout->addWidget(content);
}
