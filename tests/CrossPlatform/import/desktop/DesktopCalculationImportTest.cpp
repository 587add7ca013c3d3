/*
 * Imports files built in memory through KT19ExperimentImport with a live ZCalcManager and checks
 * what becomes of their constants, calculations and parameters. A test builds the bytes with
 * KqdFile and CompartmentWriter, ImportRepository runs the import and returns the repository
 * element, and the checks then compare three views: the calculation imports, the XML elements and
 * the lines in the calculator. The manager is shared by the whole process, so the fixture sets it
 * up before an import and destroys it afterwards. Further tests cover the bound on the number of
 * calculations and the numbering of duplicate names.
 */
#include "tests/CrossPlatform/import/desktop/DesktopImportFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ThreadCpuTimer.h"
#include "tests/support/import/CompartmentWriter.h"
#include "tests/support/import/KqdFile.h"
#include "tests/support/import/TypedRecords.h"

#include "CrossPlatform/import/desktop/KTCalculationDataImport.h"
#include "CrossPlatform/import/records/CalculationMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNumberedObjectID.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "calculator/language/CalcFunctionTypes.h"
#include "calculator/manager/ZCalcManager.h"
#include "calculator/scopes/ZCalcScopeContainer.h"
#include "calculator/scopes/ZCalcScopeSet.h"
#include "calculator/scopes/ZCalcScopedExpression.h"

namespace {

// The older file's calculations through the live calculation manager and its parser, in the import
// state that the loader switches on.
class DesktopCalculationTest : public DesktopImportTest
{
protected:
    // The manager has to exist before an import, since formulas are parsed through it. The number
    // book and the manager's content outlive a single import, so both are reset; otherwise
    // numbered names such as "v 2" could depend on what ran before.
    void SetUp() override
    {
        DesktopImportTest::SetUp();
        ZNumberedObjectID::ResetNumberBook();
        ZCalcManager::CreateInstance();
        ASSERT_NE(ZCalcManager::Instance(), nullptr);
        ZCalcManager::Instance()->Reset();
        ZCalcManager::Instance()->SetLocalizedFunctionNames(true, true);
        ZCalcManager::Instance()->SetFunctionExcluded(ZCalcParserLib::FuncNeg, false);
    }
    // Undoes SetUp in reverse: the import goes first, while the manager it worked with still
    // exists, then the manager, then the base fixture.
    void TearDown() override
    {
        mImport.reset();
        ZCalcManager::DestroyInstance();
        DesktopImportTest::TearDown();
    }

    // Keeps the importer and its sections in the fixture, so that a test can go on to examine the
    // data imports after the repository element is returned. A second call replaces both.
    QDomElement ImportRepository(const QByteArray& bytes)
    {
        mImport = Import(bytes);
        mSections = std::make_unique<Sections>(*mImport);
        return mSections->mRepository;
    }
    // The pointers belong to mImport and are valid until the next import or TearDown. They keep
    // the order of GetDataImports, which the tests rely on when they index the result.
    std::vector<const KTCalculationDataImport*> Calculations() const
    {
        std::vector<const KTCalculationDataImport*> found;
        for (const auto& item : mImport->GetDataImports())
            if (auto* calculation = dynamic_cast<const KTCalculationDataImport*>(item.get()))
                found.push_back(calculation);
        return found;
    }
    static QStringList ExperimentLines()
    {
        QStringList lines;
        ZCalcScopeContainer* scope = ZCalcManager::Instance()->GetScope(ZCalcScopeSet::CalculatorScope);
        // Without a calculator scope the condition ends the loop at once and the list stays empty.
        // Empty lines are left out, so an index in the result is not a line number of the scope.
        for (int i = 0; scope && i < scope->GetLineCount(); ++i)
            if (!scope->IsLineEmpty(i))
                lines << scope->GetLine(i)->GetText(0);
        return lines;
    }
    // Returns the first source of that name, or a null element when there is none, so callers test
    // isNull before they rely on a child or attribute being absent.
    static QDomElement SourceNamed(const QDomElement& repository, const QString& name)
    {
        for (const QDomElement& source : Children(repository, QStringLiteral("DataSource")))
            if (source.attribute(QStringLiteral("MeasurementName")) == name)
                return source;
        return QDomElement();
    }

    std::unique_ptr<KT19ExperimentImport> mImport;
    std::unique_ptr<Sections> mSections;
};

// A file of the sensor "y", a table "Table" and one calculation of that formula and parameters.
struct KqdCalculation
{
    QString mFormula;
    // Written by the test into the calculation compartment.
    std::function<void(CompartmentWriter&)> mParameters;
    // An aligner "Aligned" of the sensor (entry 1) and the table.
    bool mAligner = false;

