/*
 * Types calculator lines over a simulated sensor's recording, saves the document, empties the
 * experiment, loads a file and holds what came back against what was expected. Enter puts a line
 * in through the parser, Lines and RunValues read back the lines and the numbers computed for
 * them, and ManagerSection gives the manager's XML. The first test loads the file the document
 * saved; the second rewrites that saved content into the older layout and loads an archive built
 * from it. StartAfresh and then AnnounceAgain come before Load, so that the lines come from the
 * file and the measurement finds its sensor.
 */
#include "tests/CrossPlatform/app/ProgramDocumentServices.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/recording/RecordingFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/Waiting.h"
#include "tests/support/archive/ZipFixture.h"
#include "tests/support/xml/DomComparison.h"

#include "CrossPlatform/app/VelmarinDocument.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "calculator/language/ZCalcParser.h"
#include "calculator/manager/ZCalcManager.h"
#include "calculator/scopes/ZCalcScopeContainer.h"
#include "calculator/scopes/ZCalcScopeSet.h"
#include "calculator/scopes/ZCalcScopedExpression.h"
#include "calculator/scopes/ZCalcTransactionInfo.h"
#include "framework/core/paths/ProgramPaths.h"

#include <QDirIterator>
#include <QDomDocument>
#include <QTemporaryDir>

namespace {

struct LineRecord
{
    QString text;
    QUuid source;
    int state = 0;
    double value = 0.0;
    // NaN is unequal to itself, so value != value holds just for NaN, and two NaN values count as
    // equal here. Without that clause a line whose value is NaN before and after loading would
    // fail the list comparison although nothing changed.
    bool operator==(const LineRecord& other) const
    {
        return text == other.text && source == other.source && state == other.state
            && (value == other.value || (value != value && other.value != other.value));
    }
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LineRecord.
void PrintTo(const LineRecord& line, std::ostream* out)
{
    *out << line.text.toStdString() << " " << line.source.toString().toStdString() << " state " << line.state
         << " value " << line.value;
}

// Calculator lines over a recorded measurement, saved by the program's own document and opened again
// after a new experiment.
class VelmarinDocumentCalculationsTest : public RecordingTest
{
protected:
    void SetUp() override
    {
        RecordingTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(LoadShippedEnglishStrings());
        mControl = ZExperimentControl::Instance();
        mControl->Initialize();
        // CreateInstance has to run before Instance is asked for the manager; DestroyInstance in
        // TearDown pairs with it, so a test does not inherit the manager of the one before.
        ZCalcManager::CreateInstance();
        mManager = ZCalcManager::Instance();
        ASSERT_NE(mManager, nullptr);
        mManager->Reset();
        ASSERT_TRUE(mFolder.isValid());
        // The services get mWarnings, where the document's messages to the user end up; the tests
        // read the list after loading.
        mDocument = std::make_unique<VelmarinDocument>(ProgramServicesWithoutUser(mWarnings), mFolder.path());
    }
    void TearDown() override
    {
        // The document goes first, while the manager, the control and mWarnings still exist. Left
        // to the destructor it would outlive mWarnings, which is declared after it and so
        // destroyed before it.
        mDocument.reset();
        ZCalcManager::DestroyInstance();
        mControl->Cleanup();
        RecordingTest::TearDown();
    }

    // Parses the text in the given scope, which must exist, and inserts the result there as a
    // line. The parser is the manager's shared one, so it is reset before and after, and its
    // current scope is put back to the calculator's.
    void Enter(int scopeId, const QString& text)
    {
        ZCalcParser& parser = *mManager->GetFrontEnd();
        parser.SetCurrentScope(scopeId);
        parser.ResetParse();
        parser.Parse(text, false);
        ZCalcTransactionInfo info(ZCalcTransactionInfo::CalculatorEdit);
        // Typed into the blank line the scope keeps at its end.
        ZCalcScopeContainer* scope = mManager->GetScope(scopeId);
        // In a scope without lines last is -1, and the insert gets -1 without IsLineEmpty being
        // asked about a line that is not there. With three typed lines and the blank one the count
        // is 4, so the fourth text goes to index 3.
        const int last = scope->GetLineCount() - 1;
        parser.InsertExpression(
            scopeId, last >= 0 && scope->IsLineEmpty(last) ? last : -1, false, QUuid(), &info);
        parser.ResetParse();
        parser.SetCurrentScope(ZCalcScopeSet::CalculatorScope);
    }

    // A scope that does not exist gives an empty list. The blank line at the end is included, so
    // four typed lines give five records.
    QList<LineRecord> Lines(int scopeId)
    {
        QList<LineRecord> lines;
        ZCalcScopeContainer* scope = mManager->GetScope(scopeId);
        for (int i = 0; scope && i < scope->GetLineCount(); ++i) {
            ZCalcScopedExpression* line = scope->GetLine(i);
            lines.append(
                { line->GetText(0), line->GetDataSourceId(), line->GetState(), line->GetImmediateValue() });
        }
        return lines;
    }

