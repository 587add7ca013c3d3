/*
 * Opens lab archives and checks what ends up in the staged main.xml, the data folder, the
 * repository and the code tool, and how a failed open is reported. Most tests go the whole way
 * through the document's Load; one calls the importer's section methods directly on an XML tree of
 * its own, and the last also checks how a path's ending selects the kind of file. Tests of
 * failures expect an exception of a certain type and code, and those that unpack an archive also
 * expect no unpacking folder to remain.
 */
#include "tests/CrossPlatform/import/LabImportFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/import/FailingLabImport.h"

#include "CrossPlatform/app/FileException.h"
#include "CrossPlatform/import/BRXLABToVelmarinImport.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/ProgressCancelException.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDirIterator>
#include <QFileInfo>

namespace {

// Holds both kinds of quotes, escaped characters and a line break, because the program is stored
// as an XML attribute. A raw line break in an attribute is read back as a space, so the text only
// survives if it is escaped on writing.
const QString FirstProgram = QStringLiteral("<xml><block type=\"controls_if\" id=\"a'1\"><field name=\"A\">x "
                                            "&lt; 2 &amp; \"y\"</field></block>\n</xml>");
const QString SecondProgram = QStringLiteral("<xml><block type=\"wait\"/></xml>");

// Five interfaces of which three have type 23, the type the import drops, so 1029 and 7 remain. Of
// the three view models, the one of type 4 is no code screen and the first of the two with type 15
// supplies the program.
LabArchiveContent FullLab()
{
    LabArchiveContent content;
    content.mInterfaceTypes = QStringList { "23", "1029", "23", "23", "7" };
    content.mViewModels << qMakePair(QStringLiteral("4"), QStringLiteral("<xml>graph</xml>"))
                        << qMakePair(QStringLiteral("15"), FirstProgram)
                        << qMakePair(QStringLiteral("15"), SecondProgram);
    content.mRuns.insert(QStringLiteral("lab-run1.tmp"), { 20.5, 21.0, 21.25 });
    // 1e-300 is far below the range of a float, so it would come back as 0 if a value passed
    // through single precision on the way.
    content.mRuns.insert(QStringLiteral("lab-run2.tmp"), { -1.5, 1e-300 });
    content.mOtherDataFiles.insert(QStringLiteral("notes.txt"), "not a value file");
    return content;
}

// Reads direct children only, in document order, so a comparison also checks that the order of the
// kept interfaces is unchanged.
QStringList InterfaceTypes(const QDomElement& hardware)
{
    QStringList types;
    for (QDomElement device = hardware.firstChildElement(QStringLiteral("Interface")); !device.isNull();
         device = device.nextSiblingElement(QStringLiteral("Interface")))
        types << device.attribute(QStringLiteral("Type"));
    return types;
}

// Text and comments between the elements are passed over; a null element gives an empty list.
QStringList ChildNames(const QDomElement& element)
{
    QStringList names;
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        names << child.tagName();
    return names;
}

TEST_F(LabImportTest, ALabFileOpensWithoutItsOnBoardInterfacesOnOnePageWithItsFirstProgramAndItsValueFiles)
{
    // The ending is in capitals here and in small letters in the next test; both must open.
    const QString path = Write(QStringLiteral("Lab.BRXLAB"), FullLab());
    LogCapture log;
    ASSERT_TRUE(mDocument->Load(path, false, 0));

    const QDomElement root = StagedRoot();
    EXPECT_EQ(ChildNames(root),
        QStringList({ "Header", "NameFactory", "Hardware", "DataRepository", "CalculationManager",
            "ExperimentControl", "Workspace", "PageToolManager", "EUID" }));
    EXPECT_EQ(
        root.firstChildElement(QStringLiteral("Header")).attribute(QStringLiteral("ImportedFileName")), path);
    const QDomElement hardware = root.firstChildElement(QStringLiteral("Hardware"));
    EXPECT_EQ(hardware.attribute(QStringLiteral("Version")), QStringLiteral("3"));
    EXPECT_EQ(ChildNames(hardware), QStringList({ "UnconnectedSensor", "Interface", "Interface" }));
    EXPECT_EQ(InterfaceTypes(hardware), QStringList({ "1029", "7" }));
    // The log has a line for each of the five interfaces, including the three of type 23 that are
    // absent from the result above.
    EXPECT_EQ(
        log.Count(QStringLiteral("BRXLABExperimentConvert::ImportHardware: Copied element Interface")), 5);
    EXPECT_EQ(
        ChildNames(root.firstChildElement(QStringLiteral("NameFactory"))), QStringList({ "namespace" }));

    const QDomElement workbook
        = root.firstChildElement(QStringLiteral("Workspace")).firstChildElement(QStringLiteral("Workbook"));
    // An ASSERT, since the checks below read the first child as the only page.
    ASSERT_EQ(ChildNames(workbook), QStringList({ "WorkbookPage" }));
    const QDomElement page = workbook.firstChildElement();
    EXPECT_EQ(page.attribute(QStringLiteral("Name")), QStringLiteral("Page 1"));
    EXPECT_EQ(page.attribute(QStringLiteral("PageID")), QStringLiteral("1"));
    EXPECT_EQ(ChildNames(page.firstChildElement(QStringLiteral("PageToolPalette"))),
        QStringList({ "ObjNameSetup", "ObjNameExperimentData", "ObjNameCalibration", "ObjNameCalculator" }));

    const QDomElement tools = root.firstChildElement(QStringLiteral("PageToolManager"));
    EXPECT_EQ(ChildNames(tools), QStringList({ "SenseAndControl" }));
    EXPECT_EQ(tools.firstChildElement().attribute(QStringLiteral("SenseAndControlXML")), FirstProgram);
    // The staged file and the live tool are checked separately: the first shows what was written,
    // this one that the tool was handed the same text after loading.
    EXPECT_EQ(mTool.GetPendingBlockXml(), FirstProgram);

    const QDir data(StagingRoot() + QStringLiteral("/data"));
    EXPECT_TRUE(data.exists(QStringLiteral("lab-run1.tmp")));
    EXPECT_TRUE(data.exists(QStringLiteral("lab-run2.tmp")));
    EXPECT_FALSE(data.exists(QStringLiteral("notes.txt")));
    EXPECT_EQ(RunValues(1), QVector<double>({ 20.5, 21.0, 21.25 }));
    EXPECT_EQ(RunValues(2), QVector<double>({ -1.5, 1e-300 }));

    EXPECT_TRUE(mDocument->IsImported());
    EXPECT_TRUE(mDocument->HasImportMessage());
    EXPECT_EQ(mDocument->GetImportMessage(), ZResourceManager::GetString(13172));
    // Two empty strings would pass the comparison above, so the message must also have text.
    EXPECT_FALSE(mDocument->GetImportMessage().isEmpty());
    EXPECT_TRUE(UnpackFoldersLeft().isEmpty());
}

TEST_F(LabImportTest, SavedAsAnExperimentAndOpenedAgainTheProgramAndTheValuesStayAsImported)
{
    ASSERT_TRUE(mDocument->Load(Write(QStringLiteral("lab.brxlab"), FullLab()), false, 0));
    const QString saved = mFolder.filePath(QStringLiteral("lab.vlm"));
    mDocument->SetFilePath(saved);
    ASSERT_TRUE(mDocument->Save());
    // Document and repository are both emptied, so that the run values checked below have to come
    // from the saved file and not from the import before it.
    mDocument->Reset();
    ZDataRepository::Instance()->Reset();

    ASSERT_TRUE(mDocument->Load(saved, false, 0));
    // Once saved in the program's own format, the file opens as an ordinary experiment and no
    // longer counts as imported.
    EXPECT_FALSE(mDocument->IsImported());
    EXPECT_EQ(StagedRoot()
                  .firstChildElement(QStringLiteral("PageToolManager"))
                  .firstChildElement(QStringLiteral("SenseAndControl"))
                  .attribute(QStringLiteral("SenseAndControlXML")),
        FirstProgram);
    EXPECT_EQ(mTool.GetPendingBlockXml(), FirstProgram);
    EXPECT_EQ(RunValues(1), QVector<double>({ 20.5, 21.0, 21.25 }));
    EXPECT_EQ(RunValues(2), QVector<double>({ -1.5, 1e-300 }));
}

TEST_F(LabImportTest, EscapingEntriesAreSkippedAndLoggedAndTheNextLabFileStillOpens)
{
    LabArchiveContent content = LabArchiveFixture::TwoInterfaces();
    // One entry climbs out of the unpacking folder, one has an absolute path, and one is a
    // symbolic link placed among the value files. The first two are looked for in the log by name,
    // and the count of 3 covers the link too.
    content.mExtraEntries << ZipFixtureEntry { QStringLiteral("../evil"), "outside" }
                          << ZipFixtureEntry { QStringLiteral("/abs/x"), "absolute" }
                          << ZipFixtureEntry { LabArchiveFixture::ConfigFolder
                                     + QStringLiteral("data/link.tmp"),
                                 "/etc/passwd", ZipFixtureEntry::Link };
    const QString path = Write(QStringLiteral("hostile.brxlab"), content);
    LogCapture log;
    ASSERT_TRUE(mDocument->Load(path, false, 0));
    EXPECT_TRUE(log.Contains(QStringLiteral("skipped entry \"../evil\"")));
    EXPECT_TRUE(log.Contains(QStringLiteral("skipped entry \"/abs/x\"")));
    EXPECT_TRUE(log.Contains(QStringLiteral("3 of")));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/abs/x")));
    // Searches the whole test folder, not just the staging folder, as "../evil" would land above
    // the place of unpacking. The System flag is needed to list links whose target does not exist,
    // and Hidden for names that begin with a dot.
    QDirIterator files(
        mFolder.path(), QDir::Files | QDir::System | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        EXPECT_NE(QFileInfo(file).fileName(), QStringLiteral("evil")) << file.toStdString();
        EXPECT_NE(QFileInfo(file).fileName(), QStringLiteral("link.tmp")) << file.toStdString();
    }

    // The next experiment stages elsewhere; its value files are found there.
    ASSERT_NO_FATAL_FAILURE(MakeDocument(QStringLiteral("other")));
    ASSERT_TRUE(mDocument->Load(
        Write(QStringLiteral("second.brxlab"), LabArchiveFixture::TwoInterfaces()), false, 0));
    EXPECT_TRUE(StagingRoot().startsWith(mFolder.filePath(QStringLiteral("other"))));
    EXPECT_EQ(
        InterfaceTypes(StagedRoot().firstChildElement(QStringLiteral("Hardware"))), QStringList({ "1029" }));
    // MakeDocument put a new repository in place, so these values come from the second archive and
    // not from the first.
    EXPECT_EQ(RunValues(1), QVector<double>({ 20.5, 21.0, 21.25 }));
    EXPECT_TRUE(UnpackFoldersLeft().isEmpty());
}

// Only the first code screen counts, a number that is not one reads as 0, and a value file already
// staged stays as it was.
TEST_F(LabImportTest, TheFirstCodeScreenDecidesTextThatIsNoNumberReadsAsZeroAndStagedFilesStay)
{
    // In the first case "23" is dropped while "x23" reads as 0 and stays; the first model of type
    // 15 has no program and still decides, so SecondProgram is not used. In the second, "2.3e1"
    // stays although it equals 23 as a decimal number, and "fifteen" reads as 0, so the third
    // model is the first code screen.
    const struct
    {
        const char* name;
        QStringList interfaces;
        QList<QPair<QString, QString>> models;
        QStringList keptTypes;
        QString program;
    } cases[] = {
        { "first code screen without a program", { "23", "x23", "1029" },
            { { "15", "" }, { "15", SecondProgram } }, { "x23", "1029" }, QString() },
        { "types that are no numbers", { "abc", "23", "2.3e1" },
            { { "fifteen", FirstProgram }, { "", FirstProgram }, { "15", SecondProgram } },
            { "abc", "2.3e1" }, SecondProgram },
        { "no code screen", { "1029" }, { { "4", FirstProgram } }, { "1029" }, QString() },
    };
    // Holds the single value 7.0 while the archive's file of the same name holds 1.0 and 2.0, so
    // overwriting would show in the byte comparison at the end.
    const QByteArray staged = LabArchiveFixture::ValueFileBytes({ 7.0 });
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        LabArchiveContent content;
        content.mInterfaceTypes = each.interfaces;
        content.mViewModels = each.models;
        content.mRuns.insert(QStringLiteral("lab-run1.tmp"), { 1.0, 2.0 });
        ASSERT_TRUE(QDir().mkpath(StagingRoot() + QStringLiteral("/data")));
        ASSERT_TRUE(WriteFileBytes(StagingRoot() + QStringLiteral("/data/lab-run1.tmp"), staged));
        // Used without a document, so the test builds the root and the target element of each
        // section itself before calling the method that fills it.
        BRXLABToVelmarinImport importer(Write(QStringLiteral("lab.brxlab"), content));
        QDomDocument document;
        QDomElement root = document.createElement(QStringLiteral("KTProExperiment"));
        document.appendChild(root);
        QDomElement hardware = XmlTargetElement(root, QStringLiteral("Hardware"));
        importer.ImportHardware(hardware);
        QDomElement repository = XmlTargetElement(root, QStringLiteral("DataRepository"));
        importer.ImportDataRepository(repository);
        QDomElement tools = XmlTargetElement(root, QStringLiteral("PageToolManager"));
        importer.ImportPageToolManager(tools);

        EXPECT_EQ(InterfaceTypes(hardware), each.keptTypes);
        // When there is no program the SenseAndControl element may be absent; a null element gives
        // an empty attribute, which equals the empty program expected. That is also why the next
        // check allows no child as well as one.
        EXPECT_EQ(tools.firstChildElement(QStringLiteral("SenseAndControl")).attribute("SenseAndControlXML"),
            each.program);
        EXPECT_LE(ChildNames(tools).size(), 1);
        EXPECT_EQ(ReadFileBytes(StagingRoot() + QStringLiteral("/data/lab-run1.tmp")), staged);
    }
}

