#pragma once
#include "_OrvikGUILib/CrossPlatform/widgets/ZViewSceneTransformer.h"

#include <QGraphicsView>
#include <QPointer>

class QMimeData;
class QUuid;
class WorkbookItem;
struct DisplayPluginInfo;

// A view that shows one workbook display item filling the widget. Its scene comes into being at the
// first show and lives as long as the view; the items belong to the scene (or, before it, to the view).
class SingleDisplayGraphicsView : public QGraphicsView, public ZViewSceneTransformer
{
    Q_OBJECT

public:
    explicit SingleDisplayGraphicsView(QWidget* parent);
    ~SingleDisplayGraphicsView() override;

    virtual void SetItem(WorkbookItem* item);
    virtual void AddItemsToScene();
    virtual void LayoutItems(const QRectF& rect);
    virtual void ScaleItems(double horizontal, double vertical);

    WorkbookItem* GetItem() const { return mItem; }
    // Fits the scene rectangle, grown by 5, into the view; the items learn the inverse scale.
    void FitToView();

    // Takes the item into the view and shows it; its content carries the page identifier. With
    // focus, its display takes the keyboard focus.
    static void AddDisplay(
        SingleDisplayGraphicsView* view, WorkbookItem* item, bool focus, const QUuid& pageId);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Deletes the items not yet handed to a scene.
    void DropLooseItems();

    WorkbookItem* mItem = nullptr;
};

// A selectable, fixed display item of the kind, set up from the data as if they had been dropped on
// it, at the view's scene rectangle; null when the kind cannot be made.
WorkbookItem* CreateCalibrationDisplayItem(
    QGraphicsView* view, const DisplayPluginInfo& kind, const QMimeData* data);