    // Builds the whole file: the records of the sensor, the calculation and, if asked for, the
    // aligner, followed by the two data sources. The records refer to a source by its key and kind
    // together, "#1" with 1 for the sensor and "Table" with 3 for the table, so these pairs must
    // stay the same in all places.
    QByteArray Bytes() const
    {
        KqdFile file;
        CompartmentWriter digital(14);
        digital.Child(28).Child(1).Int(1000, 1001).Double(1001, 0.1).Int(1002, 1).End().End();
        file.Add(digital);
        CompartmentWriter calculation(7);
        calculation.Text(1016, QStringLiteral("v")).Text(1, mFormula);
        // The function may be left unset for a calculation without parameters, and calling an
        // empty std::function would throw.
        if (mParameters)
            mParameters(calculation);
        file.Add(calculation);
        if (mAligner) {
            CompartmentWriter aligner(9);
            aligner.Text(1, QStringLiteral("Aligned")).Int(5, 0).Int(4, 0);
            // Ids 2 and 3 occur twice, once for each source the aligner joins. Their order
            // matters: the sensor comes first and serves as the x source in the aligner test.
            aligner.Text(2, QStringLiteral("#1")).Int(3, 1).Text(2, QStringLiteral("Table")).Int(3, 3);
            file.Add(aligner);
        }
        KqdFile::Source sensor;
        sensor.mKey = QStringLiteral("#1");
        sensor.mKind = 1;
        sensor.mName = QStringLiteral("y");
        sensor.mColumns = QStringList { QStringLiteral("Time"), QStringLiteral("y") };
        sensor.mUnits = QStringList { QStringLiteral("s"), QStringLiteral("m") };
        for (const int32_t run : { 1, 2 }) {
            KqdFile::ValueSet set;
            set.mRun = run;
            // Only run 1 gets a name. The test of run references depends on run 2 staying unnamed.
            set.mName = run == 1 ? QStringLiteral("Run 1") : QString();
            set.mRows = { { 0.0, 1.0 }, { 0.1, 2.0 } };
            sensor.mSets.push_back(set);
        }
        file.AddSource(sensor);
        KqdFile::Source table;
        table.mKey = QStringLiteral("Table");
        table.mKind = 3;
        table.mName = QStringLiteral("Table");
        table.mColumns = QStringList { QStringLiteral("a"), QStringLiteral("b") };
        table.mUnits = QStringList { QString(), QStringLiteral("m") };
        KqdFile::ValueSet set;
        set.mRows = { { 1.0, 10.0 } };
        table.mSets = { set };
        file.AddSource(table);
        return file.Bytes();
    }
};

// Appends one parameter record of kind 3, a number, with its name under id 1002 and its value
// under 1007. The other kinds used here are 4 for a constant, 5 for a data reference, and 6 and 7
// for ranges.
void KqdNumber(CompartmentWriter& calculation, const char* name, double value)
{
    calculation.Child(1000).Int(1001, 3).Text(1002, QString::fromLatin1(name)).Double(1007, value);
    calculation.Int(1008, 0).End();
}

// Appends a parameter of kind 5, which refers to a data source. The source key and the kind must
// match a source or aligner in the file, for example "#1" with 1 or "Aligned" with 6; the run
// picks one of its value sets.
void KqdData(CompartmentWriter& calculation, const char* name, const char* source, int32_t kind, int32_t run)
{
    calculation.Child(1000).Int(1001, 5).Text(1002, QString::fromLatin1(name));
    calculation.Text(1003, QString::fromLatin1(source)).Int(1004, kind).Int(1005, run).Int(1006, 0).End();
}

} // namespace