// A damaged lab file says so; one without main.xml is a cancelled open. Neither leaves its unpacked
// folder behind.
TEST_F(LabImportTest, ADamagedLabFileFailsWithAReasonAndOneWithoutItsDescriptionIsCancelled)
{
    // The first two cases have a main.xml in the expected folder that cannot be used: one breaks
    // off inside an element, the other has a different root. In the third the file lies at the top
    // of the archive, which counts as having none. The flag tells which of the two exception types
    // must arrive.
    const struct
    {
        const char* name;
        QList<ZipFixtureEntry> entries;
        bool cancelled;
    } cases[] = {
        { "not well-formed",
            { { LabArchiveFixture::ConfigFolder + "main.xml", "<BrenxExperiment><Hardware>" } }, false },
        { "another root", { { LabArchiveFixture::ConfigFolder + "main.xml", "<KTProExperiment/>" } }, false },
        { "main.xml elsewhere", { { QStringLiteral("main.xml"), "<BrenxExperiment/>" } }, true },
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        const QString path = mFolder.filePath(QStringLiteral("damaged.brxlab"));
        ASSERT_TRUE(WriteZipFixture(path, each.entries));
        try {
            mDocument->Load(path, false, 0);
            // Reached only when Load returns, whatever its result: a false return is not accepted
            // in place of an exception.
            ADD_FAILURE() << "the open did not fail";
        } catch (const ProgressCancelException&) {
            EXPECT_TRUE(each.cancelled);
        } catch (const FileException& exception) {
            EXPECT_FALSE(each.cancelled);
            EXPECT_EQ(exception.mSystemErrorCode, int(FileError::MainXmlUnreadable));
            EXPECT_EQ(exception.ErrorText(), FileError::FromOwn(FileError::MainXmlUnreadable, {}).Reason());
        }
        // A failed open must not leave its path on the document, so it is still untitled and the
        // next case can use the same one.
        EXPECT_TRUE(mDocument->IsUntitled());
        EXPECT_TRUE(UnpackFoldersLeft().isEmpty());
    }
}

