// Lookup of a text by identifier in the user-interface text table, against a plain QHash lookup.
// Counts heap allocations during the timed loop: the hit path must make none.
#include "bench/AllocationCounter.h"
#include "framework/core/language/ZResourceManager.h"

#include <QBuffer>
#include <QHash>
#include <QString>

#include <benchmark/benchmark.h>

namespace {

constexpr int TableSize = 4000;
constexpr int FirstId = 10000;

// Each line holds a name, an identifier and a text, parted by tabs: for i = 7 the name STR_TEXT_7,
// the identifier 10007 and "Text number 7".
QByteArray TableFile()
{
    QByteArray file;
    for (int i = 0; i < TableSize; ++i)
        file += "STR_TEXT_" + QByteArray::number(i) + "\t" + QByteArray::number(FirstId + i)
            + "\tText number " + QByteArray::number(i) + "\n";
    return file;
}

void LoadTable()
{
    QByteArray file = TableFile();
    QBuffer buffer(&file);
    buffer.open(QIODevice::ReadOnly);
    ZResourceManager::LoadStrings(buffer);
}

void TextTableLookup(benchmark::State& state)
{
    LoadTable();
    int id = FirstId;
    // Read after the table is loaded, so building it is not counted. The counter reported is the
    // total over all iterations, not a figure for each.
    long long before = AllocationCount();
    for (auto _ : state) {
        QString text = ZResourceManager::GetString(id);
        benchmark::DoNotOptimize(text);
        // Steps of 7 run from 10000 to 13997; the next, 14004, is past the table and wraps to the
        // start. Each lookup is thus a hit, over 572 different identifiers.
        id = id + 7 < FirstId + TableSize ? id + 7 : FirstId;
    }
    state.counters["allocations"] = static_cast<double>(AllocationCount() - before);
}

void TextTableLookup_Baseline(benchmark::State& state)
{
    QHash<int, QString> table;
    for (int i = 0; i < TableSize; ++i)
        table.insert(FirstId + i, QStringLiteral("Text number %1").arg(i));
    int id = FirstId;
    long long before = AllocationCount();
    for (auto _ : state) {
        // The returned QString shares the stored text's data, so a hit copies no characters.
        QString text = table.value(id);
        benchmark::DoNotOptimize(text);
        id = id + 7 < FirstId + TableSize ? id + 7 : FirstId;
    }
    state.counters["allocations"] = static_cast<double>(AllocationCount() - before);
}

} // namespace

BENCHMARK(TextTableLookup);
BENCHMARK(TextTableLookup_Baseline);