TEST_F(DesktopCalculationTest, TheLabFileGivesConstantsNumberedCalculationsAndTheirParameters)
{
    const QDomElement repository = ImportRepository(KqdFile::LabCalc());
    const QStringList lines = ExperimentLines();
    const QString all = lines.join(QStringLiteral(" | "));
    // Exactly, in the shortest text that reads back.
    EXPECT_TRUE(lines.contains(QStringLiteral("g=9.80665")) || lines.contains(QStringLiteral("g = 9.80665")))
        << all.toStdString();
    // Printed with six significant digits this constant would read 2.99792e+08 and lose its last
    // digits, so the full text is required and the short form ruled out.
    EXPECT_TRUE(all.contains(QStringLiteral("299792458"))) << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("2.99792e"))) << all.toStdString();

    const auto calculations = Calculations();
    ASSERT_EQ(calculations.size(), 3u);
    EXPECT_EQ(calculations[0]->GetName(), QStringLiteral("v"));
    EXPECT_EQ(calculations[1]->GetName(), QStringLiteral("v 2"));
    EXPECT_EQ(calculations[2]->GetName(), QStringLiteral("v 3"));
    for (const KTCalculationDataImport* calculation : calculations)
        EXPECT_FALSE(calculation->GetMeasurementEuid().isNull()) << calculation->GetMainText().toStdString();
    EXPECT_TRUE(calculations[1]->GetMainText().contains(QStringLiteral("integral(y,y2)")))
        << calculations[1]->GetMainText().toStdString();
    // The file's formula names one parameter for the integral; the import adds y2 as the second
    // argument. The added one is marked independent and gets a calculator line of its own that
    // takes the time of y.
    const auto& integral = calculations[1]->GetParameters();
    ASSERT_EQ(integral.size(), 2u);
    EXPECT_EQ(integral[1].mName, QStringLiteral("y2"));
    EXPECT_TRUE(integral[1].mIndependent);
    EXPECT_TRUE(all.contains(QStringLiteral("y2=timeof(")) || all.contains(QStringLiteral("y2 = timeof(")))
        << all.toStdString();
    EXPECT_EQ(calculations[0]->GetSourceType(), KTCalculationDataImport::CalculationType);
    EXPECT_EQ(calculations[2]->GetSourceType(), KTCalculationDataImport::ImmediateType);

    // The fixed elements, the constants, the sources in creation order, then the runs and the manager.
    QStringList order;
    // A data source is listed by its name and any other element by its tag, so a single list shows
    // the order of both.
    for (QDomElement child = repository.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement())
        order << (child.tagName() == QLatin1String("DataSource")
                ? child.attribute(QStringLiteral("MeasurementName"))
                : child.tagName());
    // Three fixed elements, two constants and the two closing elements make seven. With fewer, the
    // slices below would overlap and the comparisons would mean little.
    ASSERT_GE(order.size(), 7) << order.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(order.mid(0, 3),
        (QStringList { QStringLiteral("SelectionManager"), QStringLiteral("MasterTimeMeasurement"),
            QStringLiteral("DataTimerMeasurement") }));
    EXPECT_EQ(order.mid(3, 2), (QStringList { QStringLiteral("c"), QStringLiteral("g") }));
    EXPECT_EQ(order.mid(order.size() - 2),
        (QStringList { QStringLiteral("RunParameters"), QStringLiteral("CalculationManager") }));
    const QDomElement g = SourceNamed(repository, QStringLiteral("g"));
    EXPECT_EQ(g.attribute(QStringLiteral("DataMeasSourceType")), QStringLiteral("101"));
    EXPECT_EQ(g.attribute(QStringLiteral("Value")).toDouble(), 9.80665);
    // The number t of the third calculation is a hidden immediate calculation.
    const QDomElement t = SourceNamed(repository, QStringLiteral("t"));
    EXPECT_EQ(t.attribute(QStringLiteral("DataMeasSourceType")), QStringLiteral("101"));
    // The import is done with the parser.
    EXPECT_TRUE(ZCalcManager::Instance()->GetImportRepositories().isEmpty());
}

// The open skips the elements of the sources the calculator made during the import: those sources
// carry the units written for them.
TEST_F(DesktopCalculationTest, TheSourcesTheCalculatorMadeHaveTheUnitsOfTheirElements)
{
    const QDomElement repository = ImportRepository(KqdFile::LabCalc());
    int checked = 0;
    for (const QDomElement& element : Children(repository, QStringLiteral("DataSource"))) {
        const int32_t unit = element.attribute(QStringLiteral("DefaultUnit")).toInt();
        // The lookup goes by the EUID written in the element, which ties the XML to the very
        // source the calculator made and not to one that merely has the same name.
        ZData::IDataSource* live
            = ZDataRepository::Instance()->GetDataSource(QUuid(element.attribute(QStringLiteral("EUID"))));
        // Most checks would be impossible without a live source, so elements that have none yet
        // are passed over, as are those with a negative unit.
        if (!live || unit < 0)
            continue;
        SCOPED_TRACE(element.attribute(QStringLiteral("MeasurementName")).toStdString());
        EXPECT_EQ(live->GetDefaultUnit(), unit);
        EXPECT_EQ(live->GetBaseUnit(), element.attribute(QStringLiteral("BaseUnit")).toInt());
        if (element.hasAttribute(QStringLiteral("CustomUnitString")))
            EXPECT_EQ(live->GetUnitName(), element.attribute(QStringLiteral("CustomUnitString")));
        // Counting the compared elements keeps the test from passing when the loop skips
        // everything.
        ++checked;
    }
    // The constants g (a custom unit) and c (a catalog unit) and the number t of the third calculation.
    EXPECT_EQ(checked, 3);
}

