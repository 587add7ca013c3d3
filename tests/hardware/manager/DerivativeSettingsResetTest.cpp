// Derivative measurements take the manager's derivative settings at every reset before sampling.
#include "hardware/macros/OrvikMacroDerivative.h"
#include "hardware/manager/OrvikHardware.h"
#include "tests/hardware/macros/MacroKindFixtures.h"
#include "tests/support/LogCapture.h"
#include "tests/support/hardware/HardwareFixture.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/IDerivativeSettings.h"

#include <gtest/gtest.h>

namespace {

class DerivativeSettingsResetTest : public HardwareFixture
{
};

} // namespace

TEST_F(DerivativeSettingsResetTest, TheManagersSettingsAndTheSensorsRateChooseTheWindow)
{
    struct Case
    {
        const char* mRate;
        int mAlgorithm;
        int mSpan;
        bool mAdaptive;
        int mEstimatorAlgorithm;
        int mEstimatorSpan;
        const char* mLog;
    };
    const Case cases[] = {
        { "100Hz", 1, 7, false, DerivativeEstimator::SavitskyGolay, 7,
            "Derivative Savitsky-Golay, span=7, sampleRate=100.0" },
        { "200Hz", 3, 3, true, DerivativeEstimator::OrvikLegacy, 9,
            "Derivative Orvik Legacy, span=9, sampleRate=200.0" },
        { "500Hz", 2, 3, true, DerivativeEstimator::Vernier, 13,
            "Derivative Vernier, span=13, sampleRate=500.0" },
        { "2s", 0, 5, true, DerivativeEstimator::Averaging, 5,
            "Derivative Averaging, span=5, sampleRate=  0.5" },
    };
    OrvikHardware& hub = CreateHardware();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mLog);
        IDerivativeSettings* settings = hub.GetDerivativeSettings();
        settings->SetAlgorithm(c.mAlgorithm);
        settings->SetSpan(c.mSpan);
        settings->SetIsAdaptive(c.mAdaptive);
        LogCapture log;
        KindSensor sensor(QStringLiteral("<Measurement ID=\"10\" Type=\"Derivative\" Inputs=\"1\"/>"), 9300,
            QString::fromLatin1(c.mRate));
        const DerivativeEstimator& estimator
            = static_cast<OrvikMacroDerivative*>(sensor.Macro(10))->GetEstimator();
        EXPECT_EQ(estimator.GetAlgorithm(), c.mEstimatorAlgorithm);
        EXPECT_EQ(estimator.GetPointCount(), c.mEstimatorSpan);
        EXPECT_TRUE(log.Contains(QString::fromLatin1(c.mLog)));
    }
}
