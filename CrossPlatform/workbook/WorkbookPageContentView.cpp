#include "CrossPlatform/workbook/WorkbookPageContentView.h"
#include "CrossPlatform/calibration/CalibrationDisplayContainer.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "CrossPlatform/workbook/WorkbookItem.h"
#include "CrossPlatform/workbook/WorkbookPage.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "CrossPlatform/workbook/WorkbookPageSceneCover.h"
#include "CrossPlatform/workbook/WorkbookSceneGeometry.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphicsButton.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextButton.h"
#include "_OrvikGUILib/CrossPlatform/widgets/pagekit/IEmbeddableContent.h"
#include "framework/core/geometry/GeometryHelpers.h"

#include <QDomElement>
#include <QDropEvent>
#include <QGraphicsProxyWidget>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

double ClampedPageSide(double side)
{
    if (!std::isfinite(side) || side < 1)
        return 1;
    return std::min(side, WorkbookPageContentView::MaxPageSide);
}

QSizeF SizeFromHeight(double height, double ratio)
{
    const double h = std::trunc(ClampedPageSide(height));
    return QSizeF(std::trunc(ClampedPageSide(h * ratio)), h);
}

// Every workbook item without selection and with its tool bar unpinned while the page is drawn for
// a picture or a printer, and the page without the guides a drop or a drag leaves; put back afterwards
// unless items came or went meanwhile.
class HiddenItemDecorations
{
public:
    explicit HiddenItemDecorations(WorkbookPageContentScene* scene)
        : mScene(scene)
        , mGuides(scene->IsGuidesActive())
    {
        scene->SetGuidesActive(false);
        for (WorkbookItem* item : scene->GetItems(Qt::AscendingOrder)) {
            mStates.append({ item->GetFloatingToolBar(), item->isSelected() });
            item->setSelected(false);
            item->SetFloatingToolBar(false);
        }
    }
    ~HiddenItemDecorations()
    {
        mScene->SetGuidesActive(mGuides);
        const QList<WorkbookItem*> items = mScene->GetItems(Qt::AscendingOrder);
        if (items.size() != mStates.size())
            return;
        for (int i = 0; i < items.size(); ++i) {
            items[i]->SetFloatingToolBar(mStates[i].first);
            items[i]->setSelected(mStates[i].second);
        }
    }
    HiddenItemDecorations(const HiddenItemDecorations&) = delete;
    HiddenItemDecorations& operator=(const HiddenItemDecorations&) = delete;

private:
    WorkbookPageContentScene* mScene;
    bool mGuides;
    QList<QPair<bool, bool>> mStates;
};

// The controls a person clicks on the screen (buttons, scroll bars and the other embedded widgets),
// hidden while the page prints and shown again afterwards: a hand-out shows the displays' content.
// Embedded widgets would also spoil what is recorded after them for the sheet. So are the page's covers
// (the line a pointer over a gutter shows, the drop targets): they belong to the screen.
class HiddenControls
{
public:
    explicit HiddenControls(QGraphicsScene* scene)
    {
        for (QGraphicsItem* item : scene->items()) {
            if (dynamic_cast<WorkbookPageSceneCover*>(item) && item->isVisible()) {
                mCovers.append(item);
                item->hide();
                continue;
            }
            QGraphicsObject* object = item->toGraphicsObject();
            const bool control = qobject_cast<QGraphicsProxyWidget*>(object)
                || qobject_cast<ZTextButton*>(object) || qobject_cast<ZGraphicsButton*>(object);
            if (control && item->isVisible()) {
                mHidden.append(object);
                item->hide();
            }
        }
    }
    ~HiddenControls()
    {
        for (QGraphicsItem* cover : qAsConst(mCovers))
            cover->show();
        for (const QPointer<QGraphicsObject>& object : qAsConst(mHidden)) {
            if (object)
                object->show();
        }
    }
    HiddenControls(const HiddenControls&) = delete;
    HiddenControls& operator=(const HiddenControls&) = delete;

private:
    QList<QPointer<QGraphicsObject>> mHidden;
    // Covers last as long as their scene.
    QList<QGraphicsItem*> mCovers;
};

