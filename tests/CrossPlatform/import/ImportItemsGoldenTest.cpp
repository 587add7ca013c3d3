/*
 * Saves one item per table entry and compares the resulting XML element with the one kept on disk
 * for it, so a change in what the importer writes shows up as a difference. An entry holds a
 * recipe that builds the item, plus a file and a case name that lead to its fixture. The recipes
 * draw on helpers with fixed identifiers, curves and bounds, because random ones could not match
 * stored text. The shipped strings have to be loaded before a recipe runs, and a fixture that
 * cannot be found ends the test.
 */
#include "tests/CrossPlatform/app/ProgramDocumentServices.h"
#include "tests/CrossPlatform/import/ImportItemsXml.h"
#include "tests/support/PrintQString.h"
#include "tests/support/xml/DomComparison.h"

#include "CrossPlatform/import/items/DigitsItem.h"
#include "CrossPlatform/import/items/FFTItem.h"
#include "CrossPlatform/import/items/GraphItem.h"
#include "CrossPlatform/import/items/HistogramItem.h"
#include "CrossPlatform/import/items/MeterItem.h"
#include "CrossPlatform/import/items/MovieItem.h"
#include "CrossPlatform/import/items/PictureItem.h"
#include "CrossPlatform/import/items/ScopeItem.h"
#include "CrossPlatform/import/items/TableItem.h"

#include <QFile>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using VelmarinImportHelper::BundleInput;
using VelmarinImportHelper::DataBundle;
using VelmarinImportHelper::DigitsItem;
using VelmarinImportHelper::FFTItem;
using VelmarinImportHelper::FFTPlotArea;
using VelmarinImportHelper::GraphItem;
using VelmarinImportHelper::GraphPlotArea;
using VelmarinImportHelper::HistogramItem;
using VelmarinImportHelper::HistogramPlotArea;
using VelmarinImportHelper::MeterItem;
using VelmarinImportHelper::MovieItem;
using VelmarinImportHelper::PictureItem;
using VelmarinImportHelper::ScopeItem;
using VelmarinImportHelper::ScopePlotArea;
using VelmarinImportHelper::TableItem;
using ImportedItem = VelmarinImportHelper::WorkbookItem;

// Identifiers that read the same in the fixtures: measurement m, run r.
QUuid Id(int kind, int number)
{
    // The kind fills the first group as eight hex digits and the number is the last digit of the
    // last group: Id(0xa, 2) is {0000000a-0000-4000-8000-000000000002}. The number has to stay
    // within 0 to 9, as eleven zeros already precede it in a group of twelve.
    return QUuid(
        QStringLiteral("{%1-0000-4000-8000-00000000000%2}").arg(kind, 8, 16, QLatin1Char('0')).arg(number));
}

BundleInput GoldenInput(int index, int measurement, int run)
{
    BundleInput input;
    input.mIndex = index;
    // Zero stands for no measurement or no run and gives a null identifier, so real numbers start
    // at 1.
    input.mMeasurementId = measurement > 0 ? Id(0xa, measurement) : QUuid();
    input.mDataSetId = run > 0 ? Id(0xb, run) : QUuid();
    return input;
}

// Time (measurement 1) against the measurement, both over the run.
DataBundle GoldenCurve(int measurement, int run)
{
    // The order matters: input 0 is the independent quantity and input 1 the dependent one.
    DataBundle bundle;
    bundle.AddInput(GoldenInput(0, 1, run));
    bundle.AddInput(GoldenInput(1, measurement, run));
    return bundle;
}

// mFile is the fixture's file name without its extension and mName the Name of a Case inside it.
// mMake is a function instead of a finished item because the table is built before the test body
// runs, and so before the shipped strings are loaded.
struct GoldenCase
{
    const char* mFile;
    const char* mName;
    std::function<std::unique_ptr<ImportedItem>()> mMake;
};

// Takes and returns the base pointer, which gives the recipes the one return type mMake needs. The
// four fractions are sums of powers of two, so they are exact in binary, and the item ends at
// 0.625 both ways, well inside the page.
std::unique_ptr<ImportedItem> AtGoldenPlace(std::unique_ptr<ImportedItem> item)
{
    item->SetRect(QRectF(0.125, 0.25, 0.5, 0.375));
    return item;
}

