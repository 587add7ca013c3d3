#include "CrossPlatform/import/CreateExperimentFileImporter.h"

#include "CrossPlatform/import/BRXLABToVelmarinImport.h"
#include "CrossPlatform/import/handheld/HVXToVelmarinImport.h"

#include <QDebug>

ImportedFileKind ImportedFileKindOf(const QString& path)
{
    if (path.endsWith(QLatin1String(".kqd"), Qt::CaseInsensitive))
        return ImportedFileKind::OlderDesktop;
    if (path.endsWith(QLatin1String(".hvx"), Qt::CaseInsensitive))
        return ImportedFileKind::Handheld;
    if (path.endsWith(QLatin1String(".brxlab"), Qt::CaseInsensitive))
        return ImportedFileKind::LabArchive;
    return ImportedFileKind::None;
}

std::unique_ptr<IExperimentFileImport> CreateExperimentFileImporter(const QString& path)
{
    switch (ImportedFileKindOf(path)) {
    case ImportedFileKind::Handheld:
        return std::make_unique<HVXToVelmarinImport>(path);
    case ImportedFileKind::OlderDesktop:
        // Its importer joins when it is built; until then such a file is refused.
        qDebug().noquote() << "CreateExperimentFileImporter : no importer for this kind yet:" << path;
        return nullptr;
    case ImportedFileKind::LabArchive:
        return std::make_unique<BRXLABToVelmarinImport>(path);
    case ImportedFileKind::None:
        break;
    }
    return nullptr;
}