// A file that turns out damaged, or needs more memory than there is, while its sections are converted
// fails with its own reason, not as a kind of file that cannot be opened; the calculations leave their
// import state all the same.
TEST_F(LabImportTest, ADamagedFileFoundWhileConvertingFailsWithItsOwnReason)
{
    // Each case gives what the importer throws and what the caller must see. The zip error passes
    // through with its origin and code, while running out of memory, which is no FileException, is
    // turned into one with the program's own code and text. An empty text means that the wording
    // is not compared.
    const struct
    {
        const char* mWhat;
        std::function<void()> mFail;
        FileError::Origin mOrigin;
        int mCode;
        QString mText;
    } cases[] = {
        { "a damaged entry",
            [] { throw FileException(FileError::FromZip(ZIP_ER_CRC, QStringLiteral("data/lab-run1.tmp"))); },
            FileError::Zip, ZIP_ER_CRC, QString() },
        { "out of memory", [] { throw std::bad_alloc(); }, FileError::Own,
            int(FileError::OlderFileUnreadable), QStringLiteral("The older experiment file cannot be read") },
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.mWhat);
        // A copy, because the importer factory keeps it inside a lambda and should not refer to
        // the loop's variable.
        const std::function<void()> fail = each.mFail;
        mCreateImporter
            = [fail](const QString& path) { return std::make_unique<FailingLabImport>(path, fail); };
        QList<bool> importStates;
        // Set before MakeDocument, since the document is built from mServices. The list is new for
        // each case, so it records the calls of one open only.
        mServices.mSetCalculationImportMode = [&importStates](bool on) { importStates << on; };
        ASSERT_NO_FATAL_FAILURE(MakeDocument(QStringLiteral("temp")));
        try {
            mDocument->Load(
                Write(QStringLiteral("crc.brxlab"), LabArchiveFixture::TwoInterfaces()), false, 0);
            ADD_FAILURE() << "the open did not fail";
        } catch (const FileException& exception) {
            // The code is a number within its origin's own set, so origin and code are checked
            // together.
            EXPECT_EQ(exception.mOrigin, each.mOrigin);
            EXPECT_EQ(exception.mSystemErrorCode, each.mCode);
            if (!each.mText.isEmpty())
                EXPECT_EQ(exception.ErrorText(), each.mText);
        }
        // Switched on once and off once, in that order, even though the conversion ended with an
        // exception in between.
        EXPECT_EQ(importStates, QList<bool>({ true, false }));
        EXPECT_TRUE(UnpackFoldersLeft().isEmpty());
    }
}

