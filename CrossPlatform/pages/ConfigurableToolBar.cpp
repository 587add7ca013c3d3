#include "CrossPlatform/pages/ConfigurableToolBar.h"
#include "CrossPlatform/pages/CloseConfigurableToolBar.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"

#include <QDomElement>
#include <QHBoxLayout>
#include <QToolButton>

ConfigurableToolBar::ConfigurableToolBar(int kindTextId, QWidget* parent)
    : QFrame(parent)
    , mKindTextId(kindTextId)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    mCloseButton = new QToolButton(this);
    mCloseButton->setObjectName(QStringLiteral("CloseButton"));
    mCloseButton->setText(QStringLiteral("x"));
    layout->addWidget(mCloseButton, 0, Qt::AlignTop | Qt::AlignRight);
}

ConfigurableToolBar::~ConfigurableToolBar() = default;

void ConfigurableToolBar::SetClosed(bool closed, bool undoable)
{
    if (undoable) {
        ZUndoStack::Instance()->Push(new CloseConfigurableToolBar(this, closed));
        return;
    }
    mClosed = closed;
    emit SignalClosedStatusChanged(closed);
    setVisible(!closed);
}

void ConfigurableToolBar::SetLocked(bool lock)
{
    mLocked = lock;
    mCloseButton->setVisible(!lock);
}

void ConfigurableToolBar::Save(QDomElement& element)
{
    element.setAttribute(QStringLiteral("Closed"), mClosed ? 1 : 0);
}

void ConfigurableToolBar::Load(QDomElement& element)
{
    bool ok = false;
    const int closed = element.attribute(QStringLiteral("Closed")).toInt(&ok);
    if (ok)
        SetClosed(closed != 0, false);
}
