/*
 * Feeds hand-written saved markup to the scope loader and checks what each reference becomes.
 * ReadReference turns one element into either a symbol or a display text, and the table in the
 * test pairs one reference whose EUID is registered with three whose EUID is not. The source and
 * the named run have to be in the repository before anything is loaded, because the expected
 * results depend on them.
 */
#include "calculator/scopes/ZCalcScopeSerializationContext.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/tree/ASTNode.h"
#include "calculator/tree/SyntaxTree.h"
#include "framework/core/format/LabelTexts.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "tests/calculator/bridge/BridgeRepositoryFixture.h"
#include "tests/support/calculator/FormulaFrontEnd.h"

#include <QDomDocument>

#include <gtest/gtest.h>

namespace {

class SavedReferenceTest : public BridgeRepositoryFixture
{
protected:
    // The reference element read by a fresh context of scope 1.
    QString ReadReference(FormulaFrontEnd& frontEnd, const QString& markup, ZCalcSymbol*& symbol)
    {
        QDomDocument document;
        EXPECT_TRUE(
            document.setContent(QStringLiteral("<Expression>") + markup + QStringLiteral("</Expression>")));
        ZCalcScopeSerializationContext context(&frontEnd.Parser(), 1, 1.1);
        ASTNode* root = nullptr;
        context.LoadTree(document.documentElement(), root);
        // The right side is read as text only when the left holds no symbol, and it is copied into
        // a QString before FreeTree releases the node. If nothing loads, the symbol is null and
        // the text empty, a result that matches no row of the table.
        symbol = root ? root->left.symbol : nullptr;
        const QString text = root && !symbol ? QString::fromUtf8(root->right.text) : QString();
        FreeTree(root);
        return text;
    }
};

// Saved references find their sources by EUID; one whose source is gone shows its name, unit and run.
TEST_F(SavedReferenceTest, ReferencesResolveByIdOrShowWhatTheyNamed)
{
    TestDataMeasurement* voltage = Register(1000, QStringLiteral("Voltage"));
    mRepository->BeginCollection(1, 2, QStringLiteral("Second run"), 1);
    mRepository->FinishCollection();
    FormulaFrontEnd frontEnd;
    const QString missing = QStringLiteral("{6c4e3c52-1111-4a7b-9b0e-000000000001}");
    const int metre = 0x0500;
    const QString unit = ZHWResourceInfo::Instance().GetUnitName(metre);
    // The expected label uses the catalogue's own unit name; without one it is the bare name.
    const QString label = unit.isEmpty()
        ? QStringLiteral("Voltage")
        : BuildMeasurementLabel(QStringLiteral("Voltage"), unit, false, false);
    const auto reference = [](const QString& id, const QString& qualifier) {
        return QStringLiteral("<ASTNode Type=\"3\" Name=\"[Voltage]\" EUID=\"%1\">%2</ASTNode>")
            .arg(id, qualifier);
    };
    const auto qualified = [](int unitCode, int run) {
        return QStringLiteral("<ASTNode Type=\"4\" BaseUnit=\"%1\"><ASTNode Type=\"37\" DataGroup=\"1\" "
                              "DataGroupNumber=\"%2\"/></ASTNode>")
            .arg(unitCode)
            .arg(run);
    };
    // Run 2 was collected above under a title, so that title is shown. Run 7 was not, so its group
    // and number stand in as 1:7, and the unit code -1 adds no unit.
    const struct
    {
        QString markup;
        bool resolves;
        QString text;
    } cases[] = {
        { reference(voltage->GetEUID().toString(), QString()), true, QString() },
        { reference(missing, QString()), false, QStringLiteral("[Voltage]") },
        { reference(missing, qualified(metre, 2)), false,
            QStringLiteral("[") + label + QStringLiteral(", Second run]") },
        { reference(missing, qualified(-1, 7)), false, QStringLiteral("[Voltage, 1:7]") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.markup.toStdString());
        ZCalcSymbol* symbol = nullptr;
        const QString text = ReadReference(frontEnd, c.markup, symbol);
        EXPECT_EQ(symbol != nullptr, c.resolves);
        if (symbol)
            EXPECT_EQ(symbol->id, voltage->GetEUID());
        EXPECT_EQ(text, c.text);
    }
}

} // namespace
