#include "framework/constants/PanelToolConstants.h"

namespace VideoAdapterPropertyNames {
const QByteArray VideoAnalyzeVideoProperty = QByteArrayLiteral("AnalyzeVideoProperty");
const QByteArray VideoFileOpenProperty = QByteArrayLiteral("FileOpenProperty");
const QByteArray VideoSyncVideoProperty = QByteArrayLiteral("SyncVideoProperty");
const QByteArray VideoAdvancedAudioConfigurationProperty
    = QByteArrayLiteral("AdvancedAudioConfigurationProperty");
const QByteArray VideoAdvancedConfigurationProperty = QByteArrayLiteral("AdvancedConfigurationProperty");
const QByteArray VideoAdvancedVCompressionConfigurationProperty
    = QByteArrayLiteral("AdvancedVCompressionConfigurationProperty");
const QByteArray VideoAutoBacklightCompProperty = QByteArrayLiteral("AutoBacklightCompProperty");
const QByteArray VideoAutoBrightnessProperty = QByteArrayLiteral("AutoBrightnessProperty");
const QByteArray VideoAutoContrastProperty = QByteArrayLiteral("AutoContrastProperty");
const QByteArray VideoAutoExposureProperty = QByteArrayLiteral("AutoExposureProperty");
const QByteArray VideoAutoGainProperty = QByteArrayLiteral("AutoGainProperty");
const QByteArray VideoAutoGammaProperty = QByteArrayLiteral("AutoGammaProperty");
const QByteArray VideoAutoWhiteBalanceProperty = QByteArrayLiteral("AutoWhiteBalanceProperty");
const QByteArray VideoBacklightCompProperty = QByteArrayLiteral("BacklightCompProperty");
const QByteArray VideoBrightnessProperty = QByteArrayLiteral("BrightnessProperty");
const QByteArray VideoCameraProperty = QByteArrayLiteral("CameraProperty");
const QByteArray VideoCompressionProperty = QByteArrayLiteral("CompressionProperty");
const QByteArray VideoContrastProperty = QByteArrayLiteral("ContrastProperty");
const QByteArray VideoExposureProperty = QByteArrayLiteral("ExposureProperty");
const QByteArray VideoExposureDialogProperty = QByteArrayLiteral("ExposureDialogProperty");
const QByteArray VideoFrameRateProperty = QByteArrayLiteral("FrameRateProperty");
const QByteArray VideoFrameSizeProperty = QByteArrayLiteral("FrameSizeProperty");
const QByteArray VideoGainProperty = QByteArrayLiteral("GainProperty");
const QByteArray VideoGammaProperty = QByteArrayLiteral("GammaProperty");
const QByteArray VideoMicrophoneProperty = QByteArrayLiteral("MicrophoneProperty");
const QByteArray VideoRecordMuteProperty = QByteArrayLiteral("RecordMuteProperty");
const QByteArray VideoRecordVolumeProperty = QByteArrayLiteral("RecordVolumeProperty");
const QByteArray VideoSaveRecorderDefaultsProperty = QByteArrayLiteral("SaveRecorderDefaultsProperty");
const QByteArray VideoSetExposureDefaultsProperty = QByteArrayLiteral("SetExposureDefaultsProperty");
const QByteArray VideoWhiteBalanceProperty = QByteArrayLiteral("WhiteBalanceProperty");
const QList<QByteArray> VideoCommonAdapterProperties = {
    QByteArrayLiteral("AnalyzeVideoProperty"),
    QByteArrayLiteral("FileOpenProperty"),
    QByteArrayLiteral("SyncVideoProperty"),
};
const QList<QByteArray> VideoRecorderAdapterProperties = {
    QByteArrayLiteral("AdvancedAudioConfigurationProperty"),
    QByteArrayLiteral("AdvancedConfigurationProperty"),
    QByteArrayLiteral("AdvancedVCompressionConfigurationProperty"),
    QByteArrayLiteral("AutoBacklightCompProperty"),
    QByteArrayLiteral("AutoBrightnessProperty"),
    QByteArrayLiteral("AutoContrastProperty"),
    QByteArrayLiteral("AutoExposureProperty"),
    QByteArrayLiteral("AutoGainProperty"),
    QByteArrayLiteral("AutoGammaProperty"),
    QByteArrayLiteral("AutoWhiteBalanceProperty"),
    QByteArrayLiteral("BacklightCompProperty"),
    QByteArrayLiteral("BrightnessProperty"),
    QByteArrayLiteral("CameraProperty"),
    QByteArrayLiteral("CompressionProperty"),
    QByteArrayLiteral("ContrastProperty"),
    QByteArrayLiteral("ExposureProperty"),
    QByteArrayLiteral("ExposureDialogProperty"),
    QByteArrayLiteral("FrameRateProperty"),
    QByteArrayLiteral("FrameSizeProperty"),
    QByteArrayLiteral("GainProperty"),
    QByteArrayLiteral("GammaProperty"),
    QByteArrayLiteral("MicrophoneProperty"),
    QByteArrayLiteral("RecordMuteProperty"),
    QByteArrayLiteral("RecordVolumeProperty"),
    QByteArrayLiteral("SaveRecorderDefaultsProperty"),
    QByteArrayLiteral("SetExposureDefaultsProperty"),
    QByteArrayLiteral("WhiteBalanceProperty"),
};
}

namespace PropertyFrameworkTexts {
QString PropertyTexts[PropertyTextCount];
const int PropertyTextIds[PropertyTextCount] = { 10159, 10160, 10161, 10162, 10163 };

void FillPropertyFrameworkTexts(const TextLookup& lookup)
{
    for (int i = 0; i < PropertyTextCount; ++i)
        PropertyTexts[i] = lookup(PropertyTextIds[i]);
}

QString PropertyNoneChoice = QStringLiteral("None");
}

namespace ToolConstants {
const QString DefaultHeatingProfile = QStringLiteral("5:250;1:600;2;3:10;0:1200,270;4");
}

namespace SetupColours {
const QColor DataTreeLightColour(QStringLiteral("#b2b2b2"));
const QColor DataTreeDarkColour(QStringLiteral("#4d4d4d"));
const QList<QColor> SetupDisplayColours = { QColor(Qt::lightGray), QColor(Qt::darkGreen), QColor(Qt::green),
    QColor(Qt::red), QColor(Qt::yellow), QColor(Qt::black) };
const QList<QColor> InterfaceDrawingColours
    = { QColor(Qt::darkGreen), QColor(Qt::green), QColor(Qt::red), QColor(Qt::yellow) };
}