// Every display of the page told that it prints, for as long as the page is drawn for a sheet: a graph's
// legend then lists all its runs rather than the rows scrolled into view. Told again afterwards unless
// displays came or went meanwhile. A display of a page not shown since a run first takes the run as the
// page's showing would: the sheet shows what the page shows.
class PrintedContents
{
public:
    explicit PrintedContents(WorkbookPageContentScene* scene)
        : mScene(scene)
    {
        for (WorkbookItem* item : scene->GetItems(Qt::AscendingOrder)) {
            item->TakeMissedDataSets();
            if (IEmbeddableContent* content = item->GetContent()) {
                content->BeginPrint();
                mPrinted << item;
            }
        }
    }
    ~PrintedContents()
    {
        const QList<WorkbookItem*> items = mScene->GetItems(Qt::AscendingOrder);
        for (WorkbookItem* item : mPrinted) {
            IEmbeddableContent* content = items.contains(item) ? item->GetContent() : nullptr;
            if (content)
                content->EndPrint();
        }
    }
    PrintedContents(const PrintedContents&) = delete;
    PrintedContents& operator=(const PrintedContents&) = delete;

private:
    WorkbookPageContentScene* mScene;
    QList<WorkbookItem*> mPrinted;
};

// A display's text whose font gives no size of its own is drawn at the size of the device's font: on the
// screen that of the page's view. The sheet's drawing is given the same, or its texts come out larger than
// the room the page gives them (the application's font is not the view's).
void TakeTheScreensFonts(QPainter& painter, const QWidget* viewport)
{
    if (!viewport)
        return;
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    painter.initFrom(viewport);
    QT_WARNING_POP
}

// Renders the whole region into the target without the sheet's shadow and border; the scene's own
// look comes back afterwards.
void RenderPlainScene(WorkbookPageContentScene* scene, QPainter* painter, const QRectF& target,
    const QRectF& source, bool restoredLook)
{
    scene->SetDrawShadow(false);
    scene->SetOpaqueSheet(false);
    scene->render(painter, target, source, Qt::KeepAspectRatio);
    scene->SetDrawShadow(restoredLook);
    scene->SetOpaqueSheet(restoredLook);
}

// The same for a printer. The region is recorded at the screen's resolution first and replayed scaled
// onto the sheet: drawn straight at the printer's resolution, fonts sized in points would come out that
// resolution's times too large, and embedded widgets would not print at all.
void PrintPlainScene(WorkbookPageContentScene* scene, QPainter* painter, const QRectF& target,
    const QRectF& source, bool restoredLook, const QWidget* viewport)
{
    if (source.isEmpty() || target.isEmpty())
        return;
    QPicture picture;
    QPainter recorder(&picture);
    TakeTheScreensFonts(recorder, viewport);
    recorder.setRenderHints(painter->renderHints());
    scene->SetDrawShadow(false);
    scene->SetOpaqueSheet(false);
    scene->render(&recorder, QRectF(QPointF(), source.size()), source, Qt::IgnoreAspectRatio);
    scene->SetDrawShadow(restoredLook);
    scene->SetOpaqueSheet(restoredLook);
    recorder.end();
    const double scale = std::min(target.width() / source.width(), target.height() / source.height());
    const QSizeF drawn = source.size() * scale;
    QPaintDevice* device = painter->device();
    painter->save();
    painter->translate(target.x() + (target.width() - drawn.width()) / 2,
        target.y() + (target.height() - drawn.height()) / 2);
    // One page unit beyond the page on each side, so that the page's frame prints whole.
    painter->setClipRect(QRectF(QPointF(), drawn).adjusted(-scale, -scale, scale, scale), Qt::IntersectClip);
    // The replay scales by the printer's resolution over the picture's itself.
    painter->scale(scale * picture.logicalDpiX() / device->logicalDpiX(),
        scale * picture.logicalDpiY() / device->logicalDpiY());
    painter->drawPicture(QPointF(), picture);
    painter->restore();
}

QImage WhitePageImage(const QSize& size, QPainter& painter)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    painter.begin(&image);
    painter.setRenderHints(
        QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    return image;
}

} // namespace

QSizeF WorkbookPageContentView::PageSizeForFormat(
    int format, const QSize& workbookSize, const QSize& viewSize, const QSizeF& customSize)
{
    const double availableHeight = double(workbookSize.height()) - FrameHeight;
    switch (format) {
    case 0: {
        const double ratio
            = availableHeight > 0 ? (double(workbookSize.width()) - FrameWidth) / availableHeight : 1.0;
        return SizeFromHeight(availableHeight, ratio > 0 ? ratio : 1.0);
    }
    case 1:
        return SizeFromHeight(availableHeight, 16.0 / 9.0);
    case 2:
        return SizeFromHeight(availableHeight, 4.0 / 3.0);
    case 3:
        return SizeFromHeight(availableHeight, 22.0 / 17.0);
    case 4:
        return QSizeF(ClampedPageSide(viewSize.width()), ClampedPageSide(viewSize.height()));
    case 5:
        return QSizeF(ClampedPageSide(customSize.width()), ClampedPageSide(customSize.height()));
    default:
        return SizeFromHeight(availableHeight, 1.0);
    }
}

