#pragma once
#include "_OrvikGUILib/CrossPlatform/widgets/pagekit/IEmbeddableContent.h"

#include <QGraphicsWidget>
#include <QPointer>

class EmptyWorkbookItem;
class QAction;
class QMenu;
class QWidget;
class ZGraphicsButton;

// The placeholder of a display not chosen yet: one large button whose menu lists the display kinds
// a page can hold, by type; the chosen kind replaces the placeholder's item in one undo step. It
// takes no drops and saves nothing of its own. Main thread only.
class VNEmptyElement : public QGraphicsWidget, public IEmbeddableContent
{
    Q_OBJECT

public:
    explicit VNEmptyElement(QGraphicsItem* parent = nullptr);
    ~VNEmptyElement() override;

    // The hosting item sets itself right after making the placeholder.
    void SetOwner(EmptyWorkbookItem* owner);
    EmptyWorkbookItem* GetOwner() const;
    QMenu* GetDisplayMenu() const { return mDisplayMenu; }
    ZGraphicsButton* GetButton() const { return mButton; }

    // The kinds offered, sorted by display type, each an action with the kind's label and its class
    // name as data; no internal kinds, master-page-only kinds or the placeholder itself.
    static QMenu* BuildDisplayMenu(QWidget* parent);

    void Save(QDomElement&) override { }
    void Load(QDomElement&) override { }
    void SetCurveFitEditor(QObject*) override { }
    bool ApplyDroppedData(const QMimeData*) override { return false; }
    void PageShown() override { }
    void PageHidden(bool) override { }
    void OnPageRemoved() override { }
    void OnPageInserted() override { }
    void SetRespondToNewDataSets(bool) override { }
    void SetPartsFlag(bool) override { }
    void OnItemRemoved() override { }
    void SetPageId(const QUuid&) override { }
    void OnCreatedByUser(const QUuid&) override { }
    void RefreshProperties() override { }
    void UpdateProperties(bool) override { }
    void ConnectToDataToken(const ZDataToken&) override { }
    void SetLocked(bool) override { }
    void GetPropertyObjects(QList<QPair<QObject*, bool>>&) override { }
    void SetItemContent(IWorkbookItemContent*) override { }
    void SetReducedMode(bool) override { }
    void SetDataSource(const QString&) override { }
    void SetIndependentSource(const QString&) override { }
    void BeginPrint() override { }
    void EndPrint() override { }
    void ApplyAppearance() override { }
    void HoverLeft() override { }

public slots:
    void OnDropDownDisplayItemMenu();
    void OnDisplayItemMenuSelected(QAction* action);

private:
    QPointer<EmptyWorkbookItem> mOwner;
    QMenu* mDisplayMenu = nullptr;
    ZGraphicsButton* mButton = nullptr;
};
