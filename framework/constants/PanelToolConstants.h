#pragma once
#include "framework/constants/TextLookup.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>

// Property names, texts, profiles and colours of the side panels, tools and property adapters.
namespace VideoAdapterPropertyNames {
extern const QByteArray VideoAnalyzeVideoProperty;
extern const QByteArray VideoFileOpenProperty;
extern const QByteArray VideoSyncVideoProperty;
extern const QByteArray VideoAdvancedAudioConfigurationProperty;
extern const QByteArray VideoAdvancedConfigurationProperty;
extern const QByteArray VideoAdvancedVCompressionConfigurationProperty;
extern const QByteArray VideoAutoBacklightCompProperty;
extern const QByteArray VideoAutoBrightnessProperty;
extern const QByteArray VideoAutoContrastProperty;
extern const QByteArray VideoAutoExposureProperty;
extern const QByteArray VideoAutoGainProperty;
extern const QByteArray VideoAutoGammaProperty;
extern const QByteArray VideoAutoWhiteBalanceProperty;
extern const QByteArray VideoBacklightCompProperty;
extern const QByteArray VideoBrightnessProperty;
extern const QByteArray VideoCameraProperty;
extern const QByteArray VideoCompressionProperty;
extern const QByteArray VideoContrastProperty;
extern const QByteArray VideoExposureProperty;
extern const QByteArray VideoExposureDialogProperty;
extern const QByteArray VideoFrameRateProperty;
extern const QByteArray VideoFrameSizeProperty;
extern const QByteArray VideoGainProperty;
extern const QByteArray VideoGammaProperty;
extern const QByteArray VideoMicrophoneProperty;
extern const QByteArray VideoRecordMuteProperty;
extern const QByteArray VideoRecordVolumeProperty;
extern const QByteArray VideoSaveRecorderDefaultsProperty;
extern const QByteArray VideoSetExposureDefaultsProperty;
extern const QByteArray VideoWhiteBalanceProperty;
// The common adapter's names, then the recorder adapter's, each list in the order above.
extern const QList<QByteArray> VideoCommonAdapterProperties;
extern const QList<QByteArray> VideoRecorderAdapterProperties;
}

namespace PropertyFrameworkTexts {
// Texts of the property managers and utilities, filled at start-up from texts 10159 to 10163.
enum PropertyText {
    PropertyValueText,
    PropertyUtilityText,
    PropertyManagerValueText,
    PropertyChangeText,
    PropertyRangeValueText,
    PropertyTextCount
};
extern QString PropertyTexts[PropertyTextCount];
extern const int PropertyTextIds[PropertyTextCount];
void FillPropertyFrameworkTexts(const TextLookup& lookup);

// What property widgets and items show while no data source is chosen; the main window replaces it
// with text 10087.
extern QString PropertyNoneChoice;
constexpr int PropertyNoneChoiceTextId = 10087;
}

namespace ToolConstants {
// The first heating profile the profile dialog offers: steps separated by ";", each a step code
// optionally followed by ":" and arguments separated by ",".
extern const QString DefaultHeatingProfile;
constexpr int DefaultHeatingProfileTextId = 42230;
}

namespace SetupColours {
extern const QColor DataTreeLightColour;
extern const QColor DataTreeDarkColour;
extern const QList<QColor> SetupDisplayColours;
extern const QList<QColor> InterfaceDrawingColours;
}

using namespace VideoAdapterPropertyNames;
using namespace PropertyFrameworkTexts;
using namespace ToolConstants;
using namespace SetupColours;