WorkbookPageContentView::WorkbookPageContentView(QWidget* parent)
    : QGraphicsView(parent)
    , mPage(qobject_cast<WorkbookPage*>(parent))
{
    setAttribute(Qt::WA_NoSystemBackground);
    const QSizeF size = GetPageSize();
    setSceneRect(0, 0, size.width(), size.height());
    setAcceptDrops(true);
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setDragMode(QGraphicsView::NoDrag);
    setRubberBandSelectionMode(Qt::ContainsItemBoundingRect);
    viewport()->unsetCursor();
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    setOptimizationFlag(QGraphicsView::DontSavePainterState);
    setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
}

WorkbookPageContentView::~WorkbookPageContentView()
{
    clearFocus();
    ZViewSceneTransformer::Detach(this, this);
}

WorkbookPageContentScene* WorkbookPageContentView::GetScene() const
{
    return mScene;
}

int WorkbookPageContentView::GetPageFormat() const
{
    const Workbook* workbook = mPage ? mPage->GetWorkbook() : nullptr;
    return workbook ? workbook->GetPageFormat() : 4;
}

QSizeF WorkbookPageContentView::GetPageSize() const
{
    const int format = GetPageFormat();
    const Workbook* workbook = mPage ? mPage->GetWorkbook() : nullptr;
    const QSizeF custom = mPage ? QSizeF(mPage->GetPageWidth(), mPage->GetPageHeight()) : QSizeF();
    QSize workbookSize = workbook ? workbook->size() : QSize();
    // A workbook not laid out yet (an experiment opened as the program starts) would give a page of
    // nearly no size that later fitting only magnifies: it measures by the desktop instead.
    if (workbook && !IsWorkbookLaidOut())
        workbookSize = Workbook::DesktopArea().size();
    const QSizeF size = PageSizeForFormat(format, workbookSize, this->size(), custom);
    if (format == 5)
        return size;
    // Half the grid, so that a fitted page loses at most a sliver.
    const double step = (mScene ? mScene->GetGridStep() : 5.0) / 2;
    return QSizeF(std::max(step, WorkbookSceneGeometry::SnapValue(size.width(), step, true)),
        std::max(step, WorkbookSceneGeometry::SnapValue(size.height(), step, true)));
}

WorkbookPageContentScene* WorkbookPageContentView::CreateScene()
{
    mScene = new WorkbookPageContentScene(mPage, mPage && mPage->IsMasterPage(), this);
    SetSceneSize(false);
    setScene(mScene);
    connect(mScene, &WorkbookPageContentScene::SignalItemAdded, this, &WorkbookPageContentView::SlotItemAdded,
        Qt::UniqueConnection);
    ApplyMasterLook();
    FitSceneInView();
    return mScene;
}

WorkbookPageContentScene* WorkbookPageContentView::EnsureScene()
{
    return mScene ? mScene.data() : CreateScene();
}

bool WorkbookPageContentView::IsWorkbookLaidOut() const
{
    const Workbook* workbook = mPage ? mPage->GetWorkbook() : nullptr;
    return workbook && workbook->height() > FrameHeight;
}

void WorkbookPageContentView::RefitMeasuredPage()
{
    if (!mScene || !mMeasuredByDesktop || !IsWorkbookLaidOut())
        return;
    // Snapped now even when the size stays.
    RefreshPageSize(true);
}

void WorkbookPageContentView::SetSceneSize(bool scaleItems)
{
    const int format = GetPageFormat();
    mMeasuredByDesktop = format >= 0 && format <= 3 && mPage && mPage->GetWorkbook() && !IsWorkbookLaidOut();
    const QSizeF size = GetPageSize();
    setSceneRect(0, 0, size.width(), size.height());
    if (mScene) {
        mScene->ResizeScene(size, scaleItems);
        mScene->SetSizeProvisional(mMeasuredByDesktop);
    }
}

void WorkbookPageContentView::FitSceneInView()
{
    fitInView(sceneRect().adjusted(-5, -5, 5, 5), Qt::KeepAspectRatio);
    if (mScene)
        mScene->ApplyViewScale(viewportTransform());
}

void WorkbookPageContentView::RefreshPageSize(bool scaleItems)
{
    if (auto* master = qobject_cast<WorkbookPageContentView*>(mMasterView.data()))
        master->RefreshPageSize(scaleItems);
    SetSceneSize(scaleItems);
    FitSceneInView();
}

