#pragma once
#include "tests/support/data/TemporaryStaging.h"

#include "CrossPlatform/import/desktop/KT19ExperimentImport.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QBuffer>
#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

// An older desktop file written into a folder of its own and imported section by section, without the
// loader, over a repository of its own and the program's catalog or one the test gives.
class DesktopImportTest : public ::testing::Test
{
public:
    static QList<QDomElement> Children(const QDomElement& parent, const QString& name = QString())
    {
        QList<QDomElement> children;
        for (QDomElement child = parent.firstChildElement(name); !child.isNull();
             child = child.nextSiblingElement(name))
            children.append(child);
        return children;
    }
    // Every element of that tag below parent, in document order.
    static QList<QDomElement> Descendants(const QDomElement& parent, const QString& tag)
    {
        QList<QDomElement> found;
        const QDomNodeList nodes = parent.elementsByTagName(tag);
        for (int i = 0; i < nodes.size(); ++i)
            found.append(nodes.at(i).toElement());
        return found;
    }

protected:
    struct Sections
    {
        QDomDocument mDocument;
        QDomElement mHeader;
        QDomElement mHardware;
        QDomElement mRepository;

        explicit Sections(KT19ExperimentImport& import)
        {
            QDomElement root = mDocument.createElement(QStringLiteral("Experiment"));
            mDocument.appendChild(root);
            for (QDomElement* element : { &mHeader, &mHardware, &mRepository }) {
                *element = mDocument.createElement(QStringLiteral("Section"));
                root.appendChild(*element);
            }
            import.ImportHeader(mHeader);
            import.ImportHardware(mHardware);
            import.ImportDataRepository(mRepository);
        }
    };

    void SetUp() override
    {
        ASSERT_TRUE(mFolder.isValid());
        // The data sets' storages come from the repository and keep their values in the staging folder.
        TemporaryStaging();
        ZDataRepository::DestroyInstance();
        ZDataRepository::CreateInstance();
        if (!ZDatasheetCatalog::Instance().IsLoaded()) {
            ASSERT_TRUE(ZDatasheetCatalog::Instance().Load());
            ZHWResourceInfo::Instance().BuildStringMaps();
        }
    }
    void TearDown() override
    {
        if (mOwnCatalog) {
            ZDatasheetCatalog::Instance().Load();
            ZHWResourceInfo::Instance().BuildStringMaps();
        }
        ZDataRepository::DestroyInstance();
    }
    void UseCatalog(const char* xml)
    {
        QBuffer catalog;
        catalog.setData(xml);
        mOwnCatalog = true;
        ASSERT_TRUE(ZDatasheetCatalog::Instance().LoadFrom(catalog));
        ZHWResourceInfo::Instance().BuildStringMaps();
    }
    QString WriteFile(const QByteArray& bytes)
    {
        const QString path = mFolder.filePath(QStringLiteral("f%1.kqd").arg(++mFiles));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // With the large universal interface as the target of the older analog set-up.
    std::unique_ptr<KT19ExperimentImport> Import(const QByteArray& bytes, int32_t target = 13)
    {
        auto import = std::make_unique<KT19ExperimentImport>(WriteFile(bytes));
        import->SetTargetInterfaceType(target);
        return import;
    }
    QTemporaryDir mFolder;
    int mFiles = 0;
    bool mOwnCatalog = false;
};
