/*
 * Connects the experiment document to the rest of the program by filling a structure of callable
 * accessors. Most accessors look up a process-wide instance when called, not when wired, so a part
 * created or removed later is seen correctly and a missing one gives null. The name factory and
 * hardware sections are objects kept here for the life of the process. The remaining functions put
 * questions and warnings to the user asker and gather the names of measurements loaded without a
 * sensor.
 */
#include "CrossPlatform/app/DocumentServices.h"

#include "CrossPlatform/app/HardwareSection.h"
#include "CrossPlatform/app/MeasurementNames.h"
#include "CrossPlatform/app/NameFactorySection.h"
#include "CrossPlatform/import/CreateExperimentFileImporter.h"
#include "CrossPlatform/import/IExperimentFileImport.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "calculator/language/CalcFunctionTypes.h"
#include "calculator/manager/ZCalcManager.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"
#include "framework/core/xml/ISavable.h"
#include "hardware/manager/OrvikHardware.h"
#include "video/services/ZAVDeviceEnumerator.h"
#include "video/services/ZVideoServices.h"

#include <QWidget>

const QString NewerVersionQuestionId = QStringLiteral("OpenNewerVersion");
const QString OpenWarningId = QStringLiteral("OpenWarning");

ISavable* SectionOwnerOf(const DocumentServices::SectionOwner& accessor)
{
    // Calling an empty std::function throws, so an unset accessor is turned into null here.
    // Callers then have one case to handle for both "not wired" and "does not exist".
    return accessor ? accessor() : nullptr;
}

namespace {

// The device section of a program that has listed no devices yet; saving only.
class UnlistedDevicesSection : public ISavable
{
public:
    // Save goes through a static function, so it needs no enumerator object. Load can stay empty
    // because this section is handed out only by the accessor for saving.
    void Save(QDomElement& element) override { OrvikVideo::ZAVDeviceEnumerator::SaveNoDeviceInUse(element); }
    void Load(QDomElement&) override { }
};

} // namespace

DocumentServices DefaultDocumentServices()
{
    // Static, because the accessors returned below hand out their addresses long after this
    // function has ended. Every DocumentServices made here shares the same objects.
    static NameFactorySection nameFactory;
    static HardwareSection hardware;
    DocumentServices services;
    services.mNameFactory = [] { return static_cast<ISavable*>(&nameFactory); };
    // The return type is spelled out because the branches have different types, an enumerator
    // pointer and nullptr.
    services.mAVDeviceEnumerator = []() -> ISavable* {
        OrvikVideo::ZVideoServices* video = OrvikVideo::ZVideoServices::Instance();
        return video ? video->GetDeviceEnumerator() : nullptr;
    };
    // Devices never listed are none in use: a save writes that without listing them, which starts
    // the camera and sound back ends (a first save of a sound run waited up to half a second).
    static UnlistedDevicesSection unlisted;
    // There are three outcomes: null without video services, the real enumerator once devices have
    // been listed, and otherwise the section that writes no device in use. Asking
    // GetDeviceEnumerator here instead would bring back the listing that the save avoids.
    services.mAVDeviceEnumeratorToSave = []() -> ISavable* {
        OrvikVideo::ZVideoServices* video = OrvikVideo::ZVideoServices::Instance();
        if (!video)
            return nullptr;
        if (OrvikVideo::ZAVDeviceEnumerator* listed = video->GetListedDeviceEnumerator())
            return listed;
        return &unlisted;
    };
    services.mHardware = [] { return static_cast<ISavable*>(&hardware); };
    // Casting a null pointer gives null again, so a repository that does not exist reaches
    // SectionOwnerOf as null. The same holds for the other instances cast this way.
    services.mDataRepository = [] { return static_cast<ISavable*>(ZDataRepository::Instance()); };
    services.mCalculationManager = [] { return static_cast<ISavable*>(ZCalcManager::Instance()); };
    // An imported file may name its functions in any language, "neg" among them.
    services.mSetCalculationImportMode = [](bool on) {
        if (ZCalcManager* calculations = ZCalcManager::Instance()) {
            calculations->SetLocalizedFunctionNames(on, true);
            // The exclusion is the reverse of the mode: on admits FuncNeg, off excludes it again.
            // Each call with true therefore needs one with false, also when the import fails, or
            // formulas entered later are read under the import's rules.
            calculations->SetFunctionExcluded(ZCalcParserLib::FuncNeg, !on);
        }
    };
    services.mExperimentControl = [] { return static_cast<ISavable*>(ZExperimentControl::Instance()); };
    services.mPageToolManager = [] { return static_cast<ISavable*>(PageToolManager::Instance()); };
    services.mCreateImporter = &CreateExperimentFileImporter;
    services.mAskNewerVersion = &AskNewerVersionQuestion;
    services.mShowWarning = &ShowWarningMessage;
    services.mMeasurementsLoadedUnbound = &RepositoryMeasurementsLoadedUnbound;
    services.mUsbEventReceiver
        = [] { return static_cast<UsbDriverEventHandler*>(OrvikHardware::Instance()); };
    services.mNotifyExperimentLoaded = [] {
        // The page tools may not exist when a load ends; the notice is then dropped.
        if (PageToolManager* tools = PageToolManager::Instance())
            tools->OnExperimentLoaded();
    };
    services.mMakeMeasurementNamesUnique = &MakeMeasurementNamesUnique;
    return services;
}

bool AskNewerVersionQuestion(QWidget* parent, const QString& title, const QString& message)
{
    ZAskRequest request;
    request.mId = NewerVersionQuestionId;
    request.mKind = ZAskKind::Warning;
    request.mTitle = title;
    request.mText = message;
    request.mButtons = ZAskButton::Ok | ZAskButton::Cancel;
    request.mEscapeButton = ZAskButton::Cancel;
    request.mParent = parent;
    // Only OK opens the file. Escape is mapped to Cancel above and so counts as a refusal.
    return IUserAsker::Instance().Ask(request).mButton == ZAskButton::Ok;
}

void ShowWarningMessage(QWidget* parent, const QString& title, const QString& message)
{
    ZAskRequest request;
    request.mId = OpenWarningId;
    request.mKind = ZAskKind::Warning;
    request.mTitle = title;
    request.mText = message;
    request.mParent = parent;
    // The answer is ignored, as there is nothing to choose.
    IUserAsker::Instance().Ask(request);
}

QStringList RepositoryMeasurementsLoadedUnbound()
{
    QStringList names;
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!repository)
        return names;
    for (const QUuid& euid : repository->GetMeasurementsLoadedUnbound()) {
        // An id whose source can no longer be found is skipped, so the list may be shorter than
        // the repository's list of ids. An empty list also stands for no repository.
        if (ZData::IDataSource* source = repository->GetDataSource(euid))
            names << source->GetLongName();
    }
    return names;
}
