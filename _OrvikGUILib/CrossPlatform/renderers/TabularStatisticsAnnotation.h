#pragma once

#include "_OrvikGUILib/CrossPlatform/graphtools/ZAnnotationToolBase.h"

class ITabularStatisticsOwner;
class QAction;
class ZMouseReleaseEventArgs;

// The annotation of a measured series that shows its chosen statistics as a two-column table instead
// of the value boxes on the axes. Its floating buttons remove the table, switch back to the boxes and
// open the statistics menu; the first two go to its owner, the renderer. Main thread only.
class TabularStatisticsAnnotation : public ZAnnotationToolBase
{
    Q_OBJECT

public:
    static constexpr int RemoveText = 13473;
    static constexpr int ChooseText = 13474;
    static constexpr int ChooseFallbackText = 10822;
    static constexpr int SwitchText = 13476;

    TabularStatisticsAnnotation(QGraphicsObject* parent, ZPlotArea* plotArea);
    ~TabularStatisticsAnnotation() override;

    void SetTabularStatisticsOwner(ITabularStatisticsOwner* owner) { mOwner = owner; }
    ITabularStatisticsOwner* GetTabularStatisticsOwner() const { return mOwner; }

    // IFloatingButtonOwner
    void CreateFloatingButtons(ZFloatingButtonContainer* container) override;

public slots:
    void SlotRemoveTabularStatisticsTriggered();
    void SlotToggleVisualStatistics();
    // The graph's statistics list without its last (table) entry, in a menu that stays open.
    void SlotSelectStatistics();
    void SlotStatisticsMenuItemTriggered(QAction* action);
    void SlotMenuAboutToHide();

private:
    void OnBoxMoved(QGraphicsWidget& box, const QPointF& position);
    void OnBoxReleased(bool& handled, ZMouseReleaseEventArgs& args);

    ITabularStatisticsOwner* mOwner = nullptr;
};
