/*
 * Builds one experiment for the whole process on the first call of Experiment() and hands out the
 * same object afterwards. The hardware is loaded from text that refers to the catalog by ID, so
 * the two have to agree. EnsureRuns() tops the shared experiment up with runs, which stay for
 * later cases. CountRows() measures what a page has put into its tree.
 */
#pragma once
// The experiment the data panel benchmarks build their pages over: a hub with 20 sensors of three
// measurements on four buses, announced to the repository, and as many runs as a case asks for.
#include "bench/BenchGuiApplication.h"

#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/manager/HardwareBuses.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"

#include <QBuffer>
#include <QDomDocument>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUuid>

namespace DataPanelBench {

// The bus count is the integer quotient, 20 / 5 = 4, so a total that is no multiple of
// SensorsPerBus would lose the remainder: 22 still gives 4 buses and 20 sensors.
constexpr int PageSensors = 20;
// The catalog lists channels 0 to 4 for the bus, so a larger value needs more channels there.
constexpr int SensorsPerBus = 5;

// Interface 3 and sensor 1001 are named again in the hardware text of Experiment(); change both
// together. Force, Pull and Push each take measurement 1 as input.
inline const char PageCatalog[] = R"(<Datasheets Version="1"><Interfaces><Interface ID="3" NameTag="Bus">
<Channel ID="0" Type="Tolvane"/><Channel ID="1" Type="Tolvane"/><Channel ID="2" Type="Tolvane"/>
<Channel ID="3" Type="Tolvane"/><Channel ID="4" Type="Tolvane"/></Interface></Interfaces>
<Sensors><Sensor ID="1001" Name="Force" Class="1" DefaultRate="10Hz">
<Measurement ID="1" Name="Raw" Type="RawDigital" DataSize="2" Internal="1"/>
<Measurement ID="2" Name="Force" Type="LinearConv" Inputs="1" Params="0.01,0" Visible="1"/>
<Measurement ID="3" Name="Pull" Type="LinearConv" Inputs="1" Params="-0.01,0" Visible="1"/>
<Measurement ID="4" Name="Push" Type="LinearConv" Inputs="1" Params="0.02,0" Visible="1"/>
</Sensor></Sensors></Datasheets>)";

// The hub with 20 sensors on four buses, announced to the repository, and the runs made so far.
struct PageExperiment
{
    OrvikHardware* mHub = nullptr;
    // Also the number of the newest run, since EnsureRuns() numbers from 1 without gaps.
    int mRuns = 0;
};

inline PageExperiment& Experiment()
{
    static PageExperiment experiment = [] {
        BenchGuiApplication();
        QBuffer catalog;
        catalog.setData(PageCatalog);
        // Loaded ahead of the hardware, whose text refers to this catalog's IDs.
        ZDatasheetCatalog::Instance().LoadFrom(catalog);
        OrvikHardware::Create(true, HardwareBuses());
        ZDataRepository::CreateInstance();
        ZExperimentControl::Instance()->Initialize();
        QString text = QStringLiteral("<Hardware Version=\"1\">");
        for (int i = 0; i < PageSensors / SensorsPerBus; ++i) {
            text += QStringLiteral("<Interface Type=\"3\" EUID=\"%1\">").arg(QUuid::createUuid().toString());
            for (int c = 0; c < SensorsPerBus; ++c)
                text += QStringLiteral("<Channel Index=\"%1\"><Sensor ID=\"1001\"/></Channel>").arg(c);
            text += QStringLiteral("</Interface>");
        }
        text += QStringLiteral("</Hardware>");
        QDomDocument document;
        document.setContent(text);
        PageExperiment made;
        made.mHub = OrvikHardware::Instance();
        made.mHub->Load(document.documentElement());
        for (Korvel::ISensor* sensor : made.mHub->GetSensors()) {
            if (auto* own = dynamic_cast<OrvikSensor*>(sensor))
                own->Announce();
        }
        return made;
    }();
    return experiment;
}

inline void EnsureRuns(int runs)
{
    PageExperiment& experiment = Experiment();
    ZData::IRepositoryRunControl* control = ZDataRepository::RunControl();
    // Runs are only ever added: after a call for 250, a call for 500 makes runs 251 to 500, and a
    // later call for 100 makes none and leaves 500.
    for (; experiment.mRuns < runs; ++experiment.mRuns) {
        const int number = experiment.mRuns + 1;
        control->BeginCollection(1, number, QStringLiteral("Run %1").arg(number), 5);
        control->FinishCollection();
    }
}

inline int CountRows(const QTreeWidget& tree)
{
    int rows = 0;
    // Without flags the iterator visits every item at any depth, collapsed or hidden ones too: a
    // top item with two children counts 3. It takes a non-const tree, hence the cast; the loop
    // only reads.
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree)); *it; ++it)
        ++rows;
    return rows;
}

} // namespace DataPanelBench
