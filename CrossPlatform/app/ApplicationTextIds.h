#pragma once

// User-interface texts of the application object, by their numbers in the text table.
enum ApplicationTextId {
    SoftwareUpdatesCancelText = 5013,
    PositiveInfinityTextId = 9070,
    NegativeInfinityTextId = 9071,
    NotANumberTextId = 9072,
    PageTemplateCaptionText = 10004,
    DialogOkText = 10072,
    SystemErrorTitleText = 10145,
    TrialNameText = 10166, // %1 the trial's number
    SplashVersionText = 10396, // %1 the version
    SplashCopyrightText = 10397, // %1 the years
    SecondInstanceText = 10411,
    LinearConversionText = 10657,
    ExternalSettingsMissingText = 11879, // %1 the file's path
    ExternalSettingsDefaultText = 11880,
    ExternalSettingsTitleText = 12107,
    ImportMessageTitleText = 13173,
    OpenSourceNoticesTitleText = 13523,
    WhatsNewTitleText = 13545,
    FileNotReplacedTitleText = 13580,
    FileNotReplacedText = 13581,
    FileNotReplacedHintText = 13582,
    CrashReportTitleText = 42202, // %1 the program's name
    CrashReportIntroText = 42203, // %1 the program's name
    CrashReportSavedText = 42204,
    CrashReportContentText = 42205,
    CrashReportNoDataText = 42206,
    CrashReportPolicyText = 42207, // %1 text 42208
    CrashReportPolicyNameText = 42208,
    CrashReportQuestionText = 42209, // %1 the program's name
    CrashReportKeptText = 42292,
    CrashReportSavedInText = 42210, // %1 the report folder
    CrashReportKeepQuestionText = 42211,
    DamagedExperimentText = 61920 // %1 the file's path
};
