/*
 * Builds older desktop files in memory, imports them section by section and hands the resulting
 * XML to the tests. DataFile makes the sources, WithWindows adds windows behind them, and
 * ImportAll writes the bytes out and runs the importer over an empty experiment document. What
 * comes back keeps the document and the importer together, so a test can read the written pages
 * or, through ReadDisplay, go back to a display in the file. The sources, kinds and runs that
 * displays name must match those that DataFile creates.
 */
#pragma once
#include "tests/CrossPlatform/import/desktop/DesktopImportFixture.h"
#include "tests/support/import/CompartmentWriter.h"
#include "tests/support/import/KqdFile.h"

#include "CrossPlatform/import/container/Compartment.h"
#include "CrossPlatform/import/desktop/KT19ToVelmarinImport.h"
#include "CrossPlatform/import/desktop/KTDisplayImport.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNumberedObjectID.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDomDocument>

#include <memory>
#include <vector>

using KqdWindow = KqdFile::Window;
using KqdPage = KqdFile::Page;

// Runs 1 and 2 of the sensor "y" as displays name them.
inline const KqdFile::Shown WorkspaceYRun1 { QStringLiteral("#1"), 1, 1 };
inline const KqdFile::Shown WorkspaceYRun2 { QStringLiteral("#1"), 1, 2 };

// An older desktop file on the digital interfaces (so that nobody is asked for an interface) whose
// workspace is imported after its data, into a document laid out as the loader lays it out.
class DesktopWorkspaceImportTest : public DesktopImportTest
{
protected:
    // The two elements are handles into mDocument, not copies, and are null when the importer
    // wrote no such section. The importer is kept because ReadDisplay looks up the file's
    // compartments again after the import.
    struct Imported
    {
        QDomDocument mDocument;
        QDomElement mSelections;
        QDomElement mWorkbook;
        std::unique_ptr<KT19ToVelmarinImport> mImport;

        // The master and ordinary pages in order.
        QList<QDomElement> Pages() const { return Children(mWorkbook); }
    };

    // The number book is shared by the whole process. Without the reset, pages numbered by an
    // earlier test would shift the page IDs and next numbers that the tests expect to start at 1.
    void SetUp() override
    {
        DesktopImportTest::SetUp();
        ZNumberedObjectID::ResetNumberBook();
    }

    // The sensor "y" (Time in s, y in m; runs 1 and 2) and further sources of kind 1 with their
    // columns and units.
    static KqdFile DataFile(const std::vector<KqdFile::Source>& more = {})
    {
        KqdFile file;
        file.AddFileSettings(9, 1);
        CompartmentWriter digital(14);
        digital.Child(28).Child(1).Int(1000, 1001).Double(1001, 0.1).Int(1002, 1).End().End();
        file.Add(digital);
        file.AddSource(Source(QStringLiteral("#1"), { "Time", "y" }, { "s", "m" }));
        for (const KqdFile::Source& source : more)
            file.AddSource(source);
        return file;
    }
    // The key serves as the name too. The units must be at least as many as the columns, because
    // one index, bounded by the columns, runs over both.
    static KqdFile::Source Source(
        const QString& key, const std::vector<const char*>& columns, const std::vector<const char*>& units)
    {
        KqdFile::Source source;
        source.mKey = key;
        source.mKind = 1;
        source.mName = key;
        for (size_t i = 0; i < columns.size(); ++i) {
            source.mColumns << QString::fromLatin1(columns[i]);
            source.mUnits << QString::fromLatin1(units[i]);
        }
        for (int32_t run : { 1, 2 }) {
            KqdFile::ValueSet set;
            set.mRun = run;
            set.mName = QStringLiteral("Run %1").arg(run);
            // One row with a 1.0 for each column: for Time and y that is the single row 1.0, 1.0.
            set.mRows = { std::vector<double>(columns.size(), 1.0) };
            source.mSets.push_back(set);
        }
        return source;
    }
    // Takes the file by value, so the windows go into a copy and the caller's file stays as it
    // was.
    static QByteArray WithWindows(KqdFile file, const std::vector<KqdWindow>& windows)
    {
        for (const KqdWindow& window : windows)
            file.AddWindow(window);
        return file.Bytes();
    }

