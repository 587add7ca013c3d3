#pragma once
#include "CrossPlatform/pages/ConfigurableToolBar.h"
#include "CrossPlatform/pages/PageToolPaletteForm.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <QList>
#include <QMap>
#include <QSize>

class BallisticLauncherTool;
class CalibrationTool;
class CurveFitEditorTool;
class DigitalOutputTool;
class DigitalTimerTool;
class ICurveFitEditor;
class IToolPaletteWidgetOwner;
class KobriFanTool;
class KobriMotorTool;
class KobriCartOutputTool;
class WorkbookPageAccessoryTool;
class ISavable;
class QAbstractAnimation;
class QAbstractButton;
class QAbstractState;
class QPropertyAnimation;
class QScrollArea;
class QSignalMapper;
class QState;
class QStateMachine;
class QUuid;
class QVBoxLayout;
class SignalGeneratorTool;
class TriggerDropperTool;
class VectorDisplayTool;
class ZCurveFitChangedEventArgs;
class ZToolButtonController;
namespace Korvel {
class AccessoryChangedEventArgs;
class ExpansionPortActivatedEventArgs;
class IKorvel;
class IOutput;
class InterfaceEventArgs;
class InterfaceRemovedEventArgs;
class OutputChangedEventArgs;
class ProbeEventArgs;
class SensorEventArgs;
} // namespace Korvel

// The tool palette of one workbook page: a column of fifteen checkable tool buttons at the page's edge
// and, beside it, a tool area that slides open while a button is checked and shows the tools of the
// checked buttons (one at a time, or several in multi-tool mode). Seven tools are its own; the other
// eight are the page tool manager's shared tools, which the palette of the shown page adopts. Buttons
// of hardware-bound tools slide in and out as the hardware comes and goes. Positions 0 to 14 index
// the buttons; the tool indexes 0 to 15 of the rest of the program map onto them. Main thread only.
class PageToolPalette : public ConfigurableToolBar, public Ui::PageToolPalette, public ZEventHandlerHost
{
    Q_OBJECT
    Q_PROPERTY(bool MultiToolSelect READ GetMultiToolSelect WRITE SetMultiToolSelect)
    Q_PROPERTY(bool VerticalToolPalette READ GetVerticalToolPalette)
    Q_PROPERTY(bool PinnedToolPalette READ GetPinnedToolPalette WRITE SetPinnedToolPalette)

public:
    static constexpr int ButtonCount = 15;

    explicit PageToolPalette(QWidget* parent);
    // Lets go of the shared tools it holds: they outlive every page.
    ~PageToolPalette() override;

    int GetPaletteKind() const override { return 1; }
    // The tool widget of that id among the output tools' and then the accessory tools' sections, or null.
    IToolPaletteWidgetOwner* FindToolWidget(const QUuid& id) const;
    // The expand button of the tool of that id in the tool of that kind (8 cart fan, 9 vector display,
    // 10 launcher, 12 cart motor, 15 dropper); null for another kind or an unknown id.
    ZToolButtonController* FindToolButtonController(int kind, const QUuid& id) const;
    QString GetVisibilityToolTip() const override;
    // Hides or shows the palette's visibility button, then the calculator's own.
    void SetVisibilityMenuHidden(bool hidden);
    // Also hides the calculator's locked widget.
    void SetLocked(bool locked) override;
    // The next workbook's first palette shown blinks the set-up button again.
    void PrepareForClose() override;
    void SetupTitleBar() override;

    Q_INVOKABLE QString GetMetaData(const QString& propertyName);
    bool GetMultiToolSelect() const { return mMultiToolSelect; }
    // Replaces the state machine.
    void SetMultiToolSelect(bool value);
    bool GetVerticalToolPalette() const { return mVertical; }
    bool GetPinnedToolPalette() const { return mPinned; }
    // Emits SignalToolPalettePinned whenever set.
    void SetPinnedToolPalette(bool pinned);
    // One undo step when the state differs.
    void TogglePinnedIfDifferent(bool pinned);

