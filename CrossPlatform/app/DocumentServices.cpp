#include "CrossPlatform/app/DocumentServices.h"

#include "CrossPlatform/app/NameFactorySection.h"
#include "CrossPlatform/import/IExperimentFileImport.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "hardware/manager/OrvikHardware.h"

#include <QMessageBox>

ISavable* SectionOwnerOf(const DocumentServices::SectionOwner& accessor)
{
    return accessor ? accessor() : nullptr;
}

DocumentServices DefaultDocumentServices()
{
    static NameFactorySection nameFactory;
    DocumentServices services;
    services.mNameFactory = [] { return static_cast<ISavable*>(&nameFactory); };
    services.mDataRepository = [] { return static_cast<ISavable*>(ZDataRepository::Instance()); };
    services.mExperimentControl = [] { return static_cast<ISavable*>(ZExperimentControl::Instance()); };
    services.mCreateImporter = [](const QString&) { return std::unique_ptr<IExperimentFileImport>(); };
    services.mAskNewerVersion = &AskNewerVersionQuestion;
    services.mShowWarning = &ShowWarningMessage;
    services.mMeasurementsLoadedUnbound = &RepositoryMeasurementsLoadedUnbound;
    services.mUsbEventReceiver
        = [] { return static_cast<UsbDriverEventHandler*>(OrvikHardware::Instance()); };
    return services;
}

bool AskNewerVersionQuestion(QWidget* parent, const QString& title, const QString& message)
{
    QMessageBox box(QMessageBox::Warning, title, message, QMessageBox::Ok | QMessageBox::Cancel, parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::NoButton);
    return box.exec() == QMessageBox::Ok;
}

void ShowWarningMessage(QWidget* parent, const QString& title, const QString& message)
{
    QMessageBox box(QMessageBox::Warning, title, message, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

QStringList RepositoryMeasurementsLoadedUnbound()
{
    QStringList names;
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!repository)
        return names;
    for (const QUuid& euid : repository->GetMeasurementsLoadedUnbound()) {
        if (ZData::IDataSource* source = repository->GetDataSource(euid))
            names << source->GetLongName();
    }
    return names;
}
