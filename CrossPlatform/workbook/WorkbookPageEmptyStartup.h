#pragma once
#include "framework/core/events/ZEventHandlerHost.h"

#include <QGraphicsObject>

class QGraphicsScene;
class QGraphicsSceneDragDropEvent;

// The start screen of an empty page: above every item, over the whole scene, hidden while the page
// holds items. The master page's form only explains the master page; other pages show the entry form
// or the template form as the scene chooses. The forms' buttons, miniatures and quick starts are not
// made here: each form shows its header.
class WorkbookPageEmptyStartup : public QGraphicsObject, public ZEventHandlerHost
{
    Q_OBJECT

public:
    WorkbookPageEmptyStartup(QGraphicsScene* scene, bool masterPage);

    bool IsMasterPage() const { return mMasterPage; }
    bool IsEntryForm() const { return mEntryForm; }
    bool IsHidden() const { return mHidden; }
    QString GetHeaderText() const { return mHeaderText; }

    void ShowEntryForm();
    void ShowTemplateForm();
    void SetHidden(bool hidden);
    void SetVisibleUnlessHidden(bool visible);
    bool HasContent() const;
    // A drag of a measurement onto the page, which the start screen lets through to the page.
    static bool IsDataTokenDrag(const QGraphicsSceneDragDropEvent* event);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

public slots:
    void OnSceneRectChanged(const QRectF& newRect);
    void UpdateStartUp();

protected:
    void dragEnterEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragLeaveEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent* event) override;
    void dropEvent(QGraphicsSceneDragDropEvent* event) override;

private:
    QRectF InsetSceneRect() const;

    QRectF mRect;
    bool mMasterPage;
    bool mHidden = false;
    bool mEntryForm = false;
    bool mShowHeader = true;
    QString mHeaderText;
};