    // -- For the page tool manager (tool indexes) -----------------------------------------------------
    // The adopted calibration, digital timer and digital output tools (2, 5, 7) only while shown.
    QWidget* GetToolWidget(int toolIndex);
    bool IsToolButtonShown(int toolIndex) const;
    void SetToolButtonVisible(int toolIndex, bool visible, bool undoable);
    // Opens or closes a tool of the palette through a click of its button; undoable, the click is
    // recorded as an undo step, which a person's click is not. False for an object that is no page
    // tool of the palette.
    bool ToggleToolWidget(QObject* tool, bool undoable);
    void SetCodeBlocksPresent(bool hasBlocks, bool activePage);
    bool IsPaletteTool(QObject* tool) const;

    // -- For the page and the workbook ----------------------------------------------------------------
    void OnPageActivated(const QUuid& page);
    void OnPageDeactivated(const QUuid& page);
    // All outputs when null.
    void StopOutputs(Korvel::IOutput* output);
    void OnSignalGenerationEnded(Korvel::IOutput* output);
    void CopyToolSettingsFrom(PageToolPalette* other);
    QWidget* GetCurveFitEditorWidget() const;
    // The curve-fit editor panel of tool index 6.
    ICurveFitEditor* GetCurveFitEditor() const;
    // True and the main window's width less 50 when the palette is visible, unpinned, at least that
    // wide and twice its button column is narrower.
    bool FitToMainWindowWidth(int& width);
    // A point of the palette's parent.
    bool IsPointOnButtonFrame(const QPoint& point) const;
    int GetButtonColumnWidth() const { return mButtonColumnSize.width(); }

    // -- State, for the page and tests ----------------------------------------------------------------
    QAbstractButton* GetButton(int position) const;
    QWidget* GetToolAt(int position) const;
    int PositionOfToolIndex(int toolIndex) const;
    bool IsOpen() const { return mOpen; }
    int GetCurrentTool() const { return mCurrentTool; }
    int GetToolAreaWidth() const { return mToolAreaWidth; }
    QFrame* GetToolArea() const { return mToolArea; }
    QStateMachine* GetStateMachine() const { return mStateMachine; }
    // The button slides of SlideToolButton still running.
    int CountRunningSlides() const { return mButtonSlides.size(); }
    // Shows or hides a button with an animation, unless the user chose its visibility.
    void SlideToolButton(int position, bool show);

    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

    // The curve-fit editor panel's event: a new fit slides its button in.
    void OnCurveFitChanged(QObject& sender, ZCurveFitChangedEventArgs& args);

signals:
    void SignalOrientationChanged();
    void SignalBringBottomIntoView(QWidget* widget);
    void SignalBringIntoView(QWidget* widget);
    void SignalToolPalettePinned(bool isToolPalettePinned);
    void SignalResized(const QSize& newSize);

public slots:
    void SlotValueChanged(const QVariant& value);
    void SlotToolPalettePinned();
    void SlotStateMachineStopped();
    void SlotToolButtonClicked(int index);
    void SlotOneToolOpenedEntered();
    void SlotOneToolOpenedExited();
    void SlotMultipleToolsOpen();
    void SlotOpenAnotherTool();
    void SlotCloseStateEntered();
    void SlotCloseStateExited();
    void SlotClosePropertiesAssigned();
    void SlotInitialStateEntered();
    void SlotBringIntoView(QWidget* widget);
    void SlotBringBottomIntoView(QWidget* widget);
    void SlotButtonSlideCloseFinished();
    void SlotButtonSlideOpenFinished();
    void SlideAnimationFinished();

public:
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetupButtons(bool toolLabels);
    void CreateTools();
    void BuildStates();
    void ReplaceStateMachine(bool start);
    void StartStateMachine();
    void ClearTransitions(QState* state);
    void AddToggleTransition(QState* from, QAbstractState* to, int position, QPropertyAnimation* slide);
    QRect OpenGeometry() const;
    QRect ClosedGeometry() const;
    QRect GeometryOfWidth(int width) const;
    void UpdateStateGeometries();
    void ShowToolWidgetAt(int position, bool visible);
    void LimitToolAreaWidth(bool forced, bool apply);
    int MainWindowWidth() const;
    bool IsOnResizeEdge(const QPoint& point) const;
    void UpdateCursor(const QPoint& point);
    QList<KobriCartOutputTool*> HeldTools() const;
    // The accessory tools the palette made: vector display, ballistic launcher, trigger dropper.
    QList<WorkbookPageAccessoryTool*> AccessoryTools() const;
    // What the palette's own tools save into their buttons' elements; null for the shared tools.
    ISavable* SavableToolAt(int position) const;
    // A tool this palette made itself, not one the page tool manager shares.
    bool IsOwnTool(QWidget* tool) const;
    void AdoptSharedTools();
    void ReleaseSharedTools();
    void RunAttentionBlink();
    // Key values alternating 0 and 0.5 every step, ending at 1.
    static void SetBlinkKeys(QPropertyAnimation& animation, double step);

