/*
 * Writes small desktop files from bytes built in memory and checks the frame of the import:
 * finding top-level compartments, the header, the target interface and the behaviour on bad input.
 * The fixture stores the bytes under a fresh name and opens them; its Sections helper then runs
 * header, hardware and repository in that order over empty elements. Counts and lookups need only
 * the opened import, while the data imports are looked at after Sections has run. The timed tests
 * hold the walk over a file to a fixed budget.
 */
#include "tests/CrossPlatform/import/desktop/DesktopImportFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ThreadCpuTimer.h"
#include "tests/support/import/CompartmentWriter.h"
#include "tests/support/import/KqdFile.h"

#include "CrossPlatform/import/container/Compartment.h"
#include "CrossPlatform/import/container/ZString.h"
#include "CrossPlatform/import/desktop/KT19ToVelmarinImport.h"
#include "CrossPlatform/import/desktop/KTDataImport.h"
#include "framework/core/language/ZLocaleSettings.h"
#include "framework/core/language/ZResourceManager.h"

#include <QDir>

#include <functional>

namespace {

QString KqdNameOf(Compartment& compartment)
{
    ZString name;
    compartment.GetText(12, &name, 1);
    return name.GetText();
}

// The counts and the order here are what the first test relies on: one settings compartment, one
// digital hardware compartment with a child, then two data sources. The sources carry their names
// as text 12, which is the id KqdNameOf reads back.
QByteArray KqdThreeKinds(bool mark)
{
    KqdFile file(mark);
    file.AddFileSettings(9, 1);
    CompartmentWriter digital(14);
    digital.Child(28).End();
    file.Add(digital);
    for (const char* name : { "first", "second" }) {
        CompartmentWriter source(8);
        source.Text(12, QString::fromLatin1(name)).Int(13, 1);
        file.Add(source);
    }
    return file.Bytes();
}

} // namespace

TEST_F(DesktopImportTest, TopLevelCompartmentsAreFoundInFileOrderWithAndWithoutAMark)
{
    for (const bool mark : { false, true }) {
        SCOPED_TRACE(mark ? "with a mark" : "without a mark");
        auto import = Import(KqdThreeKinds(mark));
        ASSERT_TRUE(import->IsOpen());
        EXPECT_EQ(import->CountTopLevel(KT19ExperimentImport::FileSettings), 1);
        EXPECT_EQ(import->CountTopLevel(KT19ExperimentImport::DigitalHardware), 1);
        EXPECT_EQ(import->CountTopLevel(KT19ExperimentImport::DataSource), 2);
        EXPECT_TRUE(import->FindTopLevel(KT19ExperimentImport::FileSettings));
        // The index counts from 0 among the compartments of one kind, not over the whole file.
        // Index 2 is therefore past the two sources and gives null, as does index 0 of a kind the
        // file does not hold.
        std::unique_ptr<Compartment> first = import->FindTopLevel(KT19ExperimentImport::DataSource, 0);
        std::unique_ptr<Compartment> second = import->FindTopLevel(KT19ExperimentImport::DataSource, 1);
        ASSERT_TRUE(first && second);
        EXPECT_EQ(KqdNameOf(*first), QStringLiteral("first"));
        EXPECT_EQ(KqdNameOf(*second), QStringLiteral("second"));
        EXPECT_FALSE(import->FindTopLevel(KT19ExperimentImport::DataSource, 2));
        EXPECT_FALSE(import->FindTopLevel(KT19ExperimentImport::Calculation, 0));
    }
}

TEST_F(DesktopImportTest, TheHeaderNamesTheLanguageOfAKnownPairAndTheImportKind)
{
    ZLocaleSettings::LoadLanguages(ZLocaleSettings::GetLanguageAbbreviation(), false,
        QDir(ZDatasheetCatalog::GetResourceFolder()), QStringLiteral("Velmarin"));
    struct Case
    {
        const char* name;
        int32_t primary;
        int32_t sub;
        const char* language;
    };
    // The German text table describes itself as primary 7, sub-language 1.
    const Case cases[] = {
        { "exact pair", 7, 1, "dex" },
        { "primary language only", 7, 5, "dex" },
        { "no language resource", 55, 1, "" },
        { "nothing stored", 0, 0, "" },
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        KqdFile file;
        file.AddFileSettings(each.primary, each.sub, 4);
        auto import = Import(file.Bytes());
        Sections sections(*import);
        // An unknown language must leave the attribute out, not write it empty. The right-hand
        // side looks at the first character of the expected name, so "dex" expects the attribute
        // and a name without characters expects none.
        EXPECT_EQ(sections.mHeader.hasAttribute(QStringLiteral("Language")), *each.language != 0);
        EXPECT_EQ(sections.mHeader.attribute(QStringLiteral("Language")), QString::fromLatin1(each.language));
        EXPECT_EQ(import->GetImportKind(), 4);
    }
}

