#pragma once
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/xml/ISavable.h"

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QUuid>

class CalculatorTool;
class CalibrationDisplayContainer;
class CalibrationTool;
class DigitalOutputTool;
class DigitalTimerTool;
class ExperimentDataView;
class GeigerCounterTool;
class HardwareSetupTool;
class MeltTempTool;
class OutputResourceToolWidget;
class PageToolPalette;
class QAction;
class SenseAndControlTool;
class Workbook;
class WorkbookPage;
class WorkbookPageTool;
namespace Korvel {
class IOutput;
}
// The generation signals carry both as plain pointers.
Q_DECLARE_OPAQUE_POINTER(Korvel::IOutput*)
Q_DECLARE_OPAQUE_POINTER(WorkbookPageTool*)

// The owner of the page tools that all workbook pages share (made parentless on first request; the
// palette of the shown page adopts them), the way in through which the rest of the program opens a
// tool, the registry of the outputs that generate, and the owner of the section "PageToolManager" of
// the experiment file. The start-up creates the one manager, the shut-down destroys it. The workbook
// of the main window registers itself; every operation on the active page's palette does nothing
// (false) without one. Main thread only.
class PageToolManager : public QObject, public ISavable, public ZEventHandlerHost
{
    Q_OBJECT

public:
    // Creates the manager unless one exists.
    static void Create();
    // Null before Create and after Destroy.
    static PageToolManager* Instance();
    static void Destroy();

    // The main window's workbook; it lets go by itself when the workbook goes.
    void SetWorkbook(Workbook* workbook);
    Workbook* GetWorkbook() const;
    WorkbookPage* GetActivePage() const;

    HardwareSetupTool* GetHardwareSetupTool();
    // Made on first request.
    ExperimentDataView* GetExperimentDataView();
    CalibrationTool* GetCalibrationTool();
    CalculatorTool* GetCalculatorTool();
    DigitalTimerTool* GetDigitalTimerTool();
    DigitalOutputTool* GetDigitalOutputTool();
    MeltTempTool* GetMeltTempTool();
    GeigerCounterTool* GetGeigerCounterTool();
    SenseAndControlTool* GetSenseAndControlTool();
    // Made on the active page when first asked for; null without a workbook page.
    CalibrationDisplayContainer* GetCalibrationDisplayContainer();
    // The container if one exists; never makes one.
    CalibrationDisplayContainer* FindCalibrationDisplayContainer() const;
    // The tools' commands that the code tool's window offers; none yet.
    QList<QAction*> GetToolActions() const { return {}; }

    // Tool indexes 0 to 15 as the tool palette numbers its buttons. One undo step with text 13169 when
    // undoable; false without a palette or a tool for the index.
    bool OpenTool(int toolIndex, const QUuid& item, bool visible, bool undoable);
    // Toggles the tool; reopens a closed palette first.
    bool ShowToolWidget(int toolIndex, bool undoable);
    bool SetToolWidgetVisible(QWidget* tool, bool visible, bool undoable);
    // Always false.
    bool SetToolPalettePinned(bool pinned, bool undoable);
    bool ShowToolPaletteItems(const QStringList& itemNames, bool exclusive, bool apply);
    bool IsActiveToolPalette(QObject* object) const;
    // The active control bar's keep-sample or record action; null without one.
    QAction* GetRecordingAction(bool keepSample) const;
    void RefreshActiveControlBar();
    // Always true.
    bool SelectSettingsSensor(const QUuid& sensor);
    bool CodeToolHasBlocks() const;

    // Always true.
    bool AttachCalibrationTool(WorkbookPage* page, bool attach);
    // False without a workbook.
    bool AttachCalibrationToolToActivePage(bool attach);
    // The calibration tool was shown or hidden while its wizard stands on an instrument page.
    void ShowCalibrationTool(bool visible);
    // The page without its tool palette column and its control bar; a null page means the active
    // page, and without one the rectangle is empty.
    QRect GetCalibrationDisplayRect(QWidget* page) const;
    bool IsCalibrationDisplayVisible() const;
    // The identifier of the page the container is docked on; null when it is not, or went with its page.
    QUuid GetCalibrationPage() const;

    // Output states 0 to 4 (above 2 generating). False, and nothing changes, when another widget holds
    // the output with a stronger claim.
    bool SetOutputState(Korvel::IOutput* output, OutputResourceToolWidget* widget, int state, bool flag,
        WorkbookPageTool* tool);
    bool GetOutputState(Korvel::IOutput* output, const OutputResourceToolWidget* widget, int& state) const;
    void RemoveOutput(Korvel::IOutput* output);
    // Generating outputs of the kinds 1 to 6 but 5 whose widget the tool holds.
    int CountActiveOutputs(WorkbookPageTool* tool) const;

    // Before a new experiment's workbook is built; the code tool forgets the closed experiment.
    void ResetTools();
    // After an experiment file was opened: the calculator, the digital timers and the code tool bind to
    // it again.
    void NotifyExperimentOpened();
    // After a new experiment was made: every existing palette tool's experiment-replaced hook, and the
    // code tool's refresh.
    void NotifyExperimentReplaced();
    // After the workbook and the journal went: the tools let go of the closed workspace.
    void ClearWorkspace();
    // After the document read the file.
    virtual void OnExperimentLoaded();
    // Tells every page's palette whether the code tool's program can run.
    void OnCodeToolBlocksChanged(bool programEmpty);

    // What each existing tool keeps in the section, in a fixed order; Load makes no tool, and a missing
    // section reaches the tools as a null element.
    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

signals:
    // A page tool began or ended a signal generation on an output; the number of the tool's outputs
    // still generating.
    void SignalGenerationBegun(Korvel::IOutput* output, WorkbookPageTool* toolWidget, int numActiveOnPage);
    void SignalGenerationEnded(Korvel::IOutput* output, WorkbookPageTool* toolWidget, int numActiveOnPage);

private:
    struct OutputClaim
    {
        OutputResourceToolWidget* mWidget;
        int mState;
        bool mFlag;
    };

    PageToolManager() = default;
    ~PageToolManager() override;

    PageToolPalette* ActivePalette() const;
    void DetachCalibrationContainer(WorkbookPage* page);

    static PageToolManager* sInstance;

    // Guarded: a palette that adopted a tool may take it down with itself.
    QPointer<HardwareSetupTool> mHardwareSetupTool;
    QPointer<ExperimentDataView> mExperimentDataView;
    QPointer<CalibrationTool> mCalibrationTool;
    QPointer<DigitalTimerTool> mDigitalTimerTool;
    QPointer<CalculatorTool> mCalculatorTool;
    QPointer<DigitalOutputTool> mDigitalOutputTool;
    QPointer<SenseAndControlTool> mSenseAndControlTool;
    QPointer<MeltTempTool> mMeltTempTool;
    QPointer<GeigerCounterTool> mGeigerCounterTool;
    // Owned by its page, which may be deleted without telling (an undone page addition discarded).
    QPointer<CalibrationDisplayContainer> mCalibrationContainer;
    QUuid mCalibrationPage;
    QMap<Korvel::IOutput*, OutputClaim> mOutputs;
    QPointer<Workbook> mWorkbook;
};