    // The values of run 1 of a calculated line once all rows of its input are computed; empty when they
    // did not arrive.
    QVector<double> RunValues(const QUuid& source, uint32_t rows)
    {
        // The cast gives null when no source is found or it is not a measurement, and the result
        // is then empty.
        auto* measurement = dynamic_cast<ZData::IDataMeasurement*>(mRepository->GetDataSource(source));
        ZDataSet* run = measurement ? measurement->FindDataSet(1, 1) : nullptr;
        // The condition hands out the posted events itself at each check, as the wait does not.
        // The count has to equal rows exactly: a run that grows past it counts as not arrived,
        // like one that stays short.
        if (!run
            || !WaitWithoutEvents(
                [&] {
                    HandOutPostedEvents();
                    return run->GetCount() == rows;
                },
                10000))
            return {};
        QVector<double> values;
        for (uint32_t row = 0; row < rows; ++row) {
            ZDataValue value;
            run->GetValue(row, value);
            values.append(value.GetValue());
        }
        return values;
    }

    // Has the manager write into a fresh document, with no file involved, so that its state before
    // the save and after the load can be compared element by element.
    QDomDocument ManagerSection()
    {
        QDomDocument document;
        QDomElement section = document.createElement(QStringLiteral("CalculationManager"));
        document.appendChild(section);
        mManager->Save(section);
        return document;
    }

    // As the new-experiment command empties the experiment.
    void StartAfresh()
    {
        // Control, manager, repository and document are reset one by one, as each holds a part of
        // the experiment. Measurement and data set pointers fetched earlier must not be used after
        // this.
        mControl->Reset();
        mManager->Reset();
        mRepository->Reset();
        mDocument->Reset();
    }