void WorkbookPageContentView::ApplyMasterLook()
{
    if (!mScene)
        return;
    mScene->SetDrawShadow(!mMasterView);
    mScene->SetOpaqueSheet(!mMasterView);
}

void WorkbookPageContentView::SetMasterPageView(QWidget* view)
{
    mMasterView = view;
    if (view) {
        view->setGeometry(geometry());
        setStyleSheet(QStringLiteral("WorkbookPageContentView{ background-color:transparent; }"));
    } else {
        setStyleSheet(QString());
    }
    ApplyMasterLook();
}

WorkbookPageContentScene* WorkbookPageContentView::GetMasterPageScene() const
{
    auto* master = qobject_cast<WorkbookPageContentView*>(mMasterView.data());
    return master ? master->GetScene() : nullptr;
}

WorkbookPageContentScene* WorkbookPageContentView::DrawnMasterScene() const
{
    WorkbookPageContentScene* master = GetMasterPageScene();
    return master && master != mScene && !master->GetItems().isEmpty() ? master : nullptr;
}

void WorkbookPageContentView::SetSceneDirect(WorkbookPageContentScene* scene)
{
    mScene = scene;
    setScene(scene);
    FitSceneInView();
}

void WorkbookPageContentView::Activate()
{
    ZViewSceneTransformer::Attach(this, this);
    // The calibration display docked over this page keeps the mappings while it is shown.
    PageToolManager* manager = PageToolManager::Instance();
    if (manager && mPage && !manager->GetCalibrationPage().isNull()
        && manager->GetCalibrationPage() == mPage->GetEUID()) {
        if (CalibrationDisplayContainer* container = manager->GetCalibrationDisplayContainer())
            container->AttachSceneTransformer();
    }
    if (mScene)
        mScene->ActivatePage();
    setFocus(Qt::OtherFocusReason);
}

void WorkbookPageContentView::PageHidden(bool pageAfterCurrent)
{
    if (mScene)
        mScene->DeactivatePage(pageAfterCurrent);
}

bool WorkbookPageContentView::HasSelection() const
{
    return FirstSelectedItem() != nullptr;
}

void WorkbookPageContentView::SetLocked(bool lock)
{
    if (mScene)
        mScene->SetLocked(lock);
}

void WorkbookPageContentView::UpdateStartScreen(bool show)
{
    // Hidden, or shown exactly while the page holds no display.
    if (mScene)
        mScene->SetStartScreenEnabled(show);
}

void WorkbookPageContentView::ConnectDisplaysToToken(const ZDataToken& token)
{
    if (!mScene)
        return;
    for (WorkbookItem* item : mScene->GetItems()) {
        if (IEmbeddableContent* content = item->GetContent())
            content->ConnectToDataToken(token);
    }
}

bool WorkbookPageContentView::SaveTemplate(QDomElement& element)
{
    if (mScene)
        mScene->SaveAsPageTemplate(element);
    return true;
}

void WorkbookPageContentView::SlotItemAdded(WorkbookItem* item)
{
    const QTransform scale = viewportTransform();
    if (item && scale.m11() != 0 && scale.m22() != 0)
        item->SetViewScale(1 / scale.m11(), 1 / scale.m22());
}

void WorkbookPageContentView::showEvent(QShowEvent* event)
{
    if (!mScene) {
        CreateScene();
        mScene->ActivatePage();
    }
    RefitMeasuredPage();
    QGraphicsView::showEvent(event);
}

void WorkbookPageContentView::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    if (mScene && GetPageFormat() == 4)
        SetSceneSize(true);
    if (isVisible())
        RefitMeasuredPage();
    FitSceneInView();
    if (mMasterView)
        mMasterView->setGeometry(geometry());
}

void WorkbookPageContentView::dropEvent(QDropEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    QGraphicsView::dropEvent(event);
}

void WorkbookPageContentView::focusInEvent(QFocusEvent* event)
{
    QGraphicsView::focusInEvent(event);
}

void WorkbookPageContentView::contextMenuEvent(QContextMenuEvent* event)
{
    QGraphicsView::contextMenuEvent(event);
}

WorkbookItem* WorkbookPageContentView::FirstSelectedItem() const
{
    if (!mScene)
        return nullptr;
    const QList<QGraphicsItem*> selected = mScene->selectedItems();
    if (selected.isEmpty() || selected.first()->type() != WorkbookItem::Type)
        return nullptr;
    return static_cast<WorkbookItem*>(selected.first());
}

