#pragma once
#include "CrossPlatform/pages/ConfigurableToolBar.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <QList>
#include <QMap>
#include <QPointer>

class ExperimentControlViewModel;
class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QSlider;
class QToolButton;
class ViewModelAction;
class WorkbookPage;

namespace Korvel {
class IKorvel;
class SensorEventArgs;
} // namespace Korvel

// The page's control bar along its bottom edge: record, sampling, rates, runs and replay. It holds no
// experiment logic: each widget is bound to an action of its view model, which shows, hides, enables
// and dresses it. The bar adds the layout, the menus rebuilt as they open, and the choice of items.
// Main thread only.
class PageControlBar : public ConfigurableToolBar, public ZEventHandlerHost
{
    Q_OBJECT

public:
    enum GroupBoxId { SamplingControlsGroup = 0, ExperimentTimeGroup = 1 };

    // A parent that is no workbook page gives a view model that follows no page's settings.
    explicit PageControlBar(QWidget* parent);
    ~PageControlBar() override;

    int GetPaletteKind() const override { return 3; }
    QString GetVisibilityToolTip() const override;
    void SetupTitleBar() override;

    // Null for an id without an action.
    ViewModelAction* GetViewModelAction(int id) const;
    // False without a view model.
    bool RefreshViewModel();
    void SetLabelColor(int labelId, Qt::GlobalColor color);
    ExperimentControlViewModel* GetViewModel() const { return mViewModel; }
    QToolButton* GetButton(int id) const { return mButtons.value(id, nullptr); }
    QLabel* GetLabel(int id) const { return mLabels.value(id, nullptr); }
    QGroupBox* GetGroupBox(int id) const { return mGroupBoxes.value(id, nullptr); }
    QMenu* GetDeleteRunsMenu() const;
    QMenu* GetSamplingModeMenu() const;
    QMenu* GetRateTargetMenu() const;
    QMenu* GetPlaybackSpeedMenu() const;
    QMenu* GetPlaybackRunMenu() const;
    QSlider* GetTimeline() const;
    // Timeline steps per playback second: 1000 unless the run's times would overflow the slider.
    double GetTimeScale() const { return mTimeScale; }
    bool IsDragging() const { return mDragging; }

    void SetCodeExecutionEnabled(bool enabled);
    bool IsCodeExecutionEnabled() const { return mCodeExecution; }
    // Copies the other control bar's settings.
    void CopySettings(const PageControlBar& other) { SetCodeExecutionEnabled(other.mCodeExecution); }
    // Each button of an id both bars have takes the other's hidden state.
    void CopyButtonVisibility(PageControlBar* other);

    // The visibility an item had when it was last offered or loaded; false for an action that is no
    // item.
    bool GetRecordedVisibility(QAction* action) const;
    // Shows the offered items named that are hidden, as one undo step when undoable; the others stay
    // as they are. True when something is or would be changed.
    bool ShowConfigurableItems(const QStringList& names, bool undoable);

    // The tool bar's attributes, then one "Visible" child per replay-mode item and per record-mode item.
    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void geometryChanged();

public slots:
    void slotEnableCodeExecutionChanged(bool enabled) { SetCodeExecutionEnabled(enabled); }
    void slotExperimentControlViewModelUpdated();
    void slotSamplingRateTargetMenuAboutToShow();
    void slotSamplingRateActionTriggered();
    void slotDeleteRunsMenuAboutToShow();
    void slotSamplingModeMenuAboutToShow();
    void slotEditExperimentSettings();
    void slotViewModelError();
    void slotTimeLineActionTriggered(int action);
    void slotTimelineSliderMoved(int value);
    void slotTimelineDragBegin();
    void slotTimelineDragEnd();
    void slotReplaySliderValueChanged(int value);
    void slotReplayTimeChanged();
    void slotOnPlaybackTimeSpanChanged();
    void slotPlaybackSpeedMenuAboutToShow();
    void slotPlaybackSpeedChanged();
    void slotPlaybackRunMenuAboutToShow();
    void slotActionTextChanged();
    void slotToolModeChanged();
    void OnSensorNameChanged(Korvel::IKorvel& hub, Korvel::SensorEventArgs& args);

protected:
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Item
    {
        QAction* mAction;
        bool mVisible;
    };

    void BuildForm();
    void MakeBindings();
    void BindReplayControls();
    void SetFirstItemVisibility();
    // Records the leaving items' visibility, then offers the entering ones as they were recorded.
    void OfferItems(QList<Item>& leaving, const QList<Item>& entering);
    // Sets the go-to-time tag to the steps in seconds and triggers it; a phase also becomes its text.
    void TriggerGotoTime(int steps, const QString* phase);
    // Range and position from the view model's tags, at a scale at which both bounds fit the slider.
    void ApplyPlaybackSpan();
    int ToSteps(const QVariant& seconds) const;
    // The settings ids of the workbook's pages, in page order.
    QList<int> PageSettingsIds() const;

    ExperimentControlViewModel* mViewModel = nullptr;
    QWidget* mRateControl = nullptr;
    QWidget* mSensorControl = nullptr;
    QMap<int, QToolButton*> mButtons;
    QList<Item> mPlaybackModeItems;
    QList<Item> mRecordModeItems;
    QPointer<QMenu> mDeleteRunsMenu;
    QPointer<QMenu> mRunMenu;
    QPointer<QMenu> mSamplingModeMenu;
    QPointer<QMenu> mRateTargetMenu;
    QPointer<QMenu> mSpeedMenu;
    QMap<int, QLabel*> mLabels;
    QMap<int, QGroupBox*> mGroupBoxes;
    QPointer<QSlider> mTimeline;
    QPointer<WorkbookPage> mWorkbookPage;
    double mTimeScale = 1000.0;
    bool mDragging = false;
    // The last go-to-time of this drag: a mouse move reports one position twice.
    int mLastDragSteps = 0;
    QString mLastDragPhase;
    bool mCodeExecution = false;
};
