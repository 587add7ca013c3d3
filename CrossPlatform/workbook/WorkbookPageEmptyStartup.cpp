#include "CrossPlatform/workbook/WorkbookPageEmptyStartup.h"

#include "framework/core/language/ZResourceManager.h"

#include <QGraphicsScene>
#include <QGraphicsSceneDragDropEvent>
#include <QMimeData>
#include <QPainter>

namespace {

constexpr int MasterPageText = 13236;
constexpr int MasterPageDetailText = 13237;
constexpr int TemplateHeaderText = 13298;
constexpr double InsetFraction = 0.02;
constexpr double HeaderGapFraction = 0.04;

} // namespace

WorkbookPageEmptyStartup::WorkbookPageEmptyStartup(QGraphicsScene* scene, bool masterPage)
    : mRect(scene ? scene->sceneRect() : QRectF())
    , mMasterPage(masterPage)
{
    setAcceptHoverEvents(true);
    setAcceptDrops(true);
    setFlag(ItemClipsChildrenToShape);
    mHeaderText = masterPage ? ZResourceManager::GetString(MasterPageText) + QStringLiteral("\n\n")
            + ZResourceManager::GetString(MasterPageDetailText)
                             : ZResourceManager::GetString(TemplateHeaderText);
    if (scene)
        connect(
            scene, &QGraphicsScene::sceneRectChanged, this, &WorkbookPageEmptyStartup::OnSceneRectChanged);
}

void WorkbookPageEmptyStartup::ShowEntryForm()
{
    mEntryForm = true;
    UpdateStartUp();
}

void WorkbookPageEmptyStartup::ShowTemplateForm()
{
    mEntryForm = false;
    UpdateStartUp();
}

void WorkbookPageEmptyStartup::SetHidden(bool hidden)
{
    if (hidden == mHidden)
        return;
    mHidden = hidden;
    setVisible(!hidden && HasContent());
}

void WorkbookPageEmptyStartup::SetVisibleUnlessHidden(bool visible)
{
    setVisible(visible && !mHidden);
}

bool WorkbookPageEmptyStartup::HasContent() const
{
    return mShowHeader && !mHidden;
}

bool WorkbookPageEmptyStartup::IsDataTokenDrag(const QGraphicsSceneDragDropEvent* event)
{
    return event && event->mimeData() && event->mimeData()->hasFormat(QStringLiteral("ZDataToken"));
}

QRectF WorkbookPageEmptyStartup::boundingRect() const
{
    return mRect;
}

QRectF WorkbookPageEmptyStartup::InsetSceneRect() const
{
    return mRect.adjusted(mRect.width() * InsetFraction, mRect.height() * InsetFraction,
        -mRect.width() * InsetFraction, -mRect.height() * InsetFraction);
}

void WorkbookPageEmptyStartup::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!mShowHeader || mHeaderText.isEmpty())
        return;
    const QRectF inset = InsetSceneRect();
    const QRectF header(inset.left(), inset.top() + inset.height() * HeaderGapFraction, inset.width(),
        inset.height() * (1.0 - 2 * HeaderGapFraction));
    painter->setPen(Qt::darkGray);
    painter->drawText(header, int(Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap), mHeaderText);
}

void WorkbookPageEmptyStartup::OnSceneRectChanged(const QRectF& newRect)
{
    prepareGeometryChange();
    mRect = newRect;
    if (!mMasterPage)
        UpdateStartUp();
}

void WorkbookPageEmptyStartup::UpdateStartUp()
{
    update();
}

void WorkbookPageEmptyStartup::dragEnterEvent(QGraphicsSceneDragDropEvent* event)
{
    event->setAccepted(IsDataTokenDrag(event));
}

void WorkbookPageEmptyStartup::dragLeaveEvent(QGraphicsSceneDragDropEvent*)
{
}

void WorkbookPageEmptyStartup::dragMoveEvent(QGraphicsSceneDragDropEvent* event)
{
    event->accept();
}

void WorkbookPageEmptyStartup::dropEvent(QGraphicsSceneDragDropEvent* event)
{
    event->accept();
}
