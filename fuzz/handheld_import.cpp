// Handheld files from outside: the bytes written as a file into the staging folder and converted by
// the handheld importer section by section, as an open does; afterwards the staging folder is emptied.
#include "CrossPlatform/app/FileException.h"
#include "CrossPlatform/import/handheld/HVXToVelmarinImport.h"
#include "fuzz/StagedDocumentInput.h"

#include <QDomDocument>
#include <QDomElement>
#include <QFile>

#include <cstddef>
#include <cstdint>

// Turns one input into a file, hands its path to the importer and builds the sections one after
// another under a single document root. The finished document is not checked, so an input fails
// only by crashing or by throwing something other than FileException.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Declared first so that it is destroyed last, after the importer and the document.
    StagedInputScope scope;
    const QString path = TemporaryStaging().filePath(QStringLiteral("input.hvx"));
    {
        // The inner block closes the file, which flushes its buffered bytes to disk before the
        // importer gets the path. An empty input still produces a file, of 0 bytes.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    try {
        HVXToVelmarinImport importer(path);
        QDomDocument document;
        QDomElement root = document.createElement(QStringLiteral("KTProExperiment"));
        document.appendChild(root);
        // QDomElement is a shared handle, so what the importer adds to the returned copy lands in
        // the document.
        auto section = [&](const char* name) {
            QDomElement element = document.createElement(QString::fromLatin1(name));
            root.appendChild(element);
            return element;
        };
        QDomElement header = section("Header");
        importer.ImportHeader(header);
        QDomElement names = section("NameFactory");
        // Without a name factory the section stays in the document as an empty element.
        if (importer.HasNameFactory())
            importer.ImportNameFactory(names);
        QDomElement hardware = section("Hardware");
        importer.ImportHardware(hardware);
        QDomElement repository = section("DataRepository");
        importer.ImportDataRepository(repository);
        QDomElement calculations = section("CalculationManager");
        if (importer.HasDataCalculations())
            importer.ImportDataCalculations(calculations);
        QDomElement control = section("ExperimentControl");
        importer.ImportExperimentControl(control);
        QDomElement workspace = section("Workspace");
        importer.ImportWorkspace(workspace);
        QDomElement tools = section("PageToolManager");
        importer.ImportPageToolManager(tools);
        if (importer.HasImportMessage())
            importer.GetImportMessage();
    } catch (const FileException&) {
    }
    return 0;
}
