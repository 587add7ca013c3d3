#pragma once
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class ISavable;
class IExperimentFileImport;
class QWidget;
class UsbDriverEventHandler;

// What the experiment document reaches beyond itself: the owners of the sections of main.xml, the
// importers, the version question and the neighbours told after a load. Each is asked through an
// accessor each time it is needed; an empty accessor, or one that answers null, stands for a part
// of the program that does not exist (a section owner then gets an empty element and no load).
// DefaultDocumentServices() wires what the program has; tests wire doubles. Main thread.
struct DocumentServices
{
    using SectionOwner = std::function<ISavable*()>;

    SectionOwner mNameFactory;
    SectionOwner mAVDeviceEnumerator;
    // The device section's owner for a save, when it differs from the one a load needs; empty: the
    // same.
    SectionOwner mAVDeviceEnumeratorToSave;
    SectionOwner mHardware;
    SectionOwner mDataRepository;
    SectionOwner mCalculationManager;
    SectionOwner mExperimentControl;
    SectionOwner mPageToolManager;

    // The importer for a foreign file's path, or null when none takes it.
    std::function<std::unique_ptr<IExperimentFileImport>(const QString& path)> mCreateImporter;
    // Whether to open a file saved by a newer version: true to go on, false for Cancel.
    std::function<bool(QWidget* parent, const QString& title, const QString& message)> mAskNewerVersion;
    // Tells the user something the open found that they must know about; answers nothing.
    std::function<void(QWidget* parent, const QString& title, const QString& message)> mShowWarning;
    // The names of the sensor measurements the last open found no connected sensor for.
    std::function<QStringList()> mMeasurementsLoadedUnbound;
    // The hardware manager's receiver of USB arrivals and removals, polled for after every load.
    std::function<UsbDriverEventHandler*()> mUsbEventReceiver;
    // The staging-relative picture files of the camera snapshot sources, in run and snapshot order.
    std::function<QStringList()> mSnapshotFiles;
    // Gives the measurements of one sensor that share a long name names of their own.
    std::function<void()> mMakeMeasurementNamesUnique;
    // Tells the page tools that an experiment has been loaded.
    std::function<void()> mNotifyExperimentLoaded;
    // Switches the calculation manager's import mode on around an import and off after it.
    std::function<void(bool on)> mSetCalculationImportMode;
};

// The section owner an accessor answers; null for an empty accessor.
ISavable* SectionOwnerOf(const DocumentServices::SectionOwner& accessor);

// The services the program has today: the name factory, the device enumerator of the video services, the
// hardware manager, the data repository, the experiment control and the page tool manager own their sections,
// the version question and the warnings go to the user asker, the hardware manager hears the USB polls, the
// page tool manager hears of each load, the measurement names are made unique; the rest join as their parts
// of the program do.
DocumentServices DefaultDocumentServices();

// The ids under which the user asker gets the two questions below.
extern const QString NewerVersionQuestionId;
extern const QString OpenWarningId;

// The version question as a warning with OK and Cancel and no default button, through the user asker;
// escaping it cancels.
bool AskNewerVersionQuestion(QWidget* parent, const QString& title, const QString& message);
// A warning with OK alone, through the user asker.
void ShowWarningMessage(QWidget* parent, const QString& title, const QString& message);
// The long names of the repository's measurements loaded without their sensors.
QStringList RepositoryMeasurementsLoadedUnbound();
