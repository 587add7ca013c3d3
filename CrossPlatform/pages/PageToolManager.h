#pragma once
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/xml/ISavable.h"

#include <QList>
#include <QMetaType>
#include <QObject>

#include <memory>

class DigitalTimerTool;
class ExperimentDataView;
class QAction;
class QObject;
class QWidget;
class WorkbookPageTool;
namespace Korvel {
class IOutput;
}
// The generation signals carry both as plain pointers until the page tools exist.
Q_DECLARE_OPAQUE_POINTER(Korvel::IOutput*)
Q_DECLARE_OPAQUE_POINTER(WorkbookPageTool*)

// The owner of the page tools that all workbook pages share, and of their section
// "PageToolManager" in the experiment file. The start-up creates the one manager, the shut-down
// destroys it. Of the shared tools only the digital timer tool exists yet, and it keeps nothing in the
// file: the manager saves and loads an empty section and has nothing to tell after an open or a load.
// Main thread only.
class PageToolManager : public QObject, public ISavable, public ZEventHandlerHost
{
    Q_OBJECT

public:
    // Creates the manager unless one exists.
    static void Create();
    // Null before Create and after Destroy.
    static PageToolManager* Instance();
    static void Destroy();

    // The experiment data view; null while the program has none.
    ExperimentDataView* GetExperimentDataView();
    // The digital timer tool, made on first use; it lives as long as the manager.
    DigitalTimerTool* GetDigitalTimerTool();
    // The sense-and-control tool; null while the program has none.
    QObject* GetSenseAndControlTool() { return nullptr; }
    // The tools' commands that the code tool's window offers; none while no tool exists.
    QList<QAction*> GetToolActions() const { return {}; }
    // Docks the calibration display container on a shown page while the calibration tool is active;
    // without that tool there is nothing to dock.
    void AttachCalibrationTool(QWidget* page, bool shown);
    bool IsCalibrationContainerVisible() const { return false; }
    // Before a new experiment's workbook is built: every existing tool starts afresh. No tool exists yet.
    void ResetTools() { }
    // When an experiment is closed: the tools drop what they kept of it. No tool exists yet.
    void ClearWorkspace() { }
    // After an experiment file was opened: the calculator, digital timer and code tools catch up.
    void OnExperimentOpened();
    // After the document read the file: the experiment data view refreshes its tabs.
    virtual void OnExperimentLoaded();

    // What each existing tool keeps in the section.
    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

signals:
    // A page tool began or ended a signal generation on an output; the number of the page's outputs
    // still generating.
    void SignalGenerationBegun(Korvel::IOutput* output, WorkbookPageTool* toolWidget, int numActiveOnPage);
    void SignalGenerationEnded(Korvel::IOutput* output, WorkbookPageTool* toolWidget, int numActiveOnPage);

private:
    PageToolManager() = default;
    ~PageToolManager() override;

    static PageToolManager* sInstance;

    std::unique_ptr<DigitalTimerTool> mDigitalTimerTool;
};