TEST_F(DesktopCalculationTest, OlderFormulasAreCompletedAndTheirParametersKeptApart)
{
    // The main text is compared after its spaces are removed, and as a part of the whole, so it
    // may leave out the leading "v=". The parameter names a source that must exist but be hidden;
    // null means that no such check is made.
    const struct
    {
        const char* name;
        KqdCalculation calculation;
        const char* mainText;
        int32_t sourceType;
        const char* parameter;
    } cases[] = {
        { "numbers only: an immediate calculation",
            { QStringLiteral("a*b"),
                [](CompartmentWriter& c) {
                    KqdNumber(c, "a", 3.0);
                    KqdNumber(c, "b", 0.1);
                } },
            "v=a*b", 101, "b" },
        { "a smooth width of 4 becomes 5",
            { QStringLiteral("smooth(4,y)"), [](CompartmentWriter& c) { KqdData(c, "y", "#1", 1, 0); } },
            "smooth(5,y)", 1007, nullptr },
        { "a smooth width of 8 becomes 9",
            { QStringLiteral("smooth(8,y)"), [](CompartmentWriter& c) { KqdData(c, "y", "#1", 1, 0); } },
            "smooth(9,y)", 1007, nullptr },
        { "a smooth width of 2000000 becomes 999999",
            { QStringLiteral("smooth(2000000,y)"),
                [](CompartmentWriter& c) { KqdData(c, "y", "#1", 1, 0); } },
            "smooth(999999,y)", 1007, nullptr },
        { "integral over y with y2 taken gets y3",
            { QStringLiteral("integral(y)+y2"),
                [](CompartmentWriter& c) {
                    // The formula already uses y2 for a number, so the time added for the integral
                    // has to take the next free name, y3, and leave the user's y2 alone.
                    KqdData(c, "y", "#1", 1, 0);
                    KqdNumber(c, "y2", 1.0);
                } },
            "integral(y,y3)", 1007, "y3" },
        { "a parameter named like another source is numbered on",
            { QStringLiteral("y*2"), [](CompartmentWriter& c) { KqdData(c, "y", "Table", 3, 0); } }, "v=y2*2",
            1007, "y2" },
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        // GoogleTest runs SetUp and TearDown once for the whole test, so each case renews the
        // state by hand; names and calculator lines of the previous case would otherwise shift the
        // numbering. The calls stay paired: the first TearDown ends the framework's SetUp, and the
        // last SetUp is ended by the framework's TearDown.
        TearDown();
        SetUp();
        const QDomElement repository = ImportRepository(each.calculation.Bytes());
        const auto calculations = Calculations();
        ASSERT_EQ(calculations.size(), 1u);
        const KTCalculationDataImport& calculation = *calculations[0];
        EXPECT_TRUE(QString(calculation.GetMainText())
                        .remove(QLatin1Char(' '))
                        .contains(QLatin1String(each.mainText)))
            << calculation.GetMainText().toStdString();
        EXPECT_EQ(calculation.GetSourceType(), each.sourceType);
        EXPECT_FALSE(calculation.GetMeasurementEuid().isNull());
        if (each.parameter) {
            // In the last case the file's sensor is already called y, so the parameter y, which
            // reads the table, becomes y2 and the formula "y*2" turns into "v=y2*2".
            const QDomElement hidden = SourceNamed(repository, QString::fromLatin1(each.parameter));
            ASSERT_FALSE(hidden.isNull());
            EXPECT_EQ(hidden.attribute(QStringLiteral("Visible")), QStringLiteral("FALSE"));
        }
    }
}

