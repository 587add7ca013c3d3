#pragma once
#include "_OrvikGUILib/CrossPlatform/widgets/ZViewSceneTransformer.h"
#include "framework/core/xml/ISavable.h"

#include <QGraphicsView>
#include <QImage>
#include <QPointer>
#include <QSize>
#include <QSizeF>

class QPrinter;
class WorkbookItem;
class WorkbookPage;
class WorkbookPageContentScene;
class ZDataToken;

// The view of one page's scene: it sizes the page from the workbook's page format, always fits the
// whole page into itself (it never scrolls), makes the scene when first shown or loaded, draws the
// master page behind the page when given its view, and renders or prints the page or one display.
// Main thread only.
class WorkbookPageContentView : public QGraphicsView, public ZViewSceneTransformer, public ISavable
{
    Q_OBJECT

public:
    // What the page frame takes from the workbook's size around the page.
    static constexpr int FrameWidth = 161;
    static constexpr int FrameHeight = 173;
    // Custom page sizes are kept within this many units on each side.
    static constexpr double MaxPageSide = 100000.0;

    // The page size of a format before snapping: formats 0 to 3 from the workbook's size, 4 the
    // view's own size, 5 the custom size, any other as format 1 with the ratio 1. Sides are whole
    // numbers but for format 5, never below 1 and never above MaxPageSide.
    static QSizeF PageSizeForFormat(
        int format, const QSize& workbookSize, const QSize& viewSize, const QSizeF& customSize);

    explicit WorkbookPageContentView(QWidget* parent);
    ~WorkbookPageContentView() override;

    WorkbookPageContentScene* GetScene() const;
    WorkbookPage* GetPage() const { return mPage; }
    // The workbook's page format; 4 (the view's own size) for a view outside a workbook.
    int GetPageFormat() const;
    QSizeF GetPageSize() const;
    void FitSceneInView();
    void RefreshPageSize(bool scaleItems);
    // Draws the view behind this one, or with null stops drawing it.
    void SetMasterPageView(QWidget* view);
    QWidget* GetMasterPageView() const { return mMasterView; }
    WorkbookPageContentScene* GetMasterPageScene() const;
    void SetSceneDirect(WorkbookPageContentScene* scene);
    // Makes the scene now when there is none, as loading does.
    WorkbookPageContentScene* EnsureScene();
    void Activate();
    void PageHidden(bool pageAfterCurrent);
    bool HasSelection() const;
    void SetLocked(bool lock);
    // False hides the empty page's start screen; true shows it exactly while the page holds no
    // display. Nothing without scene.
    void UpdateStartScreen(bool show);
    void ConnectDisplaysToToken(const ZDataToken& token);
    bool SaveTemplate(QDomElement& element);

    // Null without scene; an invalid size renders at the scene's size. For printing, the controls a
    // person clicks on are left out.
    QImage RenderPage(const QSize& size, bool forPrinting = false) const;
    // The first selected display; the whole page while the master page holds items.
    QImage RenderSelectedDisplay(const QSize& size) const;
    void PrintPage(QPrinter* printer, QPainter* painter) const;
    // The first selected display over as many printer pages as it asks for.
    void PrintSelectedDisplay(QPainter* painter, QPrinter* printer, const QSize& pageSize) const;

    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

protected slots:
    void SlotItemAdded(WorkbookItem* item);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    WorkbookPageContentScene* CreateScene();
    void SetSceneSize(bool scaleItems);
    // Whether the workbook has its size in the window: until then a page is measured by the desktop.
    bool IsWorkbookLaidOut() const;
    // A page measured by the desktop (read from a file before the window laid it out) takes the
    // size a page made now would have, its items scaled with it.
    void RefitMeasuredPage();
    WorkbookItem* FirstSelectedItem() const;
    // The master page's scene when it holds at least one workbook item; else null.
    WorkbookPageContentScene* DrawnMasterScene() const;
    void ApplyMasterLook();

    QPointer<WorkbookPageContentScene> mScene;
    WorkbookPage* mPage = nullptr;
    QPointer<QWidget> mMasterView;
    bool mMeasuredByDesktop = false;
};