// A name has to be unique among the entries with the same file, since the lookup stops at the
// first match; "no axes" can recur because each use has a different file.
const GoldenCase GoldenCases[] = {
    { "digits", "one input",
        [] {
            auto digits = std::make_unique<DigitsItem>();
            digits->AddInput(GoldenInput(0, 2, 1));
            return AtGoldenPlace(std::move(digits));
        } },
    { "digits", "no input, tool bar shown when locked",
        [] {
            auto digits = std::make_unique<DigitsItem>();
            digits->SetToolBarShownWhenLocked(true);
            return AtGoldenPlace(std::move(digits));
        } },
    { "meter", "one input converted",
        [] {
            auto meter = std::make_unique<MeterItem>();
            BundleInput input = GoldenInput(0, 2, 1);
            // Both units are set because an input with just one of them is written without a
            // converter.
            input.mConverterBaseUnit = 5;
            input.mConverterUnit = 7;
            meter->AddInput(input);
            return AtGoldenPlace(std::move(meter));
        } },
    { "table", "four inputs",
        [] {
            auto table = std::make_unique<TableItem>();
            // Measurements run from 1 to 4 while the indexes run from 0 to 3; passing i itself
            // would give the first input a null identifier.
            for (int i = 0; i < 4; ++i)
                table->AddInput(GoldenInput(i, i + 1, 1));
            return AtGoldenPlace(std::move(table));
        } },
    { "table", "no input", [] { return AtGoldenPlace(std::make_unique<TableItem>()); } },
    { "graph", "two axes, a curve each",
        [] {
            auto graph = std::make_unique<GraphItem>();
            GraphPlotArea area(2);
            area.SetIndependentRange(0, 10);
            area.SetAxisRange(0, -1, 1);
            area.SetAxisRange(1, 0, 250);
            area.AddBundle(0, GoldenCurve(2, 1));
            area.AddBundle(1, GoldenCurve(3, 1));
            graph->AddPlotArea(area);
            return AtGoldenPlace(std::move(graph));
        } },
    { "graph", "a curve without a run",
        [] {
            auto graph = std::make_unique<GraphItem>();
            GraphPlotArea area(1);
            // Run 0 leaves both the time and the value input with a null data set, while their
            // measurement identifiers stay real.
            area.AddBundle(0, GoldenCurve(2, 0));
            graph->AddPlotArea(area);
            return AtGoldenPlace(std::move(graph));
        } },
    { "fft", "one axis, one curve",
        [] {
            auto spectrum = std::make_unique<FFTItem>();
            FFTPlotArea area(1);
            area.SetIndependentRange(0, 5);
            area.SetAxisRange(0, 0, 2);
            area.AddBundle(0, GoldenCurve(2, 1));
            spectrum->AddPlotArea(area);
            return AtGoldenPlace(std::move(spectrum));
        } },
    { "fft", "no axes",
        [] {
            auto spectrum = std::make_unique<FFTItem>();
            spectrum->AddPlotArea(FFTPlotArea(0));
            return AtGoldenPlace(std::move(spectrum));
        } },
    { "histogram", "three axes, two colours",
        [] {
            auto histogram = std::make_unique<HistogramItem>();
            HistogramPlotArea area(3);
            // Two colours for three axes cover the axis that has no colour of its own, and the
            // second colour's alpha of 128 covers one that is not opaque.
            area.mColours = { QColor(255, 0, 0), QColor(0, 0, 255, 128) };
            area.mFirstBinModeFlag = true;
            area.mBinWidth = 0.1;
            area.SetIndependentRange(-5, 5);
            area.SetAxisRange(0, 0, 40);
            for (int axis = 0; axis < 3; ++axis)
                area.AddBundle(axis, GoldenCurve(axis + 2, 1));
            histogram->AddPlotArea(area);
            return AtGoldenPlace(std::move(histogram));
        } },
    { "histogram", "no axes",
        [] {
            auto histogram = std::make_unique<HistogramItem>();
            histogram->AddPlotArea(HistogramPlotArea(0));
            return AtGoldenPlace(std::move(histogram));
        } },
    { "scope", "one axis, triggered",
        [] {
            auto scope = std::make_unique<ScopeItem>();
            scope->mTriggerLevel = 1.5;
            scope->mTriggerEnabled = true;
            ScopePlotArea area(1);
            area.SetIndependentRange(0, 0.02);
            area.SetAxisRange(0, -5, 5);
            area.AddBundle(0, GoldenCurve(2, 1));
            scope->AddPlotArea(area);
            return AtGoldenPlace(std::move(scope));
        } },
    { "scope", "no axes",
        [] {
            auto scope = std::make_unique<ScopeItem>();
            scope->AddPlotArea(ScopePlotArea(0));
            return AtGoldenPlace(std::move(scope));
        } },
    { "picture", "a file",
        [] {
            auto picture = std::make_unique<PictureItem>();
            picture->mFileName = QStringLiteral("apparatus.png");
            return AtGoldenPlace(std::move(picture));
        } },
    { "movie", "a file",
        [] {
            auto movie = std::make_unique<MovieItem>();
            movie->mFileName = QStringLiteral("swing.mp4");
            return AtGoldenPlace(std::move(movie));
        } },
};

// Gives a null element when the file cannot be opened or parsed, when it has no Case of that name,
// or when that Case is empty. The document is the caller's, so the returned element keeps its tree
// while it is compared.
QDomElement FixtureCase(QDomDocument& document, const QString& file, const QString& name)
{
    QFile fixture(qEnvironmentVariable("VELMARIN_SOURCE_DIR")
        + QStringLiteral("/tests/fixtures/import/items/") + file + QStringLiteral(".xml"));
    if (!fixture.open(QIODevice::ReadOnly) || !document.setContent(&fixture))
        return QDomElement();
    for (QDomElement each = document.documentElement().firstChildElement(QStringLiteral("Case"));
         !each.isNull(); each = each.nextSiblingElement(QStringLiteral("Case"))) {
        if (each.attribute(QStringLiteral("Name")) == name)
            return each.firstChildElement();
    }
    return QDomElement();
}

// Each item's saved element against its fixture: tags, child order and every attribute's text as
// written (the DOM keeps no attribute order).
TEST(ImportItemsGoldenTest, EveryKindWritesItsFixture)
{
    // The plot areas' custom name is a shipped text.
    ASSERT_NO_FATAL_FAILURE(LoadShippedEnglishStrings());
    for (const GoldenCase& each : GoldenCases) {
        SCOPED_TRACE(std::string(each.mFile) + ": " + each.mName);
        std::unique_ptr<ImportedItem> item = each.mMake();
        ItemPage page;
        const QDomElement written = page.Save(*item);
        QDomDocument fixture;
        const QDomElement expected
            = FixtureCase(fixture, QString::fromLatin1(each.mFile), QString::fromLatin1(each.mName));
        // A missing fixture stops the whole test, whereas a mismatch below is reported and the
        // loop goes on to the next entry.
        ASSERT_FALSE(expected.isNull());
        QString difference;
        EXPECT_TRUE(SameElement(written, expected, &difference)) << difference.toStdString();
    }
}

} // namespace