TEST_F(DesktopCalculationTest, RangeParametersBecomeHiddenRangeSourcesWithTheirEnds)
{
    const struct
    {
        const char* name;
        int32_t kind;
        bool withData;
    } cases[] = { { "a counted range alone", 6, false }, { "a range alone", 7, false },
        { "a range beside a sensor", 7, true } };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        TearDown();
        SetUp();
        // The values are copied into locals so that the lambda can capture them by value.
        const int32_t kind = each.kind;
        const bool withData = each.withData;
        KqdCalculation calculation { withData ? QStringLiteral("x*y") : QStringLiteral("x*2"),
            [kind, withData](CompartmentWriter& c) {
                // The range is written with its unit under 1009, its ends 0 and 10 under 1010 and
                // 1011 and its count 5 under 1012. The same ids are spelled out in bytes in the
                // last test.
                c.Child(1000).Int(1001, kind).Text(1002, QStringLiteral("x")).Double(1007, 1.0).Int(1008, 0);
                c.Text(1009, QStringLiteral("s")).Double(1010, 0.0).Double(1011, 10.0).Int(1012, 5).End();
                if (withData)
                    KqdData(c, "y", "#1", 1, 0);
            } };
        const QDomElement repository = ImportRepository(calculation.Bytes());
        const auto calculations = Calculations();
        ASSERT_EQ(calculations.size(), 1u);
        // A range gives many values, so even the formula "x*2" without any sensor is a full
        // calculation, 1007, and not the immediate 101 that numbers alone give.
        EXPECT_EQ(calculations[0]->GetSourceType(), 1007);
        const QDomElement range = SourceNamed(repository, QStringLiteral("x"));
        ASSERT_FALSE(range.isNull());
        EXPECT_EQ(range.attribute(QStringLiteral("DataMeasSourceType")), QStringLiteral("1005"));
        EXPECT_EQ(range.attribute(QStringLiteral("Visible")), QStringLiteral("FALSE"));
        // The range's ends bound its display.
        EXPECT_EQ(range.attribute(QStringLiteral("DefaultMinimumDisplayValue")).toDouble(), 0.0);
        EXPECT_EQ(range.attribute(QStringLiteral("DefaultMaximumDisplayValue")).toDouble(), 10.0);
    }
}

TEST_F(DesktopCalculationTest, AnIntegralOverAnAlignerIsCompletedWithTheAlignersXSource)
{
    // The trailing true adds the aligner record to the file, and kind 6 with the key "Aligned"
    // makes the parameter refer to it.
    KqdCalculation calculation { QStringLiteral("integral(a)"),
        [](CompartmentWriter& c) { KqdData(c, "a", "Aligned", 6, 0); }, true };
    ImportRepository(calculation.Bytes());
    const auto calculations = Calculations();
    ASSERT_EQ(calculations.size(), 1u);
    EXPECT_TRUE(QString(calculations[0]->GetMainText())
                    .remove(QLatin1Char(' '))
                    .contains(QLatin1String("integral(a,a2)")))
        << calculations[0]->GetMainText().toStdString();
    const auto& parameters = calculations[0]->GetParameters();
    ASSERT_EQ(parameters.size(), 2u);
    EXPECT_EQ(parameters[1].mName, QStringLiteral("a2"));
    EXPECT_TRUE(parameters[1].mIndependent);
    // There is one statement for each parameter, in the same order: the first defines a and the
    // second the added a2.
    const QStringList& statements = calculations[0]->GetStatements();
    ASSERT_EQ(statements.size(), 2);
    // The aligner's independent values are its x source's: a2 names that source, unwrapped.
    const KTDataImport* sensor = mImport->FindDataImport(1, QStringLiteral("#1"));
    const KTDataImport* aligner
        = mImport->FindDataImport(KTDataImport::AlignerKind, QStringLiteral("Aligned"));
    // Both pointers are dereferenced below, so the test has to stop here if either lookup fails.
    ASSERT_TRUE(sensor && aligner);
    // The checks on the statements tell the two sources apart by their EUIDs, so these must differ
    // for the checks to prove anything.
    EXPECT_NE(sensor->GetMeasurementEuid(), aligner->GetMeasurementEuid());
    EXPECT_TRUE(statements[0].contains(aligner->GetMeasurementEuid().toString()))
        << statements[0].toStdString();
    EXPECT_FALSE(statements[1].contains(QLatin1String("timeof("))) << statements[1].toStdString();
    EXPECT_TRUE(statements[1].contains(sensor->GetMeasurementEuid().toString()))
        << statements[1].toStdString();
}

