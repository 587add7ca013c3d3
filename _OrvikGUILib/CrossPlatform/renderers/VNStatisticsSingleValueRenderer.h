#pragma once

#include "_OrvikGUILib/CrossPlatform/plot/IArrangedReadout.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZSingleValueRenderer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/IFloatingButtonOwner.h"

#include <QPointF>

class QAction;
class QGraphicsWidget;
class ZMouseReleaseEventArgs;
class ZSmartToolBox;

// The box in which a product renderer shows one statistic of its series: the marker's line at the
// value, and the text in a box that the user can move along the axis, with floating buttons that
// remove this statistic or switch to the statistics table. The box knows the statistic it shows (a
// ZTwoDimensionDataRender::StatisticsSlot), so removing it clears exactly that switch. The renderer
// makes and deletes the boxes; the menus it opens may delete it. The box wishes to stand at its value
// by its kind; its plot's read-out arrangement places it there or, where others are, nearby. GUI thread
// only.
class VNStatisticsSingleValueRenderer : public ZSingleValueRenderer,
                                        public IFloatingButtonOwner,
                                        public IArrangedReadout
{
    Q_OBJECT

public:
    static constexpr int RemoveStatisticText = 13472;
    static constexpr int ShowTableText = 13475;
    // The significant digits a statistic's value is written with at the least.
    static constexpr int StatisticDigits = 4;

    VNStatisticsSingleValueRenderer(QGraphicsItem* parent, ZTwoDimensionDataRender* renderer,
        ZLinearAxis* axis, ZPlotArea* plotArea, const QString& label, const ZDataValue& value,
        int valueSelection, int placementKind, const QColor& colour, double boxOpacity, const QFont& font,
        int statistic);
    ~VNStatisticsSingleValueRenderer() override;

    int GetStatistic() const { return mStatistic; }
    ZSmartToolBox* GetStatsTextBox() const { return mStatsTextBox; }
    ZFloatingButtonContainer* GetButtonContainer() const { return mButtonContainer; }
    // The colour of the text box's frame: the marker's colour at the box opacity times 200.
    QColor BoxColour() const;

    // The text box's text, the base's layout (its text measured by the box's line), then the box's
    // colour and the place it wishes by placement kind.
    void UpdateGeometry() override;
    // Where its kind puts the box for its value, in the box's parent's coordinates.
    QPointF GetWish() const { return mWish; }

    // IArrangedReadout
    bool DescribeReadout(const ZDataArea& area, bool printing, ZReadoutLayout::Box& box) const override;
    void PlaceReadout(const ZDataArea& area, const ZReadoutLayout::Place& place) override;

    // IFloatingButtonOwner
    void CreateFloatingButtons(ZFloatingButtonContainer* container) override;
    void OnFloatingButtonsRemoved() override { }

public slots:
    void SlotStatisticsPressed();
    void SlotStatisticsMenuItemTriggered(QAction* action);
    void SlotMenuAboutToHide();
    void SlotRemoveStatisticTriggered();
    void SlotToggleVisualStatistics();
    void SlotOnStatsTextBoxDestroyed(QObject* box);
    void SlotOnStatsTextBoxDestroyed();

protected:
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void OnBoxMouseRelease(bool& handled, ZMouseReleaseEventArgs& args);
    void OnBoxMoved(QGraphicsWidget& box, const QPointF& position);
    void UpdateBoxText();
    void ShareBoxMeasure();
    // The arrangement is asked again only when what the box wishes changed.
    void PlaceTextBox();

    ZSmartToolBox* mStatsTextBox = nullptr;
    // What the text box was last given.
    QString mBoxText;
    QFont mBoxFont;
    // The width of the plot the box was laid out for.
    double mBoxRoom = 0.0;
    ZFloatingButtonContainer* mButtonContainer = nullptr;
    int mStatistic;
    QPointF mWish;
    // What the box was last placed for: its wish, its size and the plot's.
    QPointF mPlacedFor;
    QSizeF mPlacedSize;
    QRectF mPlacedIn;
    bool mPlaced = false;
};
