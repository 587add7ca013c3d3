#include "_OrvikDataCommonLib/CrossPlatform/analysis/numeric/DerivativeEstimator.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <link.h>

namespace {

int CollectVelmarinLibrary(dl_phdr_info* info, size_t, void* names)
{
    const QString path = QString::fromLocal8Bit(info->dlpi_name);
    const QString name = path.section(QLatin1Char('/'), -1);
    if (name.startsWith(QLatin1String("libVelmarin")))
        static_cast<QStringList*>(names)->append(name);
    return 0;
}

// The derivative estimators serve the hardware measurements, the calculator and the video tracker, so
// they stand on the core framework alone: this program loads no data model and no hardware library.
TEST(AnalysisNumericLinking, LoadsOnlyTheCoreFrameworkBesideItself)
{
    DerivativeEstimator estimator;
    QPointF out;
    estimator.AddSample(QPointF(0, 0), out);

    QStringList names;
    dl_iterate_phdr(&CollectVelmarinLibrary, &names);
    names.sort();
    EXPECT_EQ(names,
        QStringList({ QStringLiteral("libVelmarinAnalysisNumeric.so"),
            QStringLiteral("libVelmarinConstants.so"), QStringLiteral("libVelmarinCore.so") }));
}

} // namespace
