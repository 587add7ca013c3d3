#pragma once
#include "CrossPlatform/circuit/ICircuitDisplay.h"
#include "CrossPlatform/properties/ZCommand.h"
#include "CrossPlatform/properties/ZListType.h"
#include "_OrvikGUILib/CrossPlatform/widgets/pagekit/IEmbeddableContent.h"

#include <QGraphicsWidget>
#include <QLocale>

class VNCircuitDiagram;
class VNCircuitDiagramViewport;
class VNCircuitToolPalette;

// The display a workbook page holds for a circuit: the component palette on the left, the scrolling
// and zooming diagram on the right, and the settings the property panel and tool bar show (symbol
// style, animation style, palette, zoom, play and stop). Saves its settings with the diagram's content
// in its own element. Main thread only.
class VNCircuitDisplay : public QGraphicsWidget, public IEmbeddableContent, public ICircuitDisplay
{
    Q_OBJECT
    Q_PROPERTY(ZListType ComponentStyle READ GetComponentStyleList WRITE SetComponentStyleList)
    Q_PROPERTY(ZListType AnimationStyle READ GetAnimationStyleList WRITE SetAnimationStyleList)
    Q_PROPERTY(bool ShowCircuitToolPalette READ IsPaletteShown WRITE SetPaletteShown)
    Q_PROPERTY(ZCommand ZoomInCircuitDiagram READ GetCommand NOTIFY NotifyZoomInCircuitDiagram)
    Q_PROPERTY(ZCommand ZoomOutCircuitDiagram READ GetCommand NOTIFY NotifyZoomOutCircuitDiagram)
    Q_PROPERTY(ZCommand PlayFlowAnimation READ GetCommand NOTIFY NotifyToggleFlowAnimation)
    Q_PROPERTY(ZCommand StopFlowAnimation READ GetCommand NOTIFY NotifyToggleFlowAnimation)

public:
    explicit VNCircuitDisplay(QGraphicsItem* parent);
    ~VNCircuitDisplay() override;
    // The creator the workbook item makes its content by; the caller owns the display.
    static QObject* Create();
    // 1 US symbols in the United States, 2 international ones everywhere else.
    static int StyleForCountry(QLocale::Country country);

    // ICircuitDisplay
    int GetComponentStyle() override;
    int GetAnimationStyle() override { return mAnimationStyle; }
    double GetZoomFactor() override;
    QUuid GetPageId() const override { return mPageId; }

    virtual ZListType GetComponentStyleList() const { return mComponentStyleList; }
    virtual ZListType GetAnimationStyleList() const { return mAnimationStyleList; }
    void SetComponentStyleList(const ZListType& value);
    void SetAnimationStyleList(const ZListType& value);
    bool IsPaletteShown() const { return mShowPalette; }
    void SetPaletteShown(bool shown);
    ZCommand GetCommand() const { return ZCommand(); }
    // Plays (true) or pauses the current-flow animation; the undo command of Play and Stop calls it.
    void SetPlayAnimation(bool play);
    bool IsPlayAnimation() const { return mPlayAnimation; }

    VNCircuitDiagram* GetDiagram() const { return mDiagram; }
    VNCircuitDiagramViewport* GetViewport() const { return mViewport; }
    VNCircuitToolPalette* GetPalette() const { return mPalette; }
    // The display's own style: 0 unset, 1 US, 2 international.
    int GetOwnComponentStyle() const { return mComponentStyle; }

    Q_INVOKABLE QString GetMetaData(const QString& propertyName);

    // IEmbeddableContent
    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;
    void SetCurveFitEditor(QObject*) override { }
    bool ApplyDroppedData(const QMimeData* data) override;
    void PageShown() override { }
    void PageHidden(bool) override { }
    void OnPageRemoved() override { }
    void OnPageInserted() override { }
    void SetRespondToNewDataSets(bool) override { }
    void SetPartsFlag(bool) override { }
    void OnItemRemoved() override { }
    void SetPageId(const QUuid& pageId) override;
    void OnCreatedByUser(const QUuid&) override { }
    void RefreshProperties() override { emit UpdateProperties(true); }
    void ConnectToDataToken(const ZDataToken&) override { }
    void SetLocked(bool) override { }
    void GetPropertyObjects(QList<QPair<QObject*, bool>>& objects) override;
    void SetItemContent(IWorkbookItemContent* item) override { mWorkbookItem = item; }
    void SetReducedMode(bool) override { }
    void SetDataSource(const QString&) override { }
    void SetIndependentSource(const QString&) override { }
    void BeginPrint() override { }
    void EndPrint() override { }
    void ApplyAppearance() override { }
    void HoverLeft() override;

signals:
    void UpdateProperties(bool value) override;
    void NotifyZoomInCircuitDiagram();
    void NotifyZoomOutCircuitDiagram();
    void NotifyToggleFlowAnimation();
    void NeedToSwitchGrouping();
    void SwitchGrouping(int group);

public slots:
    void SlotToggleFlowAnimation();
    void SlotNeedToSwitchGrouping();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragLeaveEvent(QGraphicsSceneDragDropEvent*) override { }
    void dropEvent(QGraphicsSceneDragDropEvent*) override { }
    void resizeEvent(QGraphicsSceneResizeEvent* event) override;

private:
    void FillStyleLists();
    void ApplyComponentStyle(int style);

    IWorkbookItemContent* mWorkbookItem = nullptr;
    VNCircuitToolPalette* mPalette = nullptr;
    VNCircuitDiagram* mDiagram = nullptr;
    VNCircuitDiagramViewport* mViewport = nullptr;
    bool mShowPalette = true;
    bool mPlayAnimation = true;
    int mAnimationStyle = 0;
    int mComponentStyle = 0;
    QUuid mPageId;
    // The style the settings give, read once while a diagram loads: every component asks for it.
    int mLoadingStyle = 0;
    ZListType mAnimationStyleList;
    ZListType mComponentStyleList;
};
