#pragma once
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/xml/ISavable.h"

#include <QObject>

class ExperimentDataView;

// The owner of the page tools that all workbook pages share, and of their section
// "PageToolManager" in the experiment file. The start-up creates the one manager, the shut-down
// destroys it. None of the shared tools exists in this program yet: the manager saves and loads an
// empty section and has nothing to tell after an open or a load. Main thread only.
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
    // After an experiment file was opened: the calculator, digital timer and code tools catch up.
    void OnExperimentOpened();
    // After the document read the file: the experiment data view refreshes its tabs.
    virtual void OnExperimentLoaded();

    // What each existing tool keeps in the section.
    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

private:
    PageToolManager() = default;
    ~PageToolManager() override;

    static PageToolManager* sInstance;
};