    // Hardware watch.
    void Subscribe(bool subscribe);
    void UpdateButton(int position);
    bool CheckButton(int position) const;
    void OnInterfaceAdded(Korvel::IKorvel& hub, Korvel::InterfaceEventArgs& args);
    void OnInterfaceRemoved(Korvel::IKorvel& hub, Korvel::InterfaceRemovedEventArgs& args);
    void OnOutputChanged(Korvel::IOutput& output, Korvel::OutputChangedEventArgs& args);
    void OnAccessoryAdded(Korvel::IKorvel& hub, Korvel::AccessoryChangedEventArgs& args);
    void OnAccessoryRemoved(Korvel::IKorvel& hub, Korvel::AccessoryChangedEventArgs& args);
    void OnProbeChanged(Korvel::IKorvel& hub, Korvel::ProbeEventArgs& args);
    void OnExpansionPortActivated(Korvel::IKorvel& hub, Korvel::ExpansionPortActivatedEventArgs& args);
    void OnSensorAdded(Korvel::IKorvel& hub, Korvel::SensorEventArgs& args);
    void OnSensorRemoved(Korvel::IKorvel& hub, Korvel::SensorEventArgs& args);
    void OnSensorRestored(Korvel::IKorvel& hub, Korvel::SensorEventArgs& args);
    void OnSensorAttached(Korvel::IKorvel& hub, Korvel::SensorEventArgs& args);
    void OnSensorDetached(Korvel::IKorvel& hub, Korvel::SensorEventArgs& args);
    void OfferCalibration(Korvel::IKorvel& hub, Korvel::SensorEventArgs& args);

    ZToolButton* mPinButton = nullptr;
    QStateMachine* mStateMachine = nullptr;
    QState* mInitialState = nullptr;
    QState* mOneToolOpenedState = nullptr;
    QState* mMultipleToolsOpenState = nullptr;
    QState* mOpenAnotherToolState = nullptr;
    QState* mCloseState = nullptr;
    bool mOpen = false;
    QScrollArea* mScrollArea = nullptr;
    QFrame* mToolFrame = nullptr;
    QFrame* mButtonFrame = nullptr;
    QFrame* mToolArea = nullptr;
    int mToolAreaWidth = 0;
    int mPreviousTool = -1;
    int mCurrentTool = -1;
    QList<QAbstractButton*> mButtons;
    QList<QWidget*> mToolWidgets;
    QSignalMapper* mButtonMapper = nullptr;
    SignalGeneratorTool* mSignalGenerator = nullptr;
    KobriFanTool* mKobriFan = nullptr;
    KobriMotorTool* mKobriMotor = nullptr;
    CurveFitEditorTool* mCurveFitEditor = nullptr;
    CalibrationTool* mCalibration = nullptr;
    DigitalTimerTool* mDigitalTimer = nullptr;
    DigitalOutputTool* mDigitalOutput = nullptr;
    VectorDisplayTool* mVectorDisplay = nullptr;
    BallisticLauncherTool* mBallisticLauncher = nullptr;
    TriggerDropperTool* mTriggerDropper = nullptr;
    QSize mButtonColumnSize;
    QVBoxLayout* mToolLayout = nullptr;
    bool mMultiToolSelect = false;
    // The button's click under way is recorded as an undo step.
    bool mRecordToggle = false;
    bool mVertical = false;
    bool mPinned = false;
    QMap<QWidget*, int> mPendingSlides;
    bool mDragging = false;
    int mAnchor = 0;
    int mLastX = 0;
    int mDragOffset = 0;
    bool mFirstShow = true;
    // The two slides of the state machine's transitions: palette children, so that one finishing
    // after the palette went touches nothing.
    QPropertyAnimation* mToolAreaSlide = nullptr;
    QPropertyAnimation* mInitialSlide = nullptr;
    // Running button slides and the button each moves.
    QMap<QAbstractAnimation*, QAbstractButton*> mButtonSlides;
    bool mSubscribed = false;
};