    std::unique_ptr<Imported> ImportAll(const QByteArray& bytes)
    {
        auto imported = std::make_unique<Imported>();
        imported->mImport = std::make_unique<KT19ToVelmarinImport>(WriteFile(bytes));
        QDomDocument& document = imported->mDocument;
        QDomElement root = document.createElement(QStringLiteral("Experiment"));
        document.appendChild(root);
        // The element is appended before its handle is returned, so whatever an import step writes
        // into the handle lands in the document.
        const auto section = [&](const char* name) {
            QDomElement element = document.createElement(QString::fromLatin1(name));
            root.appendChild(element);
            return element;
        };
        QDomElement header = section("Header");
        QDomElement hardware = section("Hardware");
        QDomElement repository = section("DataRepository");
        QDomElement control = section("ExperimentControl");
        QDomElement workspace = section("Workspace");
        imported->mImport->ImportHeader(header);
        imported->mImport->ImportHardware(hardware);
        imported->mImport->ImportDataRepository(repository);
        imported->mImport->ImportExperimentControl(control);
        imported->mImport->ImportWorkspace(workspace);
        // Looked up only after the workspace step: the selection scopes belong to pages although
        // they lie in the repository section, and the workbook does not exist before.
        imported->mSelections = repository.firstChildElement(QStringLiteral("SelectionManager"));
        imported->mWorkbook = workspace.firstChildElement(QStringLiteral("Workbook"));
        return imported;
    }

    static QRectF ItemRect(const QDomElement& item)
    {
        QPointF position;
        QSizeF size;
        XmlReadPointElement(item, QStringLiteral("Position"), position);
        XmlReadSizeElement(item, QStringLiteral("Size"), size);
        return QRectF(position, size);
    }
    static QSizeF PageSize(const QDomElement& page)
    {
        QSizeF size(-1.0, -1.0);
        XmlReadSizeElement(page, QStringLiteral("PageSize"), size);
        return size;
    }
    // The places are quotients such as 0.24 that binary fractions cannot hold exactly, hence a
    // tolerance instead of equality.
    static void ExpectRect(const QRectF& actual, const QRectF& expected, const char* what)
    {
        EXPECT_NEAR(actual.x(), expected.x(), 1e-9) << what;
        EXPECT_NEAR(actual.y(), expected.y(), 1e-9) << what;
        EXPECT_NEAR(actual.width(), expected.width(), 1e-9) << what;
        EXPECT_NEAR(actual.height(), expected.height(), 1e-9) << what;
    }
    // Taken from the string resources, so the expected title follows the loaded language.
    static QString PageTitle(int number) { return ZResourceManager::GetString(10168).arg(number); }
    // The display compartment i (from 1) of page 1 of the first window, read by its display import.
    template <typename Import> std::unique_ptr<Import> ReadDisplay(Imported& imported, int32_t i = 1)
    {
        // The way down is window, then child 9 for the page, then child 10 for the display. The
        // condition below stops at the first step that fails, so no null compartment is followed.
        std::unique_ptr<Compartment> window
            = imported.mImport->FindTopLevel(KT19ExperimentImport::DisplayWindow);
        std::unique_ptr<Compartment> page;
        std::unique_ptr<Compartment> display;
        if (!window || window->GetChild(9, page, 1) != Compartment::Ok
            || page->GetChild(10, display, i) != Compartment::Ok) {
            ADD_FAILURE() << "no display " << i;
            return nullptr;
        }
        std::unique_ptr<KTDisplayImport> made
            = imported.mImport->CreateDisplayImport(*display, QRectF(0.0, 0.0, 1.0, 1.0));
        auto* typed = dynamic_cast<Import*>(made.get());
        if (!typed) {
            ADD_FAILURE() << "display " << i << " is not of the class asked for";
            return nullptr;
        }
        // Ownership moves from the base pointer to the returned one. It is released only after the
        // cast succeeded; on a mismatch the base pointer still owns the import and frees it.
        made.release();
        typed->ReadDisplay(*display);
        return std::unique_ptr<Import>(typed);
    }
};
