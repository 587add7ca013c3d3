/*
 * Runs calculations of handheld files through the real calculation manager, at two depths.
 * ImportRepository drives only the importer's hardware and repository steps, so names, formulas,
 * type codes and data sets can be read from the import objects; the later tests load a whole file
 * into a document and look at the live repository, the computed values and the staged XML. The
 * calculation manager, the data repository, the number book and the name of a range are shared
 * state. They are therefore reset between tests, and between the passes of a loop within one test.
 */
#include "tests/CrossPlatform/import/LabImportFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/Waiting.h"
#include "tests/support/import/HandheldFixture.h"
#include "tests/support/import/ImportFixtureRecipes.h"

#include "CrossPlatform/import/handheld/HVXCalcDataImport.h"
#include "CrossPlatform/import/handheld/HVXExperimentImport.h"
#include "CrossPlatform/import/records/CalculationMeasurement.h"
#include "CrossPlatform/import/records/DataSetRecord.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNumberedObjectID.h"
#include "calculator/manager/ZCalcManager.h"
#include "calculator/scopes/ZCalcScopeContainer.h"
#include "calculator/scopes/ZCalcScopeSet.h"
#include "calculator/scopes/ZCalcScopedExpression.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QFile>
#include <QTextStream>

#include <tuple>

namespace {

using Fixture = HandheldFixture;

// Only direct children with this tag are gathered, in document order; deeper elements of the same
// name are left out. A null parent gives an empty list, so a missing section shows up as a wrong
// count or name.
QList<QDomElement> ElementsNamed(const QDomElement& parent, const QString& name)
{
    QList<QDomElement> children;
    for (QDomElement child = parent.firstChildElement(name); !child.isNull();
         child = child.nextSiblingElement(name))
        children.append(child);
    return children;
}

// Handheld calculations through the live calculation manager and its parser, in the import state
// that the loader switches on.
class HandheldCalculationTest : public LabImportTest
{
protected:
    void SetUp() override
    {
        LabImportTest::SetUp();
        // The catalog outlives a single test, so it is loaded only by the first one that needs it.
        // The string maps are built along with it; the unit test below reads its unit texts from
        // them.
        if (!ZDatasheetCatalog::Instance().IsLoaded()) {
            ASSERT_TRUE(ZDatasheetCatalog::Instance().Load());
            ZHWResourceInfo::Instance().BuildStringMaps();
        }
        ZNumberedObjectID::ResetNumberBook();
        ZCalcManager::CreateInstance();
        ASSERT_NE(ZCalcManager::Instance(), nullptr);
        ZCalcManager::Instance()->Reset();
        // Only the two calculation services are taken from the defaults. The others stay as the
        // base class set them up.
        const DocumentServices defaults = DefaultDocumentServices();
        mServices.mCalculationManager = defaults.mCalculationManager;
        mServices.mSetCalculationImportMode = defaults.mSetCalculationImportMode;
        // Over the repository that the manager registered with.
        mDocument.reset();
        // The old document is destroyed in a step of its own. An assignment alone would construct
        // the new document while the old one was still alive.
        mDocument = std::make_unique<VelmarinDocument>(mServices, mFolder.filePath(QStringLiteral("temp")));
    }
    // The range name is static and one test changes it, so it is put back for those that expect
    // "!Range!". The importer and the document go before the calculation manager that they worked
    // with, and the base class cleans up last.
    void TearDown() override
    {
        HVXCalcDataImport::SetRangeName(QStringLiteral("!Range!"));
        mImport.reset();
        mDocument.reset();
        ZCalcManager::DestroyInstance();
        LabImportTest::TearDown();
    }

