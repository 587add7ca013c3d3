/*
 * Goes through the argument list once, lets MatchArgument classify each entry and sets the
 * matching field, then builds the text for the log from the same list. An argument of kind None
 * changes no field but still appears in that text.
 */
#include "CrossPlatform/app/VelmarinCommandLine.h"

#include "framework/constants/CommandLineSwitches.h"

QString VelmarinCommandLine::Parse(const QStringList& arguments)
{
    // No field is reset first, so a field that no argument touches keeps its default or what an
    // earlier call gave it.
    for (int i = 1; i < arguments.size(); ++i) {
        const ArgumentMatch match = MatchArgument(arguments.at(i));
        switch (match.mKind) {
        case ArgumentKind::RunMode:
            mRunMode = true;
            break;
        case ArgumentKind::NoSplash:
            mShowSplash = false;
            break;
        case ArgumentKind::UseKTNames:
            mUseKTNames = true;
            break;
        case ArgumentKind::Language:
            if (match.mHasValue) {
                mLanguageCode = match.mValue;
                // Keep leaves the number format as it stands. Otherwise On gives true and the
                // remaining value false.
                if (match.mNumberFormat != LanguageNumberFormat::Keep)
                    mUseLanguageNumberFormat = match.mNumberFormat == LanguageNumberFormat::On;
            }
            break;
        case ArgumentKind::StringId:
            mShowStringIds = true;
            break;
        case ArgumentKind::StringNum:
            mShowStringNumbers = true;
            break;
        case ArgumentKind::Install:
            mInstallMode = true;
            break;
        case ArgumentKind::ExperimentFile:
            if (match.mHasValue)
                mFileToOpen = match.mValue;
            break;
        case ArgumentKind::RequestUpdateUrl:
            if (match.mHasValue)
                mUpdateUrlOverride = match.mValue;
            break;
        case ArgumentKind::DisableSoftwareUpdates:
            mDisableSoftwareUpdates = true;
            break;
        case ArgumentKind::None:
            break;
        }
    }

    // Two arguments a and b give: 2 arguments: "a", "b". An empty list gives just "0 arguments".
    QString line = QString::number(arguments.size()) + QStringLiteral(" argument");
    if (arguments.size() != 1)
        line += QLatin1Char('s');
    if (!arguments.isEmpty()) {
        QStringList quoted;
        for (const QString& argument : arguments)
            quoted << QLatin1Char('"') + argument + QLatin1Char('"');
        line += QStringLiteral(": ") + quoted.join(QStringLiteral(", "));
    }
    return line;
}