    // Declared before mDocument, so that the folder, which QTemporaryDir deletes on destruction,
    // outlasts the document working in it.
    QTemporaryDir mFolder;
    std::unique_ptr<VelmarinDocument> mDocument;
    ZExperimentControl* mControl = nullptr;
    ZCalcManager* mManager = nullptr;
    QStringList mWarnings;
};

} // namespace

TEST_F(VelmarinDocumentCalculationsTest, LinesComeBackWithTheirSourcesAndValues)
{
    SimulatedSensor& sensor = AddSensor(QStringLiteral("Voltage"), 0.02);
    Record(1, 600);
    // g has to be typed before k, which uses it: k is 2*9.81 = 19.62, the value checked at index 1
    // below.
    Enter(ZCalcScopeSet::CalculatorScope, QStringLiteral("g = 9.81"));
    Enter(ZCalcScopeSet::CalculatorScope, QStringLiteral("k = 2*g"));
    Enter(ZCalcScopeSet::CalculatorScope, QStringLiteral("r = {0 .. 10; 11}"));
    Enter(ZCalcScopeSet::CalculatorScope, QStringLiteral("v = 2*[Voltage] + smooth(5,[Voltage])"));
    const QList<LineRecord> calculator = Lines(ZCalcScopeSet::CalculatorScope);
    ASSERT_EQ(calculator.size(), 5) << ::testing::PrintToString(calculator);
    EXPECT_DOUBLE_EQ(calculator.at(1).value, 19.62) << ::testing::PrintToString(calculator);
    // mid(0, 4) leaves out index 4, the blank line.
    for (const LineRecord& line : calculator.mid(0, 4))
        EXPECT_FALSE(line.source.isNull()) << line.text.toStdString();
    ZData::IDataMeasurement* voltage = MirrorOf(sensor);
    ASSERT_NE(voltage, nullptr);
    ZDataSet* recorded = voltage->FindDataSet(1, 1);
    ASSERT_NE(recorded, nullptr);
    // The row count comes from the recorded data set, not from the 600 given to Record, and is
    // kept as a number because the data set itself cannot be used after StartAfresh.
    const uint32_t rows = recorded->GetCount();
    ASSERT_GT(rows, 10u);
    // Index 3 is the line v. Asserting the number of its values also keeps an empty result after
    // loading from passing as equal further down.
    const QVector<double> computed = RunValues(calculator.at(3).source, rows);
    ASSERT_EQ(computed.size(), int(rows)) << "a newly typed series line computes its run";
    const QDomDocument firstSection = ManagerSection();

    const QString path = mFolder.filePath(QStringLiteral("calculations.vlm"));
    mDocument->SetFilePath(path);
    ASSERT_TRUE(mDocument->Save());
    StartAfresh();
    // No lines, not even the blank one: what Lines finds after loading was put there by Load.
    ASSERT_EQ(Lines(ZCalcScopeSet::CalculatorScope).size(), 0);
    AnnounceAgain();
    ASSERT_TRUE(mDocument->Load(path, false, 0));
    ASSERT_NE(MirrorOf(sensor), nullptr);

    // The source ids are compared too; the next check relies on them, finding the reloaded
    // measurement of v by the id noted before the save.
    EXPECT_EQ(Lines(ZCalcScopeSet::CalculatorScope), calculator);
    EXPECT_EQ(RunValues(calculator.at(3).source, rows), computed);
    QString difference;
    EXPECT_TRUE(SameElement(firstSection.documentElement(), ManagerSection().documentElement(), &difference))
        << difference.toStdString();
    EXPECT_TRUE(mWarnings.isEmpty()) << mWarnings.join('\n').toStdString();
}

TEST_F(VelmarinDocumentCalculationsTest, AnOlderFileKeepsItsCalculationsInsideTheRepositorySection)
{
    SimulatedSensor& sensor = AddSensor(QStringLiteral("Voltage"), 0.02);
    Record(1, 300);
    // The second run gives the selector 1/2, expected at the end, a run to name.
    Record(2, 300);
    ZSensorMeasurement* voltage = MirrorOf(sensor);
    ASSERT_NE(voltage, nullptr);
    mDocument->SetFilePath(mFolder.filePath(QStringLiteral("recorded.vlm")));
    ASSERT_TRUE(mDocument->Save());

    // The saved experiment as the first version wrote it: the calculations of the hand-written file,
    // over this recording's measurement, inside the repository's section.
    QFile mainXml(AbsoluteFilePath(QStringLiteral("main.xml")));
    ASSERT_TRUE(mainXml.open(QIODevice::ReadOnly));
    QDomDocument main;
    ASSERT_TRUE(main.setContent(mainXml.readAll()));
    mainXml.close();
    QDomElement root = main.documentElement();
    // The section directly under the root goes, so that the file carries its calculations just
    // once, inside DataRepository.
    root.removeChild(root.firstChildElement(QStringLiteral("CalculationManager")));
    root.firstChildElement(QStringLiteral("Header"))
        .setAttribute(QStringLiteral("Version"), QStringLiteral("1.0.0"));
    QFile fixture(
        qEnvironmentVariable("VELMARIN_SOURCE_DIR") + "/tests/calculator/fixtures/calculations-v1_0.xml");
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    QDomDocument older;
    // toString writes the id with braces, like the text it replaces. Swapping it before parsing
    // makes the calculations refer to the measurement recorded above.
    ASSERT_TRUE(older.setContent(QString::fromUtf8(fixture.readAll())
                                     .replace(QStringLiteral("{5e000000-0000-4000-8000-000000000001}"),
                                         voltage->GetEUID().toString())));
    // firstChildElement on a null element gives a null element again, so the one check below
    // covers a fixture lacking either section.
    const QDomElement oldSection = older.documentElement()
                                       .firstChildElement(QStringLiteral("DataRepository"))
                                       .firstChildElement(QStringLiteral("CalculationManager"));
    ASSERT_FALSE(oldSection.isNull());
    // The section belongs to the other document, so importNode makes a copy owned by main; true
    // takes its children along.
    root.firstChildElement(QStringLiteral("DataRepository")).appendChild(main.importNode(oldSection, true));
    QList<ZipFixtureEntry> entries { { QStringLiteral("main.xml"), main.toByteArray() } };
    const QDir staging = GetContentFolder(ContentRoot);
    // next() moves on to a file and filePath() then names that same file, so next() has to come
    // first. main.xml is passed over because its edited form is already in entries.
    for (QDirIterator files(staging.path(), QDir::Files, QDirIterator::Subdirectories); files.hasNext();) {
        const QString name = staging.relativeFilePath(files.next());
        QFile file(files.filePath());
        if (name != QStringLiteral("main.xml") && file.open(QIODevice::ReadOnly))
            entries.append({ name, file.readAll() });
    }
    const QString path = mFolder.filePath(QStringLiteral("first version.vlm"));
    ASSERT_TRUE(WriteZipFixture(path, entries));

    StartAfresh();
    AnnounceAgain();
    ASSERT_TRUE(mDocument->Load(path, false, 0));
    const QList<LineRecord> lines = Lines(ZCalcScopeSet::CalculatorScope);
    // The checks below read index 0, so the test stops here on a shorter list.
    ASSERT_GE(lines.size(), 2) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines.at(0).text, QStringLiteral("s=smooth(5,[Voltage])"))
        << "even widths of version 1.0 widen";
    EXPECT_EQ(lines.at(0).source, QUuid(QStringLiteral("{5e000000-0000-4000-8000-0000000000a1}")));
    // The data set the file named by number is now a selector of run 2.
    const QDomNodeList nodes = ManagerSection().elementsByTagName(QStringLiteral("ASTNode"));
    QStringList selected;
    for (int i = 0; i < nodes.size(); ++i) {
        const QDomElement node = nodes.at(i).toElement();
        // Each match is noted as group/number: DataGroup 1 with DataGroupNumber 2 gives 1/2.
        // Comparing the whole list also fails when a second such node turns up.
        if (node.attribute(QStringLiteral("Type")) == QStringLiteral("37"))
            selected << node.attribute(QStringLiteral("DataGroup")) + "/"
                    + node.attribute(QStringLiteral("DataGroupNumber"));
    }
    EXPECT_EQ(selected, QStringList { QStringLiteral("1/2") });
    EXPECT_TRUE(mWarnings.isEmpty()) << mWarnings.join('\n').toStdString();
}