TEST_F(LabImportTest, TheEndingChoosesTheImporterAndAPathWithoutOneFailsAsAKindThatCannotBeOpened)
{
    // Capitals in the ending do not matter, but the ending must match as a whole and be the last
    // one: "a.kqdx" is not "kqd" and "a.brxlab.zip" is a zip. The program's own "vlm" is no
    // imported kind either.
    const struct
    {
        const char* path;
        ImportedFileKind kind;
    } cases[] = {
        { "a.KQD", ImportedFileKind::OlderDesktop },
        { "a.Hvx", ImportedFileKind::Handheld },
        { "a.brxlab", ImportedFileKind::LabArchive },
        { "a.BrxLab", ImportedFileKind::LabArchive },
        { "a.kqdx", ImportedFileKind::None },
        { "a.txt", ImportedFileKind::None },
        { "a.vlm", ImportedFileKind::None },
        { "a.brxlab.zip", ImportedFileKind::None },
    };
    for (const auto& each : cases)
        EXPECT_EQ(ImportedFileKindOf(QString::fromLatin1(each.path)), each.kind) << each.path;

    // A file of no known kind has no importer.
    for (const char* name : { "notes.txt" }) {
        SCOPED_TRACE(name);
        const QString path = mFolder.filePath(QString::fromLatin1(name));
        ASSERT_TRUE(WriteFileBytes(path, "older"));
        // The factory answers null and does not throw; it is Load that turns the missing importer
        // into the NoImporter error checked below.
        EXPECT_EQ(CreateExperimentFileImporter(path), nullptr);
        try {
            mDocument->Load(path, false, 0);
            ADD_FAILURE() << "the open did not fail";
        } catch (const FileException& exception) {
            EXPECT_EQ(exception.mSystemErrorCode, int(FileError::NoImporter));
            EXPECT_EQ(exception.ErrorText(), QStringLiteral("The file is of a kind that cannot be opened"));
        }
    }

    // A handheld or older desktop file that is no compartment file is refused with a message, not
    // opened empty.
    for (const char* name : { "handheld.HVX", "older.kqd" }) {
        SCOPED_TRACE(name);
        const QString older = mFolder.filePath(QString::fromLatin1(name));
        // The five bytes are no compartment, but the ending alone selects an importer, so the open
        // gets further than for "notes.txt".
        ASSERT_TRUE(WriteFileBytes(older, "older"));
        try {
            mDocument->Load(older, false, 0);
            ADD_FAILURE() << "the open did not fail";
        } catch (const FileException& exception) {
            // A different code from the NoImporter above: the kind is known and it is the content
            // that cannot be read.
            EXPECT_EQ(exception.mSystemErrorCode, int(FileError::OlderFileUnreadable));
            EXPECT_EQ(exception.ErrorText(), QStringLiteral("The older experiment file cannot be read"));
        }
    }
}

} // namespace
