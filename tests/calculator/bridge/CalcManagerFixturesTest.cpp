/*
 * Loads saved calculation sections from fixture files into the calculation manager and checks the
 * formula texts that result. Each test starts with a fresh repository holding one measurement
 * under a fixed id, and a manager made over it. LoadFixture finds the section in the document and
 * passes it to the manager, after which Texts reads the lines of the calculator scope. One test
 * also saves the section and loads it again, to compare both readings.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ICalculationExpression.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZCalcSymbolBinding.h"
#include "calculator/manager/ZCalcManager.h"
#include "calculator/scopes/ZCalcScopeContainer.h"
#include "calculator/scopes/ZCalcScopeSet.h"
#include "calculator/scopes/ZCalcScopedExpression.h"
#include "framework/core/format/LabelTexts.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "tests/calculator/bridge/BridgeRepositoryFixture.h"

#include <QDomDocument>
#include <QFile>

#include <cmath>

namespace {

const QUuid VoltageId(QStringLiteral("{5e000000-0000-4000-8000-000000000001}"));

// Saved calculation sections of older and foreign files, loaded by the manager over the landed
// repository with a measurement "Voltage" of the files' id.
class CalcManagerFixturesTest : public BridgeRepositoryFixture
{
protected:
    void SetUp() override
    {
        BridgeRepositoryFixture::SetUp();
        // The measurement gets the fixed id in place of a new one, because the saved references
        // find their source by id. It is in the repository before the manager is made.
        mVoltage = new TestDataMeasurement(1000, VoltageId);
        mVoltage->SetLongName(QStringLiteral("Voltage"));
        mRepository->AddDataSource(mVoltage);
        ZCalcManager::CreateInstance();
        mManager = ZCalcManager::Instance();
        ASSERT_NE(mManager, nullptr);
        mManager->Reset();
    }
    void TearDown() override
    {
        // The manager is taken down before the repository it works over, the reverse of the
        // set-up.
        ZCalcManager::DestroyInstance();
        BridgeRepositoryFixture::TearDown();
    }

    // The fixture's calculation section: under the root, or inside the repository's as older files keep it.
    void LoadFixture(const QString& name)
    {
        // The environment variable names the directory of the fixtures. If it is not set, the path
        // starts at the file system's root and the opening fails with the fixture's name.
        QFile file(qEnvironmentVariable("VELMARIN_TEST_FIXTURES") + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        ASSERT_TRUE(mDocument.setContent(file.readAll())) << name.toStdString();
        QDomElement section = mDocument.documentElement();
        // In Qt a child of a null element is null again, so a document without either form of the
        // section ends in the isNull check below.
        if (section.tagName() != QStringLiteral("CalculationManager"))
            section = section.firstChildElement(QStringLiteral("DataRepository"))
                          .firstChildElement(QStringLiteral("CalculationManager"));
        ASSERT_FALSE(section.isNull());
        mManager->Load(section);
    }

    QStringList Texts()
    {
        QStringList texts;
        ZCalcScopeContainer* scope = mManager->GetScope(ZCalcScopeSet::CalculatorScope);
        for (int i = 0; i < scope->GetLineCount(); ++i)
            texts.append(scope->GetLine(i)->GetText(0));
        return texts;
    }

    QDomDocument mDocument;
    ZCalcManager* mManager = nullptr;
    TestDataMeasurement* mVoltage = nullptr;
};

} // namespace

TEST_F(CalcManagerFixturesTest, OlderFileWidensSmoothingAndSelectsTheRunItsDataSetIdNamed)
{
    ASSERT_NO_FATAL_FAILURE(LoadFixture(QStringLiteral("calculations-v1_0.xml")));
    const QStringList texts = Texts();
    ASSERT_GE(texts.size(), 2);
    EXPECT_EQ(texts.at(0), QStringLiteral("s=smooth(5,[Voltage])")) << "even widths of version 1.0 widen";
    // Saved again, the section is of the current rules and reads the same.
    QDomDocument saved;
    QDomElement section = saved.createElement(QStringLiteral("CalculationManager"));
    saved.appendChild(section);
    mManager->Save(section);
    // The last container of the saved section is taken as the calculator's, so the order in which
    // Save writes the scopes matters to this test.
    const QDomElement calculator = section.lastChildElement(QStringLiteral("Container"));
    EXPECT_EQ(calculator.attribute(QStringLiteral("RulesVersion")), QStringLiteral("1.1"));
    // The data set the older file named by number is a selector of run 2.
    const QDomNodeList nodes = calculator.elementsByTagName(QStringLiteral("ASTNode"));
    // Nodes of type 37 are counted, since the attribute checks in the loop would pass unnoticed if
    // there were no such node.
    int selectors = 0;
    for (int i = 0; i < nodes.size(); ++i) {
        const QDomElement node = nodes.at(i).toElement();
        if (node.attribute(QStringLiteral("Type")) != QStringLiteral("37"))
            continue;
        ++selectors;
        EXPECT_EQ(node.attribute(QStringLiteral("DataGroup")), QStringLiteral("1"));
        EXPECT_EQ(node.attribute(QStringLiteral("DataGroupNumber")), QStringLiteral("2"));
    }
    EXPECT_EQ(selectors, 1);
    // The section now carries rules version 1.1, so this load must leave the widths as they are.
    // Comparing with the first texts would show a second widening.
    mManager->Load(section);
    EXPECT_EQ(Texts(), texts);
}

TEST_F(CalcManagerFixturesTest, AMissingSourceShowsItsNameUnitAndRun)
{
    // Run 2 is put into the repository before the load, as the missing source's text ends with
    // that run's name.
    mRepository->BeginCollection(1, 2, QStringLiteral("Run 2"), 1);
    mRepository->FinishCollection();
    ASSERT_NO_FATAL_FAILURE(LoadFixture(QStringLiteral("calculations-missing-source.xml")));
    const QString unit = ZHWResourceInfo::Instance().GetUnitName(0x0400);
    // The expected text below contains "(V)", so the unit's name is checked first and a changed
    // catalogue fails here with a clear cause.
    ASSERT_EQ(unit, QStringLiteral("V"));
    ASSERT_FALSE(Texts().isEmpty());
    EXPECT_EQ(Texts().first(), QStringLiteral("v=2*[Voltage (V), Run 2]"));
}

TEST_F(CalcManagerFixturesTest, ADecimalCommaFileReadsInPointMode)
{
    ASSERT_NO_FATAL_FAILURE(LoadFixture(QStringLiteral("calculations-decimal-comma.xml")));
    ZCalcScopeContainer* scope = mManager->GetScope(ZCalcScopeSet::CalculatorScope);
    ASSERT_GE(scope->GetLineCount(), 2);
    EXPECT_EQ(Texts().mid(0, 2), QStringList({ "k=2.5", "p=pow(1.5,k)" }));
    // The second line reads k from the first, so both decimal commas must have been understood:
    // 1.5 to the power of 2.5 is about 2.756.
    EXPECT_DOUBLE_EQ(scope->GetLine(1)->GetImmediateValue(), std::pow(1.5, 2.5));
}
