/*
 * Chooses an importer by the ending of the path alone and constructs it with that path; the file's
 * content is not looked at here. For example, "a.brxlab.kqd" counts as an older desktop file.
 */
#include "CrossPlatform/import/CreateExperimentFileImporter.h"

#include "CrossPlatform/import/BRXLABToVelmarinImport.h"
#include "CrossPlatform/import/desktop/KT19ToVelmarinImport.h"
#include "CrossPlatform/import/handheld/HVXToVelmarinImport.h"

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
    // The switch names every kind and has no default, so compilers that check switches can point
    // here when a kind is added.
    switch (ImportedFileKindOf(path)) {
    case ImportedFileKind::Handheld:
        return std::make_unique<HVXToVelmarinImport>(path);
    case ImportedFileKind::OlderDesktop:
        return std::make_unique<KT19ToVelmarinImport>(path);
    case ImportedFileKind::LabArchive:
        return std::make_unique<BRXLABToVelmarinImport>(path);
    case ImportedFileKind::None:
        break;
    }
    return nullptr;
}
