#include "CrossPlatform/properties/ui/browsers/ZButtonPropertyBrowser.h"
#include "CrossPlatform/properties/ZCommand.h"
#include "CrossPlatform/properties/managers/ZCommandPropertyManager.h"
#include "CrossPlatform/properties/ui/browsers/QtButtonPropertyBrowser.h"
#include "CrossPlatform/properties/ui/editors/ZCommandButton.h"
#include "CrossPlatform/properties/ui/factories/ZEditorFactoryTemplate.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZRTLScroller.h"

#include <QApplication>
#include <QFrame>
#include <QScrollArea>
#include <QSpacerItem>
#include <QVBoxLayout>

ZButtonPropertyBrowser::ZButtonPropertyBrowser(QWidget* parent)
    : ZBrowserObjectController(parent)
{
    setObjectName(QStringLiteral("ZButtonPropertyBrowser"));
    auto* commands = new ZCommandPropertyManager(this);
    AddManager(qMetaTypeId<ZCommand>(), commands);

    mButtonBrowser = new QtButtonPropertyBrowser(this);
    mButtonBrowser->setObjectName(QStringLiteral("qtButtonPropertyBrowser"));
    mButtonBrowser->setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding));

    // The spacer below keeps the buttons at the top when they are few.
    auto* frame = new QFrame();
    frame->setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding));
    auto* frameLayout = new QVBoxLayout();
    frameLayout->setSpacing(0);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->addWidget(mButtonBrowser);
    frameLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Expanding));
    frame->setLayout(frameLayout);

    mScrollArea = new QScrollArea(this);
    mScrollArea->setWidgetResizable(true);
    mScrollArea->setWidget(frame);
    mScrollArea->setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding));
    if (QApplication::layoutDirection() == Qt::RightToLeft)
        mScrollArea->setHorizontalScrollBar(new ZRTLScroller());

    mMainLayout = new QVBoxLayout();
    mMainLayout->setObjectName(QStringLiteral("verticalLayout"));
    mMainLayout->setContentsMargins(0, 0, 0, 0);
    mMainLayout->setSpacing(0);
    mMainLayout->addWidget(mScrollArea);
    setLayout(mMainLayout);

    mBrowser = mButtonBrowser;
    CreateEditorFactories();
}

ZButtonPropertyBrowser::~ZButtonPropertyBrowser()
{
    // The rows go all at once while the editors' factories are still set; the managers' own clearing,
    // in their order, would move the rows below each one it removes.
    SetPanGesture(false);
    if (mButtonBrowser)
        mButtonBrowser->clearAtOnce();
    UnsetEditorFactories();
}

void ZButtonPropertyBrowser::CreateEditorFactories()
{
    ZBrowserObjectController::CreateEditorFactories();
    if (!mButtonBrowser)
        return;
    auto* manager = dynamic_cast<ZCommandPropertyManager*>(mManagers.value(qMetaTypeId<ZCommand>()));
    if (!manager)
        return;
    auto* factory = new ZEditorFactoryTemplate<ZCommandPropertyManager, ZCommandButton, ZCommand>(this);
    mButtonBrowser->setFactoryForManager(manager, factory);
}

void ZButtonPropertyBrowser::UnsetEditorFactories()
{
    ZBrowserObjectController::UnsetEditorFactories();
    if (mButtonBrowser && mManagers.contains(qMetaTypeId<ZCommand>()))
        mButtonBrowser->unsetFactoryForManager(mManagers.value(qMetaTypeId<ZCommand>()));
}

void ZButtonPropertyBrowser::SetObjects(const QList<ObjectEntry>& objects)
{
    if (!isVisible())
        SetPanGesture(false);
    ZBrowserObjectController::SetObjects(objects);
    ExpandAndFit();
}

void ZButtonPropertyBrowser::SetObject(QObject* object, bool recordUndo)
{
    if (!isVisible())
        SetPanGesture(false);
    ZBrowserObjectController::SetObject(object, recordUndo);
    ExpandAndFit();
}

void ZButtonPropertyBrowser::showEvent(QShowEvent* event)
{
    // Sent after every row is shown and before any touch can come.
    SetPanGesture(true);
    ZBrowserObjectController::showEvent(event);
}

// A grabbed gesture runs its recogniser on every event of every widget inside the viewport, a few
// thousand while a hidden panel's rows are made, shown for the first time and taken down; a hidden
// panel cannot be touched.
void ZButtonPropertyBrowser::SetPanGesture(bool grabbed)
{
    if (!mScrollArea || grabbed == mPanGrabbed)
        return;
    mPanGrabbed = grabbed;
    if (grabbed)
        mScrollArea->viewport()->grabGesture(Qt::PanGesture);
    else
        mScrollArea->viewport()->ungrabGesture(Qt::PanGesture);
}

void ZButtonPropertyBrowser::ExpandAndFit()
{
    if (!mButtonBrowser || !mScrollArea)
        return;
    for (QtBrowserItem* item : mButtonBrowser->topLevelItems())
        mButtonBrowser->setExpanded(item, true);
    mScrollArea->resize(mButtonBrowser->sizeHint());
}
