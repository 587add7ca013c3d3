// Older desktop files from outside: the bytes written as a file into the staging folder and converted
// by the desktop importer section by section, as an open does, with the program's catalog, a
// repository of its own and the calculation manager in the import state, so that the file's formulas
// and names reach the parser; afterwards the staging folder is emptied.
#include "CrossPlatform/app/FileException.h"
#include "CrossPlatform/import/desktop/KT19ToVelmarinImport.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "calculator/language/CalcFunctionTypes.h"
#include "calculator/manager/ZCalcManager.h"
#include "fuzz/StagedDocumentInput.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QDomDocument>
#include <QDomElement>
#include <QFile>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool catalog = [] {
        const bool loaded = ZDatasheetCatalog::Instance().Load();
        ZHWResourceInfo::Instance().BuildStringMaps();
        return loaded;
    }();
    (void)catalog;
    StagedInputScope scope;
    const QString path = TemporaryStaging().filePath(QStringLiteral("input.kqd"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    ZDataRepository::DestroyInstance();
    ZDataRepository::CreateInstance();
    ZCalcManager::CreateInstance();
    if (ZCalcManager* calculations = ZCalcManager::Instance()) {
        calculations->Reset();
        calculations->SetLocalizedFunctionNames(true, true);
        calculations->SetFunctionExcluded(ZCalcParserLib::FuncNeg, false);
    }
    try {
        KT19ToVelmarinImport importer(path);
        QDomDocument document;
        QDomElement root = document.createElement(QStringLiteral("KTProExperiment"));
        document.appendChild(root);
        auto section = [&](const char* name) {
            QDomElement element = document.createElement(QString::fromLatin1(name));
            root.appendChild(element);
            return element;
        };
        QDomElement header = section("Header");
        importer.ImportHeader(header);
        QDomElement hardware = section("Hardware");
        importer.ImportHardware(hardware);
        QDomElement repository = section("DataRepository");
        importer.ImportDataRepository(repository);
        QDomElement control = section("ExperimentControl");
        importer.ImportExperimentControl(control);
        QDomElement workspace = section("Workspace");
        importer.ImportWorkspace(workspace);
    } catch (const FileException&) {
        // A file that is no older desktop file is refused.
    }
    ZCalcManager::DestroyInstance();
    ZDataRepository::DestroyInstance();
    return 0;
}
