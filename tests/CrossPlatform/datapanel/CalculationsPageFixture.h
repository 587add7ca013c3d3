#pragma once
#include "tests/CrossPlatform/datapanel/SensorsPageFixture.h"
#include "tests/support/calculator/CalculatorLanguage.h"

#include "CrossPlatform/calculatorui/window/CalculatorTool.h"
#include "CrossPlatform/calculatorui/window/CalculatorWidget.h"
#include "CrossPlatform/datapanel/ExperimentDataCalculations.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNamespaceFactory.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "calculator/manager/ZCalcManager.h"
#include "calculator/scopes/ZCalcScopeContainer.h"

#include <QUndoStack>

// The sensors page's hub, repository and workbook with the calculation manager and the calculator
// window of the page tools, and the calculations page over them. Calculations are typed into the
// calculator as the user would.
class CalculationsPageFixture : public SensorsPageFixture
{
protected:
    void SetUp() override
    {
        SensorsPageFixture::SetUp();
        LoadShippedTexts();
        CalculatorLanguage::SelectShippedEnglish();
        auto& names = Namespaces::ZNamespaceFactory::Instance();
        names.RegisterNamespace(QStringLiteral("Calculation"), QStringLiteral("Calculation %1"), true);
        names.RegisterNamespace(QStringLiteral("CalcConstant"), QStringLiteral("Constant %1"), true);
        names.RegisterNamespace(QStringLiteral("ModelRange"), QStringLiteral("Model Range %1"), true);
        ZCalcManager::DestroyInstance();
        ZCalcManager::CreateInstance();
        ZCalcManager::Instance()->Reset();
        ZCalcManager::Instance()->SetDisplayText(1, ZResourceManager::GetString(15001));
        // The page tools came before this manager.
        ASSERT_NE(Calculator(), nullptr);
        Calculator()->AttachToCalculationManager();
    }
    void TearDown() override
    {
        mCalculations.reset();
        // The manager's expressions are bound to sources of the repository that the base takes down.
        ZCalcManager::DestroyInstance();
        SensorsPageFixture::TearDown();
    }

    static QUndoStack* MainStack()
    {
        return ZUndoStack::Instance()->findChild<QUndoStack*>(QStringLiteral("Main Undo Stack"));
    }
    static int StackCount() { return MainStack() ? MainStack()->count() : -1; }
    static CalculatorWidget* Calculator()
    {
        CalculatorTool* tool = PageToolManager::Instance()->GetCalculatorTool();
        return tool ? tool->GetCalculatorWidget() : nullptr;
    }
    // Accepts the text into the calculator's trailing empty row; the source it defines.
    ZData::IDataSource* Type(const QString& text)
    {
        CalculatorWidget* calculator = Calculator();
        if (!calculator)
            return nullptr;
        ZCalcScopeContainer* scope = ZCalcManager::Instance()->GetScope(1);
        const int row = std::max(0, scope->GetLineCount() - 1);
        calculator->OnAcceptExpression(row, text);
        QString shown;
        QUuid id;
        calculator->GetRowTextAndId(row, shown, id);
        return ZDataRepository::Instance()->GetDataSource(id);
    }
    void MakeCalculations()
    {
        mCalculations = std::make_unique<ExperimentDataCalculations>(nullptr);
        mCalculations->resize(300, 600);
    }
    // Each row of the calculations page in tree order: its type and text; hidden rows with a "-".
    QString DumpCalculations() const
    {
        QStringList rows;
        for (int i = 0; i < mCalculations->topLevelItemCount(); ++i)
            DumpCalculationRow(mCalculations->topLevelItem(i), rows);
        return rows.join(QStringLiteral(" | "));
    }
    void DumpCalculationRow(QTreeWidgetItem* row, QStringList& rows) const
    {
        const QString mark = row->isHidden() ? QStringLiteral("-") : QString();
        if (row->type() == SpacerItemType || row->type() == GroupCloseItemType)
            rows << mark + QString::number(row->type());
        else
            rows << QStringLiteral("%1%2 \"%3\"").arg(mark).arg(row->type()).arg(row->text(0));
        for (int i = 0; i < row->childCount(); ++i)
            DumpCalculationRow(row->child(i), rows);
    }

    std::unique_ptr<ExperimentDataCalculations> mCalculations;
};
