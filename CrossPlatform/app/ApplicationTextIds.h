#pragma once

// User-interface texts of the application object, by their numbers in the text table.
enum ApplicationTextId {
    PositiveInfinityTextId = 9070,
    NegativeInfinityTextId = 9071,
    NotANumberTextId = 9072,
    PageTemplateCaptionText = 10004,
    SystemErrorTitleText = 10145,
    TrialNameText = 10166, // %1 the trial's number
    SplashVersionText = 10396, // %1 the version
    SplashCopyrightText = 10397, // %1 the years
    LinearConversionText = 10657,
    ExternalSettingsMissingText = 11879, // %1 the file's path
    ExternalSettingsDefaultText = 11880,
    ExternalSettingsTitleText = 12107,
    ImportMessageTitleText = 13173,
    FileNotReplacedTitleText = 13580,
    FileNotReplacedText = 13581,
    FileNotReplacedHintText = 13582
};