TEST_F(DesktopImportTest, AMissingFileWritesNoHardwareAndItsLookupsFindNothing)
{
    KT19ExperimentImport import(mFolder.filePath(QStringLiteral("missing.kqd")));
    EXPECT_FALSE(import.IsOpen());
    EXPECT_FALSE(import.FindTopLevel(KT19ExperimentImport::FileSettings));
    // All three section calls run on an import that never opened, so each must cope without a
    // file. The header and the hardware element must come back untouched.
    Sections sections(import);
    EXPECT_FALSE(sections.mHeader.hasAttributes());
    EXPECT_FALSE(sections.mHardware.hasAttributes());
    EXPECT_TRUE(sections.mHardware.firstChildElement().isNull());
}

TEST_F(DesktopImportTest, HostileFilesFinishQuicklyWithALogLine)
{
    struct Case
    {
        const char* name;
        QByteArray bytes;
        const char* log;
        std::function<void(KT19ExperimentImport&)> check;
    };
    const Case cases[] = {
        { "a top-level length of 3", KqdFile::HostileLength(), "ends the walk",
            [](KT19ExperimentImport& import) {
                // What lies before the bad length is read, nothing after it.
                EXPECT_EQ(import.CountTopLevel(KT19ExperimentImport::FileSettings), 1);
                EXPECT_EQ(import.CountTopLevel(KT19ExperimentImport::DataSource), 0);
            } },
        { "a column count of 2^31 - 1", KqdFile::HostileColumns(), "columns ; only",
            [](KT19ExperimentImport& import) {
                ASSERT_EQ(import.GetDataImports().size(), 1u);
                // A huge claimed count is cut to the limit and does not discard the data source:
                // the one import is still there, with exactly the maximum number of columns.
                EXPECT_EQ(import.GetDataImports().front()->GetColumns().size(),
                    size_t(KT19ImportContext::MaximumColumns));
            } },
        { "rows claiming 10^9 values", KqdFile::HostileRows(), "",
            [](KT19ExperimentImport& import) {
                ASSERT_EQ(import.GetDataImports().size(), 1u);
                EXPECT_LE(import.GetDataImports().front()->GetValueSets().size(), 1u);
            } },
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // The capture stands before the import because lines may be logged while the file is being
        // opened, not only by the sections.
        LogCapture log;
        // The budget covers writing the file, opening it and importing all three sections.
        const ThreadCpuTimer timer;
        auto import = Import(each.bytes);
        Sections sections(*import);
        EXPECT_LT(timer.ElapsedMs(), 1000);
        EXPECT_TRUE(log.Contains(QString::fromLatin1(each.log)))
            << qPrintable(log.Lines().join(QLatin1Char('\n')));
        EXPECT_FALSE(log.Lines().isEmpty());
        each.check(*import);
    }
}

TEST_F(DesktopImportTest, TheProgramsImporterNamesDuplicatesWithItsText)
{
    KT19ExperimentImport base(mFolder.filePath(QStringLiteral("missing.kqd")));
    // The program's importer refuses a file it cannot read.
    KT19ToVelmarinImport program(WriteFile(KqdFile::SensorRuns(false)));
    // The base importer has a plain pattern of its own; only the program's importer takes the text
    // from the string resources.
    EXPECT_EQ(base.GetDuplicateNameFormat(), QStringLiteral("%1 %2"));
    EXPECT_EQ(program.GetDuplicateNameFormat(), ZResourceManager::GetString(12980));
    // The file names the digital interfaces: nobody is asked, and no analog set-up is moved.
    EXPECT_EQ(program.GetTargetInterfaceType(), 0);
}

TEST_F(DesktopImportTest, AMillionTopLevelCompartmentsAreIndexedInOnePass)
{
    constexpr int Compartments = 1000000;
    const QByteArray empty = CompartmentWriter::Header(5, KT19ExperimentImport::Calculation);
    KqdFile file;
    file.AddFileSettings(9, 1);
    QByteArray bytes = file.Bytes();
    bytes.reserve(bytes.size() + Compartments * empty.size());
    for (int i = 0; i < Compartments; ++i)
        bytes += empty;
    // The clock starts after the bytes are built, so it covers writing, opening and the lookups. A
    // walk restarted from the front for each compartment would take about 5 * 10^11 steps for a
    // million of them and could not meet the limit.
    const ThreadCpuTimer timer;
    auto import = Import(bytes);
    EXPECT_EQ(import->CountTopLevel(KT19ExperimentImport::Calculation), Compartments);
    EXPECT_TRUE(import->FindTopLevel(KT19ExperimentImport::FileSettings));
    EXPECT_LT(timer.ElapsedMs(), 2000);
}
