/*
 * Hosts one tool-bar object controller and passes calls on to it or to its browser. SetObject ends
 * in SetObjects, which keeps the list and hands it to the controller. The visibility calls first
 * test the pointers they go through, and do nothing or give a default when one is null.
 */
#include "CrossPlatform/properties/ui/ZPropertyToolBar.h"
#include "CrossPlatform/properties/ui/browsers/ZToolBarPropertyBrowser.h"
#include "CrossPlatform/properties/ui/controllers/ZToolBarObjectController.h"

#include <QHBoxLayout>

ZPropertyToolBar::ZPropertyToolBar(const QPoint& position, bool hideVisibilityButton, QWidget* parent)
    : QWidget(parent, Qt::WindowFlags())
{
    setObjectName(QStringLiteral("ZPropertyToolBar"));
    setGeometry(QRect(position, size()));
    mController = new ZToolBarObjectController(this);
    mController->setContextMenuPolicy(Qt::NoContextMenu);
    mController->SetVisibilityButtonHidden(hideVisibilityButton);
    connect(mController, &ZToolBarObjectController::SignalMouseButtonPressed, this,
        &ZPropertyToolBar::SignalMouseButtonPressed);
    mLayout = new QHBoxLayout;
    mLayout->setObjectName(QStringLiteral("PropertyToolBarLayout"));
    mLayout->setContentsMargins(0, 0, 0, 0);
    mLayout->setSpacing(0);
    mLayout->addWidget(mController);
    setLayout(mLayout);
    setFocusPolicy(Qt::NoFocus);
}

ZPropertyToolBar::~ZPropertyToolBar()
{
    // Deleted by hand ahead of QWidget's own clean-up; a deleted child leaves its parent's list,
    // so nothing is deleted twice.
    delete mController;
    mController = nullptr;
    delete mLayout;
    mLayout = nullptr;
    mObjectEntries.clear();
}

void ZPropertyToolBar::SetObject(QObject* object, bool recordUndo)
{
    // The guarded pointer reads null once its object is gone, so a new object at the same address
    // is not mistaken for the old one.
    if (object == mObject)
        return;
    mObject = object;
    if (object)
        SetObjects({ ObjectEntry { object, recordUndo } });
}

// With several entries no single object is remembered, so a later SetObject on one of them is not
// taken for a repeat and shows it alone.
void ZPropertyToolBar::SetObjects(const QList<ObjectEntry>& objects)
{
    mObjectEntries = objects;
    if (objects.isEmpty())
        return;
    // The single object follows what is shown, so that a later SetObject compares with that.
    mObject = objects.size() == 1 ? objects.constFirst().object : nullptr;
    if (mController)
        mController->SetObjects(objects);
}

ZCheckListType ZPropertyToolBar::GetVisibilityState() const
{
    return mController ? mController->GetVisibilityState() : ZCheckListType();
}

void ZPropertyToolBar::SetVisibilityState(const ZCheckListType& state)
{
    if (mController && mController->GetToolBarBrowser())
        mController->GetToolBarBrowser()->SetVisibilityState(state);
}

bool ZPropertyToolBar::IsVisibilityButtonHidden() const
{
    return mController && mController->GetToolBarBrowser()
        && mController->GetToolBarBrowser()->IsVisibilityButtonHidden();
}

void ZPropertyToolBar::SetVisibilityButtonToolTip(const QString& toolTip)
{
    if (mController && mController->GetToolBarBrowser())
        mController->GetToolBarBrowser()->SetVisibilityButtonToolTip(toolTip);
}
