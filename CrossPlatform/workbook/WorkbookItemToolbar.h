#pragma once
#include "CrossPlatform/properties/ZCheckListType.h"
#include "CrossPlatform/properties/ui/controllers/ObjectEntry.h"
#include "framework/core/events/ZEvent.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/xml/ISavable.h"

#include <QPointer>
#include <QWidget>

class WorkbookItem;
class WorkbookPageContentScene;
class ZClockedPropertyAnimation;
class ZPropertyToolBar;

// The tool bar of one page item: the properties of its display and of the item as buttons. Docked, it
// is a child of the page view, centred above the item, and fades in and out (200 ms, through its
// style sheet's alpha); pinned, it lives in the item's ToolBarProxy. Made once per item and deleted by
// it. Main thread only.
class WorkbookItemToolbar : public QWidget, public ISavable, public ZEventHandlerHost
{
    Q_OBJECT
    Q_PROPERTY(double Alpha READ GetAlpha WRITE SetAlpha)

public:
    static constexpr int FadeMs = 200;

    // Raised on every mouse press on the tool bar or its buttons.
    ZEvent<WorkbookItemToolbar*> ToolBarPressedEvent;

    // scene may be null: the tool bar then starts locked.
    WorkbookItemToolbar(WorkbookPageContentScene* scene, WorkbookItem* item);
    ~WorkbookItemToolbar() override;

    // The page view a docked tool bar lives on; null without scene, page or view.
    QWidget* DockingView() const;

    void FadeIn();
    void FadeOut();
    void UpdatePosition();
    void SetPinned(bool pinned);
    bool IsPinned() const { return mPinned; }
    double GetAlpha() const { return mAlpha; }
    void SetAlpha(double alpha);
    ZCheckListType GetVisibleButtons() const;
    void SetVisibleButtons(const ZCheckListType& buttons);
    void StoreVisibleButtons();
    const ZCheckListType& GetStoredButtons() const { return mStoredButtons; }
    void SetLocked(bool locked);
    ZPropertyToolBar* GetPropertyToolBar() const { return mPropertyToolBar; }
    ZClockedPropertyAnimation* GetFadeAnimation() const { return mFadeAnimation; }

    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

public slots:
    void ItemDestroyed(QObject* object);
    // The item's objects read again; the bar is built anew when they changed.
    void FollowContentObjects();
    void FadeToolBarFinished();
    void SlotMouseButtonPressed();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QList<ObjectEntry> ItemObjects() const;

    void OnItemMoved(WorkbookItem& item, const QPointF& position);
    void OnItemResized(WorkbookItem& item, const QRectF& geometry);
    bool MayFade() const;

    QPointer<WorkbookPageContentScene> mScene;
    QPointer<WorkbookItem> mItem;
    // The objects the bar shows, in order.
    QList<QObject*> mShownObjects;
    ZPropertyToolBar* mPropertyToolBar = nullptr;
    bool mPinned = true;
    ZClockedPropertyAnimation* mFadeAnimation = nullptr;
    double mAlpha = 0.0;
    ZCheckListType mStoredButtons;
};