QImage WorkbookPageContentView::RenderPage(const QSize& size, bool forPrinting) const
{
    if (!mScene)
        return QImage();
    const QSize imageSize = size.isValid() ? size : sceneRect().size().toSize();
    QPainter painter;
    QImage image = WhitePageImage(imageSize, painter);
    if (forPrinting)
        TakeTheScreensFonts(painter, viewport());
    {
        HiddenItemDecorations hidden(mScene);
        std::unique_ptr<PrintedContents> printed(forPrinting ? new PrintedContents(mScene) : nullptr);
        std::unique_ptr<HiddenControls> controls(forPrinting ? new HiddenControls(mScene) : nullptr);
        const QRectF target(QPointF(), imageSize);
        if (WorkbookPageContentScene* master = DrawnMasterScene())
            RenderPlainScene(master, &painter, target, master->sceneRect(), true);
        RenderPlainScene(mScene, &painter, target, mScene->sceneRect(), !mMasterView);
    }
    painter.end();
    return image;
}

QImage WorkbookPageContentView::RenderSelectedDisplay(const QSize& size) const
{
    WorkbookItem* item = FirstSelectedItem();
    if (!item)
        return QImage();
    if (DrawnMasterScene())
        return RenderPage(QSize());
    const QRectF geometry = item->geometry();
    const QSize imageSize = size.isValid() ? size : geometry.size().toSize();
    QPainter painter;
    QImage image = WhitePageImage(imageSize, painter);
    const bool pinned = item->GetFloatingToolBar();
    item->setSelected(false);
    item->SetFloatingToolBar(false);
    mScene->SetDrawShadow(false);
    mScene->render(&painter, QRectF(QPointF(), imageSize), geometry, Qt::KeepAspectRatio);
    mScene->SetDrawShadow(!mMasterView);
    item->SetFloatingToolBar(pinned);
    item->setSelected(true);
    painter.end();
    return image;
}

void WorkbookPageContentView::PrintPage(QPrinter* printer, QPainter* painter) const
{
    if (!painter || !mScene || !printer)
        return;
    HiddenItemDecorations hidden(mScene);
    PrintedContents printed(mScene);
    HiddenControls controls(mScene);
    const QRectF target(QPointF(), printer->pageRect(QPrinter::DevicePixel).size());
    if (WorkbookPageContentScene* master = DrawnMasterScene())
        PrintPlainScene(master, painter, target, master->sceneRect(), true, viewport());
    PrintPlainScene(mScene, painter, target, sceneRect(), !mMasterView, viewport());
}

void WorkbookPageContentView::PrintSelectedDisplay(
    QPainter* painter, QPrinter* printer, const QSize& pageSize) const
{
    WorkbookItem* item = FirstSelectedItem();
    IEmbeddableContent* content = item ? item->GetContent() : nullptr;
    if (!painter || !printer || !content || pageSize.isEmpty())
        return;
    const bool pinned = item->GetFloatingToolBar();
    const QRectF geometry = item->geometry();
    const QRect target = FitAspectRatioInRect(
        geometry.height() > 0 ? geometry.width() / geometry.height() : 1.0, QRect(QPoint(), pageSize));
    item->setSelected(false);
    item->SetFloatingToolBar(false);
    QPainter imagePainter;
    QImage image = WhitePageImage(pageSize, imagePainter);
    TakeTheScreensFonts(imagePainter, viewport());
    content->BeginPrint();
    HiddenControls controls(mScene);
    for (;;) {
        image.fill(Qt::white);
        mScene->render(&imagePainter, target, geometry, Qt::KeepAspectRatio);
        painter->drawImage(QPoint(0, 0), image);
        if (!content->HasMorePrintPages())
            break;
        printer->newPage();
    }
    imagePainter.end();
    content->EndPrint();
    item->setSelected(true);
    item->SetFloatingToolBar(pinned);
}

void WorkbookPageContentView::Save(QDomElement& element)
{
    if (!mScene)
        return;
    QDomElement size = element.ownerDocument().createElement(QStringLiteral("PageSize"));
    size.setAttribute(QStringLiteral("Width"), QString::number(sceneRect().width()));
    size.setAttribute(QStringLiteral("Height"), QString::number(sceneRect().height()));
    element.appendChild(size);
    mScene->Save(element);
}

void WorkbookPageContentView::Load(QDomElement& element)
{
    EnsureScene();
    SetSceneSize(false);
    FitSceneInView();
    mScene->Load(element);
    connect(mScene, &WorkbookPageContentScene::SignalItemAdded, this, &WorkbookPageContentView::SlotItemAdded,
        Qt::UniqueConnection);
}