    QString WriteFile(const Fixture& fixture) { return WriteBytes(fixture.Bytes()); }
    // Every call writes to the same path and replaces the earlier content, so a test has one such
    // file at a time. The file is closed when the function returns, so the reader finds all bytes
    // on disk. EXPECT is used because ASSERT cannot stand in a function that returns a value.
    QString WriteBytes(const QByteArray& bytes)
    {
        const QString path = mFolder.filePath(QStringLiteral("calc.hvx"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // The repository section that the importer writes, in the import state; the calculation imports
    // in file order.
    QDomElement ImportRepository(const Fixture& fixture, std::vector<HVXCalcDataImport*>& calculations)
    {
        // The import state spans the importer's construction and both steps, and is switched off
        // again before the results are read.
        mServices.mSetCalculationImportMode(true);
        mImport = std::make_unique<HVXExperimentImport>(WriteFile(fixture));
        QDomElement root = mSections.createElement(QStringLiteral("Experiment"));
        // A QDomDocument takes only one root element. A test that calls this more than once must
        // therefore give mSections a new document first, or the new root is not attached.
        mSections.appendChild(root);
        QDomElement hardware = mSections.createElement(QStringLiteral("Hardware"));
        QDomElement repository = mSections.createElement(QStringLiteral("DataRepository"));
        root.appendChild(hardware);
        root.appendChild(repository);
        mImport->ImportHardware(hardware);
        mImport->ImportDataRepository(repository);
        mServices.mSetCalculationImportMode(false);
        // The pointers handed out belong to mImport and are valid only until it is reset or
        // replaced by the next call. They are appended, so the caller passes an empty vector.
        for (const auto& item : mImport->GetDataImports())
            if (auto* calculation = dynamic_cast<HVXCalcDataImport*>(item.get()))
                calculations.push_back(calculation);
        return repository;
    }

    // Gives the first text of each line in the calculator scope that is not empty. A missing scope
    // ends the loop at once and gives an empty list.
    static QStringList ExperimentLines()
    {
        QStringList lines;
        ZCalcScopeContainer* scope = ZCalcManager::Instance()->GetScope(ZCalcScopeSet::CalculatorScope);
        for (int i = 0; scope && i < scope->GetLineCount(); ++i)
            if (!scope->IsLineEmpty(i))
                lines << scope->GetLine(i)->GetText(0);
        return lines;
    }

    // The source id is 40 for every calculation made here. A test that needs the calculations told
    // apart sets other ids afterwards, as the range test does with 41 and 42.
    static Fixture::Calculation Calculation(const QString& name, const QString& formula)
    {
        Fixture::Calculation calculation;
        calculation.mSourceId = 40;
        calculation.mName = name;
        calculation.mFormula = formula;
        return calculation;
    }

    QDomDocument mSections;
    std::unique_ptr<HVXExperimentImport> mImport;
};

TEST_F(HandheldCalculationTest, AFormulaOverTheTemperatureOpensAsACalculationOfItsRuns)
{
    const Fixture fixture = Fixture::TemperatureAndCalculation();
    std::vector<HVXCalcDataImport*> calculations;
    const QDomElement repository = ImportRepository(fixture, calculations);
    ASSERT_EQ(calculations.size(), 1u);
    HVXCalcDataImport& calculation = *calculations.front();
    // The text given to the parser is the name, an equals sign and the formula as the file holds
    // it.
    EXPECT_EQ(calculation.GetParseText(), QStringLiteral("F=T*1.8+32"));
    EXPECT_FALSE(calculation.GetEuid().isNull());
    // The calculation must be reachable by its number in the file, by its EUID and through the
    // context's map from one to the other, and all three have to lead to the same import.
    EXPECT_EQ(mImport->FindDataImport(13), &calculation);
    EXPECT_EQ(mImport->FindDataImportByEuid(calculation.GetEuid()), &calculation);
    EXPECT_EQ(mImport->GetContext().mSourceEuids.value(13), calculation.GetEuid());
    const QStringList lines = ExperimentLines();
    ASSERT_EQ(lines.size(), 1) << lines.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("F"))) << lines[0].toStdString();

    // The data sets are the temperature's runs, by their EUIDs and names.
    QDomElement written;
    for (const QDomElement& source : ElementsNamed(repository, QStringLiteral("DataSource")))
        if (source.attribute(QStringLiteral("EUID")) == calculation.GetEuid().toString())
            written = source;
    ASSERT_FALSE(written.isNull());
    EXPECT_EQ(written.attribute(QStringLiteral("DataMeasSourceType")), QStringLiteral("1007"));
    EXPECT_EQ(written.attribute(QStringLiteral("MeasurementName")), QStringLiteral("F"));
    const QList<QDomElement> sets = ElementsNamed(written, QStringLiteral("DataSetAttributes"));
    ASSERT_EQ(sets.size(), 2);
    // Run numbers start at 1 and the list at 0, hence run - 1. The data set takes over the run's
    // EUID, which ties a calculated run to the measured one.
    for (int run = 1; run <= 2; ++run) {
        EXPECT_EQ(QUuid(sets[run - 1].attribute(QStringLiteral("DataSetID"))),
            mImport->GetContext().mRunEuids.value(run));
        EXPECT_EQ(sets[run - 1].attribute(QStringLiteral("Name")), QStringLiteral("Run %1").arg(run));
    }
    // The saved manager holds the formula for the load.
    const QDomElement manager = repository.firstChildElement(QStringLiteral("CalculationManager"));
    // The whole section is turned back into text and searched, so the check does not depend on
    // which element or attribute carries the EUID, nor on braces or letter case.
    QString saved;
    QTextStream stream(&saved);
    manager.save(stream, 0);
    EXPECT_TRUE(saved.contains(calculation.GetEuid().toString(QUuid::WithoutBraces), Qt::CaseInsensitive)
        || saved.contains(calculation.GetEuid().toString(), Qt::CaseInsensitive));
}

TEST_F(HandheldCalculationTest, NamesFormulasTypesAndDataSetsOfCalculations)
{
    // The type code follows from two things: whether there is a formula and whether anything was
    // recorded. A formula beside recorded runs gives 1007 with a data set for each run, a formula
    // without recordings gives 101 with none, and a missing formula gives the range 1005 with its
    // single data set in either case.
    struct Case
    {
        const char* what;
        std::vector<Fixture::Calculation> calculations;
        bool recorded;
        // Of the last calculation.
        QString name;
        QString parseText;
        int32_t type;
        QStringList setNames;
    };
    // The generated names are built from the importer's own pattern, so they hold in any language.
    // With numbers 1 and 2 already used as names in the file, the unnamed calculation must get 3.
    const QString first = HVXCalcDataImport::GetCalcName().arg(1);
    const QString second = HVXCalcDataImport::GetCalcName().arg(2);
    const QString third = HVXCalcDataImport::GetCalcName().arg(3);
    const QList<Case> cases = {
        { "named", { Calculation(QStringLiteral("G"), QStringLiteral("T+1")) }, true, QStringLiteral("G"),
            QStringLiteral("G=T+1"), 1007, { QStringLiteral("Run 1"), QStringLiteral("Run 2") } },
        { "unnamed beside the generated names",
            { Calculation(first, QStringLiteral("T+1")), Calculation(second, QStringLiteral("T+2")),
                Calculation(QString(), QStringLiteral("T+3")) },
            true, third, third + QStringLiteral("=T+3"), 1007,
            { QStringLiteral("Run 1"), QStringLiteral("Run 2") } },
        { "without formula", { Calculation(QStringLiteral("R"), QString()) }, true, QStringLiteral("R"),
            QStringLiteral("R={0 .. 10;100}"), 1005, { QStringLiteral("!Range!") } },
        { "a constant without recorded measurements",
            { Calculation(QStringLiteral("G"), QStringLiteral("2*3")) }, false, QStringLiteral("G"),
            QStringLiteral("G=2*3"), 101, {} },
        { "without formula or recorded measurements", { Calculation(QStringLiteral("R"), QString()) }, false,
            QStringLiteral("R"), QStringLiteral("R={0 .. 10;100}"), 1005, { QStringLiteral("!Range!") } },
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        // Each pass starts from nothing: the lines of the previous pass would be counted again,
        // its numbers would shift the generated names, and the section document could not take a
        // second root.
        ZCalcManager::Instance()->Reset();
        ZNumberedObjectID::ResetNumberBook();
        mSections = QDomDocument();
        Fixture fixture = Fixture::TemperatureAndCalculation();
        fixture.mCalculations = each.calculations;
        if (!each.recorded)
            fixture.mRecorded.clear();
        std::vector<HVXCalcDataImport*> calculations;
        ImportRepository(fixture, calculations);
        // Stops the test here if calculations are missing, since back() on an empty vector is
        // undefined.
        ASSERT_EQ(calculations.size(), each.calculations.size());
        const HVXCalcDataImport& last = *calculations.back();
        EXPECT_EQ(last.GetName(), each.name);
        EXPECT_EQ(last.GetParseText(), each.parseText);
        EXPECT_EQ(last.GetRecord().mTypeCode, each.type);
        QStringList setNames;
        for (int i = 0; i < last.GetRecord().GetDataSetCount(); ++i)
            setNames << last.GetRecord().GetDataSet(i)->mName;
        EXPECT_EQ(setNames, each.setNames);
        // Every calculation is a line of the experiment's scope, in file order.
        EXPECT_EQ(ExperimentLines().size(), int(each.calculations.size()));
        // The importer goes before the next pass resets the calculation manager. From here on the
        // pointers in the vector no longer lead anywhere.
        mImport.reset();
    }
}

TEST_F(HandheldCalculationTest, ARangeIsNamedInTheLoadedLanguageAndAFormulaThatFailsIsKeptEmpty)
{
    // Has to be set before the import, because the name is written into the range's data set while
    // that is being made.
    HVXCalcDataImport::SetRangeName(QStringLiteral("Bereich"));
    Fixture fixture = Fixture::TemperatureAndCalculation();
    fixture.mCalculations = { Calculation(QStringLiteral("R"), QString()),
        Calculation(QStringLiteral("Bad"), QStringLiteral("T*(")),
        Calculation(QStringLiteral("H"), QStringLiteral("T+1")) };
    // All three would otherwise carry the source id 40 from the helper.
    fixture.mCalculations[1].mSourceId = 41;
    fixture.mCalculations[2].mSourceId = 42;
    LogCapture log;
    std::vector<HVXCalcDataImport*> calculations;
    const QDomElement repository = ImportRepository(fixture, calculations);
    ASSERT_EQ(calculations.size(), 3u);
    ASSERT_EQ(calculations[0]->GetRecord().GetDataSetCount(), 1);
    EXPECT_EQ(calculations[0]->GetRecord().GetDataSet(0)->mName, QStringLiteral("Bereich"));
    // A range has no recorded runs; its values are filed under run 1.
    EXPECT_EQ(calculations[0]->GetValueSets().front().mRunNumber, 1);

    // The failing formula keeps its name and type, and the import goes on with the next one.
    const HVXCalcDataImport& bad = *calculations[1];
    EXPECT_EQ(bad.GetName(), QStringLiteral("Bad"));
    EXPECT_EQ(bad.GetRecord().mTypeCode, 1007);
    EXPECT_EQ(bad.GetRecord().GetDataSetCount(), 0);
    // The failure is logged exactly once, with the calculation's name in the line.
    EXPECT_EQ(log.Count(QStringLiteral("the formula of Bad")), 1);
    EXPECT_FALSE(calculations[2]->GetEuid().isNull());
    QStringList names;
    for (const QDomElement& source : ElementsNamed(repository, QStringLiteral("DataSource")))
        names << source.attribute(QStringLiteral("MeasurementName"));
    // The failed calculation is still written as a data source, so it is kept in the experiment
    // without any data sets.
    EXPECT_TRUE(names.contains(QStringLiteral("Bad")));
    EXPECT_TRUE(names.contains(QStringLiteral("H")));
}

TEST_F(HandheldCalculationTest, TheOpenedExperimentComputesTheCalculation)
{
    Fixture fixture = Fixture::TemperatureAndCalculation();
    // The first point of run 1 at 100 degrees.
    fixture.mRecorded.front().mLists.front().mPairs[1] = 100.0;
    ASSERT_TRUE(mDocument->Load(WriteFile(fixture), false, 0));
    const QDomElement root = StagedRoot();
    const QDomElement repository = root.firstChildElement(QStringLiteral("DataRepository"));
    QUuid calculationId;
    for (const QDomElement& source : ElementsNamed(repository, QStringLiteral("DataSource")))
        if (source.attribute(QStringLiteral("MeasurementName")) == QStringLiteral("F"))
            calculationId = QUuid(source.attribute(QStringLiteral("EUID")));
    ASSERT_FALSE(calculationId.isNull());
    // The cast gives null both for a source that is not there and for one that is no measurement,
    // so the check below covers the two together.
    auto* calculation
        = dynamic_cast<ZData::IDataMeasurement*>(ZDataRepository::Instance()->GetDataSource(calculationId));
    ASSERT_NE(calculation, nullptr);
    // The unit text the handheld gave the formula outlasts the calculator taking it up.
    EXPECT_EQ(calculation->GetUnitName(), QStringLiteral("deg F"));
    // Each run of the calculation computes over the same run of the temperature.
    for (const auto& [runNumber, first, second] :
        { std::tuple(1, 100.0, 21.01), std::tuple(2, 22.0, 22.01) }) {
        SCOPED_TRACE(runNumber);
        // For run 1 the first value is 100 * 1.8 + 32 = 212 and the second 21.01 * 1.8 + 32 =
        // 69.818; for run 2 they are 71.6 and 71.618. Only run 1 had its first point changed, so
        // values taken from the wrong run would show.
        ZDataSet* run = calculation->FindDataSet(1, runNumber);
        ASSERT_NE(run, nullptr);
        // The run need not be filled when Load returns, so the test waits for all 100 values
        // before it reads the first two.
        ASSERT_TRUE(WaitHandingOutEvents([&] { return run->GetCount() == 100u; }));
        ZDataValue value;
        run->GetValue(0, value);
        EXPECT_NEAR(value.GetValue(), first * 1.8 + 32.0, 1e-3);
        run->GetValue(1, value);
        EXPECT_NEAR(value.GetValue(), second * 1.8 + 32.0, 1e-3);
    }
}

// The formula's unit is the calculated measurement's after the open, and again after the experiment is
// saved and opened anew: a custom unit text, and one the unit catalog knows.
TEST_F(HandheldCalculationTest, AFormulasUnitStaysThroughTheOpenAndASaveAndOpen)
{
    // A unit text of the catalog that names its unit as the catalog shows it.
    QString catalogUnit;
    // Several texts can lead to one unit, which is then shown under a single name. Only a text
    // that equals its unit's shown name can be expected back unchanged, so the first such text is
    // searched for. The unit's number is the lower 32 bits of the map's value.
    const QMap<QString, qint64>& units = ZHWResourceInfo::Instance().GetUnitTextMap();
    for (auto it = units.cbegin(); it != units.cend() && catalogUnit.isEmpty(); ++it)
        if (!it.key().isEmpty()
            && ZHWResourceInfo::Instance().GetUnitName(int32_t(it.value() & 0xFFFFFFFF)) == it.key())
            catalogUnit = it.key();
    // Without a match the second case would run with an empty unit text and check nothing of the
    // catalog.
    ASSERT_FALSE(catalogUnit.isEmpty());
    struct Case
    {
        QString units;
        bool custom;
    };
    const Case cases[] = {
        { QStringLiteral("deg F"), true },
        { catalogUnit, false },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.units.toStdString());
        Fixture fixture = Fixture::TemperatureAndCalculation();
        fixture.mCalculations.front().mUnits = test.units;
        ASSERT_TRUE(mDocument->Load(WriteFile(fixture), false, 0));
        QUuid id;
        for (const QDomElement& source :
            ElementsNamed(StagedRoot().firstChildElement(QStringLiteral("DataRepository")),
                QStringLiteral("DataSource")))
            if (source.attribute(QStringLiteral("MeasurementName")) == QStringLiteral("F"))
                id = QUuid(source.attribute(QStringLiteral("EUID")));
        ASSERT_FALSE(id.isNull());
        // The source is looked up by its EUID on each call, because the object from the first load
        // is gone after the reset. A failed ASSERT leaves only this lambda; the test itself goes
        // on.
        const auto expectUnit = [&](const char* when) {
            SCOPED_TRACE(when);
            ZData::IDataSource* calculation = ZDataRepository::Instance()->GetDataSource(id);
            ASSERT_NE(calculation, nullptr);
            EXPECT_EQ(calculation->GetUnitName(), test.units);
            // A custom text is marked by the default unit 32768, while a catalog text must give
            // some other number. The base unit has to equal the default unit in both cases.
            EXPECT_EQ(calculation->GetDefaultUnit() == 32768, test.custom);
            EXPECT_EQ(calculation->GetBaseUnit(), calculation->GetDefaultUnit());
        };
        expectUnit("opened");

        const QString path = mFolder.filePath(QStringLiteral("again.vlm"));
        mDocument->SetFilePath(path);
        ASSERT_TRUE(mDocument->Save());
        // Everything in memory is emptied before the second load, and the check that the source is
        // gone proves it. The unit found afterwards can then only come from the saved file.
        ZCalcManager::Instance()->Reset();
        ZDataRepository::Instance()->Reset();
        mDocument->Reset();
        ASSERT_EQ(ZDataRepository::Instance()->GetDataSource(id), nullptr);
        ASSERT_TRUE(mDocument->Load(path, false, 0));
        // The same id is used as before, so this also shows that saving and loading keep the
        // calculation's EUID.
        expectUnit("saved and opened again");
        // Leaves no sources or formulas behind for the next unit's pass, which loads a calculation
        // of the same name.
        ZCalcManager::Instance()->Reset();
        ZDataRepository::Instance()->Reset();
        mDocument->Reset();
    }
}

TEST_F(HandheldCalculationTest, TheOpenedFileHasAPageForItsGraphAndItsNote)
{
    ASSERT_TRUE(mDocument->Load(WriteFile(Fixture::TemperatureAndCalculation()), false, 0));
    QStringList displays;
    const QDomElement workbook = StagedRoot()
                                     .firstChildElement(QStringLiteral("Workspace"))
                                     .firstChildElement(QStringLiteral("Workbook"));
    // Only the first item of each page is noted, and a page without items would add an empty
    // string. Comparing the whole list therefore fixes the number of pages and their order as
    // well, the graph before the note.
    for (const QDomElement& page : ElementsNamed(workbook, QStringLiteral("WorkbookPage")))
        displays << page.firstChildElement(QStringLiteral("WorkbookItem")).attribute(QStringLiteral("GUID"));
    EXPECT_EQ(displays, QStringList({ QStringLiteral("VNLineGraph"), QStringLiteral("VNTextEdit") }));
}

TEST_F(HandheldCalculationTest, OddCalculationsOpenAndOnlyThoseTheFileHoldsBecomeFormulas)
{
    // A formula that does not parse, one without a name, a range named with markup, an output
    // function, a missing compartment, and a count of more than the file holds.
    const QString path
        = WriteBytes(ImportFixtureRecipes::Make(QStringLiteral("hvx"), QStringLiteral("odd_calculations")));
    ASSERT_TRUE(mDocument->Load(path, false, 0));
    QStringList names;
    const QDomElement repository = StagedRoot().firstChildElement(QStringLiteral("DataRepository"));
    // Sources with a type code up to 1001 are passed over, which keeps the 1005 of ranges and the
    // 1007 of formulas. A missing attribute reads as 0 and is passed over too.
    for (const QDomElement& source : ElementsNamed(repository, QStringLiteral("DataSource")))
        if (source.attribute(QStringLiteral("DataMeasSourceType")).toInt() > 1001)
            names << source.attribute(QStringLiteral("MeasurementName"));
    // The list is compared as a whole, so an extra entry made from the overstated count or the
    // missing compartment would fail the test. The unnamed calculation gets the first generated
    // name, and the markup in the range's name stays as literal text.
    EXPECT_EQ(names,
        QStringList({ QStringLiteral("F"), HVXCalcDataImport::GetCalcName().arg(1),
            QStringLiteral("<b>R</b>"), QStringLiteral("O") }));
}

} // namespace