TEST_F(DesktopCalculationTest, TwoIntegralsGetTheTimesOfTheirOwnSources)
{
    KqdCalculation calculation { QStringLiteral("integral(y)+integral(b)"), [](CompartmentWriter& c) {
                                    KqdData(c, "y", "#1", 1, 0);
                                    KqdData(c, "b", "Table", 3, 0);
                                } };
    ImportRepository(calculation.Bytes());
    const auto calculations = Calculations();
    ASSERT_EQ(calculations.size(), 1u);
    const QString text = QString(calculations[0]->GetMainText()).remove(QLatin1Char(' '));
    EXPECT_TRUE(text.contains(QLatin1String("integral(y,y2)"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("integral(b,b2)"))) << text.toStdString();
    const QStringList& statements = calculations[0]->GetStatements();
    // The two parameters of the file come first, then the times added for them, so y2 stands at
    // index 2 and b2 at 3.
    ASSERT_EQ(statements.size(), 4);
    const KTDataImport* sensor = mImport->FindDataImport(1, QStringLiteral("#1"));
    ASSERT_TRUE(sensor);
    // Each added time wraps the reference of its own source.
    EXPECT_TRUE(statements[2].startsWith(QLatin1String("y2"))) << statements[2].toStdString();
    EXPECT_TRUE(statements[2].contains(QLatin1String("timeof(")));
    EXPECT_TRUE(statements[2].contains(sensor->GetMeasurementEuid().toString()))
        << statements[2].toStdString();
    EXPECT_TRUE(statements[3].startsWith(QLatin1String("b2"))) << statements[3].toStdString();
    EXPECT_TRUE(statements[3].contains(QLatin1String("timeof(")));
    // Cuts off the name in front of "timeof(", because "y2" and "b2" would make the statements
    // differ even if both wrapped the same source. Without a match the result is empty.
    const auto wrapped = [](const QString& statement) {
        const int start = statement.indexOf(QLatin1String("timeof("));
        return start < 0 ? QString() : statement.mid(start);
    };
    EXPECT_NE(wrapped(statements[2]), wrapped(statements[3]));
    // The time for b must come from the table, so the sensor's EUID may not appear in it.
    EXPECT_FALSE(wrapped(statements[3]).contains(sensor->GetMeasurementEuid().toString()));
}

TEST_F(DesktopCalculationTest, ARunReferenceCarriesTheRunOnlyWhenItsValueSetIsNamed)
{
    KqdCalculation calculation { QStringLiteral("p+q"), [](CompartmentWriter& c) {
                                    // Both parameters read the same sensor and differ only in the
                                    // run: set 1 is named "Run 1" by KqdCalculation, set 2 has an
                                    // empty name.
                                    KqdData(c, "p", "#1", 1, 1);
                                    KqdData(c, "q", "#1", 1, 2);
                                } };
    ImportRepository(calculation.Bytes());
    const auto calculations = Calculations();
    ASSERT_EQ(calculations.size(), 1u);
    const QStringList& statements = calculations[0]->GetStatements();
    ASSERT_EQ(statements.size(), 2);
    // The character 0x1D is present only where the reference carries a run. Looking for 0x1A in
    // the second statement shows that a reference is still written there and that only the run is
    // missing.
    EXPECT_TRUE(statements[0].contains(QChar(0x1D))) << statements[0].toStdString();
    EXPECT_FALSE(statements[1].contains(QChar(0x1D))) << statements[1].toStdString();
    EXPECT_TRUE(statements[1].contains(QChar(0x1A))) << statements[1].toStdString();
}

TEST_F(DesktopCalculationTest, ConstantsOfOneSymbolAreNumberedOnAndAFormulaThatFailsKeepsItsName)
{
    KqdFile file;
    // Two constants share the symbol k and the name "spring"; only the values 1.5 and 2.5 tell
    // them apart afterwards.
    for (const double value : { 1.5, 2.5 }) {
        CompartmentWriter constant(6);
        constant.Text(1, QStringLiteral("k")).Text(3, QStringLiteral("spring")).Double(7, value);
        file.Add(constant);
    }
    CompartmentWriter calculation(7);
    calculation.Text(1016, QStringLiteral("broken")).Text(1, QStringLiteral("(((+"));
    file.Add(calculation);
    // The capture has to be in place before the import starts, since the messages are written
    // while it runs.
    LogCapture log;
    const QDomElement repository = ImportRepository(file.Bytes());
    ASSERT_EQ(mImport->GetContext().mConstants.size(), 2);
    // The constants are keyed by symbol. The first keeps k and its name, while the second is filed
    // under k2 and takes k2 as its name too; its value 2.5 proves that it is the second one and
    // not a copy of the first.
    EXPECT_EQ(mImport->GetContext().mConstants.value(QStringLiteral("k")).mName, QStringLiteral("spring"));
    EXPECT_EQ(mImport->GetContext().mConstants.value(QStringLiteral("k2")).mName, QStringLiteral("k2"));
    EXPECT_EQ(mImport->GetContext().mConstants.value(QStringLiteral("k2")).mValue, 2.5);
    EXPECT_TRUE(log.Contains(QStringLiteral("Had to convert imported Experimental Constant k to name k2")));
    // A formula that cannot be parsed does not drop the calculation: its source stays in the
    // repository under its name, but without the DataSetAttributes element.
    const QDomElement broken = SourceNamed(repository, QStringLiteral("broken"));
    ASSERT_FALSE(broken.isNull());
    EXPECT_TRUE(broken.firstChildElement(QStringLiteral("DataSetAttributes")).isNull());
    EXPECT_TRUE(log.Contains(QStringLiteral("does not parse")));
}

TEST_F(DesktopCalculationTest, AMillionCalculationCompartmentsStopAtTheCapQuickly)
{
    // The file is written before the timer starts, so the cost of making a million records is not
    // counted.
    const QString path = WriteFile(KqdFile::ManyCalculations(1000000, 150));
    // The walk and the bound are measured, not the calculator: without it each calculation is only
    // read, and the thousands up to the bound cost what the file's index costs.
    ZCalcManager::DestroyInstance();
    LogCapture log;
    // CPU time of the thread is measured instead of elapsed time, so other work on the machine
    // does not fail the test.
    const ThreadCpuTimer timer;
    mImport = std::make_unique<KT19ExperimentImport>(path);
    mImport->SetTargetInterfaceType(13);
    const int64_t indexed = timer.ElapsedMs();
    mSections = std::make_unique<Sections>(*mImport);
    // The limit covers opening and building the sections together. The time of the opening alone
    // is only reported, to show which half grew if the limit is passed.
    EXPECT_LT(timer.ElapsedMs(), 2000) << "indexed in " << indexed << " ms of CPU time";
    EXPECT_EQ(Calculations().size(), size_t(KT19ExperimentImport::MaximumCalculations));
    // The bound on calculations and the general bound on items are expected to be the same number,
    // which the message below gives as 4096.
    EXPECT_EQ(KT19ExperimentImport::MaximumCalculations, KT19ImportContext::MaximumItems);
    // The open ends with a message naming what the bound left out.
    ASSERT_TRUE(mImport->HasImportMessage());
    EXPECT_TRUE(
        mImport->GetImportMessage().contains(QStringLiteral("calculations: only the first 4096 taken")))
        << mImport->GetImportMessage().toStdString();
}

TEST_F(DesktopCalculationTest, EveryCalculationOfAFileWithHundredsIsTakenAndNothingIsSaidLeftOut)
{
    // 300 calculations lie well under the bound of 4096, so the count must be exact and no message
    // may appear. Here the calculator stays alive, unlike in the test with a million.
    mImport = std::make_unique<KT19ExperimentImport>(WriteFile(KqdFile::ManyCalculations(300, 150)));
    mImport->SetTargetInterfaceType(13);
    mSections = std::make_unique<Sections>(*mImport);
    EXPECT_EQ(Calculations().size(), 300u);
    EXPECT_FALSE(mImport->HasImportMessage()) << mImport->GetImportMessage().toStdString();
}

namespace {

// An importer whose duplicate name text lost its placeholders, as with no texts loaded.
class KqdImportWithoutNumberedNames : public KT19ExperimentImport
{
public:
    using KT19ExperimentImport::KT19ExperimentImport;
    // An empty format has no place for the name or the number, so numbering that relied on it
    // alone would give every duplicate the same text.
    QString GetDuplicateNameFormat() const override { return QString(); }
};

} // namespace

TEST_F(DesktopCalculationTest, DuplicateNamesAreNumberedEvenWhenTheNameTextLacksTheNumber)
{
    // The importer is a local of the derived class, because the fixture's Import and Calculations
    // work on mImport. The setup therefore repeats by hand the interface type and the sections.
    KqdImportWithoutNumberedNames import(WriteFile(KqdFile::LabCalc()));
    import.SetTargetInterfaceType(13);
    Sections sections(import);
    QStringList names;
    for (const auto& item : import.GetDataImports())
        if (dynamic_cast<const KTCalculationDataImport*>(item.get()))
            names << item->GetName();
    // The names are the same as with the normal format: the first keeps its plain name and the
    // numbering starts at 2.
    EXPECT_EQ(names, (QStringList { QStringLiteral("v"), QStringLiteral("v 2"), QStringLiteral("v 3") }));
}

TEST_F(DesktopCalculationTest, ACalculationTypedFromTheRecordTablesReadsEveryParameterByValue)
{
    using TypedRecords::Box;
    using TypedRecords::ChildRecord;
    using TypedRecords::Hex;
    // Records: data length N, type code, id (little-endian), then the data. Types: 2 int32, 7 double,
    // 10 UTF-16 text with its NUL.
    const QByteArray reference = Box(Hex("04000000 0200 e903 05000000" // a data reference
                                         "04000000 0a00 ea03 7900 0000" // named "y"
                                         "06000000 0a00 eb03 2300 3100 0000" // of source "#1"
                                         "04000000 0200 ec03 01000000" // of kind 1
                                         "04000000 0200 ed03 02000000" // run 2
                                         "04000000 0200 ee03 00000000"));
    // The double is stored low byte first: the bytes 00 to 40 form 0x4000000000000000, which is
    // exactly 2.0, so the test can compare without a tolerance.
    const QByteArray number = Box(Hex("04000000 0200 e903 03000000" // a number
                                      "04000000 0a00 ea03 7400 0000" // named "t"
                                      "08000000 0700 ef03 0000000000000040" // 2
                                      "04000000 0200 f003 00000000"
                                      "04000000 0a00 f103 7300 0000")); // in s
    const QByteArray range = Box(Hex("04000000 0200 e903 06000000" // a range with its count
                                     "04000000 0a00 ea03 7200 0000" // named "r"
                                     "08000000 0700 ef03 0000000000000000"
                                     "04000000 0200 f003 00000000"
                                     "04000000 0a00 f103 6d00 0000" // in m
                                     "08000000 0700 f203 000000000000f03f" // from 1
                                     "08000000 0700 f303 0000000000000840" // to 3
                                     "04000000 0200 f403 05000000")); // 5 points
    // A constant names its origin under id 0x03F5 = 1013, whereas a data reference uses 1003. Both
    // end up in mSourceName.
    const QByteArray constant = Box(Hex("04000000 0200 e903 04000000" // a constant
                                        "04000000 0a00 ea03 6b00 0000" // named "k"
                                        "04000000 0a00 f503 6700 0000" // the constant "g"
                                        "04000000 0200 f603 00000000"));
    // The name has id 0x03F8 = 1016 and the formula id 1, as in KqdCalculation, and the 7 given to
    // Box is the type that the other tests pass to CompartmentWriter. The parameters are appended
    // as child records 1000, and their order decides the order of GetParameters.
    const QByteArray calculation = Box(Hex("04000000 0a00 f803 7600 0000" // name "v"
                                           "08000000 0a00 0100 7900 2a00 7400 0000" // "y*t"
                                           "04000000 0200 f703 01000000" // degrees
                                           "04000000 0200 f903 00000000")
            + ChildRecord(1000, reference) + ChildRecord(1000, number) + ChildRecord(1000, range)
            + ChildRecord(1000, constant),
        7);
    KqdFile file;
    KqdFile::Source y;
    y.mKey = QStringLiteral("#1");
    y.mKind = 1;
    y.mName = QStringLiteral("y");
    y.mColumns = QStringList { QStringLiteral("Time"), QStringLiteral("y") };
    y.mUnits = QStringList { QStringLiteral("s"), QStringLiteral("m") };
    KqdFile::ValueSet run;
    // The source offers run 2, the one the data reference asks for.
    run.mRun = 2;
    run.mRows = { { 0.0, 1.0 } };
    y.mSets = { run };
    file.AddSource(y);
    file.AddBytes(calculation);
    ImportRepository(file.Bytes());

    const auto calculations = Calculations();
    ASSERT_EQ(calculations.size(), 1u);
    EXPECT_EQ(calculations[0]->GetName(), QStringLiteral("v"));
    // The main text may be completed with the calculation's name or numbered parameters, while the
    // formula is checked for the text as the file has it.
    EXPECT_TRUE(calculations[0]->GetFormula().contains(QStringLiteral("y*t")))
        << calculations[0]->GetFormula().toStdString();
    const auto& parameters = calculations[0]->GetParameters();
    // The four parameters of the file come first; the comparison leaves room for more after them.
    // The formula uses just y and t, yet r and k must be read as well.
    ASSERT_GE(parameters.size(), 4u);
    const KTCalculationDataImport::Parameter& data = parameters[0];
    EXPECT_EQ(data.mKind, 5);
    EXPECT_EQ(data.mName, QStringLiteral("y"));
    EXPECT_EQ(data.mSourceName, QStringLiteral("#1"));
    EXPECT_EQ(data.mSourceKind, 1);
    // This field has two uses: for a data reference it holds the run, here 2, and for a counted
    // range the number of points, 5 for r below.
    EXPECT_EQ(data.mRunOrCount, 2);
    const KTCalculationDataImport::Parameter& t = parameters[1];
    EXPECT_EQ(t.mKind, 3);
    EXPECT_EQ(t.mName, QStringLiteral("t"));
    EXPECT_EQ(t.mValue, 2.0);
    EXPECT_EQ(t.mUnits, QStringLiteral("s"));
    const KTCalculationDataImport::Parameter& r = parameters[2];
    EXPECT_EQ(r.mKind, 6);
    EXPECT_EQ(r.mName, QStringLiteral("r"));
    EXPECT_EQ(r.mUnits, QStringLiteral("m"));
    EXPECT_EQ(r.mLower, 1.0);
    EXPECT_EQ(r.mUpper, 3.0);
    EXPECT_EQ(r.mRunOrCount, 5);
    const KTCalculationDataImport::Parameter& k = parameters[3];
    EXPECT_EQ(k.mKind, 4);
    EXPECT_EQ(k.mName, QStringLiteral("k"));
    EXPECT_EQ(k.mSourceName, QStringLiteral("g"));
}
